#include "store/prize_store.h"

#include "draw/prize_rules.h"
#include "store/prize_merge.h"
#include "store/store_schema.h"

#include <optional>

namespace ssq::store {
namespace {

// A prize table from a row read with kPrizeColumns.
draw::PrizeTable readPrizeRow(sqlite3_stmt* s) {
    draw::PrizeTable table;
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        table.level(level) = {columnAmount(s, 2 * level - 1), columnAmount(s, 2 * level),
                              columnText(s, 2 * draw::PrizeLevels + level)};
    return table;
}

// One draw's stored prize table, the answer it came from, and the values
// its log says were replaced.
struct StoredPrizes {
    draw::PrizeTable table;
    std::string source;
    std::vector<PrizeValue> superseded;
};

// period, winners and amount of each level, the notes, source, stored_at
constexpr int kPrizeValues = 1 + 3 * draw::PrizeLevels + 2;

std::string insertPrizeRowSql() {
    std::string sql = std::string("INSERT OR REPLACE INTO prize_tables (") + kPrizeColumns +
                      ", stored_at) VALUES (?";
    for (int i = 1; i < kPrizeValues; ++i)
        sql += ",?";
    return sql + ")";
}

// The log keeps this many replaced values of one field of one level of a
// draw, the latest: enough to refuse a wrong value coming back, and bounded
// whatever answers keep arriving.
constexpr int kLogKeptPerValue = 8;

} // namespace

std::unordered_map<std::int32_t, draw::PrizeTable> readPrizeTables(sqlite3* db) {
    std::unordered_map<std::int32_t, draw::PrizeTable> tables;
    Statement s(db, std::string("SELECT ") + kPrizeColumns + " FROM prize_tables");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        tables[sqlite3_column_int(s.get(), 0)] = readPrizeRow(s.get());
    return tables;
}

std::vector<PrizeLogEntry> readPrizeLog(sqlite3* db) {
    std::vector<PrizeLogEntry> out;
    Statement s(db, "SELECT period, level, field, old_value, old_note, old_source, new_value, "
                    "new_note, new_source, replaced_at FROM prize_log ORDER BY rowid");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int(s.get(), 0), sqlite3_column_int(s.get(), 1),
                       columnText(s.get(), 2), sqlite3_column_int64(s.get(), 3),
                       columnText(s.get(), 4), columnText(s.get(), 5),
                       sqlite3_column_int64(s.get(), 6), columnText(s.get(), 7),
                       columnText(s.get(), 8), columnText(s.get(), 9)});
    return out;
}

PrizeWriter::PrizeWriter(sqlite3* db, PrizeWitness witness, std::string now, Log log)
    : m_witness(std::move(witness)), m_now(std::move(now)), m_log(std::move(log)),
      m_readTable(db,
                  std::string("SELECT ") + kPrizeColumns + " FROM prize_tables WHERE period = ?"),
      m_readLog(db, "SELECT level, field, old_value, old_note, old_source FROM prize_log"
                    " WHERE period = ?"),
      m_writeTable(db, insertPrizeRowSql()),
      m_writeLog(db, "INSERT INTO prize_log VALUES (?,?,?,?,?,?,?,?,?,?)"),
      m_trimLog(db, "DELETE FROM prize_log WHERE rowid IN (SELECT rowid FROM prize_log"
                    " WHERE period = ?1 AND level = ?2 AND field = ?3"
                    " ORDER BY rowid DESC LIMIT -1 OFFSET ?4)") {}

PrizeWriter::operator bool() const {
    return m_readTable && m_readLog && m_writeTable && m_writeLog && m_trimLog;
}

