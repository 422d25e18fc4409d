#pragma once
// Importing answer files a user saved: the one use case behind
// `ssq-numbers import` and the 导入开奖数据… button, in two steps so that the
// first can run off the window's thread.
//   1. readSavedFiles reads and recognises every file and touches no store.
//      Only a regular file of at most the live sources' body cap is read; a
//      device, a FIFO or a folder is refused by what the opened file is
//      (platform::readFileWithin: opened without waiting, then looked at), so
//      nothing is read without bound or waited on, even when a link at the
//      name is switched after a look. One file that cannot be read or
//      recognised refuses the import.
//   2. importSavedFiles checks the draws of all files together against the
//      store and writes them in one transaction, or nothing is written: files
//      that disagree with each other or with a stored draw are refused (the
//      draws are named), and so are draws newer than the stored history that
//      do not continue it (2026099 after 2026096: the missing periods are
//      named) or whose dates do not go forward from it, across all files. A saved file only fills
//      prize values the store lacks; every value it gives otherwise is told, the stored one kept.
// Every text is for the user: Chinese, UTF-8.

#include "base/result.h"
#include "platform/file_path.h"
#include "sources/saved_file.h"
#include "store/draw_store.h"

#include <string>
#include <vector>

namespace ssq::import {

struct ReadFile {
    platform::FilePath path;
    sources::SavedFile content;
};

// Fails with the file and why, e.g. "a.txt：不是普通文件（设备、管道或文件夹）".
Result<std::vector<ReadFile>> readSavedFiles(const std::vector<platform::FilePath>& paths);

// The merge of all files into the draws of `game`, or why nothing was
// written: a file of another game is refused, naming the file and its game.
Result<store::MergeReport> importSavedFiles(store::DrawStore& store,
                                            const std::vector<ReadFile>& files,
                                            draw::GameId game = draw::GameId::Ssq);

// Why `file` is not one of `game`'s files: "a.json：是大乐透的开奖数据，不是双色球的".
std::string otherGameText(const ReadFile& file, draw::GameId game);

// What a file holds: "文本历史，3493 期（2003001 至 2026096）"; another game's
// draws with the game's name: "CSV，大乐透 2 期（2023075 至 2023076）".
std::string fileSummary(const ReadFile& file);
// What the import of `game`'s draws stored, in one line, with the
// disagreements it told (their count and the first few) and, when the store
// file could not take the draws, that they last for this run only.
std::string outcomeText(const store::MergeReport& merged, draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::import
