/*
 * Maps each role in the look to a fixed RGB value, so drawing needs no setup and does not follow
 * the host's theme. Several roles share a value, such as kSelection and kCaption, but callers ask
 * by role, so one can change here without the other.
 */
#include "platform/draw/Color.h"

namespace platform {

Color GetSystemColor(SystemColor which) {
    switch (which) {
        case SystemColor::kFace:
            return Rgb(192, 192, 192);
        case SystemColor::kLight:
            return Rgb(223, 223, 223);
        case SystemColor::kHighlight:
            return Rgb(255, 255, 255);
        case SystemColor::kShadow:
            return Rgb(128, 128, 128);
        case SystemColor::kDarkShadow:
            return Rgb(0, 0, 0);
        case SystemColor::kWindow:
            return Rgb(255, 255, 255);
        case SystemColor::kWindowText:
            return Rgb(0, 0, 0);
        case SystemColor::kGrayText:
            return Rgb(128, 128, 128);
        case SystemColor::kSelection:
            return Rgb(0, 0, 128);
        case SystemColor::kSelectionText:
            return Rgb(255, 255, 255);
        case SystemColor::kCaption:
            return Rgb(0, 0, 128);
        case SystemColor::kCaptionText:
            return Rgb(255, 255, 255);
        case SystemColor::kInactiveCaption:
            return Rgb(128, 128, 128);
        case SystemColor::kInactiveCaptionText:
            return Rgb(192, 192, 192);
        case SystemColor::kDesktop:
            return Rgb(0, 128, 128);
        case SystemColor::kInfoBackground:
            return Rgb(255, 255, 225);
        case SystemColor::kScrollTrack:
            return Rgb(224, 224, 224);
    }
    // Reached only for a value outside the enum. Leaving out a default label lets compilers warn
    // when a new role has no colour.
    return kBlack;
}

}  // namespace platform
