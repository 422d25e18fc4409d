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

// period, winners and amount of each level, the notes, source, stored_at
constexpr int kPrizeValues = 1 + 3 * draw::PrizeLevels + 2;

std::string insertPrizeRowSql() {
    std::string sql = std::string("INSERT OR REPLACE INTO prize_tables (") + kPrizeColumns +
                      ", stored_at) VALUES (?";
    for (int i = 1; i < kPrizeValues; ++i)
        sql += ",?";
    return sql + ")";
}

// A replaced value from a row of (level, field, old_value, old_note, old_source) from `at` on.
PrizeValue readLogRow(sqlite3_stmt* s, int at) {
    return {sqlite3_column_int(s, at),
            columnText(s, at + 1) == "winners" ? PrizeField::Winners : PrizeField::Amount,
            sqlite3_column_int64(s, at + 2), columnText(s, at + 3), columnText(s, at + 4)};
}

constexpr const char* kLogValueColumns = "level, field, old_value, old_note, old_source";

// The log keeps this many replaced values of one field of one level of a
// draw, the latest: enough to refuse a wrong value coming back, and bounded
// whatever answers keep arriving.
constexpr int kLogKeptPerValue = 8;

} // namespace

std::unordered_map<std::int32_t, draw::PrizeTable> readPrizeTables(sqlite3* db) {
    std::unordered_map<std::int32_t, draw::PrizeTable> tables;
    Statement s(db, std::string("SELECT ") + kPrizeColumns + " FROM prize_tables");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
        const std::int32_t period = sqlite3_column_int(s.get(), 0);
        draw::PrizeTable& table = tables[period] = readPrizeRow(s.get());
        // Bounded as an incoming table is: a value another program wrote into
        // the file (the largest 64-bit amount) is unknown, never paid.
        draw::tidyPrizeTable(table, period);
    }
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
      m_readLog(db, std::string("SELECT ") + kLogValueColumns +
                        " FROM prize_log WHERE period = ? ORDER BY rowid"),
      m_writeTable(db, insertPrizeRowSql()),
      m_writeLog(db, "INSERT INTO prize_log VALUES (?,?,?,?,?,?,?,?,?,?)"),
      m_trimLog(db, "DELETE FROM prize_log WHERE rowid IN (SELECT rowid FROM prize_log"
                    " WHERE period = ?1 AND level = ?2 AND field = ?3"
                    " ORDER BY rowid DESC LIMIT -1 OFFSET ?4)") {}

PrizeWriter::operator bool() const {
    return m_readTable && m_readLog && m_writeTable && m_writeLog && m_trimLog;
}

bool PrizeWriter::readStored(std::int32_t first, std::int32_t last) {
    sqlite3* db = sqlite3_db_handle(m_readTable.get());
    Statement tables(db, std::string("SELECT ") + kPrizeColumns +
                             " FROM prize_tables WHERE period BETWEEN ?1 AND ?2");
    Statement log(db, std::string("SELECT period, ") + kLogValueColumns +
                          " FROM prize_log WHERE period BETWEEN ?1 AND ?2 ORDER BY rowid");
    if (!tables || !log)
        return false;
    int step = SQLITE_ROW;
    for (sqlite3_stmt* s : {tables.get(), log.get()}) {
        sqlite3_bind_int(s, 1, first);
        sqlite3_bind_int(s, 2, last);
    }
    while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
        StoredPrizes& stored = m_read[sqlite3_column_int(tables.get(), 0)];
        stored.table = readPrizeRow(tables.get());
        stored.source = columnText(tables.get(), 3 * draw::PrizeLevels + 1);
    }
    if (step != SQLITE_DONE)
        return false;
    while ((step = sqlite3_step(log.get())) == SQLITE_ROW)
        m_read[sqlite3_column_int(log.get(), 0)].superseded.push_back(readLogRow(log.get(), 1));
    m_readAll = step == SQLITE_DONE;
    return m_readAll;
}

bool PrizeWriter::storedOf(std::int32_t period, StoredPrizes& out) {
    if (m_readAll && !m_readAgain.contains(period)) {
        if (const auto found = m_read.find(period); found != m_read.end())
            out = std::move(found->second);
        // Taken: a second draw of the period in the batch reads the file.
        m_readAgain.insert(period);
        return true;
    }
    sqlite3_stmt* row = m_readTable.reset();
    sqlite3_bind_int(row, 1, period);
    const int step = sqlite3_step(row);
    if (step == SQLITE_ROW) {
        out.table = readPrizeRow(row);
        out.source = columnText(row, 3 * draw::PrizeLevels + 1);
    } else if (step != SQLITE_DONE) {
        return false;
    }
    sqlite3_stmt* log = m_readLog.reset();
    sqlite3_bind_int(log, 1, period);
    int logStep = SQLITE_ROW;
    while ((logStep = sqlite3_step(log)) == SQLITE_ROW)
        out.superseded.push_back(readLogRow(log, 0));
    return logStep == SQLITE_DONE;
}

bool PrizeWriter::write(const draw::Draw& d, bool storedNone, MergeReport& report) {
    // Said only when there is something to say: most draws of a batch pass without a word.
    const auto who = [&] {
        return "period " + std::to_string(d.period) + " from " + m_witness.source + ": ";
    };
    draw::PrizeTable incoming = d.prizes;
    for (const std::string& reason : draw::tidyPrizeTable(incoming, d.period)) {
        ++report.prizesRefused;
        m_log(who() + reason + "; that value is not stored");
    }
    if (!draw::anyKnown(incoming))
        return true;

    StoredPrizes stored;
    if (!storedNone && !storedOf(d.period, stored))
        return false;

    const PrizeMerge merge =
        mergePrizeTable(std::move(stored.table), incoming, stored.superseded, m_witness);
    for (const PrizeValue& refused : merge.refusedReverts)
        m_log(who() + "level " + std::to_string(refused.level) + " " +
              std::to_string(refused.value) +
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
    m_readAgain.insert(d.period);
    sqlite3_stmt* values = m_writeTable.reset();
    sqlite3_bind_int(values, 1, d.period);
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const draw::PrizeLevel& kept = merge.table.level(level);
        bindAmount(values, 2 * level, kept.winners);
        bindAmount(values, 2 * level + 1, kept.amount);
        bindText(values, 2 * draw::PrizeLevels + 1 + level, kept.note);
    }
    bindLastingText(values, 3 * draw::PrizeLevels + 2, m_witness.source);
    bindLastingText(values, kPrizeValues, m_now);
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
        bindLastingText(s, 9, m_witness.source);
        bindLastingText(s, 10, m_now);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
        sqlite3_stmt* trim = m_trimLog.reset();
        sqlite3_bind_int(trim, 1, d.period);
        sqlite3_bind_int(trim, 2, r.old.level);
        bindText(trim, 3, field);
        sqlite3_bind_int(trim, 4, kLogKeptPerValue);
        if (sqlite3_step(trim) != SQLITE_DONE)
            return false;
        m_log(who() + "level " + std::to_string(r.old.level) + " " + field + " " +
              std::to_string(r.old.value) + " corrected to " + std::to_string(r.now.value) +
              "; the old value is kept in the prize log");
    }
    if (merge.filled > 0)
        ++report.prizeTablesFilled;
    report.prizeCorrections += static_cast<int>(merge.replaced.size());
    return true;
}

} // namespace ssq::store
