#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/loot/Loot.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class AdsManager;
class BlockScrollerOnTutorial;
class FestivalBossArenaOverviewContainer;
class FestivalOverviewMenu;
class FestivalPlayerPanel;
class GameModeMenu;
class ModalComponent;
class UIGradient;
class UnitViewChanging;
struct FestivalEventState;
struct LiveEventProgressionData;
class LeaderboardMenu;
struct PvpLeaderboard;

namespace engine {
class Label;
class Toggle;
}  // namespace engine

/// What one place of the festival leaderboard earns: its position and the certain items of its reward.
struct FestivalLeaderboardReward {
    int position = 0;
    std::vector<LootItem> items;
};

/// The festival's own screen, in the mode menus' frame: its name, time left, banner, tooltip, promoted creatures and
/// player panel over one of three bodies, the overview with its phase panels, the boss arena of one phase and world,
/// or the festival leaderboard. Where the player was lives in the registry's festival state, so that coming back from
/// a battle reopens the same arena and plays its results there. Made by the registry on first use.
class FestivalGroundsMenu : public Component, public IMenuView {
public:
    static constexpr const char* assetBundleGroup = "EventOverviewMenu";

    void Describe(Archive& archive) override;

    /// `blueprintInstancePool` keeps the overview's sections while the screen is closed, so that a reopen takes them
    /// back rather than making them anew; null makes them from their templates each time.
    void Init(const MenuReference& menuReference, BlueprintInstancePool* blueprintInstancePool, AdsManager* adsManager);
    /// The pool of the screen's own under its template's pool node, made at the first call with the helper that
    /// readies its new instances (which may be null); null when the template has no pool node.
    BlueprintInstancePool* OwnInstancePool(IInitializationHelper* initializationHelper);
    /// Opens the screen for the festival's main event.
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, std::function<void()> onBack);
    /// The boss arena of the phase and world as the body.
    void ToBossArena(int phase, int worldIndex);
    void ToOverview();
    void OnShowMainButton();
    void OnShowLeaderboardButton();
    /// The two toggles of the template; each acts as it comes on.
    void OnMainToggle(bool on);
    void OnLeaderboardToggle(bool on);
    void Close() override;
    bool IsOpen() const override;
    ViewSemaphore* GetViewSemaphore() const { return menuReference.viewSemaphore; }
    ModalComponent* GetModal() const;
    std::shared_ptr<LiveEventProgressionData> GetMainEvent() const { return mainEvent; }
    FestivalOverviewMenu* GetOverview() const { return overviewTab.Get(); }
    FestivalBossArenaOverviewContainer* GetBossArena() const { return bossArenaContainer.Get(); }
    FestivalPlayerPanel* GetPlayerPanel() const { return playerPanel.Get(); }
    bool IsOverviewActive() const;
    bool IsBossArenaActive() const;
    bool IsLeaderboardActive() const;
    const std::vector<FestivalLeaderboardReward>& GetLeaderboardRewards() const { return buffsAndRewards; }

    /// The tooltip's days: the visibility after the end in minutes, 86400 when the property is missing and 0 when it
    /// is not a number, in whole days.
    static int TooltipDays(const GameConfig& gameConfig);

    /// Holds the overview's scroll and the frame's back button while a world tutorial points into the screen.
    OptionalRef<BlockScrollerOnTutorial> tutorialInputBlocker;
    /// The frame's own title and info texts, found in it when the template names none.
    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> toolTipText;
    Ref<engine::Toggle> mainToggle;
    Ref<engine::Toggle> leaderboardToggle;
    Ref<FestivalOverviewMenu> overviewTab;
    Ref<Node> leaderboardTab;
    OptionalRef<LeaderboardMenu> leaderboardMenu;
    Ref<engine::Label> timeLeftText;
    OptionalRef<UnitViewChanging> promotedCreatures;
    Ref<FestivalPlayerPanel> playerPanel;
    OptionalRef<UIGradient> backgroundGradient;
    OptionalRef<Node> headerBannerRoot;
    Ref<FestivalBossArenaOverviewContainer> bossArenaContainer;
    /// The two inactive parents of the screen's own template pool.
    OptionalRef<Node> poolNewInstances;
    OptionalRef<Node> poolUnusedInstances;

protected:
    void OnFrame() override;

private:
    FestivalEventState& State() const;
    std::shared_ptr<LiveEventProgressionData> ReadEvent() const;
    void OnGetLeaderboard(const std::string& leaderboardId, const std::shared_ptr<PvpLeaderboard>& leaderboard);
    void UpdateTimeLeft();
    void SetupToolTip();
    void SetupBanner();
    bool CanBack();
    void Back();
    void CleanupAfterClosing();
    std::string CurrentTrackingId() const;

    MenuReference menuReference;
    AdsManager* adsManager = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::shared_ptr<LiveEventProgressionData> mainEvent;
    std::vector<FestivalLeaderboardReward> buffsAndRewards;
    IntervalScheduler scheduler{1};
    std::function<void()> onBack;
    bool subscribedToLeaderboard = false;
    BlueprintInstancePool ownPool;
    bool ownPoolReady = false;
    /// The promotional asset in the header banner's root.
    std::string shownBannerId;
};

}  // namespace grix
