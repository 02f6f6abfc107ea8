/*
 * Shows a campaign as a tree and turns menu commands on the selected item into changes of the
 * campaign. m_campaign owns the situations, while m_records ties tree items to them by plain
 * pointers, so whatever deletes or reorders campaign data must renew the items concerned in the
 * same step. A command takes the selection from Selected, changes the campaign, relabels or
 * rebuilds the part of the tree that depends on it and ends with Changed. Reading a file or
 * starting a new one replaces the campaign and runs RebuildTree.
 */
#include "campaign_editor/CampaignFrame.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "campaign_editor/BranchDialog.h"
#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/CampaignEditorApp.h"
#include "campaign_editor/CampaignEditorResources.h"
#include "campaign_editor/CampaignIcons.h"
#include "campaign_editor/CampaignLabels.h"
#include "campaign_editor/ChoiceDialog.h"
#include "campaign_editor/EditCampaignDialog.h"
#include "campaign_editor/NewSituationDialog.h"
#include "campaign_editor/OutcomeDialog.h"
#include "campaign_editor/SituationDialog.h"
#include "campaign_editor/TerminalSituation.h"
#include "display/surfaces/BusyCursor.h"
#include "game/frame/ToolbarWrap.h"
#include "game/shared/ProgramIcon.h"
#include "game/shared/ToolbarStrip.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kProgramName = "Tessaline Campaign Editor";
constexpr const char* kEditMessage = "Edit Message";
constexpr const char* kFullCampaign = "Full Campaign";
constexpr unsigned kWarning = platform::kMessageOk | platform::kMessageIconWarning;

// Children of a branch item, by place.
constexpr std::size_t kOutcomesPlace = 2;

// The root, the side headings and the outcome rows have no record, so they arrive here as null and
// answer false.
bool IsSituation(const CTreeItemData* record) {
    return record &&
           (record->m_kind == CTreeItemData::kBranch || record->m_kind == CTreeItemData::kTerminal);
}

// The status bar's account of a campaign file that could not be read: the word that ended the
// situations early (what a result names may lie after it), the follow-up name that leads
// nowhere, or the line at which reading stopped.
std::string DescribeReadFailure(const std::string& path, const CCampaignData& campaign) {
    // The path comes in as an argument because ReadFile has already emptied the frame's file name
    // by the time it asks for this text.
    std::string text = std::filesystem::path(path).filename().string();
    text += text.empty() ? "" : ": ";
    const std::string target = campaign.GetUnknownTarget().str();
    // The stop word is looked at before the unknown name, since a name may be unknown merely
    // because its situation lies in the part that was not read.
    if (!campaign.GetStopWord().IsEmpty()) {
        text += "reading stopped at line " + std::to_string(campaign.GetReadStop().line) +
                ", at \"" + campaign.GetStopWord().str() + "\", which starts no situation";
        return target.empty()
                   ? text
                   : text + ", so \"" + target + "\", where a result leads, was not read";
    }
    if (!target.empty()) {
        return text + "a result leads to \"" + target + "\", which names no situation";
    }
    const CReadStop& stop = campaign.GetReadStop();
    if (stop.line <= 0) {
        return text + "the campaign could not be read";
    }
    text += "reading stopped at line " + std::to_string(stop.line);
    return stop.atEnd ? text + ", the end of the file" : text;
}

// The warning for a file whose situations ended at a word that starts none.
std::string DescribeEarlyStop(const CCampaignData& campaign) {
    return "Reading stopped at line " + std::to_string(campaign.GetReadStop().line) + ", at \"" +
           campaign.GetStopWord().str() +
           "\", which starts no situation: the rest of the file was not read, and Save asks "
           "for a file name";
}

}  // namespace

// The file name is only kept here; the first paint opens the file. The branching window works on
// this same campaign, not on a copy.
CCampaignFrame::CCampaignFrame(const CText& fileName)
    : m_commandLineFile(fileName), m_branching(m_campaign) {}

// Both windows are taken down here, while the members they use still exist.
CCampaignFrame::~CCampaignFrame() {
    m_branching.Destroy();
    Destroy();
}

bool CCampaignFrame::Make(const std::string& title, const platform::Rect& rect) {
    // Comes first because the accelerators, icons, toolbar bitmap and menu below are looked up by
    // name in what this registers.
    RegisterCampaignEditorResources();
    if (!CreateFrame(title, rect)) {
        return false;
    }
    LoadAccelerators("ProgramAccel");
    SetIcons(LoadProgramIcon(kProgramIconLarge), LoadProgramIcon(kProgramIconSmall));
    if (!m_status.CreateBar(*this) || !m_toolbar.CreateBar(*this)) {
        return false;
    }
    m_status.SetPanes({});
    m_status.SetPaneText(0, "Ready");
    SetStatusBar(&m_status);
    const int commands[] = {
        kCommandNew,         kCommandOpen,     kCommandSave,          0,
        kCommandDataAdd,     kCommandDataEdit, kCommandDataDelete,    kCommandDataRaise,
        kCommandDataLower,   kCommandDataGoto, kCommandDataBranching, 0,
        kCommandHelpContents};
    FillToolbar(m_toolbar, "1", commands, 0);
    SetToolbar(&m_toolbar);
    m_images = LoadCampaignIcons();
    // The rectangle is a placeholder; the OnSize call near the end gives the tree its real place.
    if (!m_tree.CreateControl(*this, kCampaignTreeId, {0, 0, 10, 10}, "",
                              platform::kControlVScroll | platform::kControlTabStop)) {
        return false;
    }
    // The tree gets a plain pointer, so m_images has to keep the list for as long as the tree
    // draws with it.
    m_tree.SetImageList(m_images.get());
    SetMenu(platform::Menu::Load("FileMenu"));
    RebuildTree();
    UpdateTitle();
    // Called by hand because the tree did not exist when the frame was created, and OnSize skips a
    // tree that is not there yet.
    OnSize(GetClientRect().GetSize());
    m_tree.SetFocus();
    return true;
}

