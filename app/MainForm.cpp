/*
 * Runs the game's main window: a toolbar of glyph buttons built from one fixed spec table, a
 * drawing area below it, a rules hotspot and a 200 ms timer. One module per puzzle-table entry
 * does the painting, mouse and tick work, while the form keeps each puzzle's play state and
 * elapsed ticks, indexed by currentPuzzle_. The constructor builds the widgets and FormCreate then
 * reads settings, loads the background and starts the first puzzle. The first show paints and
 * queues FormActivate, and the first painted frame places the window and runs the first-frame hook
 * once. Spoken feedback goes out as the drawing area's accessible description, and closing asks
 * first, then FormClose writes the settings back.
 */
#include "app/MainForm.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <numeric>
#include <utility>

#include "app/ClockPause.h"
#include "app/KeyboardCursor.h"
#include "app/ToolbarKeys.h"
#include "app/core/Canvas.h"
#include "app/core/DrawingArea.h"
#include "app/core/Language.h"
#include "app/core/Picture.h"
#include "app/core/RandomSource.h"
#include "app/dialogs/AccessibleWindow.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/WindowPlacement.h"
#include "app/texts/Texts.h"
#include "app/widgets/ClockCaption.h"
#include "app/widgets/DrawingArea.h"
#include "app/widgets/HeldKeys.h"
#include "app/widgets/SevenSegmentDisplay.h"
#include "app/widgets/ToolBar.h"

namespace {
// Settings section holding the shared keys: tongue, mode, sound, music and the MainForm window
// place.
const QString common = QStringLiteral("common");
constexpr int ToolButtonTop = 6;
// Puzzle button k sits at 192 + 20·k, so Puzzle3 is at x = 252.
constexpr int PuzzleButtonsLeft = 192;
constexpr int PuzzleButtonsStep = 20;

// Waits on a monotonic clock, so a wrapping millisecond counter cannot stretch the wait.
void sleepMonotonic(unsigned ms)
{
    QElapsedTimer clock;
    clock.start();
    // Loops until strictly more than ms has passed, so a request of 0 still sleeps at least once.
    while (static_cast<quint64>(clock.elapsed()) <= ms) {
        const qint64 left = static_cast<qint64>(ms) - clock.elapsed();
        // Sleeps one millisecond short of the remaining time, then polls in 200 µs steps. For ms =
        // 10 it sleeps 9 ms first, then takes short naps until the elapsed time exceeds 10.
        QThread::usleep(left > 1 ? static_cast<unsigned long>(left - 1) * 1000 : 200);
    }
}
} // namespace

// One toolbar button: what it is called, where it sits, what it shows and says, what it does.
struct TMainForm::ToolButtonSpec {
    ToolButton id;
    const char* name;
    int x;
    const char* glyph;
    // The size of one glyph cell. buildToolbar gives a button 29 px of width when its cell is
    // wider than 20 (only the 26-wide Frobny cell), otherwise 22.
    QSize cell;
    int states; // glyph cells: normal, disabled, being pressed, latched
    bool checkable;
    QString MainWindowTexts::*hint;       // nullptr: the puzzle table's hint
    QString AccessibleTexts::*spokenName; // nullptr: the puzzle table's title
    void (TMainForm::*click)();           // nullptr: a puzzle button, or one that acts on the press
};

