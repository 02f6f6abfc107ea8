/*
 * Checks how campaign files are read, written and analysed through CCampaignData. The texts come
 * from files on disk or are put together from kHeader, BranchText and kTerminal; ReadText feeds
 * them to Read and Written returns what Write makes of the result, so many tests compare the two
 * ends of a round trip. Situations and BranchAt then reach into the list to check single fields
 * and links. The words that name the sides depend on a game row chosen with FillGameValues, which
 * is state outside the campaign, so the fixture sets it back after each test.
 */
#include "campaign_editor/CampaignData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/TerminalSituation.h"
#include "engine/GameInfo.h"

namespace {

// Binary mode keeps line ends untranslated, which the byte-for-byte comparison needs. A file that
// cannot be opened marks the test as failed but does not stop it; the caller then gets an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Written(const CCampaignData& campaign) {
    std::ostringstream out;
    campaign.Write(out);
    return out.str();
}

// Also checks that Read reports its result in two ways that agree, the returned bool and the
// stream's fail state. A successful Read must therefore leave the stream unfailed even when it has
// run to the end of the text.
bool ReadText(CCampaignData& campaign, const std::string& text) {
    std::istringstream in(text);
    const bool read = campaign.Read(in);
    EXPECT_EQ(read, !in.fail());
    return read;
}

// The pointers lead into the campaign's own list and keep its order, so they must not be used once
// the campaign is read again or destroyed.
std::vector<const CSituation*> Situations(const CCampaignData& campaign) {
    std::vector<const CSituation*> situations;
    for (const CSituation& situation : campaign.m_situations) {
        situations.push_back(&situation);
    }
    return situations;
}

// A wrong index or a situation that is not a branch throws, from at() or from the cast to a
// reference, so the test fails instead of going on with a bad object. The reference outlives the
// temporary vector because it refers to the situation itself.
const CBranchSituation& BranchAt(const CCampaignData& campaign, std::size_t index) {
    return dynamic_cast<const CBranchSituation&>(*Situations(campaign).at(index));
}

// A branch in the file's own form: side 0 choices A1.., side 1 choices B1.., every follow-up the
// branch itself.
std::string BranchText(const std::string& name, int rows, int columns,
                       const std::vector<int>& payoffs) {
    // The name ends at the first blank and the rest of the line is the description, so name must
    // be a single word. A line of four blanks followed by an empty line is a text block with
    // nothing in it.
    std::string text = "Branch: " + name + " About " + name + "\n    map.bmp\n    \n\n";
    for (int c = 0; c < columns; ++c) {
        text += "American: A" + std::to_string(c + 1) + "\n    map.bmp\n    \n\n";
    }
    for (int r = 0; r < rows; ++r) {
        text += "British: B" + std::to_string(r + 1) + "\n    map.bmp\n    \n\n";
    }
    text += "Outcome:\n";
    // The cells go row by row, and their number comes from payoffs alone, not from rows times
    // columns, so a caller can build a branch that is short of cells. For name B and payoff 7 the
    // line is "s.scn/ 7 B B B B B", followed by two empty blocks, one description for each side.
    for (int payoff : payoffs) {
        text += "s.scn/ " + std::to_string(payoff);
        for (int result = 0; result < kBattleResultCount; ++result) {
            text += " " + name;
        }
        text += "\n    \n\n    \n\n";
    }
    return text;
}

const std::string kHeader = "CampaignData: Title\n    map.bmp\n    \n\n";
// The name here is End, which hand-written outcome lines below use as their follow-up; "The end"
// is the description.
const std::string kTerminal = "Terminal: End The end\n    map.bmp\n    \n\n";

// Restores the game's own row after a test that chooses another.
class CampaignDataTest : public testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so a game chosen halfway through a loop
    // does not reach the next test.
    void TearDown() override { FillGameValues(kThisGameIndex); }
};

}  // namespace

TEST_F(CampaignDataTest, FilesReadAndWriteBackByteForByte) {
    for (const std::string& path : {std::string(SUITE_SOURCE_DIR) + "/data/demo.cpd",
                                    std::string(SUITE_TEST_DIR) + "/small.cpd"}) {
        SCOPED_TRACE(path);
        const std::string text = ReadFile(path);
        CCampaignData campaign;
        ASSERT_TRUE(ReadText(campaign, text));
        EXPECT_FALSE(campaign.StoppedEarly());
        // This holds only for files already in the writer's own layout: another indentation or
        // line end would be read but written differently.
        EXPECT_EQ(Written(campaign), text);
    }
}

