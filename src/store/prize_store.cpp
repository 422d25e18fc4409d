/*
 * Reads and writes a game's prize tables and the log of prize values later answers replaced.
 * readPrizeTables and readPrizeLog serve whole-game readings. A PrizeWriter serves one batch: it
 * prepares its statements once, which operator bool must confirm, may prefetch a period range with
 * readStored, then takes each draw through write(). write() tidies the incoming table, merges it
 * with the stored table and its log by mergePrizeTable, rewrites the whole row when anything
 * changed and logs each replaced value. storedOf and write share m_read and m_readAgain, so each
 * period's prefetched state is used at most once.
 */
#include "store/prize_store.h"

#include "draw/prize_rules.h"
#include "store/prize_merge.h"
#include "store/store_schema.h"

#include <optional>

namespace ssq::store {
namespace {

// The prize row `r` (store_schema.h: PrizeColumns) of a table.
template <typename Table> auto& rowOf(Table& table, const PrizeColumns& layout, int r) {
    // Rows 0..levels-1 are levels 1..levels and the rest are the 追加 rows from 1: were
    // layout.levels 6, r 7 would give additionalLevel(2).
    return r < layout.levels ? table.level(r + 1) : table.additionalLevel(r - layout.levels + 1);
}

// A prize table from a row read with prizeColumns.
draw::PrizeTable readPrizeRow(sqlite3_stmt* s, const PrizeColumns& layout) {
    draw::PrizeTable table;
    // Each row takes its winners, amount and note from the column places the layout gives, so the
    // statement must have selected prizeColumns.
    for (int r = 0; r < layout.rows(); ++r)
        rowOf(table, layout, r) = {columnAmount(s, layout.winnersAt(r)),
                                   columnAmount(s, layout.amountAt(r)),
                                   columnText(s, layout.noteAt(r))};
    return table;
}

std::string insertPrizeRowSql(draw::GameId game) {
    // One placeholder for column 0, the period, plus one for each column up to stored_at, whose
    // place storedAtAt() is the last: were it 20, there would be 21. OR REPLACE makes a row that
    // clashes on a uniqueness constraint take the old row's place instead of failing.
    std::string sql = "INSERT OR REPLACE INTO " + tableOf(game, "prize_tables") + " (" +
                      prizeColumns(game) + ", stored_at) VALUES (?";
    for (int i = 1; i <= prizeLayout(game).storedAtAt(); ++i)
        sql += ",?";
    return sql + ")";
}

// The log's field of a value: "winners" or "amount", "add_winners" or
// "add_amount" for a 追加 row.
std::string fieldText(PrizeField field, bool additional) {
    return std::string(additional ? "add_" : "") +
           (field == PrizeField::Winners ? "winners" : "amount");
}

// A replaced value from a row of (level, field, old_value, old_note, old_source) from `at` on.
PrizeValue readLogRow(sqlite3_stmt* s, int at) {
    // The add_ prefix marks a 追加 row and the suffix picks the field, so "add_winners" reads as the
    // winners of an additional level.
    const std::string field = columnText(s, at + 1);
    return {sqlite3_column_int(s, at),
            field.ends_with("winners") ? PrizeField::Winners : PrizeField::Amount,
            sqlite3_column_int64(s, at + 2),
            columnText(s, at + 3),
            columnText(s, at + 4),
            field.starts_with("add_")};
}

// Both log readings select these in this order, which readLogRow expects; readStored puts the
// period ahead of them, so it reads them from column 1.
constexpr const char* kLogValueColumns = "level, field, old_value, old_note, old_source";

// The log keeps this many replaced values of one field of one level of a
// draw, the latest: enough to refuse a wrong value coming back, and bounded
// whatever answers keep arriving.
constexpr int kLogKeptPerValue = 8;

} // namespace

std::unordered_map<std::int32_t, draw::PrizeTable> readPrizeTables(sqlite3* db, draw::GameId game) {
    std::unordered_map<std::int32_t, draw::PrizeTable> tables;
    const PrizeColumns layout = prizeLayout(game);
    Statement s(db, "SELECT " + prizeColumns(game) + " FROM " + tableOf(game, "prize_tables"));
    while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
        // Column 0 of prizeColumns is the period, as readStored and write also assume.
        const std::int32_t period = sqlite3_column_int(s.get(), 0);
        draw::PrizeTable& table = tables[period] = readPrizeRow(s.get(), layout);
        // Bounded as an incoming table is: a value another program wrote into
        // the file (the largest 64-bit amount) is unknown, never paid.
        draw::tidyPrizeTable(draw::game(game), table, period);
    }
    return tables;
}

