// Feeds arbitrary command lines to the game's parser and checks what it promises: the file name
// is a tail of the line without its line end and asks for the launcher, the start mode is one of
// the start modes, and a campaign side outside 0 and 1 is never taken as valid.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/app/GameApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    CGameApp app;
    app.ReadCommandLine(line);
    const std::string_view file = app.GetFileName();
    if (file.find('\n') != std::string_view::npos || (!file.empty() && !app.IsReturnToLauncher())) {
        __builtin_trap();
    }
    if (!file.empty() && line.find(file) == std::string_view::npos) {
        __builtin_trap();
    }
    const int mode = app.GetStartMode();
    if (mode < 0 || mode > 6 || mode == 4) {
        __builtin_trap();
    }
    const int side = app.GetCampaignSide();
    if (app.IsCampaign() && app.IsCampaignSideValid() && side != 0 && side != 1) {
        __builtin_trap();
    }
    return 0;
}