// The puzzle buttons take their name, glyph and hint from the puzzle table.
const std::array<TMainForm::ToolButtonSpec, 16>& TMainForm::toolButtonSpecs()
{
    using T = TMainForm;
    using M = MainWindowTexts;
    using A = AccessibleTexts;
    // Built once and shared. Option and OptionZ have no click member, so they become press-acting
    // OptionButtons. The four puzzle rows get their empty name and glyph filled in from the puzzle
    // table.
    static const std::array<ToolButtonSpec, 16> specs = {{
        {ToolButton::Mix, "MixBtn", 4, "mix", {18, 18}, 2, false, &M::mix, &A::mix, &T::MixBtnClick},
        {ToolButton::Option, "OptionBtn", 28, "option", {19, 19}, 2, false, &M::option, &A::option, nullptr},
        {ToolButton::OptionZ,
         "OptionZBtn",
         48,
         "optionz",
         {19, 19},
         2,
         false,
         &M::optionZ,
         &A::optionZ,
         nullptr},
        {ToolButton::Pause,
         "PauseBtn",
         72,
         "pause",
         {18, 18},
         1,
         false,
         &M::pause,
         &A::pause,
         &T::PauseBtnClick},
        {ToolButton::Sound,
         "SoundBtn",
         96,
         "sound",
         {16, 16},
         4,
         true,
         &M::sound,
         &A::sound,
         &T::soundbtnClick},
        {ToolButton::Midi, "MidiBtn", 116, "midi", {16, 16}, 2, true, &M::midi, &A::midi, &T::MidiBtnClick},
        {ToolButton::HighScore,
         "HighScoreBtn",
         140,
         "highscore",
         {18, 18},
         1,
         false,
         &M::highScore,
         &A::highScore,
         &T::HighScoreBtnClick},
        {ToolButton::Exit, "ExitBtn", 164, "exit", {18, 18}, 1, false, &M::exit, &A::exit, &T::ExitBtnClick},
        {ToolButton::Puzzle0, "", PuzzleButtonsLeft, "", {18, 18}, 1, true, nullptr, nullptr, nullptr},
        {ToolButton::Puzzle1,
         "",
         PuzzleButtonsLeft + PuzzleButtonsStep,
         "",
         {18, 18},
         1,
         true,
         nullptr,
         nullptr,
         nullptr},
        {ToolButton::Puzzle2,
         "",
         PuzzleButtonsLeft + 2 * PuzzleButtonsStep,
         "",
         {18, 18},
         1,
         true,
         nullptr,
         nullptr,
         nullptr},
        {ToolButton::Puzzle3,
         "",
         PuzzleButtonsLeft + 3 * PuzzleButtonsStep,
         "",
         {18, 18},
         1,
         true,
         nullptr,
         nullptr,
         nullptr},
        {ToolButton::Tongue,
         "TongueBtn",
         396,
         "tongue",
         {15, 15},
         1,
         false,
         &M::tongue,
         &A::tongue,
         &T::TongueBtnClick},
        {ToolButton::Help, "HelpBtn", 420, "help", {18, 18}, 1, false, &M::help, &A::help, &T::HelpBtnClick},
        {ToolButton::Info, "InfoBtn", 444, "info", {18, 18}, 1, false, &M::info, &A::info, &T::InfoBtnClick},
        {ToolButton::Frobny,
         "FrobnyBtn",
         468,
         "frobny",
         {26, 20},
         1,
         false,
         &M::frobny,
         &A::frobny,
         &T::FrobnyBtnClick},
    }};
    return specs;
}

TMainForm::TMainForm(ShellParts parts) : parts_(std::move(parts))
{
    // Callers may supply their own sleep; without one, Delay blocks on the monotonic wait above.
    if (!parts_.sleep)
        parts_.sleep = sleepMonotonic;
    setFont(Canvas::fontPixels(QStringLiteral("System"), 13));
    // One module per puzzle-table entry. playState_ and elapsed_ are sized to match and indexed by
    // the same puzzle number.
    for (const PuzzleEntry& puzzle : parts_.puzzles)
        modules_.push_back(puzzle.make(*this));
    playState_.assign(modules_.size(), PlayState::NotGenerated);
    elapsed_.assign(modules_.size(), 0);
    buildToolbar();
    box_ = new DrawingArea(screen_, this);
    box_->setGeometry(0, ToolbarHeight, DrawingAreaSize.width(), DrawingAreaSize.height());
    connect(box_, &DrawingArea::pressed, this,
            [this](Qt::MouseButton b, QPoint at) { boxMouseDown(b, at.x(), at.y()); });
    connect(box_, &DrawingArea::moved, this, [this](QPoint at) {
        if (keys_->pointerMoved(at))
            boxMouseMove(at.x(), at.y());
    });
    // framePainted acts only on the first painted frame.
    connect(box_, &DrawingArea::painted, this, &TMainForm::framePainted);
    rulesShape_ = new RulesHotspot(this);
    rulesShape_->raise();
    connect(rulesShape_, &RulesHotspot::pressed, this, &TMainForm::RulesShapeMouseDown);
    // Each timeout adds one tick to the current puzzle's elapsed count in TimerTimer while it is
    // in progress. The timer only starts at the end of a successful FormCreate.
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &TMainForm::TimerTimer);
    // Keys go to the drawing area; the toolbar is reached through its own keys.
    box_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(box_);
    keys_ = new KeyboardCursor(*this, *box_);
    addToolbarKeys(*this);
    // Owned by the form as its Qt parent, so no pointer is kept.
    new HeldKeys(this);
    markAsAccessibleWindow(this);
    // Runs last because it touches the buttons, the hotspot and keys_, all of which must exist
    // first.
    FormCreate();
}

// Only a window that started and was shown stores its place, so a failed start never overwrites
// the saved position.
TMainForm::~TMainForm()
{
    // FormDestroy: the window keeps its place for the next start.
    if (startedOk_ && shownOnce_)
        storeWindowPosition();
}

