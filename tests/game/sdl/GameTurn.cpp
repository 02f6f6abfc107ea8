// The demo battle's first turn played on a real display as a person plays it. Every click and
// key is a real input event of the X server's test extension, so it takes a person's road: the
// X server, SDL, the platform's backend and router, the frame. In a game folder of its own on
// "tarrow.scn": the start settings give the British to the computer (a click on "Automatic" and
// OK); a unit is selected with the mouse, moved by a right click, turned with R, a stack fires
// with Ctrl + right click, a chat-like text is typed into the artillery dialog (no order may
// follow), the turn ends by the toolbar's button, the computer plays its side, the battle is
// saved and loaded again through the toolbar and the file dialogs. The window is found by its
// title: the game's while the start settings are asked, then the battle's. Each step's picture is
// kept in the scratch folder as "turn-NN-<step>.png". Exit code 0 when every step did what it
// should, 77 when there is no test extension.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/StackEntry.h"
#include "game/app/GameApp.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrame.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiHooks.h"
#include "tests/game/sdl/XHands.h"
#include "tests/platform/sdl/SmokeRun.h"

namespace fs = std::filesystem;
using platform::Point;

namespace {

constexpr int kTick = 150;               // ms between the conductor's looks
constexpr int kStepPatience = 200;       // ticks a step may wait (30 s)
constexpr int kComputerPatience = 1200;  // the computer's whole side (3 minutes)
constexpr int kCommandOpen = 102;
constexpr int kCommandSave = 103;
constexpr int kCommandArtillery = 310;
constexpr int kCommandExit = 108;

Point Middle(const platform::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The hands with the platform's points.
class Hands {
public:
    bool Open() { return m_x.Open(); }
    bool FindWindow(const std::string& title) { return m_x.FindWindow(title); }
    void MoveTo(Point p) { m_x.MoveTo(p.x, p.y); }
    void Click(Point p, unsigned button = 1, bool ctrl = false) {
        m_x.Click(p.x, p.y, button, ctrl);
    }
    void DoubleClick(Point p) { m_x.DoubleClick(p.x, p.y); }
    void Press(const std::string& key) { m_x.Press(key); }
    void Type(const std::string& text) { m_x.Type(text); }

private:
    xhands::Hands m_x;
};

// Plays the turn on its timer, one step at a time; a step answers true once it is done.
class Conductor : public platform::Window {
public:
    Conductor(CGameApp& app, Hands& hands) : m_app(app), m_hands(hands) {
        const auto step = [this](const char* name, int patience, bool (Conductor::*run)()) {
            m_steps.push_back({name, patience, [this, run] { return (this->*run)(); }});
        };
        step("settings", kStepPatience, &Conductor::Settings);
        step("battle", kStepPatience, &Conductor::Battle);
        step("select", kStepPatience, &Conductor::SelectUnit);
        step("move", kStepPatience, &Conductor::MoveUnit);
        step("turn", kStepPatience, &Conductor::TurnUnit);
        step("fire", kStepPatience, &Conductor::Fire);
        step("chat", kStepPatience, &Conductor::Chat);
        step("end turn", kStepPatience, &Conductor::EndTurn);
        step("computer", kComputerPatience, &Conductor::ComputerPlays);
        step("save", kStepPatience, &Conductor::Save);
        step("load", kStepPatience, &Conductor::Load);
        step("exit", kStepPatience, &Conductor::Exit);
    }

    std::string report;
    std::string folder;
    std::vector<std::string> boxes;  // "caption: text" of every message box
    platform::WindowHandle openDialog;
    std::string openName;

    bool Finished() const { return m_step >= m_steps.size(); }

protected:
    void OnTimer(int id) override {
        (void)id;
        if (Finished() || !report.empty()) {
            return;
        }
        ++m_ticks;
        const Step& step = m_steps[m_step];
        if (m_ticks > step.patience) {
            Fail("step \"" + step.name + "\" did not finish");
            return;
        }
        if (step.run()) {
            ++m_step;
            m_ticks = 0;
            m_phase = 0;
            if (Finished()) {
                KillTimer(1);
            }
        }
    }

private:
    struct Step {
        std::string name;
        int patience;
        std::function<bool()> run;
    };

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app.GetFrame()); }
    CBattle& TheBattle() const { return Frame()->GetBattle(); }
    std::string Status() const { return Frame()->GetGameStatusBar()->GetPaneText(0); }

