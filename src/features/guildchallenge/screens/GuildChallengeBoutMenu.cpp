/*
 * Drives the panel for one bout of a guild challenge: a row of duel cards, the fortification
 * gauges, the play button and a one-line activity feed. Init must come first, since later methods
 * use the stored dependencies without a test; Show then sets the live event and the bout, from
 * which Refresh draws everything. UpdateState brings in a newer live event, finds the same bout
 * again by its encounter set id and redraws. A press on the button goes through the forfeit check
 * to ShowPreGame, which swaps the panel for the pre-game screen. Hide just puts the panel away,
 * while Close also forgets the remembered bout and tells the opener.
 */
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeActivity.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeEncounterDataExtensions.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/pvp/screens/PvpTournamentPlayer.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

// Lets callers pass scene nodes that may not be set; those are skipped.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// The clock's text: the term with the one-line time as its "time".
TimeStringUtil::TimeFormat InTerm(std::string term) {
    // The term is moved into the closure, so the formatter owns its text and can be called long
    // after this function has returned.
    return [term = std::move(term)](const std::string& first, const std::string& second) {
        return LocalizationUtil::GetString2(term)
            .Replace("time", TimeStringUtil::OneLineFormat(first, second))
            .ToString();
    };
}

/// The record's own shared bout of that encounter set, in either team.
std::shared_ptr<GuildChallengeBoutData> FindBout(const GuildChallengeProgressionData& challenge,
                                                 const std::string& encounterSetId) {
    // Walks over pointers so that the teams are not copied. The own team is searched first, empty
    // entries are skipped, and null means the record has no such bout.
    for (const GuildChallengeTeamData* team : {&challenge.ownTeam, &challenge.opponentTeam}) {
        for (const std::shared_ptr<GuildChallengeBoutData>& candidate : team->bouts) {
            if (candidate != nullptr && candidate->encounterSetId == encounterSetId) {
                return candidate;
            }
        }
    }
    return nullptr;
}

}  // namespace

void GuildChallengeBoutMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, playButton, exhaustedUnitsWidget, inProgressGroup, inProgressText, boutNotAvailableInfo,
                boutNotAvailableInfoText, playButtonGroup, boutWonGroup, boutLostGroup, scoreForDefeatingBoutText,
                victoryRewardGroupWonBg, ownFortificationElement, opponentFortificationElement, fortificationGroup);
    GRIX_FIELDS(archive, matchPendingWidget, player, opponent, duelElements);
    GRIX_METHODS(archive, OnExtendActivityPressed, HandleOnPickTeamButtonPressed);
}

// Keeps the addresses of its arguments, which must therefore outlive the menu. The settings are
// tested for null wherever they are read; without them cheat mode counts as off.
void GuildChallengeBoutMenu::Init(MenuSystems& menus, const MenuSetup& setup, UserProgression& progression,
                                  const Universe& catalogue, const GameConfig& config, SoundPlayer* soundPlayer,
                                  Settings* localSettings) {
    menuSystems = &menus;
    menuSetup = &setup;
    userProgression = &progression;
    universe = &catalogue;
    gameConfig = &config;
    settings = localSettings;
    if (exhaustedUnitsWidget) {
        exhaustedUnitsWidget->Init(progression, config, soundPlayer);
    }
    for (const Ref<PvpTournamentMatchElement>& card : duelElements) {
        card->Init(setup, menus, progression, config);
        // A card scrolled out of the screen's list stops drawing its creatures, which the list does not clip.
        if (auto* cullable = card->GetNode().GetComponent<ScrollRectCullableElement2>()) {
            // The callback holds the bare card, which sits on the same node as the culling element
            // that reports the visibility.
            PvpTournamentMatchElement* shown = card.Get();
            cullable->onSetVisible.Subscribe(this, [shown](bool visible) { shown->ChangeRenderingOfContent(visible); });
        }
    }
    if (matchPendingWidget) {
        matchPendingWidget->Init(progression.userProgressionData);
        matchPendingWidget->Refresh();
    }
    for (GuildChallengeFortificationElement* gauge :
         {ownFortificationElement.Get(), opponentFortificationElement.Get()}) {
        if (gauge != nullptr) {
            gauge->Init(config, catalogue);
        }
    }
    // The panel starts inactive, and Show is what turns it on.
    GetNode().SetActive(false);
}

