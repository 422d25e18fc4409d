/*
 * Implements the shared SQLite helpers: running SQL with no result rows, formatting the current
 * UTC time, and binding or reading values where NULL means unknown and text may be empty.
 */
#include "store/sqlite_helpers.h"

#include <chrono>
#include <ctime>

namespace ssq::store {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string utcNow(const char* format) {
    // The calendar fields from std::chrono, the same on every system (no
    // gmtime_r on Windows, no gmtime_s elsewhere).
    using namespace std::chrono;
    // Flooring to whole seconds makes hh_mm_ss hold no fraction; floor<days> then splits the date
    // from the time of day.
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    // Weekday and day of year are filled as well, so that conversions such as %a or %j print
    // correct values.
    tm.tm_wday = static_cast<int>(weekday(day).c_encoding());
    // Days since January 1 of the same year, e.g. 0 on January 1 and 31 on February 1.
    tm.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

// An empty optional binds NULL, which a nullable amount column keeps as unknown.
void bindAmount(sqlite3_stmt* s, int at, const std::optional<std::int64_t>& v) {
    if (v)
        sqlite3_bind_int64(s, at, *v);
    else
        sqlite3_bind_null(s, at);
}

void bindText(sqlite3_stmt* s, int at, const std::string& text) {
    // The empty literal lasts for ever: most notes are empty.
    if (text.empty())
        sqlite3_bind_text(s, at, "", 0, SQLITE_STATIC);
    else
        sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindLastingText(sqlite3_stmt* s, int at, const std::string& text) {
    sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::optional<std::int64_t> columnAmount(sqlite3_stmt* s, int at) {
    // NULL is checked first because sqlite3_column_int64 reads it as 0, and 0 is a real amount.
    if (sqlite3_column_type(s, at) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(s, at);
}

std::string columnText(sqlite3_stmt* s, int at) {
    const unsigned char* t = sqlite3_column_text(s, at);
    // The length comes from sqlite3_column_bytes after the text call, so embedded NUL bytes are
    // kept; a NULL column gives an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, at)))
             : std::string();
}

} // namespace ssq::store
