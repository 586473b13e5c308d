/*
 * Tests SynthMusicPlayer against FakeModule, whose startMusic blocks until the test calls release,
 * so a test can act while the synthesiser is still starting or after it runs. The engine's calls
 * land in engineLog and the player's reported reasons in reports, so each test checks both the
 * order of engine calls and how often a failure was said. A player is given a module and sound
 * font with start, then opens a file and plays. The synthesiser is started only on the first play.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/sound/SynthMusicPlayer.h"
#include "sound/SoundFakes.h"

namespace {

// The shortest Standard MIDI File: one track with one note.
const QByteArray tinyPiece("MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                           "MTrk\0\0\0\x0C\0\x90\x3C\x40\x60\x80\x3C\x40\0\xFF\x2F\0",
                           34);

// Members are destroyed in reverse order, so the player goes before the module and the reports
// list that its callback and start use.
class SynthMusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile("a.mid", tinyPiece);
        // Two copies of the 34-byte piece make 68 bytes, so a "load 68" entry in the engine log
        // shows that b.mid, not a.mid, reached the engine.
        writeFile("b.mid", tinyPiece + tinyPiece);
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        // A failed ASSERT here returns only from writeFile, not from the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A player waits for its synthesiser's start when it goes: no test leaves that start hanging.
    void TearDown() override { module.release(); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Lets the synthesiser start and waits until the player has taken it over (or seen it fail).
    void startSynthesiser()
    {
        // The release is never undone, so every later startMusic on this module returns at once.
        module.release();
        // qWaitFor keeps the event loop running while it polls, up to its default timeout.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !player.starting(); }));
    }

    QTemporaryDir dir;
    FakeModule module;
    QStringList reports;
    SynthMusicPlayer player{[this](const QString& reason) { reports << reason; }};
    // The shared record is held by the module, so this reference stays valid after the engine is
    // deleted.
    CallLog& engineLog = module.engine->log;
};

TEST_F(SynthMusicPlayerTest, APiecePlayedBeforeTheSynthesiserRunsStartsWhenItDoes)
{
    // Play before the engine exists still succeeds and reports playing.
    player.start(&module, "/fonts/TimGM6mb.sf2");
    ASSERT_TRUE(player.open(path("a.mid")));
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying()) << "the keep-alive must not ask again while the synthesiser starts";

    startSynthesiser();
    EXPECT_TRUE(player.isPlaying());
    // The play asked while starting reaches the engine once, after the 34-byte load.
    EXPECT_EQ(engineLog, (CallLog{"load 34", "play"}));
    EXPECT_EQ(module.soundFontAsked, "/fonts/TimGM6mb.sf2");
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(SynthMusicPlayerTest, PlayAfterTheEndStartsThePieceAgainAndPauseResumes)
{
    player.start(&module, "/fonts/TimGM6mb.sf2");
    ASSERT_TRUE(player.open(path("a.mid")));
    EXPECT_FALSE(player.isPlaying()) << "an opened piece waits to be played";
    ASSERT_TRUE(player.play());
    startSynthesiser();
    EXPECT_TRUE(player.isPlaying());

    // Ending the piece in the engine shows through isPlaying; playing again logs only "play", with
    // no reload.
    module.engineMade->endPiece();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());

    // Pause toggles: the first stops the engine, the second plays it again without loading.
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.pause();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(engineLog, (CallLog{"load 34", "play", "play", "stop", "play"})) << "resuming does not reload";

    player.stop();
    player.close();
    ASSERT_TRUE(player.open(path("b.mid")));
    // Stop logs "stop", close logs "unload", and opening b.mid logs "load 68".
    EXPECT_EQ(engineLog, (CallLog{"load 34", "play", "play", "stop", "play", "stop", "unload", "load 68"}));
}

TEST_F(SynthMusicPlayerTest, TheSynthesiserStartsOnlyWhenMusicIsFirstPlayed)
{
    player.start(&module, "/fonts/TimGM6mb.sf2");
    ASSERT_TRUE(player.open(path("a.mid")));
    // Pausing before any play neither plays nor begins a start; after the release and a 20 ms
    // wait, starts is still 0.
    player.pause();
    player.pause();
    EXPECT_FALSE(player.isPlaying()) << "pausing what does not play leaves it still";
    EXPECT_FALSE(player.starting());
    module.release();
    QTest::qWait(20);
    EXPECT_EQ(module.starts, 0);

    ASSERT_TRUE(player.play());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !player.starting(); }));
    EXPECT_EQ(module.starts, 1);
    EXPECT_EQ(engineLog, (CallLog{"load 34", "play"}));

    // Played before it knew what to start with, a player starts at once when told.
    SynthMusicPlayer early([](const QString&) {});
    // This player opens and plays before it has a module, so start begins the synthesiser at once;
    // the module is already released, so starts reaches 2.
    ASSERT_TRUE(early.open(path("a.mid")));
    ASSERT_TRUE(early.play());
    early.start(&module, "/fonts/TimGM6mb.sf2");
    ASSERT_TRUE(QTest::qWaitFor([&early] { return !early.starting(); }));
    EXPECT_EQ(module.starts, 2);
    EXPECT_TRUE(early.isPlaying());
}

TEST_F(SynthMusicPlayerTest, ASynthesiserThatCannotStartMakesPlayFailWithOneReport)
{
    // With startWorks false, startMusic sets the error text and returns null.
    module.startWorks = false;
    player.start(&module, "/fonts/TimGM6mb.sf2");
    ASSERT_TRUE(player.open(path("a.mid")));
    ASSERT_TRUE(player.play());
    startSynthesiser();
    EXPECT_FALSE(player.isPlaying()) << "the keep-alive has to ask once more to hear of the failure";
    // Five more plays each fail, yet the reason is reported only once.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(player.play());
    EXPECT_EQ(reports, QStringList{"cannot start the audio output"});
}

TEST_F(SynthMusicPlayerTest, NoModuleOrNoSoundFontMeansNoMusic)
{
    struct Case {
        bool withModule;
        QString soundFont;
        QString reason;
    };
    // One case lacks the module, the other has an empty sound font; each gets its own player and
    // list of reasons.
    const Case cases[] = {{false, "/fonts/TimGM6mb.sf2", "the music module cannot be loaded"},
                          {true, "", "no General MIDI SoundFont is installed"}};
    for (const Case& c : cases) {
        QStringList said;
        SynthMusicPlayer music([&said](const QString& reason) { said << reason; });
        music.start(c.withModule ? &module : nullptr, c.soundFont);
        ASSERT_TRUE(music.open(path("a.mid")));
        EXPECT_FALSE(music.play());
        EXPECT_FALSE(music.isPlaying());
        EXPECT_EQ(said, QStringList{c.reason});
    }
}

TEST_F(SynthMusicPlayerTest, AFileThatIsNoMusicCannotBeOpened)
{
    writeFile("notes.mid", "these are not notes");
    player.start(&module, "/fonts/TimGM6mb.sf2");
    startSynthesiser();
    EXPECT_FALSE(player.open(path("missing.mid")));
    // The missing file gives the one report, which starts "cannot read <path>"; the file that is
    // no MIDI is refused without another report, and neither reaches load.
    EXPECT_FALSE(player.open(path("notes.mid")));
    EXPECT_FALSE(player.play());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("cannot read " + path("missing.mid"))) << reports[0].toStdString();
    EXPECT_TRUE(engineLog.empty());
}

// The player goes as the program ends: anything of the synthesiser still running after that would
// run into the program's globals being torn down.
TEST_F(SynthMusicPlayerTest, TheSynthesiserIsGoneSilentlyOnceThePlayerIs)
{
    // The engine's destructor sleeps 50 ms, so deleted is true at the check only if the player's
    // destructor waited for the delete to finish.
    module.engine->deleteTakes = std::chrono::milliseconds(50);
    {
        SynthMusicPlayer music([](const QString&) {});
        music.start(&module, "/fonts/TimGM6mb.sf2");
        ASSERT_TRUE(music.open(path("a.mid")));
        ASSERT_TRUE(music.play());
        module.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !music.starting(); }));
    }
    EXPECT_TRUE(module.engine->deleted);
    // Stop and unload are logged before the engine is deleted.
    EXPECT_EQ(engineLog, (CallLog{"load 34", "play", "stop", "unload"})) << "it falls silent first";
}

TEST_F(SynthMusicPlayerTest, APlayerGoneWhileItsSynthesiserStartsWaitsForItAndDeletesIt)
{
    module.engine->deleteTakes = std::chrono::milliseconds(50);
    // The release comes 50 ms later from another thread, while the block has already ended, so the
    // player's destructor must wait for startMusic to return and then delete the engine it made.
    std::thread startFinishes([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        module.release();
    });
    {
        SynthMusicPlayer music([](const QString&) {});
        music.start(&module, "/fonts/TimGM6mb.sf2");
        EXPECT_TRUE(music.open(path("a.mid")));
        EXPECT_TRUE(music.play());
        EXPECT_TRUE(music.starting());
    }
    // Joined before checking, so the release has happened and starts is final.
    startFinishes.join();
    EXPECT_EQ(module.starts, 1);
    EXPECT_TRUE(module.engine->deleted) << "made after the player went, and not left running";
}

} // namespace
