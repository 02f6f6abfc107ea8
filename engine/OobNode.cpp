/*
 * Supplies the order of battle's shared node behaviour: searching, walking up the parent links,
 * reading and writing names, and choosing display words. Parent links end in null at the top,
 * which is what stops the upward walks.
 */
#include "engine/OobNode.h"

#include <istream>
#include <ostream>

#include "engine/Organisation.h"

bool COobNode::Contains(const COobNode* node, COobPath&) const {
    return node == this;
}

void COobNode::CollectUnits(CUnitList& list) {
    list.Append(this);
}

// Matches any part of the name, case-sensitively; an empty text matches every node.
void COobNode::FindByName(const CText& text, CUnitList& list) {
    if (m_name.str().find(text.str()) != std::string::npos) {
        list.Append(this);
    }
}

// The walk starts at the node itself, so a node counts as its own superior; null gives false.
bool COobNode::IsSuperiorOf(const COobNode* node) const {
    for (const COobNode* at = node; at; at = at->m_parent) {
        if (at == this) {
            return true;
        }
    }
    return false;
}

bool COobNode::IsFirstChild() const {
    return m_parent && m_parent->GetFirstChild() == this;
}

int COobNode::GetDepth() const {
    int depth = 0;
    for (const COrganisation* at = m_parent; at; at = at->m_parent) {
        ++depth;
    }
    return depth;
}

const COobNode* FindCommandingOrganisation(const CUnitList& list, const COobNode* node) {
    if (node == nullptr) {
        return nullptr;
    }
    const COobNode* found = nullptr;
    int foundDepth = 0;
    for (const CUnitList::Node& item : list) {
        const COobNode* candidate = item.m_item;
        if (candidate == nullptr || !candidate->IsSuperiorOf(node)) {
            continue;
        }
        const int depth = candidate->GetDepth();
        // The deepest superior wins: of listed ancestors at depths 1 and 2, the one at 2 is
        // returned. Superiors of one node lie on a single chain, so equal depths can only mean the
        // same node listed twice.
        if (found == nullptr || depth >= foundDepth) {
            found = candidate;
            foundDepth = depth;
        }
    }
    return found;
}

bool COobNode::ReadName(std::istream& in) {
    // Drops the one blank that WriteName puts before the name, which would otherwise become part
    // of it.
    in.get();
    m_name.ReadLine(in);
    return !in.fail();
}

void COobNode::WriteName(std::ostream& out) const {
    out << ' ' << m_name << '\n';
}

const char* GetStrengthNoun(const COobNode* node, int count) {
    const bool one = count == 1;
    if (node && node->GetType() == kOobSupplyWagon) {
        return one ? "Supply" : "Supplies";
    }
    if (node && node->IsArtillery()) {
        return one ? "Gun" : "Guns";
    }
    return one ? "Man" : "Men";
}

// The order of the tests matters: a node that is both militia and light is called Militia.
const char* GetUnitClassName(const COobNode* node) {
    if (!node) {
        return "";
    }
    if (node->IsMilitia()) {
        return "Militia";
    }
    if (node->IsLight()) {
        return "Light";
    }
    if (node->IsGrenadier()) {
        return "Grenadiers";
    }
    if (node->IsNative()) {
        return "Indians";
    }
    return "";
}

void WriteIndent(std::ostream& out, int indent) {
    for (int i = 0; i < indent; ++i) {
        out << '\t';
    }
}
