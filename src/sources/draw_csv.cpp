#include "sources/draw_csv.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"
#include "draw/prize_rules.h"
#include "text/csv.h"

#include <algorithm>
#include <optional>

namespace ssq::sources {
namespace {

using draw::GameId;

// What a column holds; `place` is the ball's place (0-based) for Front and
// Back and the prize level (1-based) for the three prize kinds, of the
// level's 追加 row where `additional`.
struct Column {
    enum Kind { Game, Period, Date, Front, Back, Sales, Pool, Winners, Amount, Note } kind;
    int place = 0;
    bool additional = false;
};

struct NamedColumn {
    std::string name;
    Column column;
};

enum class Form { Export, Bundled };

// The name of a number column: the zone's name and the place ("红球1",
// "前区2"), the name alone for a zone of one number ("蓝球"); the bundled
// history's r1.., b1...
std::string numberName(Form form, const draw::Zone& zone, bool front, int place) {
    // Appended to a named string: GCC 12 at -O3 warns (-Wrestrict, a false
    // alarm) on a literal prefixed to a temporary string.
    std::string name =
        form == Form::Bundled ? std::string(front ? "r" : "b") : std::string(zone.name);
    if (form == Form::Bundled || zone.drawn != 1)
        name += std::to_string(place + 1);
    return name;
}

// The columns of a form of `game`, in its order: the export's, or the
// bundled history's, whose order is also that of a file without column names.
std::vector<NamedColumn> columnsOf(Form form, GameId game) {
    const draw::Game& rules = draw::game(game);
    const bool exported = form == Form::Export;
    const auto named = [exported](std::string ours, std::string bundled) {
        return exported ? ours : bundled;
    };
    std::vector<NamedColumn> columns;
    if (exported)
        columns.push_back({"彩种", {Column::Game}});
    columns.push_back({named("期号", "issue"), {Column::Period}});
    columns.push_back({named("日期", "date"), {Column::Date}});
    for (int i = 0; i < rules.front.drawn; ++i)
        columns.push_back({numberName(form, rules.front, true, i), {Column::Front, i}});
    for (int i = 0; i < rules.back.drawn; ++i)
        columns.push_back({numberName(form, rules.back, false, i), {Column::Back, i}});
    columns.push_back({named("销售额", "sales"), {Column::Sales}});
    columns.push_back({named("奖池", "pool"), {Column::Pool}});
    const auto row = [&](int level, bool additional) {
        const std::string name = std::string(rules.levelName(level)) + (additional ? "追加" : "");
        const std::string number = std::to_string(level);
        columns.push_back(
            {named(name + "注数", "n" + number), {Column::Winners, level, additional}});
        columns.push_back(
            {named(name + "奖金", "m" + number), {Column::Amount, level, additional}});
        if (exported)
            columns.push_back({name + "说明", {Column::Note, level, additional}});
    };
    for (int level = 1; level <= rules.tableLevels; ++level) {
        row(level, false);
        // The bundled history has no 追加 rows.
        if (exported && rules.hasAdditional() && level <= draw::MaxAdditionalLevels)
            row(level, true);
    }
    return columns;
}

// A known column name: what it holds, and the game whose numbers it names
// (none for the columns every game has).
struct KnownColumn {
    Column column;
    std::optional<GameId> numbersOf;
};

std::optional<KnownColumn> columnNamed(std::string_view name) {
    static const auto known = [] {
        std::vector<std::pair<NamedColumn, std::optional<GameId>>> all;
        for (const GameId game : draw::kGames)
            for (const Form form : {Form::Export, Form::Bundled})
                for (NamedColumn& c : columnsOf(form, game)) {
                    const bool number =
                        c.column.kind == Column::Front || c.column.kind == Column::Back;
                    // r1..r5 and b1 are both games': the columns a file has tell.
                    const bool shared = form == Form::Bundled;
                    all.emplace_back(std::move(c), number && !shared ? std::optional<GameId>(game)
                                                                     : std::nullopt);
                }
        return all;
    }();
    for (const auto& [c, game] : known)
        if (c.name == name)
            return KnownColumn{c.column, game};
    return std::nullopt;
}

// Where each value of a line is: the field's index for each value of a draw.
struct Layout {
    GameId game = GameId::Ssq; // whose numbers the columns hold
    std::optional<std::size_t> gameCode, period, date, sales, pool;
    std::array<std::optional<std::size_t>, draw::MaxFrontDrawn> front{};
    std::array<std::optional<std::size_t>, draw::MaxBackDrawn> back{};
    struct Level {
        std::optional<std::size_t> winners, amount, note;
    };
    std::array<Level, draw::MaxPrizeLevels> levels{};
    std::array<Level, draw::MaxAdditionalLevels> additional{};

