#include "store/prize_merge.h"

#include <algorithm>

namespace ssq::store {
namespace {

// The value was replaced before, and not from `source` (which may take back
// what it gave first).
bool supersededElsewhere(const std::vector<PrizeValue>& superseded, int level, bool additional,
                         PrizeField field, std::int64_t value, const std::string& source) {
    return std::any_of(superseded.begin(), superseded.end(), [&](const PrizeValue& v) {
        return v.level == level && v.additional == additional && v.field == field &&
               v.value == value && v.source != source;
    });
}

} // namespace

PrizeMerge mergePrizeTable(draw::PrizeTable stored, const draw::PrizeTable& incoming,
                           const std::vector<PrizeValue>& superseded, const PrizeWitness& witness) {
    PrizeMerge merge;
    merge.table = std::move(stored);
    // The levels, then the 追加 rows; those a game has not stay unknown on both sides.
    for (int row = 1; row <= draw::MaxPrizeLevels + draw::MaxAdditionalLevels; ++row) {
        const bool additional = row > draw::MaxPrizeLevels;
        const int level = additional ? row - draw::MaxPrizeLevels : row;
        draw::PrizeLevel& kept =
            additional ? merge.table.additionalLevel(level) : merge.table.level(level);
        const draw::PrizeLevel& given =
            additional ? incoming.additionalLevel(level) : incoming.level(level);

        // One value: its stored and given forms, the note going with the amount.
        const auto meet = [&](PrizeField field, std::optional<std::int64_t>& have,
                              const std::optional<std::int64_t>& got, std::string* haveNote,
                              const std::string& gotNote) {
            if (!got)
                return;
            if (!have) {
                have = got;
                if (haveNote)
                    *haveNote = gotNote;
                ++merge.filled;
                return;
            }
            if (*have == *got) {
                if (haveNote && haveNote->empty() && !gotNote.empty()) {
                    *haveNote = gotNote; // the same amount, now with its bonus note
                    ++merge.filled;
                }
                return;
            }
            const PrizeValue now{level, field, *got, gotNote, {}, additional};
            const PrizeValue old{level, field, *have, haveNote ? *haveNote : "", {}, additional};
            if (!witness.mayCorrect) {
                merge.disagreed.push_back({old, now});
                return;
            }
            if (supersededElsewhere(superseded, level, additional, field, *got, witness.source)) {
                merge.refusedReverts.push_back(now);
                return;
            }
            merge.replaced.push_back({old, now});
            have = got;
            if (haveNote)
                *haveNote = gotNote;
        };
        meet(PrizeField::Winners, kept.winners, given.winners, nullptr, {});
        meet(PrizeField::Amount, kept.amount, given.amount, &kept.note, given.note);
    }
    return merge;
}

} // namespace ssq::store
