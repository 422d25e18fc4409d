#pragma once
// The one type of a file's name, for the program, its updater, its tools and
// their tests: every function that takes or gives a file name uses FilePath.
//
// A name comes either from the system (a folder listing, the temporary folder:
// std::filesystem::path, wide on Windows, bytes on Linux), or from the
// program's own UTF-8 text (a command line, Qt's paths, the names it fixes).
// A std::filesystem::path made from a plain std::string reads it in the
// system's narrow code page on Windows (code page 936 on a Chinese system),
// and path::string() writes it back in that code page: every Chinese name
// that is UTF-8 text on one side is garbled on the other. FilePath cannot be
// made from narrow text at all, only from UTF-8 said as such (fromUtf8, or
// char8_t text: u8"draws.sqlite"), and gives text only as UTF-8 (utf8()).
// scripts/check-paths.sh keeps path::string() out of the sources.

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace ssq::platform {

class FilePath {
public:
    FilePath() = default;
    // A name the system gave is right as it is.
    FilePath(std::filesystem::path path) : m_path(std::move(path)) {}
    // char8_t text is UTF-8 by its type.
    FilePath(const char8_t* utf8) : m_path(utf8) {}
    FilePath(std::u8string_view utf8) : m_path(utf8) {}
    // Plain char text does not say what it is: FilePath::fromUtf8 for UTF-8.
    template <typename Text,
              std::enable_if_t<std::is_convertible_v<const Text&, std::string_view>, int> = 0>
    FilePath(const Text&) = delete;

    static FilePath fromUtf8(std::string_view utf8) {
        return FilePath(
            std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    }

    // For std::filesystem and the system's own calls (c_str() is wide on Windows).
    const std::filesystem::path& native() const { return m_path; }
    operator const std::filesystem::path&() const { return m_path; }
    // The name as UTF-8 text: for messages, SQLite, Qt and command lines.
    std::string utf8() const {
        const std::u8string text = m_path.u8string();
        return std::string(text.begin(), text.end());
    }

    bool empty() const { return m_path.empty(); }
    FilePath parent() const { return m_path.parent_path(); }
    FilePath fileName() const { return m_path.filename(); }
    // `name` inside this folder.
    FilePath operator/(const FilePath& name) const { return m_path / name.m_path; }
    // This name with UTF-8 text added to its last part ("draws.sqlite" and "-wal").
    FilePath withSuffix(std::string_view utf8Suffix) const {
        std::filesystem::path longer = m_path;
        longer += fromUtf8(utf8Suffix).m_path;
        return longer;
    }

    friend bool operator==(const FilePath& a, const FilePath& b) { return a.m_path == b.m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace ssq::platform
