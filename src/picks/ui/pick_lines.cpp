/*
 * Writes pick lines into the pane, applying the red or blue format before each part so the next
 * insert carries it.
 */
#include "picks/ui/pick_lines.h"

#include "picks/random_picks.h"
#include "picks/ui/pick_pane.h"

namespace ssq::picks {

void writeRandomTickets(PickPane& pane, std::int32_t count, RandomSource& source,
                        const CharFormat& red, const CharFormat& blue) {
    // Returns before a batch opens, so a non-positive count makes no edit.
    if (count <= 0)
        return;
    // All `count` lines form one edit, laid out once when the batch ends.
    PickPane::Batch batch(pane);
    for (std::int32_t i = 0; i < count; ++i) {
        const draw::Ticket ticket = drawTicket(source);
        pane.applyFormat(red);
        pane.insertText(randomRedPart(ticket));
        pane.applyFormat(blue);
        pane.insertText(randomBluePart(ticket));
    }
}

void writeHighCountPick(PickPane& pane, const HighCountPick& pick, const CharFormat& red,
                        const CharFormat& blue) {
    PickPane::Batch batch(pane);
    pane.applyFormat(red);
    pane.insertText(highCountRedPart(pick));
    pane.applyFormat(blue);
    // pick.blue is the row-number text, written with no line break.
    pane.insertText(pick.blue);
}

} // namespace ssq::picks
