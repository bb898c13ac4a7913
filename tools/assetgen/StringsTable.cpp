#include "StringsTable.h"

#include <cstdio>
#include <set>

#include "Utf8.h"

namespace assetgen {
namespace {

struct Team {
    const char* viName;
    const char* viShort;
    const char* indoName;
    const char* indoShort;
};

// Team number = index. The detailed name is shown when it fits in 12 bytes, else the short one.
const Team kTeams[] = {
    {"Brazil", "Brazil", "Brasil", "Brasil"},
    {"Đức", "Đức", "Jerman", "Jerman"},
    {"Argentina", "Argentina", "Argentina", "Argentina"},
    {"Pháp", "Pháp", "Prancis", "Prancis"},
    {"Tây Ban Nha", "TBN", "Spanyol", "Spanyol"},
    {"Anh", "Anh", "Inggris", "Inggris"},
    {"Italia", "Italia", "Italia", "Italia"},
    {"Hà Lan", "Hà Lan", "Belanda", "Belanda"},
    {"Bồ Đào Nha", "BĐN", "Portugal", "Portugal"},
    {"Bỉ", "Bỉ", "Belgia", "Belgia"},
    {"Croatia", "Croatia", "Kroasia", "Kroasia"},
    {"Uruguay", "Uruguay", "Uruguay", "Uruguay"},
    {"Mexico", "Mexico", "Meksiko", "Meksiko"},
    {"Mỹ", "Mỹ", "Amerika Serikat", "AS"},
    {"Colombia", "Colombia", "Kolombia", "Kolombia"},
    {"Chile", "Chile", "Chili", "Chili"},
    {"Thụy Sĩ", "Thụy Sĩ", "Swiss", "Swiss"},
    {"Nga", "Nga", "Rusia", "Rusia"},
    {"Nhật Bản", "Nhật Bản", "Jepang", "Jepang"},
    {"Hàn Quốc", "Hàn Quốc", "Korea Selatan", "Korsel"},
    {"Úc", "Úc", "Australia", "Australia"},
    {"Iran", "Iran", "Iran", "Iran"},
    {"Nigeria", "Nigeria", "Nigeria", "Nigeria"},
    {"Ghana", "Ghana", "Ghana", "Ghana"},
    {"Cameroon", "Cameroon", "Kamerun", "Kamerun"},
    {"Bờ Biển Ngà", "BBN", "Pantai Gading", "P. Gading"},
    {"Algeria", "Algeria", "Aljazair", "Aljazair"},
    {"Ecuador", "Ecuador", "Ekuador", "Ekuador"},
    {"Costa Rica", "Costa Rica", "Kosta Rika", "Kosta Rika"},
    {"Honduras", "Honduras", "Honduras", "Honduras"},
    {"Hy Lạp", "Hy Lạp", "Yunani", "Yunani"},
    {"Bosnia và Herzegovina", "Bosnia", "Bosnia dan Herzegovina", "Bosnia"},
    {"Việt Nam", "Việt Nam", "Vietnam", "Vietnam"},
    {"Indonesia", "Indonesia", "Indonesia", "Indonesia"},
    {"Thái Lan", "Thái Lan", "Thailand", "Thailand"},
    {"Malaysia", "Malaysia", "Malaysia", "Malaysia"},
    {"Singapore", "Singapore", "Singapura", "Singapura"},
    {"Philippines", "Philippines", "Filipina", "Filipina"},
    {"Thụy Điển", "Thụy Điển", "Swedia", "Swedia"},
    {"Đan Mạch", "Đan Mạch", "Denmark", "Denmark"},
    {"Ba Lan", "Ba Lan", "Polandia", "Polandia"},
    {"Ai Cập", "Ai Cập", "Mesir", "Mesir"},
    {"Ả Rập Xê Út", "Ả Rập", "Arab Saudi", "Arab Saudi"},
};

// Dialogs, time units and the betting board. Placeholders: @tai (over or under word),
// @b and @b+1 (goal numbers), @doi (team), @tien1 and @tien2 (stakes).
const StringEntry kTexts[] = {
    {"txt_cant_connect_to_server", "Không thể kết nối tới máy chủ. Vui lòng kiểm tra mạng và thử lại.",
     "Tidak dapat terhubung ke server. Periksa koneksi internet Anda lalu coba lagi."},
    {"text_try_cmd", "Thử lại", "Coba lagi"},
    {"text_exit_game_cmd", "Thoát", "Keluar"},
    {"text_exit_game_alert", "Bạn có muốn thoát trò chơi không?", "Apakah Anda ingin keluar dari permainan?"},
    {"text_btn_back", "Quay lại", "Kembali"},
    {"text_update_version_alert", "Đã có phiên bản mới.\\nBạn có muốn cập nhật ngay không?",
     "Versi baru sudah tersedia.\\nApakah Anda ingin memperbarui sekarang?"},
    {"text_update", "Cập nhật", "Perbarui"},

    {"Text_time_day", "ngày", "hari"},
    {"Text_time_hour", "giờ", "jam"},
    {"Text_time_minute", "phút", "menit"},
    {"Text_time_second", "giây", "detik"},

    {"ABOVE", "Tài", "Atas"},
    {"BELLOW", "Xỉu", "Bawah"},
    {"TYLETIEN", " (đặt @tien1 ăn @tien2)", " (pasang @tien1 menang @tien2)"},

    {"TYLETONG2TREN", "@tai @b trái", "@tai @b gol"},
    {"TYLETONG21/4TREN", "@tai @b-@b 1/2 trái", "@tai @b-@b 1/2 gol"},
    {"TYLETONG21/2TREN", "@tai @b 1/2 trái", "@tai @b 1/2 gol"},
    {"TYLETONG23/4TREN", "@tai @b 1/2-@b+1 trái", "@tai @b 1/2-@b+1 gol"},
    {"TYLETONG2DUOI", "@tai @b trái", "@tai @b gol"},
    {"TYLETONG21/4DUOI", "@tai @b-@b 1/2 trái", "@tai @b-@b 1/2 gol"},
    {"TYLETONG21/2DUOI", "@tai @b 1/2 trái", "@tai @b 1/2 gol"},
    {"TYLETONG23/4DUOI", "@tai @b 1/2-@b+1 trái", "@tai @b 1/2-@b+1 gol"},

    {"TYLECHAP0", "@doi đồng banh", "@doi tanpa voor"},
    {"TYLECHAP1/4TREN", "@doi chấp 0-1/2 trái", "@doi memberi voor 0-1/2 gol"},
    {"TYLECHAP1/2TREN", "@doi chấp 1/2 trái", "@doi memberi voor 1/2 gol"},
    {"TYLECHAP3/4TREN", "@doi chấp 1/2-1 trái", "@doi memberi voor 1/2-1 gol"},
    {"TYLECHAP1/4DUOI", "@doi được chấp 0-1/2 trái", "@doi menerima voor 0-1/2 gol"},
    {"TYLECHAP1/2DUOI", "@doi được chấp 1/2 trái", "@doi menerima voor 1/2 gol"},
    {"TYLECHAP3/4DUOI", "@doi được chấp 1/2-1 trái", "@doi menerima voor 1/2-1 gol"},
    {"TYLECHAP1TREN", "@doi chấp @b trái", "@doi memberi voor @b gol"},
    {"TYLECHAP11/4TREN", "@doi chấp @b-@b 1/2 trái", "@doi memberi voor @b-@b 1/2 gol"},
    {"TYLECHAP11/2TREN", "@doi chấp @b 1/2 trái", "@doi memberi voor @b 1/2 gol"},
    {"TYLECHAP13/4TREN", "@doi chấp @b 1/2-@b+1 trái", "@doi memberi voor @b 1/2-@b+1 gol"},
    {"TYLECHAP1DUOI", "@doi được chấp @b trái", "@doi menerima voor @b gol"},
    {"TYLECHAP11/4DUOI", "@doi được chấp @b-@b 1/2 trái", "@doi menerima voor @b-@b 1/2 gol"},
    {"TYLECHAP11/2DUOI", "@doi được chấp @b 1/2 trái", "@doi menerima voor @b 1/2 gol"},
    {"TYLECHAP13/4DUOI", "@doi được chấp @b 1/2-@b+1 trái", "@doi menerima voor @b 1/2-@b+1 gol"},
};

bool hasAny(const std::string& text, std::initializer_list<const char*> needles) {
    for (const char* n : needles) {
        if (text.find(n) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::vector<StringEntry> stringEntries() {
    std::vector<StringEntry> entries(std::begin(kTexts), std::end(kTexts));
    int id = 0;
    for (const Team& team : kTeams) {
        std::string n = std::to_string(id++);
        entries.push_back({"WC_TEAM_DETAIL_" + n, team.viName, team.indoName});
        entries.push_back({"WC_TEAM_" + n, team.viShort, team.indoShort});
    }
    return entries;
}

std::string stringsFileText(const std::vector<StringEntry>& entries, bool indo) {
    std::string text;
    text += indo ? "// Teks bahasa Indonesia.\n" : "// Văn bản tiếng Việt.\n";
    text += "// One entry a line: \"key\" = \"text\"; with \\n for a line break.\n";
    text += "// Lines holding a comment marker are skipped; a text never holds a double quote.\n\n";
    for (const StringEntry& e : entries) {
        text += "\"" + e.key + "\" = \"" + (indo ? e.indo : e.vi) + "\";\n";
    }
    return text;
}

bool checkStringEntries(const std::vector<StringEntry>& entries) {
    bool ok = true;
    std::set<std::string> keys;
    for (const StringEntry& e : entries) {
        if (e.key.empty() || hasAny(e.key, {"=", "\"", " ", "\t", "\n", "//", "/*", "*/"})) {
            std::fprintf(stderr, "assetgen: bad strings key '%s'\n", e.key.c_str());
            ok = false;
        }
        if (!keys.insert(e.key).second) {
            std::fprintf(stderr, "assetgen: strings key '%s' defined twice\n", e.key.c_str());
            ok = false;
        }
        for (const std::string* value : {&e.vi, &e.indo}) {
            std::vector<char32_t> cps;
            if (value->empty() || hasAny(*value, {"\"", ";", "\n", "//", "/*", "*/"}) || !decodeUtf8(*value, cps)) {
                std::fprintf(stderr, "assetgen: bad text for strings key '%s'\n", e.key.c_str());
                ok = false;
            }
        }
    }
    return ok;
}

std::vector<char32_t> extraCodepoints(const std::vector<StringEntry>& entries) {
    std::set<char32_t> found;
    for (const StringEntry& e : entries) {
        for (const std::string* value : {&e.vi, &e.indo}) {
            std::vector<char32_t> cps;
            decodeUtf8(*value, cps);
            for (char32_t cp : cps) {
                if (cp > 126) found.insert(cp);
            }
        }
    }
    return {found.begin(), found.end()};
}

bool writeStringsFiles(AssetWriter& writer, const std::vector<StringEntry>& entries) {
    if (!checkStringEntries(entries)) {
        writer.fail();
        return false;
    }
    bool ok = writer.writeText("common/Localized_vi", stringsFileText(entries, false));
    ok = writer.writeText("common/Localized_indo", stringsFileText(entries, true)) && ok;
    return ok;
}

}  // namespace assetgen
