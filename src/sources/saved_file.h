#pragma once
// A file a user saved from a source, or the program's own CSV export, read as
// whichever it is: the text history, a zhcw or cwl JSON answer, an answer of
// the sports-lottery interface (大乐透; each with or without a byte-order
// mark or a JSONP wrapper), or the CSV of either game. Every draw carries its
// game and is
// checked as a live source's are; a file that is none of them, or fails a
// check, gives no draws and says why (UTF-8).

#include "base/result.h"
#include "draw/draw.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::sources {

struct SavedFile {
    std::string kind; // "文本历史", "中彩网JSON", "福彩中心JSON", "体彩JSON", "CSV"
    std::vector<draw::Draw> draws;         // oldest first, checked, at least one, all of one game
    draw::GameId game = draw::GameId::Ssq; // the draws' game
};

Result<SavedFile> readSavedFile(std::string_view bytes);

} // namespace ssq::sources