void CCampaignFrame::OnSize(platform::Size client) {
    // The toolbar is wrapped to the new width before RecalcLayout works out the tree's rectangle,
    // as the number of toolbar rows decides how much room is left.
    WrapToolbar(m_toolbar, client.width);
    CDocumentFrame::OnSize(client);
    if (m_tree.IsCreated()) {
        m_tree.Move(RecalcLayout());
    }
}

void CCampaignFrame::OnPaint(platform::DrawContext& dc) {
    CDocumentFrame::OnPaint(dc);
    if (m_painted) {
        return;
    }
    // Set before a file is opened: the opening may show dialogs and message boxes, under which the
    // frame can be painted again, and a second paint must not start a second opening.
    m_painted = true;
    if (!m_commandLineFile.IsEmpty()) {
        OpenCommandLineFile();
    } else if (m_openAtStart) {
        OpenFile();
        UpdateTitle();
    }
}

bool CCampaignFrame::OnContextMenu(platform::Point screen) {
    // The menu acts on the selection: a right click on an item selects it first.
    if (m_tree.IsCreated() && m_tree.GetWindowRect().Contains(screen)) {
        if (platform::TreeItem* item = m_tree.ItemAt(m_tree.ScreenToClient(screen))) {
            m_tree.SelectItem(item);
        }
    }
    // The loaded menu is just a shell; the popup to show is its first submenu, as AddMenus built
    // it.
    if (auto menu = platform::Menu::Load(kContextMenuName)) {
        if (platform::Menu* popup = menu->GetSubMenu(0)) {
            TrackPopupMenu(*popup, screen);
        }
    }
    return true;
}

void CCampaignFrame::UpdateTitle() {
    std::string title = kProgramName;
    // With a file named campaign.cpd the title reads "Tessaline Campaign Editor - campaign.cpd";
    // without a name it is the program's name alone.
    if (!GetFileName().empty()) {
        title += " - ";
        title += GetFileName();
    }
    SetText(title);
}

void CCampaignFrame::OpenCommandLineFile() {
    // The name is set before the reading because ReadFile takes it from the frame for the title
    // and for its account of a failure. Both failure paths below empty it again, so that no later
    // save goes to a file that was not read.
    SetFileName(m_commandLineFile.str());
    std::ifstream in(GetFileName());
    if (!in.is_open()) {
        SetFileName({});
        UpdateTitle();
        platform::ShowMessageBox(this, "Error opening file", "File Open Error", kWarning);
        return;
    }
    if (!ReadFile(in)) {
        SetFileName({});
        UpdateTitle();
        platform::ShowMessageBox(this, "Error reading file", "File Read Error", kWarning);
        return;
    }
    // What was just read equals the file, so there is nothing to save yet.
    SetModified(false);
}

// --- Document -------------------------------------------------------------------------------

bool CCampaignFrame::ReadFile(std::istream& in) {
    // Copied now, since the name may be emptied below while the failure text still needs it.
    const std::string path = GetFileName();
    const bool read = m_campaign.Read(in);
    if (!read) {
        // Nothing of a bad file stays: a later Save must not write half of it back.
        m_campaign.Clear();
    }
    // Read and Clear have deleted the earlier situations, so until this call the records point at
    // freed objects; nothing that uses the tree's records may come between. DescribeReadFailure
    // further down runs after Clear too and relies on the campaign still holding its account of
    // the failed read.
    RebuildTree();
    // A file that was not read whole is written over only under a name the person chooses.
    if (!read || m_campaign.StoppedEarly()) {
        SetFileName({});
    }
    UpdateTitle();
    // A good read clears what the status bar said about a failed one.
    m_status.SetPaneText(0, read ? std::string("Ready") : DescribeReadFailure(path, m_campaign));
    m_tree.SelectItem(Root());
    // The matrix check's warning shows over the campaign it is about, not the one before.
    if (read) {
        OnDataCheckExpectedValues();
    }
    if (read && m_campaign.HasDuplicateNames()) {
        platform::ShowMessageBox(this,
                                 "Two situations share a name; results lead to the first of them",
                                 "Campaign Data Warning", kWarning);
    }
    if (read && m_campaign.StoppedEarly()) {
        platform::ShowMessageBox(this, DescribeEarlyStop(m_campaign), "Campaign Data Warning",
                                 kWarning);
    }
    return read;
}

