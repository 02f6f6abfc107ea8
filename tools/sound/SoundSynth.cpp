/*
 * Builds sounds by adding simple voices into a Track of float samples, then shapes the result for
 * writing as 16-bit values. The voices for noise, sweep, ring, fife and brass hand Render a
 * function of time, and it adds the answers through Track::Add. The snare, bass drum, roll and
 * tune player are made from those voices. Voices only add, so they may come in any order, but
 * AddReverb has to follow those it should affect, and Finish belongs at the end. Noise is drawn
 * from the seeds passed in, so equal calls give equal samples.
 */
#include "tools/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest frame, and a negative time becomes frame 0. At 22050 Hz, 0.5 s is frame
// 11025.
std::size_t FrameAt(const Track& track, double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * track.rate)));
}

// Calls fn(t) for each frame from `start` for `length` seconds and adds what it answers.
template <typename Fn>
void Render(Track& track, double start, double length, double pan, Fn fn) {
    std::size_t first = FrameAt(track, start);
    std::size_t count = FrameAt(track, length);
    for (std::size_t i = 0; i < count && first + i < track.Frames(); ++i) {
        double t = static_cast<double>(i) / track.rate;
        track.Add(first + i, static_cast<float>(fn(t)), pan);
    }
}

}  // namespace

Track::Track(int r, int c, double seconds)
    : rate(r),
      channels(c),
      samples(static_cast<std::size_t>(std::max(0.0, seconds) * r) * static_cast<std::size_t>(c),
              0.0f) {}

void Track::Add(std::size_t frame, float v, double pan) {
    if (frame >= Frames()) {
        return;
    }
    if (channels == 1) {
        samples[frame] += v;
        return;
    }
    // Constant-power panning.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    samples[2 * frame] += static_cast<float>(v * std::cos(angle) * std::numbers::sqrt2);
    samples[2 * frame + 1] += static_cast<float>(v * std::sin(angle) * std::numbers::sqrt2);
}

float Noise::Next() {
    return static_cast<float>(Unit() * 2.0 - 1.0);
}

// Returns a value below 1 and advances the state, so each call moves the sequence on. A state of
// zero would stay zero, so it has to start from something else.
double Noise::Unit() {
    // xorshift32: small, fast and the same everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 4294967296.0;
}