std::vector<int> TMainForm::puzzlesInSettingsOrder() const
{
    std::vector<int> order(parts_.puzzles.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sort, so equal ranks keep table order: ranks {2, 0, 2} give the order {1, 0, 2}.
    // Loading and saving both use this order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return parts_.puzzles[a].settingsRank < parts_.puzzles[b].settingsRank;
    });
    return order;
}

void TMainForm::FormCreate()
{
    parts_.random->Reseed();
    setFixedSize(DrawingAreaSize.width(), ToolbarHeight + DrawingAreaSize.height());
    SettingsStore& ini = *parts_.settings;
    // -1 means no language has been chosen yet; FormActivate then asks for one on the first
    // activation.
    tongue_ = ini.ReadInteger(common, QStringLiteral("tongue"), -1);
    const int mode = ini.ReadInteger(common, QStringLiteral("mode"), 0);
    // Only this program writes "mode"; anything else found there starts the first puzzle.
    currentPuzzle_ = (mode >= 0 && mode < puzzleCount()) ? mode : 0;
    for (int puzzle : puzzlesInSettingsOrder())
        modules_[puzzle]->LoadSettings(ini);
    button(ToolButton::Sound)->setChecked(ini.ReadBool(common, QStringLiteral("sound"), true));
    button(ToolButton::Midi)->setChecked(ini.ReadBool(common, QStringLiteral("music"), true));

    work_ = whiteSurface(DrawingAreaSize);
    // A puzzle that composes its first frame in the work picture hands the screen that picture's
    // memory with its first whole copy; this one is then never written.
    screen_ = blankSurface(DrawingAreaSize);
    // On failure startedOk_ stays false. runGame then ends the program, closeEvent accepts without
    // asking and the destructor stores nothing.
    if (!loadBackground(currentPuzzle_) || work_.isNull() || screen_.isNull()) {
        parts_.dialogs->showStartupError(startupErrorText(tongue_));
        return;
    }
    button(puzzleButton(currentPuzzle_))->setChecked(true);
    // Only the current puzzle is generated here; the others are generated when SwitchPuzzle first
    // reaches them in the NotGenerated state.
    std::fill(playState_.begin(), playState_.end(), PlayState::NotGenerated);
    std::fill(elapsed_.begin(), elapsed_.end(), 0);
    modules_[currentPuzzle_]->NewPuzzleAtStart();
    updateOptionZ();
    placeRulesShape();
    nameForScreenReaders();
    setPlayState(PlayState::Fresh);
    // Lets FormActivate do its one-time work exactly once.
    firstActivation_ = true;
    searchMusic();
    setWindowTitle(QStringLiteral("Frobny Office"));
    timer_.start();
    startedOk_ = true;
}

