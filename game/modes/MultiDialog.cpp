/*
 * Shows two columns, one for each side, with a player list above a tree of the organisations its
 * players command, and passes button presses to callbacks that the owner supplies. The player
 * lists behind the dialog are the source: list rows and tree badges are rebuilt from them, a
 * player's badge number being his position counted from one. Selections in the lists and trees are
 * kept in members, which the callbacks read through the getters. Host and commander states may be
 * set before the window exists, and opening the dialog applies them.
 */
#include "game/modes/MultiDialog.h"

#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/modes/AssignmentTree.h"
#include "game/modes/PlayerListBox.h"
#include "net/PlayerList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

namespace {

// Small enough to lie wholly on a 1024 x 768 screen when centred at three quarters of it.
constexpr int kWidth = 280;
constexpr int kTitleHeight = 8;
constexpr int kListHeight = 44;
constexpr int kTreeHeight = 80;
constexpr int kGap = 3;
// The sum follows the rows that RegisterTemplate places: without the two margins and the button
// height it is 22 + 44 + 6 + 80 + 6 = 158 units. A row added there must be added here too, since
// the buttons are placed from the bottom edge and would otherwise overlap the trees.
constexpr int kHeight = dialog_layout::kMargin + 2 * (kTitleHeight + kGap) + kListHeight +
                        2 * kGap + kTreeHeight + 2 * kGap + dialog_layout::kButtonHeight +
                        dialog_layout::kMargin;

// In these four arrays the index is the side, so one loop over 0 and 1 can build, fill and title
// both columns.
constexpr int kListIds[2] = {CMultiDialog::kPlayers0Id, CMultiDialog::kPlayers1Id};
constexpr int kTreeIds[2] = {CMultiDialog::kTree0Id, CMultiDialog::kTree1Id};
constexpr int kPlayersTitleIds[2] = {CMultiDialog::kPlayers0TitleId,
                                     CMultiDialog::kPlayers1TitleId};
constexpr int kAssignmentsTitleIds[2] = {CMultiDialog::kAssignments0TitleId,
                                         CMultiDialog::kAssignments1TitleId};

// The side a control of one of the two columns belongs to, or -1.
int SideOf(const int (&ids)[2], int id) {
    // For the tree ids 103 and 104, id 104 gives side 1 and the button id 105 gives -1.
    return id == ids[0] ? 0 : id == ids[1] ? 1 : -1;
}

// Sets the picture of each organisation's item to the number (0: the blank cell). Null entries
// and organisations the tree does not show are passed over.
void MarkList(CAssignmentTree* tree, const CUnitList& organisations, int number) {
    if (tree == nullptr) {
        return;
    }
    for (const auto& node : organisations) {
        // An organisation hidden by fog of war has no item to mark, so a missing item is an
        // ordinary case.
        if (platform::TreeItem* item = tree->FindUnit(node.m_item)) {
            tree->SetItemImage(item, number, number);
        }
    }
}

// A callback that was not set is skipped, so the dialog can open and close before SetCallbacks has
// been called.
void Invoke(const std::unique_ptr<CMemberCallback>& callback) {
    if (callback != nullptr) {
        callback->Invoke();
    }
}

}  // namespace

