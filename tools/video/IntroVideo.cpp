// The introduction's video, "Media/intro.avi": the cover scene fades in and its title appears,
// then the view crosses over to the Tarrow battlefield as the map window draws it and pans
// slowly from one army to the other, to a drum roll, a fife tune and a march.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Png.h"
#include "platform/services/VideoWriter.h"
#include "tools/AssetRegistry.h"
#include "tools/painters/GamePictures.h"
#include "tools/sound/SoundSynth.h"
#include "tools/video/BattleView.h"

namespace {

using platform::Color;
using platform::Surface;
using synth::Note;
using synth::Track;

constexpr const char* kIntroName = "Media/intro.avi";
constexpr int kRate = 22050;
constexpr int kFramesPerSecond = 15;
constexpr int kWidth = kScreenPictureWidth;
constexpr int kHeight = kScreenPictureHeight;

// The timeline, in seconds.
constexpr double kTitleStart = 1.0;
constexpr double kTitleEnd = 2.4;
constexpr double kCrossStart = 3.4;
constexpr double kCrossEnd = 4.2;
constexpr double kPanEnd = 7.4;
constexpr double kLength = 8.0;
// Without the battle the video ends after the cover.
constexpr double kCoverOnlyLength = 4.0;

double Ramp(double t, double from, double to) {
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

// Slow at both ends.
double Ease(double u) {
    return u * u * (3 - 2 * u);
}

// `a` towards `b` by `w` of 256, red and blue at once.
Color Mix(Color a, Color b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t redBlue = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const std::uint32_t green = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return redBlue | green;
}

std::uint32_t Weight(double u) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(u, 0.0, 1.0) * 256));
}

// A picture's rows from a corner on, the size of a frame.
struct View {
    const Surface* picture;
    platform::Point corner;
    const Color* Row(int y) const { return picture->Row(corner.y + y) + corner.x; }
};

// `a` crossed over to `b` by `u`, then darkened to `light` (0 black, 1 as it is).
void Compose(Surface& out, const View& a, const View& b, double u, double light) {
    const std::uint32_t cross = Weight(u);
    const std::uint32_t lit = Weight(light);
    const View& only = cross == 0 ? a : b;
    for (int y = 0; y < out.Height(); ++y) {
        const Color* ra = a.Row(y);
        const Color* rb = b.Row(y);
        const Color* rs = only.Row(y);
        Color* ro = out.Row(y);
        if ((cross == 0 || cross == 256) && lit == 256) {
            std::copy(rs, rs + out.Width(), ro);
        } else if (cross == 0 || cross == 256) {
            for (int x = 0; x < out.Width(); ++x) {
                ro[x] = Mix(platform::kBlack, rs[x], lit);
            }
        } else {
            for (int x = 0; x < out.Width(); ++x) {
                ro[x] = Mix(platform::kBlack, Mix(ra[x], rb[x], cross), lit);
            }
        }
    }
}

// The part of the battle view the pan shows at `u` (0 to 1): from the first army to the
// second, kept inside the picture.
View PanWindow(const BattleView& view, double u) {
    const platform::Point from = view.armies[0];
    const platform::Point to = view.armies[1];
    const double e = Ease(u);
    const int cx = static_cast<int>(std::lround(from.x + (to.x - from.x) * e));
    const int cy = static_cast<int>(std::lround(from.y + (to.y - from.y) * e));
    return {&view.picture,
            {std::clamp(cx - kWidth / 2, 0, view.picture.Width() - kWidth),
             std::clamp(cy - kHeight / 2, 0, view.picture.Height() - kHeight)}};
}

struct Intro {
    Surface scene;
    Surface titled;
    BattleView battle;
    double length = kCoverOnlyLength;

    bool HasBattle() const { return !battle.picture.IsEmpty(); }

    // Frame `i`.
    Surface Frame(int i) const {
        const double t = static_cast<double>(i) / kFramesPerSecond;
        Surface out(kWidth, kHeight);
        const double fadeIn = Ramp(t, 0, kTitleStart);
        const double fadeOut = 1 - Ramp(t, length - 0.6, length);
        if (!HasBattle() || t < kCrossStart) {
            Compose(out, {&scene, {0, 0}}, {&titled, {0, 0}}, Ease(Ramp(t, kTitleStart, kTitleEnd)),
                    std::min(fadeIn, fadeOut));
            return out;
        }
        Compose(out, {&titled, {0, 0}}, PanWindow(battle, Ramp(t, kCrossStart, kPanEnd)),
                Ease(Ramp(t, kCrossStart, kCrossEnd)), fadeOut);
        return out;
    }

    int FrameCount() const { return static_cast<int>(std::lround(length * kFramesPerSecond)); }
};

