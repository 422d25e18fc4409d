/*
 * Keeps each game's draws in SQLite and serves the believable ones. merge checks a batch, then
 * write runs it in one immediate transaction. In that transaction, StoredDrawsOfBatch reads the
 * stored rows of the batch's periods, mergeDraw decides each draw's step, and the draw table, the
 * set-aside rows and PrizeWriter are written to match before a commit or a rollback. When the file
 * cannot be written, merge and setAsideUnbelievable move the store to memory and try again. Reads
 * go through eachBelievable, whose filtering depends on m_checkOnRead.
 */
#include "store/draw_store.h"

#include "draw/draw_check.h"
#include "store/draw_merge.h"
#include "store/prize_store.h"
#include "store/set_aside.h"
#include "store/sqlite_helpers.h"
#include "store/store_file.h"
#include "store/store_schema.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ssq::store {
namespace {

// The first and last period of a batch.
std::pair<std::int32_t, std::int32_t> periodRange(const std::vector<draw::Draw>& draws) {
    // On an empty batch both iterators are end, so the ternary returns 0 to 0 without
    // dereferencing them.
    const auto [first, last] = std::ranges::minmax_element(
        draws, [](const draw::Draw& a, const draw::Draw& b) { return a.period < b.period; });
    return draws.empty() ? std::pair{0, 0} : std::pair{first->period, last->period};
}

// The stored draws a batch meets, read in one query for the batch's periods;
// a period the batch meets again is read from the file, which the batch may
// have written since.
class StoredDrawsOfBatch {
public:
    // Holds one flag per period from first to last, so take must only be asked for periods in that
    // range.
    StoredDrawsOfBatch(sqlite3* db, draw::GameId game, std::int32_t first, std::int32_t last)
        : m_game(game), m_first(first), m_met(static_cast<std::size_t>(last - first) + 1),
          m_find(db, "SELECT " + drawColumns(game) + " FROM " + tableOf(game, "draws") +
                         " WHERE period = ?") {
        Statement inRange(db, "SELECT " + drawColumns(game) + " FROM " + tableOf(game, "draws") +
                                  " WHERE period BETWEEN ? AND ?");
        // A statement that failed to prepare leaves m_ok false, and write then gives up before
        // touching any draw.
        if (!inRange || !m_find)
            return;
        sqlite3_bind_int(inRange.get(), 1, first);
        sqlite3_bind_int(inRange.get(), 2, last);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(inRange.get())) == SQLITE_ROW) {
            StoredDraw row = readDrawRow(inRange.get(), game);
            const std::int32_t period = row.draw.period;
            m_read.emplace(period, std::move(row));
        }
        // A read that stops on an error, rather than at the end of the rows, leaves the object
        // false.
        m_ok = step == SQLITE_DONE;
    }
    explicit operator bool() const { return m_ok; }

    // The stored draw of `period` into `out` (none when the store lacks it).
    // False when the file could not be read.
    bool take(std::int32_t period, std::optional<StoredDraw>& out) {
        out.reset();
        // Here auto is vector<bool>'s proxy reference, so setting met marks the period in m_met.
        // The first meeting moves the row out of the map, and a later one queries the file, where
        // this batch may by then have inserted or replaced the draw.
        if (auto met = m_met[static_cast<std::size_t>(period - m_first)]; !met) {
            met = true;
            if (const auto found = m_read.find(period); found != m_read.end())
                out = std::move(found->second);
            return true;
        }
        sqlite3_stmt* s = m_find.reset();
        sqlite3_bind_int(s, 1, period);
        const int step = sqlite3_step(s);
        if (step == SQLITE_ROW)
            out = readDrawRow(s, m_game);
        // No row means the store lacks the period, which is not a failure.
        return step == SQLITE_ROW || step == SQLITE_DONE;
    }

private:
    draw::GameId m_game;
    std::int32_t m_first;
    std::vector<bool> m_met; // by period - m_first
    Statement m_find;
    std::unordered_map<std::int32_t, StoredDraw> m_read;
    bool m_ok = false;
};

} // namespace

std::string whyNotSaved(const Result<MergeReport>& merged) {
    // On success this is notSaved, empty when the batch reached the file; on failure it is the
    // error.
    return merged ? merged->notSaved : merged.error();
}

