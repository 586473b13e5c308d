#pragma once

#include <QImage>
#include <QString>

namespace art {

// The form in which the game reads a picture: paletted stays paletted, the others are 32-bit
// pixels, with alpha where the picture has it.
QImage storedForm(const QImage& picture);

// Writes the picture's rows in its stored form, for the game to use where they lie.
bool writePixelsFile(const QString& path, const QImage& picture);

} // namespace art
