/*
 * Reads typed ticket lines into tickets and writes tickets back as text. parseTicket runs its
 * steps in a fixed order. First tokenize splits the folded line into tokens, and readEnding takes
 * 追加 and the 倍数 off the end. The one "+" (or, without it, the count of numbers) then splits the
 * zones, splitBankers takes each zone's bracketed 胆 off its start, and readZone checks counts,
 * ranges and repeats into the ticket. Each step stops at its first fault with a UTF-8 message;
 * parseTickets and ticketLines keep bad lines with that message.
 */
#include "tickets/ticket_line.h"

#include "draw/number_text.h"
#include "text/codec.h"

#include <algorithm>

namespace ssq::tickets {
namespace {

// The kinds of token that tokenize makes; separators make none.
enum class Kind : std::uint8_t {
    Number,
    Plus,
    Open,       // "(": the zone's 胆 follow
    Close,      // ")"
    Times,      // "×" or "*" before a 倍数
    Fold,       // "倍" after a 倍数
    Additional, // "追加"
};

struct Token {
    Kind kind = Kind::Number;
    // Empty for every kind but Number.
    std::string text; // a number's digits
};

// The separator and marks that are not full-width forms of ASCII ones.
constexpr std::string_view kEnumerationComma = "、";
constexpr std::string_view kAdditional = "追加";
constexpr std::string_view kTimes = "×";
constexpr std::string_view kFold = "倍";

// "一注最多 20 个红球和 16 个蓝球".
std::string mostNumbers(const draw::Game& game) {
    return "一注最多 " + std::to_string(game.front.maxTicket) + " 个" +
           std::string(game.front.ballName) + "和 " + std::to_string(game.back.maxTicket) + " 个" +
           std::string(game.back.ballName);
}

// Splits a line into number texts, plus signs, brackets, the marks of a
// 倍数 and 追加, or names the first character that is none of them. The line
// is full-width folded first: a Chinese input method types "０１，０２＋０７"
// and "（０１）". More tokens than the largest ticket holds make the line no
// ticket, and reading stops there, so a hostile line costs no more than its
// own size.
Result<std::vector<Token>> tokenize(std::string_view given, const draw::Game& game) {
    // Folding first lets every check below compare ASCII bytes, so that "＋" is then "+".
    const std::string folded = text::foldFullWidthUtf8(given);
    const std::string_view line = folded;
    // The numbers, "+", two brackets a zone, "×" and the 倍数, "追加".
    const std::size_t maxTokens =
        static_cast<std::size_t>(game.front.maxTicket + game.back.maxTicket + 1 + 4 + 2 + 1);
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto startsWithAt = [&](std::string_view what) { return line.substr(i).starts_with(what); };
    while (i < line.size()) {
        // Tested before each further character, so a line fails once it holds more than maxTokens
        // tokens and input remains. With 20 reds and 16 blues that limit is 20 + 16 + 8 = 44.
        if (tokens.size() > maxTokens)
            return fail("号码过多：" + mostNumbers(game));
        const char c = line[i];
        // Separators end a number and make no token; "、" is skipped the same way further down.
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '+' || c == '|') {
            tokens.push_back({Kind::Plus, {}});
            ++i;
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? Kind::Open : Kind::Close, {}});
            ++i;
        } else if (c == '*') {
            tokens.push_back({Kind::Times, {}});
            ++i;
        } else if (startsWithAt(kTimes)) {
            tokens.push_back({Kind::Times, {}});
            i += kTimes.size();
        } else if (startsWithAt(kFold)) {
            tokens.push_back({Kind::Fold, {}});
            i += kFold.size();
        } else if (startsWithAt(kEnumerationComma)) {
            i += kEnumerationComma.size();
        } else if (startsWithAt(kAdditional)) {
            tokens.push_back({Kind::Additional, {}});
            i += kAdditional.size();
        } else if (c >= '0' && c <= '9') {
            // A run of digits is one token whatever its length: "007" stays "007", and readBall or
            // readMultiple judges it later.
            std::size_t end = i;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                ++end;
            tokens.push_back({Kind::Number, std::string(line.substr(i, end - i))});
            i = end;
        } else {
            // Name the whole UTF-8 character, not one byte of it.
            std::size_t length = 1;
            // UTF-8 continuation bytes have 10 as their top bits, so they are taken along with the
            // lead byte.
            while (i + length < line.size() && (line[i + length] & 0xC0) == 0x80)
                ++length;
            return fail("无法识别的字符“" + std::string(line.substr(i, length)) + "”");
        }
    }
    return tokens;
}

