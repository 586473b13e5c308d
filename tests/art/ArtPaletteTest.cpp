#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "artgen/Palette.h"

namespace {

int largestChannelStep(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The backgrounds are drawn in true colour and stored with 256 colours: their flat areas must keep
// their exact colour, a small spot of a colour far from the rest must not vanish into its
// neighbours, and a gradient may move by a few steps only.
TEST(ArtPalette, FlatAreasAndARareSpotKeepTheirColoursAndAGradientStaysClose)
{
    const QRgb sheet = qRgb(0xFD, 0xFC, 0xF7);
    const QRgb signal = qRgb(0xC8, 0x3A, 0x36);
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(120 + x / 4, 90 + y / 3, 40 + (x + y) / 10));
    // The sheet has a soft shadow of near colours, which share its entry of the palette.
    for (int y = 20; y < 84; ++y) {
        for (int x = 20; x < 124; ++x) {
            const int shade = std::max(x - 119, y - 79);
            picture.setPixel(x, y, shade <= 0 ? sheet : qRgb(0xFD - shade, 0xFC - shade, 0xF7 - shade));
        }
    }
    for (int y = 150; y < 153; ++y)
        for (int x = 200; x < 203; ++x)
            picture.setPixel(x, y, signal);

    const QImage paletted = art::toPaletted(picture);
    ASSERT_EQ(paletted.format(), QImage::Format_Indexed8);
    ASSERT_EQ(paletted.size(), picture.size());
    EXPECT_LE(paletted.colorCount(), 256);
    EXPECT_EQ(paletted.pixel(70, 50), sheet);
    EXPECT_EQ(paletted.pixel(201, 151), signal);
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            worst = std::max(worst, largestChannelStep(paletted.pixel(x, y), picture.pixel(x, y)));
    EXPECT_LE(worst, 6);
}

TEST(ArtPalette, APictureOfFewColoursKeepsEveryPixel)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int colour = (x * 7 + y * 13) % 256;
            picture.setPixel(x, y, qRgb(colour, 255 - colour, (colour * 7) % 256));
        }
    }
    const QImage paletted = art::toPaletted(picture);
    EXPECT_EQ(paletted.convertToFormat(QImage::Format_RGB32), picture);
}

} // namespace
