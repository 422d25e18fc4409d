#pragma once
// The system's requests to stop the updater (one source file per system):
// they close its window as its close button does, so that the download stops
// and the unchanged program is started again. POSIX: SIGTERM, SIGINT and
// SIGHUP (a session that ends, a kill without -9). Windows: the console's
// Ctrl+C, Ctrl+Break and close, and the end of the user's session; a plain
// taskkill already arrives as a close of the window.

class QWidget;

namespace ssq::updater {

void closeOnStopRequests(QWidget& window);

} // namespace ssq::updater
