/*
 * Keeps a list of failed pages and a count of pages in a row that gave no draw. It turns these
 * into the request window and into messages coded with text::gbk. pageFailed records the failure
 * and then counts the page like any other read, so a failed page with no draws still lengthens the
 * streak.
 */
#include "history/download_report.h"

#include "text/codec.h"

#include <algorithm>

namespace ssq::history {
namespace {

std::string reason(PageFailure why, long status) {
    switch (why) {
    case PageFailure::NoAnswer:
        return "无法连接或超时";
    case PageFailure::Status:
        return "服务器答复 " + std::to_string(status);
    case PageFailure::TooLarge:
        return "页面过大";
    case PageFailure::Redirects:
        return "重定向过多";
    case PageFailure::NoDraws:
        return "没有开奖数据";
    case PageFailure::Damaged:
        return "数据损坏";
    case PageFailure::OutOfOrder:
        return "期号与前后页不衔接";
    }
    // Reached only for a value outside the enumerators; the reason is then empty.
    return {};
}

} // namespace

void DownloadReport::pageRead(std::size_t draws) {
    // Any page with a draw resets the streak to 0.
    m_barrenInARow = draws == 0 ? m_barrenInARow + 1 : 0;
}

void DownloadReport::pageFailed(std::int32_t page, std::size_t draws, PageFailure why,
                                long status) {
    m_failed.push_back({page, why, status});
    pageRead(draws);
}

std::int32_t DownloadReport::lastPageToAsk(std::int32_t read, std::int32_t pages) const {
    // ahead doubles with each page read, capped at kMaxPagesInFlight. Read 0 or 1 gives 1, read 2
    // gives 2, read 3 gives 4, and read 4 or more gives 8.
    const std::int32_t ahead =
        read <= 1
            ? 1
            : std::min<std::int32_t>(kMaxPagesInFlight, std::int32_t{1} << std::min(read - 1, 4));
    // This is how many more barren pages the run would still read. For example, with 7 barren
    // pages in a row, at most 3 pages past read are asked for, and none once exhausted.
    const std::int32_t reachable = std::max(kMaxBarrenPages - m_barrenInARow, 0);
    return std::min<std::int32_t>(pages, read + std::min(ahead, reachable));
}

std::string DownloadReport::hintText(std::int32_t totalDraws) const {
    std::string text = "提示：已读取 " + std::to_string(totalDraws) + " 期，" +
                       std::to_string(m_failed.size()) + " 页读取失败";
    text += exhausted() ? "，已停止！" : "！";
    return text::gbk(text);
}

std::string DownloadReport::failureList() const {
    std::string text = "以下页面读取失败：";
    for (std::size_t i = 0; i < m_failed.size() && i < kListedPages; ++i)
        text += "\n第 " + std::to_string(m_failed[i].page) + " 页：" +
                reason(m_failed[i].why, m_failed[i].status);
    // Only the first kListedPages failures are named. For example, 15 failures name 12 and add a
    // line giving the total of 15.
    if (m_failed.size() > kListedPages)
        text += "\n……共 " + std::to_string(m_failed.size()) + " 页";
    if (exhausted())
        text += "\n连续 " + std::to_string(kMaxBarrenPages) + " 页没有开奖数据，读取已停止。";
    return text::gbk(text);
}

} // namespace ssq::history