    std::optional<std::size_t>& of(const Column& c) {
        Level& row = c.additional ? additional[static_cast<std::size_t>(c.place - 1)]
                                  : levels[static_cast<std::size_t>(std::max(c.place, 1) - 1)];
        switch (c.kind) {
        case Column::Game:
            return gameCode;
        case Column::Period:
            return period;
        case Column::Date:
            return date;
        case Column::Front:
            return front[static_cast<std::size_t>(c.place)];
        case Column::Back:
            return back[static_cast<std::size_t>(c.place)];
        case Column::Sales:
            return sales;
        case Column::Pool:
            return pool;
        case Column::Winners:
            return row.winners;
        case Column::Amount:
            return row.amount;
        default:
            return row.note;
        }
    }

    // The fields a line needs before it can hold a draw.
    std::size_t fieldsNeeded() const {
        std::size_t needed = std::max(*period, *date);
        const draw::Game& rules = draw::game(game);
        for (int i = 0; i < rules.front.drawn; ++i)
            needed = std::max(needed, *front[static_cast<std::size_t>(i)]);
        for (int i = 0; i < rules.back.drawn; ++i)
            needed = std::max(needed, *back[static_cast<std::size_t>(i)]);
        return needed + 1;
    }
};

// The layout of a file without column names: 双色球's bundled order.
Layout positional() {
    Layout layout;
    const std::vector<NamedColumn> columns = columnsOf(Form::Bundled, GameId::Ssq);
    for (std::size_t i = 0; i < columns.size(); ++i)
        layout.of(columns[i].column) = i;
    return layout;
}

// "红球 6 个、蓝球 1 个": the numbers of a draw of `game`.
std::string numbersText(const draw::Game& game) {
    return std::string(game.front.name) + " " + std::to_string(game.front.drawn) + " 个、" +
           std::string(game.back.name) + " " + std::to_string(game.back.drawn) + " 个";
}

// The game whose numbers the named columns hold: the one named by them
// (红球.. or 前区..), else, for the bundled names, the one whose count of
// numbers they are (r6 and one b: 双色球; five r and b2: 大乐透).
Result<GameId> gameOfColumns(const Layout& layout, const std::vector<GameId>& named) {
    if (!named.empty()) {
        const auto other =
            std::ranges::find_if(named, [&](GameId g) { return g != named.front(); });
        if (other != named.end())
            return fail("号码列里既有" + std::string(draw::game(named.front()).name) + "的也有" +
                        std::string(draw::game(*other).name) + "的");
        return named.front();
    }
    return layout.front[draw::MaxFrontDrawn - 1] || !layout.back[1] ? GameId::Ssq : GameId::Dlt;
}

// The layout a line of column names gives, or why it gives none. A line
// that names none of the columns is not ours: the fields are then read in the
// bundled order, as they always were.
Result<Layout> layoutOf(const std::vector<std::string>& names) {
    Layout layout;
    bool anyKnown = false;
    std::vector<GameId> numbersOf;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<KnownColumn> known = columnNamed(names[i]);
        if (!known)
            continue;
        anyKnown = true;
        if (known->numbersOf)
            numbersOf.push_back(*known->numbersOf);
        std::optional<std::size_t>& at = layout.of(known->column);
        if (at)
            return fail("列“" + names[i] + "”出现了两次");
        at = i;
    }
    if (!anyKnown)
        return positional();
    const Result<GameId> game = gameOfColumns(layout, numbersOf);
    if (!game)
        return fail(game.error());
    layout.game = *game;
    std::vector<std::string> missing;
    if (!layout.period)
        missing.emplace_back("期号");
    if (!layout.date)
        missing.emplace_back("日期");
    // Named as the export names them, whichever names the file uses.
    const draw::Game& rules = draw::game(layout.game);
    for (int i = 0; i < rules.front.drawn; ++i)
        if (!layout.front[static_cast<std::size_t>(i)])
            missing.push_back(numberName(Form::Export, rules.front, true, i));
    for (int i = 0; i < rules.back.drawn; ++i)
        if (!layout.back[static_cast<std::size_t>(i)])
            missing.push_back(numberName(Form::Export, rules.back, false, i));
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing)
            list += (list.empty() ? "" : "、") + name;
        return fail("缺少列 " + list);
    }
    // More numbers than the game draws (r1..r6 with b1 and b2).
    const auto beyond = [](const auto& places, int drawn) {
        return std::any_of(places.begin() + drawn, places.end(),
                           [](const std::optional<std::size_t>& at) { return at.has_value(); });
    };
    if (beyond(layout.front, rules.front.drawn) || beyond(layout.back, rules.back.drawn))
        return fail("号码列多于" + std::string(rules.name) + "的" + numbersText(rules));
    return layout;
}

