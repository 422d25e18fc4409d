#include "store/user_store.h"

#include "build_config.h"
#include "draw/draw_check.h"
#include "draw/prize_rules.h"
#include "platform/user_folders.h"
#include "store/bundled_history.h"

#include <algorithm>

namespace ssq::store {

platform::FilePath userStorePath() {
    const platform::FilePath folder = platform::userDataFolder();
    if (folder.empty())
        return {};
    return folder / platform::FilePath::fromUtf8(SSQ_PACKAGE_NAME) / u8"draws.sqlite";
}

Result<MergeReport> seedBundledHistory(DrawStore& store, draw::GameId game) {
    const Result<std::vector<draw::Draw>>& bundled = bundledHistory(game);
    if (!bundled)
        return fail("bundled draw history unreadable: " + bundled.error());
    // The draws a clock that is behind calls later than today wait for their
    // day, as stored ones do (draw_store.h: records).
    const std::string latestDate = draw::latestBelievableDate();
    const auto dueEnd = std::ranges::find_if(
        *bundled, [&latestDate](const draw::Draw& d) { return d.date > latestDate; });
    if (dueEnd == bundled->begin())
        return MergeReport{};
    // A copy only when the clock cuts the history short.
    std::vector<draw::Draw> cut;
    if (dueEnd != bundled->end())
        cut.assign(bundled->begin(), dueEnd);
    const std::vector<draw::Draw>& due = dueEnd == bundled->end() ? *bundled : cut;
    // Also when the store lacks prize tables the bundled history has (a store
    // of an earlier release): only what is missing is filled.
    int tables = 0;
    for (const draw::Draw& d : due)
        tables += draw::anyKnown(d.prizes) ? 1 : 0;
    if (store.countThrough(game, due.back().period) >= static_cast<int>(due.size()) &&
        store.prizeTableCount(game) >= tables)
        return MergeReport{};
    return store.merge(due, "snapshot");
}

UserStore openUserStore(const platform::FilePath& path, DrawStore::Log log) {
    UserStore user;
    user.store = std::make_unique<DrawStore>(path, log);
    const bool saving = user.store->saving();
    for (const draw::GameId game : draw::kGames) {
        Result<MergeReport> seeded = seedBundledHistory(*user.store, game);
        if (!seeded && log)
            log(seeded.error());
        user.seedNotSaved = user.seedNotSaved || (saving && seeded && !whyNotSaved(seeded).empty());
        user.seeded.push_back(std::move(seeded));
    }
    return user;
}

} // namespace ssq::store
