#pragma once
// DrawStore: the local draw history, one SQLite file (WAL journal): a table
// of draws keyed by period, each draw's prize table (with the answer that
// last changed it), the log of prize values later answers replaced, and the
// user's own tickets. Only draws that pass the checks are stored; a stored
// draw's numbers are never overwritten: later sources add draws and fill
// empty sales or pool fields, and a source that disagrees is logged and
// ignored. Prize tables follow store/prize_merge.h. Every write is one
// transaction. The schema has a version (PRAGMA user_version); a store of an
// earlier release is brought up to it when opened for writing.

#include "base/result.h"
#include "store/stored_draw.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace ssq::store {

// What a merge did with a batch it accepted.
struct MergeReport {
    int added = 0;             // draws new to the store
    int filled = 0;            // stored draws that gained sales or pool
    int conflicts = 0;         // draws that disagree with the stored ones (kept as stored)
    int prizeTablesFilled = 0; // draws whose prize table gained values
    int prizeCorrections = 0;  // stored prize values a later answer replaced (kept in the log)
    int prizesRefused = 0;     // prize values that cannot be true, not stored
    // Why the accepted batch lasts for this run only (the store file cannot
    // be written); empty when it was saved.
    std::string notSaved;
};

enum class Order { OldestFirst, NewestFirst };

struct SavedTicket {
    std::int64_t id = 0;
    std::string line; // as typed, UTF-8
};

// A prize value a later answer replaced: the store's log keeps it.
struct PrizeLogEntry {
    std::int32_t period = 0;
    int level = 0;
    std::string field; // "winners" or "amount"
    std::int64_t oldValue = 0;
    std::string oldNote;
    std::string oldSource;
    std::int64_t newValue = 0;
    std::string newNote;
    std::string newSource;
    std::string replacedAt; // UTC "YYYY-MM-DDTHH:MM:SSZ"
};

class DrawStore {
public:
    using Log = std::function<void(const std::string&)>;

    // Why a store file is not used as it normally is.
    enum class Problem {
        None,
        Missing,  // no file at the path
        NotAFile, // a folder, a symbolic link, a device: never opened
        Damaged,  // SQLite's own check calls it damaged, or it is not a draw store
        Busy,     // another program holds it locked, still after a short wait
        Unusable, // it cannot be read or written now (permissions, a full disk, I/O)
    };

    // Opens the program's own store file at `path`, a UTF-8 file name whose
    // folder is created when missing; the file is created when missing. Only a
    // file that is damaged or is not a plain file (a link, a folder, a device)
    // is renamed aside (`<path>.damaged-<time>`, never deleted) and a fresh
    // store built in its place. A good file that cannot be written now (locked
    // by another program, a full disk, a read-only file) is kept as it is: its
    // draws are read into memory for this run. When no file can be used the
    // store lives in memory. `opened()` and `problem()` say what happened.
    // Messages (conflicts, set-asides) go to `log`.
    explicit DrawStore(std::string path, Log log = {});
    // Opens an existing store file for a command that only reads: nothing is
    // created, changed or set aside, and links are not followed. Null when the
    // file cannot be read as a draw store; `problem` says why.
    static std::unique_ptr<DrawStore> openToRead(const std::string& path, Problem& problem);
    ~DrawStore();
    DrawStore(const DrawStore&) = delete;
    DrawStore& operator=(const DrawStore&) = delete;

    enum class Opened {
        Normally,
        Rebuilt,  // the old file was damaged: kept as setAsideAs(), a new one built
        ReadOnly, // the file is kept but cannot be written now (problem()): its draws are
                  // held in memory, and draws added this run are not saved
        InMemory, // no file could be used: draws last until the program ends
    };
    Opened opened() const { return m_opened; }
    Problem problem() const { return m_problem; }
    const std::string& setAsideAs() const { return m_asidePath; }
    const std::string& path() const { return m_path; }
    // False when added draws last for this run only: the store was not opened
    // for writing, or a write to its file failed (the file is then left as it was).
    bool saving() const { return m_saving; }

    // Checks every draw (checkDraw) and writes the batch in one transaction:
    // all or nothing. `source` and the time of writing are recorded with each
    // new draw. When the file cannot be written (a full disk, a lock that
    // outlasts the wait), the store moves to memory for the rest of the run,
    // the batch is added there and `notSaved` says why. Fails, writing
    // nothing, when a draw fails its check or the batch cannot be added at all.
    Result<MergeReport> merge(const std::vector<draw::Draw>& draws, const std::string& source);

    // The stored draws that are believable today (checkDraw), each with its
    // prize table, with their provenance, and the draws alone. A draw stored
    // by an earlier release that fails the checks (dated after today or on a
    // day without draws, numbered beyond its year) is moved to the table
    // draws_set_aside with the reason when the store is opened for writing
    // (left out of every reading of a store only read), so later sources are
    // asked from the newest believable period and the real draw of that
    // period is stored as a new one.
    std::vector<StoredDraw> records(Order order) const;
    std::vector<draw::Draw> draws(Order order) const;
    // The stored prize table of each draw that has one, by period.
    std::unordered_map<std::int32_t, draw::PrizeTable> prizeTables() const;
    // Every prize value that was replaced, oldest first.
    std::vector<PrizeLogEntry> prizeLog() const;
    // The schema version of the open store (PRAGMA user_version).
    int schemaVersion() const;

    // The user's own tickets (我的号码), one line of text each, in the order
    // they were added. Adding a line the store holds already adds nothing.
    // False when the store cannot be written.
    std::vector<SavedTicket> tickets() const;
    bool addTicket(const std::string& line);
    bool removeTicket(std::int64_t id);
    int count() const;
    // The stored draws up to and including `period`.
    int countThrough(std::int32_t period) const;
    // The latest believable stored period, 0 for an empty store.
    std::int32_t latestPeriod() const;

private:
    DrawStore() = default;
    void buildNew();
    void readIntoMemory();
    bool moveToMemory();
    void setAside();
    void logLine(const std::string& line) const;
    Result<MergeReport> write(const std::vector<draw::Draw>& draws, const std::string& source);
    void setAsideUnbelievable();
    // Calls `take` with each believable stored draw in `order` while it returns true.
    void eachBelievable(Order order, const std::function<bool(StoredDraw&&)>& take) const;
    bool writePrizes(const draw::Draw& d, const std::string& source, const std::string& now,
                     MergeReport& report);

    std::string m_path;
    Log m_log;
    sqlite3* m_db = nullptr;
    Opened m_opened = Opened::Normally;
    Problem m_problem = Problem::None;
    bool m_saving = true;
    // Whether readings check each stored draw: a store only read still holds
    // those that fail the checks, one opened for writing has set them aside.
    bool m_checkOnRead = true;
    std::string m_asidePath;
};

} // namespace ssq::store
