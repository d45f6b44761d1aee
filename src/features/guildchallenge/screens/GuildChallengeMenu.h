#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/guildchallenge/screens/ViewCommandExecutor.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
class Toggle;
class UiImage;
}  // namespace engine

class ChatView;
class ChestContainer;
class GuildChallengeActivity;
class GuildChallengeBoutMenu;
class GuildChallengeChat;
class GuildChallengeOverviewMenu;
class HeroGearManager;
class RedDot;
class ScrollRectElementCuller;
struct GuildChallengeBoutData;
struct Reward;
struct RewardResult;

class GameConfig;
class GameModeMenu;
class GuildChallengeParticipationDebugView;
class GuildChallengeProgression;
class GuildChallengeProgressWidget;
class GuildChallengeScoreRewardChestProgressBar;
class MenuSetup;
class MenuSystems;
class Settings;
class SimpleCooldownClock;
class SoundPlayer;
class UserProgression;
struct GuildChallengeProgressionData;
struct LiveEventProgressionData;
struct Universe;

/// The three marks of whether the player may take part: creatures enough, a guild, and opted in.
class GuildChallengeEligibilityInfo : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& progression) { userProgression = &progression; }
    void Refresh();
    void SetupMark(engine::UiImage& mark, bool isChecked) const;

    OptionalRef<engine::UiImage> creaturesMark;
    OptionalRef<engine::UiImage> guildMark;
    OptionalRef<engine::UiImage> optedMark;
    Color checkColor{0.3f, 0.85f, 0.4f, 1};
    Color crossColor{0.95f, 0.35f, 0.35f, 1};
    const engine::Sprite* checkSprite = nullptr;
    const engine::Sprite* crossSprite = nullptr;

private:
    UserProgression* userProgression = nullptr;
};

/// The guild challenge's screen: both guilds' score, the phase's clock, the defences to set, the wipes, the guild
/// chest, the player's opt-in, and the popups of the challenge one at a time in a fixed order. It runs the challenge's
/// step each frame while it shows.
class GuildChallengeMenu : public Component, public IMenuView, public IInitializationHelper {
public:
    static constexpr const char* kUiTrackingId = "GuildChallengeMenu";

