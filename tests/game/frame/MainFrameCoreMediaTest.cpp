// The core layer's sounds and music: which effects an order plays, and the music's rotation
// with its end notices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ai/Battle.h"
#include "game/frame/MainFrameCore.h"
#include "game/media/SoundPlayer.h"
#include "tests/engine/BattleFixture.h"
#include "tests/game/ScratchProfile.h"
#include "tests/game/SoundFixture.h"
#include "tests/game/WaveFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = platform::AudioDevice::kPreferredRate;

class MediaCore : public CMainFrameCore {
public:
    MediaCore() : CMainFrameCore(false, 0) {}
    using CMainFrameCore::OnMusicNotice;
};

void WriteWave(const fs::path& path, int frames) {
    fs::create_directories(path.parent_path());
    std::vector<std::int16_t> values(2 * static_cast<std::size_t>(frames), 800);
    wavefixture::Bytes bytes = wavefixture::Wave(2, 16, kRate, wavefixture::Samples16(values));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Runs in a game folder of its own: "sounds.dat", "Media/" and "Music/" under the working
// directory, as the frame finds them.
class CoreMediaTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(SUITE_SCRATCH_DIR) / (std::string("media-") + test->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Music");
        // Letters A and I have one variant each, infantry melee one, cavalry melee none.
        std::ofstream(m_dir / "sounds.dat")
            << "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 0\n";
        for (const char* name : {"Aweapon0.wav", "Aexplosion0.wav", "Iweapon0.wav", "imelee0.wav",
                                 "cmelee0.wav", "probe.wav"}) {
            WriteWave(m_dir / "Media" / name, 100);
        }
        m_oldDir = fs::current_path();
        fs::current_path(m_dir);
        m_core = std::make_unique<MediaCore>();
        if (!m_core->GetSoundPlayer().HasDevice()) {
            m_core->GetSoundPlayer().Open(&Device(), {}, false);
        }
    }
    void TearDown() override {
        m_core.reset();
        fs::current_path(m_oldDir);
        SoundTest::TearDown();
    }

    CSoundPlayer& Player() { return m_core->GetSoundPlayer(); }
    // How many sounds started since the last call: every started sound takes the next id.
    int SoundsStarted() {
        int probe = Player().Play((m_dir / "Media" / "probe.wav").string(), nullptr);
        EXPECT_NE(probe, 0);
        Player().Stop(probe);
        int started = probe - m_lastProbe - 1;
        m_lastProbe = probe;
        return started;
    }
    // Lets the music play out until the player drops it.
    void FinishMusic() {
        for (int pass = 0; pass < 10 && Player().IsPlaying(m_core->GetMusicId()); ++pass) {
            Device().Advance(1000);
            Player().RefillAll();
        }
        ASSERT_FALSE(Player().IsPlaying(m_core->GetMusicId()));
    }
    void SetMusic(std::initializer_list<const char*> names) {
        fs::remove_all(m_dir / "Music");
        fs::create_directories(m_dir / "Music");
        for (const char* name : names) {
            WriteWave(m_dir / "Music" / name, kRate / 10);
        }
    }

    ScratchProfile m_profile;
    fs::path m_dir;
    fs::path m_oldDir;
    std::unique_ptr<MediaCore> m_core;
    int m_lastProbe = 0;
};

