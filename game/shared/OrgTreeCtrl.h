// COrgTreeCtrl: the order of battle as a tree: organisations, and optionally their leaders and
// units, with images from a bitmap resource and a table from a node to its item.
#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/LinkedList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeControl.h"

class COobNode;

// The owner sets the flags and calls Fill; the items reflect the order of battle at the last
// fill, so the owner fills again after nodes were made or deleted.
class COrgTreeCtrl : public platform::TreeControl {
public:
    // The top-level nodes are not owned and must outlive the tree (none: an empty tree).
    COrgTreeCtrl(std::string_view rootTitle, const CLinkedList<COobNode>* topLevel);

    // Each top-level node goes under an item of its side.
    void SetSplitBySide(bool split) { m_splitBySide = split; }
    // Leaders and units too; only they carry their node, organisations none.
    void SetUnitsSelectable(bool selectable) { m_unitsSelectable = selectable; }
    // Leaders and units too, every item with its node.
    void SetUnitsToo(bool unitsToo) { m_unitsToo = unitsToo; }
    // Leaves out the nodes of side 0 or 1.
    void SetHideSide(int side, bool hide);

    // Cuts images `width` pixels wide and as high as the registered bitmap, `mask` transparent,
    // and makes them the tree's images; false (the images kept) when the bitmap is not
    // registered or cannot be read.
    bool LoadImages(std::string_view name, int width, platform::Color mask);
    const platform::ImageList* GetImages() const { return m_images.get(); }
    // Makes the empty lookup table, which every fill fills.
    void CreateIndex();

    // Rebuilds the items: the root, the side items when split, then every node in list order.
    void Fill();
    // The node of the selected item, or none.
    COobNode* GetSelectedUnit() const;
    // The first item that carries the node, or none.
    platform::TreeItem* FindUnit(const COobNode* node) const;
    // Deletes an item with its children and their entries in the lookup table, so that FindUnit
    // no longer answers them.
    void DeleteNodeItem(platform::TreeItem* item);

    // The image of a node's item, negative for none: its kind when split by side, else 8 plus
    // its side.
    virtual int GetImage(const COobNode& node) const;

private:
    // The table's pairs come from one pool, freed at once when the table is replaced: a fill
    // makes thousands of them.
    struct Index {
        Index();
        std::pmr::monotonic_buffer_resource pool;
        std::pmr::unordered_map<const COobNode*, platform::TreeItem*> items;
    };

    void Insert(platform::TreeItem* parent, const COobNode& node);
    platform::TreeItem* SearchItems(const COobNode* node) const;

    std::string m_rootTitle;
    const CLinkedList<COobNode>* m_topLevel;  // not owned
    std::unique_ptr<platform::ImageList> m_images;
    std::unique_ptr<Index> m_index;
    bool m_splitBySide = false;
    bool m_unitsSelectable = false;
    bool m_unitsToo = false;
    bool m_hideSide[2] = {false, false};
};