// Once per opening for writing: what is stored is then read as it stands.
// When the file cannot take the move, the draws go on in memory and move
// there.
void DrawStore::setAsideUnbelievable() {
    // A store of a later version is read as it is.
    if (schemaVersion() != kSchemaVersion)
        return;
    const auto log = [this](const std::string& line) { logLine(line); };
    const std::string now = utcNow(kStoredAtFormat);
    // If any game fails, the whole pass returns -1, even after earlier games moved draws.
    const auto setAsideAll = [&] {
        int moved = 0;
        for (const draw::GameId game : draw::kGames) {
            const int ofGame = store::setAsideUnbelievable(m_db, game, now, log);
            if (ofGame < 0)
                return -1;
            moved += ofGame;
        }
        return moved;
    };
    int moved = setAsideAll();
    // Only a store still saving to its file can move to memory and try once more.
    if (moved < 0 && m_saving && moveToMemory())
        moved = setAsideAll();
    // If it still fails, the draws stay stored and eachBelievable checks each one as it reads.
    m_checkOnRead = moved < 0;
    // When the store is already in memory, nothing counts as set aside at opening.
    m_setAsideAtOpening = m_saving ? std::max(moved, 0) : 0;
}

Result<MergeReport> DrawStore::merge(const std::vector<draw::Draw>& draws,
                                     const std::string& source, Witness witness) {
    const std::string latestDate = draw::latestBelievableDate();
    const draw::GameId game = draws.empty() ? draw::GameId::Ssq : draws.front().game;
    // Every draw is checked before anything is written, so one mixed-game or failing draw rejects
    // the whole batch.
    for (const draw::Draw& d : draws) {
        if (d.game != game)
            return fail("同一批开奖数据混有" + std::string(draw::game(game).name) + "和" +
                        std::string(draw::game(d.game).name) + "，未保存");
        if (const Result<> checked = draw::checkDraw(d, latestDate); !checked)
            return fail(checked.error());
    }
    if (!connection())
        return fail("没有开奖数据库");
    // Taken before write, so a store already in memory gets the cannot-write notice, while one
    // that moves during this call gets the first failure's text instead.
    const bool wasSaving = m_saving;
    Result<MergeReport> merged = write(game, draws, source, witness);
    // write rolls back on failure, so the retry writes the whole batch again.
    if (!merged && m_saving && moveToMemory()) {
        const std::string why = merged.error();
        merged = write(game, draws, source, witness);
        if (merged)
            merged->notSaved = why;
    } else if (merged && !wasSaving) {
        merged->notSaved =
            "开奖数据库文件本次运行无法写入" +
            (m_problem == Problem::None ? std::string() : "（" + problemText(m_problem) + "）");
    }
    return merged;
}

