#pragma once

#include <QImage>

namespace art {

// The picture with at most 256 colours, as an 8-bit paletted image. The game keeps a background
// in memory as long as it runs, and a paletted one takes a quarter of the room of a true-colour
// one. Flat areas keep their exact colour; gradients and edges move by a few steps at most.
QImage toPaletted(const QImage& picture);

} // namespace art