bool TMainForm::loadBackground(int puzzle)
{
    const QImage picture = bmpPicture(parts_.dataDir + QLatin1String(parts_.puzzles[puzzle].backgroundFile));
    // A picture smaller than the drawing area in either direction is rejected, and the caller
    // shows the startup error. A larger one is accepted.
    if (picture.isNull() || picture.width() < DrawingAreaSize.width() ||
        picture.height() < DrawingAreaSize.height())
        return false;
    // A paletted picture is kept as it is: a quarter of the memory, and the canvas copies from it
    // directly.
    background_ =
        picture.format() == QImage::Format_Indexed8 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

// The music files in name order, which stands in for the order a folder happens to list them in.
void TMainForm::searchMusic()
{
    // Filtered by hand: a wildcard filter would load a regular-expression engine before the first frame.
    musicFiles_.clear();
    for (const QString& name :
         QDir(parts_.dataDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // Matches "Song.MID" but not "song.midi".
        if (name.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive))
            musicFiles_.append(name);
    }
    musicIndex_ = 0;
    // openMusic counts as success when there is no player, so without a sound module the button
    // stays enabled as long as .mid files exist.
    button(ToolButton::Midi)->setEnabled(!musicFiles_.isEmpty() && openMusic());
}

bool TMainForm::openMusic()
{
    // Opens the file at musicIndex_, which callers keep in range of musicFiles_.
    return !parts_.music || parts_.music->open(parts_.dataDir + musicFiles_[musicIndex_]);
}

// Music that cannot sound is treated as no music found: the button goes grey, its stored state stays.
void TMainForm::noMusic()
{
    button(ToolButton::Midi)->setEnabled(false);
}

// Every switch-on moves to the next piece; after the last, the search starts again from the first.
void TMainForm::nextPiece()
{
    // Dereferenced without a check; the only caller, MidiBtnClick, has already checked
    // parts_.music.
    MusicPlayer& player = *parts_.music;
    player.stop();
    player.close();
    // With three files at index 2, the index becomes 3. That runs searchMusic again, which reopens
    // the first file at index 0 or greys the button.
    if (++musicIndex_ >= musicFiles_.size()) {
        searchMusic();
        if (!button(ToolButton::Midi)->isEnabled())
            return;
    } else if (!openMusic()) {
        noMusic();
        return;
    }
    if (!player.play())
        noMusic();
}

// A piece that has ended starts again from its beginning.
void TMainForm::keepMusicAlive()
{
    const QToolButton* midi = button(ToolButton::Midi);
    // Runs on every timer tick. It restarts a stopped piece only while music is enabled and
    // switched on, and a play that fails greys the button.
    if (parts_.music && midi->isEnabled() && midi->isChecked() && !parts_.music->isPlaying() &&
        !parts_.music->play())
        noMusic();
}

void TMainForm::buildToolbar()
{
    toolPanel_ = new ToolPanel(this);
    toolPanel_->setGeometry(0, 0, DrawingAreaSize.width(), ToolbarHeight);
    puzzleButtons_ = new QButtonGroup(this);
    puzzleButtons_->setExclusive(true);

    for (const ToolButtonSpec& item : toolButtonSpecs()) {
        // Ids before Puzzle0 give a negative offset, and only offsets 0 to 3 count as puzzle
        // buttons.
        const int puzzle = static_cast<int>(item.id) - static_cast<int>(ToolButton::Puzzle0);
        const bool isPuzzleButton = puzzle >= 0 && puzzle < 4;
        // With two puzzles in the table, the Puzzle2 and Puzzle3 buttons are never made.
        if (isPuzzleButton && puzzle >= puzzleCount())
            continue;
        const char* name = isPuzzleButton ? parts_.puzzles[puzzle].buttonName : item.name;
        const char* glyph = isPuzzleButton ? parts_.puzzles[puzzle].glyph : item.glyph;
        // True only for Option and OptionZ, which react to where they are pressed rather than to a
        // click.
        const bool actsOnPress = !item.click && !isPuzzleButton;
        GlyphButton* button = actsOnPress
                                  ? new OptionButton(toolPanel_, QLatin1String(glyph), item.cell, item.states)
                                  : new GlyphButton(toolPanel_, QLatin1String(glyph), item.cell, item.states);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(item.x, ToolButtonTop, item.cell.width() > 20 ? 29 : 22, 22);
        button->setCheckable(item.checkable);
        // Buttons never take keyboard focus; the toolbar keys added in the constructor reach them
        // instead.
        button->setFocusPolicy(Qt::NoFocus);
        buttons_[static_cast<int>(item.id)] = button;
        // Puzzle buttons get no click handler; the exclusive group reports them by puzzle index
        // instead.
        if (isPuzzleButton)
            puzzleButtons_->addButton(button, puzzle);
        else if (item.click)
            connect(button, &QToolButton::clicked, this, item.click);
    }
    // The cast holds because actsOnPress made these two as OptionButtons.
    connect(static_cast<OptionButton*>(button(ToolButton::Option)), &OptionButton::pressedAt, this,
            [this](QPoint at) { OptionBtnMouseDown(at.x(), at.y()); });
    connect(static_cast<OptionButton*>(button(ToolButton::OptionZ)), &OptionButton::pressedAt, this,
            [this](QPoint at) { OptionZBtnMouseDown(at.x(), at.y()); });
    connect(puzzleButtons_, &QButtonGroup::idClicked, this, [this](int puzzle) {
        // The exclusive group has already moved the check to the clicked button, so a refused
        // switch must put it back on the current puzzle.
        if (!SwitchPuzzle(puzzle))
            button(puzzleButton(currentPuzzle_))->setChecked(true);
    });
    buildClock();
}

void TMainForm::buildClock()
{
    auto* clock = new QFrame(toolPanel_);
    clock->setObjectName(QStringLiteral("ClockPanel"));
    clock->setGeometry(280, 5, 113, 24);
    clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clock->setAutoFillBackground(true);
    QPalette clockColors = clock->palette();
    clockColors.setColor(QPalette::Window, Qt::black);
    clock->setPalette(clockColors);
    timeLabel_ = new ClockCaption(clock);
    timeLabel_->setObjectName(QStringLiteral("TimeLabel"));
    timeLabel_->setGeometry(2, 9, 27, 16);
    timeLabel_->setText(QStringLiteral("Time:"));
    ledLabel_ = new SevenSegmentDisplay(clock);
    ledLabel_->setObjectName(QStringLiteral("LEDLabel"));
    ledLabel_->setGeometry(32, 2, 79, 20);
}

QWidget* TMainForm::drawingArea() const
{
    return box_;
}

QWidget* TMainForm::rulesHotspot() const
{
    return rulesShape_;
}

void TMainForm::placeRulesShape()
{
    // The hotspot rectangle is given in drawing-area coordinates, and the hotspot is a child of
    // the form. A rectangle at y = 10 is therefore placed at ToolbarHeight + 10.
    rulesShape_->setGeometry(current().rulesHotspot.translated(0, ToolbarHeight));
}

void TMainForm::nameForScreenReaders()
{
    const AccessibleTexts t = accessibleTexts(tongue_);
    for (const ToolButtonSpec& item : toolButtonSpecs()) {
        if (item.spokenName)
            button(item.id)->setAccessibleName(t.*item.spokenName);
    }
    for (int puzzle = 0; puzzle < puzzleCount(); ++puzzle)
        button(puzzleButton(puzzle))->setAccessibleName(QLatin1String(parts_.puzzles[puzzle].title));
    ledLabel_->setAccessibleName(t.clock);
    rulesShape_->setAccessibleName(t.rules);
    box_->setAccessibleName(QLatin1String(current().title));
    // An announcement stays until the cursor moves, in the language now chosen; unchanged, it is
    // not said again (the sound button's key re-applies the texts too).
    say(announced_ && lastAnnouncement_ ? lastAnnouncement_(tongue_) : keys_->description(), false);
}

void TMainForm::describeDrawingArea(const QString& text)
{
    // The next re-wording in nameForScreenReaders then uses the cursor description instead of this
    // text.
    announced_ = false;
    say(text);
}

void TMainForm::say(const QString& text, bool again)
{
    // An empty text falls back to the key-help line.
    const QString description = text.isEmpty() ? accessibleTexts(tongue_).keyHelp : text;
    if (box_->accessibleDescription() == description) {
        if (!again)
            return;
        // Said again, as a repeated announcement must be.
        QAccessibleEvent again(box_, QAccessible::DescriptionChanged);
        // An unchanged description would produce no notification, so a repeat announcement sends
        // DescriptionChanged explicitly.
        QAccessible::updateAccessibility(&again);
        return;
    }
    // Setting a new description is enough for screen readers to pick it up.
    box_->setAccessibleDescription(description);
}

void TMainForm::Announce(SpokenText words)
{
    announced_ = true;
    ++announcements_;
    // During a press, every announcement made so far is copied into the closure. Saying "A" and
    // then "B" in one click gives "A B", and later clearing of pressAnnouncements_ cannot alter
    // it.
    if (inPress_) {
        pressAnnouncements_.push_back(std::move(words));
        words = [parts = pressAnnouncements_](int tongue) {
            QStringList said;
            for (const SpokenText& part : parts)
                said << part(tongue);
            return said.join(QLatin1Char(' '));
        };
    }
    // Kept so a language change can say it again in the new tongue.
    lastAnnouncement_ = std::move(words);
    say(lastAnnouncement_(tongue_));
}

void TMainForm::updateOptionZ()
{
    // Greyed on puzzles without a second level option; a press then goes through explainDisabled.
    button(ToolButton::OptionZ)->setEnabled(current().optionZLive);
}

void TMainForm::showClock(int ticks)
{
    ledLabel_->display(ticks);
}

// The stored place is taken before the window exists: a position given then is the outer
// frame's, the same corner that is stored at the end.
void TMainForm::setVisible(bool visible)
{
    // Only before the first show and before the native window exists, so a later show or re-show
    // never jumps the window back.
    if (visible && !shownOnce_ && !testAttribute(Qt::WA_WState_Created))
        restoreWindowPosition();
    QWidget::setVisible(visible);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows do nothing. The zero timer lets the event loop show the window before any
    // language dialog opens.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    boxPaint();
    QTimer::singleShot(0, this, &TMainForm::FormActivate);
}

void TMainForm::FormActivate()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    if (tongue_ == -1)
        parts_.dialogs->chooseLanguage(tongue_);
    ApplyTexts();
}

