/*
 * Drives TMainForm through MainFormFixture, whose log gathers module calls and dialog calls, with
 * the timer's state in brackets for dialogs. The dialogs, sound and sleeps members record or
 * script what the form asks for. writeIni and dataDir prepare the stored values and data files
 * before start builds the form. The tests cover start-up, routing of presses and moves, the
 * per-puzzle clock and play state, switching, the option buttons, solve and fail reports, closing
 * with saving, and window placement. SevenSegmentDisplay and ClockCaption are checked on their own
 * at the end.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/MainFormFixture.h"

namespace {

using MainFormTest = MainFormFixture;

TEST_F(MainFormTest, FirstStartRunsOnDefaults)
{
    TMainForm& f = start();
    ASSERT_TRUE(f.startedOk());
    EXPECT_EQ(f.currentPuzzle(), PuzzlePliva);
    EXPECT_EQ(f.size(), QSize(500, 366));
    EXPECT_TRUE(f.button(ToolButton::Sound)->isChecked());
    EXPECT_TRUE(f.button(ToolButton::Midi)->isChecked());
    EXPECT_FALSE(f.button(ToolButton::Midi)->isEnabled()) << "no music file in the data folder";
    EXPECT_TRUE(f.button(puzzleButton(PuzzlePliva))->isChecked());
    EXPECT_FALSE(f.button(ToolButton::OptionZ)->isEnabled());
    EXPECT_EQ((std::array{f.playStateOf(0), f.playStateOf(1), f.playStateOf(2), f.playStateOf(3)}),
              (std::array{PlayState::Fresh, PlayState::NotGenerated, PlayState::NotGenerated,
                          PlayState::NotGenerated}));
    // Settings load in the order 0, 2, 1, 3, not in numeric order, and only the starting puzzle is
    // generated; the other three stay NotGenerated.
    const std::vector<std::string> startup = {"0 LoadSettings", "2 LoadSettings", "1 LoadSettings",
                                              "3 LoadSettings", "0 NewPuzzleAtStart"};
    EXPECT_EQ(log, startup);
    EXPECT_EQ(f.rulesHotspot()->geometry(), QRect(418, 188, 71, 161));
    EXPECT_EQ(f.windowTitle(), "Frobny Office");
    EXPECT_TRUE(f.timer().isActive());

    // With no stored language, showing the form asks for one while the clock runs; answer 1
    // switches the texts to German and puts the version into the title.
    dialogs.languageChoice = 1;
    f.show();
    QTest::qWait(20);
    EXPECT_TRUE(logged("chooseLanguage [timer on]"));
    EXPECT_EQ(f.tongue(), 1);
    EXPECT_EQ(f.timeLabel()->text(), "Zeit:");
    EXPECT_EQ(f.button(ToolButton::Sound)->toolTip(), "Ich schalte die Geräusche lieber aus.");
    EXPECT_EQ(f.button(ToolButton::Tongue)->toolTip(), "I don't speak german.");
    EXPECT_EQ(f.windowTitle(), "Frobny Office V1.3");
}

TEST_F(MainFormTest, StoredValuesAndMusicAreTakenAtStart)
{
    // mode=2 starts Vexor, which enables the second option button. sound=0 unchecks Sound, and the
    // nonzero music value checks Midi. tongue=7 still counts as a stored language.
    writeIni("[common]\nmode=2\ntongue=7\nsound=0\nmusic=7\n");
    // An empty .MID file in the data folder is enough to enable the Midi button.
    QFile(dataDir() + "piece.MID").open(QIODevice::WriteOnly);
    TMainForm& f = start();
    EXPECT_EQ(f.currentPuzzle(), PuzzleVexor);
    EXPECT_TRUE(f.button(puzzleButton(PuzzleVexor))->isChecked());
    EXPECT_TRUE(f.button(ToolButton::OptionZ)->isEnabled());
    EXPECT_FALSE(f.button(ToolButton::Sound)->isChecked());
    EXPECT_TRUE(f.button(ToolButton::Midi)->isChecked());
    EXPECT_TRUE(f.button(ToolButton::Midi)->isEnabled());
    // The rules hotspot follows the puzzle: Pliva gets 418,188,71,161, Vexor 375,43,97,65, and
    // Zupel 424,43,61,314.
    EXPECT_EQ(f.rulesHotspot()->geometry(), QRect(375, 43, 97, 65));

    f.show();
    QTest::qWait(20);
    EXPECT_FALSE(logged("chooseLanguage [timer on]")) << "a stored language, even 7, asks nothing";
    EXPECT_EQ(f.timeLabel()->text(), "Time:");
}

// The game's own backgrounds are paletted pictures: they stay so in memory and still draw in
// their own colours; a true-colour picture works as before.
TEST_F(MainFormTest, APalettedBackgroundStaysPalettedAndDrawsInItsColours)
{
    // Pixel (x, y) takes colour (x/7 + y/5) % 3, so all three table entries appear across the
    // picture; for example, (14, 5) gives (2 + 1) % 3 = 0.
    QImage picture(500, 333, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(10, 20, 30), qRgb(250, 240, 230), qRgb(200, 10, 10)});
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, static_cast<uint>((x / 7 + y / 5) % 3));
    // The bN.bmp files follow puzzle index plus one: b1 for Pliva here, b3 for mode 2 and b4 for
    // Huxel below.
    ASSERT_TRUE(picture.save(dataDir() + "b1.bmp"));
    writeIni("[common]\ntongue=0\n");
    TMainForm& f = start();
    ASSERT_TRUE(f.startedOk());
    EXPECT_EQ(f.background().format(), QImage::Format_Indexed8);
    f.show();
    QTest::qWait(20);
    ASSERT_TRUE(logged("0 PaintPuzzle"));
    // Comparing after conversion to RGB32 shows that the indexed pixels were drawn through their
    // colour table.
    EXPECT_EQ(f.screen().convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainFormTest, StoredModeOutsideTheFourPuzzlesStartsPliva)
{
    // Out-of-range numbers and text that is not a number all fall back to Pliva.
    for (const char* mode : {"4", "-1", "256", "abc"}) {
        writeIni(QString("[common]\nmode=%1\n").arg(mode));
        EXPECT_EQ(start().currentPuzzle(), PuzzlePliva) << mode;
    }
}

TEST_F(MainFormTest, MissingBackgroundAtStartEndsWithTheMessageAndWritesNothing)
{
    writeIni("[common]\nmode=2\n");
    QFile::remove(dataDir() + "b3.bmp");
    // The stored bytes are read before start, so the check at the end can prove that the failed
    // start, the close and the destruction left the file unchanged.
    const QByteArray before = [&] {
        QFile file(iniPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    TMainForm& f = start();
    EXPECT_FALSE(f.startedOk());
    EXPECT_TRUE(logged("error Not enough memory or bitmap not found! Program aborted."));
    f.close();
    // Destroying the form is included because a later test shows the window position is written at
    // that point.
    form.reset();
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(MainFormTest, StartupMessageFollowsTheStoredLanguage)
{
    writeIni("[common]\ntongue=1\n");
    QFile::remove(dataDir() + "b1.bmp");
    EXPECT_FALSE(start().startedOk());
    // The stored tongue=1 already decides the message's language, although start-up fails before
    // any language is asked for.
    EXPECT_TRUE(logged("error Zuwenig Speicher oder Bild nicht gefunden! Programm wird beendet."));
}

// One row of the routing table: a puzzle, a button, and the log entry it must produce.
struct RouteCase {
    int puzzle;
    Qt::MouseButton button; // NoButton = pointer move
    const char* expected;   // nullptr = nothing reaches the module
};

TEST_F(MainFormTest, RoutesPressesAndMovesByTheTable)
{
    // Puzzles 0, 2 and 3 pass left and right presses and moves on and drop the middle button.
    // Puzzle 1 turns every button into Left and ignores moves.
    const std::vector<RouteCase> table = {
        {0, Qt::LeftButton, "0 Left 100,200"},   {0, Qt::RightButton, "0 Right 100,200"},
        {0, Qt::MiddleButton, nullptr},          {0, Qt::NoButton, "0 Move 100,200"},
        {1, Qt::LeftButton, "1 Left 100,200"},   {1, Qt::RightButton, "1 Left 100,200"},
        {1, Qt::MiddleButton, "1 Left 100,200"}, {1, Qt::NoButton, nullptr},
        {2, Qt::LeftButton, "2 Left 100,200"},   {2, Qt::RightButton, "2 Right 100,200"},
        {2, Qt::MiddleButton, nullptr},          {2, Qt::NoButton, "2 Move 100,200"},
        {3, Qt::LeftButton, "3 Left 100,200"},   {3, Qt::RightButton, "3 Right 100,200"},
        {3, Qt::MiddleButton, nullptr},          {3, Qt::NoButton, "3 Move 100,200"},
    };
    TMainForm& f = shown();
    QWidget* box = f.drawingArea();
    for (const RouteCase& c : table) {
        f.SwitchPuzzle(c.puzzle);
        // The log is cleared after switching so that only what the press or move produced is
        // compared.
        log.clear();
        if (c.button == Qt::NoButton)
            sendMove(box, QPoint(100, 200));
        else
            QTest::mousePress(box, c.button, {}, QPoint(100, 200));
        std::vector<std::string> expected;
        if (c.expected)
            expected.push_back(c.expected);
        EXPECT_EQ(log, expected) << "puzzle " << c.puzzle << " button " << c.button;
        // Each press is released before the next row, so no button is still held when the next
        // case starts.
        if (c.button != Qt::NoButton)
            QTest::mouseRelease(box, c.button, {}, QPoint(100, 200));
    }
}

TEST_F(MainFormTest, HotspotTakesPressesAndMovesAwayFromThePuzzle)
{
    TMainForm& f = shown();
    QWidget* hotspot = f.rulesHotspot();
    // (420, 190) lies inside the Pliva hotspot, which starts at 418,188.
    ASSERT_EQ(f.childAt(420, 190), hotspot);
    sendMove(hotspot, QPoint(5, 5));
    QTest::mousePress(hotspot, Qt::RightButton, {}, QPoint(5, 5));
    // A move over the hotspot logs nothing. A right press opens the rules with the timer off, and
    // the clock is running again afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"showRules 0 [timer off]"}));
    EXPECT_TRUE(f.timer().isActive());
    // Just outside the hotspot the puzzle gets the press.
    log.clear();
    // x = 417 is one column left of the hotspot, so the puzzle receives this press.
    QTest::mousePress(f.drawingArea(), Qt::LeftButton, {}, QPoint(417, 160));
    EXPECT_EQ(log, (std::vector<std::string>{"0 Left 417,160"}));
}

TEST_F(MainFormTest, ClockCountsOnlyWhilePlaying)
{
    TMainForm& f = started();
    SevenSegmentDisplay* clock = f.clockDisplay();
    // A tick counts only in InProgress: five ticks give 5, and Solved, Failed and Fresh leave the
    // count alone.
    f.TimerTimer();
    EXPECT_EQ(f.elapsedOf(0), 0) << "fresh";
    f.setPlayState(PlayState::InProgress);
    for (int i = 0; i < 5; ++i)
        f.TimerTimer();
    EXPECT_EQ(f.elapsedOf(0), 5);
    EXPECT_EQ(clock->value(), 5);
    for (PlayState state : {PlayState::Solved, PlayState::Failed, PlayState::Fresh}) {
        f.setPlayState(state);
        f.TimerTimer();
        EXPECT_EQ(f.elapsedOf(0), 5) << static_cast<int>(state);
    }
    // Pliva is never sent TimerTick, while Zupel is sent one per tick.
    EXPECT_FALSE(logged("0 TimerTick"));
    f.SwitchPuzzle(PuzzleZupel);
    f.TimerTimer();
    EXPECT_TRUE(logged("1 TimerTick"));
}

TEST_F(MainFormTest, SwitchingGeneratesOnlyOnceAndKeepsEachClock)
{
    TMainForm& f = started();
    f.setPlayState(PlayState::InProgress);
    f.TimerTimer();
    f.TimerTimer();
    // The first switch to Zupel generates it and paints it. Its state starts Fresh and its own
    // background and hotspot replace Pliva's.
    ASSERT_TRUE(f.SwitchPuzzle(PuzzleZupel));
    EXPECT_EQ(log, (std::vector<std::string>{"1 NewPuzzleAtStart", "1 PaintPuzzle"}));
    EXPECT_EQ(f.playStateOf(PuzzleZupel), PlayState::Fresh);
    EXPECT_EQ(f.screen().pixel(10, 10), qRgb(10, 200, 10)) << "ZUPEL's background is shown";
    EXPECT_EQ(f.rulesHotspot()->geometry(), QRect(424, 43, 61, 314));
    // This tick falls on Zupel while it is Fresh, so Pliva's 2 seconds are untouched.
    f.TimerTimer();
    log.clear();
    ASSERT_TRUE(f.SwitchPuzzle(PuzzlePliva));
    // Returning to an already generated puzzle only repaints it; its clock and state are kept.
    EXPECT_EQ(log, (std::vector<std::string>{"0 PaintPuzzle"}));
    EXPECT_EQ(f.elapsedOf(PuzzlePliva), 2);
    EXPECT_EQ(f.playStateOf(PuzzlePliva), PlayState::InProgress);
    EXPECT_EQ(f.clockDisplay()->value(), 2);
    log.clear();
    f.SwitchPuzzle(PuzzleZupel);
    EXPECT_EQ(log, (std::vector<std::string>{"1 PaintPuzzle"}));
    log.clear();
    // Clicking the puzzle button that is already checked logs nothing.
    f.button(puzzleButton(PuzzleZupel))->click();
    EXPECT_TRUE(log.empty()) << "the button that is down does nothing";
}

TEST_F(MainFormTest, VanishedBackgroundKeepsThePreviousPuzzle)
{
    TMainForm& f = started();
    // The background is removed after start, so the switch to Huxel fails; Pliva stays current
    // with its old background, and Huxel stays NotGenerated.
    QFile::remove(dataDir() + "b4.bmp");
    f.button(puzzleButton(PuzzleHuxel))->click();
    EXPECT_EQ(f.currentPuzzle(), PuzzlePliva);
    EXPECT_TRUE(f.button(puzzleButton(PuzzlePliva))->isChecked());
    EXPECT_FALSE(f.button(puzzleButton(PuzzleHuxel))->isChecked());
    EXPECT_EQ(f.playStateOf(PuzzleHuxel), PlayState::NotGenerated);
    EXPECT_TRUE(logged("error Not enough memory or bitmap not found! Program aborted."));
    EXPECT_EQ(f.background().pixel(0, 0), qRgb(200, 10, 10));
}

TEST_F(MainFormTest, NewPuzzleAsksOnlyWhilePlaying)
{
    TMainForm& f = shown();
    QToolButton* mix = f.button(ToolButton::Mix);
    // Solved: Mix makes a new puzzle without asking and leaves the state Fresh.
    f.setPlayState(PlayState::Solved);
    f.TimerTimer();
    QTest::mouseClick(mix, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"0 NewPuzzle", "0 PaintPuzzle"}));
    EXPECT_EQ(f.playState(), PlayState::Fresh);

    f.setPlayState(PlayState::InProgress);
    f.TimerTimer();
    log.clear();
    // In progress after one tick: Cancel keeps elapsed 1, the state and a running timer; Ok then
    // resets the clock to 0 and makes a new puzzle.
    dialogs.giveUpAnswer = ShellDialogs::Cancel;
    QTest::mouseClick(mix, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"askGiveUp [timer off]"}));
    EXPECT_EQ(f.elapsed(), 1);
    EXPECT_EQ(f.playState(), PlayState::InProgress);
    EXPECT_TRUE(f.timer().isActive());

    log.clear();
    dialogs.giveUpAnswer = ShellDialogs::Ok;
    QTest::mouseClick(mix, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"askGiveUp [timer off]", "0 NewPuzzle", "0 PaintPuzzle"}));
    EXPECT_EQ(f.elapsed(), 0);
    EXPECT_EQ(f.playState(), PlayState::Fresh);
}

TEST_F(MainFormTest, OptionButtonsSplitByTheDiagonal)
{
    TMainForm& f = started();
    f.show();
    QToolButton* option = f.button(ToolButton::Option);
    struct {
        QPoint at;
        const char* expected;
    } presses[] = {{{15, 3}, "0 Option up"}, {{5, 5}, "0 Option down"}, {{3, 15}, "0 Option down"}};
    for (const auto& press : presses) {
        log.clear();
        QTest::mousePress(option, Qt::LeftButton, {}, press.at);
        QTest::mouseRelease(option, Qt::LeftButton, {}, press.at);
        EXPECT_EQ(log, (std::vector<std::string>{press.expected})) << press.at.x() << "," << press.at.y();
    }
    // The right button acts too, and a level change puts the clock back to 0.
    f.setPlayState(PlayState::Solved);
    f.setElapsed(9);
    log.clear();
    // The right button works too; at (20, 1) it means up. Outside play there is no question, and
    // the clock drops from 9 to 0.
    QTest::mousePress(option, Qt::RightButton, {}, QPoint(20, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"0 Option up"}));
    EXPECT_EQ(f.elapsed(), 0);

    f.setPlayState(PlayState::InProgress);
    f.setElapsed(4);
    dialogs.giveUpAnswer = ShellDialogs::Cancel;
    log.clear();
    // Calling the handler directly in play with Cancel logs only the question and keeps elapsed 4.
    f.OptionBtnMouseDown(15, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"askGiveUp [timer off]"}));
    EXPECT_EQ(f.elapsed(), 4);
    EXPECT_TRUE(f.timer().isActive());

    log.clear();
    // Pliva asks the give-up question for the second option button too, and with Cancel nothing
    // follows.
    f.OptionZBtnMouseDown(15, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"askGiveUp [timer off]"})) << "PLIVA has no second option";
    f.SwitchPuzzle(PuzzleVexor);
    log.clear();
    // After the switch, Vexor's own play state applies instead of Pliva's InProgress, so the press
    // reaches the module without a question.
    f.OptionZBtnMouseDown(3, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"2 OptionZ down"}));
}

// At a bound the level stays and so does the puzzle: the clock keeps its time and the play state
// stays in progress, though the question was asked (the shell cannot know beforehand).
TEST_F(MainFormTest, OptionPressAtABoundKeepsTheClock)
{
    TMainForm& f = shown();
    f.SwitchPuzzle(PuzzleVexor);
    // The cast gives the test direct access to Vexor's level so that each bound can be set.
    auto& vexor = static_cast<RecordingModule&>(f.module(PuzzleVexor));
    struct {
        int level;
        bool zButton;
        QPoint at;
    } presses[] = {{RecordingModule::HighestLevel, false, {15, 3}},
                   {RecordingModule::LowestLevel, false, {3, 15}},
                   {RecordingModule::HighestLevel, true, {15, 3}},
                   {RecordingModule::LowestLevel, true, {3, 15}}};
    // Up at HighestLevel and down at LowestLevel, for both buttons: the question comes first, yet
    // elapsed stays 37, the display agrees and play goes on.
    for (const auto& press : presses) {
        vexor.level = press.level;
        f.setPlayState(PlayState::InProgress);
        f.setElapsed(37);
        log.clear();
        if (press.zButton)
            f.OptionZBtnMouseDown(press.at.x(), press.at.y());
        else
            f.OptionBtnMouseDown(press.at.x(), press.at.y());
        EXPECT_EQ(log.front(), "askGiveUp [timer off]");
        EXPECT_EQ(f.elapsed(), 37) << press.level << " z=" << press.zButton;
        EXPECT_EQ(f.clockDisplay()->value(), 37);
        EXPECT_EQ(f.playState(), PlayState::InProgress);
        EXPECT_TRUE(f.timer().isActive());
    }
    // One step inside the bounds is a new puzzle with a new clock.
    vexor.level = RecordingModule::HighestLevel - 1;
    f.OptionBtnMouseDown(15, 3);
    EXPECT_EQ(f.elapsed(), 0);
    EXPECT_EQ(f.clockDisplay()->value(), 0);
}

// A greyed button is dead: no question, no clock reset, whatever the play state.
TEST_F(MainFormTest, DisabledSecondOptionButtonDoesNothing)
{
    TMainForm& f = shown();
    QToolButton* optionZ = f.button(ToolButton::OptionZ);
    ASSERT_FALSE(optionZ->isEnabled());
    for (PlayState state : {PlayState::InProgress, PlayState::Solved}) {
        f.setPlayState(state);
        f.setElapsed(9);
        log.clear();
        // A disabled button logs nothing, and elapsed stays at 9 in either state.
        QTest::mousePress(optionZ, Qt::LeftButton, {}, QPoint(15, 3));
        QTest::mouseRelease(optionZ, Qt::LeftButton, {}, QPoint(15, 3));
        EXPECT_TRUE(log.empty()) << static_cast<int>(state);
        EXPECT_EQ(f.elapsed(), 9) << static_cast<int>(state);
    }
}

// The second of two quick presses arrives as a double click; it raises the level all the same.
TEST_F(MainFormTest, QuickPressesOnAnOptionButtonAllCount)
{
    TMainForm& f = shown();
    f.SwitchPuzzle(PuzzleVexor);
    for (ToolButton which : {ToolButton::Option, ToolButton::OptionZ}) {
        log.clear();
        // What Qt delivers for two quick clicks: press, release, double click, release.
        QTest::mouseClick(f.button(which), Qt::LeftButton, {}, QPoint(15, 3));
        QTest::mouseDClick(f.button(which), Qt::LeftButton, {}, QPoint(15, 3));
        QTest::mouseRelease(f.button(which), Qt::LeftButton, {}, QPoint(15, 3));
        const std::string up = which == ToolButton::Option ? "2 Option up" : "2 OptionZ up";
        // The double click counts as a second press, so each button logs up twice.
        EXPECT_EQ(log, (std::vector<std::string>{up, up}));
    }
}

TEST_F(MainFormTest, PauseOnlyWhilePlaying)
{
    TMainForm& f = shown();
    QToolButton* pause = f.button(ToolButton::Pause);
    // Pause does nothing outside play; in play it shows the pause dialog with the timer off and
    // restarts the timer afterwards.
    for (PlayState state : {PlayState::Fresh, PlayState::Solved, PlayState::Failed}) {
        f.setPlayState(state);
        QTest::mouseClick(pause, Qt::LeftButton);
    }
    EXPECT_TRUE(log.empty());
    f.setPlayState(PlayState::InProgress);
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"showPaused [timer off]"}));
    EXPECT_TRUE(f.timer().isActive());
}

TEST_F(MainFormTest, ToolbarDialogsStopTheClockExceptLanguage)
{
    TMainForm& f = shown();
    QTest::mouseClick(f.button(ToolButton::HighScore), Qt::LeftButton);
    QTest::mouseClick(f.button(ToolButton::Info), Qt::LeftButton);
    QTest::mouseClick(f.button(ToolButton::Tongue), Qt::LeftButton);
    QTest::mouseClick(f.button(ToolButton::Help), Qt::LeftButton);
    QTest::mouseClick(f.button(ToolButton::Frobny), Qt::LeftButton);
    // The dialogs appear in click order. Only the language dialog keeps the timer on, and the
    // website entry carries no timer state.
    EXPECT_EQ(log,
              (std::vector<std::string>{"showHighScores pliv7 0 [timer off]", "showAbout [timer off]",
                                        "chooseLanguage [timer on]", "openHelp [timer off]", "openWebsite"}));
}

TEST_F(MainFormTest, SolvedAndFailedReportsFollowTheirOrderAndGuards)
{
    TMainForm& f = started();
    // Level 9 and elapsed 42 give the score entry pliv9 42. The solved dialog comes before the
    // score list, and both run with the timer on.
    modules[0]->level = 9;
    f.setPlayState(PlayState::InProgress);
    f.setElapsed(42);
    f.PuzzleSolved();
    EXPECT_EQ(f.playState(), PlayState::Solved);
    EXPECT_EQ(sound.played, (std::vector<int>{10}));
    EXPECT_EQ(log, (std::vector<std::string>{"showSolved [timer on]", "showHighScores pliv9 42 [timer on]"}));
    log.clear();
    // Once Solved, both a second solve and a failure are ignored.
    f.PuzzleSolved();
    f.PuzzleFailed();
    EXPECT_TRUE(log.empty()) << "nothing after a solve";
    EXPECT_EQ(f.playState(), PlayState::Solved);

    f.SwitchPuzzle(PuzzleZupel);
    modules[1]->level = 10;
    log.clear();
    // A failure is not guarded the way a solve is: the second report shows the failed dialog
    // again. The score key uses Zupel's level 10 and elapsed 0.
    f.PuzzleFailed();
    f.PuzzleFailed();
    EXPECT_EQ(f.playState(), PlayState::Failed);
    EXPECT_EQ(std::count(log.begin(), log.end(), "showFailed [timer on]"), 2)
        << "a failure in state 4 runs again";
    EXPECT_TRUE(logged("showHighScores zupe10 0 [timer on]"));
}

TEST_F(MainFormTest, SoundFollowsTheSoundButton)
{
    TMainForm& f = started();
    f.PlaySound(Sound::ZupelPenalty);
    f.button(ToolButton::Sound)->click();
    EXPECT_EQ(f.button(ToolButton::Sound)->toolTip(), "Without sound ist is boring.");
    f.PlaySound(Sound::ZupelDigit);
    f.setPlayState(PlayState::InProgress);
    f.PuzzleSolved();
    // The single recorded sound is the penalty played before Sound was switched off; the digit and
    // the solve stay silent.
    EXPECT_EQ(sound.played, (std::vector<int>{3}));
    EXPECT_TRUE(logged("showSolved [timer on]")) << "a silent solve still shows its dialog";
}

TEST_F(MainFormTest, ScoreListKeyIsPrefixAndLevel)
{
    TMainForm& f = started();
    // The key is a four-letter puzzle prefix followed by the level, so level 23 on Vexor gives
    // vexo23.
    const char* expected[] = {"pliv12", "zupe12", "vexo12", "huxe12"};
    for (int puzzle = 0; puzzle < 4; ++puzzle) {
        f.SwitchPuzzle(puzzle);
        // The level is set after switching, so SelectScoreList must read it at the time of the
        // call.
        modules[puzzle]->level = 12;
        EXPECT_EQ(f.SelectScoreList(), expected[puzzle]);
    }
    modules[2]->level = 23;
    f.SwitchPuzzle(PuzzleVexor);
    EXPECT_EQ(f.SelectScoreList(), "vexo23");
}

TEST_F(MainFormTest, DelayShowsTheDrawingThenWaits)
{
    TMainForm& f = shown();
    int paints = 0;
    QObject::connect(static_cast<DrawingArea*>(f.drawingArea()), &DrawingArea::painted, [&] { ++paints; });
    std::vector<int> paintsWhenSleeping;
    // At each sleep the probe records how many paints the drawing area had signalled by then.
    sleepProbe = [&] { paintsWhenSleeping.push_back(paints); };
    f.screen().fill(Qt::black);
    // The change is only queued as a later paint, so a count of at least 1 at the first sleep
    // shows that Delay pushed the drawing out before waiting.
    f.screenChanged(QRect(0, 0, 500, 333)); // only asks for a paint later
    f.Delay(300);
    f.Delay(0);
    // sleeps records each requested wait in order, including the zero-length one.
    EXPECT_EQ(sleeps, (std::vector<unsigned>{300, 0}));
    ASSERT_EQ(paintsWhenSleeping.size(), 2u);
    EXPECT_GE(paintsWhenSleeping[0], 1) << "the drawing reaches the screen before the wait";
}

TEST_F(MainFormTest, CloseAsksAndCancelKeepsRunning)
{
    TMainForm& f = started();
    f.show();
    dialogs.endGameAnswer = ShellDialogs::Cancel;
    // After Cancel, close returns false, the window stays, the timer runs again and no settings
    // file is created.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.timer().isActive());
    EXPECT_TRUE(logged("askEndGame [timer off]"));
    EXPECT_FALSE(QFile::exists(iniPath())) << "nothing written on a cancelled close";
}

TEST_F(MainFormTest, CloseWritesCommonAndModulesInOrder)
{
    TMainForm& f = started();
    f.show();
    QTest::qWait(10);
    f.SwitchPuzzle(PuzzleHuxel);
    f.button(ToolButton::Sound)->click();
    f.setTongue(1);
    log.clear();
    dialogs.endGameAnswer = ShellDialogs::Ok;
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.timer().isActive());
    const std::vector<std::string> expected = {
        "askEndGame [timer off]",         "closeHelp",
        "0 SaveSettings mode=3 sound=-9", "2 SaveSettings mode=3 sound=-9",
        "1 SaveSettings mode=3 sound=-9", "3 SaveSettings mode=3 sound=-9",
    };
    // Closing asks first, then closes help, then saves the modules in the same 0, 2, 1, 3 order
    // used for loading. The timer is stopped afterwards.
    EXPECT_EQ(log, expected);
    SettingsStore& ini = *settings;
    EXPECT_EQ(ini.ReadString("common", "sound", "?"), "0");
    EXPECT_EQ(ini.ReadString("common", "music", "?"), "1");
    EXPECT_EQ(ini.ReadString("common", "tongue", "?"), "1");
    // The window position is written only when the form is destroyed, and it then starts with 200.
    EXPECT_EQ(ini.ReadString("common", "MainForm", "?"), "?")
        << "the position comes when the window is destroyed";
    form.reset();
    EXPECT_TRUE(ini.ReadString("common", "MainForm", "?").startsWith("200,"));
}

// Shown until the window system has framed it and the drawing area has painted.
void showFramed(TMainForm& form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The extra 20 ms give the drawing area its first paint after the window is exposed.
    QTest::qWait(20);
}

TEST_F(MainFormTest, WindowPositionIsPulledBackOntoTheDesktop)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The stored frame is 500 wide and placed 100 pixels past the desktop's right edge; for a
    // right edge of 1919, left is 1520 and the stored right is 2020. The form must pull it back to
    // end at 1919, keeping top 40.
    const int left = desktop.right() + 1 - 500 + 100;
    writeIni(QString("[common]\nMainForm=\"200,0,1,%1,40,%2,406\"\n").arg(left).arg(left + 500));
    TMainForm& f = start();
    showFramed(f);
    EXPECT_EQ(f.frameGeometry().right(), desktop.right());
    EXPECT_EQ(f.frameGeometry().top(), 40);
}

TEST_F(MainFormTest, SixItemPositionCentresTheFrame)
{
    // A six-item position carries no corner, so the frame is centred on the available area, within
    // one pixel.
    writeIni("[common]\nMainForm=\"200,0,1,0,0,500\"\n");
    TMainForm& f = start();
    showFramed(f);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(f.frameGeometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(f.frameGeometry().center().y() - available.center().y()), 1);
}

// The stored corner is the frame's, and the frame goes back to it: starts that do not move the
// window leave the stored place as it was.
TEST_F(MainFormTest, StartsWithoutMovingKeepTheStoredPlace)
{
    // Items 4 and 5 of the seven are the frame's corner; section(',', 3, 4) picks exactly these
    // two.
    const QString stored = "200,0,1,120,309,624,679";
    writeIni("[common]\nMainForm=\"" + stored + "\"\n");
    // Three start and destroy rounds check that the corner neither drifts nor changes in the file.
    for (int round = 0; round < 3; ++round) {
        TMainForm& f = start();
        showFramed(f);
        EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(120, 309)) << "start " << round;
        form.reset();
        EXPECT_EQ(settings->ReadString("common", "MainForm", "?").section(',', 3, 4), "120,309")
            << "start " << round;
    }
}

TEST(SevenSegmentDisplay, ShowsSixPositionsAndASign)
{
    SevenSegmentDisplay display;
    const std::pair<int, const char*> cases[] = {
        {0, "     0"}, {42, "    42"}, {-17, "   -17"}, {1234567, "234567"}};
    for (const auto& [value, text] : cases) {
        display.display(value);
        EXPECT_EQ(display.shownText(), text) << value;
    }
}

} // namespace

namespace {
TEST_F(MainFormTest, DelayWaitsOnTheMonotonicClock)
{
    // realSleep makes Delay actually wait, so the monotonic clock can measure it.
    realSleep = true;
    TMainForm& f = start();
    QElapsedTimer clock;
    clock.start();
    f.Delay(0);
    EXPECT_GE(clock.nsecsElapsed(), 1'000'000) << "Delay(0) returns once the millisecond has moved on";
    f.Delay(30);
    // Delay(0) took at least 1 ms and Delay(30) adds 30, so at least 31 ms have passed in all.
    EXPECT_GE(clock.elapsed(), 31);
}
} // namespace

namespace {
// The lime columns a caption paints, as a range [first, last]; {-1, -1} when none.
std::pair<int, int> limeColumns(QWidget* caption)
{
    const QImage shown = caption->grab().toImage();
    int first = -1, last = -1;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (qGreen(shown.pixel(x, y)) > 200 && qRed(shown.pixel(x, y)) < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}

TEST_F(MainFormTest, ClockCaptionShowsTheWholeWordInItsBoxWithoutAFont)
{
    TMainForm& f = shown();
    ClockCaption* caption = f.timeLabel();
    for (int tongue : {0, 1}) {
        f.setTongue(tongue);
        f.ApplyTexts();
        SCOPED_TRACE(caption->text().toStdString());
        // In both languages the caption keeps its 27 by 16 box at (2, 9), and its lime spans from
        // column 1 or less to a column between 15 and 26.
        EXPECT_EQ(caption->geometry(), QRect(2, 9, 27, 16));
        EXPECT_TRUE(caption->fromPicture()) << "the game's own words need no font";
        const auto [first, last] = limeColumns(caption);
        EXPECT_LE(first, 1);
        EXPECT_GE(last, 15) << "the whole word, not a piece of it";
        EXPECT_LE(last, 26);
    }
    // A word with no picture is drawn in a font and must still reach column 10.
    caption->setText("Uhr:"); // a word without a picture is drawn in a font
    EXPECT_FALSE(caption->fromPicture());
    EXPECT_GE(limeColumns(caption).second, 10);
}
} // namespace
