/*
 * Draws random tickets and turns their reds and blue into the text of a pick line, reseeding the
 * source before every single draw.
 */
#include "picks/random_picks.h"

#include "draw/game_rules.h"
#include "draw/number_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ssq::picks {

draw::Ticket drawTicket(RandomSource& source) {
    using draw::RedNumbers;
    std::array<std::int32_t, RedNumbers> pool{};
    for (std::int32_t i = 0; i < RedNumbers; ++i)
        pool[static_cast<std::size_t>(i)] = i + 1;
    std::int32_t left = RedNumbers;

    draw::Ticket ticket;
    ticket.reds.reserve(draw::RedsPerDraw);
    for (std::int32_t k = 1; k <= draw::RedsPerDraw; ++k) {
        source.reseed();
        const std::int32_t r = source.between(1, left); // the pool holds the numbers not drawn yet
        // r counts from 1 over the first `left` entries. The copy shifts the rest down over the
        // taken number, so taking 5 from 1 2 3 4 5 6 … leaves 1 2 3 4 6 …, and `left` drops by
        // one.
        const auto at = pool.begin() + (r - 1);
        ticket.reds.push_back(*at);
        std::copy(at + 1, pool.begin() + left, at);
        --left;
    }
    std::sort(ticket.reds.begin(), ticket.reds.end());

    source.reseed();
    ticket.blues.push_back(source.between(1, draw::BlueNumbers));
    return ticket;
}

std::string randomRedPart(const draw::Ticket& ticket) {
    std::string part;
    part.reserve(3 * draw::RedsPerDraw);
    for (const int red : ticket.reds) {
        part += draw::twoDigits(red);
        part += ' ';
    }
    return part;
}

std::string randomBluePart(const draw::Ticket& ticket) {
    // No zero padding, unlike the reds; front() relies on drawTicket always adding one blue.
    return std::to_string(ticket.blues.front()) + "\r\n";
}

} // namespace ssq::picks
