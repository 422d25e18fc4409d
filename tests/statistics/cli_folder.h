#pragma once
// A scratch folder per test of the command-line companion, removed afterwards
// (test::TempFolder: its name holds Chinese characters and a space), and a
// store of made-up draws to point the commands at.

#include "store/draw_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ssq::numbers_cli {

// A store at `file` of two made-up draws, 2026001 and 2026002, whose numbers
// are not the real ones: a command that shows them read this store.
inline void storeTwoDraws(const platform::FilePath& file) {
    store::DrawStore stored(file);
    draw::Draw first;
    first.period = 2026001;
    first.date = "2026-01-01";
    first.reds = {1, 2, 3, 4, 5, 6};
    first.blues = {7};
    draw::Draw second;
    second.period = 2026002;
    second.date = "2026-01-04";
    second.reds = {10, 11, 12, 13, 14, 15};
    second.blues = {16};
    ASSERT_TRUE(stored.merge({second, first}, "test").ok());
}
inline constexpr const char* kMadeDraw2026002 = "10 11 12 13 14 15 + 16";

class Folder : public testing::Test {
protected:
    test::TempFolder folder{"numbers"};
    const platform::FilePath& dir = folder.path();

    // The file `name` (UTF-8) here, as a command-line argument names it.
    std::string arg(std::string_view name) const {
        return (dir / platform::FilePath::fromUtf8(name)).utf8();
    }
    // Writes `text` into the file `name` here; the file as an argument.
    std::string write(std::string_view name, const std::string& text) const {
        return folder.write(platform::FilePath::fromUtf8(name), text).utf8();
    }
    std::string store() const { return arg("draws.sqlite"); }
};

} // namespace ssq::numbers_cli