Result<MergeReport> DrawStore::write(draw::GameId game, const std::vector<draw::Draw>& draws,
                                     const std::string& source, Witness witness) {
    MergeReport report;
    const bool savedFile = witness == Witness::SavedFile;
    const std::string now = utcNow(kStoredAtFormat);
    // IMMEDIATE takes the write lock at once, so the stored draws read below cannot change before
    // the batch writes them.
    if (!exec(m_db, "BEGIN IMMEDIATE"))
        return fail(writeProblemText(m_db));
    // Read at once: finishing the statements may change what SQLite reports.
    std::optional<Failure> failed;
    {
        const auto [first, last] = periodRange(draws);
        StoredDrawsOfBatch storedDraws(m_db, game, first, last);
        const std::string table = tableOf(game, "draws");
        // Replaces only a stored draw that is not believable (DrawStep::Replace).
        std::string values = "?,?";
        // One placeholder is added per drawn number after period and date. With 6 and 1 numbers
        // that is 2 + 7, and 4 more for sales, pool, source and stored time make 13 in all, so
        // binding below runs from 3 up to at = 10 and takes 10 to 13 for the last four.
        for (int n = 0; n < draw::game(game).front.drawn + draw::game(game).back.drawn; ++n)
            values += ",?";
        Statement insert(m_db,
                         "INSERT OR REPLACE INTO " + table + " VALUES (" + values + ",?,?,?,?)");
        Statement fill(m_db,
                       "UPDATE " + table + " SET sales = ?, pool = ?, source = ? WHERE period = ?");
        std::optional<DrawsSetAside> aside;
        PrizeWriter prizes(m_db, game, {source, !savedFile}, now,
                           [this](const std::string& line) { logLine(line); });
        // If any statement could not be prepared, or the stored prize tables could not be read,
        // the loop is skipped and the batch fails.
        bool ok = storedDraws && insert && fill && prizes && prizes.readStored(first, last);
        for (std::size_t i = 0; ok && i < draws.size(); ++i) {
            const draw::Draw& d = draws[i];
            std::optional<StoredDraw> stored;
            if (!storedDraws.take(d.period, stored)) {
                ok = false;
                break;
            }
            const DrawMerge merged = mergeDraw(stored ? &stored->draw : nullptr,
                                               stored ? stored->source : "", d, source);
            switch (merged.step) {
            case DrawStep::Replace:
                logLine("the stored draw of period " + std::to_string(d.period) + " from " +
                        stored->source +
                        (merged.corrects ? " gives way (" : " is not believable (") + merged.why +
                        "); set aside for the draw from " + source);
                // Only the correction of a believable draw counts as corrected and is kept as a
                // disagreement; an unbelievable draw that is replaced counts as added below
                // instead.
                if (merged.corrects) {
                    ++report.corrected;
                    if (report.disagreements.size() < MergeReport::kDisagreementsKept)
                        report.disagreements.push_back(
                            {d.period, 0, false, 0, 0, d, stored->draw, true});
                }
                // Created once, on the first draw of the batch that is set aside.
                if (!aside)
                    aside.emplace(m_db, game, now);
                prizes.setAside(d.period);
                if (!aside->move(d.period, merged.why)) {
                    ok = false;
                    break;
                }
                // After setting aside, the incoming draw is inserted like a new one, and OR
                // REPLACE overwrites the stored row.
                [[fallthrough]];
            case DrawStep::Add: {
                sqlite3_stmt* s = insert.reset();
                sqlite3_bind_int(s, 1, d.period);
                bindLastingText(s, 2, d.date);
                int at = 3;
                for (const int n : d.reds)
                    sqlite3_bind_int(s, at++, n);
                for (const int n : d.blues)
                    sqlite3_bind_int(s, at++, n);
                bindAmount(s, at, d.sales);
                bindAmount(s, at + 1, d.pool);
                bindLastingText(s, at + 2, source);
                bindLastingText(s, at + 3, now);
                ok = sqlite3_step(s) == SQLITE_DONE;
                report.added += merged.corrects ? 0 : 1;
                break;
            }
            // Nothing is written for a conflict, and takesPrizes keeps its prize table out too.
            case DrawStep::Conflict:
                ++report.conflicts;
                if (report.disagreements.size() < MergeReport::kDisagreementsKept)
                    report.disagreements.push_back({d.period, 0, false, 0, 0, d, stored->draw});
                logLine("period " + std::to_string(d.period) + " from " + source +
                        " disagrees with the stored draw from " + stored->source +
                        "; the stored draw is kept");
                break;
            case DrawStep::Fill:
            case DrawStep::Same: {
                // A draw that agrees, brings nothing new and has no stronger witness leaves the
                // row as it is.
                if (merged.step == DrawStep::Same && !merged.confirms)
                    break;
                // The sales and pool the store lacks, and the stronger witness
                // as the draw's source.
                sqlite3_stmt* s = fill.reset();
                bindAmount(s, 1, merged.sales);
                bindAmount(s, 2, merged.pool);
                // A Same step that reaches here only changes the source, since its sales and pool
                // are the stored ones.
                bindText(s, 3, merged.confirms ? source : stored->source);
                sqlite3_bind_int(s, 4, d.period);
                ok = sqlite3_step(s) == SQLITE_DONE;
                report.filled += merged.step == DrawStep::Fill ? 1 : 0;
                break;
            }
            }
            // Prizes follow every step but Conflict, and the flag tells the writer whether the
            // draw is new.
            if (ok && merged.takesPrizes())
                ok = prizes.write(d, merged.step == DrawStep::Add, report);
        }
        if (!ok)
            failed = fail(writeProblemText(m_db));
    }
    // A saved file that disagrees with stored draws changes nothing.
    if (!failed && savedFile && report.conflicts > 0) {
        exec(m_db, "ROLLBACK");
        report.refused = true;
        return report;
    }
    if (!failed && !exec(m_db, "COMMIT"))
        failed = fail(writeProblemText(m_db));
    if (failed) {
        exec(m_db, "ROLLBACK");
        return *failed;
    }
    return report;
}

