/*
 * Runs one update check on the calling thread: fetch the manifest, compare its version with the
 * program's, offer the update in a modal box and hand off to the updater launcher. The caption
 * shows progress and is put back to normalCaption on each path that does not end early. Fetcher,
 * event pump and launcher come in through the constructor, and m_reader keeps the parsed manifest
 * for the launcher.
 */
#include "update/ui/update_checker.h"

#include "platform/ui/info_box.h"
#include "platform/ui/message_box.h"
#include "text/codec.h"
#include "text/qt/qt_text.h"
#include "update/program_version.h"
#include "update/version_check.h"

#include <QWidget>

#include <chrono>
#include <thread>

namespace ssq::update {

namespace {

QString handOffFailureText(UpdaterLauncher::HandOff failure) {
    if (failure == UpdaterLauncher::HandOff::NoUpdaterFile)
        return QStringLiteral("升级程序无法写入程序目录，未能升级！");
    return QStringLiteral("升级程序无法启动，未能升级！");
}

} // namespace

// m_pause defaults to sleeping the calling thread for the given milliseconds.
UpdateChecker::UpdateChecker(QWidget* window, std::string updateServer,
                             platform::FetchOptions fetch, platform::Fetcher fetcher,
                             platform::LetEventsRun letEventsRun, UpdaterLauncher launcher,
                             QObject* parent)
    : QObject(parent), m_window(window), m_updateServer(std::move(updateServer)), m_fetch(fetch),
      m_fetcher(std::move(fetcher)), m_letEventsRun(std::move(letEventsRun)),
      m_launcher(std::move(launcher)),
      m_pause([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {
    setObjectName(QStringLiteral("UpdateChecker"));
}

void UpdateChecker::setCaption(const std::string& gbkText) {
    m_window->setWindowTitle(text::toQString(gbkText));
}

void UpdateChecker::check() {
    // A call while a check runs returns at once; Reset's destructor clears the flag on every
    // return below, early ones included.
    if (m_checking)
        return;
    m_checking = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_checking};
    setCaption(text::gbk("检测升级中..."));
    // Runs before the manifest is fetched.
    m_launcher.ensureUpdaterFile();

    const platform::FetchResult manifestAnswer =
        m_fetcher(m_updateServer + "/澜舟号录.xml", m_fetch);
    if (manifestAnswer.error == platform::FetchResult::Error::Aborted)
        return; // the window is closing
    // The body whatever the status; nothing when no answer came.
    const std::string body = manifestAnswer.answered ? manifestAnswer.body : std::string();
    // Empty both when no answer came and when the answer had an empty body; either counts as no
    // connection.
    if (body.empty()) {
        platform::infoBox(QStringLiteral("未接通升级服务器"));
        setCaption(normalCaption());
        return;
    }

    m_reader.load(manifestText(body));
    if (isNewer(publishedVersion(m_reader))) {
        // Long notes are cut in the box's text and shown whole in its details.
        const std::string notes = manifestField(m_reader, ManifestField::Notes);
        const bool shortened = shownNotes(notes) != notes;
        const auto answer = platform::modalBox(
            QStringLiteral("版本升级"), text::toQString(shownOfferText(m_reader)),
            QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel,
            shortened ? text::toQString(notes) : QString());
        if (answer == QMessageBox::Ok) {
            const UpdaterLauncher::HandOff handOff = m_launcher.launchUpdater(m_reader);
            if (handOff == UpdaterLauncher::HandOff::Started)
                return; // the program ends
            // The program stays, and says why nothing happens.
            platform::modalBox(QStringLiteral("提示信息"), handOffFailureText(handOff),
                               QMessageBox::Warning);
        }
        setCaption(normalCaption());
    } else {
        setCaption(text::gbk("未检测到新版本"));
        // Blocks the calling thread for kUpToDatePauseMs while the message shows.
        m_pause(kUpToDatePauseMs);
        setCaption(normalCaption());
    }
    // Reached only on the paths that did not return early.
    if (m_letEventsRun)
        m_letEventsRun();
}

} // namespace ssq::update