// Null without a live event or without a challenge record. The pointer belongs to the present live
// event, so a callback that runs later asks again instead of keeping it.
GuildChallengeProgressionData* GuildChallengeBoutMenu::Record() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

std::string GuildChallengeBoutMenu::LoggedInUserId() const {
    return userProgression->clientApi.GetLoginUser().userId;
}

// The bout's opponent is the contestant who defends it, who may well be a guild mate. Such a bout
// can be watched but not attacked, and the panel swaps its sides for it.
bool GuildChallengeBoutMenu::IsOwnTeamBout() const {
    return bout != nullptr && bout->opponent.isInOwnTeam;
}

// The ending phase still counts as running for HasLiveEventEnded; it blocks new duels but leaves
// the button visible.
bool GuildChallengeBoutMenu::IsLiveEventEnding() const {
    const GuildChallengeProgressionData* challenge = Record();
    return challenge != nullptr && challenge->GetState().phase == GuildChallengePhase::DuelsEnding;
}

// False without a record as well, so callers cannot take false to mean that a challenge is
// running; IsSpectating answers true in that case.
bool GuildChallengeBoutMenu::HasLiveEventEnded() const {
    const GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr) {
        return false;
    }
    const GuildChallengePhase phase = challenge->GetState().phase;
    return phase == GuildChallengePhase::ChallengeEnded || phase == GuildChallengePhase::ChallengeClaimable;
}

// Wider than the record's spectator flag: it tells whether this bout offers the player nothing to
// attack. A member of the guild counts as spectating on a guild mate's bout and on one whose
// encounters are all finished.
bool GuildChallengeBoutMenu::IsSpectating() const {
    const GuildChallengeProgressionData* challenge = Record();
    // Without a record there is nothing to attack.
    if (challenge == nullptr || challenge->isSpectator || bout == nullptr) {
        // Without a bout the record's own flag decides, so a member with no bout chosen gets
        // false.
        return challenge == nullptr || challenge->isSpectator;
    }
    return IsOwnTeamBout() || !bout->HasUnfinishedEncountersLeft();
}

void GuildChallengeBoutMenu::Show(GameModeMenu& owner, GuildChallengeMenu& challengeMenu,
                                  std::shared_ptr<LiveEventProgressionData> shownLiveEvent,
                                  std::shared_ptr<GuildChallengeBoutData> shownBout, GuildChallengeActivity* activity,
                                  std::function<void()> onClosed) {
    modalOwner = &owner;
    guildChallengeMenu = &challengeMenu;
    liveEvent = std::move(shownLiveEvent);
    bout = std::move(shownBout);
    guildChallengeActivity = activity;
    onClose = std::move(onClosed);
    // The arguments are stored even without a bout, but the panel is then neither opened nor
    // redrawn.
    if (bout == nullptr) {
        return;
    }
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_BoutMenu, "Showing for encounterSetId {} and player {}",
                              bout->encounterSetId, bout->opponent.userId);
    // Remembers which bout is open. Close resets this, while Hide leaves it, so the id survives
    // the change to the pre-game screen.
    menuSystems->states.guildChallenge.currentBoutMenuEncounterId = bout->encounterSetId;
    GetNode().SetActive(true);
    owner.AddSubModal(GetNode(), Bind(this, [this] { Close(); }));
    menuSystems->modalManager.onModalAdded("GuildChallengeBoutMenu", &GetNode(), true);
    // Switched off again in Hide, so the button follows the online state just while the panel is
    // open.
    playButton->SetAutoUpdateOnline(true, &userProgression->gameEventService);
    if (scoreForDefeatingBoutText) {
        scoreForDefeatingBoutText->SetText(fmt::format("{}", bout->boutWinScore));
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager()) {
            // The gauges are offered to the tutorials under fixed names; if no world menu or
            // tutorial manager is there, this step is skipped.
            if (ownFortificationElement) {
                tutorials->SetNamedAnchor("own-fortification", &ownFortificationElement->GetNode());
            }
            if (opponentFortificationElement) {
                tutorials->SetNamedAnchor("opponent-fortification", &opponentFortificationElement->GetNode());
            }
        }
    }
    // Has to follow the activation above, because it does nothing on an inactive panel. Refresh
    // comes last and settles whether the exhausted units are shown.
    ChangeRenderingOfContent(true);
    Refresh(true);
}

