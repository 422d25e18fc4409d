#include "text/code_page.h"

#include <windows.h>

namespace ssq::text::detail {
namespace {

constexpr UINT kCodePage936 = 936;

// Code points Windows' code page 936 maps that the GBK of other systems (and
// of the pages we read) leaves out: the private use area, on byte pairs GBK
// keeps for user-defined characters. Refused both ways, so that the same text
// gives the same bytes everywhere.
bool userDefined(char32_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// GB2312 (EUC-CN) is the part of code page 936 with both bytes 0xA1 or above,
// less what GBK added there (small roman numerals A2A1-A2AA, vertical forms
// A6E0-A6F5, pinyin letters A8BB-A8C0), and with two marks GB2312 reads as
// other characters: its A1A4 is U+30FB and its A1AA U+2015, where code page
// 936 reads U+00B7 and U+2014. (Checked against iconv's GB2312 for every
// character of the Basic Multilingual Plane.)
std::string gb2312Bytes(char32_t c, const std::string& cp936) {
    if (c == 0x30FB)
        return "\xA1\xA4";
    if (c == 0x2015)
        return "\xA1\xAA";
    if (c == 0x00B7 || c == 0x2014 || cp936.size() != 2)
        return {};
    const auto lead = static_cast<unsigned char>(cp936[0]);
    const auto trail = static_cast<unsigned char>(cp936[1]);
    const bool gbkAddition = (lead == 0xA2 && trail <= 0xAA) || (lead == 0xA6 && trail >= 0xE0) ||
                             (lead == 0xA8 && trail >= 0xBB && trail <= 0xC0);
    if (lead < 0xA1 || trail < 0xA1 || gbkAddition)
        return {};
    return cp936;
}

// The code point of a well-formed UTF-8 sequence of n bytes.
char32_t decodeUtf8(std::string_view s, std::size_t n) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    char32_t c = n == 1 ? b0 : n == 2 ? b0 & 0x1Fu : n == 3 ? b0 & 0x0Fu : b0 & 0x07u;
    for (std::size_t i = 1; i < n; ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    return c;
}

std::size_t utf8Length(unsigned char b0) {
    return b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Code page 936 bytes of one code point, or nothing when the code page lacks it
// (no best-fit stand-in such as "a" for "à").
std::string cp936Bytes(char32_t c) {
    if (c > 0xFFFF || userDefined(c) || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    const wchar_t wide = static_cast<wchar_t>(c);
    char bytes[4];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                      sizeof bytes, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return {};
    return std::string(bytes, static_cast<std::size_t>(n));
}

std::string fromUtf8(std::string_view input, bool gb2312) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t pos = 0; pos < input.size();) {
        const std::string_view rest = input.substr(pos);
        const auto b0 = static_cast<unsigned char>(rest[0]);
        if (b0 < 0x80) {
            out.push_back(rest[0]);
            ++pos;
            continue;
        }
        const std::size_t n = utf8SequenceLength(rest);
        pos += n;
        std::string bytes;
        if (b0 >= 0xC2 && n == utf8Length(b0)) {
            const char32_t c = decodeUtf8(rest, n);
            bytes = cp936Bytes(c);
            if (gb2312)
                bytes = gb2312Bytes(c, bytes);
        }
        out += bytes.empty() ? std::string("?") : bytes;
    }
    return out;
}

std::string gbkToUtf8(std::string_view input) {
    std::string out;
    out.reserve(input.size() + input.size() / 2);
    for (std::size_t pos = 0; pos < input.size();) {
        const std::string_view rest = input.substr(pos);
        if (static_cast<unsigned char>(rest[0]) < 0x80) {
            out.push_back(rest[0]);
            ++pos;
            continue;
        }
        const std::size_t n = gbkSequenceLength(rest);
        pos += n;
        wchar_t wide = 0;
        // The euro sign is code page 936's one single byte above ASCII.
        const bool converted = MultiByteToWideChar(kCodePage936, MB_ERR_INVALID_CHARS, rest.data(),
                                                   static_cast<int>(n), &wide, 1) == 1 &&
                               !userDefined(static_cast<char32_t>(wide));
        if (converted)
            appendUtf8(out, static_cast<char32_t>(wide));
        else
            out.push_back('?');
    }
    return out;
}

} // namespace

// Character by character, since Windows' conversions refuse or replace a
// whole text without saying where a bad sequence is.
std::string convert(Conversion conversion, std::string_view input) {
    switch (conversion) {
    case Conversion::Utf8ToGb2312:
        return fromUtf8(input, true);
    case Conversion::Utf8ToGbk:
        return fromUtf8(input, false);
    case Conversion::GbkToUtf8:
        break;
    }
    return gbkToUtf8(input);
}

} // namespace ssq::text::detail
