#pragma once

#include <QBackingStore>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <memory>

// The start-up picture: frameless, above every window, centred on the screen. It hides itself
// after three seconds or at a click, and is not shown again.
//
// It is up for three seconds only, so it keeps nothing for its own sake: once start-up lets go of
// its first paint, each paint reads the picture and draws it through a backing store that lives for
// that paint alone. A window manager rarely asks again, and the memory a kept picture and buffer
// would hold stays free for the game.
class TSplash final : public QWindow {
    Q_OBJECT
  public:
    static constexpr int ShowMs = 3000;
    // How long start-up waits at most for the window system to show the picture.
    static constexpr int FirstPaintWaitMs = 500;

    // The picture as it is painted.
    static QImage readPicture();

    explicit TSplash(QImage picture = readPicture());

    // Shows the picture and returns once it has been painted on the screen, so that it is there
    // while the rest of the program loads. The picture and the buffer it went through stay until
    // letGoOfFirstPaint().
    void showAndPaint();

    // Frees what the first paint used. Letting go of the buffer waits until the window system has
    // finished reading it, which takes a few milliseconds straight after the paint and nothing once
    // start-up has done its other work.
    void letGoOfFirstPaint();

    // The main window the picture opens: closing that window ends the program even while the
    // picture is still up.
    void belongTo(QWindow* mainWindow) { setTransientParent(mainWindow); }

    bool painted() const { return painted_; }

  signals:
    // The picture has just been handed to the window system; the buffer it went through is still
    // there while this is emitted.
    void pictureShown();

  protected:
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void paintPicture();

    QTimer hideTimer_;
    bool painted_ = false;
    bool paintQueued_ = false;
    // Kept only until start-up lets go of the first paint.
    QImage picture_;
    std::unique_ptr<QBackingStore> buffer_;
};
