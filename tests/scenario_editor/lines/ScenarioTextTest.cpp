// The editor's own texts: the trailer, the description lines, the date lists and the id export.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/GameInfo.h"
#include "engine/OrderOfBattle.h"
#include "platform/ui/ComboBox.h"
#include "scenario_editor/dialogs/DateTimeLists.h"
#include "scenario_editor/lines/DescriptionLines.h"
#include "scenario_editor/lines/ObIdExport.h"
#include "scenario_editor/lines/ScenarioTrailer.h"
#include "tests/engine/MapFixture.h"

namespace {

// Turns the lines into standard strings, so that whole lists can be compared with the expected
// ones in a single check.
std::vector<std::string> Strings(const std::vector<CText>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const CText& line : lines) {
        out.push_back(line.str());
    }
    return out;
}

struct TrailerCase {
    const char* name;
    // What follows the scenario's body in the stream: the author's line first, then the
    // description lines.
    const char* text;
    const char* author;
    std::vector<std::string> description;
};

class TrailerTest : public testing::TestWithParam<TrailerCase> {};

TEST_P(TrailerTest, ReadsAuthorAndLines) {
    const TrailerCase& c = GetParam();
    std::istringstream in(c.text);
    // Both outputs start with old content, so a reader that appended, or left them alone at the
    // end of the stream, would fail.
    CText author = "stale";
    std::vector<CText> description = {CText("stale")};
    ReadScenarioTrailer(in, author, description);
    EXPECT_EQ(author, c.author);
    EXPECT_EQ(Strings(description), c.description);
}

// No text at all gives the author "Unknown", but a bare line end is an author left empty on
// purpose. Blank lines in the middle count as lines, a final line end adds none, and a run of
// carriage returns at the end of a line is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrailerTest,
    testing::Values(TrailerCase{"EndsAfterBody", "", "Unknown", {}},
                    TrailerCase{"EmptyAuthor", "\n", "", {}},
                    TrailerCase{"AuthorOnly", "Ann\n", "Ann", {}},
                    TrailerCase{"LastLineWithoutLineEnd", "Ann\none\ntwo", "Ann", {"one", "two"}},
                    TrailerCase{
                        "CarriageReturns", "Ann\r\none\r\n\r\ntwo\r\n", "Ann", {"one", "", "two"}},
                    TrailerCase{"SeveralCarriageReturns",
                                "Ann\r\r\none\r\r\r\n\r\r\ntwo\r\r",
                                "Ann",
                                {"one", "", "two"}}),
    [](const testing::TestParamInfo<TrailerCase>& info) { return info.param.name; });

// An empty author without description lines is the delicate pair: the writer must still put out
// the author's line, because an empty stream would read back as "Unknown".
TEST(TrailerTest, WritesWhatItReads) {
    for (const std::vector<CText>& lines :
         {std::vector<CText>{}, std::vector<CText>{CText("one"), CText(""), CText("three")}}) {
        for (const CText& author : {CText(""), CText("Ann Author")}) {
            std::ostringstream out;
            WriteScenarioTrailer(out, author, lines);
            std::istringstream in(out.str());
            CText readAuthor;
            std::vector<CText> readLines;
            ReadScenarioTrailer(in, readAuthor, readLines);
            EXPECT_EQ(readAuthor, author);
            EXPECT_EQ(Strings(readLines), Strings(lines));
        }
    }
}

struct CutCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class CutDescriptionTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutDescriptionTest, CutsAtTheFirstBlankAfterSixty) {
    const CutCase& c = GetParam();
    EXPECT_EQ(Strings(CutDescription(c.text)), c.lines);
}

// One word exactly at the limit and one past it; neither holds a blank, so a cut can fall only
// where a case adds one.
const std::string k60(60, 'a');
const std::string k64(64, 'b');

