#include "game/modes/PlayerListBox.h"

#include <memory>
#include <optional>
#include <string>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "display/surfaces/MaskedBitmap.h"
#include "net/PlayerList.h"
#include "platform/ui/Resources.h"

namespace {

// The face the platform maps every name to; the list only asks for its two weights.
constexpr const char* kFace = "MS Sans Serif";
constexpr int kBold = 700;
constexpr platform::Color kDoneText = platform::Rgb(255, 0, 0);

}  // namespace

CPlayerListBox::CPlayerListBox()
    : m_normalFont(kFace, kFontHeight), m_boldFont(kFace, kFontHeight, kBold) {
    SetItemHeight(kRowHeight);
}

CPlayerListBox::~CPlayerListBox() = default;

const CMaskedBitmap* CPlayerListBox::GetStrip() {
    // Kept once read; a failed read is tried again next time, as the game folder may only
    // just have been set.
    static std::unique_ptr<CMaskedBitmap> strip;
    if (strip == nullptr) {
        const std::optional<std::string> file =
            platform::Resources::Get().FindFile(platform::ResourceFile::kBitmap, kStripName);
        if (!file) {
            return nullptr;
        }
        const CDibImage image(PicturePath(*file));
        if (image.IsEmpty()) {
            return nullptr;
        }
        strip = std::make_unique<CMaskedBitmap>(image);
    }
    return strip.get();
}

bool CPlayerListBox::OnCreate() {
    SetControlStyle(GetControlStyle() | platform::kControlOwnerDraw);
    SetItemHeight(kRowHeight);
    return platform::ListBox::OnCreate();
}

void CPlayerListBox::DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) {
    // Nothing for a line that is not there.
    if (item.index < 0) {
        return;
    }
    // The commander's name in bold.
    dc.SetFont(item.index == 0 ? m_boldFont : m_normalFont);
    // The player's badge at the left, centred in the row; the strip has badges for the
    // first eight rows only.
    platform::Rect text = item.rect;
    if (item.index + 1 < kCellCount) {
        if (const CMaskedBitmap* strip = GetStrip()) {
            const int top = item.rect.top + (item.rect.Height() - kCellHeight) / 2;
            strip->Draw(dc, platform::Rect::FromSize(item.rect.left, top, kCellWidth, kCellHeight),
                        {kCellWidth * (item.index + 1), 0});
        }
    }
    text.left += kTextIndent;
    // The name, red for a player done with the phase.
    dc.FillRect(text, dc.GetBackgroundColor());
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor((item.data & CPlayerRecord::kDone) != 0 ? kDoneText : platform::kBlack);
    dc.DrawText(text, GetString(item.index),
                platform::kTextLeft | platform::kTextVCenter | platform::kTextSingleLine);
    // The selected line, and the one with the caret, framed.
    if (item.selected || item.focused) {
        dc.DrawFocusRect(item.rect);
    }
}
