#include "app/dialogs/Splash.h"

#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <optional>
#include <utility>

#include "app/core/Picture.h"

namespace {
const char* const SplashPicturePath = ":/art/splash.pixels";
constexpr QSize PictureSize(200, 150);
} // namespace

QImage TSplash::readPicture()
{
    return pixelsPicture(QLatin1String(SplashPicturePath));
}

TSplash::TSplash(QImage picture) : picture_(std::move(picture))
{
    setObjectName(QStringLiteral("Splash"));
    // A picture takes no keys: a click that hides it would otherwise leave the keyboard focus with a
    // window that is gone, and the game's keys would be lost until the main window is activated again.
    setFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus);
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
    if (picture_.isNull())
        picture_ = readPicture();
    buffer_ = std::make_unique<QBackingStore>(this);
    show();
    if (!painted_) {
        QEventLoop loop;
        connect(this, &TSplash::pictureShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(FirstPaintWaitMs, &loop, &QEventLoop::quit);
        // Clicks wait for the loop of the game; the window system's answers do not.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void TSplash::letGoOfFirstPaint()
{
    buffer_.reset();
    picture_ = QImage();
}

// The window system reports a new window twice in a row (mapped, then exposed). Both reports ask
// for one paint: a second paint straight after the first would wait for the server to finish with
// the buffer the first one handed over.
void TSplash::exposeEvent(QExposeEvent*)
{
    if (!isExposed() || std::exchange(paintQueued_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintQueued_ = false;
            if (isExposed())
                paintPicture();
        },
        Qt::QueuedConnection);
}

void TSplash::mousePressEvent(QMouseEvent*)
{
    hide();
}

// The picture alone: no message is drawn over it.
void TSplash::paintPicture()
{
    std::optional<QBackingStore> ownBuffer;
    QBackingStore& buffer = buffer_ ? *buffer_ : ownBuffer.emplace(this);
    buffer.resize(size());
    const QRect all(QPoint(), size());
    buffer.beginPaint(all);
    {
        QPainter painter(buffer.paintDevice());
        painter.drawImage(all, picture_.isNull() ? readPicture() : picture_);
    }
    buffer.endPaint();
    buffer.flush(all);
    painted_ = true;
    emit pictureShown();
}
