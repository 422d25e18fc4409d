#include "sources/sporttery_json.h"

#include "draw/number_text.h"
#include "sources/json_fields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace ssq::sources {
namespace {

// Digits in groups of three after the first group of one to three, each
// group after a comma; or digits alone.
bool readGroupedDigits(std::string_view text, std::int64_t& out) {
    if (text.find(',') == std::string_view::npos)
        return draw::readDigits(text, out);
    std::string digits;
    std::size_t group = 0;
    bool first = true;
    for (const char c : text) {
        if (c == ',') {
            if ((first && (group < 1 || group > 3)) || (!first && group != 3))
                return false;
            first = false;
            group = 0;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            ++group;
        } else {
            return false;
        }
    }
    return group == 3 && draw::readDigits(digits, out);
}

// A field's text into `out`: nothing where the field is left out or null;
// false where it is there but neither text nor a whole number.
bool optionalText(const nlohmann::json& object, const char* key, std::optional<std::string>& out) {
    out.reset();
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return true;
    out = fieldText(object, key);
    return out.has_value();
}

// "-1", "---", "": the interface publishes no amount; nobody won the level.
bool noAmount(std::string_view text) {
    return text.empty() || text == "-1" || text == "---";
}

// The level a row names: "三等奖" is 3; "一等奖(追加)" is 1 and its 追加 row.
bool levelNamed(std::string_view name, int& level, bool& additional) {
    static constexpr std::array<std::string_view, 2> kAdditional = {"(追加)", "（追加）"};
    additional = false;
    for (const std::string_view suffix : kAdditional)
        if (name.ends_with(suffix)) {
            name.remove_suffix(suffix.size());
            additional = true;
        }
    const draw::Game& dlt = draw::dltGame();
    for (int n = 1; n <= dlt.tableLevels; ++n)
        if (dlt.levelName(n) == name) {
            level = n;
            return !additional || n <= draw::MaxAdditionalLevels;
        }
    return false;
}

// A money field that may be left out, null or empty (unknown); otherwise it
// must read.
bool readOptionalYuan(const nlohmann::json& item, const char* key,
                      std::optional<std::int64_t>& out) {
    std::optional<std::string> text;
    if (!optionalText(item, key, text))
        return false;
    if (!text || text->empty())
        return true;
    std::int64_t yuan = 0;
    if (!readGroupedYuan(*text, yuan))
        return false;
    out = yuan;
    return true;
}

Result<> readPrizeRows(const nlohmann::json& item, draw::PrizeTable& table) {
    const auto rows = item.find("prizeLevelList");
    if (rows == item.end() || rows->is_null())
        return {};
    if (!rows->is_array())
        return fail("prizeLevelList 不是列表");
    std::array<bool, 2 * (draw::MaxPrizeLevels + 1)> seen{};
    for (const nlohmann::json& row : *rows) {
        if (!row.is_object())
            return fail("prizeLevelList 有一项不是 JSON 对象");
        const auto name = fieldText(row, "prizeLevel");
        int level = 0;
        bool additional = false;
        if (!name || !levelNamed(*name, level, additional))
            return fail("奖级“" + name.value_or("") + "”无法识别");
        const std::size_t at =
            static_cast<std::size_t>(level) + (additional ? draw::MaxPrizeLevels + 1 : 0);
        if (seen[at])
            return fail(*name + "出现两次");
        seen[at] = true;
        draw::PrizeLevel& out = additional ? table.additionalLevel(level) : table.level(level);
        const std::string who = *name + "：";

        // stakeAmountFormat (no commas) where given, else stakeAmount.
        std::optional<std::string> amount;
        if (!optionalText(row, "stakeAmountFormat", amount) ||
            (!amount && !optionalText(row, "stakeAmount", amount)))
            return fail(who + "每注奖金无法读取");
        const bool nobodyWon = amount && noAmount(*amount);
        if (amount && !nobodyWon) {
            std::int64_t yuan = 0;
            if (!readGroupedYuan(*amount, yuan))
                return fail(who + "每注奖金“" + *amount + "”无法读取");
            out.amount = yuan;
        }

        std::optional<std::string> count;
        if (!optionalText(row, "stakeCount", count))
            return fail(who + "中奖注数无法读取");
        if (count && !count->empty()) {
            std::int64_t bets = 0;
            if (!readGroupedDigits(*count, bets))
                return fail(who + "中奖注数“" + *count + "”无法读取");
            out.winners = bets;
        } else if (nobodyWon) {
            out.winners = 0;
        }
    }
    return {};
}

// The interface's number of 大乐透 (gameNo, lotteryGameNum).
constexpr const char* kDltGameNumber = "85";

// A result's numbers as written, separated by spaces: up to one more than a
// draw of any game holds, or nothing when one is unreadable or there are more.
using Numbers = std::vector<int>;
std::optional<Numbers> numbersOf(std::string_view text) {
    constexpr std::size_t kMost = draw::MaxFrontDrawn + draw::MaxBackDrawn + 1;
    Numbers out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        int ball = 0;
        if (out.size() == kMost || !draw::readBall(text.substr(at, end - at), ball))
            return std::nullopt;
        out.push_back(ball);
        at = end;
    }
    return out;
}

// The numbers are a draw of `game`: its front zone's count ascending within
// the zone, then its back zone's.
bool fitsZones(const Numbers& numbers, const draw::Game& game) {
    const auto fits = [](std::span<const int> zone, int top) {
        for (std::size_t i = 0; i < zone.size(); ++i)
            if (zone[i] < 1 || zone[i] > top || (i > 0 && zone[i] <= zone[i - 1]))
                return false;
        return true;
    };
    const auto fronts = static_cast<std::size_t>(game.front.drawn);
    return numbers.size() == fronts + static_cast<std::size_t>(game.back.drawn) &&
           fits(std::span(numbers).first(fronts), game.front.numbers) &&
           fits(std::span(numbers).subspan(fronts), game.back.numbers);
}