void CMultiDialog::RegisterTemplate() {
    using dialog_layout::kButtonGap;
    using dialog_layout::kButtonHeight;
    using dialog_layout::kButtonWidth;
    using dialog_layout::kMargin;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplate, "Multi-Player Dialog", kWidth, kHeight);
    // The dialog places itself when it opens.
    t.centered = false;
    // Two columns and three margins share the width: one margin at each edge and one between the
    // columns.
    const int column = (kWidth - 3 * kMargin) / 2;
    const int listTop = kMargin + kTitleHeight + kGap;
    const int assignmentsTop = listTop + kListHeight + 2 * kGap;
    const int treeTop = assignmentsTop + kTitleHeight + kGap;
    for (int side = 0; side < 2; ++side) {
        // Side 0 starts at the left margin, side 1 one column and one margin further right.
        const int left = kMargin + side * (column + kMargin);
        t.controls.push_back({platform::ControlKind::kStatic, kPlayersTitleIds[side], "",
                              platform::Rect::FromSize(left, kMargin, column, kTitleHeight), 0});
        t.controls.push_back({platform::ControlKind::kListBox, kListIds[side], "",
                              platform::Rect::FromSize(left, listTop, column, kListHeight),
                              platform::kControlOwnerDraw | platform::kControlVScroll |
                                  platform::kControlNotify | platform::kControlTabStop |
                                  platform::kControlGroup});
        t.controls.push_back({platform::ControlKind::kStatic, kAssignmentsTitleIds[side], "",
                              platform::Rect::FromSize(left, assignmentsTop, column, kTitleHeight),
                              0});
        t.controls.push_back(
            {platform::ControlKind::kTree, kTreeIds[side], "",
             platform::Rect::FromSize(left, treeTop, column, kTreeHeight),
             platform::kControlVScroll | platform::kControlTabStop | platform::kControlGroup});
    }
    // No default button: Enter in a list or a tree changes no assignment.
    const int buttonTop = kHeight - kMargin - kButtonHeight;
    const struct {
        int id;
        const char* text;
    } buttons[] = {{kAssignId, "Assign"},
                   {kDeassignId, "Deassign"},
                   {kPromoteId, "Promote"},
                   {kSwitchId, "Switch"}};
    int left = kMargin;
    for (const auto& button : buttons) {
        // Only the first button carries the group flag, so the four buttons form one group, apart
        // from the tree before them.
        t.controls.push_back(
            {platform::ControlKind::kPushButton, button.id, button.text,
             platform::Rect::FromSize(left, buttonTop, kButtonWidth, kButtonHeight),
             platform::kControlTabStop | (button.id == kAssignId ? platform::kControlGroup : 0u)});
        left += kButtonWidth + kButtonGap;
    }
    platform::Resources& resources = platform::Resources::Get();
    resources.AddDialog(std::move(t));
    // The badge bitmap is registered under the name that OnInitDialog later gives to LoadImages.
    resources.AddFile(platform::ResourceFile::kBitmap, kImagesName, "Players.bmp");
}

CMultiDialog::CMultiDialog(const CBattle& battle, CPlayerList& side0, CPlayerList& side1)
    : platform::Dialog(std::string(kTemplate)), m_battle(battle), m_lists{&side0, &side1} {}

CMultiDialog::~CMultiDialog() {
    // The window is destroyed here, while this class's OnDestroy override and the callbacks still
    // exist; in the base destructor the call would no longer reach the override.
    Destroy();
}

void CMultiDialog::SetCallbacks(std::unique_ptr<CMemberCallback> showOrganisation,
                                std::unique_ptr<CMemberCallback> assign,
                                std::unique_ptr<CMemberCallback> deassign,
                                std::unique_ptr<CMemberCallback> promote,
                                std::unique_ptr<CMemberCallback> switchSide) {
    // All five are replaced together, so a null argument drops the callback held before.
    m_showOrganisation = std::move(showOrganisation);
    m_assign = std::move(assign);
    m_deassign = std::move(deassign);
    m_promote = std::move(promote);
    m_switch = std::move(switchSide);
}

// Puts the dialog's own list and tree classes in place of the standard controls and keeps a plain
// pointer to each. The returned pointer carries the ownership, so the kept ones serve only until
// OnDestroy clears them.
std::unique_ptr<platform::Control> CMultiDialog::MakeControl(const platform::ControlTemplate& t) {
    if (const int side = SideOf(kListIds, t.id);
        side >= 0 && t.kind == platform::ControlKind::kListBox) {
        auto list = std::make_unique<CPlayerListBox>();
        m_listBoxes[side] = list.get();
        return list;
    }
    if (const int side = SideOf(kTreeIds, t.id);
        side >= 0 && t.kind == platform::ControlKind::kTree) {
        // Both trees are built from the same top level and the same two player lists; what makes
        // one tree differ from the other is the hiding set in FillTree.
        auto tree = std::make_unique<CAssignmentTree>(&m_battle.m_oob.GetTopLevel(), *m_lists[0],
                                                      *m_lists[1]);
        m_trees[side] = tree.get();
        return tree;
    }
    return platform::Dialog::MakeControl(t);
}

bool CMultiDialog::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    // The trees with the badges, each showing its own side unless that side plays under
    // fog of war, every player's organisations marked.
    for (int side = 0; side < 2; ++side) {
        if (CAssignmentTree* tree = m_trees[side]) {
            // The badges are loaded before FillTree, which sets item pictures by their number in
            // this image list.
            tree->LoadImages(kImagesName, kImageWidth, platform::kWhite);
            tree->CreateIndex();
        }
        FillTree(side);
    }
    // The players, each row's data its flags.
    for (int side = 0; side < 2; ++side) {
        FillPlayers(side);
    }
    // The titles.
    for (int side = 0; side < 2; ++side) {
        const std::string name = GetSideName(side);
        SetControlText(kPlayersTitleIds[side], name + " Players");
        SetControlText(kAssignmentsTitleIds[side], name + " Assignments");
    }
    // The buttons by the two states; the place.
    EnableButtons();
    CenterAtThreeQuarters(*this, GetParent());
    return true;
}

