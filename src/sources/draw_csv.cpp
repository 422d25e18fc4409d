#include "sources/draw_csv.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"
#include "draw/prize_rules.h"
#include "text/csv.h"

#include <algorithm>
#include <optional>

namespace ssq::sources {
namespace {

// What a column holds; `place` is the ball's place (0-based) for Red and the
// prize level (1-based) for the three prize kinds.
struct Column {
    enum Kind { Game, Period, Date, Red, Blue, Sales, Pool, Winners, Amount, Note } kind;
    int place = 0;
};

struct NamedColumn {
    std::string name;
    Column column;
};

enum class Form { Export, Bundled };

// The columns of a form, in its order: the export's, or the bundled
// history's, whose order is also that of a file without column names.
std::vector<NamedColumn> columnsOf(Form form) {
    const bool exported = form == Form::Export;
    const auto named = [exported](std::string ours, std::string bundled) {
        return exported ? ours : bundled;
    };
    std::vector<NamedColumn> columns;
    if (exported)
        columns.push_back({"彩种", {Column::Game}});
    columns.push_back({named("期号", "issue"), {Column::Period}});
    columns.push_back({named("日期", "date"), {Column::Date}});
    for (int i = 0; i < draw::RedsPerDraw; ++i)
        columns.push_back({named("红球", "r") + std::to_string(i + 1), {Column::Red, i}});
    columns.push_back({named("蓝球", "b1"), {Column::Blue}});
    columns.push_back({named("销售额", "sales"), {Column::Sales}});
    columns.push_back({named("奖池", "pool"), {Column::Pool}});
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const std::string name(draw::prizeLevelName(level));
        const std::string number = std::to_string(level);
        columns.push_back({named(name + "注数", "n" + number), {Column::Winners, level}});
        columns.push_back({named(name + "奖金", "m" + number), {Column::Amount, level}});
        if (exported)
            columns.push_back({name + "说明", {Column::Note, level}});
    }
    return columns;
}

std::optional<Column> columnNamed(std::string_view name) {
    static const std::vector<NamedColumn> exported = columnsOf(Form::Export);
    static const std::vector<NamedColumn> bundled = columnsOf(Form::Bundled);
    for (const std::vector<NamedColumn>* known : {&exported, &bundled})
        for (const NamedColumn& c : *known)
            if (c.name == name)
                return c.column;
    return std::nullopt;
}

// Where each value of a line is: the field's index for each value of a draw.
struct Layout {
    std::optional<std::size_t> game, period, date, blue, sales, pool;
    std::array<std::optional<std::size_t>, draw::RedsPerDraw> reds{};
    struct Level {
        std::optional<std::size_t> winners, amount, note;
    };
    std::array<Level, draw::PrizeLevels> levels{};

    std::optional<std::size_t>& of(const Column& c) {
        switch (c.kind) {
        case Column::Game:
            return game;
        case Column::Period:
            return period;
        case Column::Date:
            return date;
        case Column::Red:
            return reds[static_cast<std::size_t>(c.place)];
        case Column::Blue:
            return blue;
        case Column::Sales:
            return sales;
        case Column::Pool:
            return pool;
        case Column::Winners:
            return levels[static_cast<std::size_t>(c.place - 1)].winners;
        case Column::Amount:
            return levels[static_cast<std::size_t>(c.place - 1)].amount;
        default:
            return levels[static_cast<std::size_t>(c.place - 1)].note;
        }
    }

    // The fields a line needs before it can hold a draw.
    std::size_t fieldsNeeded() const {
        std::size_t needed = std::max({*period, *date, *blue});
        for (const auto& red : reds)
            needed = std::max(needed, *red);
        return needed + 1;
    }
};

Layout positional() {
    Layout layout;
    const std::vector<NamedColumn> columns = columnsOf(Form::Bundled);
    for (std::size_t i = 0; i < columns.size(); ++i)
        layout.of(columns[i].column) = i;
    return layout;
}

// The layout a line of column names gives, or why it gives none. A line
// that names none of the columns is not ours: the fields are then read in the
// bundled order, as they always were.
Result<Layout> layoutOf(const std::vector<std::string>& names) {
    Layout layout;
    bool anyKnown = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<Column> column = columnNamed(names[i]);
        if (!column)
            continue;
        anyKnown = true;
        std::optional<std::size_t>& at = layout.of(*column);
        if (at)
            return fail("列“" + names[i] + "”出现了两次");
        at = i;
    }
    if (!anyKnown)
        return positional();
    std::vector<std::string> missing;
    if (!layout.period)
        missing.emplace_back("期号");
    if (!layout.date)
        missing.emplace_back("日期");
    for (std::size_t i = 0; i < layout.reds.size(); ++i)
        if (!layout.reds[i])
            missing.push_back("红球" + std::to_string(i + 1));
    if (!layout.blue)
        missing.emplace_back("蓝球");
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing)
            list += (list.empty() ? "" : "、") + name;
        return fail("缺少列 " + list);
    }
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