TEST_F(CampaignDataTest, DemoCampaignIsPlayable) {
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, ReadFile(std::string(SUITE_SOURCE_DIR) + "/data/demo.cpd")));
    EXPECT_EQ(campaign.FindSaddlePoint(), nullptr);
    EXPECT_EQ(campaign.FindDominance(), nullptr);
    int branches = 0;
    int terminals = 0;
    for (const CSituation& situation : campaign.m_situations) {
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        // Whatever is not a branch counts as a terminal, so the two totals together cover the
        // whole list.
        if (!branch) {
            ++terminals;
            continue;
        }
        ++branches;
        EXPECT_GE(branch->GetRows(), 2);
        EXPECT_GE(branch->GetColumns(), 2);
        for (int row = 0; row < branch->GetRows(); ++row) {
            for (int column = 0; column < branch->GetColumns(); ++column) {
                // An empty scenario name fails here too, because the path is then the data folder
                // itself and not a regular file.
                const CText& scenario = branch->GetOutcome(row, column)->m_scenario;
                EXPECT_TRUE(std::filesystem::is_regular_file(
                    std::filesystem::path(SUITE_SOURCE_DIR) / "data" / scenario.str()))
                    << "the demo campaign names a scenario the module lacks: " << scenario;
            }
        }
    }
    EXPECT_EQ(branches, 3);
    EXPECT_EQ(terminals, 3);
}

TEST_F(CampaignDataTest, ReadsTheFieldsOfEveryKind) {
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, ReadFile(std::string(SUITE_TEST_DIR) + "/small.cpd")));
    EXPECT_EQ(campaign.m_title, "Small");
    EXPECT_EQ(campaign.m_map, "small.bmp");
    EXPECT_TRUE(campaign.m_description.IsEmpty());
    const std::vector<const CSituation*> situations = Situations(campaign);
    ASSERT_EQ(situations.size(), 3u);

    const CBranchSituation& start = BranchAt(campaign, 0);
    EXPECT_EQ(start.m_name, "Start");
    EXPECT_TRUE(start.m_description.IsEmpty());
    EXPECT_EQ(start.m_map, "start.bmp");  // the empty description did not swallow the map line
    // Two side-0 choices and three side-1 choices: three rows of two outcomes.
    ASSERT_EQ(start.GetRows(), 3);
    ASSERT_EQ(start.GetColumns(), 2);
    // A choice name may contain blanks, unlike a situation name, so its description stands in the
    // text block below and not on the same line.
    EXPECT_EQ(start.GetChoices(0).GetLast()->m_name, "East road");
    EXPECT_EQ(start.GetChoices(0).GetLast()->m_description, "By the river.");
    EXPECT_EQ(start.GetChoices(1).GetFirst()->m_map, "hold.bmp");
    const char* scenarios[] = {"a.scn", "b.scn", "c.scn", "d.scn", "", "f.scn"};
    // The third and fourth payoffs are the two ends of the 32-bit range and must be accepted. The
    // lower one is written as a difference because 2147483648 does not fit an int.
    const int payoffs[] = {1, -2, 2147483647, -2147483647 - 1, 0, 6};
    for (int cell = 0; cell < 6; ++cell) {
        // Cells are counted along the rows: cell 3 is row 1, column 1, with scenario d.scn and the
        // lowest payoff. Cell 4 shows that an outcome may have no scenario name.
        const CCampaignOutcome* outcome = start.GetOutcome(cell / 2, cell % 2);
        EXPECT_EQ(outcome->m_scenario, scenarios[cell]);
        EXPECT_EQ(outcome->m_payoff, payoffs[cell]);
    }
    const CCampaignOutcome* second = start.GetOutcome(0, 1);
    EXPECT_EQ(second->m_descriptions[0], "Side 0 text.");
    EXPECT_TRUE(second->m_descriptions[1].IsEmpty());
    EXPECT_EQ(start.GetOutcome(1, 0)->m_descriptions[1], "Side 1 text.");

    const CSituation* unnamed = situations[1];
    EXPECT_TRUE(unnamed->IsTerminal());
    EXPECT_TRUE(unnamed->m_name.IsEmpty());
    EXPECT_EQ(unnamed->m_map, "empty.bmp");
    // Follow-ups by battle result, resolved by name; "" names the unnamed situation.
    const CSituation* expected[] = {unnamed, unnamed, situations[2], situations[2], situations[0]};
    for (int result = 0; result < kBattleResultCount; ++result) {
        // Results 0 to 3 lead to situations that stand later in the file than this branch, so
        // links can be resolved only after those have been read. Result 4 leads back to the branch
        // itself.
        EXPECT_EQ(second->m_targets[result], expected[result]) << "result " << result;
    }
}

