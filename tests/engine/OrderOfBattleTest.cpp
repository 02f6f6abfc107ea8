/*
 * Checks reading, looking up, collecting and writing a two-sided tree of organisations, leaders,
 * units, guns and supply wagons. The fixture class reads small.oob into m_oob before each of its
 * tests, which reach nodes through At with dotted one-based paths such as 1.2.2.1. AllNodes and
 * Names flatten trees and lists so that whole results can be compared. The tests outside the
 * fixture class feed text put together in the test to Read, to mark which files it accepts and
 * which it refuses.
 */
#include "engine/OrderOfBattle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Gun.h"
#include "engine/Leader.h"
#include "engine/Organisation.h"
#include "engine/SupplyWagon.h"
#include "engine/Unit.h"

namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty text, which Read refuses for want of a version, so a missing fixture shows as a failed
// read.
std::string FixtureText(const char* name) {
    std::ifstream file(std::string(SUITE_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ReadText(COrderOfBattle& oob, const std::string& text) {
    std::istringstream in(text);
    return oob.Read(in);
}

// Every node of the tree, depth first, organisations before their children.
void AllNodes(const CLinkedList<COobNode>& list, std::vector<const COobNode*>& nodes) {
    // The vector is only appended to, so the recursive calls build one sequence. Only a
    // COrganisation is descended into; other nodes add just themselves.
    for (const COobNode& node : list) {
        nodes.push_back(&node);
        if (const auto* organisation = dynamic_cast<const COrganisation*>(&node)) {
            AllNodes(organisation->m_children, nodes);
        }
    }
}

std::vector<std::string> Names(const CUnitList& list) {
    std::vector<std::string> names;
    for (const auto& node : list) {
        names.push_back(node.m_item->m_name.str());
    }
    return names;
}

// Both supply wagons, so that a file's other records can be tested on their own.
const char* const kWagons = "American S 1 1 W0\nBritish S 1 2 W1\n";

class OrderOfBattleTest : public testing::Test {
protected:
    // gtest skips the test body after a fatal failure in SetUp, so the bodies can count on a tree
    // that was read in full.
    void SetUp() override { ASSERT_TRUE(ReadText(m_oob, FixtureText("small.oob"))); }
    // Each number is the one-based position among the siblings: 1.2 is the second child of the
    // first top-level node. The pointer belongs to the tree and is null when no node matches.
    COobNode* At(const char* path) const { return m_oob.FindByPath(path); }

    COrderOfBattle m_oob;
};

}  // namespace

TEST_F(OrderOfBattleTest, ReadsEveryKindWithItsFields) {
    const auto* army = dynamic_cast<const COrganisation*>(At("1"));
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->GetType(), kOobArmy);
    EXPECT_EQ(army->m_name, "First Army");
    EXPECT_EQ(army->m_side, 0);
    EXPECT_EQ(army->m_parent, nullptr);
    EXPECT_TRUE(army->HasLeader());

    const auto* alpha = dynamic_cast<const CLeader*>(At("1.1"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->m_number, 0);
    EXPECT_EQ(alpha->GetStrength(), 3);
    EXPECT_EQ(alpha->GetQuality(), 4);
    EXPECT_EQ(alpha->GetPicture(), 7);
    EXPECT_FALSE(alpha->IsNative());
    EXPECT_TRUE(alpha->IsFirstChild());
    EXPECT_EQ(alpha->m_parent, army);
    // Leader numbers run through the whole tree, not per organisation: Alpha has 0, Beta 1 and,
    // under the next top-level node, Gamma 3, which fits a count of 4.
    EXPECT_EQ(dynamic_cast<const CLeader*>(At("1.2.1"))->m_number, 1);

    const COobNode* regiment = At("1.2.2");
    EXPECT_EQ(regiment->GetType(), kOobRegiment);
    EXPECT_FALSE(regiment->HasLeader());
    const auto* militia = dynamic_cast<const CUnit*>(At("1.2.2.1"));
    ASSERT_NE(militia, nullptr);
    EXPECT_EQ(militia->m_parent, regiment);
    EXPECT_EQ(militia->GetStrength(), 400);
    EXPECT_EQ(militia->GetQuality(), 3);
    EXPECT_EQ(militia->GetWeapon(), 'M');
    EXPECT_EQ(militia->m_number, 11);
    EXPECT_EQ(militia->GetValue4(), 5);
    EXPECT_EQ(militia->GetPicture(), 21);
    EXPECT_TRUE(army->IsSuperiorOf(militia));
    // A node counts as its own superior, so a caller that wants a strict test must compare the
    // pointers too.
    EXPECT_TRUE(militia->IsSuperiorOf(militia));
    EXPECT_FALSE(militia->IsSuperiorOf(army));
    EXPECT_EQ(militia->GetDepth(), 3);

    const auto* gun = dynamic_cast<const CGun*>(At("1.3"));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetStrength(), 2);
    EXPECT_EQ(gun->GetQuality(), 3);
    EXPECT_EQ(gun->GetWeapon(), 'V');
    EXPECT_EQ(gun->m_number, 20);
    EXPECT_EQ(gun->GetPicture(), 30);
    EXPECT_TRUE(gun->IsArtillery());
    // A gun is artillery without having an arm, so the arm alone does not tell whether a node is
    // artillery.
    EXPECT_EQ(gun->GetArm(), -1);

    // "Mexican" is a side-1 word; a K leader leads native troops.
    const COobNode* division = At("2");
    EXPECT_EQ(division->m_side, 1);
    const COobNode* gamma = At("2.1");
    EXPECT_EQ(gamma->m_name, "Chief Gamma");
    EXPECT_EQ(gamma->m_side, 1);
    EXPECT_TRUE(gamma->IsNative());
    EXPECT_EQ(gamma->m_number, 3);
    EXPECT_EQ(m_oob.GetLeaderCount(), 4);

    ASSERT_NE(m_oob.GetSupplyWagon(0), nullptr);
    EXPECT_EQ(m_oob.GetSupplyWagon(0)->GetStrength(), 20);
    EXPECT_EQ(m_oob.GetSupplyWagon(0)->m_number, 1);
    EXPECT_EQ(m_oob.GetSupplyWagon(1)->m_name, "British Wagons");
    EXPECT_EQ(m_oob.GetSupplyWagon(2), nullptr);
}

TEST_F(OrderOfBattleTest, ArmWordsGiveArmAndFlags) {
    struct Case {
        const char* path;
        int arm;
        bool militia, light, grenadier, native, artillery;
        const char* className;
    };
    // The arm word sets two things: militia and plain infantry share kArmInfantry and differ only
    // in a flag, and the militia flag also goes with cavalry in 1.2.8. Path 1.2.10 is the tenth
    // child, so a path number may have more than one digit.
    const Case cases[] = {
        {"1.2.2.1", kArmInfantry, true, false, false, false, false, "Militia"},
        {"1.2.3", kArmInfantry, false, true, false, false, false, "Light"},
        {"1.2.4", kArmInfantry, false, false, true, false, false, "Grenadiers"},
        {"1.2.5", kArmInfantry, false, false, false, true, false, "Indians"},
        {"1.2.6", kArmInfantry, false, false, false, false, false, ""},
        {"1.2.7", kArmArtillery, false, false, false, false, true, ""},
        {"1.2.8", kArmCavalry, true, false, false, false, false, "Militia"},
        {"1.2.9", kArmCavalry, false, false, false, false, false, ""},
        {"1.2.10", kArmHorseArtillery, false, false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        const COobNode* unit = At(c.path);
        ASSERT_NE(unit, nullptr) << c.path;
        EXPECT_EQ(unit->GetArm(), c.arm) << c.path;
        EXPECT_EQ(unit->IsMilitia(), c.militia) << c.path;
        EXPECT_EQ(unit->IsLight(), c.light) << c.path;
        EXPECT_EQ(unit->IsGrenadier(), c.grenadier) << c.path;
        EXPECT_EQ(unit->IsNative(), c.native) << c.path;
        EXPECT_EQ(unit->IsArtillery(), c.artillery) << c.path;
        EXPECT_STREQ(GetUnitClassName(unit), c.className) << c.path;
    }
    // Lacking a bayonet does not imply a rifle: 1.2.3 has both traits, 1.2.5 only the first.
    EXPECT_TRUE(At("1.2.3")->IsRifle());
    EXPECT_TRUE(At("1.2.3")->HasNoBayonet());
    EXPECT_TRUE(At("1.2.5")->HasNoBayonet());
    EXPECT_FALSE(At("1.2.5")->IsRifle());
    EXPECT_TRUE(At("2.2")->IsSmallArms());
    EXPECT_STREQ(GetStrengthNoun(At("1.2.7"), 1), "Gun");
    EXPECT_STREQ(GetStrengthNoun(At("1.3"), 2), "Guns");
    EXPECT_STREQ(GetStrengthNoun(m_oob.GetSupplyWagon(0), 1), "Supply");
    EXPECT_STREQ(GetStrengthNoun(m_oob.GetSupplyWagon(0), 0), "Supplies");
    EXPECT_STREQ(GetStrengthNoun(At("1.2.3"), 1), "Man");
    EXPECT_STREQ(GetStrengthNoun(At("1.2.3"), 5), "Men");
}

TEST_F(OrderOfBattleTest, EveryNodeIsFoundByItsOwnPath) {
    std::vector<const COobNode*> nodes;
    AllNodes(m_oob.GetTopLevel(), nodes);
    // The 21 nodes are the 4 organisations and the 17 other nodes that the collector test counts.
    EXPECT_EQ(nodes.size(), 21u);
    for (const COobNode* node : nodes) {
        const CText path = m_oob.GetPath(node);
        EXPECT_EQ(m_oob.FindByPath(path), node) << path;
    }
    EXPECT_EQ(m_oob.GetPath(At("2.1")), "2.1");
    EXPECT_EQ(m_oob.GetPath(At("1.2.2.1")), "1.2.2.1");
    EXPECT_EQ(m_oob.GetPath(m_oob.GetSupplyWagon(1)), "4");

    // A path below a node that is no organisation answers the node itself.
    EXPECT_EQ(At("1.1.5"), At("1.1"));
    for (const char* nothing : {"0", "", "x", "5", "1.0", "1.9", "-1", "2.3", "1.2.2.2"}) {
        EXPECT_EQ(At(nothing), nullptr) << nothing;
    }
    COrderOfBattle other;
    std::unique_ptr<COobNode> stray = other.CreateOobNode(0, "U", nullptr);
    // A node that is not in this tree, and null, give 0. That path finds no node, since positions
    // start at 1, so it can stand for nothing.
    EXPECT_EQ(m_oob.GetPath(stray.get()), "0");
    EXPECT_EQ(m_oob.GetPath(nullptr), "0");
}

// Paths are looked up through an index of the tree; it must follow every change of the tree.
TEST_F(OrderOfBattleTest, PathsFollowTheTreeThroughChanges) {
    const COobNode* before = At("2.1");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(m_oob.GetPath(before), "2.1");
    // Read replaces the tree, so the old pointer must not be followed after this line; only a new
    // lookup gives a valid node.
    ASSERT_TRUE(ReadText(m_oob, FixtureText("small.oob")));
    const COobNode* after = At("2.1");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_name, "Chief Gamma");
    EXPECT_EQ(m_oob.GetPath(after), "2.1");

    const std::size_t count = m_oob.GetTopLevel().GetCount();
    COobNode* added = m_oob.AppendTopLevel(m_oob.CreateOobNode(1, "U", nullptr));
    // The new node goes last: with 4 top-level nodes before it, its path is 5.
    const CText path(std::to_string(count + 1));
    EXPECT_EQ(m_oob.GetPath(added), path);
    EXPECT_EQ(m_oob.FindByPath(path), added);

    // The number forms a stream extraction takes, and those it refuses.
    for (const char* same : {"2.1", " 2.1", "+2.1", "2.+1", "2. 1", "02.01", "2.1 .3", "2.1x"}) {
        EXPECT_EQ(At(same), after) << same;
    }
    // Signs may not be doubled, positions may not be negative, and a dot needs a number after it.
    // 4294967298 is 2 to the power of 32 plus 2, so a number cut to 32 bits would wrongly find
    // node 2.
    for (const char* nothing : {"+-2", "++2", "2..1", "2.-1", "2.", "99999999999", "4294967298"}) {
        EXPECT_EQ(At(nothing), nullptr) << nothing;
    }
    m_oob.Clear();
    EXPECT_EQ(At("1"), nullptr);
}

TEST_F(OrderOfBattleTest, CollectorsRunInDepthFirstFileOrder) {
    CUnitList list;
    list.Append(At("1"));  // the collectors empty the list first
    m_oob.CollectOrganisations(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"First Army", "First Brigade",
                                                     "First Regiment", "Second Division"}));
    m_oob.CollectUnits(list);
    // Leaders, guns and wagons count as units here; of the 21 nodes only the 4 organisations are
    // left out.
    EXPECT_EQ(list.GetCount(), 17u);
    EXPECT_EQ(list.GetFirst()->m_item->m_name, "Gen. Alpha");
    EXPECT_EQ(list.GetFirst()->m_next->m_next->m_item->m_name, "1st Militia");
    EXPECT_EQ(list.GetLast()->m_item->m_name, "British Wagons");
    // Matches part of a name and replaces the 17 entries still in the list.
    m_oob.FindByName("Battery", list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Foot Battery", "Flying Battery"}));
    // CollectLeaders starts at a node rather than at the whole tree. The list is emptied by hand
    // before each call, so this test does not show that it would clear old entries itself.
    list.RemoveAll();
    At("1")->CollectLeaders(0, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Gen. Alpha", "Col. Beta", "Maj. Delta"}));
    list.RemoveAll();
    At("1")->CollectLeaders(1, list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(OrderOfBattleTest, WrittenRecordsReadBackTheSame) {
    std::ostringstream written;
    written << "1\n";
    for (const COobNode& node : m_oob.GetTopLevel()) {
        // Write gives neither the version nor the side word, so both are put in front here; child
        // records take no side word in the file.
        written << (node.m_side == 0 ? "American " : "British ");
        ASSERT_TRUE(node.Write(written, 0));
    }
    const std::string text = written.str();
    // The L record holds strength 3, quality 4 and picture 7; the leader's number is not written.
    EXPECT_NE(text.find("American A First Army\n\tBegin\n\tL 3 4 7 Gen. Alpha\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tB First Brigade\n\t\tBegin\n"), std::string::npos);
    EXPECT_NE(text.find("\t\tR First Regiment\n\t\t\tBegin\n"), std::string::npos);
    EXPECT_NE(text.find("\t\tU 500 4 L R 12 6 22 Light Rifles\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t\tU 400 3 M M 11 5 21 1st Militia\n\t\t\tEnd\n"), std::string::npos);
    EXPECT_NE(text.find("\tG 2 3 V 20 30 Siege Gun\n"), std::string::npos);
    EXPECT_NE(text.find("British D Second Division\n\tBegin\n\tK 2 3 3 Chief Gamma\n"),
              std::string::npos);
    EXPECT_NE(text.find("American S 20 1 American Wagons\n"), std::string::npos);

    COrderOfBattle again;
    ASSERT_TRUE(ReadText(again, text));
    std::vector<const COobNode*> before;
    std::vector<const COobNode*> after;
    AllNodes(m_oob.GetTopLevel(), before);
    AllNodes(again.GetTopLevel(), after);
    ASSERT_EQ(before.size(), after.size());
    // Comparing the written lines covers the written fields of each node kind at once. m_number
    // needs its own check because leader records leave it out and it is assigned anew while
    // reading.
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::ostringstream a;
        std::ostringstream b;
        before[i]->Write(a, 0);
        after[i]->Write(b, 0);
        EXPECT_EQ(a.str(), b.str());
        EXPECT_EQ(before[i]->m_number, after[i]->m_number);
    }

    CUnit unknownArm(0, nullptr);
    // An arm outside the known ones is written as the word U, and the unset weapon leaves a blank
    // between its two separators.
    unknownArm.m_arm = 7;
    std::ostringstream line;
    unknownArm.Write(line, 1);
    EXPECT_EQ(line.str(), "\tU 0 0 U   0 0 0 \n");
}

TEST_F(OrderOfBattleTest, ReadingAgainReplacesTheTree) {
    const std::size_t count = m_oob.GetTopLevel().GetCount();
    ASSERT_TRUE(ReadText(m_oob, FixtureText("small.oob")));
    EXPECT_EQ(m_oob.GetTopLevel().GetCount(), count);
    // The count is 4 and not 8, and Alpha is 0 again, so leader numbering restarts with each read.
    EXPECT_EQ(m_oob.GetLeaderCount(), 4);
    EXPECT_EQ(At("1.1")->m_number, 0);
    EXPECT_EQ(At("2.1")->m_name, "Chief Gamma");
    m_oob.Clear();
    EXPECT_TRUE(m_oob.GetTopLevel().IsEmpty());
    EXPECT_EQ(m_oob.GetSupplyWagon(0), nullptr);
    EXPECT_EQ(m_oob.GetLeaderCount(), 0);
}

TEST(OrderOfBattleReadTest, AcceptsWhatTheFormatAllows) {
    std::string crlf;
    for (char c : FixtureText("small.oob")) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    std::string deep = std::string("1\n") + kWagons;
    // Builds exactly kMaxNesting nested regiments, the deepest tree allowed. Only the first line
    // has a side word, as a child record has none, and no End lines follow because the end of the
    // file closes them all.
    for (int level = 0; level < COrganisation::kMaxNesting; ++level) {
        deep += level == 0 ? "American R Deep\n" : "R Deep\n";
        deep += "Begin\n";
    }
    const std::string cases[] = {
        crlf,
        // Same-level organisations nest; regiments, leaders and units sit in a brigade.
        std::string("1\n") + kWagons + "American B Brigade\nBegin\nR Regiment\nBegin\nEnd\n" +
            "L 1 1 1 Leader\nU 100 3 I M 1 1 1 Unit\nB Inner\nBegin\nEnd\nEnd\n",
        // The end of the file closes an open organisation.
        std::string("1\n") + kWagons + "Indian B Open\nBegin\nU 100 3 I M 1 1 1 Unit",
        deep,
    };
    for (const std::string& text : cases) {
        COrderOfBattle oob;
        EXPECT_TRUE(ReadText(oob, text)) << text.substr(0, 80);
    }
    COrderOfBattle oob;
    // The loop shows only that the text is accepted; this checks that no carriage return stays in
    // a name.
    ASSERT_TRUE(ReadText(oob, crlf));
    EXPECT_EQ(oob.FindByPath("1.2.3")->m_name, "Light Rifles");
}

TEST(OrderOfBattleReadTest, RefusesMalformedFiles) {
    std::string tooDeep = std::string("1\n") + kWagons;
    // Running up to and including kMaxNesting makes one level more than the deepest text accepted
    // above.
    for (int level = 0; level <= COrganisation::kMaxNesting; ++level) {
        tooDeep += level == 0 ? "American R Deep\n" : "R Deep\n";
        tooDeep += "Begin\n";
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"version 2", "2\nAmerican S 1 1 W0\nBritish S 1 2 W1\n"},
        {"no version", ""},
        {"no side-1 wagon", "1\nAmerican S 1 1 W0\n"},
        {"a wagon inside an organisation only",
         "1\nAmerican S 1 1 W0\nBritish B X\nBegin\nS 1 2 W1\nEnd\n"},
        {"unknown side word", std::string("1\n") + kWagons + "Prussian S 1 3 W\n"},
        {"unknown letter", std::string("1\n") + kWagons + "American X 1 3 W\n"},
        {"unknown child letter",
         std::string("1\n") + kWagons + "American B X\nBegin\nQ 1 1 1 Q\nEnd\n"},
        {"arm word X", std::string("1\n") + kWagons + "American U 100 3 X M 1 1 1 Unit\n"},
        {"division in a brigade",
         std::string("1\n") + kWagons + "American B X\nBegin\nD Y\nBegin\nEnd\nEnd\n"},
        {"no Begin", std::string("1\n") + kWagons + "American B X\nStart\nEnd\n"},
        {"broken number", std::string("1\n") + kWagons + "American L 1 x 1 Leader\n"},
        {"nesting too deep", tooDeep},
    };
    for (const auto& c : cases) {
        COrderOfBattle oob;
        EXPECT_FALSE(ReadText(oob, c.text)) << c.what;
    }
}
