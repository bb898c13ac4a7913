/*
 * Text helpers that edit the caller's string in place or return a new one. The number overloads of
 * replace and replaceAll turn the number into text and hand it to the string versions, so the
 * matching rules live in one place. populateMap runs split twice, first on ';' and then on ':'.
 * Money texts go from convertToString, which picks the unit and the sign, through getNumberConvert
 * to hundredths, which cuts the amount down. xOrString fetches its key through scrambleKey, so
 * scrambling and restoring need the same setting.
 */
#include "CStringUtils.h"

#include <cmath>
#include <cstdlib>

#include "base/Log.h"
#include "io/NumberText.h"
#include "io/UserDefault.h"

namespace {

// Whole hundredths of `value / unit`, kept inside the range of long long so
// that a huge or non-finite amount cannot overflow the conversion.
long long hundredths(double value, double unit) {
    // unit / 100 is the size of one hundredth: 1250 in units of 1000 is 1250 / 10 = 125
    // hundredths. trunc cuts toward zero, for negative amounts too.
    const double n = std::trunc(value / (unit / 100));
    // A NaN fails both limit comparisons below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(n)) return 0;
    constexpr double kLimit = 9.0e18;
    if (n >= kLimit) return static_cast<long long>(kLimit);
    if (n <= -kLimit) return -static_cast<long long>(kLimit);
    return static_cast<long long>(n);
}

}  // namespace

bool CStringUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

bool CStringUtils::replace(std::string& text, const std::string& from, int n) {
    return replace(text, from, std::to_string(n));
}

void CStringUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continue after the inserted text: replacing "a" by "aa" would otherwise find its own
        // output again and never end.
        at += to.size();
    }
}

void CStringUtils::replaceAll(std::string& text, const std::string& from, int n) {
    replaceAll(text, from, std::to_string(n));
}

void CStringUtils::replaceAll(std::string& text, const std::string& from, long long n) {
    replaceAll(text, from, std::to_string(n));
}

void CStringUtils::replaceAll(std::string& text, const std::string& from, double x) {
    replaceAll(text, from, stage::formatDouble(x));
}

bool CStringUtils::StrToWstr(std::wstring& out, const std::string& in) {
    out.clear();
    out.reserve(in.size());
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed: 0xE9
    // becomes 233.
    for (char c : in) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return true;
}

bool CStringUtils::split(const std::string& text, char delimiter, std::vector<std::string>& out) {
    if (text.size() < 2) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

std::map<std::string, int> CStringUtils::populateMap(const std::string& text) {
    std::map<std::string, int> result;
    std::vector<std::string> pieces;
    split(text, ';', pieces);
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        split(piece, ':', parts);
        // A piece such as "a:" yields the single part "a", and a one-character piece yields none
        // because split refuses it.
        if (parts.size() < 2) continue;
        result.emplace(parts[0], std::atoi(parts[1].c_str()));
    }
    return result;
}

std::string CStringUtils::toString(int n) { return std::to_string(n); }

std::string CStringUtils::scrambleKey() {
    const std::string key =
        stage::UserDefault::getInstance()->getStringForKey(kScrambleKeySetting, kDefaultScrambleKey);
    // xOrString indexes the key modulo kScrambleKeyLength, so a shorter key would be read past its
    // end.
    if (key.size() == kScrambleKeyLength) return key;
    stage::logAt(stage::LogLevel::kWarning, "CStringUtils: setting %s is not %zu bytes long; using the built-in key",
                 kScrambleKeySetting, kScrambleKeyLength);
    return kDefaultScrambleKey;
}

std::string CStringUtils::xOrString(const std::string& text) {
    if (text.empty()) return text;
    // The whole text is scrambled: a scrambled byte can be NUL, and stopping
    // there would lose the rest on the way back.
    const std::string key = scrambleKey();
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % kScrambleKeyLength]);
    return out;
}

std::string CStringUtils::getNumberConvert(double value, double unit) {
    long long n = hundredths(value, unit);
    // A negative amount is written as its magnitude with a sign, so the
    // decimals never carry a sign of their own.
    std::string sign;
    if (n < 0) {
        sign = "-";
        n = -n;
    }
    const long long whole = n / 100;
    const long long cents = n - whole * 100;
    if (cents == 0) return sign + std::to_string(whole);
    std::string text = sign;
    long long decimals = cents;
    // Cents below 10 keep their zero: 105 hundredths give "1.05". From 10 up a closing zero is
    // dropped: 150 hundredths leave 50 cents, written as 5, giving "1.5".
    if (cents < 10) {
        text += "%num1%.0%num2%";
    } else {
        text += "%num1%.%num2%";
        if (cents % 10 == 0) decimals = cents / 10;
    }
    replaceAll(text, "%num1%", whole);
    replaceAll(text, "%num2%", decimals);
    return text;
}

std::string CStringUtils::convertToString(double value) {
    std::string sign;
    double a = value;
    if (value < 0) {
        sign = "-";
        a = -value;
    }
    // Largest unit first, since a billion passes the smaller tests as well. Nothing is rounded up
    // into the next unit: 999999 becomes "999.99K".
    if (a >= 1000000000) return sign + getNumberConvert(a, 1000000000) + "B";
    if (a >= 1000000) return sign + getNumberConvert(a, 1000000) + "M";
    if (a >= 1000) return sign + getNumberConvert(a, 1000) + "K";
    // Below 1000 (or not a number): whole units.
    return sign + std::to_string(a < 1000 ? static_cast<int>(a) : 0);
}