void TMainForm::restoreWindowPosition()
{
    QScreen* display = QWidget::screen();
    if (!display)
        return;
    const QString stored = parts_.settings->ReadString(common, QStringLiteral("MainForm"), QString());
    // The frame's size is not known yet: the window's own size stands in until the first frame.
    const auto position = restoredWindowPosition(stored, size(), display->virtualGeometry());
    centreFrame_ = !position;
    if (position) {
        move(*position);
        return;
    }
    const QRect available = display->availableGeometry();
    // Available 1920×1040 at (0, 0) and a window width W give x = (1920 − W) / 2.
    move(available.left() + (available.width() - width()) / 2,
         available.top() + (available.height() - height()) / 2);
}

// Once the window manager has put its frame around the window, the frame is centred (first start)
// or pulled back onto the desktop; a frame that already fits stays where it is.
void TMainForm::keepFrameOnDesktop()
{
    QScreen* display = QWidget::screen();
    if (!display)
        return;
    const QRect frame = frameGeometry();
    QPoint target = pulledOntoDesktop(frame.topLeft(), frame.size(), display->virtualGeometry());
    if (centreFrame_) {
        const QRect available = display->availableGeometry();
        target = QPoint(available.left() + (available.width() - frame.width()) / 2,
                        available.top() + (available.height() - frame.height()) / 2);
    }
    // Moves only when the target differs, so a frame that already fits is not touched.
    if (target != frame.topLeft())
        move(target);
}

