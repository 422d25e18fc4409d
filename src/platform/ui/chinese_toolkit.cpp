/*
 * Sets up the Song face substitution and Qt's Chinese texts; each static local runs its set-up on
 * the first call only, so later calls redo nothing and return the first outcome.
 */
#include "platform/ui/chinese_toolkit.h"

#include "platform/ui/chinese_toolkit_system.h"

#include <QApplication>
#include <QStringList>
#include <QTranslator>

namespace ssq::platform {

void substituteSongTi() {
    // The substitution list is inserted once per process, however often fonts are asked for.
    static const bool done = [] {
        QFont::insertSubstitutions(QString::fromUtf16(kSongTi), detail::songTiFaces());
        return true;
    }();
    (void)done;
}

QFont songTi(int points) {
    substituteSongTi();
    QFont font(QString::fromUtf16(kSongTi));
    font.setPointSize(points);
    return font;
}

bool useChineseToolkit() {
    static const bool translated = [] {
        QApplication::setFont(songTi());
        // Owned by the application object, so it lives as long as the texts
        // it translates.
        auto* qtTexts = new QTranslator(QCoreApplication::instance());
        const bool loaded = detail::loadQtChinese(*qtTexts);
        // Without translations the translator is deleted at once instead of staying owned by the
        // application.
        if (loaded)
            QCoreApplication::installTranslator(qtTexts);
        else
            delete qtTexts;
        return loaded;
    }();
    return translated;
}

} // namespace ssq::platform
