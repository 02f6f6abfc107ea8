/*
 * Reads, writes and searches one organisation's subtree by recursion through its children. Reading
 * fills two parallel containers: the linked list owns the children and serves the walks, while the
 * vector finds a child by its place. Both must grow together, in file order, or dotted paths name
 * the wrong nodes.
 */
#include "engine/Organisation.h"

#include <istream>
#include <ostream>

bool COrganisation::Read(std::istream& in, COobNodeFactory& factory) {
    // Bounds the recursion: a top-level organisation has depth 0 and counts as 1, so depth 31
    // still passes and depth 32 fails.
    if (GetDepth() + 1 > kMaxNesting) {
        return false;
    }
    CText word;
    if (!ReadName(in) || !(in >> word) || word != "Begin") {
        return false;
    }
    for (;;) {
        if (!(in >> word)) {
            return true;  // the end of the file closes the organisation
        }
        if (word == "End") {
            return true;
        }
        std::unique_ptr<COobNode> child = factory.CreateOobNode(m_side, word, this);
        // An equal level is allowed: a brigade (2) takes brigades, regiments and the kinds from 4
        // up, but refuses a division (1). On failure this child is destroyed, while earlier
        // siblings stay.
        if (!child || child->GetType() < m_level || !child->Read(in, factory)) {
            return false;
        }
        // Taken before the append, so the first child gets 1; until then its place is 0 and it has
        // no path.
        child->m_place = static_cast<int>(m_childAt.size()) + 1;
        m_childAt.push_back(m_children.Append(std::move(child)));
    }
}

COobNode* COrganisation::GetChild(int place) const {
    return place >= 1 && static_cast<std::size_t>(place) <= m_childAt.size()
               ? m_childAt[static_cast<std::size_t>(place) - 1]
               : nullptr;
}

const char* COrganisation::GetLetter() const {
    static constexpr const char* kLetters[4] = {"A", "D", "B", "R"};
    return (m_level >= 0 && m_level < 4) ? kLetters[m_level] : "R";
}

bool COrganisation::Write(std::ostream& out, int indent) const {
    WriteIndent(out, indent);
    out << GetLetter() << ' ' << m_name << '\n';
    WriteIndent(out, indent + 1);
    out << "Begin\n";
    for (const COobNode& child : m_children) {
        child.Write(out, indent + 1);
    }
    WriteIndent(out, indent + 1);
    out << "End\n";
    // Child results can be ignored above because a stream error persists until here.
    return out.good();
}

COobNode* COrganisation::FindByIndex(std::istream& path) {
    return FindByIndexIn(m_children, path);
}

bool COrganisation::Contains(const COobNode* node, COobPath& path) const {
    return node == this || ListContains(m_children, node, path);
}

void COrganisation::CollectUnits(CUnitList& list) {
    for (COobNode& child : m_children) {
        child.CollectUnits(list);
    }
}

void COrganisation::CollectOrganisations(CUnitList& list) {
    list.Append(this);
    for (COobNode& child : m_children) {
        child.CollectOrganisations(list);
    }
}

void COrganisation::FindByName(const CText& text, CUnitList& list) {
    COobNode::FindByName(text, list);
    for (COobNode& child : m_children) {
        child.FindByName(text, list);
    }
}

void COrganisation::CollectLeaders(int side, CUnitList& list) {
    // Children are created with this organisation's side, so the whole subtree can be skipped.
    if (side != m_side) {
        return;
    }
    for (COobNode& child : m_children) {
        child.CollectLeaders(side, list);
    }
}

bool COrganisation::HasLeader() const {
    for (const COobNode& child : m_children) {
        if (child.GetType() == kOobLeader) {
            return true;
        }
    }
    return false;
}
