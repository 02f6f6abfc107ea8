#include "platform/services/VideoPlayer.h"

namespace platform {

bool VideoPlayer::Open(const std::string& path, std::string* error) {
    if (error != nullptr) {
        *error = "Cannot play video file " + path + ": no video decoder is available";
    }
    return false;
}

bool VideoPlayer::Play() {
    return false;
}

}  // namespace platform
