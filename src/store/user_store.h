#pragma once
// The user's draw store: the one file the program and ssq-numbers keep the
// draws of every game in, and the bundled history of each game that every
// store starts from.

#include "store/draw_store.h"

#include <memory>
#include <string>
#include <vector>

namespace ssq::store {

// <the user's data folder (platform/user_folders.h)>/<package>/draws.sqlite:
// $XDG_DATA_HOME (or ~/.local/share) on Linux, %APPDATA% on Windows; empty
// when the system names no such folder.
platform::FilePath userStorePath();

// Puts the bundled history of `game` into `store` wherever part of it (a draw
// or a prize table) is missing there, in one transaction; nothing when
// nothing is missing. Fails, with the reason, when the bundled history is
// unreadable or cannot be added.
Result<MergeReport> seedBundledHistory(DrawStore& store, draw::GameId game);

struct UserStore {
    std::unique_ptr<DrawStore> store;
    // The bundled history was missing from the store and could not be saved
    // into its file (a full disk): it is there for this run, and saved at a
    // later start. A store that was not saving anyway does not count.
    bool seedNotSaved = false;
    // What seedBundledHistory did for each game, in draw::kGames order.
    std::vector<Result<MergeReport>> seeded;
};

// Opens (creating as needed) the store at `path` and seeds it with every
// game's bundled history (seedBundledHistory), so a first start whose seeding could not be written
// (a full disk) tries again at the next start.
UserStore openUserStore(const platform::FilePath& path, DrawStore::Log log = {});

} // namespace ssq::store
