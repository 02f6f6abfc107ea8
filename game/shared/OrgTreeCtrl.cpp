/*
 * Builds a tree of items from the linked nodes of the order of battle and leads from an item to
 * its node and back. Fill clears the tree and hands each top-level node to Insert, which calls
 * itself for the children. An item's data is the address of its node or 0, and selection, search
 * and deletion all work from that number. When CreateIndex has made a table, Insert fills it and
 * FindUnit answers from it alone; without one FindUnit walks the items. The flags are read while
 * filling, so they must be set before Fill.
 */
#include "game/shared/OrgTreeCtrl.h"

#include <cstdint>
#include <vector>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "engine/GameInfo.h"
#include "engine/OobNode.h"
#include "platform/ui/Resources.h"

namespace {

// The lookup table's size: enough for the largest orders of battle without rehashing.
constexpr std::size_t kIndexBuckets = 10240;

std::int64_t DataOf(const COobNode* node) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(node));
}

COobNode* NodeOf(std::int64_t data) {
    // The item's data is the node's address, as DataOf made it.
    return reinterpret_cast<COobNode*>(  // NOLINT(performance-no-int-to-ptr)
        static_cast<std::intptr_t>(data));
}

// Relies on the order of the kinds: those up to kOobRegiment are organisations, all later ones
// count as leaders or units.
bool IsOrganisation(const COobNode& node) {
    return node.GetType() <= kOobRegiment;
}

// Answers 0 for any side but 1, so the result can index a two-element array whatever the node
// holds.
int SideIndex(int side) {
    return side == 1 ? 1 : 0;
}

}  // namespace

COrgTreeCtrl::COrgTreeCtrl(std::string_view rootTitle, const CLinkedList<COobNode>* topLevel)
    : m_rootTitle(rootTitle), m_topLevel(topLevel) {}

void COrgTreeCtrl::SetHideSide(int side, bool hide) {
    if (side == 0 || side == 1) {
        m_hideSide[side] = hide;
    }
}

bool COrgTreeCtrl::LoadImages(std::string_view name, int width, platform::Color mask) {
    const std::optional<std::string> file =
        platform::Resources::Get().FindFile(platform::ResourceFile::kBitmap, name);
    if (!file || width <= 0) {
        return false;
    }
    const CDibImage image(PicturePath(*file));
    if (image.IsEmpty()) {
        return false;
    }
    m_images = std::make_unique<platform::ImageList>(image.ToSurface(), width, mask);
    SetImageList(m_images.get());
    return true;
}

COrgTreeCtrl::Index::Index() : items(&pool) {
    items.reserve(kIndexBuckets);
}

// A new table is empty, and FindUnit does not search the items while a table exists, so nodes are
// found only after the next Fill.
void COrgTreeCtrl::CreateIndex() {
    m_index = std::make_unique<Index>();
}

int COrgTreeCtrl::GetImage(const COobNode& node) const {
    return m_splitBySide ? node.GetType() : 8 + node.m_side;
}

void COrgTreeCtrl::Fill() {
    // A fresh table for the items about to be made.
    if (m_index != nullptr) {
        // The old entries point to items that DeleteAllItems is about to destroy, and emplace in
        // Insert would keep them in place of the new ones.
        CreateIndex();
    }
    // The root.
    DeleteAllItems();
    platform::TreeItem* root = InsertItem(nullptr, m_rootTitle);
    // The side items.
    platform::TreeItem* sides[2] = {nullptr, nullptr};
    if (m_splitBySide) {
        for (int side = 0; side < 2; ++side) {
            const std::string& name = CurrentGame().m_sideNames[static_cast<std::size_t>(side)];
            sides[side] = InsertItem(root, name.empty() ? "Unknown" : name, 0, 8 + side, 8 + side);
        }
    }
    // The nodes, in list order.
    if (m_topLevel != nullptr) {
        for (const COobNode* node = m_topLevel->GetFirst(); node != nullptr;
             node = CLinkedList<COobNode>::GetNext(node)) {
            // Without the split both side items stay null and the nodes hang directly from the
            // root. With it, a node whose side is neither 0 nor 1 goes under side 0.
            Insert(m_splitBySide ? sides[SideIndex(node->m_side)] : root, *node);
        }
    }
    // The root and each side open.
    Expand(root, true);
    for (platform::TreeItem* side : sides) {
        if (side != nullptr) {
            Expand(side, true);
        }
    }
}

