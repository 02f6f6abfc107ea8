#include "engine/OrderOfBattle.h"

#include <charconv>
#include <cstring>
#include <istream>

#include "engine/Gun.h"
#include "engine/Leader.h"
#include "engine/Organisation.h"
#include "engine/SupplyWagon.h"
#include "engine/TextWriter.h"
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
    m_topLevel.clear();
    m_nodes.RemoveAll();
    m_supplyWagons[0] = nullptr;
    m_supplyWagons[1] = nullptr;
    m_leaderCount = 0;
}

std::unique_ptr<COobNode> COrderOfBattle::CreateOobNode(int side, std::string_view letter,
                                                        COrganisation* parent) {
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
    node->m_place = static_cast<int>(m_topLevel.size()) + 1;
    COobNode* added = m_nodes.Append(std::move(node));
    m_topLevel.push_back(added);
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

COobNode* COrderOfBattle::FindByPath(const CText& path) const {
    std::string_view text = path;
    int place = 0;
    if (!ReadPathIndex(text, place) || place < 1 ||
        static_cast<std::size_t>(place) > m_topLevel.size()) {
        return nullptr;
    }
    COobNode* node = m_topLevel[static_cast<std::size_t>(place) - 1];
    while (!text.empty() && text.front() == '.') {
        // Below a node that is no organisation the rest of the path is ignored.
        if (node->GetType() >= kOobLeader) {
            return node;
        }
        text.remove_prefix(1);
        if (!ReadPathIndex(text, place)) {
            return nullptr;
        }
        node = static_cast<const COrganisation*>(node)->GetChild(place);
        if (!node) {
            return nullptr;
        }
    }
    return node;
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

int COrderOfBattle::PathDepth(const COobNode* node) const {
    // Nodes join their lists for good, so a node whose top-level ancestor is ours and that
    // has a place all the way up is in this tree.
    int depth = 0;
    const COobNode* top = nullptr;
    for (const COobNode* at = node; at; at = at->m_parent) {
        if (at->m_place < 1) {
            return 0;
        }
        ++depth;
        top = at;
    }
    if (!top || static_cast<std::size_t>(top->m_place) > m_topLevel.size() ||
        m_topLevel[static_cast<std::size_t>(top->m_place) - 1] != top) {
        return 0;
    }
    return depth;
}

namespace {

// The most characters one place of a path takes with its dot.
constexpr std::size_t kPlaceRoom = 11;

// Writes the dotted path of a node `depth` levels deep into `room` (depth * kPlaceRoom
// characters); answers its end. The places are found from the node up, so the path is built
// from the back of the room and moved to its front.
char* WritePlaces(const COobNode* node, int depth, char* room) {
    char* const back = room + static_cast<std::size_t>(depth) * kPlaceRoom;
    char* at = back;
    for (const COobNode* level = node; level; level = level->m_parent) {
        if (level != node) {
            *--at = '.';
        }
        for (auto place = static_cast<unsigned>(level->m_place); place != 0; place /= 10) {
            *--at = static_cast<char>('0' + place % 10);
        }
    }
    const auto length = static_cast<std::size_t>(back - at);
    std::memmove(room, at, length);
    return room + length;
}

}  // namespace

void COrderOfBattle::AppendPath(const COobNode* node, std::string& text) const {
    const int depth = PathDepth(node);
    if (depth == 0) {
        text += '0';
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(depth) * kPlaceRoom);
    const char* end = WritePlaces(node, depth, text.data() + start);
    text.resize(static_cast<std::size_t>(end - text.data()));
}

void COrderOfBattle::WritePath(const COobNode* node, CTextWriter& out) const {
    const int depth = PathDepth(node);
    if (depth == 0) {
        out << '0';
        return;
    }
    out.Commit(WritePlaces(node, depth, out.Room(static_cast<std::size_t>(depth) * kPlaceRoom)));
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
