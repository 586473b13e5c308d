/*
 * Writes a picture as a raw file: a PixelsFileHeader, then the colour table of a paletted picture,
 * then every pixel row. storedForm picks what is written: a paletted picture as it is, anything
 * else as 32-bit with or without alpha.
 */
#include "PixelsFile.h"

#include <QFile>
#include <QList>
#include <cstring>

#include "app/core/PixelsFile.h"

namespace art {

QImage storedForm(const QImage& picture)
{
    // Kept paletted so its colour table and one-byte indices are written.
    if (picture.format() == QImage::Format_Indexed8)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool writePixelsFile(const QString& path, const QImage& picture)
{
    const QImage stored = storedForm(picture);
    // A null picture writes nothing and returns false.
    if (stored.isNull())
        return false;
    PixelsFileHeader header;
    header.width = static_cast<std::uint32_t>(stored.width());
    header.height = static_cast<std::uint32_t>(stored.height());
    header.format = static_cast<std::uint32_t>(stored.format());
    const QList<QRgb> colours =
        stored.format() == QImage::Format_Indexed8 ? stored.colorTable() : QList<QRgb>();
    // Zero for true-colour pictures, whose colour list is empty.
    header.colourCount = static_cast<std::uint32_t>(colours.size());
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(colours.constData()),
                 colours.size() * qsizetype{sizeof(QRgb)});
    // The padding at the end of a row is written as zeros, not as whatever the picture's memory held.
    const qsizetype used = (qsizetype{stored.width()} * stored.depth() + 7) / 8;
    for (int y = 0; y < stored.height(); ++y) {
        // Width 10 at depth 8 gives 10 used bytes; Qt pads rows to 4-byte multiples, so 12 bytes
        // per line leave 2 zero bytes written.
        bytes.append(reinterpret_cast<const char*>(stored.constScanLine(y)), used);
        bytes.append(stored.bytesPerLine() - used, '\0');
    }
    QFile file(path);
    // True only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace art