void COrgTreeCtrl::Insert(platform::TreeItem* parent, const COobNode& node) {
    // The second test is needed because SideIndex turns other sides into 0: a node of side 2 would
    // vanish with side 0. Returning here leaves out the node's children as well.
    if (m_hideSide[SideIndex(node.m_side)] && (node.m_side == 0 || node.m_side == 1)) {
        return;
    }
    const bool organisation = IsOrganisation(node);
    if (!organisation && !m_unitsSelectable && !m_unitsToo) {
        return;
    }
    // While units are selectable an organisation's item gets data 0, even if m_unitsToo is set
    // too, so selecting it makes GetSelectedUnit answer none.
    const bool carriesNode = !(organisation && m_unitsSelectable);
    const int image = m_images != nullptr ? GetImage(node) : -1;
    platform::TreeItem* item =
        InsertItem(parent, std::string_view(node.m_name), carriesNode ? DataOf(&node) : 0,
                   image >= 0 ? image : -1, image >= 0 ? image : -1);
    if (carriesNode && m_index != nullptr) {
        m_index->items.emplace(&node, item);  // a node already there keeps its first item
    }
    // Organisations nest at most 32 deep, so the recursion is bounded.
    for (const COobNode* child = node.GetFirstChild(); child != nullptr;
         child = CLinkedList<COobNode>::GetNext(child)) {
        Insert(item, *child);
    }
}

COobNode* COrgTreeCtrl::GetSelectedUnit() const {
    const platform::TreeItem* item = GetSelection();
    return item != nullptr ? NodeOf(item->GetData()) : nullptr;
}

platform::TreeItem* COrgTreeCtrl::FindUnit(const COobNode* node) const {
    if (node == nullptr) {
        return nullptr;
    }
    // The table's answer is final: a node it lacks is not looked for among the items.
    if (m_index != nullptr) {
        const auto found = m_index->items.find(node);
        return found != m_index->items.end() ? found->second : nullptr;
    }
    return SearchItems(node);
}

void COrgTreeCtrl::DeleteNodeItem(platform::TreeItem* item) {
    if (item == nullptr) {
        return;
    }
    // The entries must go before DeleteItem, since this walk reads the data and children of items
    // that the deletion destroys.
    if (m_index != nullptr) {
        std::vector<const platform::TreeItem*> pending = {item};
        while (!pending.empty()) {
            const platform::TreeItem* next = pending.back();
            pending.pop_back();
            const auto found = m_index->items.find(NodeOf(next->GetData()));
            // The table keeps the first item of a node, so the entry found may belong to another
            // item outside this branch and must then stay.
            if (found != m_index->items.end() && found->second == next) {
                m_index->items.erase(found);
            }
            for (const auto& child : next->GetChildren()) {
                pending.push_back(child.get());
            }
        }
    }
    DeleteItem(item);
}

// Needs a node that is not null, which FindUnit sees to: a null would match the first item with
// data 0.
platform::TreeItem* COrgTreeCtrl::SearchItems(const COobNode* node) const {
    // Depth first from the root: an item, then its children, then its following siblings.
    const std::int64_t wanted = DataOf(node);
    std::vector<platform::TreeItem*> pending;
    for (auto it = GetRoots().rbegin(); it != GetRoots().rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        platform::TreeItem* item = pending.back();
        pending.pop_back();
        if (item->GetData() == wanted) {
            return item;
        }
        const auto& children = item->GetChildren();
        // Pushed last to first, because the stack hands back the latest entry first: children A, B
        // go in as B, A, so A and all below it are visited before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
    return nullptr;
}