TEST_F(CampaignDataTest, LongTextsWrapAtTheFirstBlankAfterSixtyCharacters) {
    // Gives 269 characters. The first line holds word0 to word9 with 59 characters, one short of
    // the limit, so it also takes word10 and breaks at 66. The next three lines take nine words
    // each, 62 characters, and the last takes two: five lines in all.
    std::string words;
    for (int i = 0; i < 40; ++i) {
        words += (i ? " word" : "word") + std::to_string(i);
    }
    CCampaignData campaign;
    campaign.m_description = CText(words);
    const std::string text = Written(campaign);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // title
    std::getline(lines, line);  // map
    int blockLines = 0;
    while (std::getline(lines, line) && !line.empty()) {
        ++blockLines;
        ASSERT_EQ(line.compare(0, 4, "    "), 0) << line;
        const std::string body = line.substr(4);
        // The last blank must lie before position 60, or the writer would have passed a place
        // where it had to break. The block's final line, which is followed by the empty line, is
        // exempt because it may be short.
        const std::size_t lastBlank = body.rfind(' ');
        // The line broke at the first blank met once it held 60 characters.
        if (lines.peek() != '\n') {
            EXPECT_GE(body.size(), 60u) << body;
            EXPECT_LT(lastBlank, 60u) << body;
        }
    }
    EXPECT_GT(blockLines, 3);
    CCampaignData reread;
    ASSERT_TRUE(ReadText(reread, text));
    // The reader puts one blank back at each line break, in place of the one the writer broke at.
    EXPECT_EQ(reread.m_description, CText(words));
}

TEST_F(CampaignDataTest, LineEndsTypedIntoTextsSurviveASaveAndARead) {
    const CText typed = "First paragraph.\r\n\r\nSecond\tparagraph.\n\nThird.";
    // Each carriage return, line feed and tab becomes one blank, so "\r\n\r\n" turns into four.
    // Left as typed, the empty line would end the text block in the file. The run of four survives
    // because the whole text has 45 characters and does not wrap.
    const CText expected = "First paragraph.    Second paragraph.  Third.";
    // The run of 70 blanks falls where the line breaks, after 60 characters, and shrinks to the
    // single blank that a break stands for.
    const CText spacedRead = CText(std::string(60, 'x') + " tail");
    // A run of blanks where a line breaks would otherwise write a line of blanks only.
    const CText spaced = CText(std::string(60, 'x') + std::string(70, ' ') + "tail");
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, kHeader + BranchText("Loop", 1, 1, {0}) + kTerminal));
    campaign.m_description = typed;
    CSituation* branch = campaign.m_situations.GetFirst();
    branch->m_background = spaced;
    CCampaignOutcome* outcome = BranchAt(campaign, 0).GetOutcome(0, 0);
    outcome->m_descriptions[0] = typed;
    outcome->m_descriptions[1] = spaced;

    CCampaignData reread;
    ASSERT_TRUE(ReadText(reread, Written(campaign)));
    // The terminal behind the branch must still be found: a text that ended its block too soon
    // would spill into what follows it.
    ASSERT_EQ(Situations(reread).size(), 2u);
    EXPECT_FALSE(reread.StoppedEarly());
    EXPECT_EQ(reread.m_description, expected);
    EXPECT_EQ(reread.m_situations.GetFirst()->m_background, spacedRead);
    const CCampaignOutcome* reread0 = BranchAt(reread, 0).GetOutcome(0, 0);
    EXPECT_EQ(reread0->m_descriptions[0], expected);
    EXPECT_EQ(reread0->m_descriptions[1], spacedRead);
}

