// Feeds arbitrary bytes to the help file reader, then looks every section up by its title and
// lays its text out as the help viewer's text box does.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/Font.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::HelpFile file;
    file.Parse(text);
    const auto& sections = file.GetSections();
    if ((file.GetContents() == nullptr) != sections.empty()) {
        __builtin_trap();
    }
    static const platform::Font font;
    for (const platform::HelpFile::Section& section : sections) {
        if (file.Find(section.title) == nullptr) {
            __builtin_trap();
        }
        for (int width : {0, 1, 300}) {
            std::vector<platform::LineSpan> lines =
                platform::BreakLines(font, section.text, width, platform::TabStops{});
            std::size_t previous = 0;
            for (const platform::LineSpan& line : lines) {
                if (line.begin < previous || line.end < line.begin ||
                    line.end > section.text.size()) {
                    __builtin_trap();
                }
                previous = line.end;
            }
        }
    }
    return 0;
}
