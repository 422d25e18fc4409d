#include "platform/ui/screen_fit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ssq::platform {
namespace {

// A title bar and a thin border, for a window whose frame is not known yet.
constexpr QMargins kUsualFrame(4, 32, 4, 4);

} // namespace

QRect fitWithin(QSize wanted, QSize minimum, QMargins frame, QRect available) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                     std::max(minimum.height(), std::min(wanted.height(), room.height())));
    // Centred where it fits; against the top left corner where even the
    // minimum is larger, so the title bar stays reachable.
    const int x = available.left() + frame.left() + std::max(0, (room.width() - size.width()) / 2);
    const int y = available.top() + frame.top() + std::max(0, (room.height() - size.height()) / 2);
    return {QPoint(x, y), size};
}

void placeOnScreen(QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QWindow* handle = window.windowHandle();
    const QMargins frame = handle && window.isVisible() && !handle->frameMargins().isNull()
                               ? handle->frameMargins()
                               : kUsualFrame;
    window.setGeometry(
        fitWithin(wanted, window.minimumSizeHint(), frame, screen->availableGeometry()));
}

} // namespace ssq::platform
