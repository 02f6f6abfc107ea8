#include "game/frame/MainFrameSettings.h"

#include <array>
#include <optional>

#include "ai/Battle.h"
#include "game/dialogs/RuleDialog1.h"
#include "platform/ui/Control.h"

namespace {

// The Settings menu's option items in order from kCommandFirstOption, each with its option.
constexpr std::array<GameOption, 18> kToggleOptions = {
    GameOption::kIntro,     GameOption::kPrompt, GameOption::kBeep,      GameOption::kBlink,
    GameOption::kSmooth,    GameOption::kAuto,   GameOption::kSound,     GameOption::kMusic,
    GameOption::kIcons,     GameOption::kFaces,  GameOption::kOutlines,  GameOption::kSave,
    GameOption::kComplete,  GameOption::kAsk,    GameOption::kHighlight, GameOption::kEncrypt,
    GameOption::kAltScroll, GameOption::kOnMap};
static_assert(kToggleOptions.size() == kCommandLastOption - kCommandFirstOption + 1);

// The view each Initial View item after Last View makes initial: 2D zoom-out, 2D normal,
// 3D normal, 3D zoom-out.
constexpr std::array<int, 4> kInitialViews = {2, 1, 0, 3};

std::optional<GameOption> ToggleOptionOf(int id) {
    const int index = id - kCommandFirstOption;
    if (index < 0 || index >= static_cast<int>(kToggleOptions.size())) {
        return std::nullopt;
    }
    return kToggleOptions[static_cast<std::size_t>(index)];
}

int InitialViewOf(int id) {
    return kInitialViews[static_cast<std::size_t>(id - kCommandInitial2DZoomOutView)];
}

bool IsInitialViewCommand(int id) {
    return id >= kCommandInitial2DZoomOutView && id <= kCommandInitial3DZoomOutView;
}

bool IsInfoAreaCommand(int id) {
    return id >= kCommandInfoAreaLeft && id <= kCommandInfoAreaBottom;
}

}  // namespace

CMainFrameSettings::CMainFrameSettings(bool campaign, int campaignSide)
    : CMainFrameCore(campaign, campaignSide) {}

bool CMainFrameSettings::OnCommand(int id, int code) {
    if (code != platform::kNoticeClicked) {
        return CMainFrameCore::OnCommand(id, code);
    }
    if (const std::optional<GameOption> option = ToggleOptionOf(id)) {
        switch (id) {
            case kCommandBackgroundMusic:
                OnBackgroundMusic();
                break;
            case kCommandGraphicalUnitIcons:
                ToggleUnitIcons();
                break;
            case kCommandCompleteToolbar:
                OnCompleteToolbar();
                break;
            default:
                ToggleOption(*option);
                break;
        }
        return true;
    }
    if (id == kCommandInitialLastView) {
        // The stored initial view stays for the day "Last View" is switched off again.
        SetOption(GameOption::kLast, 1);
        return true;
    }
    if (IsInitialViewCommand(id)) {
        SetInitialView(InitialViewOf(id));
        return true;
    }
    if (id == kCommandOptionalRules) {
        OnOptionalRules();
        return true;
    }
    if (IsInfoAreaCommand(id)) {
        SetInfoAreaPosition(id - kCommandInfoAreaLeft);
        return true;
    }
    return CMainFrameCore::OnCommand(id, code);
}

bool CMainFrameSettings::OnUpdateCommand(platform::CommandState& state) {
    const int id = state.id;
    if (const std::optional<GameOption> option = ToggleOptionOf(id)) {
        state.checked = GetOption(*option) != 0;
    } else if (id == kCommandInitialLastView) {
        state.checked = IsLastViewOn();
    } else if (IsInitialViewCommand(id)) {
        state.checked = !IsLastViewOn() && GetInitialView() == InitialViewOf(id);
    } else if (IsInfoAreaCommand(id)) {
        state.checked = GetOption(GameOption::kInfo) == id - kCommandInfoAreaLeft;
    } else if (id != kCommandOptionalRules) {
        return CMainFrameCore::OnUpdateCommand(state);
    }
    state.enabled = true;
    return true;
}

void CMainFrameSettings::OnBackgroundMusic() {
    const bool wasOn = IsMusicOn();
    SetOption(GameOption::kMusic, wasOn ? 0 : 1);
    if (wasOn) {
        StopMusic();
    } else {
        PlayNextMusic();
    }
}

void CMainFrameSettings::OnCompleteToolbar() {
    SetCompleteToolbar(!IsCompleteToolbar());
    BuildToolbar();
    OnSize(GetClientRect().GetSize());
}

void CMainFrameSettings::SetInitialView(int view) {
    SetOption(GameOption::kInitial, view);
    SetOption(GameOption::kLast, 0);
}

void CMainFrameSettings::SetInfoAreaPosition(int position) {
    SetOption(GameOption::kInfo, position);
    // The frame's own size handler, so that the map and the area take their places at once
    // rather than at the next resize.
    OnSize(GetClientRect().GetSize());
}

void CMainFrameSettings::OnOptionalRules() {
    CRuleDialog1 dialog(CRuleDialog1::kTemplateName, this,
                        static_cast<std::uint32_t>(GetBattle().m_optionalRules), true);
    // Read-only: the word the dialog rebuilds is dropped (it would lose bits without a box).
    dialog.DoModal(this);
}
