/*
 * Shows a caption as a stored picture for the two texts that have one, and otherwise as green text
 * in a font shrunk to fit the width. setText() picks the picture when the text changes, and
 * paintEvent() draws whichever applies.
 */
#include "app/widgets/ClockCaption.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/core/Canvas.h"
#include "app/core/Picture.h"

namespace {
QString picturePath(const QString& text)
{
    // Only these exact texts have a picture; any other gives an empty path and a null picture.
    if (text == QLatin1String("Time:"))
        return QStringLiteral(":/art/caption_time.pixels");
    if (text == QLatin1String("Zeit:"))
        return QStringLiteral(":/art/caption_zeit.pixels");
    return {};
}
} // namespace

ClockCaption::ClockCaption(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClockCaption::setText(const QString& text)
{
    // The same text keeps its picture and is not read again.
    if (text == text_)
        return;
    text_ = text;
    const QString path = picturePath(text);
    picture_ = path.isEmpty() ? QImage() : pixelsPicture(path);
    update();
}

void ClockCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fromPicture()) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    QFont font = Canvas::fontPixels(QStringLiteral("MS Sans Serif"), 12);
    // Steps down one pixel at a time from 12: text too wide at 12 is tried at 11, 10 and so on,
    // stopping at 8 even if it still does not fit.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text_) > width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor(0x00, 0xFF, 0x00));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}
