#pragma once
// How a prize table from a later answer meets the one already stored, level
// by level (追加 rows too) and value by value (winners, amount with its bonus
// note):
//   - an unknown value never erases a known one;
//   - a value the store lacks is filled;
//   - a value that differs from the stored one replaces it: sources correct
//     amounts they published wrong (2024078's first prize read 129,312,866
//     for a day, then 5,673,644). The replaced value is handed back for the
//     store's log, so nothing known is lost;
//   - except that a value once replaced comes back only from the source that
//     gave it first (its correction was wrong): from any other source it is
//     refused, the stored value stays, and the refusal is handed back too;
//   - a file a user saved is the weakest witness: it only fills what the
//     store lacks; a value it gives otherwise is handed back as a
//     disagreement and the stored one stays.

#include "draw/prize_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ssq::store {

enum class PrizeField { Winners, Amount };

// One value of one level.
struct PrizeValue {
    int level = 0; // 1..draw::MaxPrizeLevels
    PrizeField field = PrizeField::Amount;
    std::int64_t value = 0;
    std::string note;        // the amount's bonus note
    std::string source;      // superseded values: the source that had given it
    bool additional = false; // the level's 追加 row
};

// Who gives the incoming table.
struct PrizeWitness {
    std::string source;     // "cwl", "zhcw", "snapshot", "import", ...
    bool mayCorrect = true; // false: a saved file, which only fills what is unknown
};

struct PrizeReplacement {
    PrizeValue old;
    PrizeValue now;
};

struct PrizeMerge {
    draw::PrizeTable table;                  // what to store
    int filled = 0;                          // values the store lacked
    std::vector<PrizeReplacement> replaced;  // stored values a later answer corrected
    std::vector<PrizeValue> refusedReverts;  // values refused: they were replaced before
    std::vector<PrizeReplacement> disagreed; // old: stored, kept; now: given by a witness
                                             // that may not correct
    bool changed() const { return filled > 0 || !replaced.empty(); }
};

// `superseded`: the values this draw's table held before and lost to a
// correction (the store's log).
PrizeMerge mergePrizeTable(draw::PrizeTable stored, const draw::PrizeTable& incoming,
                           const std::vector<PrizeValue>& superseded,
                           const PrizeWitness& witness = {});

} // namespace ssq::store