std::vector<PrizeLogEntry> readPrizeLog(sqlite3* db, draw::GameId game) {
    std::vector<PrizeLogEntry> out;
    Statement s(db, "SELECT period, level, field, old_value, old_note, old_source, new_value, "
                    "new_note, new_source, replaced_at FROM " +
                        tableOf(game, "prize_log") + " ORDER BY rowid");
    // Rows are ordered by rowid, so the entries of all periods interleave as they were inserted.
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int(s.get(), 0), sqlite3_column_int(s.get(), 1),
                       columnText(s.get(), 2), sqlite3_column_int64(s.get(), 3),
                       columnText(s.get(), 4), columnText(s.get(), 5),
                       sqlite3_column_int64(s.get(), 6), columnText(s.get(), 7),
                       columnText(s.get(), 8), columnText(s.get(), 9)});
    return out;
}

// m_trimLog keeps only the newest ?4 log rows of one period, level and field: ordered newest
// first, LIMIT -1 OFFSET ?4 selects every row past the first ?4, so with 10 rows and 8 kept the 2
// oldest are deleted. The field text carries add_, so a level and its 追加 row are trimmed
// separately.
PrizeWriter::PrizeWriter(sqlite3* db, draw::GameId game, PrizeWitness witness, std::string now,
                         Log log)
    : m_game(draw::game(game)), m_layout(prizeLayout(game)), m_witness(std::move(witness)),
      m_now(std::move(now)), m_log(std::move(log)),
      m_readTable(db, "SELECT " + prizeColumns(game) + " FROM " + tableOf(game, "prize_tables") +
                          " WHERE period = ?"),
      m_readLog(db, std::string("SELECT ") + kLogValueColumns + " FROM " +
                        tableOf(game, "prize_log") + " WHERE period = ? ORDER BY rowid"),
      m_writeTable(db, insertPrizeRowSql(game)),
      m_writeLog(db, "INSERT INTO " + tableOf(game, "prize_log") + " VALUES (?,?,?,?,?,?,?,?,?,?)"),
      m_trimLog(db, "DELETE FROM " + tableOf(game, "prize_log") +
                        " WHERE rowid IN (SELECT rowid FROM " + tableOf(game, "prize_log") +
                        " WHERE period = ?1 AND level = ?2 AND field = ?3"
                        " ORDER BY rowid DESC LIMIT -1 OFFSET ?4)") {}

// storedOf and write use these statements without checking them, so a writer must pass this test
// before either is called.
PrizeWriter::operator bool() const {
    return m_readTable && m_readLog && m_writeTable && m_writeLog && m_trimLog;
}

// Prefetches the tables and log rows of periods first..last in two queries, so a batch need not
// query once per draw. A period with log rows but no table still gets an entry, and a period
// absent from m_read had nothing stored. When the log query fails, m_readAll becomes false and
// storedOf reads each period from the file.
bool PrizeWriter::readStored(std::int32_t first, std::int32_t last) {
    sqlite3* db = sqlite3_db_handle(m_readTable.get());
    Statement tables(db, "SELECT " + prizeColumns(m_game.id) + " FROM " +
                             tableOf(m_game.id, "prize_tables") +
                             " WHERE period BETWEEN ?1 AND ?2");
    Statement log(db, std::string("SELECT period, ") + kLogValueColumns + " FROM " +
                          tableOf(m_game.id, "prize_log") +
                          " WHERE period BETWEEN ?1 AND ?2 ORDER BY rowid");
    if (!tables || !log)
        return false;
    int step = SQLITE_ROW;
    for (sqlite3_stmt* s : {tables.get(), log.get()}) {
        sqlite3_bind_int(s, 1, first);
        sqlite3_bind_int(s, 2, last);
    }
    while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
        StoredPrizes& stored = m_read[sqlite3_column_int(tables.get(), 0)];
        stored.table = readPrizeRow(tables.get(), m_layout);
        stored.source = columnText(tables.get(), m_layout.sourceAt());
    }
    if (step != SQLITE_DONE)
        return false;
    while ((step = sqlite3_step(log.get())) == SQLITE_ROW)
        m_read[sqlite3_column_int(log.get(), 0)].superseded.push_back(readLogRow(log.get(), 1));
    m_readAll = step == SQLITE_DONE;
    return m_readAll;
}

