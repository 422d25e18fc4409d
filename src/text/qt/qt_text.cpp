/*
 * Converts code page 936 byte text and UTF-8 byte text to QString, and QString back to code page
 * 936, always passing through UTF-8 by way of gbkToUtf8 and utf8To.
 */
#include "text/qt/qt_text.h"

#include "text/codec.h"

namespace ssq::text {

QString toQString(std::string_view gbkText) {
    // Plain ASCII needs no conversion; most cells (numbers, dates) are such.
    bool ascii = true;
    for (char c : gbkText)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // With no byte at 0x80 or above the text is plain ASCII, which Latin-1 decoding reads
    // unchanged, so the GBK to UTF-8 pass is skipped.
    if (ascii)
        return QString::fromLatin1(gbkText.data(), static_cast<qsizetype>(gbkText.size()));
    const std::string utf8 = gbkToUtf8(gbkText);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString utf8ToQString(std::string_view utf8Text) {
    return QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
}

std::string fromQString(const QString& text) {
    // The QString is first encoded as UTF-8, then utf8To re-encodes that as code page 936.
    const QByteArray utf8 = text.toUtf8();
    return utf8To(Charset::Gbk,
                  std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace ssq::text