    platform::Dialog* OpenDialog(const std::string& name) const {
        if (m_app.GetModalDepth() == 0 || openName != name) {
            return nullptr;
        }
        return dynamic_cast<platform::Dialog*>(platform::Window::FromHandle(openDialog));
    }

    // A modal dialog no step asked for: its picture, then OK (or Enter when it has no OK).
    bool HandleStrayDialog() {
        if (m_app.GetModalDepth() == 0) {
            return false;
        }
        auto* dialog = dynamic_cast<platform::Dialog*>(platform::Window::FromHandle(openDialog));
        if (dialog == nullptr) {
            return true;  // a box or a dialog that is closing: wait
        }
        if (m_strayShot != openDialog) {
            m_strayShot = openDialog;
            Shoot("dialog-" + openName);
            return true;
        }
        platform::Button* ok = dialog->GetButton(platform::kIdOk);
        if (ok != nullptr && ok->IsVisible() && ok->IsEnabled()) {
            m_hands.Click(Middle(ok->GetWindowRect()));
        } else {
            m_hands.Press("Return");
        }
        return true;
    }

    void Shoot(const std::string& what) {
        char name[64];
        std::snprintf(name, sizeof name, "turn-%02d-%s.png", ++m_shots, what.c_str());
        smoke::SaveWindowPicture(m_app, folder, name, report);
    }

    void Fail(const std::string& why) {
        report += why + " (status: \"" + (Frame() != nullptr ? Status() : "") + "\")\n";
        Shoot("failed");
        KillTimer(1);
        m_app.Quit(1);
    }

