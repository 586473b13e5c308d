#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "app/core/Picture.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
// The size a BMP file's own header gives for the whole file.
qint64 declaredFileSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(6);
    return header.size() == 6 ? qFromLittleEndian<quint32>(header.constData() + 2) : -1;
}

struct CutCase {
    const char* what;
    QSize size;
    std::function<bool(const QString&)> write; // the whole picture, to the given path
};

// A row cut short by even one byte must not count as the picture: Qt would fill the missing
// pixels with anything, and the bottom row of a BMP is the first one on screen. The pixel data
// starts after the headers (and a colour table, if any), and each row is padded to four bytes.
TEST(BmpPicture, CutOneByteShortOfItsDeclaredSizeIsRefused)
{
    const std::vector<CutCase> cases = {
        {"the game's own b1.bmp", QSize(500, 333),
         [](const QString& path) {
             return QFile::copy(QCoreApplication::applicationDirPath() + "/b1.bmp", path);
         }},
        {"256 colours in padded rows, the colour table before the pixels", QSize(499, 333),
         [](const QString& path) {
             QImage picture(499, 333, QImage::Format_Indexed8);
             picture.setColorCount(256);
             for (int i = 0; i < 256; ++i)
                 picture.setColor(i, qRgb(i, 255 - i, i / 2));
             // Every byte, the padding at the end of each row too: it goes into the file.
             std::memset(picture.bits(), 7, static_cast<size_t>(picture.sizeInBytes()));
             return picture.save(path, "BMP");
         }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("b1.bmp");
        QFile::remove(path);
        ASSERT_TRUE(c.write(path));
        const qint64 declared = declaredFileSize(path);
        ASSERT_EQ(QFileInfo(path).size(), declared) << "the header tells the true size";

        const QImage whole = bmpPicture(path);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(whole.size(), c.size);

        ASSERT_TRUE(QFile(path).resize(declared - 1));
        EXPECT_TRUE(bmpPicture(path).isNull());
    }
}

// A picture with a different colour in every pixel and rows padded to four bytes, as a 24-bit BMP,
// or with twenty colours, one of them never used, as an 8-bit BMP.
QByteArray bmpOf(QImage::Format format, QImage& picture)
{
    picture = QImage(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(30 * x + 1, 40 * y + 2, 5 * x + 7 * y + 3));
    if (format == QImage::Format_Indexed8) {
        // Qt writes fewer than 17 colours as 4-bit rows.
        picture = QImage(7, 5, QImage::Format_Indexed8);
        // Qt's writer copies whole rows, the padding after the seventh pixel included.
        std::memset(picture.bits(), 0, static_cast<size_t>(picture.sizeInBytes()));
        QList<QRgb> colours;
        for (int i = 0; i < 20; ++i)
            colours.append(qRgb(12 * i, 255 - 9 * i, (i * 77) % 256));
        picture.setColorTable(colours);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, static_cast<uint>(x + 4 * y) % 19);
    }
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return file;
}

// Its rows in the opposite order, as a negative height says.
QByteArray topDown(QByteArray file)
{
    const int offset = qFromLittleEndian<qint32>(file.constData() + 10);
    const int width = qFromLittleEndian<qint32>(file.constData() + 18);
    const int height = qFromLittleEndian<qint32>(file.constData() + 22);
    const int bits = qFromLittleEndian<quint16>(file.constData() + 28);
    const int rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray flipped = file;
    for (int row = 0; row < height; ++row)
        std::memcpy(flipped.data() + offset + row * rowBytes,
                    file.constData() + offset + (height - 1 - row) * rowBytes, rowBytes);
    qToLittleEndian<qint32>(-height, flipped.data() + 22);
    return flipped;
}

// Every pixel where it belongs and in its own colour, whichever way the rows run; a paletted picture
// stays paletted with the file's own table.
TEST(BmpPicture, UncompressedRowsArriveInPlaceAndInTheirColours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [format, bits] : {std::pair{QImage::Format_RGB32, 24}, {QImage::Format_Indexed8, 8}}) {
        QImage expected;
        const QByteArray bottomUp = bmpOf(format, expected);
        ASSERT_EQ(qFromLittleEndian<quint16>(bottomUp.constData() + 28), bits) << "as Qt writes it";
        for (const auto& [what, bytes] :
             {std::pair{"bottom row first", bottomUp}, {"top row first", topDown(bottomUp)}}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << what);
            const QString path = dir.filePath("picture.bmp");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            const QImage read = bmpPicture(path);
            ASSERT_EQ(read.size(), expected.size());
            EXPECT_EQ(read.format(), format);
            EXPECT_EQ(read.colorTable(), expected.colorTable());
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
                      expected.convertToFormat(QImage::Format_RGB32));
        }
    }
}

// A player's own background is read on the way to the first frame, while nothing but the main thread
// may run: the screen-reader bridge's bus library forks then.
TEST(BmpPicture, ReadingAWindowSizedTrueColourPictureStartsNoThread)
{
    const QDir threads(QStringLiteral("/proc/self/task"));
    if (!threads.exists())
        GTEST_SKIP() << "no list of the process's threads here";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("b1.bmp");
    QImage picture(500, 366, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(picture.save(path, "BMP"));

    const auto before = threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    const QImage read = bmpPicture(path);
    EXPECT_EQ(threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), before);
    EXPECT_EQ(read, picture);
}
} // namespace