// Keeps the live event, the bout and the close callback, since the pre-game screen's callbacks
// still use them after the panel is hidden.
void GuildChallengeBoutMenu::Hide() {
    if (guildChallengeActivity != nullptr && bout != nullptr) {
        // Names the contestant as filter, so a feed that meanwhile shows something else keeps its
        // content.
        guildChallengeActivity->Clear(liveEvent, bout->opponent.userId);
    }
    GetNode().SetActive(false);
    playButton->SetAutoUpdateOnline(false, &userProgression->gameEventService);
    // Releases the group under which UpdateMatchCards has the units of the cards loaded.
    GrixAssets::UnloadAssetBundleGroup(kMenuAssetBundleGroup);
}

void GuildChallengeBoutMenu::Close() {
    // Reset before the opener is called, so that its callback no longer finds this bout marked as
    // open.
    menuSystems->states.guildChallenge.currentBoutMenuEncounterId.reset();
    // The callback is copied before the call, so it stays alive even if the opener sets a new one
    // while it runs.
    if (std::function<void()> closed = onClose) {
        closed();
    }
    Hide();
}

void GuildChallengeBoutMenu::OnDestroy() {
    if (guildChallengeActivity != nullptr) {
        guildChallengeActivity->Destroy();
    }
    // Destroying the feed takes its view along, so the pointer is dropped; Hide and Refresh then
    // pass over the feed.
    guildChallengeActivity = nullptr;
}

// The live event is taken over even when no bout is set, so later calls see the new record.
void GuildChallengeBoutMenu::UpdateState(std::shared_ptr<LiveEventProgressionData> shownLiveEvent) {
    liveEvent = std::move(shownLiveEvent);
    if (bout == nullptr) {
        return;
    }
    // A bout gone from the new record keeps what it showed.
    if (const GuildChallengeProgressionData* challenge = Record()) {
        if (std::shared_ptr<GuildChallengeBoutData> found = FindBout(*challenge, bout->encounterSetId)) {
            // The bout must come from the new record, or the cards would go on showing health and
            // attackers of the old one.
            bout = std::move(found);
        }
    }
    // Not forced, so the list of exhausted units stays as it was when the panel opened.
    Refresh(false);
}

// Redraws the panel from the live event and the bout. Force additionally rebuilds the exhausted
// units and is handed on to the cards.
void GuildChallengeBoutMenu::Refresh(bool force) {
    UpdateFortifications();
    for (const Ref<PvpTournamentMatchElement>& card : duelElements) {
        card->GetNode().SetActive(bout != nullptr);
    }
    UpdatePlayButton();
    if (force) {
        UpdateExhaustedUnits();
    }
    if (guildChallengeActivity != nullptr && bout != nullptr) {
        // Limits the feed to the newest line of duels against this contestant. The feed itself
        // ignores a call with unchanged content, so repeated refreshes do not rebuild it.
        guildChallengeActivity->Show(liveEvent, 1, bout->opponent.userId);
    }
    SetActive(victoryRewardGroupWonBg, bout != nullptr && !bout->HasUnfinishedEncountersLeft());
    UpdateMatchCards(force);
}

// The configuration is passed as a pointer into the contestant's team, or null if the team has
// none. The live event is tested because it is handed on by reference.
void GuildChallengeBoutMenu::OpenProfile(const std::string& userId, const std::string& avatarId, bool isMe,
                                         const GuildChallengeTeamData& contestantTeam) {
    PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu();
    if (profile == nullptr || liveEvent == nullptr) {
        return;
    }
    profile->ShowForGuildChallenge(
        userId, avatarId, "guild_challenge", isMe, *liveEvent,
        contestantTeam.offensiveFortificationConfig ? &*contestantTeam.offensiveFortificationConfig : nullptr);
}

