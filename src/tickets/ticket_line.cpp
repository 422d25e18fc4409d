#include "tickets/ticket_line.h"

#include "draw/number_text.h"
#include "text/codec.h"

#include <algorithm>

namespace ssq::tickets {
namespace {

struct Token {
    std::string text;
    bool plus = false;
    bool additional = false; // "追加"
};

// The one separator that is not a full-width form of an ASCII one.
constexpr std::string_view kEnumerationComma = "、";
constexpr std::string_view kAdditional = "追加";

// "一注最多 20 个红球和 16 个蓝球".
std::string mostNumbers(const draw::Game& game) {
    return "一注最多 " + std::to_string(game.front.maxTicket) + " 个" +
           std::string(game.front.ballName) + "和 " + std::to_string(game.back.maxTicket) + " 个" +
           std::string(game.back.ballName);
}

// Splits a line into number texts, plus signs and 追加, or names the first
// character that is none of them. The line is full-width folded first: a
// Chinese input method types "０１，０２＋０７". More numbers and plus signs
// than the largest 复式 holds make the line no ticket, and reading stops
// there, so a hostile line costs no more than its own size.
Result<std::vector<Token>> tokenize(std::string_view given, const draw::Game& game) {
    const std::string folded = text::foldFullWidthUtf8(given);
    const std::string_view line = folded;
    const std::size_t maxTokens = static_cast<std::size_t>(
        game.front.maxTicket + game.back.maxTicket + 1 + (game.hasAdditional() ? 1 : 0));
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto startsWithAt = [&](std::string_view what) { return line.substr(i).starts_with(what); };
    while (i < line.size()) {
        if (tokens.size() > maxTokens)
            return fail("号码过多：" + mostNumbers(game));
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '+' || c == '|') {
            tokens.push_back({"+", true});
            ++i;
        } else if (startsWithAt(kEnumerationComma)) {
            i += kEnumerationComma.size();
        } else if (startsWithAt(kAdditional)) {
            tokens.push_back({std::string(kAdditional), false, true});
            i += kAdditional.size();
        } else if (c >= '0' && c <= '9') {
            std::size_t end = i;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                ++end;
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        } else {
            // Name the whole UTF-8 character, not one byte of it.
            std::size_t length = 1;
            while (i + length < line.size() && (line[i + length] & 0xC0) == 0x80)
                ++length;
            return fail("无法识别的字符“" + std::string(line.substr(i, length)) + "”");
        }
    }
    return tokens;
}

// The numbers of one zone, ascending, when all are in its range and none
// repeats.
Result<std::vector<int>> readSide(const std::vector<Token>& tokens, const draw::Zone& zone) {
    const std::string side(zone.ballName);
    std::vector<int> numbers;
    for (const Token& t : tokens) {
        int number = 0;
        if (!draw::readBall(t.text, number))
            return fail("“" + t.text + "”不是一两位数字");
        if (number < 1 || number > zone.numbers)
            return fail(side + " " + t.text + " 超出 1–" + std::to_string(zone.numbers));
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            return fail(side + " " + draw::twoDigits(number) + " 重复");
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

Result<draw::Ticket> parseTicket(std::string_view line, draw::GameId gameId) {
    const draw::Game& game = draw::game(gameId);
    const draw::Zone& front = game.front;
    const draw::Zone& back = game.back;
    Result<std::vector<Token>> tokens = tokenize(line, game);
    if (!tokens)
        return fail(tokens.error());
    bool additional = false;
    if (const auto extra = std::find_if(tokens->begin(), tokens->end(),
                                        [](const Token& t) { return t.additional; });
        extra != tokens->end()) {
        if (!game.hasAdditional())
            return fail(std::string(game.name) + "没有追加");
        if (extra + 1 != tokens->end())
            return fail("“追加”须写在号码最后，且只能有一个");
        additional = true;
        tokens->pop_back();
    }
    const auto plus =
        std::find_if(tokens->begin(), tokens->end(), [](const Token& t) { return t.plus; });
    std::vector<Token> reds(tokens->begin(), plus);
    std::vector<Token> blues;
    if (plus != tokens->end()) {
        blues.assign(plus + 1, tokens->end());
        if (std::any_of(blues.begin(), blues.end(), [](const Token& t) { return t.plus; }))
            return fail("“+”只能有一个");
    } else if (reds.size() == static_cast<std::size_t>(front.drawn + back.drawn)) {
        blues.assign(reds.end() - back.drawn, reds.end());
        reds.resize(static_cast<std::size_t>(front.drawn));
    } else {
        const std::string frontName(front.ballName), backName(back.ballName);
        return fail("没有“+”时须是 " + std::to_string(front.drawn) + " 个" + frontName + "加 " +
                    std::to_string(back.drawn) + " 个" + backName + "，复式请用“+”分开" +
                    frontName + "和" + backName);
    }
    if (reds.size() < static_cast<std::size_t>(front.drawn))
        return fail(std::string(front.ballName) + "不足 " + std::to_string(front.drawn) + " 个");
    if (reds.size() > static_cast<std::size_t>(front.maxTicket))
        return fail(std::string(front.ballName) + "超过 " + std::to_string(front.maxTicket) +
                    " 个");
    if (blues.empty())
        return fail("缺少" + std::string(back.ballName));
    if (blues.size() < static_cast<std::size_t>(back.drawn))
        return fail(std::string(back.ballName) + "不足 " + std::to_string(back.drawn) + " 个");
    if (blues.size() > static_cast<std::size_t>(back.maxTicket))
        return fail(std::string(back.ballName) + "超过 " + std::to_string(back.maxTicket) + " 个");
    Result<std::vector<int>> redNumbers = readSide(reds, front);
    if (!redNumbers)
        return fail(redNumbers.error());
    Result<std::vector<int>> blueNumbers = readSide(blues, back);
    if (!blueNumbers)
        return fail(blueNumbers.error());
    return draw::Ticket{std::move(*redNumbers), std::move(*blueNumbers), gameId, additional};
}

TicketLine ticketLine(std::string_view line, std::size_t lineNumber, draw::GameId game) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return {lineNumber, std::string(line), parseTicket(line, game)};
}

std::vector<TicketLine> parseTickets(std::string_view text, draw::GameId game) {
    std::vector<TicketLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        lines.push_back(ticketLine(line, number, game));
    }
    return lines;
}

std::vector<TicketLine> ticketLines(const std::vector<std::string>& tickets, draw::GameId game) {
    std::vector<TicketLine> lines;
    lines.reserve(tickets.size());
    for (std::size_t i = 0; i < tickets.size(); ++i)
        lines.push_back(ticketLine(tickets[i], i + 1, game));
    return lines;
}

std::string ticketText(const draw::Ticket& ticket) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict, its
    // bug 105651) about " " + string.
    std::string out;
    for (int red : ticket.reds) {
        out += draw::twoDigits(red);
        out += ' ';
    }
    out += '+';
    for (int blue : ticket.blues) {
        out += ' ';
        out += draw::twoDigits(blue);
    }
    if (ticket.additional)
        out += " 追加";
    return out;
}

} // namespace ssq::tickets
