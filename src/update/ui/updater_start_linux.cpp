#include "text/qt/qt_text.h"
#include "update/ui/updater_start.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace ssq::update {
namespace {

constexpr int kWaitForStartMs = 1000;

// The updater counts as up once the process runs the updater's own file.
void waitUntilRunning(qint64 pid, const fs::path& exe) {
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(exe, ec);
    const fs::path proc = "/proc/" + std::to_string(pid) + "/exe";
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitForStartMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const fs::path running = fs::read_symlink(proc, ec);
        if (ec && !fs::exists(proc.parent_path()))
            return; // already gone
        if (!ec && running == wanted)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

bool startUpdater(const platform::FilePath& exe, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << text::utf8ToQString(argument);
    QProcess process;
    process.setProgram(text::utf8ToQString(exe.utf8()));
    process.setArguments(list);
    // A file that cannot be run (no run bit, not a program) fails here.
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return false;
    waitUntilRunning(pid, exe);
    return true;
}

void removeUpdateLeftovers(const platform::FilePath&) {}

} // namespace ssq::update
