// CCampaignFieldDialog: the base of the campaign editor's edit dialogs: text fields that are
// filled when the dialog opens and checked, all together, on OK.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CCampaignFieldDialog : public platform::Dialog {
public:
    enum class FieldKind {
        kName,      // one word: a blank cannot be typed
        kLine,      // one line of at most the field's limit
        kScenario,  // one line; "/" cannot be typed
        kBlock,     // several lines, stored joined by blanks
        kPayoff,    // a decimal 32-bit number; a blank cannot be typed
    };

    explicit CCampaignFieldDialog(std::string templateName);

    // The text of the field with that control id: the value given before the dialog runs, the
    // value typed after OK. Empty for an unknown id.
    const std::string& GetField(int id) const;
    void SetField(int id, std::string text);

protected:
    // Declares a field; `name` names it in refusals.
    void AddField(int id, FieldKind kind, std::string name, std::size_t limit = 0);
    // A further check of the typed values on OK (after the field rules): a refusal or none.
    void SetExtraCheck(std::function<std::optional<std::string>()> check) {
        m_extraCheck = std::move(check);
    }

    bool OnInitDialog() override;
    void OnOK() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    struct Field {
        int id;
        FieldKind kind;
        std::string name;
        std::size_t limit;
        std::string text;
    };
    Field* Find(int id);
    std::optional<std::string> Check(const Field& field, const std::string& typed) const;

    std::vector<Field> m_fields;
    std::function<std::optional<std::string>()> m_extraCheck;
};
