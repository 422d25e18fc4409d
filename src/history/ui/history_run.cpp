/*
 * Passes the draws of one game that are stored after a given period to newDraws, oldest first.
 * There is no call when the callback is unset or nothing is newer.
 */
#include "history/ui/history_run.h"

#include "store/draw_store.h"

namespace ssq::history {

void LocalHistory::tellNewDraws(const store::DrawStore& drawStore, std::int32_t after,
                                draw::GameId game) const {
    if (!newDraws)
        return;
    std::vector<draw::Draw> added;
    for (draw::Draw& d : drawStore.draws(game, store::Order::OldestFirst))
        if (d.period > after)
            added.push_back(std::move(d));
    if (!added.empty())
        newDraws(added);
}

} // namespace ssq::history
