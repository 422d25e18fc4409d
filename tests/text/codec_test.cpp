// Conversions between UTF-8 and code page 936: a character the target lacks,
// or a broken UTF-8 sequence, costs one "?" and never the rest of the text.

#include "text/codec.h"
#include "text/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace ssq::text;

namespace {

struct CodecCase {
    const char* name;
    std::string utf8;
    std::string gb2312;
};

class Utf8ToGb2312Test : public testing::TestWithParam<CodecCase> {};

TEST_P(Utf8ToGb2312Test, ReplacesEachBadCharacterByOneQuestionMark) {
    EXPECT_EQ(utf8To(Charset::Gb2312, GetParam().utf8), GetParam().gb2312);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToGb2312Test,
    testing::Values(CodecCase{"Ascii", "list_1.html", "list_1.html"},
                    CodecCase{"Chinese", "共页", "\xB9\xB2\xD2\xB3"}, CodecCase{"Empty", "", ""},
                    // U+00A9 has no GB2312 code.
                    CodecCase{"CopyrightSign", "版权 © 2016", "\xB0\xE6\xC8\xA8 ? 2016"},
                    CodecCase{"TwoMissingInARow", "a©®b", "a??b"},
                    // U+20AC and an emoji (four bytes) are outside GB2312 too.
                    CodecCase{"EuroAndEmoji", "\xE2\x82\xAC-\xF0\x9F\x98\x80-", "?-?-"},
                    CodecCase{"LoneContinuationByte",
                              "a\x80"
                              "b",
                              "a?b"},
                    CodecCase{"InvalidLeadBytes", "\xC0\xAF\xFF", "???"},
                    // A three-byte sequence cut after two bytes is one character's worth.
                    CodecCase{"BrokenSequenceThenAscii",
                              "\xE5\x85"
                              "1",
                              "?1"},
                    CodecCase{"BrokenSequenceThenChinese",
                              "\xE5\x85\xB1\xE5\x85"
                              "共",
                              "\xB9\xB2?\xB9\xB2"},
                    CodecCase{"IncompleteTail", "共\xE9\xA1", "\xB9\xB2?"},
                    CodecCase{"IncompleteTailOneByte", "ab\xF0", "ab?"},
                    CodecCase{"Surrogate",
                              "\xED\xA0\x80"
                              "x",
                              "???x"},
                    CodecCase{"Overlong",
                              "\xE0\x80\xAF"
                              "x",
                              "???x"},
                    CodecCase{"ZeroByteKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Codec, LongTextWithBadCharactersKeepsEverythingElse) {
    // Far more than one conversion buffer, with bad characters on both sides
    // of the buffer edges.
    std::string utf8, expected;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "第" + std::to_string(i) + "©";
        expected += "\xB5\xDA" + std::to_string(i) + "?";
    }
    EXPECT_EQ(utf8To(Charset::Gb2312, utf8), expected);
}

TEST(Codec, GbkHasCharactersGb2312Lacks) {
    // 號 is in GBK (CC 96, a second byte below A1) but not in GB2312, whose
    // texts the page rules scan.
    EXPECT_EQ(utf8To(Charset::Gb2312, "號码"), "?\xC2\xEB");
    EXPECT_EQ(utf8To(Charset::Gbk, "號码"), "\xCC\x96\xC2\xEB");
}

// Where GB2312 and code page 936 part ways inside GB2312's own byte range:
// letters GBK added there, and the two marks GB2312 reads as other characters.
TEST(Codec, Gb2312IsNotCodePage936sUpperHalf) {
    EXPECT_EQ(utf8To(Charset::Gb2312, "ⅰń︵"), "???");
    EXPECT_EQ(utf8To(Charset::Gbk, "ⅰń︵"), "\xA2\xA1\xA8\xBD\xA6\xE0");
    EXPECT_EQ(utf8To(Charset::Gb2312, "·—・―"), "??\xA1\xA4\xA1\xAA");
    EXPECT_EQ(utf8To(Charset::Gbk, "·—―€"), "\xA1\xA4\xA1\xAA\xA8\x44\x80");
    // Byte pairs of the user-defined area convert to nothing.
    EXPECT_EQ(gbkToUtf8("\xAA\xA1\xF8\xA1"), "??");
}

TEST(Codec, GbkRoundTrip) {
    const std::string samples[] = {
        "澜舟号录分析工具", "版本号：3.2",         "提示信息",
        "ＡＢＣ１２３　",   "升级文件/update.exe", "程序已运行，请确定！"};
    for (const std::string& s : samples) {
        const std::string bytes = gbk(s);
        EXPECT_EQ(bytes.find('?'), std::string::npos) << s;
        EXPECT_EQ(gbkToUtf8(bytes), s);
    }
}

TEST(Codec, InvalidGbkBecomesQuestionMarks) {
    // A lead byte with a trail byte outside the code page, and a lead byte at
    // the very end.
    EXPECT_EQ(gbkToUtf8("a\x81\x20"
                        "b"),
              "a? b");
    EXPECT_EQ(gbkToUtf8(std::string("\xB9\xB2") + "\xB9"), "共?");
    EXPECT_EQ(gbkToUtf8(""), "");
}

} // namespace

namespace {

// UTF-8 of one character of the Basic Multilingual Plane.
std::string utf8Of(unsigned code) {
    std::string s;
    if (code < 0x80) {
        s.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (code >> 6)));
        s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (code >> 12)));
        s.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return s;
}

} // namespace

// The UTF-8 folding follows the code page 936 one character for character
// (but for "＄" and "～", which code page 936 keeps elsewhere than 0xA3xx).
TEST(Codec, FullWidthFoldingOfUtf8MatchesTheGbkRule) {
    std::string all = utf8Of(0x3000);
    std::string shared = all;
    for (unsigned code = 0xFF01; code <= 0xFF5E; ++code) {
        all += utf8Of(code);
        if (code != 0xFF04 && code != 0xFF5E)
            shared += utf8Of(code);
    }
    EXPECT_EQ(foldFullWidthUtf8(shared), gbkToUtf8(foldFullWidth(gbk(shared))));
    const std::string folded = foldFullWidthUtf8(all);
    EXPECT_EQ(folded.size(), 1u + 0x5E);
    EXPECT_EQ(
        folded.substr(1),
        std::string(
            "!\"#$%&'()*+,-./"
            "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"));
    EXPECT_EQ(foldFullWidthUtf8("０１，０２＋０７　ｘ"), "01,02+07 x");
    // Neighbours and other text stay; a cut-off sequence is kept as it is.
    for (const std::string& kept :
         {utf8Of(0xFF00), utf8Of(0xFF5F), utf8Of(0x3001), std::string("红球 01"),
          std::string("\xEF\xBC"), std::string("\xE3\x80")})
        EXPECT_EQ(foldFullWidthUtf8(kept), kept);
}