// Tree 0 hides side 1 in every case and hides side 0 as well while fog of war holds for it. The
// hiding is set before the fill that uses it, and the marks come last because they need the items
// to exist.
void CMultiDialog::FillTree(int side) {
    CAssignmentTree* tree = m_trees[side];
    if (tree == nullptr) {
        return;
    }
    tree->SetHideSide(1 - side, true);
    tree->SetHideSide(side, m_battle.IsFogOfWar(side));
    tree->Fill();
    MarkSide(side);
}

void CMultiDialog::FillPlayers(int side) {
    platform::ListBox* list = m_listBoxes[side];
    if (list == nullptr) {
        return;
    }
    list->ResetContent();
    for (const auto& record : *m_lists[side]) {
        list->AddString(std::string_view(record->m_name), record->m_flags);
    }
    // The selection the callbacks read stays what the person chose.
    if (m_selectedSide == side && m_selectedRow >= 0 && m_selectedRow < list->GetCount()) {
        list->SetCurSel(m_selectedRow);
    }
}

void CMultiDialog::EnableButtons() {
    EnableControl(kAssignId, m_commander);
    EnableControl(kDeassignId, m_commander);
    EnableControl(kPromoteId, m_host);
    EnableControl(kSwitchId, m_host);
}

void CMultiDialog::SetHostState(bool host) {
    m_host = host;
    // Without a window the state is only stored; OnInitDialog calls EnableButtons once the
    // controls exist.
    if (IsCreated()) {
        EnableButtons();
    }
}

void CMultiDialog::SetCommanderState(bool commander) {
    m_commander = commander;
    if (IsCreated()) {
        EnableButtons();
    }
}

void CMultiDialog::RefreshTrees() {
    if (!IsCreated()) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        FillTree(side);
    }
}

void CMultiDialog::RefreshPlayers() {
    if (!IsCreated()) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        FillPlayers(side);
    }
}

void CMultiDialog::AddPlayer(const CPlayerRecord& record, int side) {
    if (!IsCreated() || (side != 0 && side != 1) || m_listBoxes[side] == nullptr) {
        return;
    }
    // The record must already stand in its side's list, because the count below serves as its
    // number: the third player gets row 2 and badge 3.
    const int row = m_listBoxes[side]->AddString(std::string_view(record.m_name), record.m_flags);
    m_listBoxes[side]->SetCurSel(row);
    m_selectedRow = row;
    m_selectedSide = side;
    MarkOrganisations(record, m_lists[side]->GetCount(), side);
}

void CMultiDialog::MarkOrganisations(const CPlayerRecord& record, int number, int side) {
    if (IsCreated() && (side == 0 || side == 1)) {
        MarkList(m_trees[side], record.m_organisations, number);
    }
}

void CMultiDialog::UnmarkOrganisations(const CUnitList& organisations, int side) {
    if (IsCreated() && (side == 0 || side == 1)) {
        MarkList(m_trees[side], organisations, 0);
    }
}

void CMultiDialog::RemovePlayer(const CPlayerRecord& record, int row, int side) {
    if (!IsCreated() || (side != 0 && side != 1) || m_listBoxes[side] == nullptr) {
        return;
    }
    m_listBoxes[side]->DeleteString(row);
    // The removed player's marks go before the others are renumbered, so an organisation that
    // another player also holds gets that player's number back.
    UnmarkOrganisations(record.m_organisations, side);
    // The record still stands in its list: the players after it move up one place.
    int number = 0;
    for (const auto& other : *m_lists[side]) {
        // The record is recognised by its address, so another player with the same name is still
        // counted. With players 1, 2 and 3 and the second leaving, the third is marked 2.
        if (other.get() == &record) {
            continue;
        }
        MarkOrganisations(*other, ++number, side);
    }
    if (m_selectedSide == side) {
        // Deleting a row can shift or clear the selection, so the row is read back from the list
        // instead of being worked out here.
        m_selectedRow = m_listBoxes[side]->GetCurSel();
    }
}

