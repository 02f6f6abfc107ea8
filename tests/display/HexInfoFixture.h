// The hex information area on the test battle, with small "Info/" pictures of known sizes and
// colours written into the test's own picture folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BattleDisplayFixture.h"
#include "display/info/HexInfoArea.h"
#include "display/sheets/PictureFolder.h"
#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

// Sizes of the test pictures: unit boxes 186 x 120, leader boxes 104 x 100 (lower than a unit
// box, so that a leader's height shows in a vertical strip), terrain boxes 118 high.
namespace infopics {
inline constexpr platform::Size kUnitBox{186, 120};
inline constexpr platform::Size kLeaderBox{104, 100};
inline constexpr platform::Size kTerrainV{186, 118};
inline constexpr platform::Size kTerrainH{122, 118};
inline constexpr platform::Size kUpDown{94, 20};
inline constexpr platform::Size kLeftRight{20, 62};
inline constexpr platform::Size kPlate{90, 20};
inline constexpr platform::Color kKey = platform::Rgb(255, 0, 255);
}  // namespace infopics

class HexInfoTest : public BattleDisplayTest {
protected:
    void SetUp() override {
        BattleDisplayTest::SetUp();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fixture::ScratchFolder(std::string("info-") + test->name());
        SetPictureFolder(m_folder);
    }

    // Writes every picture the area loads (Anon too unless told), each in a colour of its own.
    void WritePictures(bool anon = true) {
        using namespace infopics;
        Solid("Info/BlankboxV.bmp", {188, 50}, platform::Rgb(10, 10, 10));
        Solid("Info/BlankboxH.bmp", {50, 125}, platform::Rgb(10, 10, 10));
        Solid("Info/TerrainV.bmp", kTerrainV, platform::Rgb(20, 60, 20));
        Solid("Info/TerrainH.bmp", kTerrainH, platform::Rgb(20, 60, 20));
        Keyed("Info/Units.bmp", {660, 370});
        Solid("Info/Unitbox.bmp", {kUnitBox.width * 2, kUnitBox.height * 2},
              platform::Rgb(30, 30, 90));
        Solid("Info/Leaderbox.bmp", {kLeaderBox.width * 2, kLeaderBox.height * 2},
              platform::Rgb(90, 30, 30));
        Solid("Info/Unitname.bmp", kPlate, platform::Rgb(120, 100, 40));
        Keyed("Info/Unknown.bmp", {132, 74});
        Keyed("Info/Leaders.bmp", {576, 120});
        if (anon) {
            Keyed("Info/Anon.bmp", {576, 120});
        }
        for (const char* arrow : {"Up", "Down"}) {
            for (const char* state : {"U", "D", "X"}) {
                Solid(std::string("Info/Shift") + arrow + state + ".bmp", kUpDown,
                      platform::Rgb(150, 150, 150));
            }
        }
        for (const char* arrow : {"Left", "Right"}) {
            for (const char* state : {"U", "D", "X"}) {
                Solid(std::string("Info/Shift") + arrow + state + ".bmp", kLeftRight,
                      platform::Rgb(150, 150, 150));
            }
        }
    }

    void Solid(const std::string& name, platform::Size size, platform::Color color) {
        WritePicture(name, platform::Surface(size.width, size.height, color));
    }
    // A keyed sheet: the key in the top-left pixel, a gradient elsewhere.
    void Keyed(const std::string& name, platform::Size size) {
        platform::Surface s = Gradient(size.width, size.height, 40);
        s.SetPixel(0, 0, infopics::kKey);
        WritePicture(name, s);
    }

    // A shown area at `position`, its client area width x height, on the frame's client area.
    std::unique_ptr<CHexInfoArea> MakeArea(int position, int width, int height) {
        auto area = std::make_unique<CHexInfoArea>(&m_battle);
        area->SetPosition(position);
        EXPECT_TRUE(area->Create({"", {0, 0, width, height}, platform::kStyleVisible, &m_frame}));
        area->SetBlitLog(true);
        area->SetTextLog(true);
        Pump();
        return area;
    }

    // Shows the hex with the logs cleared first.
    static void Show(CHexInfoArea& area, CHexLocation hex) {
        area.ClearBlitLog();
        area.ClearTextLog();
        area.ShowHex(hex.m_column, hex.m_row);
    }
    static void Redraw(CHexInfoArea& area) {
        area.ClearBlitLog();
        area.ClearTextLog();
        area.Redraw();
    }

    // A press and a release of the left or right button at a client point of the area.
    void Press(CHexInfoArea& area, platform::Point p,
               platform::MouseButton button = platform::MouseButton::kLeft) {
        Backend().MouseDown(area.ClientToScreen(p), button);
        Pump();
    }
    void Release(CHexInfoArea& area, platform::Point p,
                 platform::MouseButton button = platform::MouseButton::kLeft) {
        Backend().MouseUp(area.ClientToScreen(p), button);
        Pump();
    }
    void Click(CHexInfoArea& area, platform::Point p) {
        Press(area, p);
        Release(area, p);
    }

    // The texts drawn, in order.
    static std::vector<std::string> Texts(const CHexInfoArea& area) {
        std::vector<std::string> out;
        for (const CHexInfoArea::TextRecord& r : area.GetTextLog()) {
            out.push_back(r.text);
        }
        return out;
    }
    static bool HasText(const CHexInfoArea& area, std::string_view text) {
        const std::vector<std::string> texts = Texts(area);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The record of the first text drawn as `text`; a default one when none was.
    static CHexInfoArea::TextRecord FindText(const CHexInfoArea& area, std::string_view text) {
        for (const CHexInfoArea::TextRecord& r : area.GetTextLog()) {
            if (r.text == text) {
                return r;
            }
        }
        return {};
    }

    std::string m_folder;
};