    GuildChallengeMenu();
    ~GuildChallengeMenu() override;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression, const GameConfig& config,
              const MenuSetup& setup, Settings* localSettings, const Universe* universe,
              HeroGearManager* heroGearManager);
    /// Gives the contestant cards of the overview's pool their services as the pool makes them.
    void SetupInstance(engine::Object& instance) override;
    void Show(std::shared_ptr<LiveEventProgressionData> shownLiveEvent, std::function<void()> onBack);
    void Close() override;
    bool IsOpen() const override;
    void Back();

    /// Also the answer to every change of the challenge's record.
    void RefreshContent(bool forceClose);
    /// Without `refreshSubMenus`, the overview and the bout keep what they show: they were shown from the record.
    void RefreshContent(bool forceClose, bool refreshSubMenus);
    void ShowPopupsIfNecessary();
    /// The bout that was open when the screen was left, else the overview.
    void ShowSubMenu();
    void ShowOverviewMenu();
    void ShowBoutMenu(const std::shared_ptr<GuildChallengeBoutData>& bout);
    /// 1 is the top of the scrolled content, 0 its bottom.
    void ScrollTo(float normalizedPosition);
    /// The list's position that centres the element, raised to the top of the row that its top edge would cut, where
    /// the element stays whole in view from there: a heading or a card is not left half under the mode's header.
    float CentredWithoutACutRow(const RectTransform& element) const;

    void HandleOnContestantElementClicked(const std::shared_ptr<GuildChallengeBoutData>& bout);
    void HandleOnPickDefensiveLineupClicked();
    void HandleOnOpenChatSlideUp(bool isWide);

    void HandleOnSpectatorInfoButtonClicked();
    void HandleOnOptInToggleChanged(bool isOptedIn);
    void HandleOnToggleTooltip();
    /// The challenge's end rewards by participation.
    void HandleOnChallengeRewardsButtonClicked();
    /// The guild chest's rewards by participation.
    void HandleOnGuildChallengeChestInfoButtonClicked();

    // What the world tutorials ask.
    bool HasActiveChallenge() const;
    bool IsOnNonDefeatedOpponentBoutMenu(std::string& opponentDisplayName) const;
    bool IsOnOverviewMenu() const;
    bool IsSpectator() const;
    bool IsOpponentDefeated() const;
    void FocusOnDefeatedOpponent();
    bool CanShowTutorialsNow() const;

    // Developer cheats
    void Cheat_HandleOnPickDefensiveLineupClicked();
    void Cheat_HandleAddChestPointsFullParticipation(int score);
    void Cheat_HandleAddChestPointsZeroParticipation(int score);
    void Cheat_HandleClearChestPoints();
    void Cheat_HandleOnTimeTravelClicked(int seconds);
    void Cheat_MoveLiveEvent(TimeSpan timeSpan);
    void Cheat_HandleOnShowWipeOutPopup(bool ownTeamWasWiped) {
        Cheat_HandleOnShowWipeOutPopup(ownTeamWasWiped, false);
    }
    void Cheat_HandleOnShowWipeOutPopup(bool ownTeamWasWiped, bool missedSeveral);
    void Cheat_HandleOnShowWipeOutPopupSummary() { Cheat_HandleOnShowWipeOutPopup(true, true); }

    const std::shared_ptr<LiveEventProgressionData>& LiveEvent() const { return liveEvent; }
    const ViewSemaphore& PopupLock() const { return viewSemaphore; }

    Ref<GuildChallengeProgressWidget> progressWidget;
    OptionalRef<Node> noGuildStateOverlay;
    Ref<SimpleCooldownClock> timerText;
    OptionalRef<Node> timerHourGlass;
    OptionalRef<Node> pickDefensiveLineupButton;
    OptionalRef<SimpleCooldownClock> pickDefensiveLineupCooldown;
    OptionalRef<Node> playerIsSpectatorInfo;
    std::vector<Ref<engine::Toggle>> optInToggles;
    std::vector<Ref<GuildChallengeScoreRewardChestProgressBar>> guildChallengeChestProgressBars;
    OptionalRef<Node> tooltip;
    OptionalRef<engine::Label> toolTipTextAttempts;
    OptionalRef<engine::Label> toolTipTextChestPoints;
    std::vector<Ref<Node>> activateWhenNoChallengeRunning;
    std::vector<Ref<Node>> deactivateWhenNoChallengeRunning;
    OptionalRef<GuildChallengeEligibilityInfo> guildChallengeEligibilityInfo;
    OptionalRef<engine::Label> ownWipesText;
    OptionalRef<engine::Label> opponentWipesText;
    OptionalRef<GuildChallengeParticipationDebugView> participationDebugView;
    OptionalRef<GuildChallengeOverviewMenu> overviewMenu;
    OptionalRef<GuildChallengeBoutMenu> boutMenu;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<ScrollRectElementCuller> scrollRectCuller;
    OptionalRef<ChatView> guildChallengeActivityView;
    std::vector<Ref<engine::Button>> activityViewExtendButtons;
    OptionalRef<RedDot> chatRedDot;
    OptionalRef<Node> challengeRewardChestContainer;
    /// Where the pool keeps the cards it made and those waiting.
    OptionalRef<Node> poolNewInstances;
    OptionalRef<Node> poolUnusedInstances;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// Whether a covering or full-screen modal is open over the screen's own frame, which is one itself.
    bool IsContentCovered() const;
    /// Shows or hides the overview's and the bout's content, which stop drawing while covered.
    void RenderContent(bool render);
    GuildChallengeProgressionData* Record() const;
    void OnClose();
    void OnBackPressed(GameModeMenu& frame);
    void RefreshTimer();
    void RefreshChestBars();
    void SetOptInToggles();
    void HideTooltips();
    void ShowSpectatorInfoIfNeeded();
    bool TryShowGuildChestPopup();
    /// The guild chest's popup over the screen, whatever the queue's order would ask; false when it cannot show now.
    bool ShowGuildChestPopup();
    bool TryShowEndRewardPopup();
    bool TryShowWipeOutPopup();
    void PlayRewardSequence(std::shared_ptr<RewardResult> first, std::shared_ptr<RewardResult> second,
                            std::function<void()> then);
    void ShowEndRewardChest();
    void OpenPicker(bool isCheat);
    void RefreshLiveEvent();
    /// The run to show now, as the player's events hold it: the shown one, or, when the player's guild let that one go
    /// for a run of its own before its end (a developer's start claims the runs under way), the run that the game
    /// shows in its place; none when neither is held.
    std::shared_ptr<LiveEventProgressionData> RunToShow() const;
    /// Shows another run in place of the shown one, as opening the screen for it would.
    void FollowRun(std::shared_ptr<LiveEventProgressionData> run);
    void PointExtendButtons(std::function<void()> action);
    /// Gives the chat's lines to the screen's strip again once a sub-screen has shown its activity there.
    void ShowChatInStrip();
    bool IsBoutMenuShowing() const;
    bool TryShowForfeitDialog();
    bool TryShowPhaseChangedPopup();
    void Subscribe();
    void Unsubscribe();

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    GuildChallengeProgression* guildChallengeProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onClose;
    ViewSemaphore viewSemaphore;
    ViewCommandExecutor viewCommandExecutor;
    IntervalScheduler scheduler{1.0f};
    bool subscribed = false;
    const Universe* universe = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    BlueprintInstancePool pool;
    std::unique_ptr<GuildChallengeActivity> guildChallengeActivity;
    std::unique_ptr<GuildChallengeChat> guildChat;
    /// The end reward's chest, with the reward and the run that it was made for.
    Ref<ChestContainer> endRewardChest;
    std::shared_ptr<const Reward> endRewardChestReward;
    std::string endRewardChestEventId;
    /// -1 while none is kept.
    float overviewNormalizedPosition = -1;
    bool showingSeasonEndRewardSequence = false;
    /// The player kept a duel on another device: not asked again until the screen opens anew.
    bool forfeitDeclined = false;
    bool isRenderingContent = true;
};

}  // namespace grix
