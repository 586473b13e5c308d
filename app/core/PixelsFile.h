#pragma once

#include <cstdint>

// The program's own first-frame pictures are stored as their pixel rows, ready to use where they
// lie: no decoding on the way to the first frame, and no copy of their memory. The file is this
// header in the byte order of the machine that builds the program, the colour table (colourCount
// QRgb values, for a paletted picture), then the rows as QImage lays them out.
struct PixelsFileHeader {
    static constexpr std::uint32_t Magic = 0x58495046; // "FPIX" read on a little-endian machine

    std::uint32_t magic = Magic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // A QImage::Format: Format_Indexed8, Format_RGB32 or Format_ARGB32.
    std::uint32_t format = 0;
    std::uint32_t colourCount = 0;
};
static_assert(sizeof(PixelsFileHeader) == 20);
