#pragma once
// Where a window opens: at the size it asks for where the screen has room,
// smaller where it has not, and always inside the screen's available area
// (the part panels and docks leave free), frame and title bar included.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace ssq::platform {

// The window's inner geometry: `wanted` cut down to what `available` holds
// once the frame is around it (never below `minimum`), centred in `available`.
QRect fitWithin(QSize wanted, QSize minimum, QMargins frame, QRect available);

// Gives the top-level `window` the geometry fitWithin finds on the screen it
// is on; its frame as the window system reports it, or a usual title bar and
// border before the window was first shown.
void placeOnScreen(QWidget& window, QSize wanted);

} // namespace ssq::platform
