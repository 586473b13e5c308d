/*
 * Checks the start-up splash window by watching its pictureShown signal, which the tests use to
 * count paints and to capture what reached the screen. showAndPaint is expected to return only
 * after the first paint. The picture's buffer is kept until letGoOfFirstPaint is called, and a
 * later show paints again. The window hides on a click or after three seconds. Once belongTo ties
 * it to the main window, it must not keep the program running.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/dialogs/Splash.h"

namespace {

TEST(Splash, IsAFramelessPictureAboveEverythingInTheMiddleOfTheScreen)
{
    TSplash splash;
    QImage shown;
    // The grab happens inside the signal, so the capture is what was on screen at the moment the
    // picture was reported shown, before anything else could draw.
    QObject::connect(&splash, &TSplash::pictureShown, &splash,
                     [&] { shown = splash.screen()->grabWindow(splash.winId()).toImage(); });
    splash.showAndPaint();
    EXPECT_TRUE(splash.painted()) << "showAndPaint returned before the picture was painted";
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(200, 150));
    EXPECT_TRUE(splash.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash.flags().testFlag(Qt::WindowDoesNotAcceptFocus)) << "a click on it would take the keys";
    EXPECT_EQ(splash.geometry().center(), splash.screen()->geometry().center());
    // Both images are converted to RGB32 so that a difference in pixel format alone cannot fail
    // the comparison; only the pixels count.
    const QImage picture = TSplash::readPicture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), picture)
        << "the picture alone, nothing drawn over it";
}

// The buffer stays until start-up lets go of it: freed straight after the paint, it would wait for
// the window system to finish reading it.
TEST(Splash, KeepsItsBufferUntilLetGoThenPaintsAgainWhenShownAgain)
{
    TSplash splash;
    int paints = 0;
    QObject::connect(&splash, &TSplash::pictureShown, &splash, [&] { ++paints; });
    splash.showAndPaint();
    EXPECT_FALSE(splash.screen()->grabWindow(splash.winId()).isNull()) << "the buffer went with the paint";
    splash.letGoOfFirstPaint();
    EXPECT_TRUE(splash.screen()->grabWindow(splash.winId()).isNull()) << "a buffer outlived letting go";
    splash.hide();
    splash.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints >= 2; }, 2000)) << "not painted again";
}

TEST(Splash, ReportsThatComeTogetherGiveOnePaint)
{
    TSplash splash;
    int paints = 0;
    QObject::connect(&splash, &TSplash::pictureShown, &splash, [&] { ++paints; });
    splash.showAndPaint();
    ASSERT_EQ(paints, 1);
    // Two expose reports are delivered back to back, and only then are events processed, so the
    // count going from 1 to 2 shows that the pair merged into one paint.
    QExposeEvent mapped(QRect(QPoint(), splash.size()));
    QExposeEvent exposed(QRect(QPoint(), splash.size()));
    QCoreApplication::sendEvent(&splash, &mapped);
    QCoreApplication::sendEvent(&splash, &exposed);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 2);
}

TEST(Splash, HidesAtOnceOnAClick)
{
    TSplash splash;
    splash.showAndPaint();
    // (100, 75) is the centre of the 200 by 150 window.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, HidesByItselfAfterThreeSeconds)
{
    QElapsedTimer sinceCreated;
    sinceCreated.start();
    TSplash splash;
    splash.showAndPaint();
    // The wait is measured from before construction, so construction and showAndPaint use up part
    // of the 2.5 seconds; the window must still be up then and gone within 5 more seconds.
    QTest::qWait(2500 - static_cast<int>(sinceCreated.elapsed()));
    EXPECT_TRUE(splash.isVisible()) << "gone before its three seconds";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 5000)) << "still up after its time";
}

// Closing the main window ends the program even while the splash is still up.
TEST(Splash, DoesNotKeepTheProgramAliveAfterTheMainWindowCloses)
{
    TSplash splash;
    splash.showAndPaint();
    QWidget mainWindow;
    mainWindow.show();
    splash.belongTo(mainWindow.windowHandle());
    constexpr int stillRunning = 77;
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    // 77 comes back from exec only if this 2-second fallback fires; a 0 means the event loop ended
    // when the main window closed, with the splash still up.
    QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(stillRunning); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program went on after its last window closed";
}

} // namespace
