#pragma once
// How a draw from an answer meets the stored draw of its period:
//   - a period the store lacks is added;
//   - a stored draw that is not believable today (draw/draw_check.h: an
//     earlier release stored it) is replaced by the answer's;
//   - a draw that disagrees with the stored one (date, numbers, or a sales or
//     pool amount both know) changes nothing: the stored draw is kept and the
//     disagreement is told;
//   - otherwise the sales and pool the store lacks are filled.
// The draw's prize table meets the stored one by store/prize_merge.h unless
// the draw disagrees.

#include "draw/draw.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ssq::store {

enum class DrawStep {
    Add,      // new to the store
    Replace,  // the stored draw is not believable: the answer's takes its place
    Conflict, // disagrees with the stored draw, which is kept
    Fill,     // agrees, and brings sales or pool the store lacks
    Same,     // agrees and brings no draw field the store lacks
};

struct DrawMerge {
    DrawStep step = DrawStep::Add;
    std::optional<std::int64_t> sales; // Fill: the draw's sales and pool to store
    std::optional<std::int64_t> pool;
    std::string why; // Replace: why the stored draw is not believable
    bool takesPrizes() const { return step != DrawStep::Conflict; }
};

// `stored`: the draw the store holds for the period, null when none;
// `latestDate`: the latest date a believable draw may carry (draw_check.h).
DrawMerge mergeDraw(const draw::Draw* stored, const draw::Draw& incoming,
                    const std::string& latestDate);

} // namespace ssq::store
