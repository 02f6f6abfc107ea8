// COobNode: the base of the order of battle's node kinds.
#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/LinkedList.h"
#include "engine/Text.h"

class COobNode;
class COobNodeFactory;
class COrganisation;

// Node kinds as GetType answers them: organisation levels 0 to 3, then the placeable kinds.
enum OobType : int {
    kOobArmy = 0,
    kOobDivision = 1,
    kOobBrigade = 2,
    kOobRegiment = 3,
    kOobLeader = 4,
    kOobUnit = 5,
    kOobSupplyWagon = 6,
    kOobGun = 7,
};

// Arm classes of a combat unit.
enum OobArm : int {
    kArmInfantry = 0,
    kArmArtillery = 1,
    kArmCavalry = 2,
    kArmHorseArtillery = 3,
};

// A list of node pointers; the nodes are not owned.
using CUnitList = CItemList<COobNode>;

// The 1-based child indices that name a node from the top-level list down, first index first.
using COobPath = std::vector<int>;

// One node of the order of battle. Nodes live in their owner's list (the order of battle's
// top-level list or an organisation's children) and are named in files by their dotted path.
class COobNode : public CListLinks<COobNode> {
public:
    COobNode(int side, COrganisation* parent) : m_side(side), m_parent(parent) {}
    COobNode(const COobNode&) = delete;
    COobNode& operator=(const COobNode&) = delete;
    virtual ~COobNode() = default;

    // 0 to 3 for an organisation (its level), 4 leader, 5 unit, 6 supply wagon, 7 gun.
    virtual int GetType() const = 0;
    // Reads the record body after the letter; `factory` creates child nodes. False on failure.
    [[nodiscard]] virtual bool Read(std::istream& in, COobNodeFactory& factory) = 0;
    // Writes the record in the form Read takes, after `indent` tabs; false when the stream failed.
    virtual bool Write(std::ostream& out, int indent) const = 0;
    // A unit's value; 0 for other kinds.
    virtual int GetValue4() const { return 0; }
    // Resolves the rest of a dotted path among the children; other kinds answer themselves.
    virtual COobNode* FindByIndex(std::istream&) { return this; }
    // True when `node` is this node or lies below it; pushes the child indices in front of `path`.
    virtual bool Contains(const COobNode* node, COobPath& path) const;
    // Appends every placeable or wagon node at or below this one, depth first.
    virtual void CollectUnits(CUnitList& list);
    // Appends every organisation at or below this one, an organisation before its children.
    virtual void CollectOrganisations(CUnitList&) {}
    // Appends every node at or below this one whose name contains `text`.
    virtual void FindByName(const CText& text, CUnitList& list);
    // Appends every leader of `side` at or below this one.
    virtual void CollectLeaders(int, CUnitList&) {}
    // Command rating, strength or wagons by kind; 0 otherwise.
    virtual int GetStrength() const { return 0; }
    // Leadership or quality by kind; 0 otherwise.
    virtual int GetQuality() const { return 0; }
    // The weapon letter of a unit or gun; a blank otherwise.
    virtual char GetWeapon() const { return ' '; }
    // A unit's arm class; -1 otherwise.
    virtual int GetArm() const { return -1; }
    virtual bool IsArtillery() const { return false; }
    virtual bool IsRifle() const { return false; }
    virtual bool HasNoBayonet() const { return false; }
    virtual bool IsSmallArms() const { return false; }
    // An organisation's first child; null otherwise.
    virtual COobNode* GetFirstChild() const { return nullptr; }
    // True for the kinds that can be placed on the map as counters: leaders, units, guns.
    virtual bool IsPlaceable() const { return false; }
    // True for an organisation with a leader among its direct children.
    virtual bool HasLeader() const { return false; }
    virtual bool IsMilitia() const { return false; }
    virtual bool IsLight() const { return false; }
    virtual bool IsGrenadier() const { return false; }
    // A native unit, or a leader of native troops.
    virtual bool IsNative() const { return false; }
    // Face or counter picture number; 0 otherwise.
    virtual int GetPicture() const { return 0; }

    // A copy of the name.
    CText GetName() const { return m_name; }
    // True when this node is `node` or one of its ancestors.
    bool IsSuperiorOf(const COobNode* node) const;
    // True when the node has a parent and is its first child.
    bool IsFirstChild() const;
    // The number of organisations above this node.
    int GetDepth() const;
    // Skips exactly one character and reads the rest of the line as the name.
    [[nodiscard]] bool ReadName(std::istream& in);
    // A blank, the name and a line end.
    void WriteName(std::ostream& out) const;

    int m_side;
    CText m_name;
    COrganisation* m_parent;  // not owned; null at the top level
    int m_number = 0;
    // The 1-based place among its siblings, given when the node joins its list; 0 before.
    int m_place = 0;
};

// Of the organisations in `list`, the deepest that is `node` or one of its superiors; a later
// entry replaces an earlier one of equal or lower depth. Null when none is, or for a null node.
const COobNode* FindCommandingOrganisation(const CUnitList& list, const COobNode* node);

// "Supply"/"Supplies" for a wagon, "Gun"/"Guns" for artillery, "Man"/"Men" otherwise.
const char* GetStrengthNoun(const COobNode* node, int count);
// "Militia", "Light", "Grenadiers" or "Indians" by the node's flags in that order; else empty.
const char* GetUnitClassName(const COobNode* node);

// Writes `indent` tab characters.
void WriteIndent(std::ostream& out, int indent);

// Makes the nodes of the order-of-battle file's records, so that an organisation reads its
// children without knowing who numbers them.
class COobNodeFactory {
public:
    virtual ~COobNodeFactory() = default;
    // A new node for a letter word ("A", "D", "B", "R", "L", "K", "U", "S", "G") with an empty
    // name; null for any other word.
    virtual std::unique_ptr<COobNode> CreateOobNode(int side, std::string_view letter,
                                                    COrganisation* parent) = 0;
};

// The node at the 1-based index read from `path` in `list`, resolving the rest of the path
// below it after a "."; null for a missing, zero or too large index.
COobNode* FindByIndexIn(const CLinkedList<COobNode>& list, std::istream& path);
// True when `node` is in `list` or below one of its nodes; pushes the indices in front of `path`.
bool ListContains(const CLinkedList<COobNode>& list, const COobNode* node, COobPath& path);
