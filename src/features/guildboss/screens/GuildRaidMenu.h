#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/guildboss/screens/GuildBossActivity.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

class GameConfig;
class GameModeMenu;
class GuildBossEncounterElement;
class GuildBossSetElement;
class GuildBossTierElement;
class GameModeStoreButton;
class MenuSetup;
class ScrollRectWithSnap;
class MenuSystems;
class Settings;
class UserProgression;
class WorldFtueTutorialManager;
struct GuildState;
struct Level;
struct Reward;
struct RewardResult;
struct Universe;

namespace engine {
class Button;
class Label;
class ScrollView;
}  // namespace engine

/// Between seasons: the season that ended, how far the guild got, and when the next season starts.
class GuildBossSeasonEndPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const SimpleGuildSeasonResults& results, const std::string& guildIconId, const MenuSetup& menuSetup,
               std::function<void()> onLeaderboardButton);
    void SetTimeUntilSeasonStarts(TimeSpan timeLeft);
    void OnLeaderboardButton();

    OptionalRef<Node> guildIconLocator;
    Ref<engine::Label> seasonEndedText;
    Ref<engine::Label> nextSeasonText;
    Ref<engine::Label> guildProgressText;

private:
    std::function<void()> onLeaderboardButton;
};

/// The guild boss raid of the player's guild: the tiers (dungeons) of the current round of five, the sets of the tier
/// on show, the set being fought with the HP of its boss and crystals and the members fighting them now, and the
/// season's timer; between seasons the last season's result and the next season's start. A guild boss battle starts
/// here through the pre-game screen, and the beaten set's chest is opened here. Stands in the mode menus' frame.
class GuildRaidMenu : public Component, public IMenuView, public IMenuRelease {
public:
    static constexpr int tiersPerGroup = 5;
    /// The tiers that the strip shows whole at once: the one on show and its neighbours.
    static constexpr int kTiersInView = 3;
    static constexpr const char* kAssetBundleGroup = "GuildBossMenu";
    static constexpr const char* kTrackingId = "GuildBossMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig* gameConfig, const Universe* universe,
              UserProgression* userProgression, const MenuSetup* menuSetup, Settings* settings);
    void Show(std::function<void()> onBack);
    void Back();
    void Close() override;
    bool IsOpen() const override;
    void OnMenuRelease() override;
    ~GuildRaidMenu() override;

    void Button_ToGuild();
    void ToGuildLeaderboards();

    // The tier strip
    void PopulateTiers(bool instantScrollToCurrent);
    void PopulateTier(int tier);
    /// Fits the strip's tiers to its width, the one on show and its two neighbours whole, and pads its content so that
    /// the round's first and last tiers can rest in the middle.
    void FitTierStrip();
    /// The strip's position p asks for its tier: slides the set list out and the tier's sets in. A request while one
    /// waits retargets it; one during the slide is queued, the last one winning.
    engine::Routine SwitchTierSequence(int childIndex);
    void FocusOnCurrentSet();
    bool IsScrollerFocusing() const { return isFocusing; }
    bool IsTransitioningToNewTier() const { return isTransitioningToNewTier; }
    void OnNextTierButton();
    void OnPreviousTierButton();
    void OnScroll(Vector2 position);
    int GetChildIndexFromTier(int tier) const { return tier % tiersPerGroup; }
    int GetTierIndexFromChildIndex(int childIndex) const;
    int GetRoundIndex() const;
    int GetCurrentVisibleTier() const { return currentVisibleTier; }
    /// Without a visuals id, the tier on show during a season, else the current tier.
    void UpdateColors(const std::string& visualsId = {});
    /// Without a visuals id, the palettes of the two tiers that the strip stands between, blended.
    void UpdateScrollingColors(const std::string& visualsId = {});

    bool IsCovered() const;
    /// One of the raid's own lessons, on its boss or on its crystals, is showing.
    bool IsShowingTutorial() const;
    /// A season-end reward that waits shows its popup; else an earlier set's chest that waits the boss-defeated popup.
    void UpdateRewardPopups();
    const std::vector<GuildBossSetElement*>& SetElements() const { return guildBossSetElements; }
    const std::vector<GuildBossTierElement*>& TierElements() const { return guildBossTierElements; }

    // Tutorial hooks
    void SetTutorialActive(bool active);
    Node* GetGuildBossTutorialHighlightPosition();
    Node* GetGuildBossCrystalTutorialHighlightPosition();

    // Developers' tools
    void OnTestActiveFights();
    void CheatSetGuildBossState(int tierIndex, int setIndex);
    void Cheat_SetCrystalState(GuildBossEncounterElement& element, GuildBossEncounterType type, double value,
                               bool sync);

    Ref<Node> setElementBlueprint;
    Ref<Node> tierElementBlueprint;
    Ref<Node> encounterElementBlueprint;
    Ref<Node> seasonEndPanelBlueprint;
    Ref<Node> activityChatViewBlueprint;
    Ref<Node> scrollingContentRoot;
    Ref<Node> setRoot;
    Ref<Node> tiersRoot;
    Ref<ScrollRectWithSnap> tierScroller;
    OptionalRef<Node> tierElementReferenceTransform;
    Ref<engine::ScrollView> scroller;
    OptionalRef<Node> needUpdateGroup;
    Ref<Node> guildOfflineStateGroup;
    Ref<Node> noGuildStateGroup;
    Ref<Node> hasGuildStateAndSeasonGroup;
    Ref<Node> tierNavigationOverlayRoot;
    Ref<Node> hasGuildStateAndNoSeasonGroup;
    OptionalRef<Node> noSeasonHeaderGroup;
    Ref<Node> seasonIsEndingGroup;
    Ref<Node> seasonHasEndedGroup;
    Ref<engine::Label> seasonEndsText;
    Ref<engine::Label> seasonIsEndingNextStartsInText;
    OptionalRef<Node> seasonTimerIcon;
    Ref<Node> leftTierArrow;
    Ref<Node> rightTierArrow;
    OptionalRef<engine::Button> leftTierArrowButton;
    OptionalRef<engine::Button> rightTierArrowButton;
    OptionalRef<Node> roundIndicators;
    OptionalRef<Node> debugTestActiveFightButton;
    /// The guild boss coins' store.
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnFrame() override;
    /// The set's figures may have moved on while the game was away.
    void OnApplicationFocus(bool focused) override;

