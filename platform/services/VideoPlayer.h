// VideoPlayer: the stand-in for a video window; no decoder exists, so nothing ever opens.
#pragma once

#include <string>

namespace platform {

class VideoPlayer {
public:
    // Always refuses: answers false with the reason in `error`.
    bool Open(const std::string& path, std::string* error);
    // False: nothing is open.
    bool Play();
    bool IsOpen() const { return false; }
};

}  // namespace platform
