// Any bytes as a saved file or a history CSV (import, --data): the readers
// must neither crash nor read out of bounds, and whatever draws a CSV gives,
// the export of them reads back to the very same export.

#include "sources/draw_csv.h"
#include "sources/saved_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace ssq::sources;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)readSavedFile(bytes);
    (void)startsAsHistoryCsv(bytes);

    const HistoryFile file = readHistoryCsv(bytes);
    const std::string exported = historyCsv(file.draws);
    const HistoryFile back = readHistoryCsv(exported);
    if (!back.errors.empty() || back.draws.size() != file.draws.size() ||
        historyCsv(back.draws) != exported)
        std::abort();
    return 0;
}
