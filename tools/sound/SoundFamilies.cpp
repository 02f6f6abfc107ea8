// The game's sounds: weapon, explosion and melee effects and the fanfares under Media/, the
// marches and the bugle call under Music/. Every sound is built from fixed seeds.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/sound/SoundSynth.h"
#include "tools/sound/WaveWriter.h"

namespace {

using synth::NoiseBurst;
using synth::Note;
using synth::PlayFife;
using synth::Track;

// Every sound here is built at this rate except the bugle call, which passes 11025 to its Track.
constexpr int kRate = 22050;
// These three values must agree with the test in AddNoise, which reads kind 0 as low-pass, 1 as
// band-pass and anything else as high-pass.
constexpr int kLowPass = 0;
constexpr int kBandPass = 1;
constexpr int kHighPass = 2;

// Effects peak a little below full scale; the music stays lower, so that effects over music
// rarely reach the mix's limit.
constexpr double kEffectPeak = 0.84;
// Finish scales the whole track to this peak, so the levels inside a fanfare only set the balance
// between its instruments.
constexpr double kFanfarePeak = 0.8;
constexpr double kMusicPeak = 0.6;

// Layers a sharp crack, a body, a falling boom and a long rumble. A higher k gives a darker,
// longer shot: for k = 0, 1, 2 the body's low-pass sits at 700, 620 and 540 Hz and its decay is
// 0.12, 0.15 and 0.18 s.
Track CannonShot(int k) {
    Track t(kRate, 1, 2.3);
    // Each noise layer takes its own offset from this seed, because two bursts with the same seed
    // would draw the same noise and no longer sound independent.
    std::uint32_t seed = 100 + k;
    synth::AddNoise(t, {0, 0.08, 0.9, 0.0005, 0.008, kHighPass, 1500, 0.7, 0, seed});
    synth::AddNoise(
        t, {0, 1.2, 2.4, 0.002, 0.12 + 0.03 * k, kLowPass, 700.0 - 80 * k, 0.7, 0, seed + 1});
    synth::AddSweep(t, 0, 0.8, 110.0 - 8 * k, 38, 0.9, 0.002, 0.18);
    synth::AddNoise(t, {0.02, 2.2, 3.0, 0.03, 0.5 + 0.1 * k, kLowPass, 180, 0.9, 0, seed + 2});
    // The shot comes back from a far hillside.
    synth::AddNoise(t, {0.35 + 0.05 * k, 1.9, 0.9, 0.02, 0.3, kLowPass, 250, 0.8, 0, seed + 3});
    // Finish comes last in every builder: it removes offset, fades the ends and scales to the
    // peak, so anything added afterwards would escape all three. For k = 2 the echo would run to
    // 0.45 + 1.9 = 2.35 s. The 2.3 s track cuts it there, and the closing fade hides the cut.
    synth::Finish(t, kEffectPeak);
    return t;
}

// Three noise layers, high, middle and low, make the blast, with 25 short grains scattered after
// it. The variant k moves the middle band up by 60 Hz a step and changes the seeds.
Track ShellBurst(int k) {
    Track t(kRate, 1, 1.9);
    std::uint32_t seed = 200 + k;
    // The dice place the grains and choose their pitch, while the bursts draw their noise from
    // seeds of their own. An extra draw in the loop shifts every later grain.
    synth::Noise dice(seed);
    synth::AddNoise(t, {0, 0.1, 1.0, 0.0005, 0.015, kHighPass, 1000, 0.7, 0, seed + 1});
    synth::AddNoise(t, {0, 0.9, 2.2, 0.001, 0.15, kBandPass, 400.0 + 60 * k, 0.5, 0, seed + 2});
    synth::AddNoise(t, {0, 1.8, 2.6, 0.005, 0.4, kLowPass, 150, 0.8, 0, seed + 3});
    // Earth and splinters falling back.
    for (int i = 0; i < 25; ++i) {
        // Grains fall between 0.1 and 1.2 s. The level factor 1 - at / 1.4 drops from about 0.93
        // to 0.14 over that span and stays above zero, so later debris is fainter.
        double at = 0.1 + 1.1 * dice.Unit();
        synth::AddNoise(t, {at, 0.05, 0.18 * (1 - at / 1.4), 0.0005, 0.006, kBandPass,
                            2000 + 2000 * dice.Unit(), 1.5, 0, seed + 10 + i});
    }
    synth::Finish(t, kEffectPeak);
    return t;
}

// Builds 18, 22 or 26 shots for k = 0, 1, 2, each a bright crack with a low thump at the same
// moment, then lays one long rumble and a reverb over them all.
Track MusketVolley(int k) {
    Track t(kRate, 1, 2.0);
    std::uint32_t seed = 300 + k;
    synth::Noise dice(seed);
    int shots = 18 + 4 * k;
    for (int i = 0; i < shots; ++i) {
        // Most of the line fires at once, a few stragglers after.
        double at = 0.35 * std::pow(dice.Unit(), 1.5);
        double level = 0.5 + 0.5 * dice.Unit();
        synth::AddNoise(t, {at, 0.2, level, 0.0005, 0.025, kBandPass, 1200 + 1200 * dice.Unit(),
                            0.9, 0, seed + 10 + i});
        // The crack seeds start at +10 and the thump seeds at +100. With at most 26 shots the two
        // ranges stay apart, and a much larger count would make them overlap.
        synth::AddNoise(t,
                        {at, 0.3, 1.2 * level, 0.001, 0.06, kLowPass, 250, 0.8, 0, seed + 100 + i});
    }
    synth::AddNoise(t, {0.02, 1.9, 1.4, 0.02, 0.45, kLowPass, 300, 0.8, 0, seed + 3});
    // The reverb goes in before Finish, since it adds to the samples and so changes the peak that
    // Finish measures.
    synth::AddReverb(t, 0.25, 1.5);
    synth::Finish(t, kEffectPeak);
    return t;
}

// Scatters 6, 7 or 8 dull thuds for k = 0, 1, 2 between 0.05 and 0.75 s, gives about half of them
// a bright click, and adds two falling whistles.
Track BallStrikes(int k) {
    Track t(kRate, 1, 1.2);
    std::uint32_t seed = 400 + k;
    synth::Noise dice(seed);
    int strikes = 6 + k;
    for (int i = 0; i < strikes; ++i) {
        double at = 0.05 + 0.7 * dice.Unit();
        // A braced list is evaluated from left to right, so the level is drawn before the filter
        // frequency. Swapping or adding draws changes this sound and everything drawn after it.
        synth::AddNoise(t, {at, 0.25, 1.5 + 0.8 * dice.Unit(), 0.001, 0.04, kLowPass,
                            200 + 150 * dice.Unit(), 1.0, 0, seed + 10 + i});
        // The draw is made for every strike whether or not the click follows, so the later strikes
        // do not depend on the outcome.
        if (dice.Unit() < 0.5) {
            synth::AddNoise(t,
                            {at, 0.05, 0.3, 0.0005, 0.01, kHighPass, 3000, 0.7, 0, seed + 50 + i});
        }
    }
    for (int i = 0; i < 2; ++i) {
        double at = 0.1 + 0.5 * dice.Unit();
        synth::AddSweep(t, at, 0.14, 3200, 1700, 0.18, 0.02, 0.05);
    }
    synth::Finish(t, kEffectPeak);
    return t;
}

// Separate cracks at roughly fixed times, each with a band-passed body and a quieter echo 0.12 s
// later. The variant k may only be 0 or 1, as the crack count must not pass the length of kTimes.
Track RifleCracks(int k) {
    Track t(kRate, 1, 1.7);
    std::uint32_t seed = 500 + k;
    synth::Noise dice(seed);
    static constexpr double kTimes[] = {0.0, 0.22, 0.41, 0.7, 0.95, 1.1};
    // Gives 4 cracks for k = 0 and 6 for k = 1, which uses all six entries of kTimes. A further
    // variant needs more times in the table.
    int cracks = 4 + 2 * k;
    for (int i = 0; i < cracks; ++i) {
        // The jitter stays under 0.03 s, far less than the smallest gap in the table (0.15 s), so
        // the cracks keep their order.
        double at = kTimes[i] + 0.03 * dice.Unit();
        double level = 0.7 + 0.3 * dice.Unit();
        synth::AddNoise(t,
                        {at, 0.08, level, 0.0003, 0.012, kHighPass, 2500, 0.7, 0, seed + 10 + i});
        synth::AddNoise(t, {at, 0.25, level, 0.001, 0.05, kBandPass, 900, 0.7, 0, seed + 30 + i});
        synth::AddNoise(
            t, {at + 0.12, 0.25, 0.25 * level, 0.003, 0.06, kBandPass, 700, 0.7, 0, seed + 50 + i});
    }
    synth::AddReverb(t, 0.2, 1.2);
    synth::Finish(t, kEffectPeak);
    return t;
}

// Places 3 or 4 thuds for k = 0 or 1 on a loose 0.22 s grid. The jitter is at most 0.05 s, so
// neighbouring hits stay at least 0.17 s apart.
Track RifleHits(int k) {
    Track t(kRate, 1, 1.3);
    std::uint32_t seed = 600 + k;
    synth::Noise dice(seed);
    int hits = 3 + k;
    for (int i = 0; i < hits; ++i) {
        double at = 0.05 + 0.22 * i + 0.05 * dice.Unit();
        synth::AddNoise(t, {at, 0.2, 1.6, 0.001, 0.035, kLowPass, 300, 1.0, 0, seed + 10 + i});
        // Only hits 0 and 2 whine, so both variants carry two ricochets even though k = 1 has one
        // hit more.
        if (i % 2 == 0) {
            // A ricochet whining off a stone.
            synth::AddSweep(t, at + 0.02, 0.45, 2400 + 300 * dice.Unit(), 1100, 0.22, 0.01, 0.2);
        }
    }
    synth::Finish(t, kEffectPeak);
    return t;
}

// Mixes 12 metallic rings with 10 scuffles, all at random times in the first two seconds or so.
// The variant k changes nothing but the seeds.
Track BayonetClash(int k) {
    Track t(kRate, 1, 2.5);
    std::uint32_t seed = 700 + k;
    synth::Noise dice(seed);
    for (int i = 0; i < 12; ++i) {
        double at = 0.05 + 1.95 * dice.Unit();
        synth::AddRing(t, at, 1400 + 1200 * dice.Unit(), 0.4 + 0.5 * dice.Unit(),
                       0.08 + 0.07 * dice.Unit(), 0, seed + 10 + i);
    }
    for (int i = 0; i < 10; ++i) {
        // The thud and the slower, softer 600 Hz noise share this time, so the two are heard as
        // one movement. One starting near 2.05 s is cut by the end of the 2.5 s track.
        double at = 0.05 + 2.0 * dice.Unit();
        synth::AddNoise(t, {at, 0.25, 1.2, 0.002, 0.05, kLowPass, 180, 1.0, 0, seed + 30 + i});
        synth::AddNoise(t, {at, 0.5, 0.3, 0.03, 0.15, kBandPass, 600, 0.6, 0, seed + 60 + i});
    }
    synth::AddReverb(t, 0.2, 1.0);
    synth::Finish(t, kEffectPeak);
    return t;
}

// Lays two galloping horses under five long rings. The variant k slows the gallop, with a stride
// of 0.36 s for k = 0 and 0.38 s for k = 1.
Track HoovesAndSabres(int k) {
    Track t(kRate, 1, 2.8);
    std::uint32_t seed = 800 + k;
    synth::Noise dice(seed);
    // Two horses at the gallop: three beats a stride.
    for (int horse = 0; horse < 2; ++horse) {
        double level = horse == 0 ? 1.0 : 0.7;
        // The second horse starts 0.17 s late and is quieter, so its beats fall between those of
        // the first instead of doubling them.
        for (double stride = 0.17 * horse; stride < 2.4; stride += 0.36 + 0.02 * k) {
            for (double beat : {0.0, 0.07, 0.14}) {
                double at = stride + beat + 0.01 * dice.Unit();
                // The seed comes from the beat's time in milliseconds, which gives successive
                // beats different noise without a counter. The thud and the click that follows it
                // differ by the offset 7.
                synth::AddNoise(t, {at, 0.2, 1.6 * level, 0.001, 0.035, kLowPass, 260, 1.2, 0,
                                    seed + static_cast<std::uint32_t>(at * 1000)});
                synth::AddNoise(t, {at, 0.03, 0.2 * level, 0.0003, 0.004, kHighPass, 2000, 0.7, 0,
                                    seed + 7 + static_cast<std::uint32_t>(at * 1000)});
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        synth::AddRing(t, 0.3 + 2.0 * dice.Unit(), 2200 + 1000 * dice.Unit(), 0.5, 0.25, 0,
                       seed + 90 + i);
    }
    synth::Finish(t, kEffectPeak);
    return t;
}

// Notes of a tune: a pitch (0 for a rest) and a length in the tune's steps.
Track CoverFlourish() {
    Track t(kRate, 2, 4.0);
    synth::AddRoll(t, 0, 1.0, 0.2, 1.0, 0.3, 11);
    synth::AddBassDrum(t, 1.0, 0.9, -0.1, 12);
    // The eight single steps last 8 * 0.16 = 1.28 s, so the long last note starts at 2.28 s. The
    // closing bass drum and snare below are placed at that same moment and must move if the phrase
    // changes.
    std::vector<Note> phrase = {{81, 1}, {86, 1}, {90, 1}, {93, 1}, {90, 1},
                                {86, 1}, {88, 1}, {85, 1}, {86, 6}};
    // The tune begins at 1.0 s, just as the opening roll ends and the first bass drum sounds.
    // Transpose 0 plays the pitches as written.
    PlayFife(t, 1.0, 0.16, phrase, 0.5, -0.3, 13, 0);
    for (int i = 0; i < 8; ++i) {
        synth::AddSnare(t, 1.0 + 0.16 * i, i % 2 == 0 ? 0.7 : 0.45, 0.3, 14 + i);
    }
    synth::AddBassDrum(t, 1.0 + 0.16 * 8, 1.0, -0.1, 30);
    synth::AddSnare(t, 1.0 + 0.16 * 8, 0.9, 0.3, 31);
    synth::AddReverb(t, 0.18, 1.3);
    synth::Finish(t, kFanfarePeak);
    return t;
}

// A brass chord held from `start`: its voices spread across the field.
void BrassChord(Track& t, double start, double length, std::initializer_list<int> notes,
                double level, double brightness = 1.0) {
    double pan = -0.5;
    // Divides the field from -0.5 to 0.5 by the gaps between voices: three notes sit at -0.5, 0
    // and 0.5. The test avoids dividing by zero for a single note.
    double step = notes.size() > 1 ? 1.0 / static_cast<double>(notes.size() - 1) : 0;
    for (int note : notes) {
        synth::AddBrass(t, start, length, note, level, pan, brightness);
        pan += step;
    }
}

// Three short chords 0.13 s apart lead to a long one at 0.39 s, the next place on the same grid,
// where the bass drum and a swelling roll join in.
Track AmericanFanfare() {
    Track t(kRate, 2, 2.7);
    for (int i = 0; i < 3; ++i) {
        BrassChord(t, 0.13 * i, 0.11, {60, 64, 67}, 0.3);
    }
    BrassChord(t, 0.39, 1.5, {48, 64, 67, 72}, 0.3);
    synth::AddBassDrum(t, 0.39, 0.8, 0, 41);
    synth::AddRoll(t, 0.39, 1.3, 0.3, 0.7, 0.35, 42);
    synth::AddReverb(t, 0.2, 1.4);
    synth::Finish(t, kFanfarePeak);
    return t;
}

// Plays a four-note call in two brass voices an octave apart, with a snare on each note, then a
// held chord. The running time `at` carries from the call into the chord.
Track BritishFanfare() {
    Track t(kRate, 2, 2.8);
    std::vector<Note> dotted = {{74, 3}, {69, 1}, {74, 3}, {78, 1}};
    double at = 0;
    for (const Note& n : dotted) {
        // Sounding 90% of each note leaves a small gap, so the repeated 74s are heard as separate
        // notes.
        synth::AddBrass(t, at, n.steps * 0.1 * 0.9, n.pitch, 0.35, -0.2);
        synth::AddBrass(t, at, n.steps * 0.1 * 0.9, n.pitch - 12, 0.2, 0.3);
        synth::AddSnare(t, at, n.steps == 3 ? 0.6 : 0.35, 0.35, 51 + static_cast<int>(at * 10));
        at += n.steps * 0.1;
    }
    // The call has 3 + 1 + 3 + 1 = 8 steps of 0.1 s, so the chord and its drums land at 0.8 s.
    BrassChord(t, at, 1.4, {50, 66, 74, 81}, 0.3);
    synth::AddBassDrum(t, at, 0.9, 0, 52);
    synth::AddSnare(t, at, 0.8, 0.35, 53);
    synth::AddReverb(t, 0.2, 1.4);
    synth::Finish(t, kFanfarePeak);
    return t;
}

Track DrawnField() {
    // Slow, muted and in the minor: neither side carried the day.
    Track t(kRate, 2, 2.95);
    // The steps add up to 34, and at 0.05 s each the closing chord begins at 1.7 s.
    std::vector<Note> call = {{69, 9}, {74, 9}, {77, 10}, {76, 6}};
    double at = 0;
    for (const Note& n : call) {
        // The last argument, 0.7, lowers the brightness, which weakens the upper partials and
        // gives the muted tone.
        synth::AddBrass(t, at, n.steps * 0.05 * 0.95, n.pitch, 0.35, -0.15, 0.7);
        at += n.steps * 0.05;
    }
    BrassChord(t, at, 0.95, {50, 62, 69, 74}, 0.25, 0.65);
    synth::AddBassDrum(t, 0, 0.5, 0, 61);
    synth::AddBassDrum(t, at, 0.6, 0, 62);
    synth::AddReverb(t, 0.25, 1.6);
    synth::Finish(t, kFanfarePeak * 0.85);
    return t;
}

// A march: the tune on a fife doubled an octave down, oom-pah from a bass horn on the bar's
// roots, side drum and bass drum; a roll to begin and a chord to end.
struct March {
    // Each part must fill exactly as many bars as its list of roots has entries. PlayMarch does
    // not check this, and a mismatch would let the tune drift away from the bass.
    std::vector<Note> a;
    std::vector<Note> b;
    std::vector<int> rootsA;
    std::vector<int> rootsB;
    // The number of steps should be a multiple of the number of beats, so that each beat falls on
    // a step.
    int stepsPerBar;
    int beatsPerBar;
    double step;
    // The first note goes to the brass, the other two to fifes an octave above the written pitch.
    int finalChord[3];
    std::uint32_t seed;
};

// Joins the parts as A B A B, then lays down two bars of drums, one bar of accompaniment for each
// root, and a final chord of one bar. All times derive from `bar` and `step`, so a change of tempo
// moves everything together.
Track PlayMarch(const March& m) {
    double bar = m.stepsPerBar * m.step;
    std::vector<Note> tune = m.a;
    for (const auto* part : {&m.b, &m.a, &m.b}) {
        tune.insert(tune.end(), part->begin(), part->end());
    }
    std::vector<int> roots = m.rootsA;
    // The roots must be joined in the same order as the tune, or the bass would play under the
    // wrong part.
    for (const auto* part : {&m.rootsB, &m.rootsA, &m.rootsB}) {
        roots.insert(roots.end(), part->begin(), part->end());
    }
    // Counts two bars of introduction, one for each root, one for the final chord, and 1.5 s for
    // the reverb to die away. The first march has 35 bars of about 1.07 s, 39 s in all.
    double length = (2 + static_cast<double>(roots.size()) + 1) * bar + 1.5;
    Track t(kRate, 2, length);
    // Two bars of drum to begin.
    synth::AddRoll(t, 0, bar * 0.9, 0.3, 0.9, 0.3, m.seed);
    for (int s = 0; s < m.stepsPerBar; ++s) {
        synth::AddSnare(t, bar + s * m.step, s == 0 ? 0.8 : 0.5, 0.3, m.seed + 1 + s);
    }
    double start = 2 * bar;
    PlayFife(t, start, m.step, tune, 0.45, -0.35, m.seed + 100);
    PlayFife(t, start, m.step, tune, 0.2, 0.25, m.seed + 200, 0);
    double beat = bar / m.beatsPerBar;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        double at = start + static_cast<double>(i) * bar;
        for (int b = 0; b < m.beatsPerBar; ++b) {
            // Root on the first beat, the fifth above on the others.
            int note = b == 0 ? roots[i] : roots[i] + 7;
            synth::AddBrass(t, at + b * beat, beat * 0.55, note, 0.28, 0.05, 0.55);
            synth::AddBassDrum(t, at + b * beat, b == 0 ? 0.7 : 0.4, 0,
                               m.seed + 300 + static_cast<std::uint32_t>(i * 4 + b));
        }
        for (int s = 0; s < m.stepsPerBar; ++s) {
            // The middle level falls on the later beats. With 4 steps and 2 beats that is s = 2 (2
            // * 2 % 4 = 0), and with 6 steps it is s = 3 (3 * 2 % 6 = 0).
            double level = s == 0 ? 0.55 : (s * m.beatsPerBar) % m.stepsPerBar == 0 ? 0.45 : 0.3;
            synth::AddSnare(t, at + s * m.step, level, 0.3,
                            m.seed + 1000 + static_cast<std::uint32_t>(i * 8 + s));
        }
        // Every fourth bar ends with a roll on its last beat that leads into the next phrase, or
        // from the last bar into the final chord.
        if (i % 4 == 3) {
            synth::AddRoll(t, at + bar - beat, beat * 0.9, 0.2, 0.5, 0.3,
                           m.seed + 5000 + static_cast<std::uint32_t>(i));
        }
    }
    double end = start + static_cast<double>(roots.size()) * bar;
    synth::AddBrass(t, end, bar, m.finalChord[0], 0.3, -0.2, 0.8);
    synth::AddFife(t, end, bar, m.finalChord[1] + 12, 0.4, -0.35, m.seed + 7000);
    synth::AddFife(t, end, bar, m.finalChord[2] + 12, 0.3, 0.3, m.seed + 7001);
    synth::AddBassDrum(t, end, 0.9, 0, m.seed + 7002);
    synth::AddSnare(t, end, 0.8, 0.3, m.seed + 7003);
    synth::AddReverb(t, 0.16, 1.5);
    synth::Finish(t, kMusicPeak);
    return t;
}

Track FirstMarch() {
    // D major in two, a step an eighth at 112 crotchets a minute.
    March m;
    m.a = {{69, 1}, {74, 1}, {74, 1}, {76, 1}, {78, 1}, {76, 1}, {74, 2}, {78, 1}, {79, 1},
           {81, 1}, {78, 1}, {76, 2}, {69, 2}, {69, 1}, {74, 1}, {74, 1}, {76, 1}, {78, 1},
           {79, 1}, {81, 1}, {83, 1}, {81, 1}, {78, 1}, {76, 1}, {73, 1}, {74, 3}, {0, 1}};
    m.b = {{81, 1}, {81, 1}, {83, 1}, {81, 1}, {79, 1}, {78, 1}, {76, 2}, {79, 1}, {79, 1},
           {81, 1}, {79, 1}, {78, 1}, {76, 1}, {74, 2}, {78, 1}, {81, 1}, {86, 1}, {81, 1},
           {83, 1}, {79, 1}, {76, 2}, {74, 1}, {78, 1}, {76, 1}, {73, 1}, {74, 3}, {0, 1}};
    m.rootsA = {50, 50, 50, 45, 50, 50, 45, 50};
    m.rootsB = {50, 45, 43, 50, 50, 43, 45, 50};
    m.stepsPerBar = 4;
    m.beatsPerBar = 2;
    // A crotchet lasts 60 / 112 s, so half of it is about 0.268 s. Each part has 32 steps, which
    // is eight bars of four and matches its eight roots.
    m.step = 60.0 / 112.0 / 2.0;
    m.finalChord[0] = 50;
    m.finalChord[1] = 78;
    m.finalChord[2] = 74;
    m.seed = 9100;
    return PlayMarch(m);
}

Track SecondMarch() {
    // G major in six-eight, a step a quaver at 133 dotted crotchets a minute.
    March m;
    m.a = {{74, 2}, {71, 1}, {67, 2}, {71, 1}, {74, 2}, {79, 1}, {74, 3}, {72, 2}, {76, 1}, {71, 2},
           {74, 1}, {69, 2}, {71, 1}, {72, 2}, {69, 1}, {74, 2}, {71, 1}, {67, 2}, {71, 1}, {74, 2},
           {79, 1}, {83, 2}, {79, 1}, {81, 2}, {78, 1}, {74, 2}, {78, 1}, {79, 3}, {67, 3}};
    m.b = {{83, 2}, {81, 1}, {79, 2}, {74, 1}, {76, 2}, {79, 1}, {74, 3}, {72, 2}, {76, 1},
           {71, 2}, {79, 1}, {81, 3}, {74, 3}, {83, 2}, {81, 1}, {79, 2}, {83, 1}, {81, 2},
           {79, 1}, {76, 2}, {72, 1}, {71, 2}, {74, 1}, {69, 2}, {78, 1}, {79, 4}, {0, 2}};
    m.rootsA = {43, 43, 48, 50, 43, 43, 50, 43};
    m.rootsB = {43, 48, 48, 50, 43, 48, 50, 43};
    m.stepsPerBar = 6;
    m.beatsPerBar = 2;
    // A dotted crotchet holds three quavers, so a step is about 0.150 s and a bar of six about
    // 0.90 s. Each part has 48 steps for its eight roots.
    m.step = 60.0 / 133.0 / 3.0;
    m.finalChord[0] = 43;
    m.finalChord[1] = 79;
    m.finalChord[2] = 71;
    m.seed = 9200;
    return PlayMarch(m);
}

Track BugleCall() {
    // The natural notes of a bugle in C: G, C, E and G above.
    Track t(11025, 1, 3.85);
    std::vector<std::pair<int, double>> call = {{67, 0.16}, {72, 0.16}, {76, 0.16}, {79, 0.42},
                                                {76, 0.16}, {79, 0.55}, {0, 0.12},  {76, 0.16},
                                                {72, 0.16}, {76, 0.16}, {67, 0.42}, {72, 0.9}};
    double at = 0;
    for (const auto& [note, length] : call) {
        // A rest sounds nothing but still moves the time on. The lengths add up to 3.53 s, leaving
        // about 0.3 s of the track for the reverb.
        if (note != 0) {
            synth::AddBrass(t, at, length * 0.93, note, 0.5, 0, 1.1);
        }
        at += length;
    }
    synth::AddReverb(t, 0.15, 1.4);
    // Brass alone is dense: held lower, the call sits with the marches.
    synth::Finish(t, kMusicPeak * 0.85);
    return t;
}

// Holds a recipe rather than samples: the track is built only when `make` is called.
struct Sound {
    std::string name;
    int bits;
    std::function<Track()> make;
};

std::vector<Sound> Sounds() {
    std::vector<Sound> all;
    // Adds one entry for each k from 0, such as Media/Aweapon0.wav to Media/Aweapon2.wav for a
    // count of 3. The inner lambda copies `make` and `k` because both are gone by the time it
    // runs.
    auto variants = [&](const char* stem, int count, Track (*make)(int)) {
        for (int k = 0; k < count; ++k) {
            all.push_back({"Media/" + std::string(stem) + std::to_string(k) + ".wav", 16,
                           [make, k] { return make(k); }});
        }
    };
    variants("Aweapon", 3, &CannonShot);
    variants("Aexplosion", 3, &ShellBurst);
    variants("Iweapon", 3, &MusketVolley);
    variants("Iexplosion", 3, &BallStrikes);
    // The count must stay at 2 here, as RifleCracks has crack times for k = 0 and 1 only.
    variants("Rweapon", 2, &RifleCracks);
    variants("Rexplosion", 2, &RifleHits);
    variants("imelee", 2, &BayonetClash);
    variants("cmelee", 2, &HoovesAndSabres);
    all.push_back({"Media/cover.wav", 16, &CoverFlourish});
    all.push_back({"Media/avictory.wav", 16, &AmericanFanfare});
    all.push_back({"Media/bvictory.wav", 16, &BritishFanfare});
    all.push_back({"Media/nvictory.wav", 16, &DrawnField});
    all.push_back({"Music/march1.wav", 16, &FirstMarch});
    all.push_back({"Music/march2.wav", 16, &SecondMarch});
    all.push_back({"Music/bugle.wav", 8, &BugleCall});
    return all;
}

// Builds and writes the sounds one by one, so only one track is held at a time. It returns an
// empty string on success and stops at the first failure, leaving the files already written in
// place.
std::string WriteSounds(const std::string& folder) {
    for (const Sound& sound : Sounds()) {
        std::filesystem::path path = std::filesystem::path(folder) / sound.name;
        // The error is dropped because a folder that could not be made shows up as a failed write
        // just below.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!WriteWave(path.string(), sound.make(), sound.bits)) {
            return "Cannot write " + path.string();
        }
    }
    return {};
}

// The initializer makes the registration while the program's globals are set up, so no other code
// has to name this family. The constant exists only to give that call a place.
const bool kRegistered = RegisterAssetFamily({"Sounds", &WriteSounds});

}  // namespace
