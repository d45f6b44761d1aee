#include "features/guildchallenge/screens/GuildChallengeMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Toggle.h"
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

constexpr float kPopupReleaseDelay = 0.5f;

void Breadcrumb(std::string_view message) {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_Overview, "{}", message);
}

/// The countdown put into a timer term's "time".
TimeFormat InTerm(std::string term) {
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
    GRIX_FIELDS(archive, creaturesMark, guildMark, optedMark, checkColor, crossColor);
}

void GuildChallengeEligibilityInfo::Refresh() {
    if (userProgression == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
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
    // A mark's first child is its tick, its second its cross.
    const std::vector<Node*> children = mark.GetNode().Children();
    if (children.size() >= 2) {
        children[0]->SetActive(isChecked);
        children[1]->SetActive(!isChecked);
    }
}

// The screen

void GuildChallengeMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressWidget, noGuildStateOverlay, timerText, timerHourGlass, pickDefensiveLineupButton,
                pickDefensiveLineupCooldown, playerIsSpectatorInfo, optInToggles, guildChallengeChestProgressBars,
                tooltip, toolTipTextAttempts, toolTipTextChestPoints, activateWhenNoChallengeRunning);
    GRIX_FIELDS(archive, deactivateWhenNoChallengeRunning, guildChallengeEligibilityInfo, ownWipesText,
                opponentWipesText, participationDebugView);
    GRIX_METHODS(archive, HandleOnSpectatorInfoButtonClicked, HandleOnToggleTooltip, Back, HandleOnOptInToggleChanged,
                 HandleOnChallengeRewardsButtonClicked, HandleOnGuildChallengeChestInfoButtonClicked);
}

void GuildChallengeMenu::Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression,
                              const GameConfig& config, const MenuSetup& setup, Settings* localSettings,
                              const Universe* universe) {
    viewCommandExecutor.Init(universe, progression, menus, setup, config, localSettings);
    menuSystems = &menus;
    userProgression = &progression;
    guildChallengeProgression = progression.guildChallengeProgression.get();
    gameConfig = &config;
    menuSetup = &setup;
    settings = localSettings;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    progressWidget->Init(setup, menus, true);
    if (guildChallengeEligibilityInfo) {
        guildChallengeEligibilityInfo->Init(progression);
    }
    GetNode().SetActive(false);
}

GuildChallengeProgressionData* GuildChallengeMenu::Record() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

bool GuildChallengeMenu::HasActiveChallenge() const {
    return userProgression != nullptr && userProgression->userProgressionData.guild.HasGuildState() &&
           Record() != nullptr;
}

bool GuildChallengeMenu::IsSpectator() const {
    return Record() != nullptr && Record()->IsSpectator();
}

void GuildChallengeMenu::Show(std::shared_ptr<LiveEventProgressionData> shownLiveEvent, std::function<void()> onBack) {
    if (shownLiveEvent != nullptr && shownLiveEvent->guildChallenge != nullptr) {
        progressWidget->Init2(shownLiveEvent->guildChallenge->CalculateAverageScoreToGetFromAnyBattle());
    }
    onClose = std::move(onBack);
    liveEvent = std::move(shownLiveEvent);
    UserProgressionData& record = userProgression->userProgressionData;
    userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
    Breadcrumb(fmt::format("Guild Challenge Menu: Showing live event \"{}\"",
                           liveEvent != nullptr ? liveEvent->liveEventId : std::string()));
    if (noGuildStateOverlay) {
        noGuildStateOverlay->SetActive(!record.guild.HasGuildState());
    }
    userProgression->guildProgression->ClaimAllNextOrphanedGuildRewardPointsUnlessItReachesMaxNeeded();
    const bool running = HasActiveChallenge();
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

    if (gameModeMenu) {
        gameModeMenu->Show(Bind(this, [this] { OnClose(); }));
    }
    Subscribe();
    if (!running) {
        SetOptInToggles();
        RefreshChestBars();
        if (guildChallengeEligibilityInfo) {
            guildChallengeEligibilityInfo->Refresh();
        }
        ShowPopupsIfNecessary();
        return;
    }
    guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), userProgression->clientApi.GetLoginUser().userId,
                                                   true);
    RefreshContent(false);
    ShowSpectatorInfoIfNeeded();
    const GuildChallengePhase phase = Record() != nullptr ? Record()->GetState().phase : GuildChallengePhase::Unknown;
    if (phase == GuildChallengePhase::Duels) {
        guildChallengeProgression->SetRedDotFightingPhaseSeen(liveEvent.get(), true);
    } else if (phase == GuildChallengePhase::Preparation) {
        guildChallengeProgression->SetRedDotPreparationPhaseSeen(liveEvent.get(), true);
    }
}

