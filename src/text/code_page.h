#pragma once
// The system's conversion between UTF-8 and the Chinese code pages, behind
// text/codec.h: iconv on POSIX systems (code_page_posix.cpp), Windows' own code
// page 936 conversions on Windows (code_page_win.cpp). Both give the same
// bytes, with codec.h's rule: one "?" for each character the target lacks and
// for each invalid or incomplete sequence (its length as told below).

#include <cstddef>
#include <string>
#include <string_view>

namespace ssq::text::detail {

enum class Conversion { Utf8ToGb2312, Utf8ToGbk, GbkToUtf8 };

std::string convert(Conversion conversion, std::string_view input);

// Length of the well-formed UTF-8 sequence at the start of s. When the bytes
// there are not one, the length of its longest well-formed beginning (at least
// one byte), so that a broken or cut-off sequence becomes a single "?" and the
// byte that broke it is read afresh.
std::size_t utf8SequenceLength(std::string_view s);

// Length of the code page 936 character at the start of s that cannot be
// converted: a lead byte with its trail byte counts as one character,
// anything else as one byte.
std::size_t gbkSequenceLength(std::string_view s);

} // namespace ssq::text::detail
