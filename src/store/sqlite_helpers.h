#pragma once
// The few SQLite helpers every part of the draw store uses (internal to
// src/store): a statement that finalises itself, plain execution, the UTC
// time the store records, and reading and binding values that may be unknown.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ssq::store {

// A prepared statement that finalises itself. Prepare once and bind per row:
// reset() clears the last row's step and bindings.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    Statement(sqlite3* db, const std::string& sql) : Statement(db, sql.c_str()) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    // Ready for the next row's values; the caller binds every parameter
    // again (the last row's stay bound until then).
    sqlite3_stmt* reset() const {
        sqlite3_reset(m_stmt);
        return m_stmt;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool exec(sqlite3* db, const char* sql);
inline bool exec(sqlite3* db, const std::string& sql) {
    return exec(db, sql.c_str());
}

// The time now in UTC, in `format` (strftime).
std::string utcNow(const char* format);
// The form in which the store records when something was stored.
inline constexpr const char* kStoredAtFormat = "%Y-%m-%dT%H:%M:%SZ";

void bindAmount(sqlite3_stmt* s, int at, const std::optional<std::int64_t>& v);
// Binds a copy of `text` (none for an empty text).
void bindText(sqlite3_stmt* s, int at, const std::string& text);
// Binds `text` itself, without a copy: it must stay unchanged until the
// statement is finalised (a batch's source and time, the batch's draws).
void bindLastingText(sqlite3_stmt* s, int at, const std::string& text);
std::optional<std::int64_t> columnAmount(sqlite3_stmt* s, int at);
std::string columnText(sqlite3_stmt* s, int at);

} // namespace ssq::store
