// A 64-bit digest of texts for the tests that keep generated battles as they were recorded: the
// same text always gives the same digest, and a digest goes on over further texts.
#pragma once

#include <cstdint>
#include <string_view>

namespace fixture {

inline std::uint64_t Digest(std::string_view text, std::uint64_t hash = 14695981039346656037ull) {
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

}  // namespace fixture
