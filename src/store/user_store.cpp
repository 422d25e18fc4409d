#include "store/user_store.h"

#include "build_config.h"
#include "draw/prize_rules.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"
#include "store/bundled_history.h"

namespace ssq::store {

std::string userStorePath() {
    const std::string folder = platform::userDataFolder();
    if (folder.empty())
        return {};
    return platform::utf8Of(platform::pathOfUtf8(folder) / SSQ_PACKAGE_NAME / "draws.sqlite");
}

Result<MergeReport> seedBundledHistory(DrawStore& store) {
    const Result<std::vector<draw::Draw>>& bundled = bundledHistory();
    if (!bundled)
        return fail("bundled draw history unreadable: " + bundled.error());
    if (bundled->empty())
        return MergeReport{};
    // Also when the store lacks prize tables the bundled history has (a store
    // of an earlier release): only what is missing is filled.
    int tables = 0;
    for (const draw::Draw& d : *bundled)
        tables += draw::anyKnown(d.prizes) ? 1 : 0;
    if (store.countThrough(bundled->back().period) >= static_cast<int>(bundled->size()) &&
        store.prizeTableCount() >= tables)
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
    user.seedNotSaved = saving && user.seeded && !whyNotSaved(user.seeded).empty();
    return user;
}

} // namespace ssq::store