TEST_F(CampaignDataTest, RefusesWhatItCannotRead) {
    // One character more than the 1023 that FieldsAtTheirLimitsAreRead accepts.
    const std::string overlong(1024, 'x');
    const std::string outcomeTail = "/ 0 End End End End End\n    \n\n    \n\n";
    // Ends just before the first outcome line, so each case can add its own. The choices are one
    // by one, so a single outcome completes the branch, and kTerminal supplies the End that the
    // follow-ups name; what is left to refuse is the one field under test.
    const std::string oneByOne =
        "Branch: B B\n    map.bmp\n    \n\nAmerican: A\n    map.bmp\n    \n\n"
        "British: Z\n    map.bmp\n    \n\nOutcome:\n";
    // Cutting 9 characters from oneByOne removes "Outcome:" and its line end. The two payoffs out
    // of range lie one step beyond the limits that small.cpd holds, and 12x must be refused as a
    // whole, not read as 12.
    const struct {
        const char* m_what;
        std::string m_text;
    } cases[] = {
        {"another first word", "Campaign: Title\n    map.bmp\n    \n\n"},
        {"an empty file", ""},
        {"a follow-up that names no situation",
         kHeader + oneByOne + "s.scn/ 0 End End End End Nowhere\n    \n\n    \n\n" + kTerminal},
        {"a branch without its outcomes",
         kHeader + oneByOne.substr(0, oneByOne.size() - 9) + kTerminal},
        {"an unknown side word", kHeader + "Branch: B B\n    map.bmp\n    \n\nPrussian: A\n    "
                                           "map.bmp\n    \n\nOutcome:\n"},
        {"fewer outcomes than choices", kHeader + BranchText("B", 2, 2, {1, 2, 3})},
        {"a title longer than the line reader", "CampaignData: " + overlong + "\n    m\n    \n\n"},
        {"a block line longer than the line reader",
         "CampaignData: T\n    m\n    " + overlong + "\n\n"},
        {"a choice name longer than the line reader",
         kHeader + "Branch: B B\n    map.bmp\n    \n\nAmerican: " + overlong + "\n"},
        {"a scenario name longer than 256 characters",
         kHeader + oneByOne + std::string(257, 's') + outcomeTail + kTerminal},
        {"a payoff above 32 bits", kHeader + oneByOne +
                                       "s.scn/ 2147483648 End End End End End\n    \n\n    \n\n" +
                                       kTerminal},
        {"a payoff below 32 bits", kHeader + oneByOne +
                                       "s.scn/ -2147483649 End End End End End\n    \n\n    \n\n" +
                                       kTerminal},
        {"a payoff that is no number",
         kHeader + oneByOne + "s.scn/ 12x End End End End End\n    \n\n    \n\n" + kTerminal},
        {"a situation cut short", kHeader + "Terminal: End"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_what);
        CCampaignData campaign;
        // The campaign is filled first, so that finding it empty afterwards shows that the failed
        // Read cleared it.
        ASSERT_TRUE(ReadText(campaign, ReadFile(std::string(SUITE_TEST_DIR) + "/small.cpd")));
        std::istringstream in(c.m_text);
        EXPECT_FALSE(campaign.Read(in));
        EXPECT_TRUE(in.fail());
        // A failed read leaves an empty campaign, never a part of the file or the old one.
        EXPECT_TRUE(campaign.m_situations.IsEmpty());
        EXPECT_TRUE(campaign.m_title.IsEmpty());
        EXPECT_TRUE(campaign.m_map.IsEmpty());
    }
}

TEST_F(CampaignDataTest, FieldsAtTheirLimitsAreRead) {
    const std::string longest(1023, 'x');
    const std::string name(256, 's');
    // The limit of 1023 applies to the title without its leading word, since the whole line is
    // longer. The description line has no indentation here, so the reader does not insist on the
    // four blanks. The scenario name has 256 characters, one fewer than the refused case.
    const std::string text = "CampaignData: " + longest + "\n    m\n" + longest + "\n\n" +
                             "Branch: B B\n    map.bmp\n    \n\nAmerican: A\n    map.bmp\n    "
                             "\n\nBritish: Z\n    map.bmp\n    \n\nOutcome:\n" +
                             name + "/ 0 B B B B B\n    \n\n    \n\n";
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, text));
    EXPECT_EQ(campaign.m_title, CText(longest));
    EXPECT_EQ(campaign.m_description, CText(longest));
    EXPECT_EQ(BranchAt(campaign, 0).GetOutcome(0, 0)->m_scenario, CText(name));
}

TEST_F(CampaignDataTest, TextAfterTheLastSituationIsReportedAsUnread) {
    CCampaignData campaign;
    // "Notes:" begins no situation, so reading stops there and still succeeds. The terminal behind
    // it is not read, which leaves one situation in the list.
    ASSERT_TRUE(ReadText(campaign, kHeader + kTerminal + "Notes: kept by hand\n" + kTerminal));
    EXPECT_TRUE(campaign.StoppedEarly());
    EXPECT_EQ(Situations(campaign).size(), 1u);
    // Blank lines at the end do not count as unread text, and the flag from the previous read is
    // cleared.
    ASSERT_TRUE(ReadText(campaign, kHeader + kTerminal + "\n\n"));
    EXPECT_FALSE(campaign.StoppedEarly());
}

