// CMainFrameCore: layer 2 of the game's main frame, its first own layer: it owns the battle, the
// map window, the information area, the bars, the menu and the media, lays them out, keeps the hot
// spot in step between them, routes reports, and declares the frame's own virtual operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Text.h"
#include "game/app/GameOptionsOwner.h"
#include "game/frame/CommandIds.h"
#include "game/shared/DocumentFrame.h"
#include "platform/core/Event.h"

class CBackdropDialog;
class CBattle;
class CFrameMapView;
class CGameStatusBar;
class CHexInfoArea;
class CMapWindow;
class CReportDialog;
class CSoundPlayer;
class CSoundTable;
class CStackEntry;
struct CHexLocation;

namespace platform {
class Toolbar;
class Window;
}  // namespace platform

// Width of the information area at the left or right, height at the top or bottom.
inline constexpr int kInfoAreaWidth = 188;
inline constexpr int kInfoAreaHeight = 125;

class CMainFrameCore : public CDocumentFrame, public CGameOptionsOwner {
public:
    // Makes the battle object; the default makes a plain CBattle.
    using BattleFactory = std::function<std::unique_ptr<CBattle>()>;
    // Replaces the factory of frames made from now on; an empty one restores the default.
    static void SetBattleFactory(BattleFactory factory);

    // Reads the rules word, "sounds.dat" and the folders; makes the battle, the sound player,
    // the map window and the information area. No window exists yet.
    CMainFrameCore(bool campaign, int campaignSide);
    ~CMainFrameCore() override;

    // The frame's own virtual operations, in their fixed order.
    // Hides the modeless tool dialogs; the base has none.
    virtual void HideToolDialogs();
    // After the battle's state was replaced from outside: the computer opponent reset, the
    // document clean, results and undo cleared, the whole map redrawn, title and status anew.
    virtual void OnBattleReset();
    // After a battle or scenario was read: pictures, title, status, the view on its units.
    virtual bool OnBattleLoaded();
    // Every layer makes and destroys its kept dialogs here; the base keeps none.
    virtual void CreateDialogs();
    virtual void DestroyDialogs();
    // The text of the status bar's first pane: the battle's turn caption.
    virtual CText GetStatusText() const;
    // Advances the battle one phase; `local` when this computer's player asked. True here.
    virtual bool AdvancePhase(bool local);
    // Flips the map's graphical unit icons.
    virtual void ToggleUnitIcons();
    // May this computer's player give orders now? True here.
    virtual bool IsLocalControl() const;
    // Runs once at the first paint; true here.
    virtual bool StartUp();
    // After the battle ended a phase; true here.
    virtual bool OnPhaseEnded();

    // Owned pieces (the frame keeps them for its lifetime).
    CBattle& GetBattle() { return *m_battle; }
    const CBattle& GetBattle() const { return *m_battle; }
    CMapWindow& GetMapWindow() { return *m_mapWindow; }
    CHexInfoArea& GetInfoArea() { return *m_infoArea; }
    CGameStatusBar* GetGameStatusBar() { return m_statusBar.get(); }
    CSoundPlayer& GetSoundPlayer() { return *m_soundPlayer; }
    bool IsCampaign() const { return m_campaign; }
    int GetCampaignSide() const { return m_campaignSide; }

    // Hot spot and redraws: the map window, the information area and the position pane
    // together, forwarded to CFrameMapView, whose header gives each contract.
    void UpdateHexInfo();
    void RefreshHotSpot();
    void MoveHotSpot(int column, int row);
    void PlaceHotSpot(int column, int row);
    void SelectUnitsAt(int column, int row, std::span<const int> positions);
    void JumpToHex(int column, int row, bool centre);
    void JumpToHexForced(int column, int row, bool centre);
    void RedrawHex(int column, int row);
    // The six neighbours that lie on the map.
    void RedrawNeighbours(int column, int row);
    // The document is modified; the hex and its neighbours redrawn, the hot spot placed on it.
    void OnHexChanged(int column, int row);
    void ClearMeleeTarget();
    // Firer and target hexes none; the line of fire between them erased.
    void ClearFireDisplay(int firerColumn, int firerRow, int targetColumn, int targetRow);
    // Status text anew, the last-result hex none, the on-map result text removed.
    void ClearResults();
    void ClearMoveUndo();
    // The information area's selection (at most 128) onto the map, with the organisation
    // highlight and the command range of the first selected units.
    void SyncSelection();

    // Status and errors.
    void SetStatusText();
    // Pane 0 gets the text; with "Beep on Error" the default beep sounds. Never a message box.
    void ShowError(std::string_view text);

    // Reports: on the map under "On Map Results", else a modal report dialog over the report
    // parent, not run at all while the report delay is 0.
    void ShowReport(std::string_view text, std::string_view title, int column, int row);
    // Titled "<side> Command Report"; dropped in continuous mode and while one is open.
    void ShowCommandReport(std::string_view text, int side);
    // One saved level of report parent, auto-close flag and delay.
    void PushReportOwner(platform::Window* dialog, bool autoClose, int delay);
    void PopReportOwner();
    void SetReportDelay(int delay);
    void RestoreReportDelay();
    platform::Window* GetReportParent() const { return m_reportParent; }
    bool GetReportAutoClose() const { return m_reportAutoClose; }
    int GetReportDelay() const { return m_reportDelay; }