void CMultiDialog::RefreshFlags() {
    if (!IsCreated()) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        platform::ListBox* list = m_listBoxes[side];
        if (list == nullptr) {
            continue;
        }
        for (int row = 0; row < list->GetCount(); ++row) {
            // Row and list position are taken to be the same, which holds as long as rows are
            // added and removed in step with the player list.
            if (const CPlayerRecord* record = m_lists[side]->GetAt(row)) {
                list->SetItemData(row, record->m_flags);
            }
        }
        list->Invalidate();
    }
}

void CMultiDialog::UpdateRow(int row, int side) {
    // The row serves only to check that a record stands there; the marks of the whole side are
    // then made again.
    if (!IsCreated() || (side != 0 && side != 1) || m_lists[side]->GetAt(row) == nullptr) {
        return;
    }
    // The organisations the record lost may show its number still: the side is marked afresh.
    MarkSide(side);
}

void CMultiDialog::ClearMarks(int side) {
    CAssignmentTree* tree = m_trees[side];
    if (tree == nullptr) {
        return;
    }
    // The tree is walked with a list of waiting items instead of recursion. Only pictures change
    // on the way, so the item pointers held in it stay valid.
    std::vector<platform::TreeItem*> pending;
    for (const auto& root : tree->GetRoots()) {
        pending.push_back(root.get());
    }
    while (!pending.empty()) {
        platform::TreeItem* item = pending.back();
        pending.pop_back();
        // Picture 0 is the blank cell, so items that already show no number are left untouched.
        if (item->GetImage() > 0) {
            tree->SetItemImage(item, 0, 0);
        }
        for (const auto& child : item->GetChildren()) {
            pending.push_back(child.get());
        }
    }
}

// Clearing first removes numbers from organisations that no player holds any more. Where two
// records hold the same organisation, the later one's number stays.
void CMultiDialog::MarkSide(int side) {
    ClearMarks(side);
    int number = 0;
    for (const auto& record : *m_lists[side]) {
        MarkOrganisations(*record, ++number, side);
    }
}

// Both trees share one selected organisation, so a selection in either replaces what the other had
// set. The member is stored before the callback runs, because the callback reads it through
// GetSelectedOrganisation.
void CMultiDialog::TakeTreeSelection(int side) {
    const COobNode* selected =
        m_trees[side] != nullptr ? m_trees[side]->GetSelectedUnit() : nullptr;
    const bool changed = selected != m_selectedOrganisation;
    m_selectedOrganisation = selected;
    if (changed) {
        Invoke(m_showOrganisation);
    }
}

bool CMultiDialog::OnCommand(int id, int code) {
    if (const int side = SideOf(kListIds, id);
        side >= 0 && code == platform::kNoticeSelectionChanged) {
        // Row and side are stored together, since a row number alone does not tell which of the
        // two lists it belongs to.
        m_selectedRow = m_listBoxes[side] != nullptr ? m_listBoxes[side]->GetCurSel() : -1;
        m_selectedSide = side;
        return true;
    }
    if (const int side = SideOf(kTreeIds, id);
        side >= 0 && code == platform::kNoticeSelectionChanged) {
        TakeTreeSelection(side);
        return true;
    }
    // The buttons pass no arguments: their callbacks ask the dialog for the selected row, side and
    // organisation. Any other id or notice goes to the base class.
    if (code == platform::kNoticeClicked) {
        switch (id) {
            case kAssignId:
                Invoke(m_assign);
                return true;
            case kDeassignId:
                Invoke(m_deassign);
                return true;
            case kPromoteId:
                Invoke(m_promote);
                return true;
            case kSwitchId:
                Invoke(m_switch);
                return true;
            default:
                break;
        }
    }
    return platform::Dialog::OnCommand(id, code);
}

void CMultiDialog::OnDestroy() {
    // The map stops showing the organisation the dialog had selected.
    const bool held = m_selectedOrganisation != nullptr;
    // The selection is cleared before the callback runs, so the callback finds null and takes the
    // organisation off the map. If nothing was selected, no call is made.
    m_selectedOrganisation = nullptr;
    if (held) {
        Invoke(m_showOrganisation);
    }
    // The controls belong to the dialog, so the plain pointers are dropped before the base class
    // finishes the destruction; the null checks elsewhere then hold.
    m_listBoxes[0] = m_listBoxes[1] = nullptr;
    m_trees[0] = m_trees[1] = nullptr;
    platform::Dialog::OnDestroy();
}
