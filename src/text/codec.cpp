/*
 * Holds the parts the code page conversions share, and the public text functions. The two
 * sequence-length functions tell either platform's converter how many bytes one "?" replaces.
 * utf8To, gbkToUtf8 and gbk pass non-empty text to detail::convert. foldFullWidthUtf8 works on the
 * UTF-8 bytes alone, with no conversion.
 */
#include "text/codec.h"

#include "text/code_page.h"

namespace ssq::text {
namespace detail {

std::size_t utf8SequenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    // lo and hi bound only the second byte. The narrower ranges for E0, ED, F0 and F4 leave out
    // overlong forms, surrogates and code points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 < 0x80)
        return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F;
    } else
        return 1;
    std::size_t i = 1;
    for (; i < n && i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF))
            break;
    }
    // i counts the lead byte and every byte that fitted. For F0 90 41, the 41 fails at i = 2, so
    // two bytes become one "?" and 41 is read afresh.
    return i;
}

std::size_t gbkSequenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    // A lead byte with no valid trail byte, or at the end of the text, counts as one byte alone.
    if (b0 >= 0x81 && b0 <= 0xFE && s.size() >= 2) {
        const auto b1 = static_cast<unsigned char>(s[1]);
        if (b1 >= 0x40 && b1 <= 0xFE && b1 != 0x7F)
            return 2;
    }
    return 1;
}

} // namespace detail

std::string utf8To(Charset target, std::string_view utf8) {
    if (utf8.empty())
        return {};
    return detail::convert(target == Charset::Gb2312 ? detail::Conversion::Utf8ToGb2312
                                                     : detail::Conversion::Utf8ToGbk,
                           utf8);
}

std::string gbkToUtf8(std::string_view gbk) {
    if (gbk.empty())
        return {};
    return detail::convert(detail::Conversion::GbkToUtf8, gbk);
}

std::string gbk(std::string_view utf8Literal) {
    return utf8To(Charset::Gbk, utf8Literal);
}

std::string foldFullWidthUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
        // i + 2 < size means all three bytes are present. A cut-off form is copied byte by byte.
        if (i + 2 < utf8.size() && at(0) == 0xEF && (at(1) == 0xBC || at(1) == 0xBD)) {
            // U+FF00 + (second byte's low bits << 6) + third byte's low bits.
            const unsigned code = ((at(1) & 0x3Fu) << 6) | (at(2) & 0x3Fu);
            // For example, "，" is EF BC 8C, so code is (0x3C << 6) | 0x0C = 0xF0C. That gives
            // 0xF0C - 0xF01 + 0x21 = 0x2C, the ASCII comma.
            if (code >= 0xF01 && code <= 0xF5E) {
                out.push_back(static_cast<char>(code - 0xF01 + 0x21));
                i += 2;
                continue;
            }
        }
        if (i + 2 < utf8.size() && at(0) == 0xE3 && at(1) == 0x80 && at(2) == 0x80) {
            out.push_back(' ');
            i += 2;
            continue;
        }
        out.push_back(utf8[i]);
    }
    return out;
}

} // namespace ssq::text