// A field of the line, empty where the line has no such column or is shorter.
std::string_view field(const std::vector<std::string>& fields,
                       const std::optional<std::size_t>& at) {
    return at && *at < fields.size() ? std::string_view(fields[*at]) : std::string_view();
}

// A text cell as the export writes it: a leading "'" is doubled, so that the
// one csvRecord puts before a formula-like text can be taken off again.
std::string textCell(const std::string& text) {
    return text.starts_with('\'') ? "'" + text : text;
}

std::string fromTextCell(std::string_view cell) {
    if (cell.starts_with('\''))
        cell.remove_prefix(1);
    return std::string(cell);
}

// The numbers of a line of the layout's game, or why they are none: the
// period five or seven digits (five gain the century), each zone's numbers
// within the zone and different. Each zone comes back ascending.
Result<draw::Draw> numbersOf(const std::vector<std::string>& f, const Layout& at) {
    draw::Draw made = draw::blankDraw(at.game);
    const draw::Game& rules = draw::game(at.game);
    const std::string_view period = field(f, at.period);
    if (!draw::readShortOrLongPeriod(period, made.period))
        return fail("期号“" + std::string(period) + "”不是 5 或 7 位数字");
    made.date = std::string(field(f, at.date));
    const auto zone = [&f](auto& numbers, const auto& places, const draw::Zone& z) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (!draw::readBall(field(f, places[i]), numbers[i]) || numbers[i] < 1 ||
                numbers[i] > z.numbers)
                return false;
        std::sort(numbers.begin(), numbers.end());
        return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
    };
    if (!zone(made.reds, at.front, rules.front) || !zone(made.blues, at.back, rules.back))
        return fail("号码超出范围或重复");
    return made;
}

// The line's amounts and prize table into `d`, or why they cannot be read.
// Values of a level the draw did not have are left out.
Result<> readAmounts(const std::vector<std::string>& f, const Layout& at, draw::Draw& d) {
    if (!draw::readAmount(field(f, at.sales), d.sales) ||
        !draw::readAmount(field(f, at.pool), d.pool))
        return fail("销售额或奖池不是金额");
    const draw::Game& rules = draw::game(d.game);
    const auto read = [&](int level, bool additional) -> Result<> {
        const std::size_t index = static_cast<std::size_t>(level - 1);
        const Layout::Level& cells = additional ? at.additional[index] : at.levels[index];
        draw::PrizeLevel& row =
            additional ? d.prizes.additionalLevel(level) : d.prizes.level(level);
        if (!draw::readAmount(field(f, cells.winners), row.winners) ||
            !draw::readAmount(field(f, cells.amount), row.amount))
            return fail(std::string(rules.levelName(level)) + (additional ? "追加" : "") +
                        "的注数或奖金不是数目");
        row.note = fromTextCell(field(f, cells.note));
        if (!draw::levelExisted(rules, level, d.period))
            row = draw::PrizeLevel{};
        return {};
    };
    for (int level = 1; level <= rules.tableLevels; ++level)
        if (Result<> row = read(level, false); !row)
            return row;
    if (rules.hasAdditional())
        for (int level = 1; level <= draw::MaxAdditionalLevels; ++level)
            if (Result<> row = read(level, true); !row)
                return row;
    return {};
}

} // namespace

