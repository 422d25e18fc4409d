#pragma once
// DrawStore: the local draw history of every game, one SQLite file (WAL
// journal): the draws of each game keyed by (game, period), each draw's prize
// table with its 追加 rows (and the answer that last changed it) and the log
// of prize values later answers replaced; the user's own tickets of each game
// live in the same file (store/my_tickets.h). Every reading names its game;
// a merge takes the game from its draws. Only draws
// that pass the checks are stored; draws meet the stored ones by
// store/draw_merge.h, prize tables by store/prize_merge.h. Every write is one
// transaction. The schema has a version (store/store_schema.h); a store of an
// earlier release is brought up to it when opened for writing.
//
// Its parts, one file each: opening the file, setting it aside and the lock
// wait (store_file.cpp), the tables and their version (store_schema.cpp),
// draws (draw_store.cpp), prize tables and their log (prize_store.cpp).

#include "base/result.h"
#include "platform/file_path.h"
#include "store/stored_draw.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace ssq::store {

// A value a batch gives otherwise than the store, which keeps its own.
struct Disagreement {
    std::int32_t period = 0;
    int level = 0;        // 0: the draw itself (date, numbers, sales or pool); else its prize level
    bool winners = false; // a prize level's winners, else its amount per bet
    std::int64_t given = 0;
    std::int64_t stored = 0;
    draw::Draw givenDraw; // level 0: both draws
    draw::Draw storedDraw;
    bool corrected = false;  // level 0: the given draw took the stored one's place
    bool additional = false; // a level's 追加 row
};

// How far the source of a batch is believed against what the store holds.
enum class Witness {
    // A live source, the list pages, the bundled history: adds draws, fills
    // what the store lacks and corrects prize values (store/prize_merge.h).
    Source,
    // A file a user saved, the weakest: all or nothing. A draw that disagrees
    // with a stored one refuses the whole batch; prize values only fill what
    // the store lacks, and one given otherwise is told, never stored.
    SavedFile,
};

// What a merge did with a batch it accepted.
struct MergeReport {
    int added = 0;              // draws new to the store
    int filled = 0;             // stored draws that gained sales or pool
    int corrected = 0;          // stored draws a stronger witness corrected (draw_merge.h);
                                // the old ones are kept in draws_set_aside
    int conflicts = 0;          // draws that disagree with the stored ones (kept as stored)
    int prizeTablesFilled = 0;  // draws whose prize table gained values
    int prizeCorrections = 0;   // stored prize values a later answer replaced (kept in the log)
    int prizesRefused = 0;      // prize values that cannot be true, not stored
    int prizeDisagreements = 0; // prize values a saved file gives otherwise (the stored kept)
    // Witness::SavedFile: draws disagreed with stored ones and nothing was
    // written (the counts above say what would have been).
    bool refused = false;
    // The first kDisagreementsKept disagreements (draws, then prize values), in batch order.
    std::vector<Disagreement> disagreements;
    static constexpr std::size_t kDisagreementsKept = 5;
    // Why the accepted batch lasts for this run only (the store file cannot
    // be written); empty when it was saved. Read it through whyNotSaved().
    std::string notSaved;
};

// Why the draws of a merge did not reach the store file: the merge failed, or
// the batch is kept for this run only (`notSaved`). Empty when they were saved.
std::string whyNotSaved(const Result<MergeReport>& merged);

