/*
 * Builds the key-to-text table of the game in Vietnamese, Indonesian and English and writes it as
 * one strings file a language. stringEntries joins the fixed texts with entries generated from the
 * team table; the resulting list is what the other functions take as input. writeStringsFiles
 * first passes the list through checkStringEntries, then has stringsFileText render it once a
 * language, picking the wording with StringEntry::text. The rendering escapes nothing, so the
 * check has to come before it. extraCodepoints reads the same list separately and reports which
 * characters beyond plain ASCII the texts use.
 */
#include "StringsTable.h"

#include <cstdio>
#include <set>

#include "Utf8.h"

namespace assetgen {
namespace {

// One row of kTeams, filled by position, so the order of the fields must match the columns there.
// The languages run Vietnamese, Indonesian, English, each as a long and a short form. The 12 limit
// noted at the table counts UTF-8 bytes, not letters: "Bồ Đào Nha" is 10 characters but 14 bytes,
// so it needs its short form "BĐN", while "Netherlands" fits with 11.
struct Team {
    const char* viName;
    // A short form repeats the long name where there is no abbreviation. It can't be left null or
    // empty: stringEntries builds a std::string from it, and checkStringEntries rejects an empty
    // text.
    const char* viShort;
    const char* indoName;
    const char* indoShort;
    const char* enName;
    const char* enShort;
};

// Team number = index. The detailed name is shown when it fits in 12 bytes, else the short one.
const Team kTeams[] = {
    {"Brazil", "Brazil", "Brasil", "Brasil", "Brazil", "Brazil"},
    {"Đức", "Đức", "Jerman", "Jerman", "Germany", "Germany"},
    {"Argentina", "Argentina", "Argentina", "Argentina", "Argentina", "Argentina"},
    {"Pháp", "Pháp", "Prancis", "Prancis", "France", "France"},
    {"Tây Ban Nha", "TBN", "Spanyol", "Spanyol", "Spain", "Spain"},
    {"Anh", "Anh", "Inggris", "Inggris", "England", "England"},
    {"Italia", "Italia", "Italia", "Italia", "Italy", "Italy"},
    {"Hà Lan", "Hà Lan", "Belanda", "Belanda", "Netherlands", "Netherlands"},
    {"Bồ Đào Nha", "BĐN", "Portugal", "Portugal", "Portugal", "Portugal"},
    {"Bỉ", "Bỉ", "Belgia", "Belgia", "Belgium", "Belgium"},
    {"Croatia", "Croatia", "Kroasia", "Kroasia", "Croatia", "Croatia"},
    {"Uruguay", "Uruguay", "Uruguay", "Uruguay", "Uruguay", "Uruguay"},
    {"Mexico", "Mexico", "Meksiko", "Meksiko", "Mexico", "Mexico"},
    {"Mỹ", "Mỹ", "Amerika Serikat", "AS", "United States", "USA"},
    {"Colombia", "Colombia", "Kolombia", "Kolombia", "Colombia", "Colombia"},
    {"Chile", "Chile", "Chili", "Chili", "Chile", "Chile"},
    {"Thụy Sĩ", "Thụy Sĩ", "Swiss", "Swiss", "Switzerland", "Switzerland"},
    {"Nga", "Nga", "Rusia", "Rusia", "Russia", "Russia"},
    {"Nhật Bản", "Nhật Bản", "Jepang", "Jepang", "Japan", "Japan"},
    {"Hàn Quốc", "Hàn Quốc", "Korea Selatan", "Korsel", "South Korea", "South Korea"},
    {"Úc", "Úc", "Australia", "Australia", "Australia", "Australia"},
    {"Iran", "Iran", "Iran", "Iran", "Iran", "Iran"},
    {"Nigeria", "Nigeria", "Nigeria", "Nigeria", "Nigeria", "Nigeria"},
    {"Ghana", "Ghana", "Ghana", "Ghana", "Ghana", "Ghana"},
    {"Cameroon", "Cameroon", "Kamerun", "Kamerun", "Cameroon", "Cameroon"},
    {"Bờ Biển Ngà", "BBN", "Pantai Gading", "P. Gading", "Ivory Coast", "Ivory Coast"},
    {"Algeria", "Algeria", "Aljazair", "Aljazair", "Algeria", "Algeria"},
    {"Ecuador", "Ecuador", "Ekuador", "Ekuador", "Ecuador", "Ecuador"},
    {"Costa Rica", "Costa Rica", "Kosta Rika", "Kosta Rika", "Costa Rica", "Costa Rica"},
    {"Honduras", "Honduras", "Honduras", "Honduras", "Honduras", "Honduras"},
    {"Hy Lạp", "Hy Lạp", "Yunani", "Yunani", "Greece", "Greece"},
    {"Bosnia và Herzegovina", "Bosnia", "Bosnia dan Herzegovina", "Bosnia", "Bosnia and Herzegovina", "Bosnia"},
    {"Việt Nam", "Việt Nam", "Vietnam", "Vietnam", "Vietnam", "Vietnam"},
    {"Indonesia", "Indonesia", "Indonesia", "Indonesia", "Indonesia", "Indonesia"},
    {"Thái Lan", "Thái Lan", "Thailand", "Thailand", "Thailand", "Thailand"},
    {"Malaysia", "Malaysia", "Malaysia", "Malaysia", "Malaysia", "Malaysia"},
    {"Singapore", "Singapore", "Singapura", "Singapura", "Singapore", "Singapore"},
    {"Philippines", "Philippines", "Filipina", "Filipina", "Philippines", "Philippines"},
    {"Thụy Điển", "Thụy Điển", "Swedia", "Swedia", "Sweden", "Sweden"},
    {"Đan Mạch", "Đan Mạch", "Denmark", "Denmark", "Denmark", "Denmark"},
    {"Ba Lan", "Ba Lan", "Polandia", "Polandia", "Poland", "Poland"},
    {"Ai Cập", "Ai Cập", "Mesir", "Mesir", "Egypt", "Egypt"},
    {"Ả Rập Xê Út", "Ả Rập", "Arab Saudi", "Arab Saudi", "Saudi Arabia", "Saudi Arabia"},
};

// The play screen, its end dialog and the share, then the framework's dialogs,
// time units and the betting board. Placeholders: @tai (over or under word),
// @b and @b+1 (goal numbers), @doi (team), @tien1 and @tien2 (stakes).
const StringEntry kTexts[] = {
    {"txt_splash_hint", "chạm để nảy qua các vòng", "ketuk untuk melompat melewati cincin",
     "tap to hop through the rings"},
    {"txt_tap_hint", "Chạm màn hình để bóng nảy lên", "Ketuk layar untuk menggerakkan bola",
     "Tap screen to move the ball"},
    {"txt_score", "ĐIỂM: ", "SKOR: ", "SCORE: "},
    {"txt_high", "KỶ LỤC: ", "REKOR: ", "HIGH: "},
    {"txt_game_over_score", "Kết thúc. Điểm của bạn: ", "Permainan selesai. Skor Anda: ", "Game Over. Your Score: "},
    {"txt_game_over_highscore",
     "Kết thúc. Kỷ lục mới: ", "Permainan selesai. Rekor baru: ", "Game Over. New Highscore: "},
    {"txt_new_game", "Chơi mới", "Main lagi", "New Game"},
    {"txt_share", "Chia sẻ", "Bagikan", "Share"},
    {"txt_first_run_hint", "Chạm khi khe hở ở trên bóng", "Ketuk saat celah ada di atas bola",
     "Tap when the gap is above the ball"},
    {"txt_screenshot_saved", "Đã lưu ảnh chụp màn hình tại ", "Tangkapan layar disimpan di ", "Screenshot saved to "},
    {"txt_no_screenshot", "Không có ảnh chụp màn hình để chia sẻ tại ", "Tidak ada tangkapan layar untuk dibagikan di ",
     "No screenshot to share at "},
    {"txt_replay", "Phát lại", "TAYANG ULANG", "REPLAY"},
    {"txt_play_board", "Chơi bàn này", "Mainkan papan ini", "Play this board"},
    {"txt_score_to_beat", "Điểm phải vượt: ", "Skor untuk dikalahkan: ", "Score to beat: "},
    {"txt_daily", "Hôm nay", "HARIAN", "DAILY"},
    {"txt_daily_best", "Kỷ lục ngày: ", "REKOR HARI: ", "DAY BEST: "},
    {"txt_bad_replay", "Không thể phát lại liên kết này", "Tautan tayangan ulang ini tidak dapat diputar",
     "This replay link cannot be played"},
    {"txt_share_failed", "Không lưu được ảnh nên chưa chia sẻ được",
     "Gambar tidak dapat disimpan, jadi tidak ada yang dibagikan",
     "The picture could not be saved, so nothing was shared"},

    {"txt_cant_connect_to_server", "Không thể kết nối tới máy chủ. Vui lòng kiểm tra mạng và thử lại.",
     "Tidak dapat terhubung ke server. Periksa koneksi internet Anda lalu coba lagi.",
     "Cannot connect to the server. Check your network and try again."},
    {"text_try_cmd", "Thử lại", "Coba lagi", "Try again"},
    {"text_exit_game_cmd", "Thoát", "Keluar", "Quit"},
    {"text_exit_game_alert", "Bạn có muốn thoát trò chơi không?", "Apakah Anda ingin keluar dari permainan?",
     "Do you want to quit the game?"},
    {"text_btn_back", "Quay lại", "Kembali", "Back"},
    {"text_update_version_alert", "Đã có phiên bản mới.\\nBạn có muốn cập nhật ngay không?",
     "Versi baru sudah tersedia.\\nApakah Anda ingin memperbarui sekarang?",
     "A new version is available.\\nDo you want to update now?"},
    {"text_update", "Cập nhật", "Perbarui", "Update"},

    {"Text_time_day", "ngày", "hari", "days"},
    {"Text_time_hour", "giờ", "jam", "hours"},
    {"Text_time_minute", "phút", "menit", "minutes"},
    {"Text_time_second", "giây", "detik", "seconds"},
    {"Text_time_day_one", "ngày", "hari", "day"},
    {"Text_time_hour_one", "giờ", "jam", "hour"},
    {"Text_time_minute_one", "phút", "menit", "minute"},
    {"Text_time_second_one", "giây", "detik", "second"},

    {"ABOVE", "Tài", "Atas", "Over"},
    {"BELLOW", "Xỉu", "Bawah", "Under"},
    {"TYLETIEN", " (đặt @tien1 ăn @tien2)", " (pasang @tien1 menang @tien2)", " (stake @tien1 to win @tien2)"},

    {"TYLETONG2TREN", "@tai @b trái", "@tai @b gol", "@tai @b goals"},
    {"TYLETONG21/4TREN", "@tai @b-@b 1/2 trái", "@tai @b-@b 1/2 gol", "@tai @b-@b 1/2 goals"},
    {"TYLETONG21/2TREN", "@tai @b 1/2 trái", "@tai @b 1/2 gol", "@tai @b 1/2 goals"},
    {"TYLETONG23/4TREN", "@tai @b 1/2-@b+1 trái", "@tai @b 1/2-@b+1 gol", "@tai @b 1/2-@b+1 goals"},
    {"TYLETONG2DUOI", "@tai @b trái", "@tai @b gol", "@tai @b goals"},
    {"TYLETONG21/4DUOI", "@tai @b-@b 1/2 trái", "@tai @b-@b 1/2 gol", "@tai @b-@b 1/2 goals"},
    {"TYLETONG21/2DUOI", "@tai @b 1/2 trái", "@tai @b 1/2 gol", "@tai @b 1/2 goals"},
    {"TYLETONG23/4DUOI", "@tai @b 1/2-@b+1 trái", "@tai @b 1/2-@b+1 gol", "@tai @b 1/2-@b+1 goals"},

    {"TYLECHAP0", "@doi đồng banh", "@doi tanpa voor", "@doi level ball"},
    {"TYLECHAP1/4TREN", "@doi chấp 0-1/2 trái", "@doi memberi voor 0-1/2 gol", "@doi gives 0-1/2 goal"},
    {"TYLECHAP1/2TREN", "@doi chấp 1/2 trái", "@doi memberi voor 1/2 gol", "@doi gives 1/2 goal"},
    {"TYLECHAP3/4TREN", "@doi chấp 1/2-1 trái", "@doi memberi voor 1/2-1 gol", "@doi gives 1/2-1 goal"},
    {"TYLECHAP1/4DUOI", "@doi được chấp 0-1/2 trái", "@doi menerima voor 0-1/2 gol", "@doi gets 0-1/2 goal"},
    {"TYLECHAP1/2DUOI", "@doi được chấp 1/2 trái", "@doi menerima voor 1/2 gol", "@doi gets 1/2 goal"},
    {"TYLECHAP3/4DUOI", "@doi được chấp 1/2-1 trái", "@doi menerima voor 1/2-1 gol", "@doi gets 1/2-1 goal"},
    {"TYLECHAP1TREN", "@doi chấp @b trái", "@doi memberi voor @b gol", "@doi gives @b goals"},
    {"TYLECHAP11/4TREN", "@doi chấp @b-@b 1/2 trái", "@doi memberi voor @b-@b 1/2 gol", "@doi gives @b-@b 1/2 goals"},
    {"TYLECHAP11/2TREN", "@doi chấp @b 1/2 trái", "@doi memberi voor @b 1/2 gol", "@doi gives @b 1/2 goals"},
    {"TYLECHAP13/4TREN", "@doi chấp @b 1/2-@b+1 trái", "@doi memberi voor @b 1/2-@b+1 gol",
     "@doi gives @b 1/2-@b+1 goals"},
    {"TYLECHAP1DUOI", "@doi được chấp @b trái", "@doi menerima voor @b gol", "@doi gets @b goals"},
    {"TYLECHAP11/4DUOI", "@doi được chấp @b-@b 1/2 trái", "@doi menerima voor @b-@b 1/2 gol",
     "@doi gets @b-@b 1/2 goals"},
    {"TYLECHAP11/2DUOI", "@doi được chấp @b 1/2 trái", "@doi menerima voor @b 1/2 gol", "@doi gets @b 1/2 goals"},
    {"TYLECHAP13/4DUOI", "@doi được chấp @b 1/2-@b+1 trái", "@doi menerima voor @b 1/2-@b+1 gol",
     "@doi gets @b 1/2-@b+1 goals"},
};

// True as soon as one needle occurs anywhere in text, as a plain case-sensitive substring. A
// needle of two characters matches only as a pair: "//" isn't found in "TYLETONG21/4TREN", so keys
// and texts may hold fractions such as 1/2. An empty needle would match every text.
bool hasAny(const std::string& text, std::initializer_list<const char*> needles) {
    for (const char* n : needles) {
        if (text.find(n) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Returns a fresh list on each call: the fixed texts in table order, then two entries for each
// team. The caller owns the copy and may change it without touching the tables.
std::vector<StringEntry> stringEntries() {
    std::vector<StringEntry> entries(std::begin(kTexts), std::end(kTexts));
    int id = 0;
    for (const Team& team : kTeams) {
        // The number in the key is the row's position in kTeams, counted from 0, so inserting or
        // moving a row renumbers the teams after it. Row 13 yields WC_TEAM_DETAIL_13 with "United
        // States" and WC_TEAM_13 with "USA".
        std::string n = std::to_string(id++);
        // The entry takes its texts as Vietnamese, Indonesian, English, so the long names are
        // picked out of the row, where long and short forms alternate.
        entries.push_back({"WC_TEAM_DETAIL_" + n, team.viName, team.indoName, team.enName});
        entries.push_back({"WC_TEAM_" + n, team.viShort, team.indoShort, team.enShort});
    }
    return entries;
}

// Returns a reference into this entry rather than a copy, so it is valid only while the entry
// lives and stays unchanged.
const std::string& StringEntry::text(StringsLanguage language) const {
    switch (language) {
        case StringsLanguage::kIndonesian: return indo;
        case StringsLanguage::kEnglish: return en;
        // Vietnamese leaves the switch and shares the final return with a value outside the enum,
        // which makes it the fallback language and gives every path a result.
        case StringsLanguage::kVietnamese: break;
    }
    return vi;
}

// Renders the whole file in memory: a title comment in the file's own language, two lines on the
// format, a blank line, then the entries in list order. Keys and texts are pasted in unescaped, so
// the entries must have passed checkStringEntries; a quote or a real line break inside a text
// would break its line.
std::string stringsFileText(const std::vector<StringEntry>& entries, StringsLanguage language) {
    std::string text;
    switch (language) {
        case StringsLanguage::kVietnamese: text += "// Văn bản tiếng Việt.\n"; break;
        case StringsLanguage::kIndonesian: text += "// Teks bahasa Indonesia.\n"; break;
        case StringsLanguage::kEnglish: text += "// English texts.\n"; break;
    }
    // This line contains a sample entry with quotes and an equals sign; the leading comment marker
    // is what keeps it from counting as one. The doubled backslash puts a visible \n into the
    // file, not a line break.
    text += "// One entry a line: \"key\" = \"text\"; with \\n for a line break.\n";
    text += "// Lines holding a comment marker are skipped; a text never holds a double quote.\n\n";
    for (const StringEntry& e : entries) {
        // For English, the key txt_share gives the line "txt_share" = "Share"; with the quotes and
        // the semicolon included.
        text += "\"" + e.key + "\" = \"" + e.text(language) + "\";\n";
    }
    return text;
}

// Goes through the whole list even after a failure, so one run reports every bad entry on stderr.
// The result is true only if nothing was reported, and an empty list passes.
bool checkStringEntries(const std::vector<StringEntry>& entries) {
    bool ok = true;
    std::set<std::string> keys;
    for (const StringEntry& e : entries) {
        // These are the characters that delimit a key in its line, plus the comment markers, which
        // would get the whole line skipped.
        if (e.key.empty() || hasAny(e.key, {"=", "\"", " ", "\t", "\n", "//", "/*", "*/"})) {
            std::fprintf(stderr, "assetgen: bad strings key '%s'\n", e.key.c_str());
            ok = false;
        }
        // insert reports false in second when the key is already in the set. Since the fixed texts
        // and the generated team keys arrive in one list, a clash between the two groups is caught
        // as well. Keys that differ only in case count as different.
        if (!keys.insert(e.key).second) {
            std::fprintf(stderr, "assetgen: strings key '%s' defined twice\n", e.key.c_str());
            ok = false;
        }
        // The three languages are tested separately but the message names only the key, so one
        // entry can be reported up to three times.
        for (const std::string* value : {&e.vi, &e.indo, &e.en}) {
            std::vector<char32_t> cps;
            // The "\n" here is a real line break. The texts in kTexts write \\n, a backslash
            // followed by the letter n, which passes and reaches the file in that form. The
            // decoded code points are not used; only whether decodeUtf8 accepts the text matters.
            if (value->empty() || hasAny(*value, {"\"", ";", "\n", "//", "/*", "*/"}) || !decodeUtf8(*value, cps)) {
                std::fprintf(stderr, "assetgen: bad text for strings key '%s'\n", e.key.c_str());
                ok = false;
            }
        }
    }
    return ok;
}

// Collects from the texts of all three languages together, whichever one is being played; keys are
// not scanned.
std::vector<char32_t> extraCodepoints(const std::vector<StringEntry>& entries) {
    std::set<char32_t> found;
    for (const StringEntry& e : entries) {
        for (const std::string* value : {&e.vi, &e.indo, &e.en}) {
            std::vector<char32_t> cps;
            decodeUtf8(*value, cps);
            for (char32_t cp : cps) {
                // 126 is the tilde, the last printable ASCII character. From "Đức", Đ (272) is
                // kept while c (99) is passed over.
                if (cp > 126) found.insert(cp);
            }
        }
    }
    // The set has already removed repeats and sorted the values, so the result is in ascending
    // order with each code point once.
    return {found.begin(), found.end()};
}

// Returns true only when the entries pass the check and all three files are written.
bool writeStringsFiles(AssetWriter& writer, const std::vector<StringEntry>& entries) {
    // One bad entry stops all three files before the first is written, so the languages can't end
    // up with different sets of keys. fail() is called here because no write takes place that
    // could report the problem.
    if (!checkStringEntries(entries)) {
        writer.fail();
        return false;
    }
    bool ok = writer.writeText("common/Localized_vi", stringsFileText(entries, StringsLanguage::kVietnamese));
    // The write stands to the left of && so that it runs even when an earlier file failed; with ok
    // first, one failure would skip the remaining languages.
    ok = writer.writeText("common/Localized_indo", stringsFileText(entries, StringsLanguage::kIndonesian)) && ok;
    ok = writer.writeText("common/Localized_en", stringsFileText(entries, StringsLanguage::kEnglish)) && ok;
    return ok;
}

}  // namespace assetgen
