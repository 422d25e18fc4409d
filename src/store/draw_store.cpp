#include "store/draw_store.h"

#include "draw/draw_check.h"
#include "store/draw_merge.h"
#include "store/prize_store.h"
#include "store/set_aside.h"
#include "store/sqlite_helpers.h"
#include "store/store_file.h"
#include "store/store_schema.h"

#include <optional>

namespace ssq::store {
std::string whyNotSaved(const Result<MergeReport>& merged) {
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
    int moved = store::setAsideUnbelievable(m_db, now, log);
    if (moved < 0 && m_saving && moveToMemory())
        moved = store::setAsideUnbelievable(m_db, now, log);
    m_checkOnRead = moved < 0;
}

Result<MergeReport> DrawStore::merge(const std::vector<draw::Draw>& draws,
                                     const std::string& source, Witness witness) {
    const std::string latestDate = draw::latestBelievableDate();
    for (const draw::Draw& d : draws)
        if (const Result<> checked = draw::checkDraw(d, latestDate); !checked)
            return fail(checked.error());
    if (!m_db)
        return fail("no store");
    const bool wasSaving = m_saving;
    Result<MergeReport> merged = write(draws, source, witness);
    if (!merged && m_saving && moveToMemory()) {
        const std::string why = merged.error();
        merged = write(draws, source, witness);
        if (merged)
            merged->notSaved = why;
    } else if (merged && !wasSaving) {
        merged->notSaved =
            "开奖数据库文件本次运行无法写入" +
            (m_problem == Problem::None ? std::string() : "（" + problemText(m_problem) + "）");
    }
    return merged;
}

Result<MergeReport> DrawStore::write(const std::vector<draw::Draw>& draws,
                                     const std::string& source, Witness witness) {
    MergeReport report;
    const bool savedFile = witness == Witness::SavedFile;
    const std::string now = utcNow(kStoredAtFormat);
    const std::string latestDate = draw::latestBelievableDate();
    if (!exec(m_db, "BEGIN IMMEDIATE"))
        return fail(writeProblemText(m_db));
    // Read at once: finishing the statements may change what SQLite reports.
    std::optional<Failure> failed;
    {
        const std::string findSql =
            std::string("SELECT ") + kDrawColumns + " FROM draws WHERE period = ?";
        Statement find(m_db, findSql);
        // Replaces only a stored draw that is not believable (DrawStep::Replace).
        Statement insert(m_db, "INSERT OR REPLACE INTO draws VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement fill(m_db, "UPDATE draws SET sales = ?, pool = ? WHERE period = ?");
        std::optional<DrawsSetAside> aside;
        PrizeWriter prizes(m_db, {source, !savedFile}, now,
                           [this](const std::string& line) { logLine(line); });
        bool ok = find && insert && fill && prizes;
        for (std::size_t i = 0; ok && i < draws.size(); ++i) {
            const draw::Draw& d = draws[i];
            sqlite3_stmt* found = find.reset();
            sqlite3_bind_int(found, 1, d.period);
            const int step = sqlite3_step(found);
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                ok = false;
                break;
            }
            std::optional<StoredDraw> stored;
            if (step == SQLITE_ROW)
                stored = readDrawRow(found);
            const DrawMerge merged = mergeDraw(stored ? &stored->draw : nullptr, d, latestDate);
            switch (merged.step) {
            case DrawStep::Replace:
                logLine("the stored draw of period " + std::to_string(d.period) + " from " +
                        stored->source + " is not believable (" + merged.why +
                        "); set aside for the draw from " + source);
                if (!aside)
                    aside.emplace(m_db, now);
                if (!aside->move(d.period, merged.why)) {
                    ok = false;
                    break;
                }
                [[fallthrough]];
            case DrawStep::Add: {
                sqlite3_stmt* s = insert.reset();
                sqlite3_bind_int(s, 1, d.period);
                bindText(s, 2, d.date);
                for (int r = 0; r < draw::RedsPerDraw; ++r)
                    sqlite3_bind_int(s, 3 + r, d.reds[static_cast<std::size_t>(r)]);
                sqlite3_bind_int(s, 3 + draw::RedsPerDraw, d.blue);
                bindAmount(s, 4 + draw::RedsPerDraw, d.sales);
                bindAmount(s, 5 + draw::RedsPerDraw, d.pool);
                bindText(s, 6 + draw::RedsPerDraw, source);
                bindText(s, 7 + draw::RedsPerDraw, now);
                ok = sqlite3_step(s) == SQLITE_DONE;
                ++report.added;
                break;
            }
            case DrawStep::Conflict:
                ++report.conflicts;
                if (report.disagreements.size() < MergeReport::kDisagreementsKept)
                    report.disagreements.push_back({d.period, 0, false, 0, 0, d, stored->draw});
                logLine("period " + std::to_string(d.period) + " from " + source +
                        " disagrees with the stored draw from " + stored->source +
                        "; the stored draw is kept");
                break;
            case DrawStep::Fill: {
                sqlite3_stmt* s = fill.reset();
                bindAmount(s, 1, merged.sales);
                bindAmount(s, 2, merged.pool);
                sqlite3_bind_int(s, 3, d.period);
                ok = sqlite3_step(s) == SQLITE_DONE;
                ++report.filled;
                break;
            }
            case DrawStep::Same:
                break;
            }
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

void DrawStore::eachBelievable(Order order, const std::function<bool(StoredDraw&&)>& take) const {
    if (!m_db)
        return;
    const std::string sql = std::string("SELECT ") + kDrawColumns + " FROM draws ORDER BY period " +
                            (order == Order::NewestFirst ? "DESC" : "ASC");
    Statement s(m_db, sql);
    if (!s)
        return;
    const std::string latestDate = draw::latestBelievableDate();
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredDraw stored = readDrawRow(s.get());
        if ((!m_checkOnRead || draw::checkDraw(stored.draw, latestDate)) &&
            !take(std::move(stored)))
            return;
    }
}

std::vector<StoredDraw> DrawStore::records(Order order) const {
    std::vector<StoredDraw> out;
    const auto tables = prizeTables();
    eachBelievable(order, [&out, &tables](StoredDraw&& stored) {
        if (const auto found = tables.find(stored.draw.period); found != tables.end())
            stored.draw.prizes = found->second;
        out.push_back(std::move(stored));
        return true;
    });
    return out;
}

std::vector<draw::Draw> DrawStore::draws(Order order) const {
    std::vector<draw::Draw> out;
    for (StoredDraw& stored : records(order))
        out.push_back(std::move(stored.draw));
    return out;
}

std::unordered_map<std::int32_t, draw::PrizeTable> DrawStore::prizeTables() const {
    return readPrizeTables(m_db);
}

std::vector<PrizeLogEntry> DrawStore::prizeLog() const {
    return readPrizeLog(m_db);
}

int DrawStore::schemaVersion() const {
    return store::schemaVersion(m_db);
}

int DrawStore::count() const {
    int n = 0;
    eachBelievable(Order::OldestFirst, [&n](StoredDraw&&) { return ++n > 0; });
    return n;
}

int DrawStore::countThrough(std::int32_t period) const {
    int n = 0;
    eachBelievable(Order::OldestFirst, [&n, period](StoredDraw&& stored) {
        n += stored.draw.period <= period;
        return stored.draw.period <= period;
    });
    return n;
}

std::int32_t DrawStore::latestPeriod() const {
    std::int32_t latest = 0;
    eachBelievable(Order::NewestFirst, [&latest](StoredDraw&& stored) {
        latest = stored.draw.period;
        return false;
    });
    return latest;
}

} // namespace ssq::store
