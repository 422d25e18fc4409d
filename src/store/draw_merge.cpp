#include "store/draw_merge.h"

#include "draw/draw_check.h"

namespace ssq::store {

DrawMerge mergeDraw(const draw::Draw* stored, const draw::Draw& incoming,
                    const std::string& latestDate) {
    DrawMerge merge;
    if (!stored)
        return merge;
    if (const Result<> checked = draw::checkDraw(*stored, latestDate); !checked) {
        merge.step = DrawStep::Replace;
        merge.why = checked.error();
        return merge;
    }
    const bool salesDiffer = stored->sales && incoming.sales && *stored->sales != *incoming.sales;
    const bool poolDiffer = stored->pool && incoming.pool && *stored->pool != *incoming.pool;
    if (!stored->sameDraw(incoming) || salesDiffer || poolDiffer) {
        merge.step = DrawStep::Conflict;
        return merge;
    }
    merge.sales = stored->sales ? stored->sales : incoming.sales;
    merge.pool = stored->pool ? stored->pool : incoming.pool;
    merge.step = merge.sales != stored->sales || merge.pool != stored->pool ? DrawStep::Fill
                                                                            : DrawStep::Same;
    return merge;
}

} // namespace ssq::store
