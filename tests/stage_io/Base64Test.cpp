/*
 * Checks base64Decode against a table of accepted and rejected texts, then against a text covering
 * all byte values, made by a small encoder in the test. Whitespace is skipped, padding may be left
 * out, and a failed decode leaves the output empty.
 */
#include "io/Base64.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(Base64Test, DecodesAndRejects) {
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    const Case cases[] = {
        {"", true, ""},
        {" \n\t", true, ""},
        {"SGVsbG8=", true, "Hello"},
        {"SGVs\nbG8=\r\n", true, "Hello"},
        {"SGVsbG8", true, "Hello"},  // padding left out
        {"SGVsbA==", true, "Hell"},
        {"SGVsbA", true, "Hell"},
        {"S G V s", true, "Hel"},
        {"+/+/", true, "\xfb\xff\xbf"},
        {"SGVsbG8=SGVs", false, ""},  // data after padding
        {"SGVsbG8===", false, ""},
        {"=SGV", false, ""},
        {"SGVsb", false, ""},  // one character left over
        {"SGV*bG8=", false, ""},
        {"SGVs-_==", false, ""},  // the URL alphabet is not this one
        {"SGVs\xc3\xa9", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stale 9 shows that the output is replaced on success and cleared on failure.
        std::vector<uint8_t> out = {9};
        EXPECT_EQ(base64Decode(c.text, out), c.ok);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    // "AAECAwQF..." is the encoding of 0, 1, 2, ...; build it with a plain encoder.
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned group =
            bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        // A group of n bytes yields n + 1 characters, at most four. As 256 is 85 * 3 + 1, the last
        // group has one byte: two characters, then two '='.
        size_t chars = std::min<size_t>(4, (bytes.size() - i) + 1);
        for (size_t k = 0; k < 4; ++k) text += k < chars ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        // Breaks the text after every 19 groups, which is 76 characters; the first break follows i
        // = 54.
        if (i % 57 == 54) text += "\n";
    }
    std::vector<uint8_t> out;
    ASSERT_TRUE(base64Decode(text, out));
    EXPECT_EQ(out, bytes);
}

}  // namespace
}  // namespace stage
