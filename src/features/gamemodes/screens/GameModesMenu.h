#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "settings/DownloadGroupId.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WorldMenuScreen.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class AdsManager;
class BlueprintPlaceholderUtil;
class CampaignSection;
class GameConfig;
class GameModesMenuNextUnlockSection;
class GameModesMenuPanel;
class GameModesMenuUnlockablePanel;
class GameTrackingServices;
class PanelSection;
class PosterSection;
class WorldMap;
class WorldMenu;
enum class GameMode;
struct LiveEventProgressionData;

/// The screen behind the play button: in its game-mode face a list of everything there is to play beside the
/// campaign (the campaign's panel, the running festivals, the posters of the live events, one slot for each mode and
/// the next unlock of the hero's level); in its campaign-overlay face the world map with a way back to that list and
/// the switch between the normal and the elite campaign. Every mode menu opens through it, and comes back to it as it
/// closes. Made once by the main navigation, which owns it as its play area.
class GameModesMenu : public AModal, public IMenuView {
public:
    using DisplayMode = GameModesMenuDisplayMode;
    using AModal::IsOpen;

    /// The bundle group of its sections, panels and posters.
    static constexpr const char* kAssetBundleGroup = "GameModesMenu";

    void Describe(Archive& archive) override;

    /// Once, as the main navigation makes it. `gameTrackingServices` and `adsManager` may be null.
    void Init(const MenuReference& menuReference, GameTrackingServices* gameTrackingServices, AdsManager* adsManager);

    /// Shows the current face; `reloadGameConfig` first takes a newer game config. The game-mode face stands on the
    /// modal stack with the play area's other screens; the overlay of the map does not.
    void Show(bool reloadGameConfig);
    /// Shows `displayMode`, or the current face for None.
    void Show(DisplayMode displayMode);
    void Hide();
    void ToggleDisplayMode();
    DisplayMode GetDisplayMode() const { return displayMode; }
    bool IsShowingDisplayMode(DisplayMode mode) const;
    /// Open once the player has collected the third unit.
    bool IsGameModeScreenUnlocked() const;
    /// Some mode is unlocked, so the list waits for the full bundle group of the game modes.
    bool NeedsDLC() const;
    void TrackNavigation();
    /// Lets go of the sections and closes every mode menu.
    void CloseOpenMenus();

