#include "tickets/ticket_check.h"

#include "tickets/prize_text.h"

#include <array>

namespace ssq::tickets {

CheckedDraw checkedDraw(const draw::Draw& draw) {
    CheckedDraw checked;
    checked.terms = prizeTerms(draw.prizes);
    for (int red : draw.reds)
        checked.bits.reds |= std::uint64_t{1} << red;
    for (int blue : draw.blues)
        checked.bits.blue |= std::uint32_t{1} << blue;
    checked.bits.luckyLevel = checked.terms.luckyLevel;
    return checked;
}

namespace {

// The level of a single ticket by [the draw pays 福运奖][blue hit][red matches].
constexpr auto kSingleLevels = [] {
    std::array<std::array<std::array<std::uint8_t, draw::RedsPerDraw + 1>, 2>, 2> levels{};
    for (int lucky = 0; lucky < 2; ++lucky)
        for (int blue = 0; blue < 2; ++blue)
            for (int reds = 0; reds <= draw::RedsPerDraw; ++reds)
                levels[lucky][blue][reds] =
                    static_cast<std::uint8_t>(draw::prizeLevel(reds, blue != 0, lucky != 0));
    return levels;
}();

constexpr std::size_t kSlots = draw::PrizeLevels + 1; // [0] is no prize

// The draws laid out once for every ticket of a check: the numbers close
// together, and what each level pays a bet in each draw, so that a single
// ticket's walk over the draws neither branches nor reads a PrizeTerms.
struct DrawPayTable {
    std::vector<DrawBits> bits;
    std::vector<std::int64_t> yuan; // [draw * kSlots + level]: per bet, 0 where unknown
    // [draw]: bit `level` set where the amount is unknown, bit 8 + level where
    // it is the standard amount; neither for level 0.
    std::vector<std::uint16_t> kinds;

    explicit DrawPayTable(std::span<const CheckedDraw> draws)
        : yuan(draws.size() * kSlots), kinds(draws.size()) {
        bits.reserve(draws.size());
        for (std::size_t d = 0; d < draws.size(); ++d) {
            bits.push_back(draws[d].bits);
            for (std::size_t level = 1; level < kSlots; ++level) {
                const LevelAmount& amount = draws[d].terms.levels[level];
                yuan[d * kSlots + level] = amount.yuan.value_or(0);
                if (!amount.yuan)
                    kinds[d] |= static_cast<std::uint16_t>(1u << level);
                else if (amount.from == AmountFrom::Standard)
                    kinds[d] |= static_cast<std::uint16_t>(1u << (8 + level));
            }
        }
    }
};

// A single ticket against every draw: the same counts and money as the
// general path below, where addWinnings prices each winning bet.
void checkSingle(const TicketChecker& checker, const DrawPayTable& table, TicketResult& result) {
    LevelCounts counts{};
    LevelCounts yuan{};
    LevelCounts unpriced{};
    std::int64_t standard = 0;
    for (std::size_t d = 0; d < table.bits.size(); ++d) {
        const DrawBits bits = table.bits[d];
        const std::size_t level =
            kSingleLevels[bits.luckyLevel][checker.blueMatch(bits)][checker.redMatches(bits)];
        const unsigned kinds = table.kinds[d];
        ++counts[level];
        yuan[level] += table.yuan[d * kSlots + level];
        unpriced[level] += (kinds >> level) & 1u;
        standard += (kinds >> (8 + level)) & 1u;
    }
    result.counts = counts;
    result.money.yuan = yuan;
    result.money.unpriced = unpriced;
    result.money.standardBets = standard;
}

// A 复式 ticket against every draw, its single tickets counted per level.
void checkCompound(const TicketChecker& checker, std::span<const CheckedDraw> draws,
                   TicketResult& result) {
    for (const CheckedDraw& draw : draws) {
        LevelCounts counts{};
        checker.check(draw.bits, counts);
        if (counts[0] == checker.singleTickets()) {
            result.counts[0] += counts[0]; // nothing won: no money to work out
            continue;
        }
        result.money += winnings(counts, draw.terms);
        for (std::size_t level = 0; level < counts.size(); ++level)
            result.counts[level] += counts[level];
    }
}

} // namespace

TicketReport checkTickets(std::vector<TicketLine> lines, std::span<const CheckedDraw> draws) {
    const DrawPayTable table(draws);
    TicketReport report;
    report.results.reserve(lines.size());
    for (TicketLine& line : lines) {
        TicketResult result;
        if (line.ticket) {
            const TicketChecker checker(*line.ticket);
            if (checker.single()) // the common case, kept quick for long lists
                checkSingle(checker, table, result);
            else
                checkCompound(checker, draws, result);
            report.singleTickets += checker.singleTickets();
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
    const std::vector<TicketLine> lines = ticketLines(tickets);
    std::string text;
    for (const draw::Draw& d : draws) {
        const CheckedDraw checked = checkedDraw(d);
        const TicketReport report = checkTickets(lines, std::span(&checked, 1));
        for (const TicketResult& r : report.results) {
            if (!r.line.ticket || winningBets(r.counts) == 0)
                continue;
            text += "第 " + std::to_string(d.period) + " 期：我的号码 " +
                    ticketText(*r.line.ticket) + " 中 " + levelsText(r.counts);
            text += "，" + winningsText(r.money) + "\n";
        }
    }
    if (!text.empty())
        return text;
    const std::string range = draws.size() == 1
                                  ? "第 " + std::to_string(draws.front().period) + " 期"
                                  : "第 " + std::to_string(draws.front().period) + " 至 " +
                                        std::to_string(draws.back().period) + " 期";
    return "新开奖" + range + "：我的号码 " + std::to_string(tickets.size()) + " 注都未中奖。\n";
}

} // namespace ssq::tickets
