// CHexInfoArea: the strip beside the map that shows the hot-spot hex's units and terrain and
// holds the unit selection.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "display/windows/MemberCallback.h"
#include "display/windows/SurfaceWindow.h"
#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/ListBox.h"

class CBattle;
class CBitmapSurface;
class CStackEntry;
class CTerrainWindow;

// Where the area stands beside the map: Left and Right make a vertical strip, Top and Bottom a
// horizontal one.
enum HexInfoPosition : int {
    kInfoLeft = 0,
    kInfoRight = 1,
    kInfoTop = 2,
    kInfoBottom = 3,
};

// The battle is borrowed and must outlive the area. The area draws into its work surface (no
// composed surface) and starts every drawing again from the background; the selection list is
// never shown and its selected indices are 0-based stack positions.
class CHexInfoArea : public CSurfaceWindow {
public:
    // The pictures, in load order.
    enum Picture : int {
        kBlankboxH,
        kBlankboxV,
        kTerrainH,
        kTerrainV,
        kUnits,
        kUnitbox,
        kLeaderbox,
        kUnitname,
        kUnknown,
        kShiftUpU,
        kShiftUpD,
        kShiftUpX,
        kShiftDownU,
        kShiftDownD,
        kShiftDownX,
        kShiftLeftU,
        kShiftLeftD,
        kShiftLeftX,
        kShiftRightU,
        kShiftRightD,
        kShiftRightX,
        kPictureCount
    };
    // The file of each picture, relative to the picture folder.
    static std::string GetPictureFile(int picture);

    // Cells of the unit pictures and the face sheets.
    static constexpr platform::Size kUnitCell{66, 74};
    static constexpr int kUnitsPerRow = 10;
    static constexpr platform::Size kFaceCell{48, 60};
    static constexpr int kFacesPerRow = 12;
    // The yellow of the values that stand out in the boxes.
    static constexpr platform::Color kHighlight = platform::Rgb(255, 235, 0);
    // The readers' limit of selected indices.
    static constexpr int kMaxSelected = 256;

    // One text as it was drawn: the rectangle it was laid out in (or its reference point in an
    // empty rectangle) and its colour.
    struct TextRecord {
        std::string text;
        platform::Rect rect;
        platform::Color color = platform::kBlack;
        int width = 0;  // the width of the text's ink in the font it was drawn with

        friend bool operator==(const TextRecord&, const TextRecord&) = default;
    };
    // One box of the last layout: the stack index it shows and where it lies.
    struct BoxRecord {
        int index = 0;
        platform::Rect rect;
    };

    explicit CHexInfoArea(const CBattle* battle);
    ~CHexInfoArea() override;

    // Loads the face sheet of the battle's order of battle, "<stem>.bmp" found in the picture
    // folder; without it the default sheet "Info/Leaders.bmp" and the default-faces flag.
    void LoadLeaderFaces();
    bool HasDefaultFaces() const { return m_defaultFaces; }
    const CBitmapSurface* GetFaceSheet() const { return m_faces.get(); }

    // Only stores the position (0 to 3); the frame lays the windows out again.
    void SetPosition(int position) { m_position = position; }
    // The map window whose 2D symbol sheet the facings are drawn from; borrowed, and kept only
    // while it lives. Without one no facings are drawn.
    void SetSymbolWindow(const CTerrainWindow* window) { m_symbolWindow = window; }
    int GetPosition() const { return m_position; }
    bool IsVertical() const { return m_position == kInfoLeft || m_position == kInfoRight; }

    // The hex from its first entry, with nothing (or the given stack positions) selected;
    // redraws.
    void ShowHex(int column, int row);
    void ShowHexSelection(int column, int row, const int* indices, int count);
    int GetShownColumn() const { return m_column; }
    int GetShownRow() const { return m_row; }
    // Select or deselect every entry, redraw and invoke the callback.
    void SelectAll();
    void SelectNone();
    // Background, unit boxes, terrain box, then the whole client area presented.
    void Redraw() override;

    // The selection; the frame reads it directly.
    platform::ListBox& GetSelectionList() { return m_list; }
    const platform::ListBox& GetSelectionList() const { return m_list; }
    // Invoked after every change of the selection by the person or SelectAll / SelectNone.
    void SetSelectionCallback(std::unique_ptr<CMemberCallback> callback) {
        m_callback = std::move(callback);
    }

    // The box sizes: half of "Info/Unitbox.bmp" and "Info/Leaderbox.bmp".
    platform::Size GetUnitBoxSize() const { return m_unitBox; }
    platform::Size GetLeaderBoxSize() const { return m_leaderBox; }
    int GetFirstVisible() const { return m_firstVisible; }
    bool HasMoreEntries() const { return m_moreEntries; }
    bool IsAlternateDisplay() const { return m_alternate; }
    // The last layout: its boxes and the arrows' rectangles (empty while no arrows are shown).
    const std::vector<BoxRecord>& GetBoxes() const { return m_boxes; }
    const platform::Rect& GetUpArrowRect() const { return m_upArrowRect; }
    const platform::Rect& GetDownArrowRect() const { return m_downArrowRect; }
    const CBitmapSurface* GetPictureSurface(int picture) const;