// Fills both the gauges and the two names above the duels. For an opponent's bout the player's
// guild stands on the player side and the contestant opposite; for a guild mate's bout the guild
// mate takes the player side and the other guild stands opposite, without gauges.
void GuildChallengeBoutMenu::UpdateFortifications() {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || bout == nullptr) {
        SetActive(fortificationGroup, false);
        return;
    }
    const std::string me = LoggedInUserId();
    bool inOwnTeam = false;
    const GuildChallengeTeamMemberData* member = challenge->GetTeamMemberData(me, inOwnTeam);
    const bool isMe = bout->opponent.userId == me;
    // Copied because the profile callbacks below run on a later tap, when the bout may have been
    // replaced.
    const std::string userId = bout->opponent.userId;
    const std::string avatarId = bout->opponent.avatarId;
    const AvatarEntry* contestantAvatar = universe->GetAvatarEntry(avatarId, isMe);

    if (IsOwnTeamBout()) {
        SetActive(fortificationGroup, false);
        if (player) {
            player->Show(bout->opponent.displayName, "", true, contestantAvatar,
                         Bind(this, [this, userId, avatarId, isMe] {
                             // Asks for the record at the time of the tap: UpdateState may have
                             // brought a new one, and the pointer used while drawing would then be
                             // out of date.
                             if (const GuildChallengeProgressionData* shown = Record()) {
                                 OpenProfile(userId, avatarId, isMe, shown->ownTeam);
                             }
                         }));
        }
        if (opponent) {
            opponent->Show(challenge->opponentTeam.displayName, "", false,
                           &menuSetup->GetGuildIcon(challenge->opponentTeam.icon), {});
        }
        return;
    }

    // Without the player's own member record there is no offence to show: the gauges stay hidden.
    SetActive(fortificationGroup, member != nullptr && !member->spectator);
    if (member != nullptr && ownFortificationElement) {
        GuildChallengeFortificationData own;
        const GuildChallengeTeamData& ownTeam = challenge->ownTeam;
        own.fortificationConfig =
            ownTeam.offensiveFortificationConfig ? &*ownTeam.offensiveFortificationConfig : nullptr;
        // Offence belongs to the single member, so the gauge shows the player's own value; the
        // defence further down is one value shared by the whole opposing team.
        own.current = member->fortification;
        own.onCheatChangeFortification = Bind(this, [this](int change) { CheatChangeOffensiveFortification(change); });
        own.isOffensive = true;
        own.isOwnTeam = true;
        own.numWipes = ownTeam.numTimesWiped;
        // The offensive gauge starts from 0, the defensive one from the value its team started
        // with.
        own.start = 0;
        // Setting the last seen value to the present one gives the gauge no difference between the
        // two.
        own.lastSeen = own.current;
        own.showInfoPopup = true;
        ownFortificationElement->Show(own, nullptr, false);
    }
    if (member != nullptr && opponentFortificationElement) {
        GuildChallengeFortificationData defence;
        const GuildChallengeTeamData& opponentTeam = challenge->opponentTeam;
        defence.fortificationConfig =
            opponentTeam.defensiveFortificationConfig ? &*opponentTeam.defensiveFortificationConfig : nullptr;
        defence.current = opponentTeam.fortification;
        defence.onCheatChangeFortification = Bind(this, [this](int change) {
            // The team is taken from the present record when the cheat is used, not from the one
            // that was drawn.
            if (GuildChallengeProgressionData* shown = Record()) {
                CheatChangeDefensiveFortification(shown->opponentTeam, change);
            }
        });
        defence.isOffensive = false;
        defence.isOwnTeam = false;
        defence.numWipes = opponentTeam.numTimesWiped;
        defence.start = opponentTeam.startFortification;
        defence.lastSeen = defence.current;
        defence.showInfoPopup = true;
        opponentFortificationElement->Show(defence, nullptr, false);
    }
    if (player) {
        player->Show(challenge->ownTeam.displayName, "", true, &menuSetup->GetGuildIcon(challenge->ownTeam.icon), {});
    }
    if (opponent) {
        opponent->Show(bout->opponent.displayName, "", false, contestantAvatar,
                       Bind(this, [this, userId, avatarId, isMe] {
                           if (const GuildChallengeProgressionData* shown = Record()) {
                               OpenProfile(userId, avatarId, isMe, shown->opponentTeam);
                           }
                       }));
    }
}

