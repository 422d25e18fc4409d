#pragma once
// What the tests need to know of the bundled history, read from the bundled
// file itself by the program's one reader, so that a new copy of the data
// changes no test.

#include "draw/number_text.h"
#include "store/bundled_history.h"

#include <QString>

#include <cstddef>

namespace ssq::testing {

inline int bundledCount() {
    return static_cast<int>(store::bundledHistory().draws.size());
}

inline int bundledFirstPeriod() {
    return store::bundledHistory().draws.front().period;
}

inline int bundledLastPeriod() {
    return store::bundledHistory().draws.back().period;
}

// The hint shown when every source is down and the stored history is shown.
inline QString offlineHint() {
    return QStringLiteral("提示：无法连接开奖服务器，显示本地历史 %1 期，截至 %2 期")
        .arg(QString::fromStdString(draw::groupThousands(bundledCount())))
        .arg(bundledLastPeriod());
}

} // namespace ssq::testing
