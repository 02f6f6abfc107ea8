#include "engine/OrderOfBattle.h"

#include <charconv>
#include <istream>

#include "engine/Gun.h"
#include "engine/Leader.h"
#include "engine/Organisation.h"
#include "engine/SupplyWagon.h"
#include "engine/Unit.h"

int SideOfWord(const CText& word) {
    if (word == "American" || word == "French") {
        return 0;
    }
    if (word == "British" || word == "Mexican" || word == "Indian") {
        return 1;
    }
    return -1;
}

void COrderOfBattle::Clear() {
    m_pathIndex = CPathIndex();
    m_nodes.RemoveAll();
    m_supplyWagons[0] = nullptr;
    m_supplyWagons[1] = nullptr;
    m_leaderCount = 0;
}

std::unique_ptr<COobNode> COrderOfBattle::CreateOobNode(int side, std::string_view letter,
                                                        COrganisation* parent) {
    // The new node may be linked below one of ours.
    m_pathIndex.m_valid = false;
    if (letter.size() != 1) {
        return nullptr;
    }
    switch (letter[0]) {
        case 'A':
            return std::make_unique<COrganisation>(side, parent, kOobArmy);
        case 'D':
            return std::make_unique<COrganisation>(side, parent, kOobDivision);
        case 'B':
            return std::make_unique<COrganisation>(side, parent, kOobBrigade);
        case 'R':
            return std::make_unique<COrganisation>(side, parent, kOobRegiment);
        case 'L':
            return std::make_unique<CLeader>(side, parent, m_leaderCount++, false);
        case 'K':
            return std::make_unique<CLeader>(side, parent, m_leaderCount++, true);
        case 'U':
            return std::make_unique<CUnit>(side, parent);
        case 'S':
            return std::make_unique<CSupplyWagon>(side, parent);
        case 'G':
            return std::make_unique<CGun>(side, parent);
        default:
            return nullptr;
    }
}

COobNode* COrderOfBattle::AppendTopLevel(std::unique_ptr<COobNode> node) {
    m_pathIndex.m_valid = false;
    COobNode* added = m_nodes.Append(std::move(node));
    if (added->GetType() == kOobSupplyWagon && (added->m_side == 0 || added->m_side == 1)) {
        m_supplyWagons[added->m_side] = static_cast<CSupplyWagon*>(added);
    }
    return added;
}

bool COrderOfBattle::Read(std::istream& in) {
    Clear();
    int version = 0;
    if (!(in >> version) || version != 1) {
        return false;
    }
    m_version = version;
    SkipLine(in);
    CText sideWord;
    CText letter;
    while (in >> sideWord) {
        const int side = SideOfWord(sideWord);
        if (side < 0 || !(in >> letter)) {
            return false;
        }
        std::unique_ptr<COobNode> node = CreateOobNode(side, letter, nullptr);
        if (!node || !node->Read(in, *this)) {
            return false;
        }
        AppendTopLevel(std::move(node));
    }
    return m_supplyWagons[0] && m_supplyWagons[1];
}

namespace {

// Reads a decimal index as a stream extraction of an int would: white space first, an optional
// sign, digits; false when there are none or the value does not fit.
bool ReadPathIndex(std::string_view& text, int& index) {
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at])) {
        ++at;
    }
    if (at < text.size() && text[at] == '+') {
        ++at;  // a sign after it fails below, as it fails the extraction
    }
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

void COrderOfBattle::IndexList(const CLinkedList<COobNode>& list,
                               std::vector<COobNode*>& nodes) const {
    for (COobNode& node : list) {
        nodes.push_back(&node);
        m_pathIndex.m_places[&node] = static_cast<int>(nodes.size());
        if (node.GetType() < kOobLeader) {
            const auto& children = static_cast<const COrganisation&>(node).m_children;
            IndexList(children, m_pathIndex.m_children[&node]);
        }
    }
}

const COrderOfBattle::CPathIndex& COrderOfBattle::GetPathIndex() const {
    if (!m_pathIndex.m_valid) {
        m_pathIndex = CPathIndex();
        IndexList(m_nodes, m_pathIndex.m_topLevel);
        m_pathIndex.m_valid = true;
    }
    return m_pathIndex;
}

COobNode* COrderOfBattle::FindByPath(const CText& path) const {
    const CPathIndex& index = GetPathIndex();
    std::string_view text = path;
    const std::vector<COobNode*>* list = &index.m_topLevel;
    for (;;) {
        int place = 0;
        if (!ReadPathIndex(text, place) || place < 1 ||
            static_cast<std::size_t>(place) > list->size()) {
            return nullptr;
        }
        COobNode* node = (*list)[static_cast<std::size_t>(place) - 1];
        if (text.empty() || text.front() != '.') {
            return node;
        }
        text.remove_prefix(1);
        // Below a node that is no organisation the rest of the path is ignored.
        const auto children = index.m_children.find(node);
        if (children == index.m_children.end()) {
            return node;
        }
        list = &children->second;
    }
}

COobNode* COrderOfBattle::FindByExactPath(const CText& path) const {
    COobNode* node = FindByPath(path);
    return node != nullptr && GetPath(node) == path ? node : nullptr;
}

CText COrderOfBattle::GetPath(const COobNode* node) const {
    std::string text;
    AppendPath(node, text);
    return CText(std::string_view(text));
}

void COrderOfBattle::AppendPath(const COobNode* node, std::string& text) const {
    const CPathIndex& index = GetPathIndex();
    std::vector<int>& places = m_pathPlaces;
    places.clear();
    for (const COobNode* at = node; at; at = at->m_parent) {
        const auto place = index.m_places.find(at);
        if (place == index.m_places.end()) {
            text += '0';
            return;
        }
        places.push_back(place->second);
    }
    if (places.empty()) {
        text += '0';
        return;
    }
    char digits[16];
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        if (place != places.rbegin()) {
            text += '.';
        }
        const auto end = std::to_chars(digits, digits + sizeof digits, *place).ptr;
        text.append(digits, end);
    }
}

void COrderOfBattle::CollectUnits(CUnitList& list) const {
    list.RemoveAll();
    for (COobNode& node : m_nodes) {
        node.CollectUnits(list);
    }
}

void COrderOfBattle::CollectOrganisations(CUnitList& list) const {
    list.RemoveAll();
    for (COobNode& node : m_nodes) {
        node.CollectOrganisations(list);
    }
}

void COrderOfBattle::FindByName(const CText& text, CUnitList& list) const {
    list.RemoveAll();
    for (COobNode& node : m_nodes) {
        node.FindByName(text, list);
    }
}

CSupplyWagon* COrderOfBattle::GetSupplyWagon(int side) const {
    return (side == 0 || side == 1) ? m_supplyWagons[side] : nullptr;
}
