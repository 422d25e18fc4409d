/*
 * Every figure here starts from betsOf, the product over both zones of C(others, drawn − 胆).
 * Price, kind and the cost text all build on it.
 */
#include "tickets/ticket_cost.h"

namespace ssq::tickets {

std::int64_t betsOf(const draw::Ticket& ticket) {
    const draw::Game& game = draw::game(ticket.game);
    auto zone = [](const std::vector<int>& others, const std::vector<int>& bankers, int drawn) {
        return choose(static_cast<int>(others.size()), drawn - static_cast<int>(bankers.size()));
    };
    // E.g. 双色球 with 7 reds and 1 blue: C(7,6) × C(1,1) = 7 bets.
    return zone(ticket.reds, ticket.redBankers, game.front.drawn) *
           zone(ticket.blues, ticket.blueBankers, game.back.drawn);
}

std::int64_t priceOf(const draw::Ticket& ticket) {
    const draw::Game& game = draw::game(ticket.game);
    return betsOf(ticket) * (game.price + (ticket.additional ? game.additionalPrice : 0)) *
           ticket.multiple;
}

std::string kindOf(const draw::Ticket& ticket) {
    // 胆拖 is tested first, so a 胆拖 that stands for one bet still reads 胆拖.
    if (ticket.bankers())
        return "胆拖";
    return betsOf(ticket) > 1 ? "复式" : "单式";
}

std::string costText(const draw::Ticket& ticket) {
    std::string text = kindOf(ticket) + " " + std::to_string(betsOf(ticket)) + " 注，";
    if (ticket.additional)
        text += "追加，";
    if (ticket.multiple > 1)
        text += std::to_string(ticket.multiple) + " 倍，";
    return text + std::to_string(priceOf(ticket)) + " 元";
}

} // namespace ssq::tickets