private:
    void UpdateVisibleGroups();
    WorldFtueTutorialManager* GetWorldTutorial() const;
    bool IsShowingWorldTutorial() const;
    void ShowBossIcon(Node* locator, const Level* level) const;
    /// A chest of `reward` under `container`; a press shows what it holds.
    void ShowChest(Node* container, const std::shared_ptr<const Reward>& reward);
    void ShowChestContents(const std::shared_ptr<const Reward>& reward, bool fromChestButton);
    void UpdateBuffs(GuildBossSetElement& element);
    void PlaceDividers(GuildBossEncounterElement& element, GuildBossEncounterType type);
    engine::Routine FocusOnCurrentSetSequence();
    engine::Routine DelayedScrollToClosestSequence();
    void ShowTierArrows(int childIndex);
    void SetupSet(GuildBossSetElement& element, int tier, int set);
    void SetupActiveSet(GuildBossSetElement& element);
    void UpdateActiveSet(GuildBossSetElement& element);
    void ShowBuffs(bool playerBuffs);
    void UpdateActiveFights();
    void OnPlayButton(GuildBossEncounterType type);
    void ClaimBossReward(GuildBossEncounterElement* element);
    void ShowLoot(const std::shared_ptr<RewardResult>& rewardResult);
    void OnClaimSeasonReset();
    void ClaimOldBossReward();
    std::string WaitingChestBossLevelId(const OldGuildBossReward& old) const;
    void OnRefreshGuildState();
    void OnBossEncounterStateUpdated(const GuildState& guildState);
    void UpdatePreGameEncounter(const GuildState& guildState);
    void PopulateLastSeason();
    bool HasActiveSeason() const;
    bool ShowsLastSeasonResults() const;
    bool CanPlay() const;
    GuildState* GetGuildState() const;
    const CurrentGuildBossSet* GetCurrentSet() const;
    std::string TierName(int tier) const;
    std::string BossName(int tier, int set) const;

    /// What the set list of a tier is built from. A show of the same sets updates the elements it has, since building
    /// the list and its crystals again costs most of the raid's opening.
    struct ShownTier {
        int tier = -1;
        int currentTier = -1;
        int currentSet = -1;
        std::string currentSetId;
        std::string previousTierVisualsId;
        std::vector<std::string> bossLevelIds;
        std::vector<GuildBossEncounterType> encounterTypes;
        bool unlocked = false;

        bool operator==(const ShownTier&) const = default;
    };
    ShownTier ShownTierOf(int tier) const;
    void BuildTier(int tier, const GuildState& guild, const CurrentGuildBossSet& current);
    void RefreshTier();

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;

    int currentVisibleTier = 0;
    int pendingTierIndex = -1;
    int queuedChildIndex = -1;
    bool isTransitioningToNewTier = false;
    bool isFocusing = false;
    bool firstFocusAfterShow = true;
    std::function<void()> onBack;
    /// Lets go of what the raid showed: its popups, colours and crystals.
    void OnClosed();
    std::vector<GuildBossSetElement*> guildBossSetElements;
    std::vector<GuildBossTierElement*> guildBossTierElements;
    std::vector<GuildBossEncounterElement*> crystalElements;
    /// The sets that `setRoot` holds; none before the first build.
    std::optional<ShownTier> shownTier;
    GuildBossEncounterType lastPressedEncounter = GuildBossEncounterType::Boss;
    int localTier = 0;
    std::string localSet;
    bool requestFocusOnCurrentSet = false;
    bool wasCovered = false;
    /// The rewards whose chests the set list shows, kept while their chests do, whatever the guild's state replaces.
    std::vector<std::shared_ptr<const Reward>> shownRewards;
    GuildBossSeasonEndPanel* guildBossSeasonEndPanel = nullptr;
    std::unique_ptr<GuildBossActivity> guildBossActivity;
    std::vector<GuildBossBattleContribution> testBossBattleContributions;
    std::vector<GuildBossBattleContribution> testCrystalBattleContributions;
    bool updateColorsOnNextUpdate = false;
    /// The strip's width that its content's padding was made for.
    float paddedStripWidth = 0;
    IntervalScheduler scheduler{0.95F};
    /// Keeps the season-reset and boss-defeated popups from showing over each other.
    ViewSemaphore viewSemaphore;
};

}  // namespace grix
