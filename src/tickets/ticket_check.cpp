#include "tickets/ticket_check.h"

#include "tickets/prize_text.h"
#include "tickets/ticket_cost.h"

#include <array>
#include <bit>

namespace ssq::tickets {

CheckedDraw checkedDraw(const draw::Draw& draw) {
    CheckedDraw checked;
    checked.terms = prizeTerms(draw.prizes, draw.game);
    for (int red : draw.reds)
        checked.bits.reds |= std::uint64_t{1} << red;
    for (int blue : draw.blues)
        checked.bits.blues |= std::uint32_t{1} << blue;
    checked.bits.era = checked.terms.era >= 0 ? static_cast<std::uint8_t>(checked.terms.era)
                                              : slotTable(draw.game).unknownEra;
    return checked;
}

namespace {

// What a bet of a slot pays in a draw: [0] a plain bet, [1] one with 追加.
// Flags say which amounts are unknown or fixed (PayFlag).
enum PayFlag : std::uint8_t {
    kUnpriced = 1,           // the level's amount is unknown: the bet counts no money
    kStandard = 2,           // a plain bet counted at a fixed amount
    kStandardAdditional = 4, // a 追加 bet counted (partly) at a fixed amount
    kAdditionalUnpriced = 8, // a 追加 bet whose 追加 amount is unknown
};

// The draws laid out once for every ticket of a check: the numbers close
// together, and what each slot pays a bet in each draw, so that a single
// ticket's walk over the draws neither branches nor reads a PrizeTerms.
struct DrawPayTable {
    std::size_t stride;
    std::vector<DrawBits> bits;
    std::vector<std::int64_t>
        yuan[2];                     // [additional][draw * stride + slot]: per bet, 0 where unknown
    std::vector<std::uint8_t> flags; // [draw * stride + slot]: PayFlag

