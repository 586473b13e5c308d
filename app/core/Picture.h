#pragma once

#include <QImage>
#include <QString>

// A PNG picture carried inside the program; null when it is missing or not a whole PNG. A paletted
// picture stays paletted; the others come as 32-bit pixels, with alpha where the file has it.
QImage pngPicture(const QString& path);

// A picture stored as its pixel rows (see PixelsFile.h) inside the program; null when it is missing,
// compressed, or its header does not match its size.
QImage pixelsPicture(const QString& resourcePath);
// The same from bytes that outlive the picture: it uses the rows where they lie when they are
// aligned for it, and a copy of them otherwise.
QImage pixelsPicture(const uchar* data, qint64 size);

// A BMP picture from a file; null when the file is missing, not a BMP, or shorter than its header
// says. Qt reads a cut-off BMP without complaint and leaves the missing rows undefined.
QImage bmpPicture(const QString& path);

// A white true-colour picture to draw into, with all its memory in place from the start: a fresh
// picture otherwise takes its pages one fault at a time as it is first drawn into, which costs more
// than the drawing.
QImage whiteSurface(QSize size);

// The same, black, and with no memory in place until it is first drawn into: a picture that is
// often replaced before that costs next to nothing.
QImage blankSurface(QSize size);
