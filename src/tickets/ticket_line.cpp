#include "tickets/ticket_line.h"

#include "draw/number_text.h"
#include "text/codec.h"

#include <algorithm>

namespace ssq::tickets {
namespace {

struct Token {
    std::string text;
    bool plus = false;
};

// The one separator that is not a full-width form of an ASCII one.
constexpr std::string_view kEnumerationComma = "、";

// More numbers and plus signs than the largest 复式 holds: the line is no
// ticket, and reading stops there, so a hostile line costs no more than its
// own size.
constexpr std::size_t kMaxTokens = draw::MaxTicketReds + draw::BlueNumbers + 1;

// Splits a line into number texts and plus signs, or names the first
// character that is neither. The line is full-width folded first: a Chinese
// input method types "０１，０２＋０７".
Result<std::vector<Token>> tokenize(std::string_view given) {
    const std::string folded = text::foldFullWidthUtf8(given);
    const std::string_view line = folded;
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto startsWithAt = [&](std::string_view what) { return line.substr(i).starts_with(what); };
    while (i < line.size()) {
        if (tokens.size() > kMaxTokens)
            return fail("号码过多：一注最多 " + std::to_string(draw::MaxTicketReds) + " 个红球和 " +
                        std::to_string(draw::BlueNumbers) + " 个蓝球");
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '+' || c == '|') {
            tokens.push_back({"+", true});
            ++i;
        } else if (startsWithAt(kEnumerationComma)) {
            i += kEnumerationComma.size();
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

// The numbers of one side, ascending, when all are in 1..highest and none
// repeats.
Result<std::vector<int>> readSide(const std::vector<Token>& tokens, std::string_view side,
                                  int highest) {
    std::vector<int> numbers;
    for (const Token& t : tokens) {
        int number = 0;
        if (!draw::readBall(t.text, number))
            return fail("“" + t.text + "”不是一两位数字");
        if (number < 1 || number > highest)
            return fail(std::string(side) + " " + t.text + " 超出 1–" + std::to_string(highest));
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            return fail(std::string(side) + " " + draw::twoDigits(number) + " 重复");
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

Result<draw::Ticket> parseTicket(std::string_view line) {
    Result<std::vector<Token>> tokens = tokenize(line);
    if (!tokens)
        return fail(tokens.error());
    const auto plus =
        std::find_if(tokens->begin(), tokens->end(), [](const Token& t) { return t.plus; });
    std::vector<Token> reds(tokens->begin(), plus);
    std::vector<Token> blues;
    if (plus != tokens->end()) {
        blues.assign(plus + 1, tokens->end());
        if (std::any_of(blues.begin(), blues.end(), [](const Token& t) { return t.plus; }))
            return fail("“+”只能有一个");
    } else if (reds.size() == draw::RedsPerDraw + 1) {
        blues.push_back(reds.back());
        reds.pop_back();
    } else {
        return fail("没有“+”时须是 6 个红球加 1 个蓝球，复式请用“+”分开红球和蓝球");
    }
    if (reds.size() < draw::RedsPerDraw)
        return fail("红球不足 " + std::to_string(draw::RedsPerDraw) + " 个");
    if (reds.size() > draw::MaxTicketReds)
        return fail("红球超过 " + std::to_string(draw::MaxTicketReds) + " 个");
    if (blues.empty())
        return fail("缺少蓝球");
    Result<std::vector<int>> redNumbers = readSide(reds, "红球", draw::RedNumbers);
    if (!redNumbers)
        return fail(redNumbers.error());
    Result<std::vector<int>> blueNumbers = readSide(blues, "蓝球", draw::BlueNumbers);
    if (!blueNumbers)
        return fail(blueNumbers.error());
    return draw::Ticket{std::move(*redNumbers), std::move(*blueNumbers)};
}

TicketLine ticketLine(std::string_view line, std::size_t lineNumber) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return {lineNumber, std::string(line), parseTicket(line)};
}

std::vector<TicketLine> parseTickets(std::string_view text) {
    std::vector<TicketLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        lines.push_back(ticketLine(line, number));
    }
    return lines;
}

std::vector<TicketLine> ticketLines(const std::vector<std::string>& tickets) {
    std::vector<TicketLine> lines;
    lines.reserve(tickets.size());
    for (std::size_t i = 0; i < tickets.size(); ++i)
        lines.push_back(ticketLine(tickets[i], i + 1));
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
    return out;
}

} // namespace ssq::tickets