TEST_F(CoreMediaTest, FireSoundsComeFromTheFiringEntryAndOnlyWithSoundEffects) {
    CBattle& battle = m_core->GetBattle();
    ASSERT_TRUE(fixture::LoadBattle(battle, "media-fire", {"    ", "    ", "    ", "    "}));
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.2.6"), 1, 1);  // infantry: "I"
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.2.7"), 1, 1);  // artillery: "A"
    SoundsStarted();

    struct Case {
        const char* what;
        int position;
        int sounds;
    } cases[] = {
        {"the artillery below: weapon and explosion", 2, 2},
        {"the infantry on top: its explosion has no file", 1, 1},
        {"a position past the stack fires nothing", 3, 0},
        {"no position", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->AnimateFire(1, 1, c.position, 2, 2);
        EXPECT_EQ(SoundsStarted(), c.sounds);
    }
    m_core->SetOption(GameOption::kSound, 0);
    m_core->AnimateFire(1, 1, 2, 2, 2);
    m_core->PlaySound("Aweapon0.wav");
    EXPECT_EQ(SoundsStarted(), 0);
}

TEST_F(CoreMediaTest, MeleeSoundsFollowTheDefendersKind) {
    CBattle& battle = m_core->GetBattle();
    ASSERT_TRUE(fixture::LoadBattle(battle, "media-melee", {"    ", "    ", "    "}));
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.2.9", 1, kFormationFlag), 1, 1);
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.2.9", 1, kFormationFlag), 2, 1);
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.2.6"), 2, 1);
    SoundsStarted();
    // Mounted cavalry alone: the cavalry count is 0, so "cmelee0.wav" stays silent.
    m_core->PlayMeleeEffects(1, 1);
    EXPECT_EQ(SoundsStarted(), 0);
    m_core->PlayMeleeEffects(2, 1);
    EXPECT_EQ(SoundsStarted(), 1);
}

TEST_F(CoreMediaTest, MusicMovesOnToAnotherPieceWhenOneEnds) {
    SetMusic({"a.wav", "b.wav", "c.wav"});
    m_core->PlayNextMusic();
    const std::string first = m_core->GetMusicName();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(m_core->GetMusicId(), 0);
    for (int piece = 0; piece < 6; ++piece) {
        const std::string current = m_core->GetMusicName();
        const int id = m_core->GetMusicId();
        // A notice while the piece still plays is stale.
        m_core->OnMusicNotice(1);
        EXPECT_EQ(m_core->GetMusicId(), id);
        FinishMusic();
        m_core->OnMusicNotice(0);
        EXPECT_EQ(m_core->GetMusicId(), id);
        m_core->OnMusicNotice(1);
        EXPECT_NE(m_core->GetMusicId(), id);
        EXPECT_NE(m_core->GetMusicName(), current);
        EXPECT_TRUE(Player().IsPlaying(m_core->GetMusicId()));
    }
    m_core->StopMusic();
    EXPECT_EQ(m_core->GetMusicId(), 0);
    EXPECT_EQ(m_core->GetMusicName(), "");
}

TEST_F(CoreMediaTest, OnePieceRepeatsAndAnEmptyFolderPlaysNothing) {
    SetMusic({"only.WAV"});
    m_core->PlayNextMusic();
    EXPECT_EQ(m_core->GetMusicName(), "only.WAV");
    const int id = m_core->GetMusicId();
    FinishMusic();
    m_core->OnMusicNotice(1);
    EXPECT_EQ(m_core->GetMusicName(), "only.WAV");
    EXPECT_NE(m_core->GetMusicId(), id);
    EXPECT_TRUE(Player().IsPlaying(m_core->GetMusicId()));

    m_core->StopMusic();
    SetMusic({});
    m_core->PlayNextMusic();
    EXPECT_EQ(m_core->GetMusicName(), "");
    EXPECT_EQ(m_core->GetMusicId(), 0);
}

TEST_F(CoreMediaTest, ANoticeFromBeforeAStopOrASwitchIsIgnored) {
    SetMusic({"a.wav", "b.wav"});
    m_core->PlayNextMusic();
    FinishMusic();
    SoundsStarted();
    // The piece ended and its notice is on its way, but the music was stopped meanwhile.
    m_core->StopMusic();
    m_core->OnMusicNotice(1);
    EXPECT_EQ(m_core->GetMusicId(), 0);
    EXPECT_EQ(SoundsStarted(), 0);

    // Switched on again: the new piece plays, and the old notice must not skip it.
    m_core->PlayNextMusic();
    const int id = m_core->GetMusicId();
    const std::string name = m_core->GetMusicName();
    m_core->OnMusicNotice(1);
    EXPECT_EQ(m_core->GetMusicId(), id);
    EXPECT_EQ(m_core->GetMusicName(), name);

    // Without "Background Music" nothing starts.
    m_core->StopMusic();
    m_core->SetOption(GameOption::kMusic, 0);
    m_core->PlayMusic("a.wav");
    EXPECT_EQ(m_core->GetMusicId(), 0);
}
