#include "platform/services/AudioStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

using namespace platform;

// Found by fuzzing: a sound whose data chunk is empty hands the stream an empty span, whose data
// pointer is null.
TEST(AudioStreamTest, AnEmptyWriteTakesNothingAndLeavesTheRingAsItWas) {
    AudioStream stream(PcmFormat{1, 8, 11025}, 64, 22050);
    const std::size_t free = stream.GetFreeBytes();
    EXPECT_EQ(stream.Write(std::span<const std::uint8_t>()), 0u);
    EXPECT_EQ(stream.GetFreeBytes(), free);
    const std::vector<std::uint8_t> samples(10, 128);
    EXPECT_EQ(stream.Write(samples), samples.size());
    EXPECT_EQ(stream.GetFreeBytes(), free - samples.size());
}
