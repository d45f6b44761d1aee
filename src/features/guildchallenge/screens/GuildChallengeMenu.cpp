/*
 * Runs the guild challenge screen inside a GameModeMenu frame: either the overview of both teams
 * or one bout, with a queue of popups over it. Init hands out the systems, Show takes a run, and
 * OnFrame and the state-changed event lead to RefreshContent, which looks the run up again,
 * follows a successor and updates the parts. A synchronisation may replace the record, so the run
 * is found by its id and raw pointers into it are kept briefly. The queue's popups share
 * viewSemaphore: whoever locks it has to release it, or the queue stands still.
 */
#include "features/guildchallenge/screens/GuildChallengeMenu.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/guilds/FortificationConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/chat/screens/ChatView.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeActivity.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeChat.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/guildchallenge/screens/LiveEventProgressionDataExtensions.h"
#include "features/guildchallenge/screens/PreGameMenuGuildChallengeContent.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/store/screens/ChestContainer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

namespace {

// Handed to viewSemaphore.Release to leave a pause between an answered popup and the next one. The
// semaphore gets its time from OnFrame.
constexpr float kPopupReleaseDelay = 0.5f;
constexpr int kCullFramesAfterScroll = 5;

// Dereferences the frame's modal component without a test, so a caller has to check
// GetModalComponent for null first.
const AModal& ModalOf(GameModeMenu& frame) {
    return *frame.GetModalComponent();
}

void Breadcrumb(std::string_view message) {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_Overview, "{}", message);
}

/// The countdown put into a timer term's "time".
TimeFormat InTerm(std::string term) {
    // The formatter owns its copy of the term and can outlive the string it was made from. The
    // text is looked up at each call, not once when the formatter is made.
    return [term = std::move(term)](const std::string& first, const std::string& second) {
        return LocalizationUtil::GetString2(term)
            .Replace("time", TimeStringUtil::OneLineFormat(first, second))
            .ToString();
    };
}

}  // namespace

// Eligibility

void GuildChallengeEligibilityInfo::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, creaturesMark, guildMark, optedMark, checkColor, crossColor, checkSprite, crossSprite);
}

void GuildChallengeEligibilityInfo::Refresh() {
    // A refresh before Init finds no progression and leaves the marks as they are.
    if (userProgression == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    // Each mark is tested by itself, so a layout without one of them still gets the others.
    if (creaturesMark) {
        SetupMark(*creaturesMark, record.units.HasEnoughUnitsForThreeLineups());
    }
    if (guildMark) {
        SetupMark(*guildMark, record.guild.IsEligibleForChallenge());
    }
    if (optedMark) {
        SetupMark(*optedMark, record.guild.guildChallenge.optIn);
    }
}

void GuildChallengeEligibilityInfo::SetupMark(engine::UiImage& mark, bool isChecked) const {
    mark.SetColor(isChecked ? checkColor : crossColor);
    mark.SetSprite(isChecked ? checkSprite : crossSprite);
}

// The screen

GuildChallengeMenu::GuildChallengeMenu() = default;
// Defaulted here, where the activity and chat classes are complete, as destroying the smart
// pointers that own them requires.
GuildChallengeMenu::~GuildChallengeMenu() = default;

void GuildChallengeMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressWidget, noGuildStateOverlay, timerText, timerHourGlass, pickDefensiveLineupButton,
                pickDefensiveLineupCooldown, playerIsSpectatorInfo, optInToggles, guildChallengeChestProgressBars,
                tooltip, toolTipTextAttempts, toolTipTextChestPoints, activateWhenNoChallengeRunning);
    GRIX_FIELDS(archive, deactivateWhenNoChallengeRunning, guildChallengeEligibilityInfo, ownWipesText,
                opponentWipesText, participationDebugView, overviewMenu, boutMenu, scrollRect, scrollRectCuller,
                guildChallengeActivityView, activityViewExtendButtons, chatRedDot, challengeRewardChestContainer);
    GRIX_FIELDS(archive, poolNewInstances, poolUnusedInstances);
    GRIX_METHODS(archive, HandleOnSpectatorInfoButtonClicked, HandleOnToggleTooltip, Back, HandleOnOptInToggleChanged,
                 HandleOnChallengeRewardsButtonClicked, HandleOnGuildChallengeChestInfoButtonClicked,
                 HandleOnPickDefensiveLineupClicked, HandleOnOpenChatSlideUp, Cheat_HandleOnPickDefensiveLineupClicked,
                 Cheat_HandleClearChestPoints);
    GRIX_METHODS(archive, Cheat_HandleOnShowWipeOutPopupSummary);
}

// Stores plain pointers to the systems, the configuration and the settings, so these have to
// outlive the screen. It leaves the node inactive until a Show.
void GuildChallengeMenu::Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression,
                              const GameConfig& config, const MenuSetup& setup, Settings* localSettings,
                              const Universe* catalogue, HeroGearManager* gearManager) {
    viewCommandExecutor.Init(catalogue, progression, menus, setup, config, localSettings);
    universe = catalogue;
    heroGearManager = gearManager;
    menuSystems = &menus;
    userProgression = &progression;
    guildChallengeProgression = progression.guildChallengeProgression.get();
    gameConfig = &config;
    menuSetup = &setup;
    settings = localSettings;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    // Without this component IsOpen stays false, the sub-screens are not shown and the queue's
    // reward and wipe-out popups are refused, as they need the frame's modal.
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    progressWidget->Init(setup, menus, true);
    if (guildChallengeEligibilityInfo) {
        guildChallengeEligibilityInfo->Init(progression);
    }
    // The pool is set up ahead of the overview, which receives it in its own Init below.
    if (poolNewInstances && poolUnusedInstances) {
        pool.Init(this, *poolNewInstances, *poolUnusedInstances);
    }
    if (overviewMenu && universe != nullptr) {
        overviewMenu->Init(pool, menus, *universe, config, progression, viewSemaphore);
    }
    if (boutMenu && universe != nullptr) {
        boutMenu->Init(menus, setup, progression, *universe, config, soundPlayer, localSettings);
    }
    if (chatRedDot) {
        chatRedDot->InitGuildChallengeChat();
        chatRedDot->UpdateAmount();
    }
    const std::string bundleGroup = gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
    // The activity and the chat are built over this one view. Without the view or the catalogue
    // neither exists, so their later uses test for null.
    if (guildChallengeActivityView && universe != nullptr) {
        guildChallengeActivityView->Init(1, heroGearManager, &progression.userProgressionData, bundleGroup, settings);
        guildChallengeActivity = std::make_unique<GuildChallengeActivity>(
            progression, *universe, *guildChallengeActivityView, menus, setup, heroGearManager, bundleGroup);
        guildChat = std::make_unique<GuildChallengeChat>(progression, *universe, menus, *guildChallengeActivityView,
                                                         std::function<bool()>{}, chatRedDot.Get());
        // Comes after the red dot was set up above, since the chat is given that dot.
        guildChat->RefreshRegisterEvents();
    }
    GetNode().SetActive(false);
}

void GuildChallengeMenu::SetupInstance(engine::Object& instance) {
    auto* card = dynamic_cast<GuildChallengeContestantElement*>(&instance);
    // A pooled card comes by here again when it is reused, so one that is initialised already is
    // left alone. Other kinds of objects fail the cast and are ignored.
    if (card == nullptr || card->IsInitialised() || universe == nullptr) {
        return;
    }
    card->Init(*universe, *menuSetup, *userProgression, *gameConfig, *menuSystems);
}

bool GuildChallengeMenu::IsContentCovered() const {
    if (menuSystems == nullptr) {
        return false;
    }
    // Without a modal of its own the screen can only ask whether anything covers the modals in
    // general; with one it asks about what lies above its own frame.
    if (!gameModeMenu || gameModeMenu->GetModalComponent() == nullptr) {
        return menuSystems->modalManager.IsModalCovered();
    }
    return menuSystems->modalManager.IsModalCoveredAbove(ModalOf(*gameModeMenu));
}

void GuildChallengeMenu::RenderContent(bool render) {
    // Remembered so that OnFrame passes a change on once instead of telling the sub-screens the
    // same thing on each frame.
    isRenderingContent = render;
    if (overviewMenu) {
        overviewMenu->ChangeRenderingOfContent(render);
    }
    if (boutMenu) {
        boutMenu->ChangeRenderingOfContent(render);
    }
}