// Decides which state the lower part of the panel shows: bout won, bout lost, not available now,
// or ready to play. The duel cards are left to UpdateMatchCards.
void GuildChallengeBoutMenu::UpdatePlayButton() {
    const GuildChallengeProgressionData* challenge = Record();
    const bool unfinished = bout != nullptr && bout->HasUnfinishedEncountersLeft();
    const GuildChallengeEncounterData* current = bout != nullptr ? bout->GetFirstEncounterWithNonZeroHp() : nullptr;
    // A duel blocks the bout as long as its timeout lies ahead. One that has timed out no longer
    // counts, even though its entry is still in the record.
    const bool fought = current != nullptr && current->activeEncounter.has_value() &&
                        current->activeEncounter->GetTimeUntilTimeout() > TimeSpan::Zero();
    const bool ending = IsLiveEventEnding();
    const bool ownTeamBout = IsOwnTeamBout();

    // The same finished bout reads as a win or a loss depending on who defended it: beaten
    // opponents are a win, a beaten guild mate is a loss.
    SetActive(boutWonGroup, bout != nullptr && !unfinished && !ownTeamBout);
    SetActive(boutLostGroup, bout != nullptr && !unfinished && ownTeamBout);
    SetActive(boutNotAvailableInfo, unfinished && (ending || fought));
    if (boutNotAvailableInfoText && unfinished && (ending || fought)) {
        // If the event is ending while a duel still runs, the ending text wins, since waiting for
        // the duel would not open the bout again.
        boutNotAvailableInfoText->SetText(LocalizationUtil::GetString(
            ending ? "term:guild_challenge/bout_menu_event_end_info" : "term:guild_challenge/bout_in_progress_info"));
    }
    if (matchPendingWidget) {
        matchPendingWidget->GetNode().SetActive(!ownTeamBout);
    }
    // The record is tested first because the attempts are read from it below. A spectator, a guild
    // mate's bout, a finished bout and an ended event all lose the button and the clock.
    if (challenge == nullptr || IsSpectating() || HasLiveEventEnded()) {
        SetActive(playButtonGroup, false);
        SetActive(inProgressGroup, false);
        return;
    }

    SetActive(playButtonGroup, true);
    const int total = challenge->GetTotalNumberOfAttempts(liveEvent.get());
    // Counted at server time, so a wrong clock on the device does not change the number of
    // attempts.
    const int left = challenge->GetNumberOfAttemptsLeft(liveEvent.get(), TimeManager::ServerTimeUtc());
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    SetActive(inProgressGroup, fought);
    // Cheat mode replaces the need for an attempt, nothing else. With 0 attempts left the button
    // works in cheat mode, but a running duel or the ending phase blocks it there too.
    playButton->SetInteractable(!fought && !ending && (left >= 1 || cheats));

    if (inProgressText) {
        if (ending) {
            inProgressText->SetEnabled(true);
            // The live event is set here, since the record tested above was reached through it.
            inProgressText->ShowCountdown(liveEvent->GetTimeUntilEnd().timeLeft,
                                          InTerm("term:guild_challenge/bout_popup_timer_ending_phase"));
        } else if (fought) {
            inProgressText->SetEnabled(true);
            // Counts up from the start of the duel. The entry can be read without a test because
            // fought is true only when the encounter and its active entry exist.
            inProgressText->ShowCountup(TimeManager::ServerTimeUtc() - current->activeEncounter->startedOn,
                                        InTerm("term:guild_challenge/guild_challenge_duel_in_progress"));
        } else {
            // Neither case applies, so a clock left running by an earlier refresh is halted.
            inProgressText->Stop();
        }
    }
    playButton->SetCost(0, -1, "");
    // The caption takes the remaining and the total attempts; with 2 of 5 left, the placeholders
    // receive 2 and 5.
    playButton->SetCustomText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_attempts_left")
                                  .Replace("attempts_left", left)
                                  .Replace("attempts_max", total)
                                  .ToString());
}

void GuildChallengeBoutMenu::UpdateExhaustedUnits() {
    if (!exhaustedUnitsWidget) {
        return;
    }
    // The list helps to pick a team, so it is hidden wherever no duel can be started. The last
    // test also guards the use of the live event below.
    const bool hidden = IsSpectating() || HasLiveEventEnded() || IsLiveEventEnding() || liveEvent == nullptr;
    exhaustedUnitsWidget->GetNode().SetActive(!hidden);
    if (hidden) {
        return;
    }
    // A missing list is treated as an empty one, so the widget is refreshed with no units.
    const std::vector<std::string> exhausted = liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>{});
    exhaustedUnitsWidget->Refresh(exhausted, {}, {});
    // The header gets the exhausted units and the player's units in total, for example 3 and 40.
    exhaustedUnitsWidget->SetNumExhaustedHeader(
        static_cast<int>(exhausted.size()), static_cast<int>(userProgression->userProgressionData.units.units.size()));
}

