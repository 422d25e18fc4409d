/*
 * Finds the stored draws of a game that fail the lasting checks and moves each one, with its prize
 * table, into the set-aside tables. unbelievableDraws reads the whole draws table once, in period
 * order, and judges each draw alone and then against the draws of the same answer.
 * setAsideUnbelievable opens one immediate transaction and moves every found period through a
 * single DrawsSetAside. Its four prepared statements copy the draw row, copy the prize row, then
 * delete both. The whole transaction then commits, or it is rolled back.
 */
#include "store/set_aside.h"

#include "draw/draw_check.h"
#include "store/sqlite_helpers.h"
#include "store/store_schema.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace ssq::store {
namespace {

// A period to move aside and the reason stored with it, taken from the failed check's message.
struct Unbelievable {
    std::int32_t period;
    std::string reason;
};

// The stored draws that fail a check no clock changes (a draw dated after
// today stays: the clock may be behind). The draws one answer brought
// (one source, one time of storing) are one witness: when two of its draws
// that pass are closer in time than draws can be (one a day), the answer was
// made up and all of its draws fail.
std::vector<Unbelievable> unbelievableDraws(sqlite3* db, draw::GameId game) {
    std::vector<Unbelievable> found;
    // Period order makes each answer's draws arrive in ascending period, so checkPace always
    // compares a draw with the previous passing draw of the same answer.
    Statement s(db, "SELECT " + drawColumns(game) + " FROM " + tableOf(game, "draws") +
                        " ORDER BY period");
    // A statement that cannot be prepared yields nothing found, so the caller moves nothing and
    // returns 0.
    if (!s)
        return found;
    std::map<std::string, draw::Draw> lastOfAnswer;
    std::map<std::string, std::string> madeUp; // answer -> why
    // Every passing draw with its answer, in period order, so that after the scan an answer's
    // draws are all listed, even those read before the answer was found to be made up.
    std::vector<std::pair<std::int32_t, std::string>> answerOf;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredDraw stored = readDrawRow(s.get(), game);
        draw::Draw& d = stored.draw;
        // Source and storedAt joined by a space are the key of one answer: two draws stored by one
        // source at the same stored time share it.
        const std::string answer = stored.source + ' ' + stored.storedAt;
        // A draw failing its own check is reported alone and never becomes an answer's last draw,
        // so it cannot make the other draws of its answer fail.
        if (const Result<> checked = draw::checkDrawWhateverTheDay(d); !checked) {
            found.push_back({d.period, checked.error()});
            continue;
        }
        answerOf.emplace_back(d.period, answer);
        if (const auto last = lastOfAnswer.find(answer); last != lastOfAnswer.end())
            if (const Result<> paced = draw::checkPace(last->second, d); !paced)
                madeUp.emplace(answer, "stored in one answer with " + paced.error());
        lastOfAnswer[answer] = std::move(d);
    }
    // Draws that failed their own check are not in answerOf, so no period is listed twice.
    for (const auto& [period, answer] : answerOf)
        if (const auto why = madeUp.find(answer); why != madeUp.end())
            found.push_back({period, why->second});
    return found;
}

} // namespace

DrawsSetAside::DrawsSetAside(sqlite3* db, draw::GameId game, std::string now)
    : m_now(std::move(now)) {
    const std::string draws = tableOf(game, "draws");
    const std::string prizes = tableOf(game, "prize_tables");
    // Copies come before the deletes, and the prize row goes before the draw row; every statement
    // names :period, and only some name :reason or :now.
    const std::array<std::string, kSteps> steps = {
        "INSERT INTO " + tableOf(game, "draws_set_aside") + " SELECT *, :reason, :now FROM " +
            draws + " WHERE period = :period",
        "INSERT INTO " + tableOf(game, "prize_tables_set_aside") + " SELECT *, :now FROM " +
            prizes + " WHERE period = :period",
        "DELETE FROM " + prizes + " WHERE period = :period",
        "DELETE FROM " + draws + " WHERE period = :period",
    };
    // A step that fails to prepare is left null and makes move refuse every period; the others
    // stay prepared until the destructor finalises them.
    for (std::size_t i = 0; i < kSteps; ++i)
        if (sqlite3_prepare_v2(db, steps[i].c_str(), -1, &m_steps[i], nullptr) != SQLITE_OK)
            m_ready = false;
}

DrawsSetAside::~DrawsSetAside() {
    for (sqlite3_stmt* s : m_steps)
        sqlite3_finalize(s);
}

bool DrawsSetAside::move(std::int32_t period, const std::string& reason) {
    if (!m_ready)
        return false;
    for (sqlite3_stmt* s : m_steps) {
        // Reset lets the statement run again for the next period; each parameter it names is bound
        // afresh below.
        sqlite3_reset(s);
        // Parameters by name: each statement takes the ones it has.
        if (const int at = sqlite3_bind_parameter_index(s, ":reason"))
            sqlite3_bind_text(s, at, reason.c_str(), -1, SQLITE_TRANSIENT);
        if (const int at = sqlite3_bind_parameter_index(s, ":now"))
            sqlite3_bind_text(s, at, m_now.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":period"), period);
        // Steps done before a failing one stay done inside the open transaction, so the caller has
        // to roll back.
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
    }
    return true;
}

int setAsideUnbelievable(sqlite3* db, draw::GameId game, const std::string& now,
                         const std::function<void(const std::string&)>& log) {
    const std::vector<Unbelievable> found = unbelievableDraws(db, game);
    if (found.empty())
        return 0;
    // The write lock is taken before any row moves, so all the moves form one transaction.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return -1;
    bool moved = true;
    {
        DrawsSetAside aside(db, game, now);
        // The loop stops at the first move that fails.
        for (std::size_t i = 0; moved && i < found.size(); ++i)
            moved = aside.move(found[i].period, found[i].reason);
    }
    // A failed move or a failed commit rolls back every move, so -1 means nothing was moved.
    if (!moved || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return -1;
    }
    // With 5 found, the log line names the first 3 reasons and ends in "; ...)"; with 2, it names
    // both and ends in ")".
    constexpr std::size_t kNamed = 3;
    std::string line = std::to_string(found.size()) +
                       " stored draws fail the checks and were moved to " +
                       tableOf(game, "draws_set_aside") + " (";
    for (std::size_t i = 0; i < found.size() && i < kNamed; ++i)
        line += (i == 0 ? "" : "; ") + found[i].reason;
    log(line + (found.size() > kNamed ? "; ...)" : ")"));
    return static_cast<int>(found.size());
}

} // namespace ssq::store