GuildChallengeProgressionData* GuildChallengeMenu::Record() const {
    // The pointer belongs to the held live event. It must be fetched again after anything that may
    // replace liveEvent, such as RefreshContent.
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

bool GuildChallengeMenu::HasActiveChallenge() const {
    // Both halves are needed: a record alone does not count while the guild's state is absent.
    return userProgression != nullptr && userProgression->userProgressionData.guild.HasGuildState() &&
           Record() != nullptr;
}

bool GuildChallengeMenu::IsSpectator() const {
    return Record() != nullptr && Record()->IsSpectator();
}

// Serves both a fresh opening and FollowRun, which calls it while the frame is still open. Without
// a running challenge it takes a short branch and returns; otherwise it shows a sub-screen first
// and then brings the rest in line.
void GuildChallengeMenu::Show(std::shared_ptr<LiveEventProgressionData> shownLiveEvent, std::function<void()> onBack) {
    // Read here because the parameter is moved into liveEvent a few lines below and is empty
    // afterwards.
    if (shownLiveEvent != nullptr && shownLiveEvent->guildChallenge != nullptr) {
        progressWidget->Init2(shownLiveEvent->guildChallenge->CalculateAverageScoreToGetFromAnyBattle());
    }
    onClose = std::move(onBack);
    liveEvent = std::move(shownLiveEvent);
    // A declined forfeit holds for one showing, so the question may come again after the next
    // Show.
    forfeitDeclined = false;
    UserProgressionData& record = userProgression->userProgressionData;
    userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
    Breadcrumb(fmt::format("Guild Challenge Menu: Showing live event \"{}\"",
                           liveEvent != nullptr ? liveEvent->liveEventId : std::string()));
    if (scrollRect) {
        scrollRect->SetVerticalPosition(1);
    }
    if (noGuildStateOverlay) {
        noGuildStateOverlay->SetActive(!record.guild.HasGuildState());
    }
    // Done ahead of the chest bars and the popup queue, which both read the guild's points.
    userProgression->guildProgression->ClaimAllNextOrphanedGuildRewardPointsUnlessItReachesMaxNeeded();
    const bool running = HasActiveChallenge();
    // The two lists are opposites: nodes of one are on exactly when nodes of the other are off.
    for (const Ref<Node>& node : activateWhenNoChallengeRunning) {
        node->SetActive(!running);
    }
    for (const Ref<Node>& node : deactivateWhenNoChallengeRunning) {
        node->SetActive(running);
    }

    // The rules, from the challenge or, without one, from the content.
    const GuildChallengeConfig* config = gameConfig->guild != nullptr && gameConfig->guild->guildChallenge
                                             ? &*gameConfig->guild->guildChallenge
                                             : nullptr;
    const GuildChallengeProgressionData* challenge = Record();
    // The number comes from the challenge, else from the content's default, else it is 0. The win
    // and loss points below follow the same chain.
    const int attempts = challenge != nullptr ? challenge->GetTotalNumberOfAttempts(liveEvent.get())
                                              : (config != nullptr ? config->defaultAttempts : 0);
    const int winPoints =
        challenge != nullptr ? challenge->winPoints : (config != nullptr ? config->defaultWinScore : 0);
    const int lossPoints =
        challenge != nullptr ? challenge->lossPoints : (config != nullptr ? config->defaultLossScore : 0);
    if (toolTipTextAttempts) {
        toolTipTextAttempts->SetText(
            LocalizationUtil::GetString2("guild_challenge/tooltip_1_1").Replace("total_attempts", attempts).ToString());
    }
    if (toolTipTextChestPoints) {
        toolTipTextChestPoints->SetText(LocalizationUtil::GetString2("guild_challenge/tooltip_2_lose_point1")
                                            .Replace("lose_point", lossPoints)
                                            .Replace("win_points", winPoints)
                                            .ToString());
    }

    // The content may still be switched off from when the frame was last covered, and OnFrame
    // would notice only on a later frame.
    if (!isRenderingContent) {
        RenderContent(true);
    }
    // A run that takes the place of the shown one is shown in the open frame, under whatever covers it.
    if (gameModeMenu && !IsOpen()) {
        gameModeMenu->Show(Bind(this, [this] { OnClose(); }), {},
                           Bind(this, [this](GameModeMenu& frame) { OnBackPressed(frame); }));
    }
    Subscribe();
    // RefreshContent is left out of this branch, because without a live event it would close the
    // screen through Back. The parts that make sense without a challenge are refreshed one by one
    // instead.
    if (!running) {
        SetOptInToggles();
        RefreshChestBars();
        if (guildChallengeEligibilityInfo) {
            guildChallengeEligibilityInfo->Refresh();
        }
        ShowPopupsIfNecessary();
        return;
    }
    ShowEndRewardChest();
    // The result is not used here. If a confirmation is needed, TryShowForfeitDialog gets the same
    // answer from its own call and asks the player.
    guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), userProgression->clientApi.GetLoginUser().userId,
                                                   true);
    ShowSubMenu();
    // The overview or the bout that was just shown is of this very record: the rest of the screen follows it.
    RefreshContent(false, false);
    ShowSpectatorInfoIfNeeded();
    // Read after the refresh, which may have replaced the record or moved on to another run.
    const GuildChallengePhase phase = Record() != nullptr ? Record()->GetState().phase : GuildChallengePhase::Unknown;
    if (phase == GuildChallengePhase::Duels) {
        guildChallengeProgression->SetRedDotFightingPhaseSeen(liveEvent.get(), true);
    } else if (phase == GuildChallengePhase::Preparation) {
        guildChallengeProgression->SetRedDotPreparationPhaseSeen(liveEvent.get(), true);
    }
    // The dots are drawn again only for the two phases that were marked as seen just above.
    if (phase == GuildChallengePhase::Duels || phase == GuildChallengePhase::Preparation) {
        if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
            UIUtils::UpdateAllRedDots(worldMenu->GetNode());
        }
    }
}

void GuildChallengeMenu::Subscribe() {
    // FollowRun shows a new run without closing the screen first, so Show can come here while
    // still subscribed. The flag keeps the handler from being added twice.
    if (!subscribed) {
        userProgression->userProgressionData.liveEvents.onGuildChallengeStateChanged.Subscribe(
            this, [this] { RefreshContent(false); });
        subscribed = true;
    }
}

void GuildChallengeMenu::Unsubscribe() {
    // OnClose, Close and OnDestroy all come through here and may follow one another; after the
    // first call the flag makes the others do nothing.
    if (subscribed && userProgression != nullptr) {
        userProgression->userProgressionData.liveEvents.onGuildChallengeStateChanged.Unsubscribe(this);
    }
    subscribed = false;
}

void GuildChallengeMenu::OnDestroy() {
    Unsubscribe();
    // The sub-screens were given a plain pointer to the activity, so they drop it before the
    // activity is destroyed and reset below.
    if (overviewMenu) {
        overviewMenu->ForgetActivity();
    }
    if (boutMenu) {
        boutMenu->ForgetActivity();
    }
    if (guildChallengeActivity) {
        guildChallengeActivity->Destroy();
    }
    guildChallengeActivity.reset();
    guildChat.reset();
}

// Given to the frame in Show as its close callback, so leaving by way of the frame cleans up here
// too.
void GuildChallengeMenu::OnClose() {
    Unsubscribe();
    // A lock left by a popup that was still open would otherwise block the queue on the next
    // opening.
    viewSemaphore.ReleaseIfLocked();
    HideTooltips();
    if (GuildChallengePickDefensiveLineupMenu* picker = menuSystems->GetGuildChallengePickDefensiveLineupMenu(false);
        picker != nullptr && picker->IsOpen()) {
        picker->Close();
    }
    // The callback is taken out of the member before it runs. It runs once, and if it opens this
    // screen again the new callback is not wiped out.
    if (std::function<void()> back = std::exchange(onClose, nullptr)) {
        back();
    }
}

// The press is used up by the first case that applies: a running tutorial swallows it, an open
// bout returns to the overview, and otherwise the frame goes back.
void GuildChallengeMenu::OnBackPressed(GameModeMenu& frame) {
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager();
            tutorials != nullptr && tutorials->IsShowingTutorial()) {
            return;
        }
    }
    if (IsBoutMenuShowing()) {
        boutMenu->Close();
        // The bout menu was given a callback that runs ShowSubMenu, so the overview may be up
        // already. The test avoids showing it a second time.
        if (!IsOnOverviewMenu()) {
            ShowOverviewMenu();
        }
        return;
    }
    frame.Back();
}

void GuildChallengeMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

// Goes further than Back: it also clears the run's activity, stops the chat's events and forgets
// where the overview was scrolled to.
void GuildChallengeMenu::Close() {
    if (guildChallengeActivity) {
        guildChallengeActivity->Clear(liveEvent, std::nullopt);
    }
    if (guildChat) {
        guildChat->UnregisterEvents();
    }
    Unsubscribe();
    viewSemaphore.ReleaseIfLocked();
    // A negative value means that no position is remembered, and ShowOverviewMenu then looks for
    // the first unfinished opponent. Real positions run from 0 at the bottom to 1 at the top.
    overviewNormalizedPosition = -1;
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool GuildChallengeMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

void GuildChallengeMenu::SetOptInToggles() {
    const bool optIn = userProgression->userProgressionData.guild.guildChallenge.optIn;
    for (const Ref<engine::Toggle>& toggle : optInToggles) {
        toggle->SetOnSilently(optIn);
    }
}

void GuildChallengeMenu::HandleOnOptInToggleChanged(bool isOptedIn) {
    // A toggle that already agrees with the record asks for nothing, as after SetOptInToggles has
    // brought it in line.
    if (isOptedIn == userProgression->userProgressionData.guild.guildChallenge.optIn) {
        return;
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    const std::function<void()> refreshMarks = Bind(this, [this] {
        if (guildChallengeEligibilityInfo) {
            guildChallengeEligibilityInfo->Refresh();
        }
    });
    // Opting in takes effect at once and the message merely informs. The marks follow when it is
    // answered, or right away without a popup.
    if (isOptedIn) {
        userProgression->guildProgression->SetGuildChallengeOptIn(true);
        SetOptInToggles();
        if (popup != nullptr) {
            popup->Show(LocalizationUtil::GetString("term:guild_challenge/opt_in_info"), false, refreshMarks);
        } else {
            refreshMarks();
        }
        return;
    }
    // Opting out is asked first; a cancel puts the toggles back.
    if (popup == nullptr) {
        // The question cannot be asked without a popup, so the player stays opted in and the
        // toggles go back to the stored state.
        SetOptInToggles();
        return;
    }
    popup->Show(LocalizationUtil::GetString("term:guild_challenge/opt_out_confirmation"), true,
                Bind(this,
                     [this, refreshMarks] {
                         userProgression->guildProgression->SetGuildChallengeOptIn(false);
                         // All toggles are set from the record, so the others follow the one that
                         // was pressed.
                         SetOptInToggles();
                         refreshMarks();
                     }),
                Bind(this, [this] { SetOptInToggles(); }), true, "buttons/ok", "buttons/cancel", true);
}

void GuildChallengeMenu::HandleOnToggleTooltip() {
    if (tooltip) {
        tooltip->SetActive(!tooltip->IsActive());
    }
}

void GuildChallengeMenu::HandleOnChallengeRewardsButtonClicked() {
    if (liveEvent == nullptr) {
        return;
    }
    // Looked up again: a synchronisation may have replaced the record.
    const std::shared_ptr<LiveEventProgressionData> current =
        userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    if (current != nullptr && current->guildChallenge != nullptr) {
        viewCommandExecutor.ShowGuildChallengeRewardsPopup(&viewSemaphore, current->guildChallenge.get());
    }
}

void GuildChallengeMenu::HandleOnGuildChallengeChestInfoButtonClicked() {
    viewCommandExecutor.ShowGuildChallengeChestRewardsPopup(&viewSemaphore,
                                                            &userProgression->userProgressionData.guild);
}

// Clears the screen for a popup of the queue. The shared MessagePopup is closed as well, so a
// caller that wants to show a message has to call this first, as TryShowPhaseChangedPopup does.
void GuildChallengeMenu::HideTooltips() {
    for (PvpTournamentRewardsPopup* rewards : {menuSystems->GetPvpTournamentRewardsPopup(false),
                                               menuSystems->GetPvpTournamentRewardsScrollablePopup(false)}) {
        if (rewards != nullptr && rewards->IsOpen()) {
            rewards->Close();
        }
    }
    if (GuildChallengeChatSlideUp* slideUp = menuSystems->GetGuildChallengeChatSlideUp(false);
        slideUp != nullptr && slideUp->IsOpen()) {
        slideUp->Close();
    }
    if (MessagePopup* popup = menuSystems->GetMessagePopup(false); popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    if (tooltip) {
        tooltip->SetActive(false);
    }
    if (boutMenu) {
        boutMenu->CloseFortificationTooltip();
    }
    if (overviewMenu) {
        overviewMenu->CloseTooltips();
    }
}

void GuildChallengeMenu::RefreshChestBars() {
    for (const Ref<GuildChallengeScoreRewardChestProgressBar>& bar : guildChallengeChestProgressBars) {
        bar->ShowLastResultGuildPoints(userProgression->userProgressionData.guild, *menuSetup, false, kUiTrackingId);
    }
}

// Does the screen's polling while it is open. The tests run from the outside in: popups that hold
// the screen, then the guild, then its state, then whether the held record is still valid. Each
// may end the frame's work early.
void GuildChallengeMenu::OnFrame() {
    if (userProgression == nullptr || !IsOpen()) {
        return;
    }
    GuildChallengeWipeOutPopup* wipeOut = menuSystems->GetMenu<GuildChallengeWipeOutPopup>(false);
    // During a wipe-out or the season-end rewards nothing below runs: the record is not looked up
    // again, the semaphore gets no time and the queue is not polled.
    if ((wipeOut != nullptr && wipeOut->IsOpen()) || showingSeasonEndRewardSequence) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    // A player without a guild is sent back, whereas one whose guild state is merely absent stays,
    // under the overlay, until it arrives.
    if (!record.guild.IsInGuild()) {
        Back();
        return;
    }
    if (noGuildStateOverlay) {
        noGuildStateOverlay->SetActive(!record.guild.HasGuildState());
    }
    if (!record.guild.HasGuildState()) {
        return;
    }
    // Developers move the run earlier from the keyboard: a day with Control, a minute with Shift, else an hour.
    if (settings != nullptr && settings->IsCheatMode() && KeyboardInputUtil::GetKeyDown(engine::KeyCode::KeypadMinus)) {
        const TimeSpan step = KeyboardInputUtil::ControlActive() ? TimeSpan::FromDays(1)
                              : KeyboardInputUtil::ShiftActive() ? TimeSpan::FromMinutes(1)
                                                                 : TimeSpan::FromHours(1);
        Cheat_MoveLiveEvent(-step);
    }
    // The held record was replaced or removed. No run to show leads back, another run is followed,
    // and the same run's new record is taken over with a refresh.
    if (liveEvent != nullptr && !record.liveEvents.IsValidInstance(liveEvent.get(), "GCMenu", false)) {
        // Copied, because liveEvent is replaced in the branches below.
        const std::string id = liveEvent->liveEventId;
        if (std::shared_ptr<LiveEventProgressionData> found = RunToShow(); found == nullptr) {
            // An error is logged only if the run is gone altogether. A claimed run that is still
            // listed but has no successor closes the screen quietly.
            if (record.liveEvents.GetLiveEvent(id, false) == nullptr) {
                GrixLogger::LogError("Unable to find live event {}", id);
            }
            Back();
        } else if (found->liveEventId != id) {
            FollowRun(std::move(found));
        } else {
            liveEvent = std::move(found);
            RefreshContent(false);
        }
        // The remaining steps wait for the next frame, as the screen may have closed or changed
        // its run just now.
        return;
    }
    guildChallengeProgression->UpdateGuildChallengeEvent(liveEvent.get());
    const float delta = engine::Time::Delta();
    viewSemaphore.Update(delta);
    const bool render = !IsContentCovered();
    if (render != isRenderingContent) {
        RenderContent(render);
    }
    // Besides polling the popups, this leaves a screen that was opened without a record once a
    // current challenge event exists.
    if (scheduler.IsScheduled(delta)) {
        if (Record() != nullptr) {
            ShowPopupsIfNecessary();
        } else if (record.liveEvents.GetCurrentGuildChallengeEvent() != nullptr) {
            Back();
        }
    }
    if (scrollRect && gameModeMenu && gameModeMenu->GetModalComponent() != nullptr) {
        // The list scrolls only while the frame's own layer is on top, so a drag on a popup does
        // not move it.
        scrollRect->SetEnabled(menuSystems->modalManager.IsModalLayerOnTop(ModalOf(*gameModeMenu), GetNode()));
    }
}

void GuildChallengeMenu::RefreshContent(bool forceClose) {
    RefreshContent(forceClose, true);
}

// Brings the screen in line with the newest record. The early exits come first, then the lookup,
// then the swap of liveEvent, and then the parts that read it. With refreshSubMenus false the
// sub-screens are left out, which Show uses because it has just shown one.
void GuildChallengeMenu::RefreshContent(bool forceClose, bool refreshSubMenus) {
    if (forceClose) {
        Back();
        return;
    }
    // The end-reward and chest popups show the state they opened with until they are done.
    const auto open = [](const IMenuView* menu) { return menu != nullptr && menu->IsOpen(); };
    const bool resetOpen = open(menuSystems->GetGuildChallengeSeasonResetPopup(false));
    const bool chestOpen = open(menuSystems->GetGuildChallengeClaimChestPopup(false));
    if (resetOpen || chestOpen) {
        Breadcrumb(fmt::format("Not updating state because reset open? {} claim GCC open? {}",
                               resetOpen ? "True" : "False", chestOpen ? "True" : "False"));
        return;
    }
    if (liveEvent == nullptr) {
        Back();
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    std::shared_ptr<LiveEventProgressionData> found = RunToShow();
    if (found == nullptr) {
        Back();
        return;
    }
    // FollowRun goes through Show, which makes a refresh of its own for the new run, so nothing is
    // left to do here.
    if (found->liveEventId != liveEvent->liveEventId) {
        FollowRun(std::move(found));
        return;
    }
    // A run that a synchronisation replaced is shown anew everywhere.
    refreshSubMenus = refreshSubMenus || found != liveEvent;
    if (found->guildChallenge != nullptr &&
        LiveEventProgressionDataExtensions::IsDifferentGuildChallengeLiveEventThan(found.get(), liveEvent.get())) {
        progressWidget->Init2(found->guildChallenge->CalculateAverageScoreToGetFromAnyBattle());
    }
    // Has to come after the comparisons above, which need the old record next to the new one.
    // Pointers into the challenge are taken after this line.
    liveEvent = std::move(found);
    GuildChallengeProgressionData* challenge = Record();
    SetOptInToggles();
    // A run without challenge data has no teams or phase to show, so just the toggles and the
    // chest bars are updated.
    if (challenge == nullptr) {
        RefreshChestBars();
        return;
    }
    GuildChallengeMenuState& state = menuSystems->states.guildChallenge;
    // The menu state keeps a number, so the text id is hashed. The number is compared for equality
    // and nothing else, and it means nothing outside the running program.
    const int challengeKey = static_cast<int>(std::hash<std::string>{}(challenge->guildChallengeId));
    if (challengeKey != state.lastGuildChallengeId) {
        state.Reset();
        state.lastGuildChallengeId = challengeKey;
        // A challenge seen for the first time counts its present wipes as known, so they are not
        // taken for a change against the previous challenge's numbers.
        state.lastWipesOwn = challenge->ownTeam.numTimesWiped;
        state.lastWipesOpponent = challenge->opponentTeam.numTimesWiped;
    }
    const GuildChallengePhase phase = challenge->GetState().phase;
    const bool preparing = phase == GuildChallengePhase::Preparation && !challenge->IsSpectator();
    if (pickDefensiveLineupButton) {
        pickDefensiveLineupButton->SetActive(preparing);
    }
    if (preparing && pickDefensiveLineupCooldown) {
        const TimeSpan left = challenge->TimeUntilDuelsStart();
        // A start that has already passed shows as zero instead of a negative time.
        pickDefensiveLineupCooldown->ShowCountdown(left < TimeSpan::Zero() ? TimeSpan::Zero() : left,
                                                   TimeStringUtil::OneLineFormat);
    }
    if (playerIsSpectatorInfo) {
        playerIsSpectatorInfo->SetActive(challenge->IsSpectator());
    }
    // Pending wipes keep what was shown, so that the wipe-out tells the change first.
    const bool wipesSeen = state.lastWipesOwn == challenge->ownTeam.numTimesWiped &&
                           state.lastWipesOpponent == challenge->opponentTeam.numTimesWiped &&
                           !challenge->HasUnclaimedWipes();
    // A pre-game screen for a challenge battle is closed as soon as the phase is not Duels.
    // Pre-game screens for other content stay open.
    if (phase != GuildChallengePhase::Duels) {
        if (PreGameMenu* preGame = menuSystems->GetPreGameMenu(false);
            preGame != nullptr && preGame->IsOpen() && preGame->IsShowingGuildChallengeContent()) {
            preGame->Close();
        }
    }
    // If 2 wipes of the own guild were shown and the record has 3, this block is skipped and the
    // old numbers stay. The wipe-out popup's callback stores the 3 and refreshes again, and then
    // the block runs.
    if (wipesSeen) {
        if (boutMenu && refreshSubMenus) {
            boutMenu->UpdateState(liveEvent);
        }
        if (overviewMenu && refreshSubMenus) {
            overviewMenu->UpdateState(liveEvent);
        }
        // Measured anew each time: the duels' scores of the other guild's line-ups come only as the preparation
        // ends, in a record that replaces the preparation's under the same run.
        progressWidget->Init2(challenge->CalculateAverageScoreToGetFromAnyBattle());
        progressWidget->Show(*challenge);
        if (ownWipesText) {
            ownWipesText->SetText(fmt::format("{}", challenge->ownTeam.numTimesWiped));
        }
        if (opponentWipesText) {
            opponentWipesText->SetText(fmt::format("{}", challenge->opponentTeam.numTimesWiped));
        }
    }
    // Stands outside the block above, so an open picker gets the new record even while a wipe-out
    // is still to be told.
    if (GuildChallengePickDefensiveLineupMenu* picker = menuSystems->GetGuildChallengePickDefensiveLineupMenu(false);
        picker != nullptr && picker->IsOpen()) {
        picker->UpdateState(liveEvent);
    }
    // Scores are expected to be 0 before the duels; anything else is logged and otherwise left
    // alone.
    if (phase == GuildChallengePhase::Preparation &&
        (challenge->ownTeam.score != 0 || challenge->opponentTeam.score != 0)) {
        GuildChallengeProgression::LogWarning(
            fmt::format("Event {} is in prep phase but opponent score is {} and own score is {}",
                        liveEvent->liveEventId, challenge->opponentTeam.score, challenge->ownTeam.score));
    }
    RefreshTimer();
    RefreshChestBars();
    if (participationDebugView) {
        participationDebugView->UpdateContent(&record.guild, challenge, false);
    }
    // Comes after the texts and bars, so that a popup opens over a screen that already shows the
    // new state.
    ShowPopupsIfNecessary();
    if (guildChat) {
        guildChat->RefreshRegisterEvents();
    }
}

// Expects liveEvent to be set, which both callers test. Yields null if the run is gone, its
// current record in the usual case, and the visible challenge event if the run was claimed ahead
// of its end.
std::shared_ptr<LiveEventProgressionData> GuildChallengeMenu::RunToShow() const {
    LiveEventsProgressionData& events = userProgression->userProgressionData.liveEvents;
    std::shared_ptr<LiveEventProgressionData> found = events.GetLiveEvent(liveEvent->liveEventId, false);
    // A run claimed before its end has given way: claiming a run that has ended takes it from the player's events.
    if (found == nullptr || !found->claimed || found->HasEnded(TimeManager::ServerTimeUtc())) {
        return found;
    }
    return events.GetVisibleGuildChallengeEvent();
}

// Expects a run. The old run's activity is cleared while liveEvent still names it, and the
// remembered scroll position is dropped, as it belonged to the old run's list.
void GuildChallengeMenu::FollowRun(std::shared_ptr<LiveEventProgressionData> run) {
    Breadcrumb(
        fmt::format("Guild Challenge Menu: \"{}\" gave way to \"{}\"", liveEvent->liveEventId, run->liveEventId));
    if (guildChallengeActivity) {
        guildChallengeActivity->Clear(liveEvent, std::nullopt);
    }
    overviewNormalizedPosition = -1;
    // The close callback is taken out and handed back in, because Show overwrites the member.
    // Otherwise leaving the new run would not return to where the player came from.
    Show(std::move(run), std::exchange(onClose, nullptr));
}

void GuildChallengeMenu::RefreshTimer() {
    const GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr) {
        return;
    }
    const auto countdown = [this](TimeSpan left, const char* term) {
        // The clamp keeps the clock at zero between the end of the time and the change of phase.
        timerText->ShowCountdown(left < TimeSpan::Zero() ? TimeSpan::Zero() : left, InTerm(term));
        if (timerHourGlass) {
            timerHourGlass->SetActive(true);
        }
    };
    const auto fixed = [this](const char* term) {
        timerText->ShowText(LocalizationUtil::GetString(term));
        if (timerHourGlass) {
            // A fixed text has no time running, so the hourglass goes too.
            timerHourGlass->SetActive(false);
        }
    };
    switch (challenge->GetState().phase) {
        case GuildChallengePhase::Preparation:
            countdown(challenge->TimeUntilDuelsStart(), "term:guild_challenge/top_timer_preparation_phase");
            break;
        // The short starting phase already counts to the end of the battles, so the clock does not
        // change its target when the duels begin.
        case GuildChallengePhase::DuelsStarting:
        case GuildChallengePhase::Duels:
            countdown(challenge->TimeUntilBattlesEnd(), "term:guild_challenge/top_timer_duel_phase2");
            break;
        case GuildChallengePhase::DuelsEnding:
            countdown(GuildChallengeProgressionData::TimeUntilChallengeEnds(liveEvent.get()),
                      "term:guild_challenge/top_timer_ending_phase");
            break;
        case GuildChallengePhase::ChallengeEnded:
            fixed("term:guild_challenge/top_timer_ended_phase");
            break;
        // An unknown phase gets the same text as claimable results.
        case GuildChallengePhase::Unknown:
        case GuildChallengePhase::ChallengeClaimable:
            fixed("term:guild_challenge/top_timer_results_available_phase");
            break;
    }
}

void GuildChallengeMenu::ShowPopupsIfNecessary() {
    // The order is the priority: the first that shows a popup ends the chain. A popup refused now
    // is tried again when the queue is next polled from OnFrame.
    if (TryShowGuildChestPopup() || TryShowEndRewardPopup() || TryShowWipeOutPopup() || TryShowForfeitDialog()) {
        return;
    }
    if (Record() != nullptr) {
        TryShowPhaseChangedPopup();
    }
}

bool GuildChallengeMenu::TryShowGuildChestPopup() {
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    const GuildChallengePhase phase = Record() != nullptr ? Record()->GetState().phase : GuildChallengePhase::Unknown;
    // A chest is due if the oldest one can be claimed or the next points would fill it. The second
    // case waits while the challenge's end is still to be claimed, since that popup's callback
    // opens the chest itself.
    const bool chestReady = guild.IsOldestGuildChallengeLongTermChestClaimable() ||
                            (guild.WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward() &&
                             phase != GuildChallengePhase::ChallengeClaimable);
    return chestReady && ShowGuildChestPopup();
}

bool GuildChallengeMenu::ShowGuildChestPopup() {
    // ModalOf below needs the modal, and testing it before the lock means that this exit has
    // nothing to release.
    if (!gameModeMenu || gameModeMenu->GetModalComponent() == nullptr) {
        return false;
    }
    GuildChallengeClaimChestPopup* popup = menuSystems->GetGuildChallengeClaimChestPopup();
    if (popup == nullptr) {
        return false;
    }
    // Another popup of the screen comes first: its message stays until it is answered.
    if (!viewSemaphore.Lock()) {
        return false;
    }
    // Done after the lock, so the player's open tooltips are not closed for a chest that then does
    // not appear.
    HideTooltips();
    // The points are claimed before the popup opens, so that it finds the guild's progress with
    // them included.
    userProgression->guildProgression->TryClaimNextGuildRewardPointsForOldestScoreState();
    popup->Show(liveEvent, ModalOf(*gameModeMenu),
                Bind(this, [this](GuildChallengeClaimChestPopup&, std::shared_ptr<RewardResult> result) {
                    viewSemaphore.ReleaseIfLocked();
                    // The screen closes after a chest.
                    PlayRewardSequence(std::move(result), nullptr, Bind(this, [this] {
                                           // The chest may have been opened from the season-end
                                           // sequence, which leaves this flag set when it hands
                                           // over. Without the reset OnFrame would stay idle.
                                           showingSeasonEndRewardSequence = false;
                                           Back();
                                       }));
                }));
    return true;
}

bool GuildChallengeMenu::TryShowEndRewardPopup() {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || challenge->GetState().phase != GuildChallengePhase::ChallengeClaimable ||
        !gameModeMenu || gameModeMenu->GetModalComponent() == nullptr) {
        return false;
    }
    GuildChallengeSeasonResetPopup* popup = menuSystems->GetGuildChallengeSeasonResetPopup();
    // The popup is tested before the lock is taken, so a missing popup does not leave the
    // semaphore locked.
    if (popup == nullptr || !viewSemaphore.Lock()) {
        return false;
    }
    HideTooltips();
    // Holds OnFrame off until the rewards are over, so a record that changes or disappears
    // meanwhile does not close the screen.
    showingSeasonEndRewardSequence = true;
    // Copied for the callback, as the record may have been replaced by the time the popup closes.
    const std::string challengeId = challenge->guildChallengeId;
    popup->Show(liveEvent, userProgression->userProgressionData.guild, liveEvent->guildChallenge,
                ModalOf(*gameModeMenu),
                Bind(this, [this, challengeId](GuildChallengeSeasonResetPopup&, std::shared_ptr<RewardResult> endResult,
                                               std::shared_ptr<RewardResult> duelResult) {
                    viewSemaphore.ReleaseIfLocked();
                    userProgression->guildProgression->SetGuildChallengeEventsSeen();
                    if (chatRedDot) {
                        chatRedDot->UpdateAmount();
                    }
                    // Asked before any points are claimed. If they would fill a chest they are
                    // left for ShowGuildChestPopup to claim; if not, they are claimed right here.
                    const bool reachesChest =
                        userProgression->userProgressionData.guild
                            .WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward(challengeId);
                    if (!reachesChest) {
                        userProgression->guildProgression->TryClaimNextGuildRewardPointsForAnyScoreState();
                    }
                    PlayRewardSequence(std::move(endResult), std::move(duelResult), Bind(this, [this, reachesChest] {
                                           // The chest that this challenge's points fill follows, its points
                                           // still waiting: the queue's rule that an end to claim comes first no
                                           // longer holds for an end just claimed.
                                           if (reachesChest && ShowGuildChestPopup()) {
                                               return;
                                           }
                                           Back();
                                           showingSeasonEndRewardSequence = false;
                                       }));
                }));
    return true;
}

bool GuildChallengeMenu::TryShowWipeOutPopup() {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || !GuildChallengeWipeOutPopup::NeedsToShow(*challenge) || !gameModeMenu ||
        gameModeMenu->GetModalComponent() == nullptr) {
        return false;
    }
    GuildChallengeWipeOutPopup* popup = menuSystems->GetMenu<GuildChallengeWipeOutPopup>();
    if (popup == nullptr || !viewSemaphore.Lock()) {
        return false;
    }
    HideTooltips();
    // The wipe-out is told over the overview, so an open bout is left first.
    if (IsBoutMenuShowing()) {
        ShowOverviewMenu();
    }
    popup->Show(liveEvent, ModalOf(*gameModeMenu), Bind(this, [this] {
                    // The popup's own lock is given back before the queue is asked for the next
                    // popup, which needs the same lock.
                    viewSemaphore.Release(kPopupReleaseDelay);
                    ShowPopupsIfNecessary();
                    // The wipes count as seen before the refresh, so that the columns take the new state at once.
                    if (const GuildChallengeProgressionData* shown = Record()) {
                        GuildChallengeMenuState& state = menuSystems->states.guildChallenge;
                        state.lastWipesOwn = shown->ownTeam.numTimesWiped;
                        state.lastWipesOpponent = shown->opponentTeam.numTimesWiped;
                    }
                    RefreshContent(false);
                }));
    return true;
}

// Plays up to two rewards in one loot screen. The continuation is called either way, after the
// loot or at once if there is nothing to play, so callers can put their clean-up there.
void GuildChallengeMenu::PlayRewardSequence(std::shared_ptr<RewardResult> first, std::shared_ptr<RewardResult> second,
                                            std::function<void()> then) {
    std::vector<std::shared_ptr<RewardResult>> results;
    for (const std::shared_ptr<RewardResult>& result : {first, second}) {
        // A missing result is dropped, and with both missing the loot screen is skipped.
        if (result != nullptr) {
            results.push_back(result);
        }
    }
    LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
    if (results.empty() || loot == nullptr) {
        if (then) {
            then();
        }
        return;
    }
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, {}, std::nullopt, true, ModalGroup::SlideUps, 450);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        // The top bar is taken away for the loot screen and brought back in the callback, before
        // the continuation runs.
        topBar->Close();
    }
    loot->Show(LootOpeningMenu::RewardList(results.begin(), results.end()),
               Bind(this,
                    [this, then] {
                        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
                            backdrop->Close();
                        }
                        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                            topBar->Show();
                        }
                        if (then) {
                            then();
                        }
                    }),
               true, false, ModalGroup::SlideUps, true, false, std::nullopt, {}, false);
}