    // The text log, off by default: every text drawn is written down while it is on.
    void SetTextLog(bool on) { m_textLogging = on; }
    const std::vector<TextRecord>& GetTextLog() const { return m_textLog; }
    void ClearTextLog() { m_textLog.clear(); }

    // The strength line of an entry: rounded to its leading digit for a hidden side (unlimbered
    // artillery exact), else exact with its noun.
    static std::string FormatStrength(const CStackEntry& entry, bool hidden);
    // The percentage of full strength, computed wide; 0 for a full strength of 0 or less.
    static int StrengthPercent(long long strength, long long fullStrength);
    // The rating letter: "G" less the value, "A" above 6 and "G" below 0.
    static char RatingLetter(int value);

protected:
    bool OnCreate() override;
    void OnSize(platform::Size client) override;
    void OnLeftDown(const platform::MouseEvent& e) override;
    void OnLeftUp(const platform::MouseEvent& e) override;
    void OnRightDown(const platform::MouseEvent& e) override;
    void OnRightUp(const platform::MouseEvent& e) override;

private:
    struct Fonts {
        platform::Font names;
        platform::Font terrain;
        platform::Font details;
        platform::Font alternate;
    };

    // Empties the list and, when the hex shows units, adds one line per entry; then selects
    // the given indices.
    void FillSelectionList(const int* indices, int count);
    // Background, units and terrain box into the work surface.
    void DrawAll();
    void DrawBackground();
    void DrawUnits();
    void DrawArrows();
    // The boxes at the cursor; the caller moves it on.
    void DrawUnitBox(const CStackEntry& entry, bool selected);
    void DrawLeaderBox(const CStackEntry& entry, bool selected);
    void DrawUnknownBox();
    void DrawTerrainBox();

    // Box pieces (HexInfoAreaBoxes.cpp).
    void DrawBoxBackground(const CBitmapSurface& sheet, platform::Size size, int row, bool selected,
                           platform::Point at);
    void DrawNamePlates(platform::Point at);
    void DrawFacing(const CStackEntry& entry, platform::Point at);
    void DrawNames(const CStackEntry& entry, platform::Point at);
    // The detail lines right of a box's picture, one under another.
    struct DetailLines;
    void DrawUnitDetails(const CStackEntry& entry, platform::Point at, int right);
    // The line of what the unit has done and may do in this phase.
    void DrawPhaseLine(const CStackEntry& entry, bool hidden, DetailLines& line);
    void DrawStatusLabels(const CStackEntry& entry, platform::Point at, bool leader);
    void DrawFace(const CStackEntry& entry, platform::Point at);
    void DrawAlternatePlates(const CStackEntry& entry, platform::Point at, int height);
    void DrawUnitAlternate(const CStackEntry& entry, platform::Point at, int right);
    void DrawLeaderAlternate(const CStackEntry& entry, platform::Point at, int right);
    // The remaining movement line ("Movement %d" or "%dB") and whether it is below the
    // allowance.
    std::string MovementText(const CStackEntry& entry, bool& reduced) const;
    bool IsHidden(const CStackEntry& entry) const;
    bool IsVisibleToLocal(const CStackEntry& entry) const;
    bool ShowsAlternate(const CStackEntry& entry) const;

    // Terrain pieces (HexInfoAreaTerrain.cpp).
    void DrawTerrainItems(platform::Point text, int lineHeight);
    void DrawAlternateTerrain(platform::Point text, int height);

    // A cell of a sheet of `perRow` cells; nothing for a cell outside the sheet.
    void DrawCell(const CBitmapSurface* sheet, platform::Size cell, int perRow, int number,
                  platform::Point at, bool keyed);
    void DrawPicture(const CBitmapSurface* picture, platform::Point at, bool keyed);
    // A text in a rectangle, decoded from Windows-1252, written down in the text log.
    void DrawTextIn(platform::DrawContext& dc, const std::string& text, const platform::Rect& r,
                    unsigned format);
    platform::DrawContext TextContext(const platform::Font& font, platform::Color color);
    // The picture's size, 0 x 0 when missing.
    platform::Size SizeOf(int picture) const;

    // The stack index under a client point in the last layout; -1 for none.
    int HitBox(platform::Point p) const;
    void InvokeCallback();

    const CBattle* m_battle;
    const CTerrainWindow* m_symbolWindow = nullptr;
    int m_column = 0;
    int m_row = 0;
    int m_position = kInfoLeft;
    std::array<std::unique_ptr<CBitmapSurface>, kPictureCount> m_pictures;
    std::unique_ptr<CBitmapSurface> m_faces;
    std::unique_ptr<CBitmapSurface> m_anon;
    std::unique_ptr<CMemberCallback> m_callback;
    Fonts m_fonts;
    platform::ListBox m_list;
    platform::Size m_unitBox;
    platform::Size m_leaderBox;
    int m_firstVisible = 0;
    bool m_moreEntries = false;
    bool m_upPressed = false;
    bool m_downPressed = false;
    platform::Point m_cursor;
    bool m_defaultFaces = false;
    bool m_alternate = false;
    platform::Color m_terrainColor = platform::kWhite;
    std::vector<int> m_selected;  // the selection while one drawing lasts
    std::vector<BoxRecord> m_boxes;
    platform::Rect m_upArrowRect;
    platform::Rect m_downArrowRect;
    bool m_textLogging = false;
    std::vector<TextRecord> m_textLog;
};