bool CCampaignFrame::WriteFile(std::ostream& out) {
    // The name may be one just chosen in the Save As dialog, so the title is renewed here.
    UpdateTitle();
    m_campaign.Write(out);
    return out.good();
}

void CCampaignFrame::GetOpenParams(CFileDialogParams& params) {
    params = CFileDialogParams(platform::kFileMustExist | platform::kFileHideReadOnly,
                               "Campaign Data Files (*.cpd)|*.cpd|", "cpd");
    // The pattern stands in the name box when the dialog opens; the save dialog proposes a real
    // name instead.
    params.SetFileName("*.cpd");
}

void CCampaignFrame::GetSaveParams(CFileDialogParams& params) {
    params = CFileDialogParams(platform::kFileOverwritePrompt | platform::kFileHideReadOnly,
                               "Campaign Data Files (*.cpd)|*.cpd|", "cpd");
    params.SetFileName("campaign.cpd");
}

void CCampaignFrame::OnNewFile() {
    // Deletes the situations the records point at, so the tree is rebuilt straight after it.
    m_campaign.Clear();
    RebuildTree();
    UpdateTitle();
    m_tree.SelectItem(Root());
}

// --- The tree -------------------------------------------------------------------------------

platform::TreeItem* CCampaignFrame::Root() const {
    // Null until RebuildTree has run for the first time; from then on the tree has this single
    // root.
    return m_tree.GetRoots().empty() ? nullptr : m_tree.GetRoots().front().get();
}

std::size_t CCampaignFrame::SlotOf(const platform::TreeItem* item) const {
    // The item's data holds its place in m_records plus one, so that 0 can mean "no record": the
    // record in place 0 is found through the value 1.
    const std::int64_t data = item ? item->GetData() : 0;
    if (data <= 0 || static_cast<std::size_t>(data) > m_records.size()) {
        return kNoSlot;
    }
    const std::size_t place = static_cast<std::size_t>(data - 1);
    // The record must name the item in return. ForgetRecords empties that pointer but leaves the
    // item's data as it is, so without this test a forgotten item would still find its old slot,
    // perhaps in use by another item.
    return m_records[place].item == item ? place : kNoSlot;
}

const CTreeItemData* CCampaignFrame::GetRecord(const platform::TreeItem* item) const {
    // The answer points into m_records. It goes stale when the slot is given to another item and
    // may do so when m_records grows, so callers copy what they need before they add or delete
    // items.
    const std::size_t place = SlotOf(item);
    return place == kNoSlot ? nullptr : &m_records[place].record;
}

void CCampaignFrame::SetItemRecord(platform::TreeItem* item, const CTreeItemData& record) {
    // An item that already has a record gets the new one in the same slot. For a new item the slot
    // freed last is used again, and m_records grows only when none is free. `record` must not lie
    // inside m_records itself, as growing may move it; the callers here pass local objects.
    if (const std::size_t place = SlotOf(item); place != kNoSlot) {
        m_records[place].record = record;
        return;
    }
    std::size_t place = m_records.size();
    if (!m_freeSlots.empty()) {
        place = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        m_records.emplace_back();
    }
    m_records[place] = {item, record};
    ++m_recordCount;
    m_tree.SetItemData(item, static_cast<std::int64_t>(place) + 1);
}

void CCampaignFrame::ForgetRecords(const platform::TreeItem* item) {
    // Walks the item and everything below it with a list of its own instead of recursion. It reads
    // the children from the tree, so it has to run before the items are deleted, and `item` must
    // not be null.
    std::vector<const platform::TreeItem*> pending{item};
    while (!pending.empty()) {
        const platform::TreeItem* next = pending.back();
        pending.pop_back();
        if (const std::size_t place = SlotOf(next); place != kNoSlot) {
            m_records[place].item = nullptr;
            m_freeSlots.push_back(place);
            --m_recordCount;
        }
        for (const auto& child : next->GetChildren()) {
            pending.push_back(child.get());
        }
    }
}

void CCampaignFrame::DeleteItem(platform::TreeItem* item) {
    // The records go first, while the children can still be listed.
    ForgetRecords(item);
    m_tree.DeleteItem(item);
}

void CCampaignFrame::RebuildTree() {
    CBusyCursor busy;
    // Items and records are dropped together, so no record outlives its item. The cached scenario
    // titles go as well and are read anew for the new items.
    m_tree.DeleteAllItems();
    m_records.clear();
    m_freeSlots.clear();
    m_recordCount = 0;
    m_titles.clear();
    platform::TreeItem* root = m_tree.InsertItem(nullptr, kFullCampaign);
    m_tree.SetItemBold(root, true);
    const platform::TreeItem* last = nullptr;
    // `last` puts each situation behind the one before it, which keeps the tree in list order;
    // null at the start means the first place. OnDataMove and AddSituation rely on the two orders
    // being the same.
    for (CSituation& situation : m_campaign.m_situations) {
        last = AddSituationItem(root, situation, last);
    }
    m_tree.Expand(root, true);
    m_tree.SelectItem(root);
}

