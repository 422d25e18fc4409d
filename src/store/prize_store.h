#pragma once
// The store's prize tables and their log (internal to src/store): reading
// them, and writing a batch's tables by store/prize_merge.h with statements
// prepared once for the batch.

#include "store/draw_store.h"
#include "store/prize_merge.h"
#include "store/sqlite_helpers.h"
#include "store/store_schema.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ssq::store {

// Every stored prize table of `game` by period, each value bounded as an
// incoming one is (draw::tidyPrizeTable). A file of an earlier release that
// is only read has no prize tables (of that game): all stay unknown.
std::unordered_map<std::int32_t, draw::PrizeTable> readPrizeTables(sqlite3* db, draw::GameId game);
// Every replaced prize value of `game`, oldest first.
std::vector<PrizeLogEntry> readPrizeLog(sqlite3* db, draw::GameId game);

// One draw's stored prize table, the answer it came from, and the values
// its log says were replaced.
struct StoredPrizes {
    draw::PrizeTable table;
    std::string source;
    std::vector<PrizeValue> superseded;
};

// Writes the prize tables of one batch of `game` from `source`, inside the batch's
// transaction. The stored tables and log of the batch's periods are read
// once, in one query each (readStored); a period whose table this batch
// already wrote or moved aside is read again from the file.
class PrizeWriter {
public:
    using Log = std::function<void(const std::string&)>;
    PrizeWriter(sqlite3* db, draw::GameId game, PrizeWitness witness, std::string now, Log log);
    // False when a statement could not be prepared.
    explicit operator bool() const;
    // Reads the stored tables and log of the periods first..last at once.
    // False when the file could not be read.
    bool readStored(std::int32_t first, std::int32_t last);
    // The stored table of `period` was moved aside in this batch.
    void setAside(std::int32_t period) { m_readAgain.insert(period); }
    // Merges `d`'s table into the stored one and counts what changed in
    // `report`. `storedNone`: the store holds no table for the period (the
    // draw was just added), so there is nothing to read. False when the
    // file could not be read or written.
    bool write(const draw::Draw& d, bool storedNone, MergeReport& report);

private:
    // The stored table of `period` before `d` meets it.
    bool storedOf(std::int32_t period, StoredPrizes& out);

    const draw::Game& m_game;
    PrizeColumns m_layout;
    PrizeWitness m_witness;
    std::string m_now;
    Log m_log;
    Statement m_readTable;
    Statement m_readLog;
    Statement m_writeTable;
    Statement m_writeLog;
    Statement m_trimLog;
    // What readStored read, by period, and the periods to read from the file
    // instead (written, moved aside or taken since).
    std::unordered_map<std::int32_t, StoredPrizes> m_read;
    bool m_readAll = false;
    std::unordered_set<std::int32_t> m_readAgain;
};

} // namespace ssq::store
