/*
 * Builds the reader-facing texts from the game's rules: slot names, the levels a ticket won, a
 * draw's prize table rows and a summary of the money won. Level names and era rules come from
 * draw::game. Match slots of draws with an unknown era are named from the game's front and back
 * area names and their matched counts. floatingLevelsText supplies winningsText with the names of
 * the levels whose unpriced bets it reports.
 */
#include "tickets/prize_text.h"

#include "draw/prize_rules.h"

#include <algorithm>

namespace ssq::tickets {
namespace {

// "一、二等奖": the game's levels whose amount floats in every draw of its
// default era, "" where it has none.
std::string floatingLevelsText(const draw::Game& game) {
    if (game.defaultEra < 0)
        return {};
    const draw::PrizeEra& era = game.era(game.defaultEra);
    constexpr std::string_view kSuffix = "等奖";
    std::string text;
    for (int level = 1; level <= era.levels; ++level) {
        // A level with a positive fixed amount does not float. Example: levels 1 and 2 without
        // fixed amounts, named 一等奖 and 二等奖, each lose the 等奖 suffix and join as 一、二等奖.
        if (era.fixed[static_cast<std::size_t>(level)] > 0)
            continue;
        std::string_view name = game.levelName(level);
        if (name.ends_with(kSuffix))
            name.remove_suffix(kSuffix.size());
        text += (text.empty() ? "" : "、") + std::string(name);
    }
    return text.empty() ? text : text + std::string(kSuffix);
}

} // namespace

std::string slotName(std::size_t slot, draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    if (!isMatchSlot(slot))
        return std::string(rules.levelName(static_cast<int>(slot)));
    // The front area name with its matched count, a "+", then the back area name with its count,
    // e.g. 前区4+后区2.
    return std::string(rules.front.name) + std::to_string(matchedFront(slot)) + "+" +
           std::string(rules.back.name) + std::to_string(matchedBack(slot));
}

std::string levelsText(const LevelCounts& counts, draw::GameId game) {
    std::string text;
    const auto add = [&](std::size_t slot) {
        if (counts[slot] > 0)
            text += (text.empty() ? "" : "，") + slotName(slot, game) + " " +
                    std::to_string(counts[slot]) + " 注";
    };
    // The levels, then the matches of draws whose era is not known, best first.
    const std::size_t levelsEnd = std::min(counts.size(), kFirstMatchSlot);
    for (std::size_t slot = 1; slot < levelsEnd; ++slot)
        add(slot);
    const std::size_t withLevels = text.size();
    // Counts down from the last slot to levelsEnd; withLevels holds the length before this pass,
    // so the note is added only when some match slot was written.
    for (std::size_t slot = counts.size(); slot-- > levelsEnd;)
        add(slot);
    if (text.size() > withLevels)
        text += "（奖级规则未知的期按对中个数计）";
    // An empty text means no slot above 0 had bets, so slot 0's name stands for no win.
    return text.empty() ? slotName(0, game) : text;
}

std::vector<PrizeRowText> prizeTableRows(const draw::PrizeTable& table, std::int32_t period,
                                         draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    const int era = draw::eraOf(rules, table);
    // An unknown era counts 0 levels, so only the levels the table itself gives are listed.
    const int eraLevels = era >= 0 ? rules.era(era).levels : 0;
    const auto text = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string("未公布");
    };
    const auto given = [](const draw::PrizeLevel& row) { return row.winners || row.amount; };
    const auto rowText = [&](const draw::PrizeLevel& row, std::string name) {
        // A dash, not 未公布, marks a level published with 0 winners and no amount or a zero amount:
        // nobody won it. An unpublished winner count never equals 0 here.
        std::string amount =
            row.winners == 0 && row.amount.value_or(0) == 0 ? "—" : text(row.amount);
        if (!row.note.empty())
            amount += "（" + row.note + "）";
        return PrizeRowText{std::move(name), text(row.winners), amount};
    };
    std::vector<PrizeRowText> rows;
    for (int level = 1; level <= rules.tableLevels; ++level) {
        const draw::PrizeLevel& row = table.level(level);
        // Levels the draw's period did not have are dropped; levels beyond the era's count show
        // only when the table gives their winners or amount.
        if (!draw::levelExisted(rules, level, period) || (level > eraLevels && !given(row)))
            continue;
        rows.push_back(rowText(row, std::string(rules.levelName(level))));
        if (level > draw::MaxAdditionalLevels)
            continue;
        const draw::PrizeLevel& extra = table.additionalLevel(level);
        // A 追加 row shows when the era has one for the level or when the table gives values for it.
        if ((era >= 0 && rules.era(era).hasAdditional(level)) || given(extra))
            rows.push_back(rowText(extra, std::string(rules.levelName(level)) + "（追加）"));
    }
    return rows;
}

std::string winningsText(const Winnings& money, draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    std::string text = "奖金 " + std::to_string(money.totalYuan()) + " 元";
    // Which note is used depends only on whether the game has a default era, not on the draw's own
    // era.
    if (money.standardBets > 0)
        text += "（其中 " + std::to_string(money.standardBets) +
                (rules.defaultEra >= 0 ? " 注按标准奖金计：开奖的奖金表未知）"
                                       : " 注按该期奖级规则的固定奖金计：开奖的奖金表未列出）");
    if (money.unpricedBets() > 0) {
        // When the default era has floating levels they are named as the unpriced ones; otherwise
        // the text gives both possible reasons.
        const std::string levels = floatingLevelsText(rules);
        text +=
            "；另有 " + std::to_string(money.unpricedBets()) + " 注" + levels +
            (levels.empty() ? "的奖金未知（奖级规则或奖金未公布），未计入" : "的奖金未知，未计入");
    }
    // These bets already count their level amount in the total; only the 追加 part is missing.
    if (money.additionalUnpriced > 0)
        text += "；另有 " + std::to_string(money.additionalUnpriced) + " 注的追加奖金未知，未计入";
    return text;
}

} // namespace ssq::tickets
