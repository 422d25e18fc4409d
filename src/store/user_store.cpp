#include "store/user_store.h"

#include "build_config.h"
#include "draw/prize_rules.h"
#include "store/bundled_history.h"

#include <cstdlib>
#include <filesystem>

namespace ssq::store {

std::string userStorePath() {
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        folder = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return (folder / SSQ_PACKAGE_NAME / "draws.sqlite").string();
}

MergeResult seedBundledHistory(DrawStore& store) {
    const HistoryRead& bundled = bundledHistory();
    MergeResult nothing;
    nothing.ok = bundled.error.empty();
    nothing.error =
        bundled.error.empty() ? "" : "bundled draw history unreadable: " + bundled.error;
    if (!nothing.ok || bundled.draws.empty())
        return nothing;
    // Also when the store lacks prize tables the bundled history has (a store
    // of an earlier release): only what is missing is filled.
    std::size_t tables = 0;
    for (const draw::Draw& d : bundled.draws)
        tables += draw::anyKnown(d.prizes) ? 1 : 0;
    if (store.countThrough(bundled.draws.back().period) >= static_cast<int>(bundled.draws.size()) &&
        store.prizeTables().size() >= tables)
        return nothing;
    return store.merge(bundled.draws, "snapshot");
}

UserStore openUserStore(const std::string& path, DrawStore::Log log) {
    UserStore user;
    user.store = std::make_unique<DrawStore>(path, log);
    const bool saving = user.store->saving();
    user.seeded = seedBundledHistory(*user.store);
    if (!user.seeded.ok && log)
        log(user.seeded.error);
    user.seedNotSaved = saving && !user.seeded.notSaved.empty();
    return user;
}

} // namespace ssq::store