bool PrizeWriter::storedOf(std::int32_t period, StoredPrizes& out) {
    // Within a prefetch, the first request for a period moves its entry out; when there is no
    // entry, out is left as given, meaning nothing was stored.
    if (m_readAll && !m_readAgain.contains(period)) {
        if (const auto found = m_read.find(period); found != m_read.end())
            out = std::move(found->second);
        // Taken: a second draw of the period in the batch reads the file.
        m_readAgain.insert(period);
        return true;
    }
    // Otherwise the period is read from the file, which already holds whatever this batch wrote
    // there. Table and log rows land in out, which should come in empty; without a table row,
    // out.table stays as given.
    sqlite3_stmt* row = m_readTable.reset();
    sqlite3_bind_int(row, 1, period);
    const int step = sqlite3_step(row);
    if (step == SQLITE_ROW) {
        out.table = readPrizeRow(row, m_layout);
        out.source = columnText(row, m_layout.sourceAt());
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

// storedNone says the period has no stored table, so nothing is read and the incoming values meet
// an empty table.
bool PrizeWriter::write(const draw::Draw& d, bool storedNone, MergeReport& report) {
    // Said only when there is something to say: most draws of a batch pass without a word.
    const auto who = [&] {
        return "period " + std::to_string(d.period) + " from " + m_witness.source + ": ";
    };
    draw::PrizeTable incoming = d.prizes;
    // Each value tidyPrizeTable takes out of the incoming table is counted and logged, and is
    // never stored.
    for (const std::string& reason : draw::tidyPrizeTable(m_game, incoming, d.period)) {
        ++report.prizesRefused;
        m_log(who() + reason + "; that value is not stored");
    }
    // A table with no known value left cannot change the stored one, so the stored table is not
    // even read.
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
        // report.disagreements also holds draw disagreements, so the cap counts those already
        // kept, while the counter counts every one.
        if (report.disagreements.size() < MergeReport::kDisagreementsKept)
            report.disagreements.push_back({d.period,
                                            other.old.level,
                                            other.old.field == PrizeField::Winners,
                                            other.now.value,
                                            other.old.value,
                                            {},
                                            {},
                                            false,
                                            other.old.additional});
    }
    // With nothing filled or replaced the row stays as stored: disagreements and refusals alone
    // write nothing.
    if (!merge.changed())
        return true;
    // The file now differs from any prefetched copy, so a later draw of this period in the batch
    // reads the file again.
    m_readAgain.insert(d.period);
    sqlite3_stmt* values = m_writeTable.reset();
    // The whole row is rewritten, every level taken from merge.table, with this witness as its
    // source and m_now as its time.
    sqlite3_bind_int(values, 1, d.period);
    // Bound at 1 + the column's place (store_schema.h: PrizeColumns).
    for (int r = 0; r < m_layout.rows(); ++r) {
        const draw::PrizeLevel& kept = rowOf(merge.table, m_layout, r);
        bindAmount(values, 1 + m_layout.winnersAt(r), kept.winners);
        bindAmount(values, 1 + m_layout.amountAt(r), kept.amount);
        bindText(values, 1 + m_layout.noteAt(r), kept.note);
    }
    bindLastingText(values, 1 + m_layout.sourceAt(), m_witness.source);
    bindLastingText(values, 1 + m_layout.storedAtAt(), m_now);
    if (sqlite3_step(values) != SQLITE_DONE)
        return false;
    for (const PrizeReplacement& r : merge.replaced) {
        const std::string field = fieldText(r.old.field, r.old.additional);
        sqlite3_stmt* s = m_writeLog.reset();
        sqlite3_bind_int(s, 1, d.period);
        sqlite3_bind_int(s, 2, r.old.level);
        bindText(s, 3, field);
        sqlite3_bind_int64(s, 4, r.old.value);
        bindText(s, 5, r.old.note);
        // old_source is the source of the stored table row, the answer that last changed it, not
        // necessarily the one that gave this value.
        bindText(s, 6, stored.source);
        sqlite3_bind_int64(s, 7, r.now.value);
        bindText(s, 8, r.now.note);
        bindLastingText(s, 9, m_witness.source);
        bindLastingText(s, 10, m_now);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
        // Trimmed after each insert, so one value's log never grows past kLogKeptPerValue rows.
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
    // A draw counts once as filled, however many of its values were filled.
    if (merge.filled > 0)
        ++report.prizeTablesFilled;
    report.prizeCorrections += static_cast<int>(merge.replaced.size());
    return true;
}

} // namespace ssq::store
