// CRuleDialog1: the optional-rules word as sixteen check boxes, editable at the start of a
// battle and read-only while one is played.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Dialog.h"

namespace platform {
class Button;
struct DialogTemplate;
}  // namespace platform

class CRuleDialog1 : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "RuleDialog1";
    static constexpr int kFirstBox = 101;  // box 101 + i stands for bit i
    static constexpr int kBoxCount = 16;

    // The parent is borrowed; only the low 16 bits of the word are shown.
    CRuleDialog1(std::string templateName, platform::Window* parent, std::uint32_t word,
                 bool readOnly);
    ~CRuleDialog1() override;

    // Registers the game's "RuleDialog1" template (it has no box for bit 0x2000).
    static void RegisterTemplate();
    // Edits `word` in the dialog over `owner` (the "Rules..." button of the start dialogs and
    // of the new network game): OK keeps the boxes' word, anything else the word as it was.
    static void EditWord(platform::Dialog& owner, std::uint32_t& word);
    // Adds that "Rules..." button to a start dialog's template, in its button row beside Cancel.
    static void AddRulesButton(platform::DialogTemplate& t, int id);

    // The word shown; once the dialog has closed, the word built from its boxes, whatever
    // ended it: only bits whose box exists can be set.
    std::uint32_t GetWord() const { return m_word; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;  // not owned
    bool m_readOnly;
    std::uint32_t m_word;
    std::array<platform::Button*, kBoxCount> m_boxes{};  // owned by the dialog's controls
};