    // Where a hex's centre is on the screen.
    Point HexPoint(CHexLocation hex) const {
        CMapWindow& map = Frame()->GetMapWindow();
        const Point centre = map.GetHexCenter(hex.m_column, hex.m_row);
        const Point offset = map.GetScrollOffset();
        return map.ClientToScreen({centre.x - offset.x, centre.y - offset.y});
    }
    bool InView(CHexLocation hex) const {
        CMapWindow& map = Frame()->GetMapWindow();
        const platform::Rect shown = map.GetWindowRect();
        const Point p = HexPoint(hex);
        return p.x > shown.left + 30 && p.x < shown.right - 30 && p.y > shown.top + 30 &&
               p.y < shown.bottom - 30;
    }
    std::vector<CHexLocation> HexesOf(int side) const {
        std::vector<CHexLocation> hexes;
        const CBattle& battle = TheBattle();
        for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
                if (battle.GetOccupyingSide(c, r) == side && InView({c, r})) {
                    hexes.emplace_back(c, r);
                }
            }
        }
        return hexes;
    }
    const CStackEntry* FirstCombatEntry(CHexLocation hex) const {
        const CStackList* stack = TheBattle().GetStackList(hex.m_column, hex.m_row);
        if (stack != nullptr) {
            for (const CStackEntry& entry : *stack) {
                if (!entry.IsLeader() && !entry.IsSupplyWagon()) {
                    return &entry;
                }
            }
        }
        return nullptr;
    }
    CHexLocation WhereIs(const COobNode* unit) const {
        const CBattle& battle = TheBattle();
        for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
                if (const CStackList* stack = battle.GetStackList(c, r)) {
                    for (const CStackEntry& entry : *stack) {
                        if (entry.m_unit == unit) {
                            return {c, r};
                        }
                    }
                }
            }
        }
        return {};
    }
    std::vector<int> Selected() const {
        return Frame()->GetInfoArea().GetSelectionList().GetSelectedItems(128);
    }

    // The start settings: the British to the computer, by a click on their "Automatic".
    bool Settings() {
        platform::Dialog* dialog = OpenDialog(CChooseDialog::kTemplateName);
        if (dialog == nullptr) {
            return m_phase == 2;
        }
        const int automatic = CChooseDialog::kSide1Manual + 2;
        if (m_phase == 0) {
            // The window carries the game's title from its creation on, dialogs and all.
            if (!m_hands.FindWindow("Farrowmark")) {
                Fail("no window titled \"Farrowmark\" while the start settings are asked");
                return false;
            }
            Shoot("settings");
            m_hands.Click(Middle(dialog->GetControl(automatic)->GetWindowRect()));
            m_phase = 1;
        } else if (m_phase == 1 && dialog->IsButtonChecked(automatic)) {
            m_hands.Click(Middle(dialog->GetButton(platform::kIdOk)->GetWindowRect()));
            m_phase = 2;
        }
        return false;
    }

    // The battle is up with the Americans to move; the window is found by its title.
    bool Battle() {
        if (HandleStrayDialog()) {
            return false;
        }
        CMainFrame* frame = Frame();
        if (frame == nullptr || !frame->IsEnabled() || TheBattle().m_map.GetWidth() < 2 ||
            TheBattle().m_clock.m_side != 0) {
            return false;
        }
        if (TheBattle().GetControlMode(1) == 0) {
            Fail("the British were not given to the computer");
            return false;
        }
        // Now titled by the battle.
        if (!m_hands.FindWindow(frame->GetText())) {
            Fail("no window titled \"" + frame->GetText() + "\"");
            return false;
        }
        Shoot("battle");
        return true;
    }

    // A click on an American hex, then on its first unit's box in the information area.
    bool SelectUnit() {
        if (m_phase == 0) {
            // A unit that may move: not one fixed in place by the scenario.
            for (CHexLocation hex : HexesOf(0)) {
                const CStackEntry* entry = FirstCombatEntry(hex);
                if (entry != nullptr && (entry->m_flags & kFixedFlag) == 0) {
                    m_own = hex;
                    break;
                }
            }
            if (!TheBattle().m_map.IsOnMap(m_own)) {
                Fail("no American unit in view");
                return false;
            }
            m_hands.Click(HexPoint(m_own));
            m_phase = 1;
            return false;
        }
        CHexInfoArea& info = Frame()->GetInfoArea();
        if (m_phase == 1 && Frame()->GetMapWindow().GetHotSpot() == m_own &&
            !info.GetBoxes().empty()) {
            const CStackEntry* first = FirstCombatEntry(m_own);
            int index = 0;
            for (const CStackEntry& entry :
                 *TheBattle().GetStackList(m_own.m_column, m_own.m_row)) {
                if (&entry == first) {
                    break;
                }
                ++index;
            }
            for (const CHexInfoArea::BoxRecord& box : info.GetBoxes()) {
                if (box.index == index) {
                    m_unit = first->m_unit;
                    m_hands.Click(info.ClientToScreen({box.rect.left + 6, box.rect.top + 6}));
                    m_phase = 2;
                    return false;
                }
            }
            Fail("the unit has no box in the information area");
        }
        if (m_phase == 2 && Selected().size() == 1) {
            Shoot("selected");
            return true;
        }
        return false;
    }

    // A right click on a free neighbour, trying the next one when the move is refused: the
    // unit's box is clicked again first, since a refusal may leave nothing selected.
    bool MoveUnit() {
        const CHexLocation at = WhereIs(m_unit);
        if (at != m_own) {
            Shoot("moved");
            m_own = at;
            return true;
        }
        if (m_phase > 0 && m_ticks < 4 * m_phase) {
            return false;  // give the click time
        }
        if (m_phase > 0) {
            m_refusals += " \"" + Status() + "\"";
        }
        for (CHexDirection d = CHexDirection::kTop; d.IsValid(); d.Next()) {
            if (m_tried & d) {
                continue;
            }
            m_tried |= d;
            const CHexLocation next = NeighbourOf(m_own, d);
            if (TheBattle().m_map.IsOnMap(next) &&
                TheBattle().GetStack(next.m_column, next.m_row) == nullptr && InView(next)) {
                if (m_phase > 0 && Selected().empty()) {
                    ClickUnitBox();
                }
                m_hands.Click(HexPoint(next), 3);
                ++m_phase;
                return false;
            }
        }
        Fail("no move was accepted:" + m_refusals);
        return false;
    }

    // A click on the selected unit's box in the information area.
    void ClickUnitBox() {
        CHexInfoArea& info = Frame()->GetInfoArea();
        int index = 0;
        for (const CStackEntry& entry : *TheBattle().GetStackList(m_own.m_column, m_own.m_row)) {
            if (entry.m_unit == m_unit) {
                break;
            }
            ++index;
        }
        for (const CHexInfoArea::BoxRecord& box : info.GetBoxes()) {
            if (box.index == index) {
                m_hands.Click(info.ClientToScreen({box.rect.left + 6, box.rect.top + 6}));
            }
        }
    }

    // R turns the selected unit clockwise.
    bool TurnUnit() {
        const CStackEntry* entry = FirstCombatEntry(m_own);
        if (m_phase == 0) {
            m_facing = entry->GetFacing();
            m_hands.MoveTo(HexPoint(m_own));
            m_hands.Press("r");
            m_phase = 1;
            return false;
        }
        if (entry->GetFacing() != m_facing) {
            Shoot("turned");
            return true;
        }
        return false;
    }

    // The stack in view nearest an enemy in view selected by a double click, then Ctrl + right
    // click on the enemy: a fire report, or the refusal in the status bar.
    bool Fire() {
        if (m_phase == 0) {
            // A stack the rules let fire at an enemy in view, else the nearest pair (refused).
            int best = 1 << 30;
            for (CHexLocation own : HexesOf(0)) {
                if (FirstCombatEntry(own) == nullptr) {
                    continue;
                }
                CSelection all;
                for (int i = 1;
                     i <= static_cast<int>(
                              TheBattle().GetStackList(own.m_column, own.m_row)->GetCount());
                     ++i) {
                    all.push_back(i);
                }
                for (CHexLocation enemy : HexesOf(1)) {
                    const int dc = own.m_column - enemy.m_column;
                    const int dr = own.m_row - enemy.m_row;
                    const bool allowed = TheBattle().CheckDirectFire(own, enemy, all).IsEmpty();
                    const int score = (allowed ? 0 : 1 << 20) + dc * dc + dr * dr;
                    if (score < best) {
                        best = score;
                        m_firer = own;
                        m_target = enemy;
                    }
                }
            }
            if (best == 1 << 30) {
                Shoot("no-target");
                return true;  // nothing in view to fire at: the step is left out
            }
            m_hands.DoubleClick(HexPoint(m_firer));
            Frame()->GetGameStatusBar()->SetPaneText(0, "");
            m_phase = 1;
            return false;
        }
        if (m_phase == 1) {
            if (Selected().empty()) {
                return false;
            }
            m_hands.Click(HexPoint(m_target), 3, true);
            m_phase = 2;
            return false;
        }
        if (platform::Dialog* target = OpenDialog("TargetDialog")) {
            Shoot("fire-target");
            m_hands.Click(Middle(target->GetButton(platform::kIdOk)->GetWindowRect()));
            return false;
        }
        if (platform::Dialog* shown = OpenDialog("ReportOKDialog")) {
            if (m_phase == 2) {
                Shoot("fire-report");
                m_phase = 3;
            }
            m_hands.Click(Middle(shown->GetButton(platform::kIdOk)->GetWindowRect()));
            return false;
        }
        if (HandleStrayDialog()) {
            return false;
        }
        // Fired (the report on the map or in its dialog), or refused in the status bar.
        const CStackEntry* firer = FirstCombatEntry(m_firer);
        const bool fired = firer != nullptr && (firer->m_flags & kFiredFlag) != 0;
        if (m_phase == 3 || (m_phase == 2 && fired)) {
            Shoot("fired");
            return true;
        }
        if (m_phase == 2 && m_ticks > 10 && Status() != Frame()->GetStatusText().str()) {
            Shoot("fire-refused");
            return true;
        }
        return false;
    }

    // The artillery dialog from its toolbar button; letters, digits and blanks typed into it
    // give no order.
    bool Chat() {
        CArtDialog* art = Frame()->GetArtDialog();
        if (m_phase == 0) {
            Frame()->GetGameStatusBar()->SetPaneText(0, "");
            ClickTool(kCommandArtillery);
            m_phase = 1;
            return false;
        }
        if (m_phase == 1) {
            if (!art->IsShowing()) {
                if (!Status().empty()) {
                    Shoot("no-artillery");
                    return true;  // no gun can fire: there is no dialog to type into
                }
                return false;
            }
            m_view = Frame()->GetShownView();
            m_continuous = Frame()->IsContinuousMode();
            m_facing = FirstCombatEntry(m_own)->GetFacing();
            m_boxesBefore = boxes.size();
            m_hands.Click(Middle(art->GetControl(101)->GetWindowRect()));
            m_hands.Type("Hold the ridge C2 lrx 134 uzfbj");
            m_phase = 2;
            return false;
        }
        if (m_phase == 2 && m_ticks < 8) {
            return false;
        }
        if (m_phase == 2) {
            Shoot("typed");
            if (m_app.GetModalDepth() != 0 || boxes.size() != m_boxesBefore ||
                Frame()->GetShownView() != m_view || Frame()->IsContinuousMode() != m_continuous ||
                FirstCombatEntry(m_own)->GetFacing() != m_facing) {
                Fail("typing into the artillery dialog gave an order");
                return false;
            }
            m_hands.Click(Middle(art->GetButton(platform::kIdOk)->GetWindowRect()));
            m_phase = 3;
            return false;
        }
        return !art->IsShowing();
    }

    // The name edit of a file dialog emptied and the name typed.
    void TypeName(platform::Dialog& dialog, const std::string& name) {
        m_hands.Click(Middle(dialog.GetControl(platform::FileDialog::kNameEdit)->GetWindowRect()));
        m_hands.Press("End");
        for (int i = 0; i < 64; ++i) {
            m_hands.Press("BackSpace");
        }
        m_hands.Type(name);
    }

    // The battle file the save wrote in the game folder, or "".
    static std::string SavedName() {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("turn.", 0) == 0) {
                return name;
            }
        }
        return "";
    }

    void ClickTool(int command) {
        platform::Toolbar* bar = Frame()->GetToolbar();
        const int index = bar != nullptr ? bar->CommandToIndex(command) : -1;
        if (index < 0) {
            Fail("no toolbar button for command " + std::to_string(command));
            return;
        }
        m_hands.Click(bar->ClientToScreen(Middle(bar->GetButtonRect(index))));
    }

    // The toolbar's turn button.
    bool EndTurn() {
        m_turn = TheBattle().m_clock.m_turn;
        platform::Toolbar* bar = Frame()->GetToolbar();
        ClickTool(bar->CommandToIndex(201) >= 0 ? 201 : 202);
        return true;
    }

    // The computer plays the British; every dialog on the way is looked at and closed.
    bool ComputerPlays() {
        if (HandleStrayDialog()) {
            return false;
        }
        const CBattle& battle = TheBattle();
        if (battle.m_clock.m_side == 0 && battle.m_clock.m_turn > m_turn &&
            !Frame()->GetAITurn().IsRunning() && Frame()->IsEnabled()) {
            Shoot("computer-played");
            return true;
        }
        return false;
    }

    // The toolbar's Save: a new battle asks its name.
    bool Save() {
        if (m_phase == 0) {
            ClickTool(kCommandSave);
            m_phase = 1;
            return false;
        }
        if (platform::Dialog* dialog = OpenDialog(platform::FileDialog::kSaveName)) {
            if (m_phase == 1) {
                TypeName(*dialog, "turn");
                m_phase = 2;
            } else if (m_phase == 2 &&
                       dialog->GetControlText(platform::FileDialog::kNameEdit) == "turn") {
                Shoot("save-dialog");
                m_hands.Press("Return");
                m_phase = 3;
            }
            return false;
        }
        if (HandleStrayDialog()) {
            return false;
        }
        if (m_phase == 3 && !Frame()->IsModified() && !SavedName().empty()) {
            m_saved = SavedName();
            m_savedClock = TheBattle().m_clock;
            return true;
        }
        return false;
    }

    // The toolbar's Open, the saved battle's name typed: the battle as it was saved.
    bool Load() {
        if (m_phase == 0) {
            ClickTool(kCommandOpen);
            m_phase = 1;
            return false;
        }
        if (platform::Dialog* dialog = OpenDialog(platform::FileDialog::kOpenName)) {
            if (m_phase == 1) {
                TypeName(*dialog, m_saved);
                m_phase = 2;
            } else if (m_phase == 2 &&
                       dialog->GetControlText(platform::FileDialog::kNameEdit) == m_saved) {
                Shoot("open-dialog");
                m_hands.Press("Return");
                m_phase = 3;
            }
            return false;
        }
        if (HandleStrayDialog()) {
            return false;
        }
        if (m_phase == 3 && Frame()->IsEnabled()) {
            const CGameClock& clock = TheBattle().m_clock;
            if (clock.m_turn != m_savedClock.m_turn || clock.m_side != m_savedClock.m_side ||
                clock.m_phase != m_savedClock.m_phase || Frame()->IsModified()) {
                return false;
            }
            Shoot("loaded");
            return true;
        }
        return false;
    }

    bool Exit() {
        Frame()->ExecuteCommand(kCommandExit);
        return true;
    }

    CGameApp& m_app;
    Hands& m_hands;
    std::vector<Step> m_steps;
    std::size_t m_step = 0;
    int m_ticks = 0;
    int m_phase = 0;
    int m_shots = 0;
    platform::WindowHandle m_strayShot;
    CHexLocation m_own;
    CHexLocation m_firer;
    CHexLocation m_target;
    const COobNode* m_unit = nullptr;
    CHexDirection m_facing;
    int m_tried = 0;
    std::string m_refusals;
    int m_view = 0;
    bool m_continuous = false;
    std::size_t m_boxesBefore = 0;
    int m_turn = 0;
    CGameClock m_savedClock;
    std::string m_saved;
};

}  // namespace

