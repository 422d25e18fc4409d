#include "platform/ui/chinese_toolkit_system.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ssq::platform::detail {

QStringList songTiFaces() {
    // The Song faces come first; the sans-serif faces, whose taller lines
    // would not fit the layout as well, only as a last resort.
    return {QStringLiteral("SimSun"),
            QStringLiteral("NSimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("WenQuanYi Micro Hei")};
}

bool loadQtChinese(QTranslator& translator) {
    // The system's Qt translations (Debian: qt6-translations-l10n).
    return translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace ssq::platform::detail