    DrawPayTable(std::span<const CheckedDraw> draws, std::size_t slots) : stride(slots) {
        bits.reserve(draws.size());
        for (std::vector<std::int64_t>& y : yuan)
            y.assign(draws.size() * stride, 0);
        flags.assign(draws.size() * stride, 0);
        for (std::size_t d = 0; d < draws.size(); ++d) {
            bits.push_back(draws[d].bits);
            for (std::size_t slot = 1; slot < stride; ++slot) {
                const std::size_t at = d * stride + slot;
                Winnings plain, added;
                addWinnings(plain, slot, 1, draws[d].terms, false);
                addWinnings(added, slot, 1, draws[d].terms, true);
                yuan[0][at] = plain.yuan[slot];
                yuan[1][at] = added.yuan[slot];
                flags[at] = static_cast<std::uint8_t>(
                    (plain.unpriced[slot] ? kUnpriced : 0) | (plain.standardBets ? kStandard : 0) |
                    (added.standardBets ? kStandardAdditional : 0) |
                    (added.additionalUnpriced ? kAdditionalUnpriced : 0));
            }
        }
    }
};

// A single ticket against every draw: the same counts and money as the
// general path below, where addWinnings prices each winning bet. Made for
// each count of back numbers a draw holds and for plain and 追加 bets, so
// that the walk does no more than its game and its bet need.
template <int BackDrawn, bool Additional>
void checkSingle(const TicketChecker& checker, const DrawPayTable& table, TicketResult& result) {
    static_assert(BackDrawn == 1 || BackDrawn == 2);
    LevelCounts counts{};
    LevelCounts yuan{};
    LevelCounts unpriced{};
    std::int64_t standard = 0;
    std::int64_t additionalUnpriced = 0;
    const std::int64_t* pay = table.yuan[Additional ? 1 : 0].data();
    const std::uint8_t* flags = table.flags.data();
    const std::size_t stride = table.stride;
    const SlotTable& slots = checker.table();
    const std::uint64_t reds = checker.redBits();
    const std::uint32_t blues = checker.blueBits();
    for (std::size_t d = 0; d < table.bits.size(); ++d, pay += stride, flags += stride) {
        const DrawBits bits = table.bits[d];
        const std::uint32_t common = blues & bits.blues;
        int blueMatches = common != 0;
        if constexpr (BackDrawn == 2)
            blueMatches += (common & (common - 1)) != 0;
        const std::size_t slot = slots.of(bits.era, std::popcount(reds & bits.reds), blueMatches);
        const unsigned flag = flags[slot];
        ++counts[slot];
        yuan[slot] += pay[slot];
        unpriced[slot] += flag & kUnpriced;
        if constexpr (Additional) {
            standard += (flag >> 2) & 1u;
            additionalUnpriced += (flag >> 3) & 1u;
        } else {
            standard += (flag >> 1) & 1u;
        }
    }
    result.counts = counts;
    result.money.yuan = yuan;
    result.money.unpriced = unpriced;
    result.money.standardBets = standard;
    result.money.additionalUnpriced = additionalUnpriced;
}

using SingleCheck = void (*)(const TicketChecker&, const DrawPayTable&, TicketResult&);

// The walk for the ticket's game and bet.
SingleCheck singleCheckOf(const TicketChecker& checker) {
    if (checker.backDrawn() == 1)
        return checker.additional() ? checkSingle<1, true> : checkSingle<1, false>;
    return checker.additional() ? checkSingle<2, true> : checkSingle<2, false>;
}

// A 复式 or 胆拖 ticket against every draw, its single tickets counted per
// slot.
void checkCompound(const TicketChecker& checker, std::span<const CheckedDraw> draws,
                   TicketResult& result) {
    for (const CheckedDraw& draw : draws) {
        LevelCounts counts{};
        checker.check(draw.bits, counts);
        if (counts[0] == checker.singleTickets()) {
            result.counts[0] += counts[0]; // nothing won: no money to work out
            continue;
        }
        result.money += winnings(counts, draw.terms, checker.additional());
        for (std::size_t slot = 0; slot < counts.size(); ++slot)
            result.counts[slot] += counts[slot];
    }
}

} // namespace

TicketReport checkTickets(std::vector<TicketLine> lines, std::span<const CheckedDraw> draws) {
    const DrawPayTable table(draws, draws.empty() ? 1 : slotTable(draws.front().terms.game).used);
    TicketReport report;
    report.results.reserve(lines.size());
    // Tickets of another game than the draws' are no tickets for them.
    for (TicketLine& line : lines) {
        TicketResult result;
        if (line.ticket && !draws.empty() && line.ticket->game != draws.front().terms.game)
            line.ticket =
                fail("这是" + std::string(draw::game(line.ticket->game).name) + "的号码，开奖是" +
                     std::string(draw::game(draws.front().terms.game).name));
        if (line.ticket) {
            const TicketChecker checker(*line.ticket);
            if (checker.single()) // the common case, kept quick for long lists
                singleCheckOf(checker)(checker, table, result);
            else
                checkCompound(checker, draws, result);
            if (checker.multiple() > 1)
                result.money *= checker.multiple();
            report.singleTickets += checker.singleTickets();
            report.price += priceOf(*line.ticket);
            for (std::size_t level = 0; level < result.counts.size(); ++level)
                report.counts[level] += result.counts[level];
            report.money += result.money;
        } else {
            ++report.badLines;
        }
        result.line = std::move(line);
        report.results.push_back(std::move(result));
    }
    return report;
}

std::string newDrawsReport(const std::vector<std::string>& tickets,
                           std::span<const draw::Draw> draws) {
    if (draws.empty())
        return {};
    const draw::Game& game = draw::game(draws.front().game);
    const std::vector<TicketLine> lines = ticketLines(tickets, game.id);
    // 双色球's lines as they always were; another game's named.
    const std::string named = game.id == draw::GameId::Ssq ? "" : std::string(game.name);
    std::string text;
    for (const draw::Draw& d : draws) {
        const CheckedDraw checked = checkedDraw(d);
        const TicketReport report = checkTickets(lines, std::span(&checked, 1));
        for (const TicketResult& r : report.results) {
            if (!r.line.ticket || winningBets(r.counts) == 0)
                continue;
            text += named + "第 " + draw::publishedPeriod(game, d.period) + " 期：我的号码 " +
                    ticketText(*r.line.ticket) + " 中 " + levelsText(r.counts, d.game);
            text += "，" + winningsText(r.money, d.game) + "\n";
        }
    }
    if (!text.empty())
        return text;
    const std::string first = draw::publishedPeriod(game, draws.front().period);
    const std::string range =
        draws.size() == 1
            ? "第 " + first + " 期"
            : "第 " + first + " 至 " + draw::publishedPeriod(game, draws.back().period) + " 期";
    return named + "新开奖" + range + "：我的号码 " + std::to_string(tickets.size()) +
           " 注都未中奖。\n";
}

} // namespace ssq::tickets
