/*
 * Reads the bytes of a saved file as one of the known draw formats and checks its draws.
 * readSavedFile drops a UTF-8 byte-order mark and any surrounding space, and readAsItsFormat picks
 * a parser from the shape of the text. The draws it gives must not be empty and must pass
 * draw::checkAnswer with 0 as the stored period. The file's game is then taken from its first
 * draw.
 */
#include "sources/saved_file.h"

#include "draw/draw_check.h"
#include "sources/cwl_json.h"
#include "sources/draw_csv.h"
#include "sources/sporttery_json.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"

#include <cctype>

namespace ssq::sources {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// "callback({...});" gives "{...}"; anything else comes back as it is.
std::string_view withoutJsonp(std::string_view text) {
    const std::size_t open = text.find('(');
    // Text that already starts with '{', or that has no '(', comes back as it is.
    if (text.empty() || text.front() == '{' || open == std::string_view::npos)
        return text;
    // Only letters, digits, '_', '$' and '.' may come before the bracket, so "cb.x({...});" is
    // unwrapped while "<html>(" is not.
    for (std::size_t i = 0; i < open; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '.')
            return text;
    }
    std::string_view body = text.substr(open + 1);
    // The trailing ';' and spaces are dropped before a closing ')' is required; if that bracket is
    // missing, the whole text comes back unwrapped.
    if (body.ends_with(";"))
        body.remove_suffix(1);
    body = trimmed(body);
    if (!body.ends_with(")"))
        return text;
    body.remove_suffix(1);
    return trimmed(body);
}

Result<SavedFile> fromAnswer(const char* kind, Result<SourceAnswer> answer) {
    if (!answer)
        return fail(std::string(kind) + "无法读取：" + answer.error());
    return SavedFile{kind, std::move(answer->draws)};
}

// The draws of whichever format `text` is, not yet checked.
Result<SavedFile> readAsItsFormat(std::string_view text) {
    const std::string_view json = withoutJsonp(text);
    // Formats are told apart by a key found anywhere in the body, tested in this order, so a body
    // that holds "resCode" is read as zhcw whatever else it holds.
    if (json.starts_with("{")) {
        if (json.find("\"resCode\"") != std::string_view::npos)
            return fromAnswer("中彩网JSON", parseZhcwPage(json));
        if (json.find("\"state\"") != std::string_view::npos)
            return fromAnswer("福彩中心JSON", parseCwlPage(json));
        if (json.find("\"lotteryDrawNum\"") != std::string_view::npos)
            return fromAnswer("体彩JSON", parseSportteryPage(json));
        return fail(
            "不认识的 JSON：既不是中彩网的也不是福彩中心的开奖数据，也不是体彩的大乐透开奖数据");
    }
    // The text is never empty here because readSavedFile refuses an empty file first. A text that
    // starts with a digit and holds no comma is taken as the text history rather than CSV.
    if (std::isdigit(static_cast<unsigned char>(text.front())) &&
        text.find(',') == std::string_view::npos)
        return fromAnswer("文本历史", parseTextHistory(text));
    if (startsAsHistoryCsv(text)) {
        HistoryFile read = readHistoryCsv(text);
        // Only the first CSV error is reported.
        if (!read.errors.empty())
            return fail("CSV 有误：" + read.errors.front());
        return SavedFile{"CSV", std::move(read.draws)};
    }
    return fail("不认识的文件：不是开奖数据（也许是网页或错误提示）");
}

} // namespace

Result<SavedFile> readSavedFile(std::string_view bytes) {
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    text = trimmed(text);
    if (text.empty())
        return fail("文件是空的");
    Result<SavedFile> file = readAsItsFormat(text);
    if (!file)
        return file;
    if (file->draws.empty())
        return fail(file->kind + "里没有开奖数据");
    if (const Result<> checked = draw::checkAnswer(file->draws, 0); !checked)
        return fail(file->kind + "未通过检查：" + checked.error());
    file->game = file->draws.front().game;
    return file;
}

} // namespace ssq::sources