// Only the blank at a cut is removed: after 60 letters a double blank leaves " rest" for the next
// line. A blank before position 60 is no place to cut, so "ab " stays with the 60 letters in a
// line of 63. A carriage return with its line feed counts as one blank; as two, the line would
// begin with a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutDescriptionTest,
    testing::Values(CutCase{"Empty", "", {}}, CutCase{"Short", "a few words", {"a few words"}},
                    CutCase{"LongWordStaysWhole", std::string(100, 'w'), {std::string(100, 'w')}},
                    CutCase{"BlankAtSixtyFive", k64 + " 12345", {k64, "12345"}},
                    CutCase{"ExactlySixtyThenBlank", k60 + " rest", {k60, "rest"}},
                    CutCase{"ExactlySixtyAlone", k60, {k60}},
                    CutCase{"BlankBeforeSixtyIsKept", "ab " + k60 + " c", {"ab " + k60, "c"}},
                    CutCase{"DoubleBlank", k60 + "  rest", {k60, " rest"}},
                    CutCase{"LineBreaksAreBlanks", k60 + "\r\nnext\nlast", {k60, "next last"}},
                    CutCase{"ManyLines", k60 + " " + k60 + " " + k60, {k60, k60, k60}}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(DescriptionLinesTest, JoinedWithOneBlank) {
    EXPECT_EQ(JoinDescription({}), "");
    // The empty last line still gets its separator, hence the blank at the end.
    EXPECT_EQ(JoinDescription({CText(k60), CText("b"), CText("")}), k60 + " b ");
    // Joining and cutting again gives the lines back when each was cut as typed.
    const std::vector<CText> lines = CutDescription(k64 + " " + k60 + " tail");
    EXPECT_EQ(Strings(CutDescription(JoinDescription(lines))), Strings(lines));
}

class DateTimeListsTest : public testing::Test {
protected:
    // The game values are shared by the whole program, so they are filled again after each test
    // for those that follow.
    void TearDown() override { FillGameValues(kThisGameIndex); }
    std::vector<std::string> Texts(const platform::ComboBox& combo) {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(combo.GetCount()));
        for (int i = 0; i < combo.GetCount(); ++i) {
            texts.push_back(combo.GetString(i));
        }
        return texts;
    }
    platform::ComboBox m_year, m_month, m_day, m_hour, m_minute;
    // Points into the fixture itself; the combo boxes are declared first and live as long as these
    // controls.
    DateTimeControls m_controls{&m_year, &m_month, &m_day, &m_hour, &m_minute};
};

TEST_F(DateTimeListsTest, EntriesOfEachList) {
    const std::vector<std::string> hours = HourTexts();
    ASSERT_EQ(hours.size(), 24U);
    // The index is the hour of the day. Midnight and noon have letters of their own and end in a
    // blank, which is part of the text.
    EXPECT_EQ(hours[0], "12 M ");
    EXPECT_EQ(hours[1], "1 AM");
    EXPECT_EQ(hours[11], "11 AM");
    EXPECT_EQ(hours[12], "12 N ");
    EXPECT_EQ(hours[13], "1 PM");
    EXPECT_EQ(hours[23], "11 PM");
    const std::vector<std::string> minutes = MinuteTexts();
    // Entry i stands for minute 5 * i, so the last of the twelve is 55.
    ASSERT_EQ(minutes.size(), 12U);
    EXPECT_EQ(minutes.front(), "00");
    EXPECT_EQ(minutes[1], "05");
    EXPECT_EQ(minutes.back(), "55");
    EXPECT_EQ(DayTexts().size(), 31U);
    EXPECT_EQ(MonthTexts().front(), "January");
    EXPECT_EQ(YearTexts(1775, 1777), (std::vector<std::string>{"1775", "1776", "1777"}));
}

