#include "app/core/Picture.h"

#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <png.h>

#include "app/core/PixelsFile.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr png_uint_32 NativeArgb = PNG_FORMAT_BGRA;
constexpr png_uint_32 NativeArgbColourMap = PNG_FORMAT_BGRA_COLORMAP;
#else
constexpr png_uint_32 NativeArgb = PNG_FORMAT_ARGB;
constexpr png_uint_32 NativeArgbColourMap = PNG_FORMAT_ARGB_COLORMAP;
#endif

// A paletted picture stays paletted, as Qt's reader keeps it.
QImage finishPalettedPng(png_image& image)
{
    QImage picture(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_Indexed8);
    if (picture.isNull()) {
        png_image_free(&image);
        return {};
    }
    // Each entry comes as one pixel in the order of Qt's colour table; a PNG has 256 at most.
    image.format = NativeArgbColourMap;
    QList<QRgb> colours(PNG_MAX_PALETTE_LENGTH);
    if (!png_image_finish_read(&image, nullptr, picture.bits(),
                               static_cast<png_int_32>(picture.bytesPerLine()), colours.data()))
        return {};
    colours.resize(std::min<qsizetype>(image.colormap_entries, PNG_MAX_PALETTE_LENGTH));
    picture.setColorTable(colours);
    return picture;
}

QImage finishTrueColourPng(png_image& image)
{
    const bool withAlpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    QImage picture(static_cast<int>(image.width), static_cast<int>(image.height),
                   withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull()) {
        png_image_free(&image);
        return {};
    }
    // Without an alpha channel in the file, every pixel comes out opaque.
    image.format = NativeArgb;
    if (!png_image_finish_read(&image, nullptr, picture.bits(),
                               static_cast<png_int_32>(picture.bytesPerLine()), nullptr))
        return {};
    return picture;
}
} // namespace

// Read through libpng directly: Qt's reader first lists every image plugin installed on the system,
// which costs about 2 ms on the way to the first frame, for a format Qt reads without them.
QImage pngPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size())))
        return {};
    return image.format & PNG_FORMAT_FLAG_COLORMAP ? finishPalettedPng(image) : finishTrueColourPng(image);
}

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr std::uint32_t UncompressedRgb = 0;
constexpr std::uint32_t Bitfields = 3;

template <typename T> T field(const QByteArray& header, int offset)
{
    return qFromLittleEndian<T>(header.constData() + offset);
}

// The size an uncompressed BMP needs for all its rows; 0 when the header does not tell (compressed
// rows, the old OS/2 header) and the reader has to decide alone.
std::int64_t neededFileSize(const QByteArray& header)
{
    if (header.size() < FileHeaderSize + InfoHeaderSize || field<std::uint32_t>(header, 14) < InfoHeaderSize)
        return 0;
    const std::int64_t width = field<std::int32_t>(header, 18);
    const std::int64_t height = std::abs(std::int64_t{field<std::int32_t>(header, 22)});
    const std::int64_t bitsPerPixel = field<std::uint16_t>(header, 28);
    const std::uint32_t compression = field<std::uint32_t>(header, 30);
    if (compression != UncompressedRgb && compression != Bitfields)
        return 0;
    const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return field<std::uint32_t>(header, 10) + rowBytes * height;
}

constexpr int TrueColourBits = 24;
constexpr int PalettedBits = 8;
// Far beyond any picture of the game; a header claiming more is not taken on trust.
constexpr std::int64_t LargestSide = 16384;

struct Rows {
    const uchar* first; // as stored: the bottom row first unless the height is negative
    int width;
    int count;
    qsizetype bytes;
    bool bottomUp;

    const uchar* row(int y) const { return first + bytes * (bottomUp ? count - 1 - y : y); }
};

// Blue, green, red in each pixel. Converted here rather than by Qt, which splits a picture this
// large over its thread pool and so starts a thread while the window is still being built.
QImage fromBgrRows(const Rows& rows)
{
    QImage picture(rows.width, rows.count, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    for (int y = 0; y < rows.count; ++y) {
        const uchar* source = rows.row(y);
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < rows.width; ++x, source += 3)
            target[x] = qRgb(source[2], source[1], source[0]);
    }
    return picture;
}

// One byte per pixel and a table of blue, green, red and an unused byte per colour.
QImage fromPalettedRows(const Rows& rows, const uchar* table, int colourCount)
{
    QImage picture(rows.width, rows.count, QImage::Format_Indexed8);
    if (picture.isNull())
        return {};
    QList<QRgb> colours(colourCount);
    for (int i = 0; i < colourCount; ++i, table += 4)
        colours[i] = qRgb(table[2], table[1], table[0]);
    picture.setColorTable(colours);
    for (int y = 0; y < rows.count; ++y)
        std::memcpy(picture.scanLine(y), rows.row(y), static_cast<size_t>(rows.width));
    return picture;
}

// The colours an 8-bit picture's table holds; 0 when the header asks for more than a byte can name.
int paletteSize(const QByteArray& header)
{
    const std::uint32_t used = field<std::uint32_t>(header, 46);
    return used == 0 ? 256 : used <= 256 ? static_cast<int>(used) : 0;
}

