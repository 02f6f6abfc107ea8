/*
 * Checks how COrgTreeCtrl turns an order of battle into a tree under its split, hide and unit
 * options, and how it maps between items and nodes. Options are set first, then Fill builds the
 * items, which hold the addresses of nodes owned by the order of battle. CreateIndex adds a lookup
 * table for FindUnit, whose answers must match those of the plain search. The last test also loads
 * the side pictures and draws the control in a real window.
 */
#include "game/shared/OrgTreeCtrl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "display/sheets/PictureFolder.h"
#include "engine/GameInfo.h"
#include "engine/OrderOfBattle.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Resources.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// Goes one level down only, so a test can compare an item's direct children without their
// subtrees.
std::vector<std::string> Texts(const platform::TreeItem* item) {
    std::vector<std::string> texts;
    for (const auto& child : item->GetChildren()) {
        texts.push_back(child->GetText());
    }
    return texts;
}

COobNode* NodeOf(const platform::TreeItem* item) {
    // The item's data is the node's address, as the control made it.
    return reinterpret_cast<COobNode*>(  // NOLINT(performance-no-int-to-ptr)
        static_cast<std::intptr_t>(item->GetData()));
}

// Every node of the tree below `first`, depth first.
void Collect(const COobNode* first, std::vector<const COobNode*>& nodes) {
    // Walks the siblings in a loop and recurses into children, so a parent comes before its
    // subtree. An empty list starts with null and adds nothing.
    for (const COobNode* node = first; node != nullptr;
         node = CLinkedList<COobNode>::GetNext(node)) {
        nodes.push_back(node);
        Collect(node->GetFirstChild(), nodes);
    }
}

}  // namespace

class OrgTreeCtrlTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::ifstream in(std::string(SUITE_TEST_DIR) + "/units.oob");
        // Asserted here because every expected name and path in the tests comes from this file.
        ASSERT_TRUE(m_oob.Read(in));
    }
    const std::string& Side(int side) const {
        return CurrentGame().m_sideNames[static_cast<std::size_t>(side)];
    }

    COrderOfBattle m_oob;
};

TEST_F(OrgTreeCtrlTest, SplitBySideWithSideOneHidden) {
    COrgTreeCtrl tree("Organizations", &m_oob.GetTopLevel());
    tree.SetSplitBySide(true);
    tree.SetHideSide(1, true);
    tree.Fill();
    ASSERT_EQ(tree.GetRoots().size(), 1u);
    const platform::TreeItem* root = tree.GetRoots().front().get();
    EXPECT_EQ(root->GetText(), "Organizations");
    EXPECT_TRUE(root->IsExpanded());
    EXPECT_EQ(Texts(root), (std::vector<std::string>{Side(0), Side(1)}));
    const platform::TreeItem* side0 = root->GetChildren()[0].get();
    const platform::TreeItem* side1 = root->GetChildren()[1].get();
    EXPECT_TRUE(side0->IsExpanded());
    // Organisations only: the wagons and every unit are left out, side 1 stays empty.
    EXPECT_EQ(Texts(side0), (std::vector<std::string>{"First Army"}));
    EXPECT_TRUE(side0->GetChildren()[0]->GetChildren().empty());
    EXPECT_TRUE(side1->GetChildren().empty());
    EXPECT_EQ(NodeOf(side0->GetChildren()[0].get()), m_oob.FindByPath("1"));
    // The root, two sides and First Army make four. Hiding side 1 removes its contents but keeps
    // its own item.
    EXPECT_EQ(tree.GetCount(), 4u);
}

TEST_F(OrgTreeCtrlTest, UnitsSelectableGivesOrganisationsNoNode) {
    COrgTreeCtrl tree("Organizations", &m_oob.GetTopLevel());
    tree.SetUnitsSelectable(true);
    tree.CreateIndex();
    tree.Fill();
    const platform::TreeItem* root = tree.GetRoots().front().get();
    EXPECT_EQ(Texts(root), (std::vector<std::string>{"First Army", "Second Army", "American Wagons",
                                                     "British Wagons"}));
    platform::TreeItem* army = root->GetChildren()[0].get();
    EXPECT_EQ(Texts(army),
              (std::vector<std::string>{"Gen. Alpha", "Line Foot", "Horse", "Foot Battery",
                                        "Flying Battery", "Siege Gun"}));
    // An organisation is shown as a heading only: selecting it yields no unit, and looking up its
    // node finds no item, although the item is there.
    tree.SelectItem(army);
    EXPECT_EQ(tree.GetSelectedUnit(), nullptr);
    EXPECT_EQ(tree.FindUnit(m_oob.FindByPath("1")), nullptr);
    platform::TreeItem* foot = army->GetChildren()[1].get();
    tree.SelectItem(foot);
    EXPECT_EQ(tree.GetSelectedUnit(), m_oob.FindByPath("1.2"));
    EXPECT_EQ(tree.FindUnit(m_oob.FindByPath("1.2")), foot);
}

TEST_F(OrgTreeCtrlTest, UnitsTooGivesEveryItemItsNode) {
    COrgTreeCtrl tree("Organizations", &m_oob.GetTopLevel());
    tree.SetUnitsToo(true);
    tree.Fill();
    std::vector<const COobNode*> nodes;
    Collect(m_oob.GetTopLevel().GetFirst(), nodes);
    // One more than the nodes, for the root item, which stands for no node.
    EXPECT_EQ(tree.GetCount(), nodes.size() + 1);
    for (const COobNode* node : nodes) {
        const platform::TreeItem* item = tree.FindUnit(node);
        ASSERT_NE(item, nullptr) << node->m_name.c_str();
        EXPECT_EQ(NodeOf(item), node);
        EXPECT_EQ(item->GetText(), node->m_name.c_str());
    }
    tree.SelectItem(tree.GetRoots().front()->GetChildren()[1].get());
    EXPECT_EQ(tree.GetSelectedUnit(), m_oob.FindByPath("2"));
    // A fill after the order of battle changed starts afresh.
    m_oob.Clear();
    // Clearing the order of battle leaves the old items with addresses of nodes that are gone, so
    // the tree must be filled again before any lookup. Only the root is left.
    tree.Fill();
    EXPECT_EQ(tree.GetCount(), 1u);
}

