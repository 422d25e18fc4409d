/*
 * Exposes the CSV bytes compiled into the program as text, and reads them through readHistoryCsv
 * each time bundledHistory is called.
 */
#include "statistics/bundled_history.h"

#include "bundled_history_data.h"

namespace ssq::statistics {

std::string_view bundledHistoryCsv() {
    return {reinterpret_cast<const char*>(kBundledHistoryBytes), sizeof kBundledHistoryBytes};
}

HistoryFile bundledHistory() {
    return readHistoryCsv(bundledHistoryCsv());
}

} // namespace ssq::statistics
