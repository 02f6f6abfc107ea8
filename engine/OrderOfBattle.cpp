#include "engine/OrderOfBattle.h"

#include <istream>
#include <sstream>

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

COobNode* COrderOfBattle::FindByPath(const CText& path) const {
    std::istringstream in(path.str());
    return FindByIndexIn(m_nodes, in);
}

CText COrderOfBattle::GetPath(const COobNode* node) const {
    COobPath path;
    if (!node || !ListContains(m_nodes, node, path)) {
        return CText("0");
    }
    std::ostringstream text;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            text << '.';
        }
        text << path[i];
    }
    return CText(text);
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
