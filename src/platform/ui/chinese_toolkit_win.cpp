#include "platform/ui/chinese_toolkit_system.h"

#include <QTranslator>

namespace ssq::platform::detail {

QStringList songTiFaces() {
    // "宋体" is SimSun itself on a Chinese Windows. Where the Chinese fonts
    // are not installed as a whole, the free Song face AR PL UMing where it
    // is installed (the Wine prefix of the tests), else Microsoft YaHei (the
    // system's Chinese UI face since Vista) or SimHei serves.
    return {QStringLiteral("SimSun"),
            QStringLiteral("NSimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Microsoft YaHei"),
            QStringLiteral("Microsoft YaHei UI"),
            QStringLiteral("SimHei")};
}

bool loadQtChinese(QTranslator& translator) {
    // A Windows installation has no Qt translations: the program carries
    // qtbase's zh_CN texts as a resource.
    return translator.load(QStringLiteral(":/ssq/translations/qtbase_zh_CN.qm"));
}

} // namespace ssq::platform::detail