// The numbers of a line, or why they are none: the period five or seven
// digits (five gain the century), the reds 1..RedNumbers and different, the
// blue 1..BlueNumbers. Reds come back ascending.
Result<draw::Draw> numbersOf(const std::vector<std::string>& f, const Layout& at) {
    draw::Draw made;
    const std::string_view period = field(f, at.period);
    if (!draw::readShortOrLongPeriod(period, made.period))
        return fail("期号“" + std::string(period) + "”不是 5 或 7 位数字");
    made.date = std::string(field(f, at.date));
    bool numbersOk = true;
    for (std::size_t i = 0; i < made.reds.size(); ++i)
        numbersOk = numbersOk && draw::readBall(field(f, at.reds[i]), made.reds[i]) &&
                    made.reds[i] >= 1 && made.reds[i] <= draw::RedNumbers;
    std::sort(made.reds.begin(), made.reds.end());
    numbersOk = numbersOk &&
                std::adjacent_find(made.reds.begin(), made.reds.end()) == made.reds.end() &&
                draw::readBall(field(f, at.blue), made.blues[0]) && made.blues[0] >= 1 &&
                made.blues[0] <= draw::BlueNumbers;
    if (!numbersOk)
        return fail("号码超出范围或重复");
    return made;
}

// The line's amounts and prize table into `d`, or why they cannot be read.
// Values of a level the draw did not have are left out.
Result<> readAmounts(const std::vector<std::string>& f, const Layout& at, draw::Draw& d) {
    if (!draw::readAmount(field(f, at.sales), d.sales) ||
        !draw::readAmount(field(f, at.pool), d.pool))
        return fail("销售额或奖池不是金额");
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const Layout::Level& cells = at.levels[static_cast<std::size_t>(level - 1)];
        draw::PrizeLevel& row = d.prizes.level(level);
        if (!draw::readAmount(field(f, cells.winners), row.winners) ||
            !draw::readAmount(field(f, cells.amount), row.amount))
            return fail(std::string(draw::prizeLevelName(level)) + "的注数或奖金不是数目");
        row.note = fromTextCell(field(f, cells.note));
        if (!draw::levelExisted(level, d.period))
            row = draw::PrizeLevel{};
    }
    return {};
}

} // namespace

bool startsAsHistoryCsv(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::vector<std::vector<std::string>> records = text::parseCsv(first);
    if (records.empty())
        return false;
    return std::any_of(records[0].begin(), records[0].end(), [](const std::string& name) {
        const std::optional<Column> column = columnNamed(name);
        return column && column->kind == Column::Period;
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
    const std::size_t needed = layout->fieldsNeeded();
    for (std::size_t i = header ? 1 : 0; i < records.size(); ++i) {
        const std::vector<std::string>& f = records[i];
        const std::string where = "第 " + std::to_string(i + 1) + " 行：";
        if (f.size() < needed) {
            file.errors.push_back(where + "字段不足 " + std::to_string(needed) + " 个");
            continue;
        }
        if (const std::string_view game = field(f, layout->game);
            layout->game && game != draw::GameCode) {
            file.errors.push_back(where + "彩种“" + std::string(game) + "”不是双色球（" +
                                  std::string(draw::GameCode) + "）");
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

std::string historyCsv(std::span<const draw::Draw> draws) {
    const auto amount = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string();
    };
    std::vector<std::string> names;
    for (const NamedColumn& c : columnsOf(Form::Export))
        names.push_back(c.name);
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(names);
    for (const draw::Draw& d : draws) {
        std::vector<std::string> fields{std::string(draw::GameCode), std::to_string(d.period),
                                        d.date};
        for (int red : d.reds)
            fields.push_back(draw::twoDigits(red));
        fields.push_back(draw::twoDigits(d.blues[0]));
        fields.push_back(amount(d.sales));
        fields.push_back(amount(d.pool));
        // The table as a store keeps it, whichever reader gave it: "0 0" (nobody
        // won) is 0 winners and no amount.
        draw::PrizeTable table = d.prizes;
        (void)draw::tidyPrizeTable(table, d.period);
        for (int level = 1; level <= draw::PrizeLevels; ++level) {
            const draw::PrizeLevel& row = table.level(level);
            if (draw::levelExisted(level, d.period))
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
