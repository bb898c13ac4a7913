// Replay codes: what goes in comes out, and what cannot be a code this game
// made is refused with the reason.

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReplayRecord.h"

namespace {

const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A code's bytes with its first byte (the version) changed and its checksum made to fit again.
std::string withVersion(const std::string& code, uint8_t version) {
    std::vector<uint8_t> bytes;
    uint32_t chunk = 0;
    int bits = 0;
    for (char c : code) {
        chunk = (chunk << 6) | static_cast<uint32_t>(kDigits.find(c));
        if ((bits += 6) >= 8) bytes.push_back(static_cast<uint8_t>(chunk >> (bits -= 8)));
    }
    bytes[0] = version;
    const size_t end = bytes.size() - 4;
    const uint32_t crc = static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(end)));
    for (int i = 0; i < 4; ++i) bytes[end + i] = static_cast<uint8_t>(crc >> (8 * i));
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        for (size_t k = 0; k <= n; ++k) out += kDigits[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}

ReplayRecord sampleRecord() {
    ReplayRecord r;
    r.randomState = 0x7744cce0bbcfull;
    r.width = 480;
    r.height = 1038.7692f;
    r.startStep = 5000000;  // a run begun after a long session
    r.length = 3600;
    r.daily = true;
    r.betweenSteps = true;
    // Steps far apart (two-byte distances), two in one step, a pause and a resume, one at the very end.
    for (uint32_t step : {1u, 10u, 10u, 300u, 301u, 2000u, 3600u})
        r.events.push_back(
            ReplayEvent{step, step == 300 || step == 2000 ? ReplayEvent::kPauseToggle : ReplayEvent::kHop});
    return r;
}

TEST(ReplayCode, ARecordComesBackWholeFromItsCode) {
    const ReplayRecord r = sampleRecord();
    const std::string code = encodeReplay(r);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.find_first_not_of(kDigits), std::string::npos);
    ReplayRecord back;
    ASSERT_EQ(decodeReplay(" \n" + code + "\r\n", back), ReplayCodeError::kNone);
    EXPECT_TRUE(back == r);
}

TEST(ReplayCode, RefusesWhatItDidNotWrite) {
    const std::string good = encodeReplay(sampleRecord());
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        std::string code;
        ReplayCodeError expected;
    } cases[] = {
        {"", ReplayCodeError::kEmpty},
        {"   \n", ReplayCodeError::kEmpty},
        {std::string(ReplayRecord::kMaxCodeChars + 1, 'A'), ReplayCodeError::kTooLong},
        {good + "=", ReplayCodeError::kNotACode},
        {good.substr(0, 10) + "+" + good.substr(11), ReplayCodeError::kNotACode},
        // Three bytes gone from inside (four characters), the ending kept.
        {good.substr(0, good.size() - 8) + good.substr(good.size() - 4), ReplayCodeError::kDamaged},
        {flipped, ReplayCodeError::kDamaged},
        {"AQ", ReplayCodeError::kDamaged},
        {withVersion(good, 2), ReplayCodeError::kOtherVersion},
        {withVersion(good, 0), ReplayCodeError::kOtherVersion},
        {withVersion(good, ReplayRecord::kVersion), ReplayCodeError::kNone},
    };
    for (const auto& c : cases) {
        ReplayRecord out;
        out.length = 7;
        EXPECT_EQ(decodeReplay(c.code, out), c.expected) << c.code.substr(0, 60);
        if (c.expected == ReplayCodeError::kNone) continue;
        EXPECT_TRUE(out == ReplayRecord()) << "nothing is kept of a refused code";
        EXPECT_NE(std::string(replayCodeMessage(c.expected)), replayCodeMessage(ReplayCodeError::kNone));
    }
}

TEST(ReplayCode, WritesNoCodeForARecordThatCannotBePlayed) {
    auto with = [](auto change) {
        ReplayRecord r = sampleRecord();
        change(r);
        return r;
    };
    const ReplayRecord cases[] = {
        with([](ReplayRecord& r) { r.events[3].step = 5; }),                    // out of order
        with([](ReplayRecord& r) { r.events.back().step = 3601; }),             // past the end
        with([](ReplayRecord& r) { r.width = 0; }),                             // no play area
        with([](ReplayRecord& r) { r.height = 1.0f / 0.0f; }),                  // not a size
        with([](ReplayRecord& r) { r.randomState = 1ull << 48; }),              // more than 48 bits
        with([](ReplayRecord& r) { r.length = ReplayRecord::kMaxSteps + 1; }),  // too long a run
        with([](ReplayRecord& r) { r.events.resize(ReplayRecord::kMaxEvents + 1); }),
    };
    for (const ReplayRecord& r : cases) EXPECT_EQ(encodeReplay(r), "");
}

TEST(ReplayCode, ATypicalMinuteFitsInAFewHundredCharacters) {
    // A tap every half second for a minute: 120 taps.
    ReplayRecord r = sampleRecord();
    r.events.clear();
    r.length = 3600;
    for (uint32_t step = 30; step <= 3600; step += 30) r.events.push_back(ReplayEvent{step, ReplayEvent::kHop});
    EXPECT_LE(encodeReplay(r).size(), 200u);
}

}  // namespace