void GuildChallengeMenu::ShowEndRewardChest() {
    const GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || !challengeRewardChestContainer) {
        return;
    }
    const ParticipationRewardTiersConfigs* tiers = challenge->GetParticipationRewardConfig();
    // The tier depends on the hero's level, and the chest shown is the reward for a participation
    // of 100. Without tiers, a tier or a reward the container is left as it is.
    const ParticipationRewardTierConfig* tier =
        tiers != nullptr ? tiers->GetForHeroLevel(userProgression->userProgressionData.hero.level) : nullptr;
    const std::shared_ptr<const Reward> reward = tier != nullptr ? tier->GetRewardForParticipation(100) : nullptr;
    if (reward == nullptr) {
        return;
    }
    const std::string liveEventId = liveEvent->liveEventId;
    // The chest made for this reward and this run stays as it is on a reopen.
    if (endRewardChest.Get() != nullptr && endRewardChestReward == reward && endRewardChestEventId == liveEventId) {
        return;
    }
    // The previous chest is removed first, so that a change of run or reward does not leave two in
    // the container.
    RenderUtil::DestroyChildren(challengeRewardChestContainer.Get());
    auto* container = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup->chestContainerBlueprint.Get(),
                                                                       challengeRewardChestContainer.Get());
    // Stored even if it is null. The test above asks for a living chest, so a failed attempt is
    // repeated on the next Show.
    endRewardChest = container;
    endRewardChestReward = reward;
    endRewardChestEventId = liveEventId;
    if (container == nullptr) {
        return;
    }
    container->Init(reward.get(), *menuSetup, true, false, false,
                    Bind(this,
                         [this, liveEventId] {
                             // The chest keeps the run's id instead of a pointer, because the
                             // record may have been replaced by the time it is tapped.
                             const std::shared_ptr<LiveEventProgressionData> current =
                                 userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
                             if (current != nullptr && current->guildChallenge != nullptr) {
                                 viewCommandExecutor.ShowGuildChallengeRewardsPopup(&viewSemaphore,
                                                                                    current->guildChallenge.get());
                             }
                         }),
                    gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string());
    UIUtils::FillParent(container->GetNode());
}

