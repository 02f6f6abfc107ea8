// CLinkedList: the program's own list discipline, shared by every list of the battle model.
#pragma once

#include <cstddef>
#include <memory>

// The links a list node carries. Forward links end in null; backward links form a ring through
// the first node (the first node's backward link is the last node), so appending is constant time.
template <class Node>
struct CListLinks {
    Node* m_next = nullptr;
    Node* m_prev = nullptr;
};

// An intrusive list that owns its nodes. `Node` derives from CListLinks<Node>. Node addresses
// stay stable for as long as the node is in the list.
template <class Node>
class CLinkedList {
public:
    CLinkedList() = default;
    CLinkedList(const CLinkedList&) = delete;
    CLinkedList& operator=(const CLinkedList&) = delete;
    CLinkedList(CLinkedList&& other) noexcept : m_head(other.m_head) { other.m_head = nullptr; }
    CLinkedList& operator=(CLinkedList&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            m_head = other.m_head;
            other.m_head = nullptr;
        }
        return *this;
    }
    ~CLinkedList() { RemoveAll(); }

    bool IsEmpty() const { return m_head == nullptr; }
    Node* GetFirst() const { return m_head; }
    Node* GetLast() const { return m_head ? m_head->m_prev : nullptr; }
    static Node* GetNext(const Node* node) { return node->m_next; }
    // The node before `node`, or null for the first node.
    Node* GetPrevious(const Node* node) const { return node == m_head ? nullptr : node->m_prev; }
    std::size_t GetCount() const {
        std::size_t count = 0;
        for (Node* node = m_head; node; node = node->m_next) {
            ++count;
        }
        return count;
    }

    // Links the node after the last one and answers it.
    Node* Append(std::unique_ptr<Node> owned) { return InsertAfter(GetLast(), std::move(owned)); }

    // Links the node in front of the first one and answers it.
    Node* InsertFront(std::unique_ptr<Node> owned) {
        Node* node = owned.release();
        if (!m_head) {
            node->m_next = nullptr;
            node->m_prev = node;
        } else {
            node->m_next = m_head;
            node->m_prev = m_head->m_prev;
            m_head->m_prev = node;
        }
        m_head = node;
        return node;
    }

    // Links the node after `after` (at the front when `after` is null) and answers it.
    Node* InsertAfter(Node* after, std::unique_ptr<Node> owned) {
        if (!after) {
            return InsertFront(std::move(owned));
        }
        Node* node = owned.release();
        node->m_prev = after;
        node->m_next = after->m_next;
        Node* successor = after->m_next ? after->m_next : m_head;
        successor->m_prev = node;
        after->m_next = node;
        return node;
    }

    // Unlinks `node` from this list and hands it back to the caller.
    std::unique_ptr<Node> Unlink(Node* node) {
        Node* successor = node->m_next ? node->m_next : m_head;
        if (node->m_prev == node) {
            m_head = nullptr;
        } else {
            if (node == m_head) {
                m_head = node->m_next;
            } else {
                node->m_prev->m_next = node->m_next;
            }
            successor->m_prev = node->m_prev;
        }
        node->m_next = nullptr;
        node->m_prev = nullptr;
        return std::unique_ptr<Node>(node);
    }

    // Unlinks and frees `node`.
    void Remove(Node* node) { Unlink(node); }

    // Frees every node.
    void RemoveAll() {
        Node* node = m_head;
        m_head = nullptr;
        while (node) {
            Node* next = node->m_next;
            delete node;
            node = next;
        }
    }

    // Forward iteration over the nodes.
    class Iterator {
    public:
        explicit Iterator(Node* node) : m_node(node) {}
        Node& operator*() const { return *m_node; }
        Node* operator->() const { return m_node; }
        Iterator& operator++() {
            m_node = m_node->m_next;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        Node* m_node;
    };
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Node* m_head = nullptr;
};

// A node that points at an item it does not own.
template <class Item>
struct CItemNode : CListLinks<CItemNode<Item>> {
    explicit CItemNode(Item* item) : m_item(item) {}
    Item* m_item;
};

// A list of item pointers; the items are not owned.
template <class Item>
class CItemList : public CLinkedList<CItemNode<Item>> {
public:
    using Node = CItemNode<Item>;
    // Appends the item and answers its node.
    Node* Append(Item* item) { return CLinkedList<Node>::Append(std::make_unique<Node>(item)); }
    // Answers true when the item is in the list.
    bool Contains(const Item* item) const {
        for (const Node& node : *this) {
            if (node.m_item == item) {
                return true;
            }
        }
        return false;
    }
};
