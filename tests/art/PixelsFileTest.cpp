/*
 * Checks that a picture written by art::writePixelsFile comes back from pixelsPicture unchanged,
 * and that the reader uses true-colour rows where they lie in memory instead of copying them. Each
 * check writes a picture to a temporary file, takes its bytes, and parses those bytes again from
 * memory. Cut, padded, empty or header-altered bytes must give a null picture. The splash resource
 * is checked too: it must be stored uncompressed, so that its pixels can be used directly from the
 * program's data.
 */
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/core/Picture.h"
#include "app/core/PixelsFile.h"
#include "artgen/PixelsFile.h"

namespace {

QByteArray writtenBytes(const QImage& picture)
{
    // The temporary directory is deleted when this function returns, so the file is read into
    // memory first; a failed write gives an empty array.
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.pixels");
    if (!art::writePixelsFile(path, picture))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage readBack(const QByteArray& bytes)
{
    // The returned picture may point into the array's memory, so the caller keeps the bytes alive
    // for as long as the picture is used.
    return pixelsPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

QImage pictureOfKind(QImage::Format format)
{
    // Alpha is 20 * x only for ARGB32; otherwise it is 255, so the RGB32 picture starts opaque.
    // The paletted picture has 13 one-byte pixels per row, which QImage pads to 16 bytes.
    QImage picture(13, 7, QImage::Format_ARGB32); // an odd width: paletted rows carry padding
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(
                x, y, qRgba(19 * x, 37 * y, 5 * x * y, format == QImage::Format_ARGB32 ? 20 * x : 255));
    if (format != QImage::Format_Indexed8)
        return picture.convertToFormat(format);
    QImage paletted(picture.size(), QImage::Format_Indexed8);
    // Three table entries, one half and one fully see-through, chosen per pixel by (x + y) % 3.
    paletted.setColorTable({qRgb(1, 2, 3), qRgba(200, 100, 50, 128), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            paletted.setPixel(x, y, static_cast<uint>((x + y) % 3));
    return paletted;
}

// What the generator writes is what the game reads: format, colour table and every pixel, with the
// rows used where they lie.
TEST(PixelsFile, EveryKindComesBackAsItWasStoredAndInPlace)
{
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        SCOPED_TRACE(format);
        const QImage picture = pictureOfKind(format);
        const QByteArray bytes = writtenBytes(picture);
        const QImage read = readBack(bytes);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.format(), format);
        EXPECT_EQ(read.colorTable(), picture.colorTable());
        EXPECT_EQ(read, picture);
        // The rows follow the header and then one QRgb for each table entry; a true-colour picture
        // has no entries, so its rows start right after the header.
        const auto rows = reinterpret_cast<const uchar*>(bytes.constData()) + sizeof(PixelsFileHeader) +
                          picture.colorCount() * qsizetype{sizeof(QRgb)};
        // A colour table of its own parts a paletted picture from the rows.
        if (format != QImage::Format_Indexed8) {
            EXPECT_EQ(read.constBits(), rows);
        }

        // The extra leading byte puts the data at an odd address, where the rows cannot be used in
        // place, so the reader must copy them and still give the same picture.
        QByteArray shifted = QByteArray(1, '\0') + bytes;
        EXPECT_EQ(pixelsPicture(reinterpret_cast<const uchar*>(shifted.constData()) + 1, bytes.size()),
                  picture)
            << "rows not aligned for the picture are copied";
    }
    EXPECT_EQ(readBack(writtenBytes(pictureOfKind(QImage::Format_ARGB32_Premultiplied))).format(),
              QImage::Format_ARGB32)
        << "a picture with alpha is stored as the game reads a PNG";
}

TEST(PixelsFile, ACutForeignOrInconsistentFileGivesNoPicture)
{
    const QByteArray good = writtenBytes(pictureOfKind(QImage::Format_RGB32));
    ASSERT_FALSE(readBack(good).isNull());
    // The header is copied out and back with memcpy, so the change does not depend on the array's
    // alignment; bytes too short for a header come back unchanged.
    const auto withHeader = [&](auto change) {
        QByteArray bytes = good;
        PixelsFileHeader header;
        if (bytes.size() < qsizetype{sizeof header})
            return bytes;
        std::memcpy(&header, bytes.constData(), sizeof header);
        change(header);
        std::memcpy(bytes.data(), &header, sizeof header);
        return bytes;
    };
    // In order: one byte short, four bytes over, cut to 10 bytes, empty, a different magic word, a
    // format the reader does not take, a colour count given to a true-colour picture, zero width,
    // and a height of 70000.
    const QByteArray cases[] = {
        good.left(good.size() - 1),
        good + QByteArray(4, '\0'),
        good.left(10),
        QByteArray(),
        withHeader([](PixelsFileHeader& h) { h.magic = 0x46495058; }),
        withHeader([](PixelsFileHeader& h) { h.format = QImage::Format_RGB888; }),
        withHeader([](PixelsFileHeader& h) { h.colourCount = 1; }),
        withHeader([](PixelsFileHeader& h) { h.width = 0; }),
        withHeader([](PixelsFileHeader& h) { h.height = 70000; }),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(readBack(bytes).isNull()) << bytes.size() << " bytes";
    EXPECT_TRUE(pixelsPicture(QStringLiteral(":/art/no-such-picture.pixels")).isNull());
}

// The splash picture is the first thing the game shows: it is used where it lies in the program.
TEST(PixelsFile, TheSplashPictureIsUsedWhereItLiesInTheProgram)
{
    const QResource resource(QStringLiteral(":/art/splash.pixels"));
    ASSERT_TRUE(resource.isValid());
    // Only uncompressed data lies in the program as the file's own bytes, which the last check
    // needs for its pointer comparison.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    const QImage picture = pixelsPicture(resource.absoluteFilePath());
    ASSERT_EQ(picture.size(), QSize(200, 150));
    // No colour table is stored here, so the pixels begin right after the header.
    EXPECT_EQ(picture.constBits(), resource.data() + sizeof(PixelsFileHeader));
}

} // namespace