TEST_F(CampaignDataTest, SideWordsOfEveryGameAreRead) {
    // Has three choices and two outcomes, so it is complete only if two of the side words belong
    // to side 0 and one to side 1: one row of two columns.
    const std::string mixed = kHeader +
                              "Branch: B B\n    map.bmp\n    \n\nAmerican: A\n    map.bmp\n    "
                              "\n\nFrench: F\n    map.bmp\n    \n\nIndian: I\n    map.bmp\n    "
                              "\n\nOutcome:\n" +
                              "s.scn/ 0 B B B B B\n    \n\n    \n\ns.scn/ 0 B B B B B\n    \n\n  "
                              "  \n\n";
    CCampaignData campaign;
    // The game's own row has no "French": the word ends the choices where "Outcome:" must be.
    EXPECT_FALSE(ReadText(campaign, mixed));
    FillGameValues(3);  // French and Indian
    ASSERT_TRUE(ReadText(campaign, mixed));
    EXPECT_EQ(BranchAt(campaign, 0).GetColumns(), 2);
    EXPECT_EQ(BranchAt(campaign, 0).GetRows(), 1);

    // Side 1 is written with the chosen game's name, and what is written is read back.
    for (int game = 0; game < kGameCount; ++game) {
        FillGameValues(game);
        SCOPED_TRACE(GetGameInfo(game).m_sideNames[1]);
        // BranchText writes American and British whatever game is chosen, so both words must be
        // read under every row. The writer uses the chosen row's name for side 1, so the text that
        // comes out can differ from the one that went in.
        ASSERT_TRUE(ReadText(campaign, kHeader + BranchText("B", 2, 1, {1, 2})));
        const std::string text = Written(campaign);
        EXPECT_NE(text.find(std::string(GetGameInfo(game).m_sideNames[1]) + ": B1\n"),
                  std::string::npos);
        CCampaignData reread;
        ASSERT_TRUE(ReadText(reread, text));
        EXPECT_EQ(BranchAt(reread, 0).GetRows(), 2);
        EXPECT_EQ(Written(reread), text);
    }
}

TEST_F(CampaignDataTest, NewSituationsGetTheirDefaultsAndLinksFollowRenames) {
    CCampaignData campaign;
    auto terminal = std::make_unique<CTerminalSituation>();
    terminal->SetDefaults();
    EXPECT_EQ(terminal->m_name, "TERM");
    EXPECT_EQ(terminal->m_description, "Terminal");
    EXPECT_EQ(terminal->m_map, "map.bmp");
    auto branch = std::make_unique<CBranchSituation>();
    branch->SetDefaults();
    EXPECT_EQ(branch->m_name, "BRANCH");
    EXPECT_EQ(branch->m_description, "Branch");
    ASSERT_EQ(branch->GetRows(), 1);
    ASSERT_EQ(branch->GetColumns(), 1);
    EXPECT_EQ(branch->GetChoices(0).GetFirst()->m_name, "Default choice");
    EXPECT_EQ(branch->GetChoices(1).GetFirst()->m_map, "map.bmp");
    CCampaignOutcome* outcome = branch->GetOutcome(0, 0);
    EXPECT_EQ(outcome->m_scenario, "scenario.scn");
    EXPECT_EQ(outcome->m_payoff, 0);
    // The default outcome leads back to its own branch, so no target is null before the user picks
    // one.
    for (CSituation* target : outcome->m_targets) {
        EXPECT_EQ(target, branch.get());
    }
    // The link is a plain pointer taken before Append moves the ownership into the list. The move
    // leaves the object at its address, so the link stays good.
    outcome->m_targets[4] = terminal.get();
    CSituation* branchPointer = campaign.m_situations.Append(std::move(branch));
    CSituation* terminalPointer = campaign.m_situations.Append(std::move(terminal));

    // The writer names the follow-ups as they are called now.
    branchPointer->m_name = "Opening";
    terminalPointer->m_name = "Finale";
    CCampaignData reread;
    ASSERT_TRUE(ReadText(reread, Written(campaign)));
    const CCampaignOutcome* read = BranchAt(reread, 0).GetOutcome(0, 0);
    const std::vector<const CSituation*> situations = Situations(reread);
    // The names in the file are looked up again on reading, so the links now point into the new
    // campaign and not at the situations they were written from.
    EXPECT_EQ(read->m_targets[0], situations[0]);
    EXPECT_EQ(read->m_targets[4], situations[1]);
    EXPECT_EQ(situations[1]->m_name, "Finale");
}