bool PrizeWriter::write(const draw::Draw& d, bool storedNone, MergeReport& report) {
    const std::string who =
        "period " + std::to_string(d.period) + " from " + m_witness.source + ": ";
    draw::PrizeTable incoming = d.prizes;
    for (const std::string& reason : draw::tidyPrizeTable(incoming, d.period)) {
        ++report.prizesRefused;
        m_log(who + reason + "; that value is not stored");
    }
    if (!draw::anyKnown(incoming))
        return true;

    StoredPrizes stored;
    if (!storedNone) {
        sqlite3_stmt* row = m_readTable.reset();
        sqlite3_bind_int(row, 1, d.period);
        const int step = sqlite3_step(row);
        if (step == SQLITE_ROW) {
            stored.table = readPrizeRow(row);
            stored.source = columnText(row, 3 * draw::PrizeLevels + 1);
        } else if (step != SQLITE_DONE) {
            return false;
        }
        sqlite3_stmt* log = m_readLog.reset();
        sqlite3_bind_int(log, 1, d.period);
        int logStep = SQLITE_ROW;
        while ((logStep = sqlite3_step(log)) == SQLITE_ROW)
            stored.superseded.push_back(
                {sqlite3_column_int(log, 0),
                 columnText(log, 1) == "winners" ? PrizeField::Winners : PrizeField::Amount,
                 sqlite3_column_int64(log, 2), columnText(log, 3), columnText(log, 4)});
        if (logStep != SQLITE_DONE)
            return false;
    }

    const PrizeMerge merge = mergePrizeTable(stored.table, incoming, stored.superseded, m_witness);
    for (const PrizeValue& refused : merge.refusedReverts)
        m_log(who + "level " + std::to_string(refused.level) + " " + std::to_string(refused.value) +
              " was replaced before by a correction; the stored value is kept");
    for (const PrizeReplacement& other : merge.disagreed) {
        ++report.prizeDisagreements;
        if (report.disagreements.size() < MergeReport::kDisagreementsKept)
            report.disagreements.push_back({d.period,
                                            other.old.level,
                                            other.old.field == PrizeField::Winners,
                                            other.now.value,
                                            other.old.value,
                                            {},
                                            {}});
    }
    if (!merge.changed())
        return true;
    sqlite3_stmt* values = m_writeTable.reset();
    sqlite3_bind_int(values, 1, d.period);
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const draw::PrizeLevel& kept = merge.table.level(level);
        bindAmount(values, 2 * level, kept.winners);
        bindAmount(values, 2 * level + 1, kept.amount);
        bindText(values, 2 * draw::PrizeLevels + 1 + level, kept.note);
    }
    bindText(values, 3 * draw::PrizeLevels + 2, m_witness.source);
    bindText(values, kPrizeValues, m_now);
    if (sqlite3_step(values) != SQLITE_DONE)
        return false;
    for (const PrizeReplacement& r : merge.replaced) {
        const std::string field = r.old.field == PrizeField::Winners ? "winners" : "amount";
        sqlite3_stmt* s = m_writeLog.reset();
        sqlite3_bind_int(s, 1, d.period);
        sqlite3_bind_int(s, 2, r.old.level);
        bindText(s, 3, field);
        sqlite3_bind_int64(s, 4, r.old.value);
        bindText(s, 5, r.old.note);
        bindText(s, 6, stored.source);
        sqlite3_bind_int64(s, 7, r.now.value);
        bindText(s, 8, r.now.note);
        bindText(s, 9, m_witness.source);
        bindText(s, 10, m_now);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
        sqlite3_stmt* trim = m_trimLog.reset();
        sqlite3_bind_int(trim, 1, d.period);
        sqlite3_bind_int(trim, 2, r.old.level);
        bindText(trim, 3, field);
        sqlite3_bind_int(trim, 4, kLogKeptPerValue);
        if (sqlite3_step(trim) != SQLITE_DONE)
            return false;
        m_log(who + "level " + std::to_string(r.old.level) + " " + field + " " +
              std::to_string(r.old.value) + " corrected to " + std::to_string(r.now.value) +
              "; the old value is kept in the prize log");
    }
    if (merge.filled > 0)
        ++report.prizeTablesFilled;
    report.prizeCorrections += static_cast<int>(merge.replaced.size());
    return true;
}

} // namespace ssq::store