void TMainForm::storeWindowPosition()
{
    constexpr int showNormal = 1;
    // Stores the frame rectangle under the same key that restoreWindowPosition reads.
    parts_.settings->WriteString(common, QStringLiteral("MainForm"),
                                 placementText(0, showNormal, frameGeometry()));
}

void TMainForm::boxPaint()
{
    modules_[currentPuzzle_]->PaintPuzzle();
    showClock(elapsed());
    // Paints the puzzle into the picture, refreshes the clock and schedules a repaint rather than
    // painting at once.
    box_->update();
}

void TMainForm::framePainted()
{
    if (framePlaced_)
        return;
    framePlaced_ = true;
    keepFrameOnDesktop();
    if (firstFrameHook_)
        std::exchange(firstFrameHook_, nullptr)();
}

void TMainForm::screenChanged(const QRect& rect)
{
    box_->update(rect);
}

void TMainForm::setElapsed(int ticks)
{
    elapsed_[currentPuzzle_] = ticks;
    showClock(ticks);
}

bool TMainForm::SwitchPuzzle(int index)
{
    // Choosing the current puzzle returns true without reloading anything, and an out-of-range
    // index returns false.
    if (index == currentPuzzle_ || index < 0 || index >= puzzleCount())
        return index == currentPuzzle_;
    // Loaded before any state changes, so on failure the previous puzzle stays in place with its
    // button re-checked.
    if (!loadBackground(index)) {
        parts_.dialogs->showStartupError(startupErrorText(tongue_));
        button(puzzleButton(currentPuzzle_))->setChecked(true);
        return false;
    }
    keys_->hide();
    currentPuzzle_ = index;
    placeRulesShape();
    // playState() is read after currentPuzzle_ has changed, so this is the new puzzle's state. A
    // puzzle not generated yet gets its first board here.
    if (playState() == PlayState::NotGenerated) {
        modules_[index]->NewPuzzleAtStart();
        setPlayState(PlayState::Fresh);
    }
    updateOptionZ();
    button(puzzleButton(index))->setChecked(true);
    nameForScreenReaders();
    boxPaint();
    update();
    const PuzzleModule& module = *modules_[index];
    Announce(spokenNow([&module, title = QString::fromLatin1(current().title)](int tongue) {
        const QString board = module.DescribeBoard(tongue);
        // Gives "Title." when the board has no summary, otherwise "Title. summary".
        return board.isEmpty() ? title + QLatin1Char('.') : title + QStringLiteral(". ") + board;
    }));
    return true;
}

void TMainForm::ApplyTexts()
{
    // The texts depend on the two toggles' states as well as the language.
    const MainWindowTexts t = mainWindowTexts(tongue_, button(ToolButton::Sound)->isChecked(),
                                              button(ToolButton::Midi)->isChecked());
    for (const ToolButtonSpec& item : toolButtonSpecs()) {
        if (item.hint)
            button(item.id)->setToolTip(t.*item.hint);
    }
    for (int puzzle = 0; puzzle < puzzleCount(); ++puzzle) {
        const PuzzleEntry& entry = parts_.puzzles[puzzle];
        button(puzzleButton(puzzle))->setToolTip(pick(tongue_, entry.hintGerman, entry.hintEnglish));
    }
    timeLabel_->setText(t.timeLabel);
    rulesShape_->setToolTip(t.rules);
    nameForScreenReaders();
    // Only puzzles that flag it are repainted on a language change.
    if (current().repaintsOnLanguageChange)
        modules_[currentPuzzle_]->PaintPuzzle();
    setWindowTitle(t.caption);
}

QString TMainForm::SelectScoreList()
{
    // Prefix "P" at level 2 gives the list "P2".
    return QLatin1String(current().scorePrefix) + QString::number(modules_[currentPuzzle_]->ScoreLevel());
}