// Sub-screens

bool GuildChallengeMenu::IsBoutMenuShowing() const {
    return boutMenu && boutMenu->IsShowing();
}

bool GuildChallengeMenu::IsOnOverviewMenu() const {
    return overviewMenu && overviewMenu->IsShowing();
}

void GuildChallengeMenu::PointExtendButtons(std::function<void()> action) {
    for (const Ref<engine::Button>& button : activityViewExtendButtons) {
        button->onClick.ClearTemplateCalls();
        // The same buttons serve the overview and the bout. The screen's earlier action is removed
        // before the new one is added, or a tap would run both.
        button->onClick.Unsubscribe(this);
        button->onClick.Subscribe(this, action);
    }
}

void GuildChallengeMenu::ShowSubMenu() {
    // A reference into the shared menu state, which ShowOverviewMenu resets. It is read in the
    // search and not after that.
    const std::optional<std::string>& shownBout = menuSystems->states.guildChallenge.currentBoutMenuEncounterId;
    std::shared_ptr<GuildChallengeBoutData> bout;
    // Both teams are searched, as either side's bout can be open. An id that matches none, for
    // instance from another run, leads to the overview.
    if (shownBout && Record() != nullptr) {
        for (const GuildChallengeTeamData* team : {&Record()->ownTeam, &Record()->opponentTeam}) {
            for (const std::shared_ptr<GuildChallengeBoutData>& candidate : team->bouts) {
                if (candidate != nullptr && candidate->encounterSetId == *shownBout) {
                    bout = candidate;
                }
            }
        }
    }
    if (bout != nullptr) {
        ShowBoutMenu(bout);
    } else {
        ShowOverviewMenu();
    }
}

