/*
 * Writes export files through QSaveFile, which keeps the bytes in a temporary file until commit
 * puts them in place of the target. Paths come from a save dialog whose filter follows the
 * suggested name, and the caller's write callback does the actual writing.
 */
#include "platform/ui/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace ssq::platform {

bool saveBytes(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // On a short write the temporary file is cancelled, so an existing target keeps its old
    // contents.
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString exportWithDialog(QWidget* parent, const QString& title, const QString& fileName,
                         const std::function<bool(const QString&)>& write) {
    // Any name not ending in .png, such as report.txt, gets the CSV filter.
    const QString filter = fileName.endsWith(QStringLiteral(".png"))
                               ? QStringLiteral("PNG (*.png)")
                               : QStringLiteral("CSV (*.csv)");
    const QString path =
        QFileDialog::getSaveFileName(parent, title, QDir::home().filePath(fileName), filter);
    if (path.isEmpty())
        return {};
    return (write(path) ? QStringLiteral("已导出：") : QStringLiteral("导出失败：")) + path;
}

} // namespace ssq::platform
