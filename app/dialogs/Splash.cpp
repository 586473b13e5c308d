#include "app/dialogs/Splash.h"

#include <QBackingStore>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>

#include "app/core/Picture.h"

namespace {
const char* const SplashPicturePath = ":/art/splash.png";
constexpr QSize PictureSize(200, 150);
} // namespace

TSplash::TSplash()
{
    setObjectName(QStringLiteral("Splash"));
    setFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QRect area(QPoint(), PictureSize);
    area.moveCenter(screen()->geometry().center());
    setGeometry(area);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(ShowMs);
    connect(&hideTimer_, &QTimer::timeout, this, &QWindow::hide);
    hideTimer_.start();
}

void TSplash::showAndPaint()
{
    show();
    if (painted_)
        return;
    QEventLoop loop;
    connect(this, &TSplash::pictureShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(FirstPaintWaitMs, &loop, &QEventLoop::quit);
    // Clicks wait for the loop of the game; the window system's answers do not.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TSplash::exposeEvent(QExposeEvent*)
{
    if (isExposed())
        paintPicture();
}

void TSplash::mousePressEvent(QMouseEvent*)
{
    hide();
}

// The picture alone: no message is drawn over it.
void TSplash::paintPicture()
{
    QBackingStore buffer(this);
    buffer.resize(size());
    const QRect all(QPoint(), size());
    buffer.beginPaint(all);
    {
        QPainter painter(buffer.paintDevice());
        painter.drawImage(all, pngPicture(QLatin1String(SplashPicturePath)));
    }
    buffer.endPaint();
    buffer.flush(all);
    painted_ = true;
    emit pictureShown();
}
