#!/usr/bin/env python3
"""Writes the wave fixtures of the wave reader's test with Python's own wave module.

Run from this folder; the files are committed, so this only documents how they were made.
"""
import struct
import wave


def write(name, channels, width, rate, samples):
    with wave.open(name, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        data = b""
        for s in samples:
            if width == 1:
                data += struct.pack("<B", s)
            elif width == 2:
                data += struct.pack("<h", s)
            elif width == 3:
                data += struct.pack("<i", s)[:3]
            else:
                data += struct.pack("<i", s)
        w.writeframes(data)


write("mono8.wav", 1, 1, 11025, [0, 128, 255, 64])
write("stereo16.wav", 2, 2, 22050, [0x1234, -0x1234, 32767, -32768])
write("stereo24.wav", 2, 3, 44100, [0x123456, -0x123456, 0x7FFFFF, -0x800000, 0, -1])
write("mono32.wav", 1, 4, 8000, [0x12345678, -0x12345678, 0x7FFFFFFF, -0x80000000])