// An item's draw, or why it is none (naming its period once read).
Result<draw::Draw> drawOfItem(const nlohmann::json& item) {
    draw::Draw d = draw::blankDraw(draw::GameId::Dlt);
    const auto period = fieldText(item, "lotteryDrawNum");
    if (!period || !draw::readShortOrLongPeriod(*period, d.period))
        return fail("有一期没有有效的 lotteryDrawNum");
    const std::string who = "lotteryDrawNum " + *period + "：";
    const auto date = fieldText(item, "lotteryDrawTime");
    const auto numbers = fieldText(item, "lotteryDrawResult");
    if (!date || !numbers)
        return fail(who + "缺少字段");
    d.date = *date;

    // Five front numbers and two back numbers, separated by spaces. Seven
    // numbers are also 双色球's six reds and a blue: numbers that fit its
    // zones and not these are named so.
    const draw::Game& dlt = draw::dltGame();
    const std::string notFiveAndTwo =
        who + "号码“" + *numbers + "”不是 5 个前区号码和 2 个后区号码";
    const std::optional<Numbers> read = numbersOf(*numbers);
    if (!read || read->size() != d.reds.size() + d.blues.size())
        return fail(notFiveAndTwo);
    if (!fitsZones(*read, dlt) && fitsZones(*read, draw::ssqGame()))
        return fail(who + "号码“" + *numbers + "”" +
                    draw::otherGamesNumbersText(draw::ssqGame(), dlt));
    std::copy_n(read->begin(), d.reds.size(), d.reds.begin());
    std::copy_n(read->begin() + static_cast<std::ptrdiff_t>(d.reds.size()), d.blues.size(),
                d.blues.begin());

    // What the item says of itself, where it says it: its game, and its
    // numbers in the order drawn (the same five and two).
    std::optional<std::string> gameNumber;
    if (!optionalText(item, "lotteryGameNum", gameNumber) ||
        (gameNumber && *gameNumber != kDltGameNumber))
        return fail(who + "lotteryGameNum 不是大乐透的 " + kDltGameNumber);
    std::optional<std::string> drawn;
    if (!optionalText(item, "lotteryUnsortDrawresult", drawn))
        return fail(who + "lotteryUnsortDrawresult 无法读取");
    if (drawn && !drawn->empty()) {
        std::optional<Numbers> order = numbersOf(*drawn);
        if (!order || order->size() != read->size())
            return fail(who + "开奖顺序“" + *drawn + "”不是 7 个号码");
        const auto frontEnd = order->begin() + static_cast<std::ptrdiff_t>(d.reds.size());
        std::sort(order->begin(), frontEnd);
        std::sort(frontEnd, order->end());
        if (*order != *read)
            return fail(who + "开奖顺序“" + *drawn + "”与号码“" + *numbers + "”不是同一组号码");
    }

    if (!readOptionalYuan(item, "totalSaleAmount", d.sales) ||
        !readOptionalYuan(item, "poolBalanceAfterdraw", d.pool))
        return fail(who + "金额无法读取");
    if (const Result<> prizes = readPrizeRows(item, d.prizes); !prizes)
        return fail(who + prizes.error());
    return d;
}

} // namespace

std::string sportteryPageQuery(int pageNo, int pageSize) {
    return std::string(kSportteryPath) +
           "?gameNo=85&provinceId=0&pageSize=" + std::to_string(pageSize) +
           "&isVerify=1&pageNo=" + std::to_string(pageNo);
}

bool readGroupedYuan(std::string_view text, std::int64_t& yuan) {
    const std::size_t dot = text.find('.');
    std::int64_t whole = 0;
    if (!readGroupedDigits(text.substr(0, dot), whole))
        return false;
    int fen = 0;
    if (dot != std::string_view::npos) {
        const std::string_view decimals = text.substr(dot + 1);
        std::int64_t value = 0;
        if (decimals.empty() || decimals.size() > 2 || !draw::readDigits(decimals, value))
            return false;
        fen = static_cast<int>(decimals.size() == 1 ? value * 10 : value);
    }
    if (fen >= 50 && whole == std::numeric_limits<std::int64_t>::max())
        return false;
    yuan = whole + (fen >= 50 ? 1 : 0);
    return true;
}

Result<SourceAnswer> parseSportteryPage(std::string_view body) {
    const nlohmann::json doc = parseAnswer(body);
    if (doc.is_discarded() || !doc.is_object())
        return fail("不是 JSON 对象");
    const auto message = [&doc] {
        const auto text = fieldText(doc, "errorMessage");
        return text ? "：" + *text : std::string();
    };
    if (const auto success = doc.find("success");
        success != doc.end() && !(success->is_boolean() && success->get<bool>()))
        return fail("success 不是 true" + message());
    if (doc.find("errorCode") != doc.end() && fieldText(doc, "errorCode") != "0")
        return fail("errorCode 不是 0" + message());
    const auto value = doc.find("value");
    if (value == doc.end() || !value->is_object())
        return fail("没有 value 对象");
    const auto pages = fieldCount(*value, "pages", 1);
    const auto list = value->find("list");
    if (!pages || list == value->end() || !list->is_array())
        return fail("没有 list 列表");
    SourceAnswer answer;
    answer.pages = static_cast<int>(*pages);
    for (const nlohmann::json& item : *list) {
        if (!item.is_object())
            return fail("list 有一项不是 JSON 对象");
        Result<draw::Draw> d = drawOfItem(item);
        if (!d)
            return fail(d.error());
        answer.draws.push_back(std::move(*d));
    }
    return answer;
}

} // namespace ssq::sources
