// The asset generator's wave writer: a PCM RIFF file of 8 or 16 bits from a float track.
#pragma once

#include <string>

#include "tools/sound/SoundSynth.h"

// Writes the track (mono or stereo) at its rate with 8 or 16 bits, through a temporary file
// renamed over the target; false when any step fails. Samples are clamped to full scale;
// 8-bit samples are dithered with seeded noise, so the same track always gives the same bytes.
bool WriteWave(const std::string& path, const synth::Track& track, int bits);
