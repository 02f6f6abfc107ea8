/*
 * Runs a dialog of text fields from a list of field descriptions: the list picks the edit
 * controls, fills them when the dialog opens, and is checked and updated on OK. A derived dialog
 * has to declare its fields with AddField before the dialog runs, because MakeControl and
 * OnInitDialog read the list. OnOK takes over the typed values as a whole or not at all, so a
 * refused dialog keeps its earlier values.
 */
#include "campaign_editor/CampaignFieldDialog.h"

#include <cstdint>

#include "campaign_editor/CampaignFieldRules.h"
#include "campaign_editor/CharFilterEdit.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/MessageBox.h"

namespace {

// GetField answers a reference, so an unknown id needs a text that outlives the call.
const std::string kNoText;

}  // namespace

CCampaignFieldDialog::CCampaignFieldDialog(std::string templateName)
    : platform::Dialog(std::move(templateName)) {}

void CCampaignFieldDialog::AddField(int id, FieldKind kind, std::string name, std::size_t limit) {
    // Zero stands for the default of the kind: 10240 for a block, 255 for the others. Names and
    // blocks are checked against these fixed limits, so another limit given for them changes just
    // the cap set in OnInitDialog.
    if (limit == 0) {
        limit = kind == FieldKind::kBlock ? kBlockLimit : kNameLimit;
    }
    m_fields.push_back({id, kind, std::move(name), limit, {}});
}

CCampaignFieldDialog::Field* CCampaignFieldDialog::Find(int id) {
    for (Field& field : m_fields) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

const std::string& CCampaignFieldDialog::GetField(int id) const {
    for (const Field& field : m_fields) {
        if (field.id == id) {
            return field.text;
        }
    }
    return kNoText;
}

void CCampaignFieldDialog::SetField(int id, std::string text) {
    if (Field* field = Find(id)) {
        field->text = std::move(text);
    }
}

std::unique_ptr<platform::Control> CCampaignFieldDialog::MakeControl(
    const platform::ControlTemplate& t) {
    // An id without a declared field gets the framework's own edit box. Whatever a filter lets
    // through is still judged by Check on OK.
    if (t.kind == platform::ControlKind::kEdit) {
        if (const Field* field = Find(t.id)) {
            switch (field->kind) {
                case FieldKind::kName:
                case FieldKind::kPayoff:
                    return std::make_unique<CCharFilterEdit>(' ');
                case FieldKind::kScenario:
                    return std::make_unique<CCharFilterEdit>('/');
                default:
                    break;
            }
        }
    }
    return platform::Dialog::MakeControl(t);
}

bool CCampaignFieldDialog::OnInitDialog() {
    for (const Field& field : m_fields) {
        if (platform::EditBox* edit = GetEdit(field.id)) {
            // The cap lets one character more through, so that an over-long paste is refused
            // with a message rather than cut without one.
            edit->SetLimit(field.limit + 1);
            edit->SetText(field.text);
        }
    }
    return true;
}

std::optional<std::string> CCampaignFieldDialog::Check(const Field& field,
                                                       const std::string& typed) const {
    switch (field.kind) {
        case FieldKind::kName:
            return CheckNameField(field.name, typed);
        case FieldKind::kLine:
            return CheckLineField(field.name, typed, field.limit);
        case FieldKind::kScenario:
            return CheckLineField(field.name, typed, field.limit, true);
        case FieldKind::kBlock:
            return CheckBlockField(field.name, typed);
        case FieldKind::kPayoff: {
            // Just the refusal counts here; the number is dropped and the field keeps its text.
            std::int32_t payoff = 0;
            return ParsePayoff(typed, payoff);
        }
    }
    return std::nullopt;
}

void CCampaignFieldDialog::OnOK() {
    std::vector<std::string> typed;
    for (const Field& field : m_fields) {
        // A field without an edit box in the template keeps its present text, which is checked
        // like a typed one.
        typed.push_back(GetEdit(field.id) ? GetControlText(field.id) : field.text);
        if (field.kind == FieldKind::kBlock) {
            typed.back() = JoinBlockLines(typed.back());
        }
        if (const auto refusal = Check(field, typed.back())) {
            platform::ShowMessageBox(this, *refusal, "Edit Message",
                                     platform::kMessageOk | platform::kMessageIconWarning);
            return;
        }
    }
    // The extra check takes no arguments and reads the typed values through GetField, so they go
    // in before it runs. The old texts are kept aside and put back if it refuses.
    std::vector<std::string> before;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        before.push_back(std::move(m_fields[i].text));
        m_fields[i].text = typed[i];
    }
    if (m_extraCheck) {
        if (const auto refusal = m_extraCheck()) {
            for (std::size_t i = 0; i < m_fields.size(); ++i) {
                m_fields[i].text = std::move(before[i]);
            }
            platform::ShowMessageBox(this, *refusal, "Edit Message",
                                     platform::kMessageOk | platform::kMessageIconWarning);
            return;
        }
    }
    platform::Dialog::OnOK();
}