platform::TreeItem* CCampaignFrame::AddSituationItem(platform::TreeItem* parent,
                                                     CSituation& situation,
                                                     const platform::TreeItem* after) {
    // The item; a terminal situation has nothing under it.
    const bool terminal = situation.IsTerminal();
    // Under a branch item the children come in a fixed order: the heading of side 0, the heading
    // of side 1, then "Outcomes". HeadingSide, RelabelChoices and kOutcomesPlace find them by that
    // place, so a new child must not be put in front of them.
    platform::TreeItem* item = m_tree.InsertItemAfter(parent, after, SituationLabel(situation), 0,
                                                      terminal ? kIconTerminal : kIconBranch);
    CTreeItemData record;
    record.m_kind = terminal ? CTreeItemData::kTerminal : CTreeItemData::kBranch;
    record.m_situation = &situation;
    SetItemRecord(item, record);
    auto* branch = dynamic_cast<CBranchSituation*>(&situation);
    if (!branch) {
        return item;
    }
    // Both sides' choices with their weights, then the outcome matrix.
    std::vector<double> rowWeights;
    std::vector<double> columnWeights;
    // Side 0's choices are the columns of the matrix and side 1's its rows, which is why side 0
    // gets the column weights and side 1 the row weights.
    branch->SolveMixedStrategies(rowWeights, columnWeights);
    platform::TreeItem* side0 =
        m_tree.InsertItem(item, ChoiceHeadingLabel(0), 0, kIconSide0Heading);
    AddChoiceItems(side0, *branch, 0, columnWeights);
    platform::TreeItem* side1 =
        m_tree.InsertItem(item, ChoiceHeadingLabel(1), 0, kIconSide1Heading);
    AddChoiceItems(side1, *branch, 1, rowWeights);
    AddOutcomeItems(item, *branch);
    return item;
}

void CCampaignFrame::AddChoiceItems(platform::TreeItem* heading, const CBranchSituation& branch,
                                    int side, const std::vector<double>& weights) {
    // Missing items are appended, then every label and record is renewed.
    while (heading->GetChildren().size() < branch.GetChoices(side).GetCount()) {
        m_tree.InsertItem(heading, "", 0, kIconChoice);
    }
    int position = 0;
    for (CCampaignChoice& choice : branch.GetChoices(side)) {
        platform::TreeItem* item = heading->GetChildren()[position].get();
        // A choice for which the solution gives no weight is shown with 0.
        const double weight = position < static_cast<int>(weights.size()) ? weights[position] : 0;
        m_tree.SetItemText(item, ChoiceLabel(side, position + 1, weight, choice.m_name));
        CTreeItemData record;
        record.m_kind = CTreeItemData::kChoice;
        record.m_choice = &choice;
        record.m_index = position;
        record.m_side = side;
        record.m_weight = weight;
        SetItemRecord(item, record);
        ++position;
    }
}

std::string CCampaignFrame::OutcomeText(int column, const CCampaignOutcome& outcome) {
    const std::string& scenario = outcome.m_scenario.str();
    // Outcomes that share a scenario share one title lookup. Whatever ReadScenarioTitle answers is
    // kept until RebuildTree or RebuildOutcomes empties the cache or an edit of an outcome drops
    // the entry.
    auto cached = m_titles.find(scenario);
    if (cached == m_titles.end()) {
        cached = m_titles.emplace(scenario, ReadScenarioTitle(scenario)).first;
    }
    // Columns count from 0 in the code and from 1 on screen.
    return OutcomeLabel(column + 1, outcome, cached->second);
}

std::string CCampaignFrame::ResultText(const CCampaignOutcome& outcome, int result) const {
    return ResultLabel(result, outcome.m_targets[result]);
}

void CCampaignFrame::AddOutcomeItems(platform::TreeItem* branchItem, CBranchSituation& branch) {
    // "Outcomes" and the row items get no record, which leaves the commands on the selection
    // disabled for them. A matrix of 2 rows and 3 columns gives 2 row items with 3 outcomes under
    // each, and below every outcome one item per battle result.
    platform::TreeItem* outcomes = m_tree.InsertItem(branchItem, "Outcomes", 0, kIconOutcomes);
    for (int row = 0; row < branch.GetRows(); ++row) {
        platform::TreeItem* rowItem =
            m_tree.InsertItem(outcomes, OutcomeRowLabel(row + 1), 0, kIconOutcomes);
        for (int column = 0; column < branch.GetColumns(); ++column) {
            CCampaignOutcome* outcome = branch.GetOutcome(row, column);
            platform::TreeItem* outcomeItem =
                m_tree.InsertItem(rowItem, OutcomeText(column, *outcome), 0, kIconOutcome);
            CTreeItemData record;
            record.m_kind = CTreeItemData::kOutcome;
            record.m_outcome = outcome;
            record.m_index = column;
            SetItemRecord(outcomeItem, record);
            for (int result = 0; result < kBattleResultCount; ++result) {
                platform::TreeItem* resultItem =
                    m_tree.InsertItem(outcomeItem, ResultText(*outcome, result), 0, kIconResult);
                // The same record is used again: the outcome pointer stays, while m_index now
                // holds the battle result instead of the column.
                record.m_kind = CTreeItemData::kResult;
                record.m_index = result;
                SetItemRecord(resultItem, record);
            }
        }
    }
}