int main() {
    Hands hands;
    if (!hands.Open()) {
        std::fprintf(stderr, "no X display with the test extension: the turn is not played\n");
        return 77;
    }
    // The generated folder's files without the programs.
    const fs::path folder = smoke::RunFolder(SUITE_SCRATCH_DIR, "vondra-turn");
    if (!smoke::MakeGameFolder(SUITE_DATA_DIR, folder,
                               {.leftOut = {"scenedit", "campedit", "vondra", "mapview"},
                                .subfolders = {},
                                .gameStandIn = false,
                                .required = {"tarrow.scn"}})) {
        std::fprintf(stderr, "the game folder %s could not be made\n", folder.c_str());
        return 1;
    }
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication("vondra");
    platform::Profile::Get().WriteInt("Options", "intro", 0);
    platform::Profile::Get().WriteInt("Options", "save", 0);

    CGameApp app;
    std::string error;
    if (!app.Start(std::make_unique<platform::SdlBackend>(), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    app.SetCommandLine("tarrow.scn");
    Conductor conductor(app, hands);
    conductor.folder = SUITE_SCRATCH_DIR;
    if (!conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) || !conductor.SetTimer(1, kTick)) {
        std::fprintf(stderr, "the conductor could not be made\n");
        return 1;
    }
    platform::GetUiHooks().dialogOpened = [&conductor](platform::Dialog& dialog) {
        conductor.openDialog = dialog.GetHandle();
        conductor.openName = dialog.GetTemplateName();
    };
    // Boxes are read and acknowledged; the question whether to save is answered No.
    platform::GetUiHooks().messageBox = [&conductor](const std::string& text,
                                                     const std::string& caption, unsigned) {
        conductor.boxes.push_back(caption + ": " + text);
        return std::optional<int>(caption == "File Has Changed" ? platform::kIdNo
                                                                : platform::kIdOk);
    };
    int code = 1;
    if (app.OnStart()) {
        code = app.Run();
    }
    conductor.Destroy();
    app.OnExit();
    platform::GetUiHooks() = platform::UiHooks{};
    fs::current_path(old);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    for (const std::string& box : conductor.boxes) {
        std::printf("box: %s\n", box.c_str());
    }
    if (!conductor.report.empty() || !conductor.Finished()) {
        std::fprintf(stderr, "%s", conductor.report.c_str());
        return 1;
    }
    std::printf("the turn was played on SDL2 and ended with %d; its pictures are in %s\n", code,
                SUITE_SCRATCH_DIR);
    return code;
}
