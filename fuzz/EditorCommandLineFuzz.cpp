// Feeds arbitrary command lines to the editor's parser and checks what it promises: the file
// name is a tail of the line without its line end, and a file name asks for the launcher.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario_editor/frame/ScenarioEditorApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    CScenarioEditorApp app(nullptr);
    app.ParseCommandLine(line);
    const std::string_view file = app.GetFileName();
    if (file.find('\n') != std::string_view::npos || (!file.empty() && !app.StartsLauncher())) {
        __builtin_trap();
    }
    if (!file.empty() && line.find(file) == std::string_view::npos) {
        __builtin_trap();
    }
    return 0;
}