TEST_F(OrgTreeCtrlTest, FindUnitAgreesWithAndWithoutTheTable) {
    COrderOfBattle oob;
    std::istringstream in(bench::BrigadeOrderOfBattle(750));
    ASSERT_TRUE(oob.Read(in));
    std::vector<const COobNode*> nodes;
    Collect(oob.GetTopLevel().GetFirst(), nodes);
    // Guards against a generated battle so small that the comparison would prove little.
    ASSERT_GT(nodes.size(), 1900u);
    for (bool selectable : {false, true}) {
        COrgTreeCtrl plain("Organizations", &oob.GetTopLevel());
        COrgTreeCtrl indexed("Organizations", &oob.GetTopLevel());
        // Both trees get the same options, so the index is the only difference between them. The
        // two unit options are set as opposites, one for each round.
        for (COrgTreeCtrl* tree : {&plain, &indexed}) {
            tree->SetSplitBySide(true);
            tree->SetUnitsSelectable(selectable);
            tree->SetUnitsToo(!selectable);
        }
        // The index is asked for before the fill, as in the other tests that use it.
        indexed.CreateIndex();
        plain.Fill();
        indexed.Fill();
        int found = 0;
        for (const COobNode* node : nodes) {
            const platform::TreeItem* a = plain.FindUnit(node);
            const platform::TreeItem* b = indexed.FindUnit(node);
            // Both searches must agree on a missing node as well as on a found one; the assertion
            // also keeps b from being null below.
            ASSERT_EQ(a == nullptr, b == nullptr) << node->m_name.c_str();
            if (a != nullptr) {
                ++found;
                EXPECT_EQ(a->GetText(), b->GetText());
                EXPECT_EQ(NodeOf(a), node);
                EXPECT_EQ(NodeOf(b), node);
            }
        }
        // Units-selectable leaves the organisations without a node.
        EXPECT_EQ(found == static_cast<int>(nodes.size()), !selectable);
    }
    COrgTreeCtrl tree("Organizations", &oob.GetTopLevel());
    tree.CreateIndex();
    tree.Fill();
    EXPECT_EQ(tree.FindUnit(nullptr), nullptr);
    EXPECT_EQ(tree.FindUnit(m_oob.FindByPath("1")), nullptr);  // a node of another tree
}

TEST_F(OrgTreeCtrlTest, ImagesFromTheSidesStrip) {
    SetPictureFolder(SUITE_DATA_DIR);
    COrgTreeCtrl tree("Organizations", &m_oob.GetTopLevel());
    EXPECT_FALSE(tree.LoadImages("Unregistered", 18, platform::kWhite));
    platform::Resources::Get().AddFile(platform::ResourceFile::kBitmap, "Sides1", "Sides1.bmp");
    platform::Resources::Get().AddFile(platform::ResourceFile::kBitmap, "Missing", "none.bmp");
    // The name is registered but its file does not exist, a different failure from the
    // unregistered name above.
    EXPECT_FALSE(tree.LoadImages("Missing", 18, platform::kWhite));
    ASSERT_TRUE(tree.LoadImages("Sides1", 18, platform::kWhite));
    ASSERT_NE(tree.GetImages(), nullptr);
    EXPECT_EQ(tree.GetImages()->GetCount(), 10);
    EXPECT_EQ(tree.GetImages()->GetCellSize(), (platform::Size{18, 18}));

    // Split by side: kinds 0 to 7, the sides 8 and 9; otherwise every node by its side.
    tree.SetSplitBySide(true);
    tree.SetUnitsToo(true);
    EXPECT_EQ(tree.GetImage(*m_oob.FindByPath("1")), 0);
    EXPECT_EQ(tree.GetImage(*m_oob.FindByPath("1.6")), 7);
    tree.SetSplitBySide(false);
    // The sides' pictures start at 8, so a node of side 1 gets 8 + 1 = 9.
    EXPECT_EQ(tree.GetImage(*m_oob.FindByPath("2.2")), 9);
    tree.SetSplitBySide(true);

    platform::Window host;
    // The other tests fill the tree without creating its control; a real window is needed here for
    // the screenshot.
    ASSERT_TRUE(host.Create({"Host", {0, 0, 260, 330}, platform::kStyleVisible, nullptr, 0}));
    ASSERT_TRUE(tree.CreateControl(host, 7, {5, 5, 250, 320}, "", platform::kControlTabStop));
    tree.Fill();
    for (const auto& side : tree.GetRoots().front()->GetChildren()) {
        for (const auto& army : side->GetChildren()) {
            // The gun selected below sits under an army, so the armies are opened to bring it into
            // view.
            tree.Expand(army.get(), true);
        }
    }
    tree.SelectItem(tree.FindUnit(m_oob.FindByPath("1.3")));
    Pump();
    EXPECT_TRUE(platform::SaveWindowShot(App(), host, ScreenshotPath("org-tree.png")));
    // The tree is declared before its host, so leaving the scope would destroy the host first.
    // Doing it by hand removes the control while its parent still exists.
    tree.Destroy();
    host.Destroy();
    // The picture folder is a global setting, put back so that later tests do not inherit this
    // one.
    SetPictureFolder(".");
}