void TMainForm::PlaySound(Sound sound)
{
    if (button(ToolButton::Sound)->isChecked() && parts_.sound)
        parts_.sound->play(sound);
}

void TMainForm::Delay(unsigned ms)
{
    // Repaints synchronously so the current frame is on screen before the blocking sleep. No
    // events are handled while it sleeps.
    box_->repaint();
    parts_.sleep(ms);
}

void TMainForm::reportEnd(PlayState state, Sound sound, void (ShellDialogs::*show)())
{
    setPlayState(state);
    // The time of the end goes to the list, whatever happens while the dialog is up.
    const int result = elapsed();
    PlaySound(sound);
    Announce([solved = state == PlayState::Solved, result](int tongue) {
        return solved ? solvedAnnouncement(tongue, result) : failedAnnouncement(tongue, result);
    });
    (parts_.dialogs->*show)();
    const QString list = SelectScoreList();
    parts_.dialogs->showHighScores(list, result);
    // Re-applies the texts once both dialogs have closed.
    ApplyTexts();
}

void TMainForm::PuzzleSolved()
{
    // Only an already solved puzzle is ignored, so a failed puzzle can still report solved, and a
    // repeated failure reports again.
    if (playState() == PlayState::Solved)
        return;
    reportEnd(PlayState::Solved, Sound::Solved, &ShellDialogs::showSolved);
}

void TMainForm::PuzzleFailed()
{
    if (playState() == PlayState::Solved)
        return;
    reportEnd(PlayState::Failed, Sound::Failed, &ShellDialogs::showFailed);
}

std::optional<ColorRef> TMainForm::chooseColor(ColorRef initial)
{
    return parts_.dialogs->chooseColor(initial);
}

std::optional<QFont> TMainForm::chooseFont(const QFont& initial)
{
    return parts_.dialogs->chooseFont(initial);
}

void TMainForm::boxMouseDown(Qt::MouseButton button, int x, int y)
{
    pressAnnouncements_.clear();
    inPress_ = true;
    // Ends the press on every way out, so announcements never carry over into the next one.
    const auto pressEnds = qScopeGuard([this] {
        inPress_ = false;
        pressAnnouncements_.clear();
    });
    PuzzleModule& module = *modules_[currentPuzzle_];
    const bool anyButton =
        button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    // On puzzles that flag it, right and middle presses act as left. Otherwise a middle press does
    // nothing.
    if (button == Qt::LeftButton || (current().everyButtonActsAsLeft && anyButton))
        module.MouseDownLeft(x, y);
    else if (button == Qt::RightButton)
        module.MouseDownRight(x, y);
}

void TMainForm::boxMouseMove(int x, int y)
{
    if (current().takesPointerMoves)
        modules_[currentPuzzle_]->MouseMove(x, y);
}

void TMainForm::RulesShapeMouseDown()
{
    // pause guards timer_ for as long as the rules dialog is open.
    ClockPause pause(timer_);
    parts_.dialogs->showRules(currentPuzzle_);
}

void TMainForm::TimerTimer()
{
    keepMusicAlive();
    if (current().takesTimerTicks)
        modules_[currentPuzzle_]->TimerTick();
    // Ticks only while in progress, so a fresh, solved or failed puzzle keeps its time.
    if (playState() == PlayState::InProgress)
        setElapsed(elapsed() + 1);
}

// Asks before a puzzle in progress is given up; anything else may go without asking.
bool TMainForm::mayGiveUp()
{
    // Any answer other than Cancel counts as yes.
    return playState() != PlayState::InProgress || parts_.dialogs->askGiveUp() != ShellDialogs::Cancel;
}

void TMainForm::MixBtnClick()
{
    ClockPause pause(timer_);
    if (!mayGiveUp())
        return;
    keys_->hide();
    modules_[currentPuzzle_]->NewPuzzle();
    modules_[currentPuzzle_]->PaintPuzzle();
    // The new board starts from zero ticks in the Fresh state.
    setElapsed(0);
    setPlayState(PlayState::Fresh);
    announceWithBoard(newPuzzleAnnouncement);
}

// Said with the board's summary line, worded now in both languages.
void TMainForm::announceWithBoard(const std::function<QString(int)>& words)
{
    const PuzzleModule& module = *modules_[currentPuzzle_];
    // Board empty: just the words; otherwise the words, a space, then the summary.
    Announce(spokenNow([&module, &words](int tongue) {
        const QString board = module.DescribeBoard(tongue);
        return board.isEmpty() ? words(tongue) : words(tongue) + QLatin1Char(' ') + board;
    }));
}

