/*
 * Builds the box on the stack, makes it application-modal and blocks in its own event loop until
 * it closes.
 */
#include "platform/ui/message_box.h"

namespace ssq::platform {

QMessageBox::StandardButton modalBox(const QString& caption, const QString& text,
                                     QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                     const QString& details) {
    QMessageBox box(icon, caption, text, buttons);
    // Empty details add no details button.
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setWindowModality(Qt::ApplicationModal);
    // exec() answers an int; here it is the standard button that closed the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace ssq::platform