// Sorts the cards by their place relative to the current encounter. With the current index at 1,
// card 0 is shown as completed, card 1 as the open or running duel, and card 2 as waiting.
void GuildChallengeBoutMenu::UpdateMatchCards(bool force) {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || bout == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    const std::string me = LoggedInUserId();
    const bool ownTeamBout = IsOwnTeamBout();
    // A guild mate defends on the left, as in the names above, so the attackers move to the right;
    // for an opponent's bout it is the other way round.
    const Direction playerSide = ownTeamBout ? Direction::Right : Direction::Left;
    const Direction defenderSide = ownTeamBout ? Direction::Left : Direction::Right;
    const std::optional<int> current = bout->GetCurrentEncounterIndex();
    const AvatarEntry* contestantAvatar =
        universe->GetAvatarEntry(bout->opponent.avatarId, bout->opponent.userId == me);

    // Stops at the shorter of the two lists: a bout with 5 encounters on 3 cards fills 3.
    for (size_t i = 0; i < bout->encounters.size() && i < duelElements.size(); ++i) {
        const GuildChallengeEncounterData* encounter = bout->encounters[i].get();
        if (encounter == nullptr) {
            // The card of an empty entry is not redrawn.
            continue;
        }
        const int index = static_cast<int>(i);
        PvpTournamentMatchElement::Options options;
        const std::vector<UnitConfig> units = encounter->CreateUnitConfigs(record, *gameConfig);
        const std::optional<HeroStats> heroStats = GuildChallengeEncounterDataExtensions::GetOpponentHeroStats(
            encounter, *challenge, bout->opponent, bout->encounterSetId, record, *gameConfig, menuSetup, *universe);
        // If no hero stats are found, the power is worked out with default stats, so the team
        // still gets a number.
        const int teamPower = UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(
            units, heroStats ? heroStats->stats : HeroStatsData{}, *gameConfig, false);
        const int points = encounter->GetTotalEncounterScoreLeft();

        // Without a current index, every encounter is drawn as completed.
        if (!current || index < *current) {
            // A completed duel shows the team that did the most damage. If that was not recorded,
            // the units of the last active encounter stand in, and without those the side is
            // reset.
            if (encounter->mostDamage) {
                const GuildChallengeEncounterMostDamageData& best = *encounter->mostDamage;
                options.Units(playerSide, UnitConfigFactory::CreateFromUnitInfos(best.units, record, *gameConfig),
                              kMenuAssetBundleGroup, true);
                options.Middle_Player(universe->GetAvatarEntry(best.avatarId, best.userId == me), best.displayName);
                // The status is seen from the player's guild, so a guild mate's beaten line-up is
                // marked as lost.
                options.Additional_ShowAsCompleted(ownTeamBout ? PvpTournamentMatchElement::CompletedStatus::Lost
                                                               : PvpTournamentMatchElement::CompletedStatus::Won);
            } else if (encounter->activeEncounter && !encounter->activeEncounter->units.empty()) {
                options.Units(playerSide, gameConfig->GetUnits(encounter->activeEncounter->units, true),
                              kMenuAssetBundleGroup, true);
            } else {
                options.Reset(playerSide);
            }
            options.Units(defenderSide, units, kMenuAssetBundleGroup, true);
        } else if (index == *current) {
            if (encounter->activeEncounter) {
                const GuildChallengeActiveEncounterData& active = *encounter->activeEncounter;
                const bool startedByMe = encounter->IsStartedByLocalPlayer(me);
                // An active encounter may lack its attacker; then an empty avatar id is looked up
                // and the name falls back to the text for unknown.
                const AvatarEntry* attackerAvatar = universe->GetAvatarEntry(
                    active.attackingUser ? active.attackingUser->avatar : std::string(), startedByMe);
                const std::string attackerName = active.attackingUser ? active.attackingUser->displayName
                                                                      : LocalizationUtil::GetString("term:ui/unknown");
                options.PlayerAvatar(playerSide, attackerAvatar, attackerName);
                // The attacker's avatar and name are set in any case, but units are drawn just
                // when the entry has some.
                if (!active.units.empty()) {
                    options.Units(playerSide, UnitConfigFactory::CreateFromUnitInfos(active.units, record, *gameConfig),
                                  kMenuAssetBundleGroup, false);
                }
                // The avatars are passed left side first, so their order follows the swapped
                // sides: the contestant comes first when defending for the own guild.
                if (ownTeamBout) {
                    options.Middle_ActiveEncounter(contestantAvatar, attackerAvatar);
                } else {
                    options.Middle_ActiveEncounter(attackerAvatar, contestantAvatar);
                }
            } else {
                // Nobody is fighting here, so the attacking side shows slots, and the middle shows
                // the team power and the points still to be won.
                options.Slots(playerSide);
                options.Middle_TeamPowerAndRewardPoints(teamPower, points);
            }
            // Only the current duel shows health: line-ups before it are beaten, and those after
            // it have not had their turn.
            options.UnitsAndHealth(defenderSide, units, kMenuAssetBundleGroup, encounter->currentHp, encounter->hp);
        } else {
            // The caption counts from 1, so the card at index 2 is labelled 3.
            options.Info(playerSide, LocalizationUtil::GetString2("term:guild_challenge/bout_duel_with_index")
                                         .Replace("index", index + 1)
                                         .ToString());
            options.Middle_TeamPowerAndRewardPoints(teamPower, points);
            options.Units(defenderSide, units, kMenuAssetBundleGroup, true);
        }
        duelElements[i]->Show(options, force);
    }
}