void CCampaignFrame::RelabelChoices(platform::TreeItem* branchItem, CBranchSituation& branch) {
    std::vector<double> rowWeights;
    std::vector<double> columnWeights;
    // The weights come from the whole matrix, so a change on one side or in one payoff can alter
    // them on both sides; both headings are therefore renewed.
    branch.SolveMixedStrategies(rowWeights, columnWeights);
    for (int side = 0; side < 2; ++side) {
        if (branchItem->GetChildren().size() <= static_cast<std::size_t>(side)) {
            return;
        }
        platform::TreeItem* heading = branchItem->GetChildren()[side].get();
        const std::vector<double>& weights = side == 0 ? columnWeights : rowWeights;
        // Surplus items go; AddChoiceItems renews the rest.
        while (heading->GetChildren().size() > branch.GetChoices(side).GetCount()) {
            DeleteItem(heading->GetChildren().back().get());
        }
        AddChoiceItems(heading, branch, side, weights);
    }
}

void CCampaignFrame::RebuildOutcomes(platform::TreeItem* branchItem, CBranchSituation& branch) {
    // Needed after the matrix changed its shape or order. The place is tested before use because
    // DeleteChoice has already taken the "Outcomes" item away. The new item is appended and lands
    // in place 2 again, behind the two headings.
    const bool expanded = branchItem->GetChildren().size() > kOutcomesPlace &&
                          branchItem->GetChildren()[kOutcomesPlace]->IsExpanded();
    if (branchItem->GetChildren().size() > kOutcomesPlace) {
        DeleteItem(branchItem->GetChildren()[kOutcomesPlace].get());
    }
    // Forgets the titles, so that the scenarios of the new items are looked up again.
    m_titles.clear();
    AddOutcomeItems(branchItem, branch);
    if (expanded) {
        m_tree.Expand(branchItem->GetChildren()[kOutcomesPlace].get(), true);
    }
}

void CCampaignFrame::RelabelResults(const CSituation& situation) {
    // A result's label names the situation it leads to, so a renamed situation has to be looked
    // for in the results of all branches. The item is tested first: a free slot keeps its old
    // record, whose outcome may be deleted by now.
    for (const auto& [item, record] : m_records) {
        if (item && record.m_kind == CTreeItemData::kResult &&
            record.m_outcome->m_targets[record.m_index] == &situation) {
            m_tree.SetItemText(const_cast<platform::TreeItem*>(item),
                               ResultText(*record.m_outcome, record.m_index));
        }
    }
}

platform::TreeItem* CCampaignFrame::FindSituationItem(const CSituation* situation) const {
    platform::TreeItem* root = Root();
    if (!root || !situation) {
        return nullptr;
    }
    // Situation items are direct children of the root, so there is no need to search deeper.
    for (const auto& child : root->GetChildren()) {
        const CTreeItemData* record = GetRecord(child.get());
        if (IsSituation(record) && record->m_situation == situation) {
            return child.get();
        }
    }
    return nullptr;
}

platform::TreeItem* CCampaignFrame::TopLevelItem(platform::TreeItem* item) const {
    // Climbs until the parent is the root. From an outcome the way leads over its row and
    // "Outcomes" to the branch item; the root itself has no parent and gives null.
    while (item && item->GetParent() && item->GetParent() != Root()) {
        item = item->GetParent();
    }
    return item && item->GetParent() == Root() ? item : nullptr;
}

int CCampaignFrame::HeadingSide(const platform::TreeItem* item) const {
    // A side heading is an item without a record whose parent is a branch item. "Outcomes" fits
    // that too but stands in place 2, beyond the two places compared below; an outcome row fails
    // earlier, as its parent has no record.
    if (!item || GetRecord(item) || !item->GetParent()) {
        return -1;
    }
    const CTreeItemData* parent = GetRecord(item->GetParent());
    if (!parent || parent->m_kind != CTreeItemData::kBranch) {
        return -1;
    }
    const auto& siblings = item->GetParent()->GetChildren();
    for (int side = 0; side < 2 && side < static_cast<int>(siblings.size()); ++side) {
        if (siblings[side].get() == item) {
            return side;
        }
    }
    return -1;
}

CCampaignFrame::Target CCampaignFrame::Selected() const {
    Target target;
    // Collects in one go what the commands ask about the selection. The record is a pointer into
    // m_records, so a Target is good only until items are added or deleted. With nothing selected
    // it stays at its defaults.
    target.item = m_tree.GetSelection();
    if (!target.item) {
        return target;
    }
    target.root = target.item == Root();
    target.record = GetRecord(target.item);
    target.headingSide = HeadingSide(target.item);
    return target;
}

// --- Commands -------------------------------------------------------------------------------