    void ToCampaign(bool elite);
    void ToCampaign(const std::string& locationId);
    void ToBounties() { ToBounties(Rarity::Poor); }
    void ToBounties(Rarity rarityToFocusOnNext);
    void ToBountyMob();
    void ToPvp();
    void ToCrusade();
    void ToTreasureCaves() { ToTreasureCaves(Rarity::Poor); }
    void ToTreasureCaves(Rarity rarityToFocusOn);
    void ToTreasureCavesLive();
    void ToBossEvent();
    void ToGuildBoss();
    void ToPvpTournament(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void ToGuildChallenge(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void ToEventOverview(std::shared_ptr<LiveEventProgressionData> liveEvent);
    void ToGameMode(GameMode gameMode);
    void BackToWorldMap();
    /// The back of every mode menu opened here: forgets that menu and shows this screen again.
    void OnGameModeSpecificMenuClosed();
    void OnCampaignMapModeToggle();

    /// The poster of the first active rainbow, treasure-hunt or bounty event, for the tutorials; null without one.
    GameModesMenuPanel* GetFirstActiveRainbowEvent();
    GameModesMenuPanel* GetFirstActiveTreasureEvent();
    GameModesMenuPanel* GetFirstActiveBountyEvent();
    void ScrollToTop();
    void ScrollTo(Node& node);
    void FocusOnPoster(Node& node);
    void ScrollToHeroChallenge();
    /// The hero challenge's panel, which the arena's slot holds beside the arena's own while a tournament runs; else
    /// the slot itself; null before Init.
    const Node* GetHeroChallengeTarget() const;
    void PrepareScrollForGmsIntroTutorial();
    void HideBackToGms();
    void ShowBackToGms();
    PosterSection* GetLiveEventsSection() const { return liveEventsSection.Get(); }
    CampaignSection* GetCampaignSection() const { return campaignSection.Get(); }
    const std::vector<Ref<GameModesMenuUnlockablePanel>>& GetUnlockablePanels() const { return unlockablePanels; }

    /// The lock text of a mode: the campaign below hero level 1, else the hero level it opens at.
    static void SetGameModeLocked(engine::Label& text, int unlocksAtHeroLevel);

    void SetupCampaign();
    void ShowUnlockableGameModePanels();
    void SetupMainEvent();
    void PopuplateLiveEvent() { SetupMainEvent(); }
    void SetupMapOverlay();
    void ClearDynamicallyLoadedPanels();
    void DeregisterListeners();
    void OnGameStateSynced();

    /// Always taken: from the list, back to the campaign map.
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override { Hide(); }
    bool IsOpen() const override { return GetNode().IsActive(); }

    /// Set by the PvP section while it shows a tournament.
    bool isShowingPvpTournament = false;

    Ref<Node> contentRoot;
    Ref<Node> content;
    OptionalRef<GameModesMenuNextUnlockSection> nextUnlockSection;
    Ref<CampaignSection> campaignSection;
    OptionalRef<PosterSection> liveEventsSection;
    OptionalRef<BlueprintPlaceholderUtil> panelSectionHolder;
    OptionalRef<Node> gameModeButton;
    Ref<engine::ScrollView> scrollRect;
    Ref<Node> worldMenuOverlay;
    OptionalRef<Node> campaignModeToggleRoot;
    OptionalRef<Node> campaignModeToggleNormal;
    OptionalRef<Node> campaignModeToggleElite;
    OptionalRef<Node> campaignModeSwitchSequence;
    OptionalRef<Node> cheatButtonsRoot;

private:
    /// How one mode menu opens: the groups it needs, whether through the download wait, the test that it is open
    /// already, and its opening; an opening that is empty stands for a menu that is not built yet.
    struct ModeMenuRoute {
        std::vector<DownloadGroupId> downloadGroups;
        std::function<bool()> isOpen;
        std::function<void()> open;
        /// Runs the same opening on the main navigation's screen: what the play button comes back to.
        std::function<void(GameModesMenu&)> reopen;
        const char* menuName = "";
    };

    void OnFrame() override;
    void UpdateModalEntry();
    void UpdateScrollLock();
    void UpdateCovered();
    void OpenModeMenu(const ModeMenuRoute& route, std::function<void()> again);
    void SetShowCurrentPlayMenu(std::function<void(GameModesMenu&)> reopen);
    void Track(const std::string& screen, bool redDot);
    WorldMap* GetWorldMap() const;
    engine::Routine SwitchCampaignAfterDelay(bool toElite);
    engine::Routine ScrollToHeroChallengeRoutine();
    void TweenScrollTo(float normalizedPosition, float duration);

    MenuReference menuReference;
    MenuSystems* menuSystems = nullptr;
    WorldMenu* worldMenu = nullptr;
    GameTrackingServices* gameTrackingServices = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::vector<Ref<GameModesMenuUnlockablePanel>> unlockablePanels;
    OptionalRef<PanelSection> panelSection;
    OptionalRef<Node> pvpSectionScrollTarget;
    DisplayMode displayMode = DisplayMode::CampaignOverlay;
    /// Nothing records that the poster strip is filled, so the intro's scroll preparation keeps the list as it is.
    bool liveEventsEmpty = true;
    IntervalScheduler posterUpdateTimer{0.5f};
    IntervalScheduler gameModePanelsUpdateScheduler{1.0f};
    int waitOneFrameBeforeDisablingScrollRectCounter = 0;
    bool isSyncListenerRegistered = false;
};

}  // namespace grix