// Computes second-order filter coefficients, all divided by a0 so that Run needs no division. The
// value q must be above zero.
Biquad Biquad::Make(Kind kind, double hz, double q, int rate) {
    // The frequency is held under half the rate, where these formulas stop working. At 22050 Hz
    // the limit is about 9922 Hz, at 11025 Hz about 4961 Hz.
    double w = kTwoPi * std::min(hz, 0.45 * rate) / rate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    Biquad f;
    switch (kind) {
        case Kind::kLowPass:
            f.m_b0 = (1 - c) / 2 / a0;
            f.m_b1 = (1 - c) / a0;
            f.m_b2 = f.m_b0;
            break;
        case Kind::kHighPass:
            f.m_b0 = (1 + c) / 2 / a0;
            f.m_b1 = -(1 + c) / a0;
            f.m_b2 = f.m_b0;
            break;
        case Kind::kBandPass:
            f.m_b0 = alpha / a0;
            f.m_b1 = 0;
            f.m_b2 = -alpha / a0;
            break;
    }
    f.m_a1 = -2 * c / a0;
    f.m_a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::LowPass(double hz, double q, int rate) {
    return Make(Kind::kLowPass, hz, q, rate);
}

Biquad Biquad::HighPass(double hz, double q, int rate) {
    return Make(Kind::kHighPass, hz, q, rate);
}

Biquad Biquad::BandPass(double hz, double q, int rate) {
    return Make(Kind::kBandPass, hz, q, rate);
}

float Biquad::Run(float x) {
    double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older values must be moved before the newer ones overwrite them. The history ties a
    // filter to one continuous signal, so each burst makes its own.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

// Rises in a straight line to 1 at `attack`, then falls by a factor e every `decay` seconds. An
// attack of 0 skips the division and starts at full level.
double Percussive(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// Takes the lower of the rising and falling ramps, so a very short note never reaches full level:
// with length 0.04, attack 0.03 and release 0.07, the peak is 0.4 at 0.012 s.
double Held(double t, double length, double attack, double release) {
    if (t < 0 || t > length) {
        return 0;
    }
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return std::min(rise, fall);
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void AddNoise(Track& track, const NoiseBurst& b) {
    Noise noise(b.seed);
    Biquad filter = b.kind == 0   ? Biquad::LowPass(b.hz, b.q, track.rate)
                    : b.kind == 1 ? Biquad::BandPass(b.hz, b.q, track.rate)
                                  : Biquad::HighPass(b.hz, b.q, track.rate);
    Render(track, b.start, b.length, b.pan, [&](double t) {
        return b.amplitude * Percussive(t, b.attack, b.decay) * filter.Run(noise.Next());
    });
}

void AddSweep(Track& track, double start, double length, double from, double to, double amplitude,
              double attack, double decay, double pan) {
    double phase = 0;
    Render(track, start, length, pan, [&](double t) {
        // Glides by equal ratios, so both ends must be above zero. Halfway from 95 to 48 Hz it
        // passes about 67.5 Hz.
        double hz = from * std::pow(to / from, std::min(1.0, t / length));
        // The phase is summed frame by frame, since multiplying a changing frequency by the time
        // would give the wrong pitch.
        phase += kTwoPi * hz / track.rate;
        return amplitude * Percussive(t, attack, decay) * std::sin(phase);
    });
}

void AddRing(Track& track, double start, double base, double amplitude, double decay, double pan,
             std::uint32_t seed) {
    // The modes of a free bar, each detuned a little by the seed.
    static constexpr double kRatios[] = {1.0, 2.756, 5.404, 8.933};
    static constexpr double kLevels[] = {1.0, 0.55, 0.35, 0.2};
    static constexpr double kDecays[] = {1.0, 0.6, 0.4, 0.28};
    Noise noise(seed);
    double hz[4];
    for (int i = 0; i < 4; ++i) {
        hz[i] = base * kRatios[i] * (1.0 + 0.01 * noise.Next());
    }
    // Five decay times bring the slowest mode down to about 0.7% of its level, so the end of the
    // ring is hardly heard.
    Render(track, start, decay * 5, pan, [&](double t) {
        double v = 0;
        for (int i = 0; i < 4; ++i) {
            // Modes too close to half the rate are left out, as they would fold back as false
            // tones. With a base of 2600 Hz at rate 22050, the third mode, near 14050 Hz, is
            // skipped.
            if (hz[i] < 0.45 * track.rate) {
                v += kLevels[i] * Percussive(t, 0.0005, decay * kDecays[i]) *
                     std::sin(kTwoPi * hz[i] * t);
            }
        }
        // The four levels add up to 2.1, so the sum stays within `amplitude`.
        return amplitude * v / 2.1;
    });
}

void AddFife(Track& track, double start, double length, double note, double amplitude, double pan,
             std::uint32_t seed) {
    double hz = MidiToHz(note);
    Noise noise(seed);
    Biquad breath = Biquad::BandPass(2 * hz, 1.5, track.rate);
    double phase = 0;
    Render(track, start, length + 0.05, pan, [&](double t) {
        // The vibrato waits 0.08 s, then grows over 0.2 s to half a percent either way, so short
        // notes stay steady.
        double vibrato =
            1.0 + 0.005 * std::min(1.0, std::max(0.0, t - 0.08) / 0.2) * std::sin(kTwoPi * 5.6 * t);
        phase += kTwoPi * hz * vibrato / track.rate;
        double tone = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        double env = Held(t, length, 0.018, 0.04);
        double chiff = 0.35 * Percussive(t, 0.002, 0.012);
        // The 1.23 is the sum of the three partial levels. The breath noise follows the note
        // faintly, and the chiff adds a brief puff at its start.
        return amplitude * (env * tone / 1.23 + (0.05 * env + chiff) * breath.Run(noise.Next()));
    });
}

void AddBrass(Track& track, double start, double length, double note, double amplitude, double pan,
              double brightness) {
    double hz = MidiToHz(note);
    // Keeps the partials below 0.45 of the rate, with at least 1 and at most 12. The rolloff array
    // has 13 places because it is indexed from 1.
    int partials = std::clamp(static_cast<int>(0.45 * track.rate / hz), 1, 12);
    double rolloff[13];
    for (int k = 1; k <= partials; ++k) {
        rolloff[k] = 1.0 / std::pow(k, 0.6);
    }
    double phase = 0;
    Render(track, start, length + 0.07, pan, [&](double t) {
        double vibrato =
            1.0 + 0.003 * std::min(1.0, std::max(0.0, t - 0.15) / 0.2) * std::sin(kTwoPi * 5.0 * t);
        phase += kTwoPi * hz * vibrato / track.rate;
        // The tone brightens as the lips start, like a real horn's blat.
        double open = std::min(0.9, (0.4 + 0.45 * std::min(1.0, t / 0.05)) * brightness);
        double v = 0;
        double weight = 1;
        double total = 0;
        for (int k = 1; k <= partials; ++k) {
            double level = weight * rolloff[k];
            v += level * std::sin(k * phase);
            total += level;
            weight *= open;
        }
        // Dividing by the total keeps the level within `amplitude` however many partials sound and
        // however bright they are.
        return amplitude * Held(t, length, 0.03, 0.07) * v / total;
    });
}

// A short falling tone gives the drum's body and two noise bands its rattle. It uses both `seed`
// and `seed + 1`.
void AddSnare(Track& track, double start, double amplitude, double pan, std::uint32_t seed) {
    AddSweep(track, start, 0.12, 210, 180, 0.45 * amplitude, 0.001, 0.03, pan);
    AddNoise(track, {start, 0.35, 0.9 * amplitude, 0.001, 0.06, 1, 2400, 0.7, pan, seed});
    AddNoise(track, {start, 0.4, 0.35 * amplitude, 0.001, 0.11, 2, 5000, 0.7, pan, seed + 1});
}

void AddBassDrum(Track& track, double start, double amplitude, double pan, std::uint32_t seed) {
    AddSweep(track, start, 0.7, 95, 48, amplitude, 0.002, 0.2, pan);
    AddNoise(track, {start, 0.15, 0.3 * amplitude, 0.001, 0.025, 0, 400, 0.7, pan, seed});
}

// Plays 24 snare strokes a second, with the level moving in even steps from `from` to `to`. A
// length under 1/24 s gives no strokes, and a single stroke takes `from`.
void AddRoll(Track& track, double start, double length, double from, double to, double pan,
             std::uint32_t seed) {
    constexpr double kStroke = 1.0 / 24.0;
    int strokes = static_cast<int>(length / kStroke);
    for (int i = 0; i < strokes; ++i) {
        double level = from + (to - from) * i / std::max(1, strokes - 1);
        AddSnare(track, start + i * kStroke, 0.45 * level, pan,
                 seed + 7u * static_cast<unsigned>(i));
    }
}

// Feeds a mono mix through four parallel feedback delays, then two all-pass filters in series, and
// adds the result at level `wet`. A larger `size` lengthens the delays and so the tail. The track
// keeps its length, so callers must leave room at its end.
void AddReverb(Track& track, double wet, double size) {
    std::size_t frames = track.Frames();
    // The mix is copied first because the loop below changes the samples, and the second channel
    // would otherwise hear the first one's reverb.
    std::vector<float> dry(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < track.channels; ++c) {
            sum += track.samples[i * track.channels + c];
        }
        dry[i] = sum / static_cast<float>(track.channels);
    }
    static constexpr double kCombs[] = {0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr double kPasses[] = {0.0050, 0.0017};
    for (int c = 0; c < track.channels; ++c) {
        std::vector<float> out(frames, 0.0f);
        for (double comb : kCombs) {
            // The second channel's delays are 1.3 ms longer, so the two sides differ and the
            // reverb sounds wide. The line is at least one frame long, which keeps the modulo
            // below from dividing by zero.
            std::size_t delay = static_cast<std::size_t>((comb * size + 0.0013 * c) * track.rate);
            std::vector<float> line(std::max<std::size_t>(1, delay), 0.0f);
            std::size_t at = 0;
            for (std::size_t i = 0; i < frames; ++i) {
                float y = line[at];
                // Each pass round the line keeps 78% of the level, and staying below 1 is what
                // makes the tail die away.
                line[at] = dry[i] + 0.78f * y;
                at = (at + 1) % line.size();
                out[i] += y / 4.0f;
            }
        }
        for (double pass : kPasses) {
            std::size_t delay = static_cast<std::size_t>(pass * track.rate);
            std::vector<float> line(std::max<std::size_t>(1, delay), 0.0f);
            std::size_t at = 0;
            for (std::size_t i = 0; i < frames; ++i) {
                float held = line[at];
                float in = out[i];
                // Subtracting the input here and feeding 0.7 of the output back below makes an
                // all-pass: it smears the echoes in time without favouring any pitch.
                float y = held - 0.7f * in;
                line[at] = in + 0.7f * y;
                at = (at + 1) % line.size();
                out[i] = y;
            }
        }
        for (std::size_t i = 0; i < frames; ++i) {
            track.samples[i * track.channels + c] += static_cast<float>(wet) * out[i];
        }
    }
}

// Plays the notes one after another and returns the time at which the tune ends, rests included.
// Each note sounds for 92% of its length, so repeated pitches stay apart.
double PlayFife(Track& t, double start, double step, const std::vector<Note>& tune, double level,
                double pan, std::uint32_t seed, int transpose) {
    double at = start;
    for (const Note& n : tune) {
        if (n.pitch != 0) {
            AddFife(t, at, n.steps * step * 0.92, n.pitch + transpose, level, pan,
                    seed + static_cast<std::uint32_t>(at * 100));
        }
        at += n.steps * step;
    }
    return at;
}

std::vector<std::int16_t> ToPcm16(const Track& track) {
    std::vector<std::int16_t> out;
    out.reserve(track.samples.size());
    for (float s : track.samples) {
        // Clamping comes before scaling, because a value outside 16 bits would not survive the
        // conversion. The range is symmetric: -1 gives -32767 and 1 gives 32767.
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
    return out;
}

double Peak(const Track& track) {
    double peak = 0;
    for (float s : track.samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

// Works in a fixed order: filter, then ramps, then gain. The gain comes last because the first two
// change the peak it has to match.
void Finish(Track& track, double peak, double rampSeconds) {
    std::size_t frames = track.Frames();
    for (int c = 0; c < track.channels; ++c) {
        // A gentle high-pass at about 15 Hz takes out any offset.
        double x1 = 0;
        double y1 = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            float& s = track.samples[i * track.channels + c];
            // The factor 0.9957 is fixed, so the corner moves with the rate: about 15 Hz at 22050
            // Hz and half that at 11025 Hz.
            double y = s - x1 + 0.9957 * y1;
            x1 = s;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
    // Raised-cosine ramps: short at the start, so attacks stay sharp, longer at the end, where
    // a reverberation tail is cut.
    std::size_t rampIn =
        std::max<std::size_t>(1, static_cast<std::size_t>(rampSeconds * track.rate));
    std::size_t rampOut = std::max<std::size_t>(1, static_cast<std::size_t>(0.04 * track.rate));
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t fromEnd = frames - 1 - i;
        // Both ramps multiply into g, so they also work together on a track short enough for them
        // to overlap. The first and last frames get a gain of 0, so the sound begins and ends in
        // silence.
        double g = 1;
        if (i < rampIn) {
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                      static_cast<double>(rampIn));
        }
        if (fromEnd < rampOut) {
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEnd) /
                                      static_cast<double>(rampOut));
        }
        for (int c = 0; c < track.channels; ++c) {
            track.samples[i * track.channels + c] *= static_cast<float>(g);
        }
    }
    double found = Peak(track);
    // A silent track has no peak to scale by, so its gain is 0 and it stays silent.
    double gain = found > 0 ? peak / found : 0;
    for (float& s : track.samples) {
        s *= static_cast<float>(gain);
    }
}

}  // namespace synth