void TMainForm::optionPress(bool zButton, QPoint at)
{
    ClockPause pause(timer_);
    if (!mayGiveUp())
        return;
    keys_->hide();
    PuzzleModule& module = *modules_[currentPuzzle_];
    const int levelBefore = module.ScoreLevel();
    // Compares the point as OptionButton reports it: x = 15, y = 4 counts as up, and x = 4, y = 15
    // as down.
    const bool up = at.x() > at.y();
    if (!zButton)
        module.OptionClick(up);
    else if (current().optionZLive)
        module.OptionZClick(up);
    // At a bound the puzzle on screen stays as it was; a clock reset would let it finish with a
    // time that is not its own.
    const bool changed = module.ScoreLevel() != levelBefore;
    if (changed)
        setElapsed(0);
    const bool second = zButton && current().optionZLive;
    // A Z press on a puzzle without a live second option changes nothing and says nothing.
    if (zButton && !second)
        return;
    announceWithBoard(
        [second, up, changed](int tongue) { return levelAnnouncement(tongue, second, up, changed); });
}

void TMainForm::OptionBtnMouseDown(int x, int y)
{
    optionPress(false, QPoint(x, y));
}

void TMainForm::OptionZBtnMouseDown(int x, int y)
{
    optionPress(true, QPoint(x, y));
}

void TMainForm::PauseBtnClick()
{
    // Outside play there is nothing to pause. The announcement says whether the puzzle has not yet
    // started.
    if (playState() != PlayState::InProgress) {
        Announce([fresh = playState() == PlayState::Fresh](int tongue) {
            return noPauseAnnouncement(tongue, fresh);
        });
        return;
    }
    ClockPause pause(timer_);
    Announce(pausedAnnouncement);
    // The clock stays held until the paused dialog closes, then the resume is announced.
    parts_.dialogs->showPaused();
    Announce(resumedAnnouncement);
}

void TMainForm::explainDisabled(ToolButton which)
{
    // Only Midi and OptionZ have something to say when disabled.
    if (which == ToolButton::Midi)
        Announce(noMusicAnnouncement);
    else if (which == ToolButton::OptionZ)
        Announce(noSecondLevelAnnouncement);
}

void TMainForm::HighScoreBtnClick()
{
    ClockPause pause(timer_);
    parts_.dialogs->showHighScores(SelectScoreList(), 0);
}

void TMainForm::InfoBtnClick()
{
    ClockPause pause(timer_);
    parts_.dialogs->showAbout();
}

void TMainForm::HelpBtnClick()
{
    ClockPause pause(timer_);
    parts_.dialogs->openHelp();
}

void TMainForm::TongueBtnClick()
{
    parts_.dialogs->chooseLanguage(tongue_);
    // Re-applies the texts even when the chosen language is the same.
    ApplyTexts();
}

void TMainForm::soundbtnClick()
{
    // The sound hint depends on the toggle's state.
    ApplyTexts();
}

void TMainForm::MidiBtnClick()
{
    const QToolButton* midi = button(ToolButton::Midi);
    if (midi->isEnabled() && parts_.music) {
        // Each switch-on moves to the next piece; a switch-off only pauses, so the piece stays
        // open.
        if (midi->isChecked())
            nextPiece();
        else
            parts_.music->pause();
    }
    ApplyTexts();
}

void TMainForm::ExitBtnClick()
{
    close();
}

void TMainForm::FrobnyBtnClick()
{
    parts_.dialogs->openWebsite();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A close from FormClose's own path, or from a failed start, goes through without asking.
    if (closing_ || !startedOk_) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery()
{
    ClockPause pause(timer_);
    // Only Ok ends the game; any other answer keeps the window open.
    return parts_.dialogs->askEndGame() == ShellDialogs::Ok;
}

void TMainForm::FormClose()
{
    // Set first so that a later closeEvent accepts at once.
    closing_ = true;
    timer_.stop();
    // The program is about to end; the music ends with the window.
    if (parts_.music)
        parts_.music->stop();
    parts_.dialogs->closeHelp();
    SettingsStore& ini = *parts_.settings;
    // All the writes below are made under this one batch.
    const SettingsBatch together(ini);
    ini.WriteInteger(common, QStringLiteral("mode"), currentPuzzle_);
    // Saved in the same rank order used for loading.
    for (int puzzle : puzzlesInSettingsOrder())
        modules_[puzzle]->SaveSettings(ini);
    ini.WriteBool(common, QStringLiteral("sound"), button(ToolButton::Sound)->isChecked());
    ini.WriteBool(common, QStringLiteral("music"), button(ToolButton::Midi)->isChecked());
    ini.WriteInteger(common, QStringLiteral("tongue"), tongue_);
}
