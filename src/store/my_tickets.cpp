/*
 * Keeps one game's tickets in that game's own my_tickets table, reached through whichever
 * connection the draw store holds at each call, so the tickets follow the store into memory.
 */
#include "store/my_tickets.h"

#include "store/draw_store.h"
#include "store/sqlite_helpers.h"
#include "store/store_schema.h"

namespace ssq::store {

std::vector<SavedTicket> MyTickets::list() const {
    std::vector<SavedTicket> out;
    Statement s(m_store.connection(),
                "SELECT id, line FROM " + tableOf(m_game, "my_tickets") + " ORDER BY id");
    // A statement that fails to prepare yields an empty list, not an error.
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(s.get(), 0), columnText(s.get(), 1)});
    return out;
}

bool MyTickets::add(const std::string& line) {
    const std::string table = tableOf(m_game, "my_tickets");
    Statement held(m_store.connection(), "SELECT 1 FROM " + table + " WHERE line = ?");
    if (!held)
        return false;
    bindText(held.get(), 1, line);
    // A line already held counts as added: true is returned and no second row is written.
    if (sqlite3_step(held.get()) == SQLITE_ROW)
        return true;
    Statement s(m_store.connection(), "INSERT INTO " + table + " (line, added_at) VALUES (?, ?)");
    if (!s)
        return false;
    bindText(s.get(), 1, line);
    bindText(s.get(), 2, utcNow(kStoredAtFormat));
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool MyTickets::remove(std::int64_t id) {
    Statement s(m_store.connection(),
                "DELETE FROM " + tableOf(m_game, "my_tickets") + " WHERE id = ?");
    if (!s)
        return false;
    sqlite3_bind_int64(s.get(), 1, id);
    // An id with no row in this game's table deletes nothing and still returns true.
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

} // namespace ssq::store
