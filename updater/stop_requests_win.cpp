#include "updater/stop_requests.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>
#include <QWidget>

#include <windows.h>

namespace ssq::updater {
namespace {

QWidget* g_window = nullptr;

// Windows calls this on a thread of its own: the close goes to the window's
// thread as a queued call.
BOOL WINAPI onConsoleControl(DWORD event) {
    QWidget* window = g_window;
    if (!window)
        return FALSE;
    QMetaObject::invokeMethod(
        window, [window] { window->close(); }, Qt::QueuedConnection);
    // A closing console, log-off or shut-down ends the process as soon as this
    // returns: leave the window's thread a moment to start the program again.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(2000);
    return TRUE;
}

} // namespace

void closeOnStopRequests(QWidget& window) {
    g_window = &window;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.close(); });
}

} // namespace ssq::updater
