/*
 * Turns numbers, times and betting lines into display text, beside a few lone helpers for levels,
 * URL bytes, random numbers and the device identifier. The betting texts share one path: the value
 * is split into whole part and fraction, quarterOf sorts the fraction, pick chooses the template
 * key for it, templateFor fetches the localized text, and CStringUtils::replaceAll fills in the @
 * placeholders. The date and clock methods differ only in the format they give formatTime. The
 * static imei is overwritten by getIMEI on each call.
 */
#include "GameUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CStringUtils.h"
#include "LocalizedString.h"
#include "Platform/JavaClasses.h"
#include "Utility.h"
#include "jni/JniHelper.h"

namespace {

// kOver stands for a fraction past three quarters, which has neither a mark nor a template; pick
// answers it with nullptr.
enum class Quarter { kNone, kOne, kHalf, kThree, kOver };

// Quarter mark of the fraction of a value; `fraction` is the part after the
// point x 100 (a float, as the betting board sends it).
Quarter quarterOf(float fraction) {
    if (fraction < 1) return Quarter::kNone;
    // The upper bounds are inclusive and tested in rising order, so the first match wins: 25 is
    // kOne, 50 is kHalf, 75 is kThree and 80 is kOver.
    if (fraction <= 26) return Quarter::kOne;
    if (fraction <= 50) return Quarter::kHalf;
    if (fraction <= 75) return Quarter::kThree;
    return Quarter::kOver;
}

float fractionOf(double value) { return static_cast<float>((value - std::trunc(value)) * 100); }

// A whole number held in a double, written without a fraction; safe for any
// magnitude, unlike a conversion to int.
std::string wholeText(double whole) {
    if (!std::isfinite(whole)) return "0";
    // The whole part of a value between -1 and 0 is a negative zero, which
    // printf writes as "-0".
    if (whole == 0) whole = 0;
    // The largest double has 309 digits before the point, so 400 bytes hold the number, its sign
    // and the terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string formatTime(double milliseconds, const char* format) {
    const double seconds = std::trunc(milliseconds / 1000);
    // Outside what time_t and the calendar can hold there is no date to show.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) return std::string();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local;
    if (!localtime_r(&t, &local)) return std::string();
    // The longest format passed in gives 12 characters, as in "18:30  05-11". strftime returns 0
    // when the result does not fit, so a format that needs more than 19 characters would give an
    // empty text.
    char buffer[20];
    const size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

// m = whole hundredths of |odds|; the upper side pays 100 for m when the odds are not negative.
void replaceStakes(std::string& text, double odds) {
    // The cap keeps the product inside long long before the cast. Odds of 0.5 put 100 in @tien1
    // and 50 in @tien2; odds of -0.5 put 50 in @tien1 and 100 in @tien2.
    const long long m = static_cast<long long>(std::fmin(std::fabs(odds) * 100, 9.0e18));
    if (odds >= 0) {
        CStringUtils::replaceAll(text, "@tien1", 100);
        CStringUtils::replaceAll(text, "@tien2", m);
    } else {
        CStringUtils::replaceAll(text, "@tien1", m);
        CStringUtils::replaceAll(text, "@tien2", 100);
    }
}

void replaceLine(std::string& text, double whole) {
    // "@b" is the beginning of "@b+1", so the longer placeholder goes first. For a whole part of
    // 2, the other order would turn "@b+1" into "2+1" instead of "3".
    CStringUtils::replaceAll(text, "@b+1", wholeText(whole + 1));
    CStringUtils::replaceAll(text, "@b", wholeText(whole));
}

const char* pick(Quarter quarter, const char* none, const char* one, const char* half, const char* three) {
    switch (quarter) {
        case Quarter::kNone: return none;
        case Quarter::kOne: return one;
        case Quarter::kHalf: return half;
        case Quarter::kThree: return three;
        case Quarter::kOver: break;
    }
    return nullptr;
}

// A null key, which pick returns for kOver, gives an empty template. A key without a translation
// comes back as the key itself.
std::string templateFor(const char* key) { return key ? localizedString(key, "") : std::string(); }

}  // namespace

std::vector<std::string> GameUtility::split(const std::string& text, const std::string& delimiter, bool keepEmpty) {
    return Utility().split(text, delimiter, keepEmpty);
}

std::string GameUtility::toString(int n) { return std::to_string(n); }

std::string GameUtility::standartTime(int n) {
    std::string text = std::to_string(n);
    if (n <= 9) text.insert(text.begin(), '0');
    return text;
}

std::string GameUtility::standardizeString(std::string text, int maxLength) {
    // The sign is tested before the cast, because a negative maxLength would turn into a huge
    // size_t and let every text through uncut.
    if (maxLength >= 0 && text.size() <= static_cast<size_t>(maxLength)) return text;
    const int keep = maxLength - 2;
    return text.substr(0, keep > 0 ? static_cast<size_t>(keep) : 0) + "...";
}

std::string GameUtility::standardizeNumber(int n) {
    // In 64 bits: the magnitude of the smallest int does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(n));
    const std::string digits = std::to_string(magnitude);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in front of a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one with 6 and with 3 left, giving "1.234.567". The i > 0 test stops
        // 123456 from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return n < 0 ? "-" + text : text;
}

int GameUtility::convertExp2Level(int experience) {
    int level = 0;
    // Nine thresholds in steps of 90, each passed only by a larger value: 1690 exceeds 1600 alone
    // and gives level 1.
    for (int threshold = 1600; threshold <= 2320; threshold += 90) {
        if (experience > threshold) ++level;
    }
    return level;
}

std::string GameUtility::getFraction(double value) {
    const double whole = std::trunc(std::fabs(value));
    // Taking the magnitude first gives a negative value the same quarter as its positive twin:
    // -2.5 has whole part 2 and fraction 50, giving "-2 1/2".
    const Quarter quarter = quarterOf(static_cast<float>((std::fabs(value) - whole) * 100));
    const char* mark = pick(quarter, nullptr, " 1/4", " 1/2", " 3/4");
    // A sign only in front of something that is not zero: -0.001 is "0".
    const std::string sign = value < 0 && (mark || whole != 0) ? "-" : "";
    // No fraction, or one past three quarters (which has no mark): the whole number.
    if (!mark) return sign + wholeText(whole);
    return sign + (whole == 0 ? std::string() : wholeText(whole)) + mark;
}

std::string GameUtility::getDate(double milliseconds) { return formatTime(milliseconds, "%d/%m"); }

std::string GameUtility::getClock(double milliseconds) { return formatTime(milliseconds, "%H:%M"); }

std::string GameUtility::getClockDay(double milliseconds) { return formatTime(milliseconds, "%H:%M  %d-%m"); }

std::string GameUtility::getDouble(double value) {
    const double whole = std::fabs(std::trunc(value));
    // The cast drops what lies beyond two decimals, and cents below 10 need a zero in front:
    // 3.0625 leaves 6 cents and is written "3.06".
    const int cents = static_cast<int>((std::fabs(value) - whole) * 100);
    const std::string sign = value < 0 && (whole != 0 || cents != 0) ? "-" : "";
    return sign + wholeText(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string GameUtility::getTeam(int id) {
    const std::string detail = localizedString(("WC_TEAM_DETAIL_" + std::to_string(id)).c_str(), "");
    // A missing detail text also ends up at the short name: localizedString then returns the key,
    // and "WC_TEAM_DETAIL_" plus a number is longer than 12 bytes.
    if (detail.size() <= 12) return detail;
    return localizedString(("WC_TEAM_" + std::to_string(id)).c_str(), "");
}

double GameUtility::getDoubleMoney(double stake, double odds) { return stake + std::fabs(odds) * stake; }

std::string GameUtility::getContentSum(double line, int side, double odds) {
    const double whole = std::trunc(line);
    // A line of 2.5 has whole part 2 and quarter kHalf, so side 1 gets the template
    // "TYLETONG21/2TREN" with 2 for "@b" and 3 for "@b+1".
    const Quarter quarter = quarterOf(fractionOf(line));
    std::string text =
        side == 1
            ? templateFor(pick(quarter, "TYLETONG2TREN", "TYLETONG21/4TREN", "TYLETONG21/2TREN", "TYLETONG23/4TREN"))
            : templateFor(pick(quarter, "TYLETONG2DUOI", "TYLETONG21/4DUOI", "TYLETONG21/2DUOI", "TYLETONG23/4DUOI"));
    CStringUtils::replaceAll(text, "@tai", localizedString(side == 1 ? "ABOVE" : "BELLOW", ""));
    replaceLine(text, whole);
    // Appended before replaceStakes runs, so that stake placeholders in this part are filled in
    // too.
    text += localizedString("TYLETIEN", "");
    replaceStakes(text, odds);
    return text;
}

std::string GameUtility::getContent(double handicap, int side, std::string team, double odds) {
    const double whole = std::trunc(handicap);
    const Quarter quarter = quarterOf(fractionOf(handicap));
    std::string text;
    // A handicap with a whole part needs its number in the text and uses the TYLECHAP1 templates;
    // below 1 the key alone names the quarter and replaceLine is not called. With neither whole
    // part nor fraction, both sides share "TYLECHAP0".
    if (whole != 0) {
        text = side == 1 ? templateFor(pick(quarter, "TYLECHAP1TREN", "TYLECHAP11/4TREN", "TYLECHAP11/2TREN",
                                            "TYLECHAP13/4TREN"))
                         : templateFor(pick(quarter, "TYLECHAP1DUOI", "TYLECHAP11/4DUOI", "TYLECHAP11/2DUOI",
                                            "TYLECHAP13/4DUOI"));
        replaceLine(text, whole);
    } else {
        text = side == 1
                   ? templateFor(pick(quarter, "TYLECHAP0", "TYLECHAP1/4TREN", "TYLECHAP1/2TREN", "TYLECHAP3/4TREN"))
                   : templateFor(pick(quarter, "TYLECHAP0", "TYLECHAP1/4DUOI", "TYLECHAP1/2DUOI", "TYLECHAP3/4DUOI"));
    }
    CStringUtils::replaceAll(text, "@doi", team);
    text += localizedString("TYLETIEN", "");
    replaceStakes(text, odds);
    return text;
}

std::string GameUtility::getFlag(int id) {
    if (id < 43) return "GUI/GUIMinigame/flag/flag" + std::to_string(id) + ".png";
    return "GUI/GUIMinigame/flagDefault.png";
}

std::string GameUtility::urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // Three characters per byte is the worst case, when each one is escaped, so the text never has
    // to grow.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and its shifted value a
        // negative index into kHex. As unsigned, 0xE1 becomes "%e1".
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Values just under 2^31 round up to it when converted to float, which is how 1 comes out; code
// that scales the result to an index must allow for that.
float GameUtility::getRandom() { return static_cast<float>(lrand48()) / 2147483648.0f; }

std::string GameUtility::standartNum(int n) {
    // Negative numbers keep their sign inside the padded text ("00-42").
    std::string text = std::to_string(n > 99999 ? 99999 : n);
    // Texts already five or more characters long stay as they are, so -12345 keeps all six.
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    return text;
}

std::string GameUtility::imei;

std::string GameUtility::getIMEI() {
    stage::JniMethodInfo info;
    if (!stage::JniHelper::getStaticMethodInfo(info, java_classes::kJNIConnection, java_classes::kGetIMEI,
                                               java_classes::kGetIMEISignature)) {
        // Cleared so that a failed lookup does not leave an earlier identifier behind.
        imei.clear();
        return imei;
    }
    imei = stage::JniHelper::callStaticStringMethod(info);
    stage::JniHelper::deleteLocalRef(info);
    return imei;
}
