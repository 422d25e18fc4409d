/*
 * Turns SIGTERM, SIGINT and SIGHUP into a close of the updater window. The signal handler only
 * writes a byte to a pipe. A QSocketNotifier on the pipe's read end then closes the window on its
 * own thread.
 */
#include "updater/stop_requests.h"

#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ssq::updater {
namespace {

int g_signalPipe[2] = {-1, -1};
void onSignal(int) {
    const char byte = 1;
    // A write to a full non-blocking pipe just drops the byte; one pending byte is enough.
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void closeOnStopRequests(QWidget& window) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        // Draining every byte makes several signals give one close and stops the notifier firing
        // again.
        while (::read(g_signalPipe[0], &byte, 1) > 0) {
        }
        window.close();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace ssq::updater
