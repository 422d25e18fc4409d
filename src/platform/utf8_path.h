#pragma once
// Paths to and from UTF-8 text. The program's texts (manifest values, file
// names it fixes, Qt's paths) are UTF-8; a std::filesystem::path made from a
// plain std::string reads it in the system's narrow code page on Windows,
// which garbles every Chinese name. Going through char8_t is the one way that
// means UTF-8 on every system, and on Linux it is the plain byte copy.

#include <filesystem>
#include <string>
#include <string_view>

namespace ssq::platform {

inline std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace ssq::platform