void DrawStore::eachBelievable(draw::GameId game, Order order,
                               const std::function<bool(StoredDraw&&)>& take) const {
    sqlite3* db = connection();
    // With no connection the callback is never called, so callers see no draws.
    if (!db)
        return;
    // Once the draws that fail a lasting check were set aside, only the day
    // is left to check: a draw dated after today stays stored for its day.
    const std::string sql = "SELECT " + drawColumns(game) + " FROM " + tableOf(game, "draws") +
                            (m_checkOnRead ? "" : " WHERE date <= ?") + " ORDER BY period " +
                            (order == Order::NewestFirst ? "DESC" : "ASC");
    Statement s(db, sql);
    if (!s)
        return;
    const std::string latestDate = draw::latestBelievableDate();
    if (!m_checkOnRead)
        bindLastingText(s.get(), 1, latestDate);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredDraw stored = readDrawRow(s.get(), game);
        // Without the date filter, every row is checked here, and a draw that fails is skipped
        // rather than ending the read; take returning false stops it.
        if ((!m_checkOnRead || draw::checkDraw(stored.draw, latestDate)) &&
            !take(std::move(stored)))
            return;
    }
}

std::vector<StoredDraw> DrawStore::records(draw::GameId game, Order order) const {
    std::vector<StoredDraw> out;
    // Prize tables are read in one pass and matched by period. Their count only sizes the reserve.
    auto tables = prizeTables(game);
    out.reserve(tables.size());
    eachBelievable(game, order, [&out, &tables](StoredDraw&& stored) {
        if (const auto found = tables.find(stored.draw.period); found != tables.end())
            stored.draw.prizes = std::move(found->second);
        out.push_back(std::move(stored));
        return true;
    });
    return out;
}

std::vector<draw::Draw> DrawStore::draws(draw::GameId game, Order order) const {
    std::vector<StoredDraw> kept = records(game, order);
    std::vector<draw::Draw> out;
    out.reserve(kept.size());
    for (StoredDraw& stored : kept)
        out.push_back(std::move(stored.draw));
    return out;
}

std::unordered_map<std::int32_t, draw::PrizeTable> DrawStore::prizeTables(draw::GameId game) const {
    return readPrizeTables(connection(), game);
}

int DrawStore::prizeTableCount(draw::GameId game) const {
    Statement s(connection(), "SELECT count(*) FROM " + tableOf(game, "prize_tables"));
    // A failed query counts as 0 prize tables.
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

std::vector<PrizeLogEntry> DrawStore::prizeLog(draw::GameId game) const {
    return readPrizeLog(connection(), game);
}

int DrawStore::schemaVersion() const {
    return store::schemaVersion(connection());
}

int DrawStore::count(draw::GameId game) const {
    int n = 0;
    // ++n > 0 is always true, so every believable draw is counted.
    eachBelievable(game, Order::OldestFirst, [&n](StoredDraw&&) { return ++n > 0; });
    return n;
}

int DrawStore::countThrough(draw::GameId game, std::int32_t period) const {
    // Every stored draw up to today is believable once the others were set aside.
    if (sqlite3* db = connection(); !m_checkOnRead && db) {
        Statement s(db, "SELECT count(*) FROM " + tableOf(game, "draws") +
                            " WHERE period <= ? AND date <= ?");
        const std::string latestDate = draw::latestBelievableDate();
        if (s) {
            sqlite3_bind_int(s.get(), 1, period);
            bindLastingText(s.get(), 2, latestDate);
            if (sqlite3_step(s.get()) == SQLITE_ROW)
                return sqlite3_column_int(s.get(), 0);
        }
    }
    // Walking oldest first, the count stops at the first period past the bound, and n adds 1 for
    // each draw at or below it.
    int n = 0;
    eachBelievable(game, Order::OldestFirst, [&n, period](StoredDraw&& stored) {
        n += stored.draw.period <= period;
        return stored.draw.period <= period;
    });
    return n;
}

std::int32_t DrawStore::latestPeriodToAskAfter(draw::GameId game) const {
    std::int32_t latest = 0;
    eachBelievable(game, Order::NewestFirst, [&latest](StoredDraw&& stored) {
        // Draws given only by a saved file (strength 0) are passed over, so they are asked for
        // again; 0 is returned when no other draw is stored.
        if (witnessStrength(stored.source) < kLiveWitness)
            return true;
        latest = stored.draw.period;
        return false;
    });
    return latest;
}

std::optional<draw::Draw> DrawStore::latestDraw(draw::GameId game) const {
    std::optional<draw::Draw> latest;
    // The first draw in newest-first order is the latest, and returning false stops the walk.
    eachBelievable(game, Order::NewestFirst, [&latest](StoredDraw&& stored) {
        latest = std::move(stored.draw);
        return false;
    });
    return latest;
}

std::int32_t DrawStore::latestPeriod(draw::GameId game) const {
    const std::optional<draw::Draw> latest = latestDraw(game);
    // 0 means there is no believable draw.
    return latest ? latest->period : 0;
}

} // namespace ssq::store