void GuildChallengeMenu::ShowChatInStrip() {
    // The strip is one view for the activity and the chat: a sub-screen that shows its activity there clears the
    // view, the chat's lines with it, and the chat gives them again.
    if (guildChat) {
        guildChat->RefreshRegisterEvents();
    }
}

void GuildChallengeMenu::ShowOverviewMenu() {
    if (!overviewMenu || !gameModeMenu) {
        return;
    }
    if (scrollRectCuller) {
        scrollRectCuller->isCullerEnabled = true;
    }
    // The two sub-screens share the frame and the list, so the other one is hidden before this one
    // is shown.
    if (boutMenu && boutMenu->IsShowing()) {
        boutMenu->Hide();
    }
    // The overview is the sub-screen that the screen's next show brings back, whichever way it came: a bout left for
    // it, as a wipe-out leaves one, is not shown again.
    menuSystems->states.guildChallenge.currentBoutMenuEncounterId.reset();
    overviewMenu->Show(*gameModeMenu, liveEvent, guildChallengeActivity.get(),
                       Bind(this, [this](const std::shared_ptr<GuildChallengeBoutData>& bout) {
                           HandleOnContestantElementClicked(bout);
                       }));
    ShowChatInStrip();
    PointExtendButtons(Bind(this, [this] { overviewMenu->OnExtendActivityPressed(); }));
    if (!scrollRect) {
        return;
    }
    // The position was stored when a contestant was tapped, so coming back from a bout finds the
    // list where it was left.
    if (overviewNormalizedPosition >= 0) {
        ScrollTo(overviewNormalizedPosition);
        return;
    }
    // Where the first opponent stands is known once the list is laid out: what the show changed is laid out now, and
    // what it left as it was keeps its layout.
    engine::Layout::Flush();
    if (Node* opponent = overviewMenu->GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft();
        opponent != nullptr && opponent->FindRect() != nullptr) {
        ScrollTo(CentredWithoutACutRow(*opponent->FindRect()));
    } else {
        // With no unfinished opponent to look for, the list starts at its top.
        ScrollTo(1);
    }
}

void GuildChallengeMenu::ShowBoutMenu(const std::shared_ptr<GuildChallengeBoutData>& bout) {
    if (bout == nullptr || !boutMenu || !gameModeMenu) {
        return;
    }
    // The culler stays on: the duel cards' creatures that scroll out of the list are hidden by it.
    if (overviewMenu && overviewMenu->IsShowing()) {
        overviewMenu->Hide();
    }
    boutMenu->Show(*gameModeMenu, *this, liveEvent, bout, guildChallengeActivity.get(),
                   Bind(this, [this] { ShowSubMenu(); }));
    ShowChatInStrip();
    PointExtendButtons(Bind(this, [this] { boutMenu->OnExtendActivityPressed(); }));
    // A bout starts at the top of the list. The overview's own position was saved by the tap that
    // led here and is not touched.
    ScrollTo(1);
}