bool startsAsHistoryCsv(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::vector<std::vector<std::string>> records = text::parseCsv(first);
    if (records.empty())
        return false;
    return std::any_of(records[0].begin(), records[0].end(), [](const std::string& name) {
        const std::optional<KnownColumn> known = columnNamed(name);
        return known && known->column.kind == Column::Period;
    });
}

HistoryFile readHistoryCsv(std::string_view text) {
    HistoryFile file;
    const std::vector<std::vector<std::string>> records = text::parseCsv(text);
    if (records.empty())
        return file;
    const std::vector<std::string>& first = records[0];
    const bool header = first[0].empty() || first[0][0] < '0' || first[0][0] > '9';
    const Result<Layout> layout = header ? layoutOf(first) : Result<Layout>(positional());
    if (!layout) {
        file.errors.push_back("第 1 行：" + layout.error());
        return file;
    }
    file.game = layout->game;
    const draw::Game& rules = draw::game(layout->game);
    const std::size_t needed = layout->fieldsNeeded();
    for (std::size_t i = header ? 1 : 0; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i];
        const std::string where = "第 " + std::to_string(i + 1) + " 行：";
        if (f.size() < needed) {
            file.errors.push_back(where + "字段不足 " + std::to_string(needed) + " 个");
            continue;
        }
        // The line's game is the one whose numbers the columns hold.
        if (const std::string_view code = field(f, layout->gameCode);
            layout->gameCode && code != rules.shortName) {
            const std::optional<GameId> named = draw::gameNamed(code);
            file.errors.push_back(
                where + "彩种“" + std::string(code) + "”不是" + std::string(rules.name) + "（" +
                std::string(rules.shortName) + "）" +
                (named && *named != layout->game
                     ? "：这一行的号码是" + std::string(rules.name) + "的" + numbersText(rules) +
                           "，" + std::string(draw::game(*named).name) + "是" +
                           numbersText(draw::game(*named))
                     : std::string()));
            continue;
        }
        Result<draw::Draw> d = numbersOf(f, *layout);
        if (!d) {
            file.errors.push_back(where + d.error());
            continue;
        }
        if (const Result<> amounts = readAmounts(f, *layout, *d); !amounts)
            file.errors.push_back(where + amounts.error());
        else if (const Result<> checked = draw::checkDraw(*d); !checked)
            file.errors.push_back(where + "不是可信的开奖（" + checked.error() + "）");
        else
            file.draws.push_back(std::move(*d));
    }
    return file;
}

std::string historyCsv(std::span<const draw::Draw> draws, GameId game) {
    const auto amount = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string();
    };
    const draw::Game& rules = draw::game(game);
    const std::vector<NamedColumn> columns = columnsOf(Form::Export, game);
    std::vector<std::string> names;
    for (const NamedColumn& c : columns)
        names.push_back(c.name);
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(names);
    for (const draw::Draw& d : draws) {
        if (d.game != game)
            continue;
        std::vector<std::string> fields{std::string(rules.shortName), std::to_string(d.period),
                                        d.date};
        for (int number : d.reds)
            fields.push_back(draw::twoDigits(number));
        for (int number : d.blues)
            fields.push_back(draw::twoDigits(number));
        fields.push_back(amount(d.sales));
        fields.push_back(amount(d.pool));
        // The table as a store keeps it, whichever reader gave it: "0 0" (nobody
        // won) is 0 winners and no amount.
        draw::PrizeTable table = d.prizes;
        (void)draw::tidyPrizeTable(rules, table, d.period);
        // The prize columns in the export's order: each level, then its 追加 row.
        for (const NamedColumn& c : columns) {
            if (c.column.kind != Column::Winners)
                continue;
            const int level = c.column.place;
            const draw::PrizeLevel& row =
                c.column.additional ? table.additionalLevel(level) : table.level(level);
            if (draw::levelExisted(rules, level, d.period))
                fields.insert(fields.end(),
                              {amount(row.winners), amount(row.amount), textCell(row.note)});
            else
                fields.insert(fields.end(), {"", "", ""});
        }
        out += text::csvRecord(fields);
    }
    return out;
}

} // namespace ssq::sources