bool any(const std::vector<Token>& tokens, Kind kind) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const Token& t) { return t.kind == kind; });
}

// 倍数 as written after "×" or before "倍": 1..MaxMultiple.
Result<int> readMultiple(const std::string& digits) {
    // Leading zeros are dropped first. The npos from an all-zero string is clamped to its size,
    // which gives an empty value.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string_view value = std::string_view(digits).substr(first);
    // "03" gives 3, while "0", "00" and "100" fail.
    if (value.empty() || value.size() > 2)
        return fail("倍数须是 1–" + std::to_string(draw::MaxMultiple) + "，得到“" + digits + "”");
    return std::stoi(std::string(value));
}

// Takes the marks after the numbers off the end of `tokens`: "追加" and one
// 倍数 ("×3", "*3", "3倍"), in either order.
Result<> readEnding(std::vector<Token>& tokens, const draw::Game& game, draw::Ticket& ticket) {
    // Checked before the loop, so 追加 anywhere in a game without it names that fault first.
    if (any(tokens, Kind::Additional) && !game.hasAdditional())
        return fail(std::string(game.name) + "没有追加");
    bool multiple = false;
    // Peels marks off the end one at a time: "07 ×3 追加" loses 追加, then "×3", then stops at the
    // number 07.
    while (!tokens.empty()) {
        const std::size_t n = tokens.size();
        std::string digits;
        if (tokens[n - 1].kind == Kind::Additional) {
            // A second 追加 at the end stops the peeling, so the check after the loop reports it.
            if (ticket.additional)
                break;
            ticket.additional = true;
            tokens.pop_back();
            continue;
        }
        if (n >= 2 && tokens[n - 2].kind == Kind::Times && tokens[n - 1].kind == Kind::Number)
            digits = tokens[n - 1].text;
        else if (n >= 2 && tokens[n - 2].kind == Kind::Number && tokens[n - 1].kind == Kind::Fold)
            digits = tokens[n - 2].text;
        else
            break;
        // "×2 ×3" reaches this point on its second 倍数.
        if (multiple)
            return fail("倍数只能写一个");
        Result<int> times = readMultiple(digits);
        if (!times)
            return fail(times.error());
        ticket.multiple = *times;
        multiple = true;
        // Both tokens of the 倍数 go: the mark and its digits.
        tokens.resize(n - 2);
    }
    // Any mark still here was not at the end, or was repeated.
    if (any(tokens, Kind::Additional))
        return fail("“追加”须写在号码最后，且只能有一个");
    if (any(tokens, Kind::Times) || any(tokens, Kind::Fold))
        return fail("倍数须写在号码最后，如“×3”“*3”或“3倍”");
    return {};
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
        // Repeats are found before sorting, among the numbers read so far.
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            return fail(side + " " + draw::twoDigits(number) + " 重复");
        numbers.push_back(number);
    }
    // Ascending order lets readZone binary-search the 拖 and lets ticketText write numbers in
    // order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// One zone's tokens: the 胆 in brackets at its start, if any, and the rest.
struct ZoneTokens {
    std::vector<Token> bankers;
    std::vector<Token> others;
    bool bracketed = false;
};