namespace {

/// How far below the content's top an element's top and bottom edges stand, in the content's units.
struct Span {
    float top = 0;
    float bottom = 0;
};

Span SpanInContent(const RectTransform& content, const RectTransform& element) {
    const Rect contentRect = engine::WorldRectOf(content);
    const Rect shown = engine::WorldRectOf(element);
    // World sizes are divided by this to get content units. Content 1000 units tall that covers
    // 2000 in the world gives 2, so an edge 300 below the top in the world is 150 deep. A height
    // of zero falls back to 1 and avoids a division by zero.
    const float scale = content.Height() > 0 && contentRect.height > 0 ? contentRect.height / content.Height() : 1;
    // World y grows upwards, so the depth is the content's top edge minus the element's edge, and
    // an element's top has the smaller depth.
    return {.top = (contentRect.Max().y - shown.Max().y) / scale,
            .bottom = (contentRect.Max().y - shown.Min().y) / scale};
}

/// The deepest row of the list, within its columns, that the line at `depth` below the content's top runs through.
const RectTransform* RowCutAt(const RectTransform& content, float depth) {
    // Limits the descent to four levels of nested columns.
    constexpr int kDeepest = 4;
    const Node* column = &content.GetNode();
    const RectTransform* cut = nullptr;
    for (int level = 0; column != nullptr && level < kDeepest; ++level) {
        const Node* next = nullptr;
        for (const Node* child : column->Children()) {
            const RectTransform* rect = child->IsActiveInHierarchy() ? child->FindRect() : nullptr;
            if (rect == nullptr) {
                continue;
            }
            const Span span = SpanInContent(content, *rect);
            // Both comparisons are strict: a line at 200 cuts a row from 100 to 300 but not one
            // that begins or ends exactly at 200.
            if (span.top < depth && depth < span.bottom) {
                cut = rect;
                // The search goes on inside a node only if it is a column. If the line then falls
                // into a gap between that column's rows, the column itself remains the answer.
                next = child->GetComponent<engine::Column>() != nullptr ? child : nullptr;
                break;
            }
        }
        column = next;
    }
    return cut;
}

}  // namespace

float GuildChallengeMenu::CentredWithoutACutRow(const RectTransform& element) const {
    // The usual centred position, returned unchanged unless the top edge of the view would cut
    // through a row. Expects scrollRect to be set, which ShowOverviewMenu tests before calling.
    const float centred = UIUtils::GetNormalizedVerticalScrollValue(*scrollRect, element, UIUtils::FocusOn::Middle);
    const RectTransform& content = scrollRect->Content();
    const float window = scrollRect->GetRect().Height();
    const float room = content.Height() - window;
    // Content that fits the window cannot scroll, and room is a divisor further down.
    if (room <= 0) {
        return centred;
    }
    // Position 1 is the top, so the depth is measured from there. With 3000 of content, a window
    // of 1000 and a centred position of 0.6, the room is 2000 and the view starts at 800.
    const float viewTop = (1 - centred) * room;
    const RectTransform* cut = RowCutAt(content, viewTop);
    if (cut == nullptr) {
        return centred;
    }
    const float rowTop = SpanInContent(content, *cut).top;
    // Aligning to the cut row moves the view up. If that would push the element's bottom edge out
    // of the window, a cut row is the lesser evil and the centred position stays.
    if (SpanInContent(content, element).bottom > rowTop + window) {
        return centred;
    }
    // Puts the row's top edge at the top of the view: a row that starts at 700 with a room of 2000
    // gives 0.65. The clamp keeps rounding from leaving the range of the scroll view.
    return std::clamp(1 - rowTop / room, 0.0f, 1.0f);
}

void GuildChallengeMenu::ScrollTo(float normalizedPosition) {
    if (scrollRect) {
        scrollRect->SetVerticalPosition(normalizedPosition);
    }
    // What scrolled out of the list hides, and what scrolled in shows.
    if (scrollRectCuller) {
        scrollRectCuller->ForceCullFor(kCullFramesAfterScroll);
    }
}

void GuildChallengeMenu::HandleOnContestantElementClicked(const std::shared_ptr<GuildChallengeBoutData>& bout) {
    const GuildChallengeProgressionData* challenge = Record();
    if (bout == nullptr || challenge == nullptr) {
        return;
    }
    if (scrollRect) {
        // Saved before the phase is looked at, so ShowOverviewMenu can return to it after a bout.
        overviewNormalizedPosition = scrollRect->VerticalPosition();
    }
    const bool ownTeam = bout->opponent.isInOwnTeam;
    // What a tap opens widens with the phases. In the preparation the player's own card leads to
    // the line-up picker and a teammate's to the bout, while opponents do nothing; as the duels
    // start, own-team bouts open; after that, all do.
    switch (challenge->GetState().phase) {
        case GuildChallengePhase::Preparation:
            if (bout->opponent.userId == userProgression->clientApi.GetLoginUser().userId) {
                OpenPicker(false);
            } else if (ownTeam) {
                ShowBoutMenu(bout);
            }
            break;
        case GuildChallengePhase::DuelsStarting:
            if (ownTeam) {
                ShowBoutMenu(bout);
            }
            break;
        default:
            ShowBoutMenu(bout);
            break;
    }
}

void GuildChallengeMenu::OpenPicker(bool isCheat) {
    GuildChallengePickDefensiveLineupMenu* picker = menuSystems->GetGuildChallengePickDefensiveLineupMenu();
    if (picker == nullptr || liveEvent == nullptr) {
        return;
    }
    // The picker gets a new encounter that carries nothing but the run's location.
    auto encounter = std::make_shared<Encounter>();
    encounter->location = liveEvent->location;
    picker->Show(liveEvent, encounter, isCheat);
}

void GuildChallengeMenu::HandleOnPickDefensiveLineupClicked() {
    OpenPicker(false);
}

void GuildChallengeMenu::Cheat_HandleOnPickDefensiveLineupClicked() {
    OpenPicker(true);
}

void GuildChallengeMenu::HandleOnOpenChatSlideUp(bool isWide) {
    // Just stores whether the activity is wide; nothing is opened from here.
    if (settings != nullptr) {
        settings->SetExpandGuildChallengeActivity(isWide);
    }
}

// Tutorials

bool GuildChallengeMenu::IsOnNonDefeatedOpponentBoutMenu(std::string& opponentDisplayName) const {
    // Emptied first, so a caller does not keep an old name when no bout is showing.
    opponentDisplayName.clear();
    return IsBoutMenuShowing() && boutMenu->IsNonDefeatedOpponentBout(opponentDisplayName);
}

bool GuildChallengeMenu::IsOpponentDefeated() const {
    return overviewMenu && overviewMenu->IsOpponentDefeated();
}

void GuildChallengeMenu::FocusOnDefeatedOpponent() {
    Node* defeated = overviewMenu ? overviewMenu->GetTopMostCompletedBoutObject() : nullptr;
    if (defeated == nullptr) {
        return;
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager()) {
            // The anchor is set before the scrolling, and also if there is no list to scroll.
            tutorials->SetNamedAnchor("defeated-opponent", defeated);
        }
    }
    if (scrollRect && defeated->FindRect() != nullptr) {
        // The list is laid out now, because the position is measured from the rectangles on the
        // next line.
        engine::Layout::RebuildNow(scrollRect->GetNode());
        ScrollTo(
            UIUtils::GetNormalizedVerticalScrollValue(*scrollRect, *defeated->FindRect(), UIUtils::FocusOn::Middle));
    }
}

bool GuildChallengeMenu::CanShowTutorialsNow() const {
    const auto open = [](const IMenuView* menu) { return menu != nullptr && menu->IsOpen(); };
    // One open popup from this list is enough to hold the tutorials back. A popup that does not
    // exist counts as closed.
    return !open(menuSystems->GetGuildChallengePickDefensiveLineupMenu(false)) &&
           !open(menuSystems->GetGuildChallengeDuelRewardsPopup(false)) &&
           !open(menuSystems->GetGuildChallengeClaimChestPopup(false)) &&
           !open(menuSystems->GetGuildChallengeSeasonResetPopup(false)) && !open(menuSystems->GetMessagePopup(false)) &&
           !open(menuSystems->GetDebugSettingsMenu(false));
}

// Developer cheats

void GuildChallengeMenu::RefreshLiveEvent() {
    if (liveEvent == nullptr) {
        return;
    }
    const std::string id = liveEvent->liveEventId;
    // Takes the run by its id alone, without the change to a successor that RunToShow makes.
    if (std::shared_ptr<LiveEventProgressionData> found =
            userProgression->userProgressionData.liveEvents.GetLiveEvent(id, false)) {
        liveEvent = std::move(found);
        RefreshContent(false);
        return;
    }
    GrixLogger::LogError("Unable to find live event {}", id);
    Back();
}

void GuildChallengeMenu::Cheat_HandleAddChestPointsFullParticipation(int score) {
    // The second argument is the difference between the two score cheats: false here and true in
    // the one for zero participation.
    userProgression->guildProgression->Cheat_AddGuildScore(score, false);
    RefreshLiveEvent();
}

void GuildChallengeMenu::Cheat_HandleAddChestPointsZeroParticipation(int score) {
    userProgression->guildProgression->Cheat_AddGuildScore(score, true);
    RefreshLiveEvent();
}

