/*
 * Plays music through a synthesiser engine that a worker thread builds from the sound module and
 * SoundFont. start() records what the engine is made from, launch() starts the worker on the first
 * play, and the worker leaves its engine or error in a Startup shared with the player under a
 * mutex. The public calls run takeOverEngine() first; it moves a finished engine into the player,
 * loads the open piece, and starts it if play() came earlier. Only the first failure of a player
 * is reported.
 */
#include "app/sound/SynthMusicPlayer.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "app/sound/MidiFile.h"

// Shared by the player and the worker through shared_ptr, so it lives until the last of them lets
// go; the worker writes done, engine and error under the mutex.
struct SynthMusicPlayer::Startup {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<MusicEngine> engine;
    QString error;
};

namespace {
void reportOnStderr(const QString& reason)
{
    std::fprintf(stderr, "frobny-office: no music: %s\n", qPrintable(reason));
}
} // namespace

SynthMusicPlayer::SynthMusicPlayer(Report report) : report_(report ? std::move(report) : reportOnStderr) {}

// The player goes as the program ends. Its synthesiser goes first, on this thread, so that none of
// it (the module's SoundFont files, the audio output's threads) still runs while the program's and
// the libraries' globals are torn down. The window is gone by now: the wait for a freshly started
// output, or for a synthesiser still starting, is not seen.
SynthMusicPlayer::~SynthMusicPlayer()
{
    // Joining first means the worker has finished writing the engine, so it can be taken without
    // the lock.
    if (worker_.joinable())
        worker_.join();
    // An engine that finished after the last call to the player was never taken over and is still
    // in the Startup.
    if (!engine_ && startup_)
        engine_ = std::move(startup_->engine);
    if (!engine_)
        return;
    engine_->stop();
    engine_->unload();
    engine_.reset();
}

void SynthMusicPlayer::start(SoundModule* module, const QString& soundFont)
{
    if (armed_)
        return;
    armed_ = true;
    module_ = module;
    soundFont_ = soundFont;
    if (wanted_)
        launch();
}

// The synthesiser and its SoundFont take some ten megabytes: they are made when music is first
// asked for, not before.
void SynthMusicPlayer::launch()
{
    // Runs at most once per player, and only after start(). Without a module or SoundFont, the
    // Startup is marked done with an error and no thread, so the next takeOverEngine() records the
    // failure.
    if (startup_ || !armed_)
        return;
    startup_ = std::make_shared<Startup>();
    if (!module_ || soundFont_.isEmpty()) {
        startup_->done = true;
        startup_->error = !module_ ? QStringLiteral("the music module cannot be loaded")
                                   : QStringLiteral("no General MIDI SoundFont is installed");
        return;
    }
    worker_ = std::thread([startup = startup_, module = module_, soundFont = soundFont_] {
        QString error;
        std::unique_ptr<MusicEngine> engine = module->startMusic(soundFont, error);
        std::lock_guard lock(startup->mutex);
        // A null engine with an empty error still gets a reason: takeOverEngine() and starting()
        // treat an empty failure_ as "not failed".
        startup->error = engine || !error.isEmpty() ? error : QStringLiteral("the synthesiser did not start");
        startup->engine = std::move(engine);
        startup->done = true;
    });
}

void SynthMusicPlayer::takeOverEngine() const
{
    // Does nothing once an engine is taken, a failure is recorded, or nothing was launched.
    if (engine_ || !failure_.isEmpty() || !startup_)
        return;
    {
        std::lock_guard lock(startup_->mutex);
        // The worker is still running: a later call tries again.
        if (!startup_->done)
            return;
        engine_ = std::move(startup_->engine);
        if (!engine_) {
            failure_ = startup_->error;
            return;
        }
    }
    if (!piece_.isEmpty())
        pieceLoaded_ = engine_->load(piece_);
    // exchange clears wanted_, so a play() that came early starts the engine once, and only if the
    // piece loaded.
    if (pieceLoaded_ && std::exchange(wanted_, false))
        engine_->play();
}

bool SynthMusicPlayer::fail(const QString& reason) const
{
    if (!std::exchange(reported_, true))
        report_(reason);
    return false;
}

bool SynthMusicPlayer::open(const QString& file)
{
    close();
    QString error;
    std::optional<QByteArray> piece = readMidiFile(file, error);
    if (!piece)
        return fail(QStringLiteral("cannot read %1: %2").arg(file, error));
    piece_ = *std::move(piece);
    pieceFile_ = file;
    takeOverEngine();
    // With no engine yet, loading waits for takeOverEngine(), and open() succeeds.
    if (engine_ && !pieceLoaded_)
        pieceLoaded_ = engine_->load(piece_);
    return !engine_ || pieceLoaded_ || fail(QStringLiteral("cannot play %1").arg(file));
}

void SynthMusicPlayer::close()
{
    if (engine_ && pieceLoaded_)
        engine_->unload();
    piece_.clear();
    pieceFile_.clear();
    pieceLoaded_ = false;
    // Clearing wanted_ keeps a play() made before the synthesiser ran from starting after close.
    wanted_ = false;
    paused_ = false;
}

bool SynthMusicPlayer::play()
{
    paused_ = false;
    if (piece_.isEmpty())
        return false;
    launch();
    takeOverEngine();
    if (!failure_.isEmpty())
        return fail(failure_);
    // The synthesiser is still starting: it plays once takeOverEngine() finds it ready.
    if (!engine_) {
        wanted_ = true;
        return true;
    }
    if (!pieceLoaded_ && !(pieceLoaded_ = engine_->load(piece_)))
        return fail(QStringLiteral("cannot play %1").arg(pieceFile_));
    engine_->play();
    return true;
}

void SynthMusicPlayer::stop()
{
    wanted_ = false;
    paused_ = false;
    takeOverEngine();
    if (engine_)
        engine_->stop();
}

void SynthMusicPlayer::pause()
{
    // A second pause resumes through play().
    if (paused_) {
        play();
        return;
    }
    const bool playing = isPlaying();
    stop();
    // paused_ is set only if music was playing or waiting to play, so pausing silence does not
    // later start it.
    paused_ = playing;
}

bool SynthMusicPlayer::isPlaying() const
{
    takeOverEngine();
    // Before the engine exists, a pending play() counts as playing unless startup has failed.
    return engine_ ? engine_->isPlaying() : wanted_ && failure_.isEmpty();
}

bool SynthMusicPlayer::starting() const
{
    takeOverEngine();
    return startup_ && !engine_ && failure_.isEmpty();
}
