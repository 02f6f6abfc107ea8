// CFindDialog: finds the organisations, leaders and units whose name contains a text.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CBattleBase;
class COobNode;

class CFindDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "FindDialog";
    static constexpr int kResults = 1201;
    static constexpr int kText = 1202;
    static constexpr int kSearch = 1203;
    static constexpr int kMaxText = 80;

    // The battle is not owned and must outlive the dialog.
    CFindDialog(platform::Window* parent, const CBattleBase& battle);

    // Registers the "FindDialog" template.
    static void RegisterTemplate();

    // Once the dialog has closed: the node of the chosen result while the edit box still holds
    // its name (several nodes may share one); otherwise the first node in order-of-battle order
    // whose name contains the text left in the edit box, or none for an empty text or no match.
    COobNode* GetFoundUnit() const { return m_found; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    // The edit box's text, at most kMaxText characters.
    std::string ReadText() const;
    void Search();

    platform::Window* m_parent;        // not owned
    const CBattleBase& m_battle;       // not owned
    COobNode* m_found = nullptr;       // not owned
    std::vector<COobNode*> m_results;  // the node of each line of the results; not owned
};