Intro MakeIntro(const std::string& folder) {
    Intro intro;
    intro.scene = PaintCoverScene();
    intro.titled = intro.scene;
    PaintCoverTitle(intro.titled);
    intro.battle = RenderBattleView(folder, "tarrow.scn", {kWidth * 2, kHeight * 3 / 2});
    if (intro.HasBattle()) {
        intro.length = kLength;
    }
    return intro;
}

// A drum roll into the fade, a fife phrase with the title, then, over the field, a march on
// fife and drums that ends on a held brass chord.
Track IntroTrack(double length) {
    Track t(kRate, 2, length);
    synth::AddRoll(t, 0, kTitleStart, 0.1, 0.8, 0.3, 501);
    synth::AddBassDrum(t, kTitleStart, 0.9, -0.1, 502);
    const std::vector<Note> call = {{74, 2}, {79, 1}, {83, 1}, {86, 3},
                                    {83, 1}, {79, 2}, {81, 2}, {79, 4}};
    synth::PlayFife(t, kTitleStart, 0.15, call, 0.45, -0.25, 503, 0);
    if (length > kCoverOnlyLength) {
        const std::vector<Note> march = {{74, 2}, {74, 1}, {76, 1}, {78, 2}, {74, 2},
                                         {79, 2}, {78, 2}, {76, 4}, {74, 2}, {76, 1},
                                         {78, 1}, {79, 2}, {81, 2}, {79, 4}};
        const double step = 0.125;
        synth::PlayFife(t, kCrossStart, step, march, 0.4, -0.3, 510);
        for (int beat = 0; beat < 16; ++beat) {
            const double at = kCrossStart + beat * 2 * step;
            synth::AddSnare(t, at, beat % 4 == 0 ? 0.6 : 0.35, 0.3, 520 + beat);
            if (beat % 4 == 0) {
                synth::AddBassDrum(t, at, 0.7, -0.1, 560 + beat);
            }
        }
        const double chord = kCrossStart + 16 * 2 * step;
        for (int note : {55, 62, 67, 71}) {
            synth::AddBrass(t, chord, length - chord - 0.1, note, 0.22, (note - 63) / 16.0);
        }
        synth::AddBassDrum(t, chord, 0.9, 0, 590);
    }
    synth::AddReverb(t, 0.18, 1.3);
    synth::Finish(t, 0.7, 0.01);
    return t;
}

std::string WriteIntro(const std::string& folder) {
    const Intro intro = MakeIntro(folder);
    const std::filesystem::path path = std::filesystem::path(folder) / kIntroName;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    platform::VideoFormat format;
    format.size = {kWidth, kHeight};
    format.framesPerSecond = kFramesPerSecond;
    format.codec = platform::VideoCodec::kMpeg4;
    format.quantiser = 5;
    format.soundRate = kRate;
    format.soundChannels = 2;
    platform::VideoWriter writer;
    std::string error;
    if (!writer.Open(path.string(), format, &error)) {
        return error;
    }
    const std::vector<std::int16_t> sound = synth::ToPcm16(IntroTrack(intro.length));
    const std::size_t perFrame = static_cast<std::size_t>(2 * kRate / kFramesPerSecond);
    for (int i = 0; i < intro.FrameCount(); ++i) {
        if (!writer.WriteFrame(intro.Frame(i), &error)) {
            return error;
        }
        const std::size_t at = static_cast<std::size_t>(i) * perFrame;
        if (at < sound.size()) {
            const std::size_t count = std::min(perFrame, sound.size() - at);
            if (!writer.WriteSound({sound.data() + at, count}, &error)) {
                return error;
            }
        }
    }
    return writer.Finish(&error) ? std::string() : error;
}

// Every half second of the video at half size, four to a row.
std::string WritePreview(const std::string& folder) {
    const Intro intro = MakeIntro(folder);
    const int shots = static_cast<int>(intro.length * 2);
    const int columns = 4;
    const int rows = (shots + columns - 1) / columns;
    Surface sheet(columns * (kWidth / 2 + 4), rows * (kHeight / 2 + 4), platform::Rgb(60, 60, 60));
    for (int k = 0; k < shots; ++k) {
        const Surface frame = intro.Frame(k * kFramesPerSecond / 2);
        const platform::Rect cell =
            platform::Rect::FromSize((k % columns) * (kWidth / 2 + 4),
                                     (k / columns) * (kHeight / 2 + 4), kWidth / 2, kHeight / 2);
        sheet.Blit(cell, frame, frame.Bounds());
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + "/Intro.png";
    return platform::WritePng(sheet, path) ? std::string() : "Cannot write " + path;
}

const bool kRegistered = RegisterAssetFamily({"Videos", &WriteIntro, &WritePreview});

}  // namespace