namespace {
// The drawing surfaces are the game's largest pictures and are copied around as any picture is:
// each copy must be its own once drawn into, and the memory must go with the last copy.
TEST(WhiteSurface, IsWhiteAndEachCopyBecomesItsOwnWhenDrawnInto)
{
    QImage surface = whiteSurface(QSize(500, 333));
    ASSERT_EQ(surface.size(), QSize(500, 333));
    EXPECT_EQ(surface.format(), QImage::Format_RGB32);
    QImage white(surface.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(surface, white);

    QImage copy = surface;
    copy.setPixel(499, 332, qRgb(1, 2, 3));
    EXPECT_EQ(surface, white) << "drawing into a copy changed the original";
    surface.setPixel(0, 0, qRgb(4, 5, 6));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 255, 255));
    surface = QImage();
    EXPECT_EQ(copy.pixel(499, 332), qRgb(1, 2, 3)) << "the copy lost its memory with the original";
}

TEST(BlankSurface, IsABlackTrueColourPictureOfItsOwn)
{
    QImage surface = blankSurface(QSize(500, 333));
    ASSERT_EQ(surface.size(), QSize(500, 333));
    EXPECT_EQ(surface.format(), QImage::Format_RGB32);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(499, 332), qRgb(0, 0, 0));
    const QImage copy = surface;
    surface.setPixel(499, 332, qRgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(499, 332), qRgb(0, 0, 0));
}

// How many of a picture's pages are in memory, or -1 where the system does not tell. Asking about
// the picture's own pages keeps allocations elsewhere in the process out of the figure.
long residentPagesOf(const QImage& picture)
{
#if defined(Q_OS_LINUX)
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(picture.constBits());
    const uintptr_t start = first & ~(pageSize - 1);
    const size_t length = first + static_cast<uintptr_t>(picture.sizeInBytes()) - start;
    std::vector<unsigned char> inMemory((length + pageSize - 1) / pageSize);
    if (mincore(reinterpret_cast<void*>(start), length, inMemory.data()) != 0)
        return -1;
    return static_cast<long>(
        std::count_if(inMemory.begin(), inMemory.end(), [](unsigned char page) { return (page & 1) != 0; }));
#else
    Q_UNUSED(picture);
    return -1;
#endif
}

// The screen's picture is replaced by the work picture's at the first whole copy; memory it held
// before that would only raise the program's peak.
TEST(BlankSurface, HoldsNoMemoryUntilDrawnInto)
{
    QImage surface = blankSurface(QSize(500, 333));
    const long blank = residentPagesOf(surface);
    if (blank < 0)
        GTEST_SKIP() << "the system does not tell which pages are in memory";
    surface.fill(Qt::white);
    const long drawn = residentPagesOf(surface);
    EXPECT_EQ(blank, 0) << "pages in memory before anything was drawn";
    EXPECT_GE(drawn, 163) << "pages in memory once drawn into: the figures do not show the picture";
}
} // namespace

namespace {
QImage pictureOfEveryKind(QImage::Format format, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(
                x, y, qRgba(37 * x % 256, 53 * y % 256, (x * y) % 256, (x + 3 * y) % 2 ? 255 : 9 * x % 256));
    if (format == QImage::Format_Indexed8) {
        QImage paletted(size, QImage::Format_Indexed8);
        paletted.setColorTable(
            {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgba(0, 255, 0, 128), qRgba(0, 0, 0, 0), qRgb(1, 2, 3)});
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                paletted.setPixel(x, y, static_cast<uint>(x * 7 + y) % 5);
        return paletted;
    }
    return picture.convertToFormat(format);
}

// The game's pictures are read without Qt's reader; they must come out exactly as Qt reads them.
TEST(PngPicture, EveryKindArrivesAsQtReadsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        QImage::Format format;
        QSize size;
    } cases[] = {
        {"opaque, odd width", QImage::Format_RGB32, QSize(7, 5)},
        {"with alpha", QImage::Format_ARGB32, QSize(18, 18)},
        {"paletted, some entries see-through", QImage::Format_Indexed8, QSize(33, 9)},
        {"grey", QImage::Format_Grayscale8, QSize(5, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(pictureOfEveryKind(c.format, c.size).save(path, "PNG"));
        const QImage byQt(path, "PNG");
        const QImage ours = pngPicture(path);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.size(), byQt.size());
        EXPECT_EQ(ours.format() == QImage::Format_Indexed8, byQt.format() == QImage::Format_Indexed8);
        EXPECT_EQ(ours.hasAlphaChannel(), byQt.hasAlphaChannel());
        EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), byQt.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(PngPicture, AMissingCutOrForeignFileGivesNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    EXPECT_TRUE(pngPicture(path).isNull()) << "missing";
    ASSERT_TRUE(pictureOfEveryKind(QImage::Format_RGB32, QSize(40, 30)).save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
    EXPECT_TRUE(pngPicture(path).isNull()) << "cut in half";
    ASSERT_TRUE(pictureOfEveryKind(QImage::Format_RGB32, QSize(40, 30)).save(path, "BMP"));
    EXPECT_TRUE(pngPicture(path).isNull()) << "a BMP";
}
} // namespace
