#pragma once
// Stored draws that fail the draw checks of this release that no clock
// changes (internal to src/store; draw_check.h: checkDrawWhateverTheDay): an
// earlier release, or a source the checks did not yet catch, stored them. They are moved out of the
// draws table once, when the store is opened for writing, and kept with why and when in
// draws_set_aside (their prize tables in prize_tables_set_aside), so every later reading takes the
// draws table as it stands and the real draw of such a period is stored as
// a new one when a source brings it. A draw that a stronger witness corrects
// (store/draw_merge.h) is kept here too, with why.

#include "draw/game.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ssq::store {

// Moves stored draws of one game and their prize tables aside (into the
// game's draws_set_aside and prize_tables_set_aside, store/store_schema.h),
// inside the caller's transaction, each with the reason and `now`.
class DrawsSetAside {
public:
    DrawsSetAside(sqlite3* db, draw::GameId game, std::string now);
    ~DrawsSetAside();
    DrawsSetAside(const DrawsSetAside&) = delete;
    DrawsSetAside& operator=(const DrawsSetAside&) = delete;
    // False when the store could not be written.
    bool move(std::int32_t period, const std::string& reason);

private:
    static constexpr std::size_t kSteps = 4;
    std::array<sqlite3_stmt*, kSteps> m_steps{};
    std::string m_now;
    bool m_ready = true;
};

// Moves every stored draw of `game` that fails a lasting check aside, in one
// transaction, and tells `log` once how many and why the first few. The
// number moved, or -1 when the store could not be written (nothing moved).
int setAsideUnbelievable(sqlite3* db, draw::GameId game, const std::string& now,
                         const std::function<void(const std::string&)>& log);

} // namespace ssq::store
