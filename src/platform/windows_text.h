#pragma once
// Windows only: UTF-8 to and from the UTF-16 of Windows' own wide calls
// (command lines, environment, file names). An invalid sequence becomes
// U+FFFD either way, as MultiByteToWideChar and WideCharToMultiByte do.

#include <string>
#include <string_view>

namespace ssq::platform {

std::wstring wideOfUtf8(std::string_view utf8);
std::string utf8OfWide(std::wstring_view wide);

} // namespace ssq::platform