void GuildChallengeMenu::Cheat_HandleClearChestPoints() {
    userProgression->guildProgression->Cheat_ClearGuildScore();
    RefreshLiveEvent();
}

void GuildChallengeMenu::Cheat_HandleOnTimeTravelClicked(int seconds) {
    // The run moves earlier, as if that much time had passed.
    Cheat_MoveLiveEvent(-TimeSpan::FromSeconds(seconds));
}

// A negative span moves the run earlier and so brings its phases closer. The refresh waits for the
// callback and runs whether or not an error came back.
void GuildChallengeMenu::Cheat_MoveLiveEvent(TimeSpan timeSpan) {
    if (liveEvent == nullptr) {
        return;
    }
    userProgression->liveEventsProgression->Cheat_MoveLiveEvent(
        liveEvent.get(), timeSpan, Bind(this, [this](MaybeError) { RefreshContent(false); }));
}

void GuildChallengeMenu::Cheat_HandleOnShowWipeOutPopup(bool ownTeamWasWiped, bool missedSeveral) {
    GuildChallengeWipeOutPopup* popup = menuSystems->GetMenu<GuildChallengeWipeOutPopup>();
    // The lock stands last in the chain, so it is taken only if the popup can be shown.
    if (popup == nullptr || !gameModeMenu || gameModeMenu->GetModalComponent() == nullptr || !viewSemaphore.Lock()) {
        return;
    }
    // A made-up challenge of two guilds and a fortification of two tiers of archers.
    auto madeUp = std::make_shared<LiveEventProgressionData>();
    madeUp->liveEventId = "cheat_wipe_out";
    madeUp->type = LiveEventType::GuildChallenge;
    // The made-up run is handed to the popup and not added to the player's events, so the real
    // challenge stays as it is.
    madeUp->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
    GuildChallengeProgressionData& challenge = *madeUp->guildChallenge;
    FortificationConfig fortification;
    fortification.fortificationConfigId = "cheat";
    fortification.tiers.push_back(
        FortificationTierConfig{.tierIndex = 0, .minPoints = 0, .archerConfig = ArcherConfig{.strength = 10}});
    fortification.tiers.push_back(
        FortificationTierConfig{.tierIndex = 1, .minPoints = 500, .archerConfig = ArcherConfig{.strength = 20}});
    fortification.maxPoints = 1000;
    const int wipes = missedSeveral ? 3 : 1;
    const auto fill = [&](GuildChallengeTeamData& team, const char* name, const char* icon, bool own) {
        team.displayName = name;
        team.icon = icon;
        team.isOwnTeam = own;
        team.teamString = own ? "team1" : "team2";
        team.defensiveFortificationConfig = fortification;
        team.offensiveFortificationConfig = fortification;
        // Exactly one team gets the wipes. With ownTeamWasWiped false the opponent's own is false
        // as well, which matches, so the opponent gets 1 or 3 and the player's guild 0.
        team.numTimesWiped = (own == ownTeamWasWiped) ? wipes : 0;
    };
    fill(challenge.ownTeam, "FooTeam", "UI_GuildIcon_3", true);
    fill(challenge.opponentTeam, "BarTeam", "UI_GuildIcon_5", false);
    challenge.myTeamString = "team1";
    challenge.wipes.emplace();
    for (int i = 0; i < wipes; ++i) {
        // The index counts from 1, so three missed wipes are numbered 1, 2 and 3. The team names
        // must match the teamString values set above.
        challenge.wipes->push_back(GuildChallengeWipeData{
            .wipeIndex = i + 1, .wipedTeam = ownTeamWasWiped ? "team1" : "team2", .scoreReward = 100});
    }
    popup->Show(madeUp, ModalOf(*gameModeMenu),
                Bind(this,
                     [this] {
                         // Unlike after a real wipe-out, the stored wipe counts and the content
                         // are not touched here.
                         viewSemaphore.Release(kPopupReleaseDelay);
                         ShowPopupsIfNecessary();
                     }),
                false);
}

bool GuildChallengeMenu::TryShowForfeitDialog() {
    if (Record() == nullptr) {
        return false;
    }
    const std::string me = userProgression->clientApi.GetLoginUser().userId;
    // The last argument is true for this first attempt and false once the player has agreed. Just
    // the answer NeedsConfirmation leads to a question; other results end here without a popup.
    const GuildChallengeProgression::AutoForfeitResult result =
        guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), me, true);
    const GuildChallengePhase phase = Record() != nullptr ? Record()->GetState().phase : GuildChallengePhase::Unknown;
    // The lock is tried last, so a declined forfeit or an ended challenge does not take it.
    if (result != GuildChallengeProgression::AutoForfeitResult::NeedsConfirmation || forfeitDeclined ||
        phase == GuildChallengePhase::ChallengeEnded || phase == GuildChallengePhase::ChallengeClaimable ||
        !viewSemaphore.Lock()) {
        return false;
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (popup == nullptr) {
        // The lock was taken in the test above, before the popup was looked up, so it has to be
        // given back on this exit.
        viewSemaphore.ReleaseIfLocked();
        return false;
    }
    const std::string liveEventId = liveEvent->liveEventId;
    popup->Show(LocalizationUtil::GetString("term:guild_challenge/forfeit_warning_another_device"), true,
                Bind(this,
                     [this, me] {
                         viewSemaphore.ReleaseIfLocked();
                         guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), me, false);
                         RefreshContent(false);
                     }),
                // Cancelling leaves the battle to its device and frees the screen's popups; the queue, which
                // runs every second, does not ask again while the screen stays open.
                Bind(this,
                     [this] {
                         forfeitDeclined = true;
                         viewSemaphore.Release(kPopupReleaseDelay);
                     }),
                true, "buttons/ok", "buttons/cancel");
    return true;
}

bool GuildChallengeMenu::TryShowPhaseChangedPopup() {
    GuildChallengeProgressionData* challenge = Record();
    // Spectators get no phase messages; Show tells them their role through
    // ShowSpectatorInfoIfNeeded.
    if (challenge == nullptr || challenge->IsSpectator()) {
        return false;
    }
    const GuildChallengePhase phase = challenge->GetState().phase;
    // The record remembers the last phase announced, so the polled queue shows the message once
    // per change.
    if (phase == challenge->lastShownPhaseInTransitionPopup) {
        return false;
    }
    const char* term = nullptr;
    switch (phase) {
        case GuildChallengePhase::Preparation:
            term = "term:guild_challenge/phase_changed_to_preparation_popup_msg";
            break;
        case GuildChallengePhase::Duels:
            term = "term:guild_challenge/phase_changed_to_duels_popup_msg";
            break;
        case GuildChallengePhase::DuelsEnding:
            term = "term:guild_challenge/phase_changed_to_wait_for_results_popup_msg";
            break;
        // The other phases have no message. They return before the phase is stored, so the stored
        // value stays at the last one announced.
        default:
            return false;
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    // If another popup holds the lock the phase is not stored either, and a later run of the queue
    // announces it.
    if (popup == nullptr || !viewSemaphore.Lock()) {
        return false;
    }
    HideTooltips();
    const auto answered = Bind(this, [this] {
        viewSemaphore.Release(kPopupReleaseDelay);
        ShowPopupsIfNecessary();
    });
    // The same handler serves both ways of closing the message, so the semaphore is released
    // whichever the player takes.
    popup->Show(LocalizationUtil::GetString(term), false, answered, answered);
    guildChallengeProgression->SetLastShownPhaseInTransitionPopup(liveEvent.get(), phase);
    return true;
}

void GuildChallengeMenu::ShowSpectatorInfoIfNeeded() {
    const GuildChallengeProgressionData* challenge = Record();
    // In the claimable phase the end-reward popup has the screen, so the notice is left out.
    if (challenge == nullptr || !challenge->IsSpectator() ||
        challenge->GetState().phase == GuildChallengePhase::ChallengeClaimable) {
        return;
    }
    // The chest's popup keeps the screen until it is claimed: the notice would stand over it.
    if (const GuildChallengeClaimChestPopup* chest = menuSystems->GetGuildChallengeClaimChestPopup(false);
        chest != nullptr && chest->IsOpen()) {
        return;
    }
    HandleOnSpectatorInfoButtonClicked();
}

void GuildChallengeMenu::HandleOnSpectatorInfoButtonClicked() {
    // This notice stands outside the popup queue and takes no lock, so it has no callback that
    // would release one.
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:guild_challenge/spectator_info"));
    }
}

}  // namespace grix