TEST_F(CampaignDataTest, CarriageReturnLineEndsReadAsLineEnds) {
    const std::string text = kHeader + BranchText("B", 2, 2, {1, 2, 3, 4}) + kTerminal;
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, crlf));
    // The writer ends lines with a line feed alone, so a file with carriage returns is read
    // correctly but does not come back byte for byte.
    EXPECT_EQ(Written(campaign), text);
}

TEST_F(CampaignDataTest, AnalysisFindsTheFirstBranchInListOrder) {
    CCampaignData campaign;
    // Side 1 gains from high payoffs and side 0 from low ones. In Dominated the third row, 0 0, is
    // below both others in each column. In Saddle the 2 at row 1, column 1 is the lowest of its
    // row and the highest of its column. Saddle2 has such a cell as well, at row 1, column 0, but
    // comes later.
    ASSERT_TRUE(ReadText(campaign, kHeader + kTerminal + BranchText("Plain", 2, 2, {0, 1, 1, 0}) +
                                       BranchText("Dominated", 3, 2, {4, 1, 1, 3, 0, 0}) +
                                       BranchText("Saddle", 2, 2, {3, 1, 2, 2}) +
                                       BranchText("Saddle2", 2, 2, {1, 4, 2, 3})));
    ASSERT_NE(campaign.FindSaddlePoint(), nullptr);
    EXPECT_EQ(campaign.FindSaddlePoint()->m_name, "Saddle");
    ASSERT_NE(campaign.FindDominance(), nullptr);
    EXPECT_EQ(campaign.FindDominance()->m_name, "Dominated");

    ASSERT_TRUE(ReadText(campaign, kHeader + BranchText("Plain", 2, 2, {0, 1, 1, 0})));
    EXPECT_EQ(campaign.FindSaddlePoint(), nullptr);
    EXPECT_EQ(campaign.FindDominance(), nullptr);

    // Rows are side 1's choices, columns side 0's.
    ASSERT_TRUE(ReadText(campaign, kHeader + BranchText("Mixed", 2, 3, {1, 2, 3, 3, 1, 2})));
    std::vector<double> side1;
    std::vector<double> side0;
    // The result for side 1 comes first. Column 2 is worse for side 0 than column 1 in both rows
    // (3 against 2, 2 against 1), so its weight is 0. Weight p on row 0 must make the other
    // columns equal: 3 - 2p = 1 + p gives p = 2/3. Weight q on column 0 must make the rows equal:
    // 2 - q = 1 + 2q gives q = 1/3, which leaves 2/3 for column 1.
    BranchAt(campaign, 0).SolveMixedStrategies(side1, side0);
    ASSERT_EQ(side1.size(), 2u);
    ASSERT_EQ(side0.size(), 3u);
    EXPECT_NEAR(side1[0], 2.0 / 3, 1e-9);
    EXPECT_NEAR(side0[1], 2.0 / 3, 1e-9);
    EXPECT_NEAR(side0[2], 0.0, 1e-9);
}

TEST_F(CampaignDataTest, BranchWithoutChoicesOfASideHasAnEmptyMatrix) {
    // With no choice for side 1 the matrix has 0 x 1 cells, so the terminal follows "Outcome:"
    // directly and the text is still valid.
    const std::string text = kHeader +
                             "Branch: B B\n    map.bmp\n    \n\nAmerican: A\n    map.bmp\n    "
                             "\n\nOutcome:\n" +
                             kTerminal;
    CCampaignData campaign;
    ASSERT_TRUE(ReadText(campaign, text));
    const CBranchSituation& branch = BranchAt(campaign, 0);
    EXPECT_EQ(branch.GetRows(), 0);
    EXPECT_EQ(branch.GetColumns(), 1);
    EXPECT_FALSE(branch.HasSaddlePoint());
    EXPECT_FALSE(branch.HasDominance());
    std::vector<double> side1;
    std::vector<double> side0;
    branch.SolveMixedStrategies(side1, side0);
    // The one choice of side 0 still gets an entry, but its weight is 0, so a caller cannot count
    // on the weights adding up to 1.
    EXPECT_EQ(side0, std::vector<double>{0.0});
    EXPECT_EQ(Written(campaign), text);
}
