#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/TimeSpan.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class TextField;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class GameNavigationBot;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;

/// The developers' layer over every menu and battle: cheat mode, time travel and its controls, the menus last shown,
/// why popups are held back, pool counts, the sound mixer's snapshots, the next campaign level by cheat and the bug
/// report. What shows is decided each frame from the local settings; the registry builds it once.
class DebugOverlay : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr int kMenuHistoryLength = 11;
    /// Whether its Init shows it. The QA tools picture the screens as players see them, without it.
    static inline bool shownAtStart = true;

    void Describe(Archive& archive) override;

    void Init(UserProgression* progression, Settings& localSettings, const ActiveBuildSettings* activeBuild,
              MenuSystems& registry, SoundPlayer* sounds);
    bool IsOpen() const override { return GetNode().IsActive(); }
    void Close() override {}
    void OnModalBackButtonPressed(bool& /*consume*/) override {}

    void Button_TimeTravelSeconds(int seconds);
    void Button_TimeTravelCustom();
    void Button_TimeTravelDate(const std::string& dateString);
    void OnTimeTravelInputChanged() {}
    void OnCheatButton();
    void OnReportBugButton();
    // The memory tests: scripted runs of the navigation bot, with the memory before and after.
    void OnTestTreasureCaves(int iterations);
    void OnTestTreasureCavesNoGameplay(int iterations);
    void OnTestTreasureMenuCaves(int iterations);
    void OnTestUnderworld(int iterations);
    void OnTestHeroArena(int iterations);
    void OnTestHeroArenaNoGamePlay(int iterations);
    void OnTestAssetBundles(bool async);
    void OnTestHeroArenaInfinite();
    void OnTestSkipLootSequence();

    /// "1d 1h 1m 1s (2026-12-31 15:00)", as the label shows an offset.
    static std::string TimeOffsetText(TimeSpan offset);
    /// The menu names as the history panel lists them.
    static std::string MenuHistoryText(const std::deque<std::string>& names);
    const std::deque<std::string>& MenuHistory() const { return debugMenuHistoryViewModel; }

    Ref<Node> cheatModeIndicator;
    Ref<Node> missingTranslationsIndicator;
    Ref<Node> popupsControllerLockedGroup;
    Ref<engine::Label> popupsControllerLockedText;
    Ref<engine::Button> cheatLevelButton;
    Ref<Node> memoryTestControls;
    Ref<Node> soundDebug;
    Ref<engine::Label> activeSnapshotText;
    Ref<engine::Label> previousSnapshotText;
    Ref<Node> reportBugButton;
    Ref<engine::Label> memoryTestStartText;
    Ref<engine::Label> memoryTestEndText;
    Ref<Node> testInProgressGroup;
    Ref<Node> menuHistoryPanel;
    Ref<engine::Label> menuHistoryPanelText;
    Ref<engine::Label> poolSizeText;
    Ref<engine::Label> timeOffsetLabel;
    Ref<Node> timeTravelControls;
    Ref<engine::TextField> timeTravelCustomDateInput;
    Ref<Node> timeTravelDateButtonsContainer;
    Ref<Node> timeTravelDateButtonTemplate;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void RefreshTimeOffset();
    void RefreshPopupBlocks();
    void RefreshPoolText();
    void RebuildDateButtons();
    void OnMenuShown(const std::string& name);
    void OnLiveEventsUpdated() { RebuildDateButtons(); }
    void TravelTo(DateTime target);
    Routine ReportBugRoutine();
    /// The bot, with cheat mode switched on first where the run needs it; null without one.
    GameNavigationBot* NavigationBot(bool cheatMode);
    void OnMemoryTestWarmedUp();
    void OnMemoryTestDone();
    static int MemoryReadingMb();

    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;

    TimeSpan timeTravelTimeSpan;
    int memoryAfterWarmUp = 0;
    int memoryAfterTest = 0;
    bool wasGlobalViewSemLocked = false;
    bool couldShowPopups = true;
    bool wasLoaderLoading = false;
    bool couldShowQuestNotifications = false;
    std::deque<std::string> debugMenuHistoryViewModel;
    int maxNumOpenAssetBundles = 0;
};

}  // namespace grix
