#pragma once
// What the two jobs behind 读数据按钮 share: the controls they write, where
// draws are kept and newer ones asked for, and how a run ended.

#include "draw/draw.h"
#include "sources/live_sources.h"

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ssq::store {
class DrawStore;
}
namespace ssq::history {

class DrawTable;

struct HistoryControls {
    DrawTable* table = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* hint = nullptr;
    QPushButton* analyseButton = nullptr;
};

// Where draws are kept and where newer ones are asked for. Without a store
// the command reads list pages only.
struct LocalHistory {
    // The opened store (seeded on first use), or null when there is none.
    std::function<store::DrawStore*()> store;
    sources::SourceServers sources;
    // The year up to which newer periods are asked for (the current year).
    std::function<int()> currentYear;
    // Says that no results server could be reached (an InfoBox).
    std::function<void()> noServerBox;
    // Told the draws of one game a click added to the store, oldest first,
    // as stored.
    std::function<void(const std::vector<draw::Draw>&)> newDraws;

    // Hands the game's stored draws after `after` to newDraws.
    void tellNewDraws(const store::DrawStore& drawStore, std::int32_t after,
                      draw::GameId game = draw::GameId::Ssq) const;
};

enum class RunOutcome {
    Finished, // every page was tried, or the run gave up on barren pages
    Refused,  // a run was already going on; nothing was touched
    Stopped,  // the window is closing; the run ended at an event pump
};

} // namespace ssq::history