// Repeats tests that UpdatePlayButton made when it last drew the button, because the state may
// have moved on between that refresh and the press.
void GuildChallengeBoutMenu::HandleOnPickTeamButtonPressed() {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || bout == nullptr || IsSpectating() || HasLiveEventEnded()) {
        return;
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    // Attempts are counted anew at the present server time; cheat mode passes with none left.
    if (challenge->GetNumberOfAttemptsLeft(liveEvent.get(), TimeManager::ServerTimeUtc()) <= 0 && !cheats) {
        return;
    }
    if (!bout->HasUnfinishedEncountersLeft()) {
        GrixLogger::LogWarning({CommonLogCategory::Breadcrumbs, LogTopic::GuildChallenge_BoutMenu},
                               "Tried to start finished bout");
        return;
    }
    using AutoForfeitResult = GuildChallengeProgression::AutoForfeitResult;
    // An encounter of this player may still be open and has to be dealt with before a new one
    // starts. NoAction goes straight on and NeedsConfirmation asks the player first; with another
    // result the press ends here.
    const AutoForfeitResult result =
        userProgression->guildChallengeProgression->TryForfeitEncounter(liveEvent.get(), LoggedInUserId(), true);
    if (result == AutoForfeitResult::NoAction) {
        ShowPreGame();
    } else if (result == AutoForfeitResult::NeedsConfirmation) {
        if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
            // The pre-game screen is bound to the confirming button; the cancel callback is empty,
            // so cancelling leaves the bout menu as it is.
            popup->Show(LocalizationUtil::GetString("term:guild_challenge/forfeit_warning_another_device"), true,
                        Bind(this, [this] { ShowPreGame(); }), {}, true, "buttons/ok", "buttons/cancel");
        }
    }
}

