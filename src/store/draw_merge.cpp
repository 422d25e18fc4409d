/*
 * Ranks sources by name and decides, from that rank and a comparison of the two draws, what an
 * incoming draw does to the stored draw of its period.
 */
#include "store/draw_merge.h"

#include "draw/draw_check.h"

namespace ssq::store {

int witnessStrength(std::string_view source) {
    if (source == "import")
        return 0;
    if (source == "zhcw" || source == "cwl" || source == "sporttery" || source == "list pages")
        return 2;
    if (source == "snapshot")
        return 3;
    return kLiveWitness; // "text", and any other live source
}

DrawMerge mergeDraw(const draw::Draw* stored, std::string_view storedSource,
                    const draw::Draw& incoming, std::string_view source) {
    DrawMerge merge;
    // With no stored draw, the default step, Add, stands.
    if (!stored)
        return merge;
    if (const Result<> checked = draw::checkDrawWhateverTheDay(*stored); !checked) {
        merge.step = DrawStep::Replace;
        merge.why = checked.error();
        return merge;
    }
    // Equal strength is not stronger, so zhcw and cwl never correct each other.
    const bool stronger = witnessStrength(source) > witnessStrength(storedSource);
    // An amount only one side knows is no disagreement: stored sales 100 against incoming 120
    // differ, but none against 120 do not.
    const bool salesDiffer = stored->sales && incoming.sales && *stored->sales != *incoming.sales;
    const bool poolDiffer = stored->pool && incoming.pool && *stored->pool != *incoming.pool;
    if (!stored->sameDraw(incoming) || salesDiffer || poolDiffer) {
        merge.step = stronger ? DrawStep::Replace : DrawStep::Conflict;
        if (stronger) {
            merge.corrects = true;
            merge.why = "corrected by " + std::string(source) + ", a stronger witness than " +
                        std::string(storedSource);
        }
        return merge;
    }
    merge.sales = stored->sales ? stored->sales : incoming.sales;
    merge.pool = stored->pool ? stored->pool : incoming.pool;
    merge.confirms = stronger;
    // With the stored pool empty and an incoming pool of 50, merge.pool is 50, so the step is
    // Fill.
    merge.step = merge.sales != stored->sales || merge.pool != stored->pool ? DrawStep::Fill
                                                                            : DrawStep::Same;
    return merge;
}

} // namespace ssq::store
