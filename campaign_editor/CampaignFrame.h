// CCampaignFrame: the campaign editor's main window, one layer on CDocumentFrame: the campaign as a
// tree, edited through the Data commands on the selected item.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "campaign_editor/CampaignData.h"
#include "campaign_editor/SituationWindow.h"
#include "campaign_editor/TreeItemData.h"
#include "engine/Text.h"
#include "game/shared/DocumentFrame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeControl.h"

class CBranchSituation;

class CCampaignFrame : public CDocumentFrame {
public:
    // `fileName` is opened at the first paint; none shows the Open dialog there.
    explicit CCampaignFrame(const CText& fileName);
    ~CCampaignFrame() override;

    // Makes the window with its bars, menu and tree; false when it cannot.
    bool Make(const std::string& title, const platform::Rect& rect);

    // The whole tree again from the campaign; every record of the old tree dies with it.
    void RebuildTree();
    // One situation with its subtree under `parent`, after `after` (none: first).
    platform::TreeItem* AddSituationItem(platform::TreeItem* parent, CSituation& situation,
                                         const platform::TreeItem* after);
    // The window title: the program's name and, when there is one, " - " and the file name.
    void UpdateTitle();
    // Opens the command line's file: its own messages on failure, and the file is forgotten.
    void OpenCommandLineFile();

    // What the item stands for; none for the root, headings and rows.
    const CTreeItemData* GetRecord(const platform::TreeItem* item) const;
    std::size_t GetRecordCount() const { return m_recordCount; }
    CCampaignData& GetCampaign() { return m_campaign; }
    platform::TreeControl& GetTree() { return m_tree; }
    CSituationWindow& GetBranchingWindow() { return m_branching; }

    bool ReadFile(std::istream& in) override;
    bool WriteFile(std::ostream& out) override;
    void GetOpenParams(CFileDialogParams& params) override;
    void GetSaveParams(CFileDialogParams& params) override;
    void OnNewFile() override;

    bool OnUpdateCommand(platform::CommandState& state) override;

    // The Data commands.
    void OnDataAdd();
    void OnDataEdit();
    void OnDataDelete();
    void OnDataMove(bool up);
    void OnDataGotoSituation();
    void OnShowBranching();
    void OnDataCheckExpectedValues();

protected:
    bool OnCommand(int id, int code) override;
    void OnSize(platform::Size client) override;
    void OnPaint(platform::DrawContext& dc) override;
    bool OnContextMenu(platform::Point screen) override;

private:
    // Where the selection stands in the tree.
    struct Target {
        platform::TreeItem* item = nullptr;
        const CTreeItemData* record = nullptr;
        bool root = false;
        int headingSide = -1;  // a choice heading of that side
    };
    Target Selected() const;
    // The choice heading's side when the item is one (the first two children of a branch).
    int HeadingSide(const platform::TreeItem* item) const;
    platform::TreeItem* Root() const;

    void SetItemRecord(platform::TreeItem* item, const CTreeItemData& record);
    // The place of the item's record among the slots; kNoSlot when it has none.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t SlotOf(const platform::TreeItem* item) const;
    // Deletes the item with its subtree and their records.
    void DeleteItem(platform::TreeItem* item);
    void ForgetRecords(const platform::TreeItem* item);

    // Gives the heading one item per choice of the side, labelled with its weight.
    void AddChoiceItems(platform::TreeItem* heading, const CBranchSituation& branch, int side,
                        const std::vector<double>& weights);
    void AddOutcomeItems(platform::TreeItem* branchItem, CBranchSituation& branch);
    std::string OutcomeText(int column, const CCampaignOutcome& outcome);
    std::string ResultText(const CCampaignOutcome& outcome, int result) const;
    // The branch's choice labels and records with fresh weights; surplus items go.
    void RelabelChoices(platform::TreeItem* branchItem, CBranchSituation& branch);
    // The "Outcomes" heading with everything under it, built again.
    void RebuildOutcomes(platform::TreeItem* branchItem, CBranchSituation& branch);
    // Every result row that leads to the situation gets its label again.
    void RelabelResults(const CSituation& situation);
    // The top-level item of a situation, or none.
    platform::TreeItem* FindSituationItem(const CSituation* situation) const;
    // The top-level item above an item.
    platform::TreeItem* TopLevelItem(platform::TreeItem* item) const;

    void AddSituation(const Target& target);
    void AddChoice(const Target& target);
    void DeleteSituation(const Target& target);
    void DeleteChoice(const Target& target);
    void Changed();
    void ShowHelpContents();

    CText m_commandLineFile;
    CCampaignData m_campaign;
    platform::TreeControl m_tree;
    platform::StatusBar m_status;
    platform::Toolbar m_toolbar;
    std::unique_ptr<platform::ImageList> m_images;
    bool m_openAtStart = true;
    bool m_painted = false;
    CSituationWindow m_branching;
    // The records in slots; an item's data is its slot + 1 (0: none). A slot freed with its item
    // is taken by the next record, and a rebuild of thousands of items allocates no record
    // one by one.
    struct RecordSlot {
        const platform::TreeItem* item = nullptr;  // none: free
        CTreeItemData record;
    };
    std::deque<RecordSlot> m_records;
    std::vector<std::size_t> m_freeSlots;
    std::size_t m_recordCount = 0;
    // Scenario titles by file name, for one rebuild or repair.
    std::unordered_map<std::string, std::optional<std::string>> m_titles;
};
