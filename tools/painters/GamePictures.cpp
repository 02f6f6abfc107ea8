// The family of the game's own pictures, and their contact sheets to look at.
#include "tools/painters/GamePictures.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "display/surfaces/DibImage.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Png.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/PictureKit.h"

namespace {

// A file name paired with the function that paints its picture. The pointer takes no arguments, so
// one table can serve both the writer and the preview; a picture that needs an argument gets a
// small wrapper below.
struct Picture {
    const char* name;
    platform::Surface (*paint)();
};

platform::Surface American() {
    return PaintVictory(VictoryScene::kAmerican);
}
platform::Surface British() {
    return PaintVictory(VictoryScene::kBritish);
}
platform::Surface Drawn() {
    return PaintVictory(VictoryScene::kDrawn);
}

// Order matters here: WritePreview takes entries 0 to 3 as the full-screen pictures, so a new
// screen or a reordering must keep those four in front of the phase box.
constexpr Picture kPictures[] = {{"cover.bmp", &PaintCover},
                                 {"avictory.bmp", &American},
                                 {"bvictory.bmp", &British},
                                 {"nvictory.bmp", &Drawn},
                                 {"phasebox.bmp", &PaintPhaseBox}};

// Returns an empty string on success, otherwise the message for the first file that failed; files
// written before it stay on disk. The folder's error code is dropped because a missing folder
// shows up as a failed write.
std::string WritePictures(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const Picture& p : kPictures) {
        std::string path = (std::filesystem::path(folder) / p.name).string();
        if (!CDibImage::FromSurface(p.paint()).Write(path)) {
            return "Cannot write " + path;
        }
    }
    return {};
}

// The four screens at half size above the phase box sheet; then every phase box cell twice
// its size with numbers where the box draws them, to check that the plaque leaves room.
std::string WritePreview(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The last screen starts at 3 * 328 = 984 and ends at 1304, inside the sheet's width of 1331.
    platform::Surface sheet(kPhaseBoxWidth, 240 + 8 + kPhaseBoxHeight, pics::Rgb(60, 60, 60));
    for (int i = 0; i < 4; ++i) {
        platform::Surface p = kPictures[i].paint();
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Halves by taking every second pixel without blending, so the last read is (638,
                // 478), still inside a 640 x 480 picture.
                sheet.SetPixel(i * 328 + x, y, p.GetPixel(2 * x, 2 * y));
            }
        }
    }
    platform::Surface box = PaintPhaseBox();
    platform::DrawContext(sheet).BitBlt({0, 248, box.Width(), 248 + box.Height()}, box, {0, 0});
    std::string path = folder + "/Pictures.png";
    if (!platform::WritePng(sheet, path)) {
        return "Cannot write " + path;
    }

    platform::Surface cells(kPhaseColumns * 2 * kPhaseCellWidth, kPhaseRows * 2 * kPhaseCellHeight);
    for (int r = 0; r < kPhaseRows; ++r) {
        for (int c = 0; c < kPhaseColumns; ++c) {
            platform::Surface cell(kPhaseCellWidth, kPhaseCellHeight);
            platform::DrawContext dc(cell);
            // The + 1 steps over the sheet's leading line: column 4 starts at 1065 and its 266
            // pixels end at 1330, the sheet's last column.
            dc.BitBlt({0, 0, kPhaseCellWidth, kPhaseCellHeight}, box,
                      {kPhaseCellWidth * c + 1, kPhaseCellHeight * r + 1});
            dc.SetFont(platform::Font("MS Sans Serif", 14));
            dc.SetTextColor(pics::Rgb(255, 204, 0));
            dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
            dc.SetTextAlign(platform::kAlignCenter);
            dc.TextOut({kTurnNumberX, kNumberTop}, "12");
            dc.TextOut({kLastTurnNumberX, kNumberTop}, "18");
            // Integer division doubles the size: target columns 4 and 5 both read source column 2,
            // so the numbers drawn above grow together with the plaque.
            for (int y = 0; y < 2 * kPhaseCellHeight; ++y) {
                for (int x = 0; x < 2 * kPhaseCellWidth; ++x) {
                    cells.SetPixel(c * 2 * kPhaseCellWidth + x, r * 2 * kPhaseCellHeight + y,
                                   cell.GetPixel(x / 2, y / 2));
                }
            }
        }
    }
    path = folder + "/PhaseBoxCells.png";
    if (!platform::WritePng(cells, path)) {
        return "Cannot write " + path;
    }
    return {};
}

// The initialiser is there for its effect: it registers the family during static initialisation.
const bool kRegistered = RegisterAssetFamily({"Pictures", &WritePictures, &WritePreview});

}  // namespace