bool CCampaignFrame::OnUpdateCommand(platform::CommandState& state) {
    // The conditions follow the handlers: a command is enabled where its handler would act, and
    // the handlers test the selection again themselves.
    const Target target = Selected();
    const bool situation = IsSituation(target.record);
    const bool choice = target.record && target.record->m_kind == CTreeItemData::kChoice;
    switch (state.id) {
        case kCommandDataAdd:
            state.enabled = target.root || situation || choice || target.headingSide >= 0;
            return true;
        case kCommandDataEdit:
            // The campaign itself is edited through the root; headings and rows have no record and
            // cannot be edited.
            state.enabled = target.root || target.record;
            return true;
        case kCommandDataDelete:
            state.enabled = situation || choice;
            return true;
        case kCommandDataRaise:
            // Siblings of a situation are situations and siblings of a choice are choices of the
            // same side, so a move stays within its group.
            state.enabled = (situation || choice) && m_tree.GetPrevSibling(target.item);
            return true;
        case kCommandDataLower:
            state.enabled = (situation || choice) && m_tree.GetNextSibling(target.item);
            return true;
        case kCommandDataGoto:
            state.enabled = target.record && target.record->m_kind == CTreeItemData::kResult;
            return true;
        // The files, the help and the whole-campaign views are always available.
        case kCommandNew:
        case kCommandOpen:
        case kCommandSave:
        case kCommandSaveAs:
        case kCommandExit:
        case kCommandHelpContents:
        case kCommandAbout:
        case kCommandDataBranching:
        case kCommandDataCheck:
            state.enabled = true;
            return true;
        default:
            return CDocumentFrame::OnUpdateCommand(state);
    }
}

bool CCampaignFrame::OnCommand(int id, int code) {
    // The tree's notices share its id with "New"; only commands carry the click code.
    if (id == kCampaignTreeId && code != platform::kNoticeClicked) {
        return true;
    }
    switch (id) {
        case kCommandNew:
            NewFile();
            return true;
        case kCommandOpen:
            OpenFile();
            UpdateTitle();
            return true;
        case kCommandSave:
            SaveFile();
            // A save may have asked for a name, so the title is set afresh. New needs no such call
            // here, because OnNewFile makes it.
            UpdateTitle();
            return true;
        case kCommandSaveAs:
            SaveFileAs();
            UpdateTitle();
            return true;
        case kCommandExit:
            CDocumentFrame::OnExit();
            return true;
        case kCommandHelpContents:
            ShowHelpContents();
            return true;
        case kCommandAbout:
            platform::ShowMessageBox(this, kCampaignEditorVersion,
                                     "About Tessaline Campaign Editor", platform::kMessageOk);
            return true;
        case kCommandDataAdd:
            OnDataAdd();
            return true;
        case kCommandDataEdit:
            OnDataEdit();
            return true;
        case kCommandDataDelete:
            OnDataDelete();
            return true;
        case kCommandDataRaise:
            OnDataMove(true);
            return true;
        case kCommandDataLower:
            OnDataMove(false);
            return true;
        case kCommandDataGoto:
            OnDataGotoSituation();
            return true;
        case kCommandDataBranching:
            OnShowBranching();
            return true;
        case kCommandDataCheck:
            OnDataCheckExpectedValues();
            return true;
        default:
            return CDocumentFrame::OnCommand(id, code);
    }
}

void CCampaignFrame::ShowHelpContents() {
    platform::HelpViewer::Get().SetHelpFile("campedit.hlp");
    platform::HelpViewer::Get().ShowContents(this);
}

void CCampaignFrame::Changed() {
    // Called after a command has altered the campaign; where a dialog is cancelled the handlers
    // return before it.
    SetModified(true);
}

void CCampaignFrame::OnDataAdd() {
    const Target target = Selected();
    // On the root or a situation a situation is added, on a heading or a choice a choice;
    // elsewhere nothing happens.
    if (target.root || IsSituation(target.record)) {
        AddSituation(target);
    } else if ((target.record && target.record->m_kind == CTreeItemData::kChoice) ||
               target.headingSide >= 0) {
        AddChoice(target);
    }
}

void CCampaignFrame::AddSituation(const Target& target) {
    CNewSituationDialog dialog;
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    std::unique_ptr<CSituation> owned;
    if (dialog.IsBranch()) {
        owned = std::make_unique<CBranchSituation>();
    } else {
        owned = std::make_unique<CTerminalSituation>();
    }
    owned->SetDefaults();
    // The name is settled before the situation joins the list, or it would clash with itself. If
    // the default were "Start" and taken, the new one would become "Start2".
    owned->m_name = m_campaign.MakeUniqueName(owned->m_name);
    // On the root the new situation goes first, so it becomes the campaign's start.
    CSituation* after = target.root ? nullptr : target.record->m_situation;
    // The list takes over ownership; the plain pointer it answers is what the tree's record keeps.
    // The item is then inserted behind the matching tree item, so that both orders stay the same.
    CSituation* situation = m_campaign.m_situations.InsertAfter(after, std::move(owned));
    platform::TreeItem* root = Root();
    AddSituationItem(root, *situation, target.root ? nullptr : target.item);
    m_tree.Expand(root, true);
    Changed();
}

void CCampaignFrame::AddChoice(const Target& target) {
    platform::TreeItem* heading = target.headingSide >= 0 ? target.item : target.item->GetParent();
    platform::TreeItem* branchItem = heading->GetParent();
    const CTreeItemData* branchRecord = GetRecord(branchItem);
    auto* branch =
        branchRecord ? dynamic_cast<CBranchSituation*>(branchRecord->m_situation) : nullptr;
    if (!branch) {
        return;
    }
    // On a heading the new choice becomes the first of that side; on a choice it goes right behind
    // it, so with index 1 selected it is inserted at position 2.
    const int side = target.headingSide >= 0 ? target.headingSide : target.record->m_side;
    const int position = target.headingSide >= 0 ? 0 : target.record->m_index + 1;
    branch->InsertChoice(side, position, std::make_unique<CCampaignChoice>());
    // Runs after the insertion because the weights have to come from the enlarged matrix. The
    // outcomes are rebuilt too, since the new choice adds a row or a column to them.
    RelabelChoices(branchItem, *branch);
    RebuildOutcomes(branchItem, *branch);
    Changed();
}

