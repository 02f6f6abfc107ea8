#include "scenario_editor/lines/ScriptOrderLines.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/AIScriptEntry.h"
#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"

namespace {

// Scripts of a thousand orders are listed at every showing, so the fields are put together by
// hand in one buffer rather than through a formatting call; the text is the same.
class FieldWriter {
public:
    // Room for every number at its widest with the separators and the type letters.
    static constexpr std::size_t kSize = 128;

    // A short constant text.
    void Text(std::string_view text) {
        std::memcpy(m_end, text.data(), text.size());
        m_end += text.size();
    }
    void Char(char c) { *m_end++ = c; }
    void Number(int value) { m_end = std::to_chars(m_end, m_buffer + kSize, value).ptr; }
    // At least two digits, a leading zero before a single one.
    void TwoDigits(int value) {
        if (value >= 0 && value <= 9) {
            Char('0');
        }
        Number(value);
    }
    std::string_view View() const { return {m_buffer, static_cast<std::size_t>(m_end - m_buffer)}; }

private:
    char m_buffer[kSize];
    char* m_end = m_buffer;
};

}  // namespace

std::string ScriptOrderLine(const CAIScriptEntry& entry) {
    std::string line;
    WriteScriptOrderLine(entry, line);
    return line;
}

void WriteScriptOrderLine(const CAIScriptEntry& entry, std::string& line) {
    const CGameTime& t = entry.m_time;
    const COobNode* node = entry.m_node;
    FieldWriter out;
    out.Char('\t');
    out.TwoDigits(t.m_hour);
    out.Char(':');
    out.TwoDigits(t.m_minute);
    out.Char(' ');
    out.TwoDigits(t.m_month);
    out.Char('/');
    out.TwoDigits(t.m_day);
    out.Char('/');
    out.Number(t.m_year);
    out.Char('\t');
    out.Text(OrderTypeLetters(entry.m_type));
    out.Text("\t(");
    out.Number(entry.m_hex.m_column);
    out.Text(", ");
    out.Number(entry.m_hex.m_row);
    out.Text(")\t");
    line.assign(node != nullptr ? GetSideName(node->m_side) : "");
    line.append(out.View());
    if (node != nullptr) {
        line += node->m_name.str();
    }
}
