#include "Palette.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace art {

namespace {

constexpr int PaletteSize = 256;

struct ColourCount {
    QRgb colour;
    qint64 pixels;
};
using Box = std::vector<ColourCount>;

int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// How far the box's pixels lie from their mean, summed over the pixels: large for a box that
// spans a gradient over a wide area, and for a rare colour far from the rest of its box.
double spread(const Box& box)
{
    qint64 pixels = 0;
    std::array<double, 3> sum{}, squares{};
    for (const ColourCount& entry : box) {
        pixels += entry.pixels;
        for (int c = 0; c < 3; ++c) {
            const double value = channel(entry.colour, c);
            sum[c] += value * entry.pixels;
            squares[c] += value * value * entry.pixels;
        }
    }
    double total = 0;
    for (int c = 0; c < 3; ++c)
        total += squares[c] - sum[c] * sum[c] / pixels;
    return total;
}

int widestChannel(const Box& box)
{
    int widest = 0, widestRange = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] =
            std::minmax_element(box.begin(), box.end(), [c](const auto& a, const auto& b) {
                return channel(a.colour, c) < channel(b.colour, c);
            });
        const int range = channel(high->colour, c) - channel(low->colour, c);
        if (range > widestRange) {
            widest = c;
            widestRange = range;
        }
    }
    return widest;
}

// Splits along the widest channel where half of the box's pixels lie on either side.
std::pair<Box, Box> split(Box box)
{
    const int c = widestChannel(box);
    std::sort(box.begin(), box.end(),
              [c](const auto& a, const auto& b) { return channel(a.colour, c) < channel(b.colour, c); });
    qint64 total = 0;
    for (const ColourCount& entry : box)
        total += entry.pixels;
    // Both halves keep at least one colour.
    size_t cut = 1;
    for (qint64 seen = box[0].pixels; cut + 1 < box.size() && 2 * seen < total; ++cut)
        seen += box[cut].pixels;
    return {Box(box.begin(), box.begin() + cut), Box(box.begin() + cut, box.end())};
}

// Median cut that always splits the box with the largest spread; each box is then stood for by
// its most frequent colour, so a flat area keeps its own.
QList<QRgb> chooseColours(const QHash<QRgb, qint64>& histogram)
{
    std::vector<Box> boxes(1);
    for (auto it = histogram.begin(); it != histogram.end(); ++it)
        boxes[0].push_back({it.key(), it.value()});
    std::vector<double> spreads{spread(boxes[0])};
    while (boxes.size() < PaletteSize) {
        size_t widest = 0;
        for (size_t i = 1; i < boxes.size(); ++i)
            if (spreads[i] > spreads[widest])
                widest = i;
        if (boxes[widest].size() < 2)
            break;
        auto [low, high] = split(std::move(boxes[widest]));
        spreads[widest] = spread(low);
        boxes[widest] = std::move(low);
        spreads.push_back(spread(high));
        boxes.push_back(std::move(high));
    }
    QList<QRgb> colours;
    for (const Box& box : boxes)
        colours.append(std::max_element(box.begin(), box.end(), [](const auto& a, const auto& b) {
                           return a.pixels < b.pixels;
                       })->colour);
    return colours;
}

int nearest(const QList<QRgb>& colours, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < colours.size(); ++i) {
        int distance = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = channel(colours[i], c) - channel(colour, c);
            distance += d * d;
        }
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QImage toPaletted(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[row[x] | 0xFF000000u];
    }
    const QList<QRgb> colours = chooseColours(histogram);
    QHash<QRgb, uchar> index;
    for (auto it = histogram.begin(); it != histogram.end(); ++it)
        index.insert(it.key(), static_cast<uchar>(nearest(colours, it.key())));
    QImage paletted(rgb.size(), QImage::Format_Indexed8);
    paletted.setColorTable(colours);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = paletted.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = index.value(from[x] | 0xFF000000u);
    }
    return paletted;
}

} // namespace art