void CCampaignFrame::OnDataEdit() {
    const Target target = Selected();
    if (target.root) {
        CEditCampaignDialog dialog(m_campaign);
        if (dialog.DoModal(this) == platform::kIdOk) {
            dialog.Store(m_campaign);
            Changed();
        }
        return;
    }
    if (!target.record) {
        return;
    }
    platform::TreeItem* item = target.item;
    switch (target.record->m_kind) {
        case CTreeItemData::kBranch:
        case CTreeItemData::kTerminal: {
            CSituation& situation = *target.record->m_situation;
            CSituationDialog dialog(m_campaign, situation);
            if (dialog.DoModal(this) != platform::kIdOk) {
                return;
            }
            // The old texts are kept to see whether a label is affected. If so, the results that
            // lead to this situation are relabelled as well, wherever they stand in the tree.
            const CText name = situation.m_name;
            const CText description = situation.m_description;
            dialog.Store(situation);
            if (name != situation.m_name || description != situation.m_description) {
                m_tree.SetItemText(item, SituationLabel(situation));
                RelabelResults(situation);
            }
            break;
        }
        case CTreeItemData::kChoice: {
            CCampaignChoice& choice = *target.record->m_choice;
            CChoiceDialog dialog(choice);
            if (dialog.DoModal(this) != platform::kIdOk) {
                return;
            }
            dialog.Store(choice);
            // A new name leaves the payoffs as they are, so the weight from the record still
            // holds.
            m_tree.SetItemText(item, ChoiceLabel(target.record->m_side, target.record->m_index + 1,
                                                 target.record->m_weight, choice.m_name));
            break;
        }
        case CTreeItemData::kOutcome: {
            CCampaignOutcome& outcome = *target.record->m_outcome;
            COutcomeDialog dialog(outcome);
            if (dialog.DoModal(this) != platform::kIdOk) {
                return;
            }
            const std::int32_t payoff = outcome.m_payoff;
            dialog.Store(outcome);
            // Runs after Store, so it drops the entry of the scenario now set, and its title is
            // looked up again for the label.
            m_titles.erase(outcome.m_scenario.str());
            m_tree.SetItemText(item, OutcomeText(target.record->m_index, outcome));
            // A changed payoff shifts the weights of the branch's choices but not the shape of its
            // matrix, so the choices are relabelled and the outcome items stay.
            if (payoff != outcome.m_payoff) {
                platform::TreeItem* branchItem = TopLevelItem(item);
                const CTreeItemData* record = GetRecord(branchItem);
                if (auto* branch =
                        record ? dynamic_cast<CBranchSituation*>(record->m_situation) : nullptr) {
                    RelabelChoices(branchItem, *branch);
                }
            }
            break;
        }
        case CTreeItemData::kResult: {
            CCampaignOutcome& outcome = *target.record->m_outcome;
            const int result = target.record->m_index;
            CBranchDialog dialog(m_campaign, outcome.m_targets[result]);
            if (dialog.DoModal(this) != platform::kIdOk) {
                return;
            }
            // Confirming without a selected situation leaves the old target in place.
            if (CSituation* selected = dialog.GetSelected()) {
                outcome.m_targets[result] = selected;
                m_tree.SetItemText(item, ResultText(outcome, result));
            }
            break;
        }
    }
    Changed();
}

void CCampaignFrame::OnDataDelete() {
    const Target target = Selected();
    if (IsSituation(target.record)) {
        DeleteSituation(target);
    } else if (target.record && target.record->m_kind == CTreeItemData::kChoice) {
        DeleteChoice(target);
    }
}

void CCampaignFrame::DeleteSituation(const Target& target) {
    CSituation* situation = target.record->m_situation;
    // Results hold plain pointers to their targets, so deleting a target would leave them pointing
    // at freed memory. A situation that leads to itself is not held back by that, as its own
    // outcomes go with it.
    if (m_campaign.IsTargetedByOther(*situation)) {
        platform::ShowMessageBox(this,
                                 "Situation is a branch of another Situation and cannot be deleted",
                                 kEditMessage, kWarning);
        return;
    }
    if (platform::ShowMessageBox(this, "OK to delete selected Situation?", kEditMessage,
                                 platform::kMessageOkCancel) != platform::kIdOk) {
        return;
    }
    // The item and its records go before the situation they point at.
    DeleteItem(target.item);
    m_campaign.m_situations.Remove(situation);
    Changed();
}

