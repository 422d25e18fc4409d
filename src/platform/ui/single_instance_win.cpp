#include "platform/ui/single_instance.h"

#include <windows.h>

namespace ssq::platform {

// Windows: a named auto-reset event in the user's session, named after the
// executable's file name. The system closes the handle when the process ends,
// however it ends, and the name goes with the last handle.
//
// The file name is Chinese, so the event is opened and created through the
// wide-character calls (OpenEventW, CreateEventW) with the name in UTF-16; the
// narrow calls would read it in the system's ANSI code page, which differs
// from machine to machine.
struct SingleInstanceGuard::Held {
    HANDLE event = nullptr;
    ~Held() {
        if (event)
            CloseHandle(event);
    }
};

SingleInstanceGuard::SingleInstanceGuard(QString marker) : m_marker(std::move(marker)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

SingleInstanceGuard::Result SingleInstanceGuard::claim() {
    if (holds())
        return Result::First;
    const std::wstring name = address(m_marker).toStdWString();
    if (HANDLE running = OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str())) {
        CloseHandle(running);
        return Result::AlreadyRunning;
    }
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, name.c_str());
    if (!event)
        return Result::Unguarded;
    // Another instance created it between the two calls.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return Result::AlreadyRunning;
    }
    m_held = std::make_unique<Held>();
    m_held->event = event;
    return Result::First;
}

QString SingleInstanceGuard::address(const QString& marker) {
    return marker;
}

bool SingleInstanceGuard::holds() const {
    return m_held != nullptr;
}

} // namespace ssq::platform