Result<ZoneTokens> splitBankers(std::vector<Token> tokens, const draw::Zone& zone) {
    ZoneTokens zoneTokens;
    auto rest = tokens.begin();
    // Only a bracket at the zone's very start opens 胆. The numbers after it run to the first other
    // token, which must be ")", so "(01 (04" fails here.
    if (rest != tokens.end() && rest->kind == Kind::Open) {
        const auto close = std::find_if(rest + 1, tokens.end(),
                                        [](const Token& t) { return t.kind != Kind::Number; });
        if (close == tokens.end() || close->kind != Kind::Close)
            return fail(std::string(zone.name) + "的括号没有配对");
        zoneTokens.bankers.assign(rest + 1, close);
        zoneTokens.bracketed = true;
        rest = close + 1;
    }
    zoneTokens.others.assign(rest, tokens.end());
    // Any bracket left means a second group or 胆 after 拖, e.g. "01 (04)".
    if (any(zoneTokens.others, Kind::Open) || any(zoneTokens.others, Kind::Close))
        return fail(std::string(zone.name) + "的胆码须写在括号里，放在拖码前面");
    return zoneTokens;
}

// The zone's numbers of `ticket`: `drawn` to maxTicket numbers, or the 胆 and
// 拖 of a 胆拖 by the zone's rules.
Result<> readZone(const ZoneTokens& tokens, const draw::Game& game, const draw::Zone& zone,
                  std::vector<int>& others, std::vector<int>& bankers) {
    const std::string ball(zone.ballName);
    // A bracketed zone's counts are checked only after reading, against maxBankers, minWithBankers
    // and maxTicket. An unbracketed zone needs drawn to maxTicket numbers, e.g. 6–20 reds.
    if (tokens.bracketed) {
        if (zone.maxBankers == 0)
            return fail(std::string(game.name) + "的" + std::string(zone.name) + "没有胆码");
        if (tokens.bankers.empty())
            return fail(std::string(zone.name) + "的括号里没有胆码");
    } else {
        if (tokens.others.empty())
            return fail("缺少" + ball);
        if (tokens.others.size() < static_cast<std::size_t>(zone.drawn))
            return fail(ball + "不足 " + std::to_string(zone.drawn) + " 个");
        if (tokens.others.size() > static_cast<std::size_t>(zone.maxTicket))
            return fail(ball + "超过 " + std::to_string(zone.maxTicket) + " 个");
    }
    Result<std::vector<int>> read = readSide(tokens.others, zone);
    if (!read)
        return fail(read.error());
    others = std::move(*read);
    if (!tokens.bracketed)
        return {};
    read = readSide(tokens.bankers, zone);
    if (!read)
        return fail(read.error());
    bankers = std::move(*read);
    // Both lists are sorted, so each 胆 is looked up among the 拖 by binary search.
    for (int banker : bankers)
        if (std::binary_search(others.begin(), others.end(), banker))
            return fail(ball + " " + draw::twoDigits(banker) + " 既是胆码又是拖码");
    const std::string name(zone.name);
    // More 胆 than the zone allows fails even where the total is in range.
    if (bankers.size() > static_cast<std::size_t>(zone.maxBankers))
        return fail(name + "胆码最多 " + std::to_string(zone.maxBankers) + " 个，这里有 " +
                    std::to_string(bankers.size()) + " 个");
    // 胆 and 拖 together must reach minWithBankers and stay within maxTicket.
    const std::size_t all = bankers.size() + others.size();
    if (all < static_cast<std::size_t>(zone.minWithBankers))
        return fail("胆拖的" + name + "胆码加拖码至少 " + std::to_string(zone.minWithBankers) +
                    " 个，这里只有 " + std::to_string(all) + " 个");
    if (all > static_cast<std::size_t>(zone.maxTicket))
        return fail(ball + "超过 " + std::to_string(zone.maxTicket) + " 个");
    return {};
}

} // namespace