void CCampaignFrame::DeleteChoice(const Target& target) {
    if (platform::ShowMessageBox(this, "OK to delete selected Choice?", kEditMessage,
                                 platform::kMessageOkCancel) != platform::kIdOk) {
        return;
    }
    platform::TreeItem* branchItem = target.item->GetParent()->GetParent();
    const CTreeItemData* branchRecord = GetRecord(branchItem);
    auto* branch =
        branchRecord ? dynamic_cast<CBranchSituation*>(branchRecord->m_situation) : nullptr;
    if (!branch) {
        return;
    }
    const int side = target.record->m_side;
    // Each side keeps at least one choice, so the matrix does not lose its last row or column.
    if (branch->GetChoices(side).GetCount() <= 1) {
        platform::ShowMessageBox(this, "Cannot delete last choice for a given side", kEditMessage,
                                 kWarning);
        return;
    }
    // The records of the outcomes go with their items before the cells are freed.
    const int position = target.record->m_index;
    if (branchItem->GetChildren().size() > kOutcomesPlace) {
        DeleteItem(branchItem->GetChildren()[kOutcomesPlace].get());
    }
    // From here until RelabelChoices has run, the choice items still carry pointers to the removed
    // choice.
    branch->RemoveChoice(side, position);
    RelabelChoices(branchItem, *branch);
    RebuildOutcomes(branchItem, *branch);
    Changed();
}

void CCampaignFrame::OnDataMove(bool up) {
    const Target target = Selected();
    // Null at either end of the group, where there is nothing to change places with.
    platform::TreeItem* neighbour =
        target.item ? (up ? m_tree.GetPrevSibling(target.item) : m_tree.GetNextSibling(target.item))
                    : nullptr;
    if (!neighbour) {
        return;
    }
    if (IsSituation(target.record)) {
        CSituation* situation = target.record->m_situation;
        auto& list = m_campaign.m_situations;
        // Up: after the situation two places before it, or first; down: after the next one.
        CSituation* after = up ? list.GetPrevious(list.GetPrevious(situation))
                               : CLinkedList<CSituation>::GetNext(situation);
        // `after` was worked out while the situation was still linked, because its neighbours are
        // needed for it. In A, B, C, moving C up gives after = A and the order A, C, B; moving B
        // up gives null, so B goes first; moving B down gives after = C.
        list.InsertAfter(after, list.Unlink(situation));
        platform::TreeItem* root = Root();
        // The same place, found among the tree items before the moved one is deleted.
        const platform::TreeItem* itemAfter = up ? m_tree.GetPrevSibling(neighbour) : neighbour;
        // The item is deleted and built anew at its new place. `situation` was copied from the
        // record beforehand, as the freed slots may be filled again at once.
        DeleteItem(target.item);
        platform::TreeItem* moved = AddSituationItem(root, *situation, itemAfter);
        m_tree.SelectItem(moved);
        Changed();
        return;
    }
    if (!target.record || target.record->m_kind != CTreeItemData::kChoice) {
        return;
    }
    platform::TreeItem* heading = target.item->GetParent();
    platform::TreeItem* branchItem = heading->GetParent();
    const CTreeItemData* branchRecord = GetRecord(branchItem);
    auto* branch =
        branchRecord ? dynamic_cast<CBranchSituation*>(branchRecord->m_situation) : nullptr;
    const int side = target.record->m_side;
    const int position = target.record->m_index;
    // SwapChoices takes the position of the upper one of the two: from position 2, up passes 1 and
    // down passes 2.
    if (!branch || !branch->SwapChoices(side, up ? position - 1 : position)) {
        return;
    }
    RelabelChoices(branchItem, *branch);
    RebuildOutcomes(branchItem, *branch);
    // The choice items stay where they are and just get new labels, so the selection has to follow
    // the choice: from position 2 it goes to 1 or to 3.
    m_tree.SelectItem(heading->GetChildren()[up ? position - 1 : position + 1].get());
    Changed();
}

void CCampaignFrame::OnDataGotoSituation() {
    const Target target = Selected();
    if (!target.record || target.record->m_kind != CTreeItemData::kResult) {
        return;
    }
    // If no item is found for the target, the selection stays as it is.
    if (platform::TreeItem* item =
            FindSituationItem(target.record->m_outcome->m_targets[target.record->m_index])) {
        m_tree.SelectItem(item);
        m_tree.EnsureVisible(item);
    }
}

void CCampaignFrame::OnShowBranching() {
    const platform::Rect client = GetClientRect();
    // The branching window is placed in screen coordinates, so that it opens over the frame's
    // client area.
    const platform::Point topLeft = ClientToScreen({client.left, client.top});
    m_branching.Open(*this, platform::Rect::FromSize(topLeft, client.GetSize()));
}

void CCampaignFrame::OnDataCheckExpectedValues() {
    // Reports one finding at a time: the first saddle point, and a dominant row or column only if
    // there is no saddle point at all. Another check after a correction may therefore bring up the
    // next one. With neither, no message appears.
    if (const CBranchSituation* branch = m_campaign.FindSaddlePoint()) {
        platform::ShowMessageBox(this, "Situation has saddle point: " + branch->m_name.str(),
                                 "Campaign Data Warning", kWarning);
    } else if (const CBranchSituation* dominated = m_campaign.FindDominance()) {
        platform::ShowMessageBox(this,
                                 "Situation has dominant row or column: " + dominated->m_name.str(),
                                 "Campaign Data Warning", kWarning);
    }
}