void GuildChallengeMenu::Subscribe() {
    if (!subscribed) {
        userProgression->userProgressionData.liveEvents.onGuildChallengeStateChanged.Subscribe(
            this, [this] { RefreshContent(false); });
        subscribed = true;
    }
}

void GuildChallengeMenu::Unsubscribe() {
    if (subscribed && userProgression != nullptr) {
        userProgression->userProgressionData.liveEvents.onGuildChallengeStateChanged.Unsubscribe(this);
    }
    subscribed = false;
}

void GuildChallengeMenu::OnDestroy() {
    Unsubscribe();
}

void GuildChallengeMenu::OnClose() {
    Unsubscribe();
    viewSemaphore.ReleaseIfLocked();
    HideTooltips();
    if (std::function<void()> back = std::exchange(onClose, nullptr)) {
        back();
    }
}

void GuildChallengeMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

void GuildChallengeMenu::Close() {
    Unsubscribe();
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
    if (isOptedIn == userProgression->userProgressionData.guild.guildChallenge.optIn) {
        return;
    }
    userProgression->guildProgression->SetGuildChallengeOptIn(isOptedIn);
    SetOptInToggles();
    if (guildChallengeEligibilityInfo) {
        guildChallengeEligibilityInfo->Refresh();
    }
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

void GuildChallengeMenu::HideTooltips() {
    if (tooltip) {
        tooltip->SetActive(false);
    }
}

void GuildChallengeMenu::RefreshChestBars() {
    for (const Ref<GuildChallengeScoreRewardChestProgressBar>& bar : guildChallengeChestProgressBars) {
        bar->ShowLastResultGuildPoints(userProgression->userProgressionData.guild, *menuSetup, false, kUiTrackingId);
    }
}

void GuildChallengeMenu::OnFrame() {
    if (userProgression == nullptr || !IsOpen()) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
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
    if (liveEvent != nullptr && !record.liveEvents.IsValidInstance(liveEvent.get(), "GCMenu", false)) {
        const std::string id = liveEvent->liveEventId;
        if (std::shared_ptr<LiveEventProgressionData> found = record.liveEvents.GetLiveEvent(id, false)) {
            liveEvent = std::move(found);
            RefreshContent(false);
        } else {
            GrixLogger::LogError("Unable to find live event {}", id);
            Back();
        }
        return;
    }
    guildChallengeProgression->UpdateGuildChallengeEvent(liveEvent.get());
    const float delta = engine::Time::Delta();
    viewSemaphore.Update(delta);
    if (scheduler.IsScheduled(delta)) {
        if (Record() != nullptr) {
            ShowPopupsIfNecessary();
        } else if (record.liveEvents.GetCurrentGuildChallengeEvent() != nullptr) {
            Back();
        }
    }
}

void GuildChallengeMenu::RefreshContent(bool forceClose) {
    if (forceClose || liveEvent == nullptr) {
        Back();
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    std::shared_ptr<LiveEventProgressionData> found = record.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    if (found == nullptr) {
        Back();
        return;
    }
    liveEvent = std::move(found);
    GuildChallengeProgressionData* challenge = Record();
    SetOptInToggles();
    if (challenge == nullptr) {
        RefreshChestBars();
        return;
    }
    GuildChallengeMenuState& state = menuSystems->states.guildChallenge;
    const int challengeKey = static_cast<int>(std::hash<std::string>{}(challenge->guildChallengeId));
    if (challengeKey != state.lastGuildChallengeId) {
        state.Reset();
        state.lastGuildChallengeId = challengeKey;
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
    if (wipesSeen) {
        progressWidget->Show(*challenge);
        if (ownWipesText) {
            ownWipesText->SetText(fmt::format("{}", challenge->ownTeam.numTimesWiped));
        }
        if (opponentWipesText) {
            opponentWipesText->SetText(fmt::format("{}", challenge->opponentTeam.numTimesWiped));
        }
    }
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
    ShowPopupsIfNecessary();
}

void GuildChallengeMenu::RefreshTimer() {
    const GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr) {
        return;
    }
    const auto countdown = [this](TimeSpan left, const char* term) {
        timerText->ShowCountdown(left < TimeSpan::Zero() ? TimeSpan::Zero() : left, InTerm(term));
        if (timerHourGlass) {
            timerHourGlass->SetActive(true);
        }
    };
    const auto fixed = [this](const char* term) {
        timerText->ShowText(LocalizationUtil::GetString(term));
        if (timerHourGlass) {
            timerHourGlass->SetActive(false);
        }
    };
    switch (challenge->GetState().phase) {
        case GuildChallengePhase::Preparation:
            countdown(challenge->TimeUntilDuelsStart(), "term:guild_challenge/top_timer_preparation_phase");
            break;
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
        case GuildChallengePhase::Unknown:
        case GuildChallengePhase::ChallengeClaimable:
            fixed("term:guild_challenge/top_timer_results_available_phase");
            break;
    }
}

void GuildChallengeMenu::ShowPopupsIfNecessary() {
    // TODO(GuildChallengeClaimChestPopup): the guild chest popup comes first, when a chest is ready.
    // TODO(GuildChallengeSeasonResetPopup): then, in ChallengeClaimable, the end-reward popup.
    // TODO(GuildChallengeWipeOutPopup): then the wipe-out popup.
    if (TryShowForfeitDialog()) {
        return;
    }
    if (Record() != nullptr) {
        TryShowPhaseChangedPopup();
    }
}

bool GuildChallengeMenu::TryShowForfeitDialog() {
    if (Record() == nullptr) {
        return false;
    }
    const std::string me = userProgression->clientApi.GetLoginUser().userId;
    const GuildChallengeProgression::AutoForfeitResult result =
        guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), me, true);
    const GuildChallengePhase phase = Record() != nullptr ? Record()->GetState().phase : GuildChallengePhase::Unknown;
    if (result != GuildChallengeProgression::AutoForfeitResult::NeedsConfirmation ||
        phase == GuildChallengePhase::ChallengeEnded || phase == GuildChallengePhase::ChallengeClaimable ||
        !viewSemaphore.Lock()) {
        return false;
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (popup == nullptr) {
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
                // Cancelling leaves the battle to its device and frees the screen's popups.
                Bind(this, [this] { viewSemaphore.Release(kPopupReleaseDelay); }), true, "buttons/ok",
                "buttons/cancel");
    return true;
}

bool GuildChallengeMenu::TryShowPhaseChangedPopup() {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || challenge->IsSpectator()) {
        return false;
    }
    const GuildChallengePhase phase = challenge->GetState().phase;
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
        default:
            return false;
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (popup == nullptr || !viewSemaphore.Lock()) {
        return false;
    }
    HideTooltips();
    const auto answered = Bind(this, [this] {
        viewSemaphore.Release(kPopupReleaseDelay);
        ShowPopupsIfNecessary();
    });
    popup->Show(LocalizationUtil::GetString(term), false, answered, answered);
    guildChallengeProgression->SetLastShownPhaseInTransitionPopup(liveEvent.get(), phase);
    return true;
}

void GuildChallengeMenu::ShowSpectatorInfoIfNeeded() {
    const GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || !challenge->IsSpectator() ||
        challenge->GetState().phase == GuildChallengePhase::ChallengeClaimable) {
        return;
    }
    HandleOnSpectatorInfoButtonClicked();
}

void GuildChallengeMenu::HandleOnSpectatorInfoButtonClicked() {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:guild_challenge/spectator_info"));
    }
}

}  // namespace grix