enum class Order { OldestFirst, NewestFirst };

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
        Empty,    // an empty file or database: no draw store yet (only when read)
        Busy,     // another program holds it locked, still after a short wait
        Full,     // the disk is full: it can be read but not written now
        Newer,    // a newer version of the program wrote it: read, never written
        Unusable, // it cannot be read or written now (permissions, I/O)
    };

    // Opens the program's own store file at `path`, whose folder is created
    // when missing; the file is created when missing. Only a
    // file that is damaged or is not a plain file (a link, a folder, a device)
    // is renamed aside (`<path>.damaged-<time>`, never deleted) and a fresh
    // store built in its place. A good file that cannot be written now (locked
    // by another program, a full disk, a read-only file) is kept as it is: its
    // draws are read into memory for this run. When no file can be used the
    // store lives in memory. `opened()` and `problem()` say what happened.
    // Messages (conflicts, set-asides) go to `log`.
    explicit DrawStore(platform::FilePath path, Log log = {});
    // Opens an existing store file for a command that only reads: nothing is
    // created, changed or set aside, and links are not followed; a file on
    // read-only media is read as it is. Null when the file cannot be read as
    // a draw store; `problem` says why.
    static std::unique_ptr<DrawStore> openToRead(const platform::FilePath& path, Problem& problem);
    ~DrawStore();
    DrawStore(const DrawStore&) = delete;
    DrawStore& operator=(const DrawStore&) = delete;

    // The problem in words for the user (UTF-8), e.g. "磁盘已满".
    static std::string problemText(Problem problem);

    enum class Opened {
        Normally,
        Rebuilt,  // the old file was damaged: kept as setAsideAs(), a new one built
        ReadOnly, // the file is kept but cannot be written now (problem()): its draws are
                  // held in memory, and draws added this run are not saved
        InMemory, // no file could be used: draws last until the program ends
    };
    Opened opened() const { return m_opened; }
    Problem problem() const { return m_problem; }
    const platform::FilePath& setAsideAs() const { return m_asidePath; }
    // Stored draws (of every game) the opening moved to draws_set_aside in the file
    // (records()), so that a command can say what it changed.
    int setAsideAtOpening() const { return m_setAsideAtOpening; }
    const platform::FilePath& path() const { return m_path; }
    // False when added draws last for this run only: the store was not opened
    // for writing, or a write to its file failed (the file is then left as it was).
    bool saving() const { return m_saving; }

    // Checks every draw (checkDraw) and writes the batch in one transaction:
    // all or nothing. The draws of a batch are of one game, the one they
    // carry (a batch mixing games is refused). `source` and the time of writing are recorded with
    // each new draw. When the file cannot be written (a full disk, a lock that outlasts the wait),
    // the store moves to memory for the rest of the run, the batch is added there and `notSaved`
    // says why. Fails, writing nothing, when a draw fails its check or the batch cannot be added at
    // all.
    Result<MergeReport> merge(const std::vector<draw::Draw>& draws, const std::string& source,
                              Witness witness = Witness::Source);

    // The stored draws that are believable today (checkDraw), each with its
    // prize table, with their provenance, and the draws alone. A draw stored
    // by an earlier release that fails a check no clock changes (dated on a
    // day without draws, numbered beyond its year) is moved to the table
    // draws_set_aside with the reason when the store is opened for writing
    // (left out of every reading of a store only read), so later sources are
    // asked from the newest believable period and the real draw of that
    // period is stored as a new one. A draw dated after today is only left
    // out of the readings until its day: a clock that is behind for one start
    // takes nothing away for good.
    // Every reading below is of one game's draws.
    std::vector<StoredDraw> records(draw::GameId game, Order order) const;
    std::vector<draw::Draw> draws(draw::GameId game, Order order) const;
    // The stored prize table of each draw that has one, by period.
    std::unordered_map<std::int32_t, draw::PrizeTable> prizeTables(draw::GameId game) const;
    int prizeTableCount(draw::GameId game) const;
    // Every prize value that was replaced, oldest first.
    std::vector<PrizeLogEntry> prizeLog(draw::GameId game) const;
    // The schema version of the open store (PRAGMA user_version).
    int schemaVersion() const;

    int count(draw::GameId game) const;
    // The stored draws up to and including `period`.
    int countThrough(draw::GameId game, std::int32_t period) const;
    // The latest believable stored period, 0 for an empty store, and its draw
    // (without its prize table).
    std::int32_t latestPeriod(draw::GameId game) const;
    std::optional<draw::Draw> latestDraw(draw::GameId game) const;
    // The period after which newer draws are asked for: the latest believable
    // one a live source, the list pages or the bundled history gave. Draws
    // after it that only a saved file gave are asked for again, so that a
    // stronger witness may correct them (draw_merge.h).
    std::int32_t latestPeriodToAskAfter(draw::GameId game) const;

private:
    DrawStore() = default;
    void buildNew();
    void readIntoMemory();
    bool moveToMemory();
    void setAside();
    void logLine(const std::string& line) const;
    Result<MergeReport> write(draw::GameId game, const std::vector<draw::Draw>& draws,
                              const std::string& source, Witness witness);
    void setAsideUnbelievable();
    // Calls `take` with each believable stored draw in `order` while it returns true.
    void eachBelievable(draw::GameId game, Order order,
                        const std::function<bool(StoredDraw&&)>& take) const;
    // The open connection, also for the user's tickets kept in the same file.
    // Every reading and writing goes through it: when the file's
    // shared-memory index can no longer be written, touching it would stop
    // the program, so the store first moves to memory (leaveUnwritableFile).
    sqlite3* connection() const;
    void leaveUnwritableFile() const;
    friend class MyTickets;

    platform::FilePath m_path;
    Log m_log;
    // Changed by a reading too, when the file can no longer be used (connection()).
    mutable sqlite3* m_db = nullptr;
    mutable Opened m_opened = Opened::Normally;
    mutable Problem m_problem = Problem::None;
    mutable bool m_saving = true;
    // Whether readings check each stored draw: a store only read still holds
    // those that fail the checks, one opened for writing has set them aside.
    bool m_checkOnRead = true;
    int m_setAsideAtOpening = 0;
    platform::FilePath m_asidePath;
};

} // namespace ssq::store
