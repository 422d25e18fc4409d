#include "tickets/prize_text.h"

#include "draw/prize_rules.h"

namespace ssq::tickets {

std::string_view levelName(int level) {
    const std::string_view name = draw::prizeLevelName(level);
    return name.empty() ? "未中奖" : name;
}

std::string levelsText(const LevelCounts& counts) {
    std::string text;
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        if (counts[static_cast<std::size_t>(level)] > 0)
            text += (text.empty() ? "" : "，") + std::string(levelName(level)) + " " +
                    std::to_string(counts[static_cast<std::size_t>(level)]) + " 注";
    return text.empty() ? std::string(levelName(0)) : text;
}

std::vector<PrizeRowText> prizeTableRows(const draw::PrizeTable& table, std::int32_t period) {
    const auto text = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string("未公布");
    };
    std::vector<PrizeRowText> rows;
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const draw::PrizeLevel& row = table.level(level);
        if (!draw::levelExisted(level, period) ||
            (level == draw::LuckyLevel && !row.winners && !row.amount))
            continue;
        std::string amount =
            row.winners == 0 && row.amount.value_or(0) == 0 ? "—" : text(row.amount);
        if (!row.note.empty())
            amount += "（" + row.note + "）";
        rows.push_back({std::string(levelName(level)), text(row.winners), amount});
    }
    return rows;
}

std::string winningsText(const Winnings& money) {
    std::string text = "奖金 " + std::to_string(money.totalYuan()) + " 元";
    if (money.standardBets > 0)
        text +=
            "（其中 " + std::to_string(money.standardBets) + " 注按标准奖金计：开奖的奖金表未知）";
    if (money.unpricedBets() > 0)
        text +=
            "；另有 " + std::to_string(money.unpricedBets()) + " 注一、二等奖的奖金未知，未计入";
    return text;
}

} // namespace ssq::tickets
