#pragma once
// How a draw from an answer meets the stored draw of its period:
//   - a period the store lacks is added;
//   - a stored draw that fails a check no clock changes (draw_check.h:
//     checkDrawWhateverTheDay; an earlier release stored it) is replaced by
//     the answer's; one dated after today is not replaced for that, since
//     the clock may be what is wrong;
//   - a draw that disagrees with the stored one (date, numbers, or a sales or
//     pool amount both know) corrects it when its witness is stronger than
//     the one that gave the stored draw (witnessStrength); otherwise the
//     stored draw is kept and the disagreement is told;
//   - otherwise the sales and pool the store lacks are filled, and a stronger
//     witness becomes the draw's recorded source.
// The draw's prize table meets the stored one by store/prize_merge.h unless
// the draw disagrees.

#include "draw/draw.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ssq::store {

// How far a source's word on a draw goes, by the name the store records for
// it. A file a user saved ("import") is the weakest: anyone can write one.
// The text history ("text") is a copy kept beside the official services,
// from one source. The official services ("zhcw", "cwl"; 大乐透's
// "sporttery") and the results server's list pages ("list pages") are
// stronger; the bundled history
// ("snapshot"), checked against them when it was made, is the strongest. A
// stored draw is corrected only by a strictly stronger witness, so the
// official sources and the list pages correct what only a saved file or the
// text copy gave, and nothing corrects the bundled history.
int witnessStrength(std::string_view source);

// The weakest witness that may stand for a draw on its own when newer draws
// are asked for: draws only a saved file gave are asked for again.
inline constexpr int kLiveWitness = 1;

enum class DrawStep {
    Add,      // new to the store
    Replace,  // the stored draw is not believable or a stronger witness corrects it:
              // the answer's takes its place
    Conflict, // disagrees with the stored draw, which is kept
    Fill,     // agrees, and brings sales or pool the store lacks
    Same,     // agrees and brings no draw field the store lacks
};

struct DrawMerge {
    DrawStep step = DrawStep::Add;
    std::optional<std::int64_t> sales; // Fill: the draw's sales and pool to store
    std::optional<std::int64_t> pool;
    std::string why;       // Replace: why the stored draw gives way
    bool corrects = false; // Replace: a stronger witness corrects a believable draw
    bool confirms = false; // Fill, Same: a stronger witness gives the stored draw
    bool takesPrizes() const { return step != DrawStep::Conflict; }
};

// `stored`: the draw the store holds for the period, null when none, with
// the source that gave it; `source`: the incoming draw's.
DrawMerge mergeDraw(const draw::Draw* stored, std::string_view storedSource,
                    const draw::Draw& incoming, std::string_view source);

} // namespace ssq::store