Result<draw::Ticket> parseTicket(std::string_view line, draw::GameId gameId) {
    const draw::Game& game = draw::game(gameId);
    const draw::Zone& front = game.front;
    const draw::Zone& back = game.back;
    Result<std::vector<Token>> tokens = tokenize(line, game);
    if (!tokens)
        return fail(tokens.error());
    draw::Ticket ticket;
    ticket.game = gameId;
    // Marks come off first, so "×3" or "追加" are never read as back-zone numbers.
    if (Result<> ending = readEnding(*tokens, game, ticket); !ending)
        return fail(ending.error());
    const auto plus = std::find_if(tokens->begin(), tokens->end(),
                                   [](const Token& t) { return t.kind == Kind::Plus; });
    // Everything before the first "+" is the front zone; when there is no "+", that is the whole
    // line.
    std::vector<Token> reds(tokens->begin(), plus);
    std::vector<Token> blues;
    if (plus != tokens->end()) {
        blues.assign(plus + 1, tokens->end());
        if (any(blues, Kind::Plus))
            return fail("“+”只能有一个");
    } else if (any(reds, Kind::Open) || any(reds, Kind::Close)) {
        return fail("胆拖须用“+”分开" + std::string(front.ballName) + "和" +
                    std::string(back.ballName));
    } else if (reds.size() == static_cast<std::size_t>(front.drawn + back.drawn)) {
        blues.assign(reds.end() - back.drawn, reds.end());
        reds.resize(static_cast<std::size_t>(front.drawn));
    } else {
        const std::string frontName(front.ballName), backName(back.ballName);
        return fail("没有“+”时须是 " + std::to_string(front.drawn) + " 个" + frontName + "加 " +
                    std::to_string(back.drawn) + " 个" + backName + "，复式请用“+”分开" +
                    frontName + "和" + backName);
    }
    // Each zone's brackets are settled before any number is read, so a bracket fault is reported
    // ahead of a range fault.
    Result<ZoneTokens> frontTokens = splitBankers(std::move(reds), front);
    if (!frontTokens)
        return fail(frontTokens.error());
    Result<ZoneTokens> backTokens = splitBankers(std::move(blues), back);
    if (!backTokens)
        return fail(backTokens.error());
    if (Result<> read = readZone(*frontTokens, game, front, ticket.reds, ticket.redBankers); !read)
        return fail(read.error());
    if (Result<> read = readZone(*backTokens, game, back, ticket.blues, ticket.blueBankers); !read)
        return fail(read.error());
    // A 胆拖 has its 胆 in the front zone; the back's one 胆 (大乐透) comes with them.
    if (!ticket.blueBankers.empty() && ticket.redBankers.empty())
        return fail(std::string(back.name) + "有胆码时" + std::string(front.name) + "须有 1–" +
                    std::to_string(front.maxBankers) + " 个胆码");
    return ticket;
}

TicketLine ticketLine(std::string_view line, std::size_t lineNumber, draw::GameId game) {
    // A CR LF line end loses its CR too, so text holds the line without its break.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return {lineNumber, std::string(line), parseTicket(line, game)};
}

std::vector<TicketLine> parseTickets(std::string_view text, draw::GameId game) {
    std::vector<TicketLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        // Blank lines are counted before being skipped, so line numbers match the text's own
        // lines.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without "\n" takes the rest of the text; a text ending in "\n" adds no empty
        // line.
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
    // No blank skipping here: every entry becomes a line, numbered by its position.
    for (std::size_t i = 0; i < tickets.size(); ++i)
        lines.push_back(ticketLine(tickets[i], i + 1, game));
    return lines;
}

std::string ticketText(const draw::Ticket& ticket) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict, its
    // bug 105651) about " " + string.
    std::string out;
    // A space goes before each piece except the first and any piece right after "(", giving "(01
    // 04) 16".
    auto append = [&out](std::string_view piece) {
        if (!out.empty() && out.back() != '(')
            out += ' ';
        out += piece;
    };
    auto zone = [&](const std::vector<int>& bankers, const std::vector<int>& others) {
        if (!bankers.empty()) {
            append("(");
            for (int number : bankers)
                append(draw::twoDigits(number));
            // ")" is added directly, so it follows the last 胆 with no space.
            out += ')';
        }
        for (int number : others)
            append(draw::twoDigits(number));
    };
    zone(ticket.redBankers, ticket.reds);
    append("+");
    zone(ticket.blueBankers, ticket.blues);
    if (ticket.additional)
        append("追加");
    // A 倍数 of 1 is not written.
    if (ticket.multiple > 1)
        append("×" + std::to_string(ticket.multiple));
    return out;
}

} // namespace ssq::tickets