    // Move and fire mode: true means a right click moves. Inverted while Ctrl is held.
    bool IsMoveMode() const;
    void SetMoveMode(bool move);
    void RestoreMoveMode();

    // The turn menu and the turn button in the wording of the rules word.
    void RenamePhaseMenu();
    // Builds the toolbar for the screen width and the complete flag, replacing any old one.
    void BuildToolbar();

    // Sounds and music.
    // With "Sound Effects": the file from the sounds folder, without a notice.
    void PlaySound(std::string_view fileName);
    // The melee sound of the hex; in the 3D views its animation.
    void PlayMeleeEffects(int column, int row);
    // The entry at the 1-based stack position of the firer's hex fires at the target.
    void AnimateFire(int firerColumn, int firerRow, int position, int targetColumn, int targetRow);
    // Weapon sound, fire animation, explosion, impact, in that order.
    void AnimateFireFrom(const CStackEntry& firer, const CHexLocation& firerHex,
                         const CHexLocation& targetHex);
    // Another piece from the music folder than the current one, when there is one.
    void PlayNextMusic();
    // With "Background Music": the file from the music folder, its end noticed.
    void PlayMusic(std::string_view fileName);
    // Stops the music and forgets its name and id.
    void StopMusic();
    const std::string& GetMusicName() const { return m_musicName; }
    int GetMusicId() const { return m_musicId; }

    // Option flags.
    bool IsSoundOn() const { return m_sound; }
    bool IsMusicOn() const { return m_music; }
    bool IsAutoSaveOn() const { return m_autoSave; }
    bool IsPromptOn() const { return m_prompt; }
    bool IsLastViewOn() const { return m_lastView; }
    bool IsFullScreenMap() const { return m_fullScreenMap; }
    bool IsCompleteToolbar() const { return m_completeToolbar; }
    bool IsPbemEncryptionOn() const { return m_pbemEncryption; }
    bool IsContinuousMode() const { return m_continuous; }
    bool IsAskBeforeAdvancing() const { return m_askBeforeAdvancing; }
    int GetInitialView() const { return m_initialView; }
    void SetFullScreenMap(bool on) { m_fullScreenMap = on; }
    void SetCompleteToolbar(bool on) { m_completeToolbar = on; }
    void SetContinuousMode(bool on) { m_continuous = on; }
    const std::string& GetSoundsFolder() const { return m_soundsFolder; }
    void SetMusicFolder(std::string folder) { m_musicFolder = std::move(folder); }

    // Where the game's options live (the profile's "Options" table).
    int GetOption(GameOption option) const override;
    void SetOption(GameOption option, int value) override;
    void ToggleOption(GameOption option) override;
    int GetShownView() const override;
    // The profile's options into the frame and its windows, and back.
    void ReadOptions();
    void WriteOptions() const;

    // Lays the bars, the map and the information area out on the client size.
    void LayoutWindows(platform::Size client);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnSize(platform::Size client) override;
    void OnKeyDown(const platform::KeyEvent& e) override;
    void OnKeyUp(const platform::KeyEvent& e) override;
    std::int64_t OnMessage(const platform::Message& message) override;

    // The introduction: video and cover picture over the backdrop.
    void PlayIntro();
    // The music's end notice; a stale one is ignored.
    void OnMusicNotice(std::int64_t first);

private:
    std::unique_ptr<CBackdropDialog> m_backdrop;
    std::unique_ptr<CSoundTable> m_soundTable;
    int m_musicId = 0;
    bool m_moveMode = true;
    bool m_previousMoveMode = true;
    std::unique_ptr<CBattle> m_battle;
    std::string m_soundsFolder;
    std::string m_videosFolder;
    std::string m_musicFolder;
    std::unique_ptr<CMapWindow> m_mapWindow;
    std::unique_ptr<platform::Toolbar> m_toolbar;
    std::unique_ptr<CSoundPlayer> m_soundPlayer;
    bool m_sound = true;
    bool m_intro = true;
    bool m_autoSave = true;
    bool m_prompt = true;
    bool m_music = true;
    bool m_lastView = false;
    bool m_fullScreenMap = false;
    bool m_completeToolbar = false;
    bool m_campaign = false;
    bool m_pbemEncryption = false;
    bool m_continuous = false;
    bool m_askBeforeAdvancing = false;
    int m_campaignSide = 0;
    int m_initialView = 3;
    std::unique_ptr<CHexInfoArea> m_infoArea;
    std::unique_ptr<CGameStatusBar> m_statusBar;
    // Keeps the hot spot in step between the map, the information area and the status bar.
    std::unique_ptr<CFrameMapView> m_view;
    std::string m_musicName;
    platform::Window* m_reportParent = nullptr;
    platform::Window* m_previousReportParent = nullptr;
    bool m_reportAutoClose = false;
    bool m_previousReportAutoClose = false;
    int m_reportDelay = 1500;
    int m_previousReportDelay = 1500;
};
