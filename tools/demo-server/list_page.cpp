// The list pages in the results server's markup, and the history file they are
// made from.

#include "demo_server.h"

#include "draw/number_text.h"

#include <fstream>
#include <sstream>

namespace ssq::demo {

namespace {

// Prize counts are not in the history file; the page shows stable made-up ones.
unsigned mix(std::int32_t period) {
    // Hashes the period's decimal text one byte at a time (xor, then multiply), so one period
    // always gives the same value and the made-up prize counts stay the same from one run to the
    // next.
    unsigned h = 2166136261u;
    for (char c : std::to_string(period))
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Two header rows give seven columns: date, period, numbers, sales, two prize counts and details.
// The pager row's colspan of 7 depends on that count.
const char* const kHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
    "<title>双色球开奖结果_中彩网</title>\n"
    "<link href=\"/css/kj.css\" rel=\"stylesheet\" type=\"text/css\" />\n"
    "</head>\n"
    "<body>\n"
    "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"wqhgt\">\n"
    "  <tr>\n"
    "    <td rowspan=\"2\" align=\"center\">开奖日期</td>\n"
    "    <td rowspan=\"2\" align=\"center\">期号</td>\n"
    "    <td rowspan=\"2\" align=\"center\">中奖号码</td>\n"
    "    <td rowspan=\"2\" align=\"center\">销售额(元)</td>\n"
    "    <td colspan=\"2\" align=\"center\">中奖注数</td>\n"
    "    <td rowspan=\"2\" align=\"center\">详细</td>\n"
    "  </tr>\n"
    "  <tr>\n"
    "    <td align=\"center\">一等奖</td>\n"
    "    <td align=\"center\">二等奖</td>\n"
    "  </tr>\n";

// Writes one draw as a table row. Every red is an `em` of class "rr" and the blue is a plain `em`,
// so the two can be told apart. Only blues[0] is written, since this markup has a single back
// number.
void appendDrawRow(std::string& out, const draw::Draw& d) {
    const unsigned h = mix(d.period);
    out += "  <tr>\n";
    out += "    <td align=\"center\">" + d.date + "</td>\n";
    out += "    <td align=\"center\">" + std::to_string(d.period) + "</td>\n";
    out += "    <td align=\"center\" style=\"padding-left:10px;\">\n";
    for (int red : d.reds)
        out += "      <em class=\"rr\">" + draw::twoDigits(red) + "</em>\n";
    out += "      <em>" + draw::twoDigits(d.blues[0]) + "</em></td>\n";
    // A missing sales figure leaves the cell empty, while a missing pool below is shown as 0.
    out += "    <td><strong>" + (d.sales ? draw::groupThousands(*d.sales) : std::string()) +
           "</strong></td>\n";
    // The first-prize count is h % 23, so it lies in 0..22.
    out += "    <td align=\"left\" style=\"color:#999;\"><strong>" + std::to_string(h % 23) +
           "</strong>\n";
    out += "      (奖池 " + draw::groupThousands(d.pool.value_or(0)) + " 元)</td>\n";
    // The second-prize count uses higher bits of the same hash: 40 + (h >> 8) % 300, so it lies in
    // 40..339.
    out += "    <td align=\"center\"><strong class=\"rc\">" + std::to_string(40 + (h >> 8) % 300) +
           "</strong></td>\n";
    out += "    <td align=\"center\"><a href=\"/ssq/video/\" target=\"_blank\">"
           "<img src=\"/images/tv.gif\" width=\"16\" height=\"16\" align=\"absmiddle\" "
           "title=\"开奖视频\" /></a>\n"
           "      <a href=\"/ssq/kjgg/\" target=\"_blank\"><img src=\"/images/gg.gif\" "
           "width=\"16\" height=\"16\" align=\"absmiddle\" title=\"开奖公告\" /></a></td>\n";
    out += "  </tr>\n";
}

std::string pageLink(int page, const char* label) {
    return "<strong><a href=\"/zhcw/html/ssq/list_" + std::to_string(page) + ".html\">" + label +
           "</a></strong>";
}

} // namespace

// Read in binary, so the bytes reach the parser unchanged. A file that cannot be opened fails
// here; every other error comes from store::readBundledHistory.
Result<std::vector<draw::Draw>> readHistoryFile(const std::string& csvPath, draw::GameId game) {
    std::ifstream in(csvPath, std::ios::binary);
    if (!in)
        return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return store::readBundledHistory(text.str(), game);
}

std::string renderListPage(const std::vector<draw::Draw>& pageDraws, int page, int pageCount,
                           int totalDraws) {
    return renderListPage(pageDraws, page, pageCount, totalDraws, PageFault{});
}

std::string renderListPage(const std::vector<draw::Draw>& pageDraws, int page, int pageCount,
                           int totalDraws, const PageFault& fault) {
    std::string out;
    // A rough size guess: about 1200 bytes of fixed markup plus about 900 per draw row.
    out.reserve(1200 + pageDraws.size() * 900);
    out += kHead;
    for (const draw::Draw& d : pageDraws)
        appendDrawRow(out, d);

    // The pager: "共<strong>N</strong> 页" must come before any other 共 or 页
    // of the page, since readers take the count from between the first of each.
    out += "  <tr>\n    <td colspan=\"7\" align=\"center\"><p class=\"pg\"> 共<strong>" +
           std::to_string(pageCount) + "</strong> 页 /<strong>" + std::to_string(totalDraws) +
           " </strong>条记录 ";
    out += pageLink(1, "首页") + " ";
    // Previous and next links appear only where such a page exists. For page 1 of 3 the pager
    // holds 首页, 下一页 and 末页.
    if (page > 1)
        out += pageLink(page - 1, "上一页") + " ";
    if (page < pageCount)
        out += pageLink(page + 1, "下一页") + " ";
    // With no draws pageCount is 0, so 末页 still links to page 1 instead of list_0.
    out += pageLink(pageCount > 0 ? pageCount : 1, "末页");
    out += " 当前第<strong> " + std::to_string(page) + " </strong>页</p></td>\n  </tr>\n";
    out += "</table>\n";

    if (fault.kind == PageFault::Kind::ExtraMatches) {
        // Stray dates after the draws: each is one more match of the pattern.
        const std::string date = pageDraws.empty() ? "2003-02-23" : pageDraws.front().date;
        for (int i = 0; i < fault.extra; ++i)
            out += "<div class=\"upd\">更新 " + date + "</div>\n";
    }
    out += "<div class=\"ft\">版权所有";
    if (fault.kind == PageFault::Kind::NonGb2312Char)
        out += " ©"; // U+00A9 has no GB2312 code
    out += " 中彩网</div>\n</body>\n</html>\n";
    return out;
}

} // namespace ssq::demo