TEST_F(DateTimeListsTest, SelectsAndReadsBackOnTheStepOfFive) {
    const CurrentGameValues& game = CurrentGame();
    // Months and days count from 1 but entries from 0, so June 14 selects 5 and 13. Minute 7 falls
    // back to entry 7 / 5 = 1, "05", and therefore reads back as 5.
    FillDateTimeLists(m_controls, CGameTime(game.m_firstYear + 3, 6, 14, 18, 7));
    EXPECT_EQ(m_year.GetCurSel(), 3);
    EXPECT_EQ(m_month.GetCurSel(), 5);
    EXPECT_EQ(m_day.GetCurSel(), 13);
    EXPECT_EQ(m_hour.GetString(m_hour.GetCurSel()), "6 PM");
    EXPECT_EQ(m_minute.GetString(m_minute.GetCurSel()), "05");
    EXPECT_EQ(ReadDateTimeLists(m_controls, CGameTime()),
              CGameTime(game.m_firstYear + 3, 6, 14, 18, 5));

    // Filling again replaces the entries instead of adding to them.
    FillDateTimeLists(m_controls, CGameTime(game.m_firstYear, 1, 1, 0, 0));
    EXPECT_EQ(m_year.GetCount(), game.m_lastYear - game.m_firstYear + 1);
    EXPECT_EQ(m_minute.GetCount(), 12);
}

TEST_F(DateTimeListsTest, YearOutsideTheRowIsShownAndKept) {
    const CurrentGameValues& game = CurrentGame();
    const int outside = game.m_lastYear + 40;
    FillDateTimeLists(m_controls, CGameTime(outside, 3, 2, 9, 30));
    // Without a selection there would be no valid index for the text check that follows.
    ASSERT_GE(m_year.GetCurSel(), 0);
    EXPECT_EQ(m_year.GetString(m_year.GetCurSel()), std::to_string(outside));
    // The span from first to last year has last - first + 1 entries; the outside year adds one
    // more.
    EXPECT_EQ(m_year.GetCount(), game.m_lastYear - game.m_firstYear + 2);
    EXPECT_EQ(ReadDateTimeLists(m_controls, CGameTime()).m_year, outside);
}

constexpr const char* kNestedOob =
    "1 nested\n"
    "American A Army\n"
    "\tBegin\n"
    "\tL 3 4 7 Gen. One\n"
    "\tB Brigade\n"
    "\t\tBegin\n"
    "\t\tU 400 3 I M 11 5 21 Foot\n"
    "\t\tG 2 3 V 20 30 Gun\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "British A Other\n"
    "\tBegin\n"
    "\tU 300 3 I M 12 6 22 Redcoats\n"
    "\tEnd\n"
    "French S 20 1 Wagons\n"
    "British S 15 2 Supplies\n";

// Numbers start again at 1 below each parent and run on across sides at the top, so the wagons and
// supplies become 3 and 4. The gun gets no line.
TEST(ObIdExportTest, NestsByFourBlanksAndLeavesGunsOut) {
    COrderOfBattle oob;
    std::istringstream in(kNestedOob);
    ASSERT_TRUE(oob.Read(in));
    std::ostringstream out;
    WriteObIds(out, oob);
    EXPECT_EQ(out.str(),
              "Order of Battle\n"
              "1 Army\n"
              "    1.1 Gen. One\n"
              "    1.2 Brigade\n"
              "        1.2.1 Foot\n"
              "2 Other\n"
              "    2.1 Redcoats\n"
              "3 Wagons\n"
              "4 Supplies\n");
}

TEST(ObIdExportTest, ReplacesTheFileAndReportsOpenAndWriteErrors) {
    COrderOfBattle oob;
    std::istringstream in(kNestedOob);
    ASSERT_TRUE(oob.Read(in));
    const std::string folder = fixture::ScratchFolder("obid-export");
    const std::string path = folder + "/org.txt";
    // Old content that must vanish; appending to the file would leave it in front of the listing.
    fixture::WriteText(folder, "org.txt", "old\n");

    EXPECT_EQ(ExportObIds(path, oob), ExportResult::kWritten);
    std::ostringstream listing;
    WriteObIds(listing, oob);
    EXPECT_EQ(fixture::ReadAll(path), listing.str());
    EXPECT_EQ(ExportObIds(folder + "/missing/org.txt", oob), ExportResult::kOpenFailed);
    // On Linux this device opens normally and refuses written data for lack of space. With
    // buffered output the error may appear only at the flush, so success can't be judged by the
    // opening alone.
    EXPECT_EQ(ExportObIds("/dev/full", oob), ExportResult::kWriteFailed);
}

}  // namespace