// Uncompressed 24-bit and 8-bit rows, the kinds painting programs and the game's own backgrounds
// are, are taken as they lie in the file: Qt's reader goes pixel by pixel, and lists every image
// plugin on the system first, which together cost several milliseconds on the way to the first
// frame. Null for any other kind, which the reader then handles.
QImage uncompressedPicture(QFile& file, const QByteArray& header)
{
    if (header.size() < FileHeaderSize + InfoHeaderSize)
        return {};
    const std::int64_t infoSize = field<std::uint32_t>(header, 14);
    const int bits = field<std::uint16_t>(header, 28);
    if (infoSize < InfoHeaderSize || (bits != TrueColourBits && bits != PalettedBits) ||
        field<std::uint32_t>(header, 30) != UncompressedRgb)
        return {};
    const std::int64_t width = field<std::int32_t>(header, 18);
    const std::int64_t height = field<std::int32_t>(header, 22);
    const std::int64_t rowCount = std::abs(height);
    if (width <= 0 || width > LargestSide || rowCount == 0 || rowCount > LargestSide)
        return {};
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t pixelsAt = field<std::uint32_t>(header, 10);
    const int colourCount = bits == PalettedBits ? paletteSize(header) : 0;
    const std::int64_t tableAt = FileHeaderSize + infoSize;
    if (bits == PalettedBits && (colourCount == 0 || tableAt + 4 * colourCount > pixelsAt))
        return {};
    const std::int64_t mapAt = bits == PalettedBits ? tableAt : pixelsAt;
    const uchar* bytes = file.map(mapAt, pixelsAt + rowBytes * rowCount - mapAt);
    if (!bytes)
        return {};
    const Rows rows{bytes + (pixelsAt - mapAt), static_cast<int>(width), static_cast<int>(rowCount),
                    static_cast<qsizetype>(rowBytes), height > 0};
    QImage picture = bits == PalettedBits ? fromPalettedRows(rows, bytes, colourCount) : fromBgrRows(rows);
    file.unmap(const_cast<uchar*>(bytes));
    return picture;
}
} // namespace

namespace {
std::optional<QImage::Format> storedPixelsFormat(std::uint32_t format)
{
    switch (format) {
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return static_cast<QImage::Format>(format);
    default:
        return std::nullopt;
    }
}

// The picture over rows that stay where they lie; a copy of them when they are not aligned for it.
QImage pictureOverRows(const uchar* rows, QSize size, qsizetype bytesPerLine, QImage::Format format)
{
    if (reinterpret_cast<quintptr>(rows) % 4 == 0)
        return QImage(rows, size.width(), size.height(), bytesPerLine, format);
    QImage copy(size, format);
    if (!copy.isNull())
        std::memcpy(copy.bits(), rows, static_cast<size_t>(bytesPerLine * size.height()));
    return copy;
}
} // namespace

QImage pixelsPicture(const QString& resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return pixelsPicture(resource.data(), resource.size());
}

QImage pixelsPicture(const uchar* data, qint64 size)
{
    if (!data || size < qint64{sizeof(PixelsFileHeader)})
        return {};
    PixelsFileHeader header;
    std::memcpy(&header, data, sizeof header);
    const std::optional<QImage::Format> format = storedPixelsFormat(header.format);
    constexpr std::uint32_t LargestSide = 4096;
    if (header.magic != PixelsFileHeader::Magic || !format || header.width == 0 || header.height == 0 ||
        header.width > LargestSide || header.height > LargestSide ||
        header.colourCount > (*format == QImage::Format_Indexed8 ? 256u : 0u))
        return {};
    const int depth = *format == QImage::Format_Indexed8 ? 8 : 32;
    const qsizetype bytesPerLine = (qsizetype{header.width} * depth + 31) / 32 * 4;
    const qsizetype tableBytes = qsizetype{header.colourCount} * 4;
    if (size != qint64{sizeof header} + tableBytes + bytesPerLine * header.height)
        return {};
    const uchar* table = data + sizeof header;
    QImage picture = pictureOverRows(table + tableBytes,
                                     QSize(static_cast<int>(header.width), static_cast<int>(header.height)),
                                     bytesPerLine, *format);
    if (*format == QImage::Format_Indexed8 && !picture.isNull()) {
        QList<QRgb> colours(header.colourCount);
        std::memcpy(colours.data(), table, static_cast<size_t>(tableBytes));
        picture.setColorTable(colours);
    }
    return picture;
}

QImage bmpPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.peek(FileHeaderSize + InfoHeaderSize);
    if (!header.startsWith("BM") || file.size() < neededFileSize(header))
        return {};
    if (QImage picture = uncompressedPicture(file, header); !picture.isNull())
        return picture;
    // Read as BMP only: asking the image plugins whether they know the file would load them all.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {
#if defined(MAP_POPULATE)
struct Mapping {
    void* start;
    size_t length;
};

// A true-colour picture over memory of its own that reads as zero (black) until written. Populated,
// every page is in place from the start: a fresh picture otherwise takes its pages one fault at a time
// as it is first drawn into. Unpopulated, it holds no memory at all until then.
QImage mappedImage(QSize size, bool populated)
{
    const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
    const size_t length = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(size.height());
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (populated ? MAP_POPULATE : 0);
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (start == MAP_FAILED)
        return {};
    const auto unmap = [](void* info) {
        const auto* mapping = static_cast<Mapping*>(info);
        munmap(mapping->start, mapping->length);
        delete mapping;
    };
    return QImage(static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                  unmap, new Mapping{start, length});
}
#else
QImage mappedImage(QSize, bool)
{
    return {};
}
#endif
} // namespace

QImage whiteSurface(QSize size)
{
    QImage surface = mappedImage(size, true);
    if (surface.isNull())
        surface = QImage(size, QImage::Format_RGB32);
    surface.fill(Qt::white);
    return surface;
}

QImage blankSurface(QSize size)
{
    QImage surface = mappedImage(size, false);
    if (surface.isNull()) {
        surface = QImage(size, QImage::Format_RGB32);
        surface.fill(Qt::black);
    }
    return surface;
}
