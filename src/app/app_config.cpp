#include "app/app_config.h"

#include "build_config.h"
#include "store/user_store.h"

namespace ssq::app {

AppConfig AppConfig::builtIn() {
    AppConfig config;
    config.resultsServer = SSQ_RESULTS_SERVER;
    config.updateServer = SSQ_UPDATE_SERVER;
    config.selfUpdate = SSQ_SELF_UPDATE != 0;
    config.sources = {SSQ_ZHCW_SERVER, SSQ_CWL_SERVER, SSQ_TEXT_SERVER, SSQ_SPORTTERY_SERVER};
    config.storePath = store::userStorePath();
    // Beside the store, in the program's own folder of the user's data.
    if (!config.storePath.empty())
        config.settingsPath = config.storePath.parent() / u8"settings.ini";
    return config;
}

} // namespace ssq::app