void GuildChallengeBoutMenu::ShowPreGame() {
    GuildChallengeProgressionData* challenge = Record();
    PreGameMenu* preGame = menuSystems->GetPreGameMenu();
    // Tested again because this may run from the confirmation popup, and the record or the bout
    // can have changed while it was open.
    if (challenge == nullptr || bout == nullptr || preGame == nullptr) {
        return;
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    std::shared_ptr<Encounter> encounter =
        challenge->CreateEncounter(liveEvent.get(), *bout, TimeManager::ServerTimeUtc(), menuSetup, *universe, cheats);
    // If the record yields no encounter, the bout menu stays open.
    if (encounter == nullptr) {
        return;
    }
    // Only a pre-game screen that opens takes the bout menu's place.
    Hide();
    preGame->Show(encounter,
                  Bind(this,
                       [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
                           if (guildChallengeMenu != nullptr) {
                               // The challenge menu is closed before the level loads. The pre-game
                               // screen supplies both the context and the encounter to start with,
                               // so the one created above is not captured.
                               guildChallengeMenu->Close();
                           }
                           WorldMap::LoadLevel(std::move(context), std::move(started));
                       }),
                  Bind(this,
                       [this] {
                           // Hide did not tell the opener that the bout menu went away; this
                           // callback of the pre-game screen makes up for it.
                           if (std::function<void()> closed = onClose) {
                               closed();
                           }
                       }),
                  {}, false, false);
}

// Switches the drawing of the cards without closing the panel. On an inactive panel it does
// nothing, so a hidden one is not brought back.
void GuildChallengeBoutMenu::ChangeRenderingOfContent(bool render) {
    if (!GetNode().IsActive()) {
        return;
    }
    for (const Ref<PvpTournamentMatchElement>& card : duelElements) {
        card->ChangeRenderingOfContent(render);
    }
    // Uses the conditions under which UpdateExhaustedUnits shows the widget; without them, turning
    // the rendering on would reveal a list that was hidden on purpose.
    if (exhaustedUnitsWidget && !IsSpectating() && !HasLiveEventEnded() && !IsLiveEventEnding()) {
        exhaustedUnitsWidget->GetNode().SetActive(render);
    }
}

// Reaches both gauges, whichever has a tooltip open; a gauge that is not set is skipped.
void GuildChallengeBoutMenu::CloseFortificationTooltip() {
    for (GuildChallengeFortificationElement* gauge :
         {ownFortificationElement.Get(), opponentFortificationElement.Get()}) {
        if (gauge != nullptr) {
            gauge->TryToHideTooltip();
        }
    }
}

bool GuildChallengeBoutMenu::IsNonDefeatedOpponentBout(std::string& opponentDisplayName) const {
    // The name is written whatever the answer, so it is also filled for a guild mate's or a
    // finished bout and emptied when no bout is set.
    opponentDisplayName = bout != nullptr ? bout->opponent.displayName : std::string();
    return bout != nullptr && !IsOwnTeamBout() && bout->HasUnfinishedEncountersLeft();
}

void GuildChallengeBoutMenu::OnExtendActivityPressed() {
    if (bout == nullptr) {
        return;
    }
    if (GuildChallengeChatSlideUp* slideUp = menuSystems->GetGuildChallengeChatSlideUp()) {
        // Opens the longer feed with the same contestant as filter, so it continues the single
        // line shown in the panel.
        slideUp->Open(false, liveEvent, bout->opponent.userId);
    }
}

// Changes the player's own value, so it needs a member record besides the tiers. The new value is
// worked out by the tier configuration from the present value and the change.
void GuildChallengeBoutMenu::CheatChangeOffensiveFortification(int change) {
    GuildChallengeProgressionData* challenge = Record();
    if (challenge == nullptr || !challenge->ownTeam.offensiveFortificationConfig) {
        return;
    }
    const std::string me = LoggedInUserId();
    bool inOwnTeam = false;
    const GuildChallengeTeamMemberData* member = challenge->GetTeamMemberData(me, inOwnTeam);
    if (member == nullptr) {
        return;
    }
    const int value =
        challenge->ownTeam.offensiveFortificationConfig->GetNewFortification(member->fortification, change);
    userProgression->guildChallengeProgression->Cheat_SetOffensiveFortification(liveEvent.get(), me, value);
    // Redraws just the gauges and the names; cards and button are left alone.
    UpdateFortifications();
}

// Changes the value of a whole team. The team is told to the progression by its own-team flag, so
// either side could be passed in.
void GuildChallengeBoutMenu::CheatChangeDefensiveFortification(GuildChallengeTeamData& teamData, int change) {
    if (!teamData.defensiveFortificationConfig) {
        return;
    }
    const int value = teamData.defensiveFortificationConfig->GetNewFortification(teamData.fortification, change);
    userProgression->guildChallengeProgression->Cheat_SetDefensiveFortification(liveEvent.get(), teamData.isOwnTeam,
                                                                                value);
    UpdateFortifications();
}

}  // namespace grix
