/*
 * Exercises an owning intrusive list whose ring is closed only backwards: the first node's m_prev
 * points to the last node, while the last node's m_next is null. The tests keep the raw pointers
 * that the insert calls return, and Values walks a list forward and checks the back links on the
 * way. The last test covers an item list, which leaves the caller's objects alone, and a list of
 * hex locations.
 */
#include "engine/LinkedList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/HexLocation.h"

namespace {

struct Node : CListLinks<Node> {
    explicit Node(int value) : m_value(value) {}
    int m_value;
};

using List = CLinkedList<Node>;

// Checks the ring-back invariant and answers the values in list order.
std::vector<int> Values(const List& list) {
    std::vector<int> values;
    const Node* first = list.GetFirst();
    if (!first) {
        return values;
    }
    const Node* previous = nullptr;
    for (const Node* node = first; node; node = node->m_next) {
        if (previous) {
            EXPECT_EQ(node->m_prev, previous);
        }
        values.push_back(node->m_value);
        previous = node;
    }
    // With one node, previous ends as first itself, so that node must point to itself.
    EXPECT_EQ(first->m_prev, previous) << "the first node links back to the last";
    return values;
}

}  // namespace

TEST(LinkedListTest, InsertFrontIntoEmptyListMakesTheNodeItsOwnBackLink) {
    List list;
    Node* node = list.InsertFront(std::make_unique<Node>(1));
    EXPECT_EQ(list.GetFirst(), node);
    EXPECT_EQ(node->m_prev, node);
    EXPECT_EQ(node->m_next, nullptr);
    list.InsertFront(std::make_unique<Node>(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
}

TEST(LinkedListTest, AppendInsertAfterAndRemoveKeepTheRing) {
    List list;
    Node* one = list.Append(std::make_unique<Node>(1));
    Node* three = list.Append(std::make_unique<Node>(3));
    list.InsertAfter(one, std::make_unique<Node>(2));
    list.InsertAfter(three, std::make_unique<Node>(4));
    // A null position means the front, so 0 goes before 1.
    list.InsertAfter(nullptr, std::make_unique<Node>(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.GetLast()->m_value, 4);
    EXPECT_EQ(list.GetCount(), 5u);

    list.Remove(list.GetLast());
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
    list.Remove(list.GetFirst());
    // 4 and 0 are gone by now, so the node after 1 is 2.
    list.Remove(one->m_next);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetPrevious(three), one);
    // The first node's m_prev leads to the last node, 3, yet GetPrevious must answer null for it.
    EXPECT_EQ(list.GetPrevious(one), nullptr);
}

TEST(LinkedListTest, RemovingTheFirstOfTwoLeavesTheSecondLinkedToItself) {
    List list;
    Node* first = list.Append(std::make_unique<Node>(1));
    Node* second = list.Append(std::make_unique<Node>(2));
    // Unlink gives the node back to the caller, so its value can still be read after it has left
    // the list.
    std::unique_ptr<Node> unlinked = list.Unlink(first);
    EXPECT_EQ(unlinked->m_value, 1);
    EXPECT_EQ(list.GetFirst(), second);
    EXPECT_EQ(second->m_prev, second);
    list.Remove(second);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(LinkedListTest, ItemAndHexListsDoNotOwnTheirItems) {
    int items[3] = {7, 8, 9};
    CItemList<int> list;
    for (int& item : items) {
        list.Append(&item);
    }
    EXPECT_TRUE(list.Contains(&items[1]));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(items[1], 8);

    CHexList hexes;
    hexes.Append(CHexLocation(3, 4));
    EXPECT_TRUE(hexes.Contains(CHexLocation(3, 4)));
    EXPECT_FALSE(hexes.Contains(CHexLocation(4, 3)));
}
