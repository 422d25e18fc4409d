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

Result<MergeReport> seedBundledHistory(DrawStore& store) {
    const Result<std::vector<draw::Draw>>& bundled = bundledHistory();
    if (!bundled)
        return fail("bundled draw history unreadable: " + bundled.error());
    if (bundled->empty())
        return MergeReport{};
    // Also when the store lacks prize tables the bundled history has (a store
    // of an earlier release): only what is missing is filled.
    std::size_t tables = 0;
    for (const draw::Draw& d : *bundled)
        tables += draw::anyKnown(d.prizes) ? 1 : 0;
    if (store.countThrough(bundled->back().period) >= static_cast<int>(bundled->size()) &&
        store.prizeTables().size() >= tables)
        return MergeReport{};
    return store.merge(*bundled, "snapshot");
}

UserStore openUserStore(const std::string& path, DrawStore::Log log) {
    UserStore user;
    user.store = std::make_unique<DrawStore>(path, log);
    const bool saving = user.store->saving();
    user.seeded = seedBundledHistory(*user.store);
    if (!user.seeded && log)
        log(user.seeded.error());
    user.seedNotSaved = saving && user.seeded && !user.seeded->notSaved.empty();
    return user;
}

} // namespace ssq::store
