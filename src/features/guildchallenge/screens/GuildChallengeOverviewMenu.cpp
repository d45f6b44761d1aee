/*
 * Draws both guilds of a challenge as two columns of pooled cards under a set of labels, all read
 * from the live event that the menu holds. Show and UpdateState each swap in a new event and end
 * in RefreshContent, which throws the cards away first when the event is a different guild
 * challenge and otherwise reuses them. RefreshGuild fills one column, compares each bout with what
 * was stored for its user at the last refresh, and notes the fights that have begun since. Once
 * both columns are filled, AnimateStartedDuels turns those notes into flights between cards. Init
 * has to come before everything else, as the other methods use the pointers it stores.
 */
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeActivity.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElementPlaceholder.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/LiveEventProgressionDataExtensions.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

// The lost count takes a bout with no current encounter as this many line-ups.
constexpr int kLineupsPerBout = 3;
// Passed to the lock's release when the rewards popup calls back; the path that finds no popup
// frees the lock without it.
constexpr float kDuelRewardsReleaseDelay = 0.5f;

// The message goes in as an argument to a fixed "{}", so braces inside it, from an event id for
// instance, are not read as format fields.
void Breadcrumb(std::string_view message) {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_Overview, "{}", message);
}

}  // namespace

void GuildChallengeOverviewColumn::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, aliveContestantsContainer, fortificationElement);
}

void GuildChallengeOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, contestantElementBlueprint, ownGuildColumn, opponentGuildColumn, phaseHeader, pendingWidget,
                duelRewardsText, lineupsDefeatedText, lineupsLostText, ownGuildAttempts, opponentGuildAttempts,
                ownGuildName, opponentGuildName);
    GRIX_METHODS(archive, OnExtendActivityPressed, OnDuelRewardsButton, ResetGuildChallenge);
}

// Stores the addresses of its arguments, except config, which is just passed on, so those objects
// must outlive the menu. Both columns are dereferenced without a test and have to be set in the
// template, while the pending widget and the fortification elements may be missing.
void GuildChallengeOverviewMenu::Init(BlueprintInstancePool& instancePool, MenuSystems& menus,
                                      const Universe& catalogue, const GameConfig& config, UserProgression& progression,
                                      ViewSemaphore& popupLock) {
    pool = &instancePool;
    menuSystems = &menus;
    universe = &catalogue;
    userProgression = &progression;
    viewSemaphore = &popupLock;
    menus.initializationHelper.SetupInstance(*ownGuildColumn);
    menus.initializationHelper.SetupInstance(*opponentGuildColumn);
    if (pendingWidget) {
        pendingWidget->Init(progression.userProgressionData);
    }
    for (GuildChallengeOverviewColumn* column : {ownGuildColumn.Get(), opponentGuildColumn.Get()}) {
        if (column->fortificationElement) {
            column->fortificationElement->Init(config, catalogue);
        }
    }
    // UpdateState returns early on an inactive node, so nothing is drawn from here until Show
    // activates it.
    GetNode().SetActive(false);
}

// Null means either that no event is held or that the event carries no guild challenge, so callers
// need just this one test. The record belongs to the event: look it up again after anything that
// may replace the event instead of keeping the pointer.
GuildChallengeProgressionData* GuildChallengeOverviewMenu::guildChallengeProgressionData() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

// Asked of the client at each call and not cached, so the answer follows the current login.
std::string GuildChallengeOverviewMenu::LoggedInUserId() const {
    return userProgression->clientApi.GetLoginUser().userId;
}

void GuildChallengeOverviewMenu::Show(GameModeMenu& modalOwner,
                                      std::shared_ptr<LiveEventProgressionData> shownLiveEvent,
                                      GuildChallengeActivity* activity, OnContestantClicked onClicked) {
    // Has to be worked out before the move below, while liveEvent still holds the event shown
    // last.
    const bool forceRefreshEverything = LiveEventProgressionDataExtensions::IsDifferentGuildChallengeLiveEventThan(
        liveEvent.get(), shownLiveEvent.get());
    liveEvent = std::move(shownLiveEvent);
    // The callback and the activity feed are set before RefreshContent, which puts the callback
    // into each card's data and shows the feed.
    onContestantClicked = std::move(onClicked);
    guildChallengeActivity = activity;
    // With no event the menu is neither activated nor added to the owner as a sub-modal.
    if (liveEvent == nullptr) {
        Breadcrumb("Show with null live event");
        GuildChallengeProgression::LogWarning("LiveEvent is null");
        return;
    }
    GetNode().SetActive(true);
    modalOwner.AddSubModal(GetNode(), Bind(this, [this] { Hide(); }));
    menuSystems->modalManager.onModalAdded("GuildChallengeOverviewMenu", &GetNode(), true);
    RefreshContent(forceRefreshEverything);
}

// A hidden menu drops the update without storing the event. Nothing is lost by that, since the
// next Show compares its own event with the one still held here and forces a full rebuild if they
// differ.
void GuildChallengeOverviewMenu::UpdateState(std::shared_ptr<LiveEventProgressionData> shownLiveEvent) {
    if (!GetNode().IsActive()) {
        return;
    }
    const bool force = LiveEventProgressionDataExtensions::IsDifferentGuildChallengeLiveEventThan(liveEvent.get(),
                                                                                                  shownLiveEvent.get());
    // The test comes before the frame number is stored, so a single change stays quiet. A change
    // in frame 500 stores 500; a second one in frame 500 warns, while one in frame 501 does not.
    if (force && frameNumberWhenLiveEventWasLastChanged == engine::Time::FrameCount()) {
        const std::string message = fmt::format(
            "Guild Challenge event changed multiple times in the same frame, from {} to {}. This can be harmless, but "
            "also indicate that you have multiple conflicting challenges running at the same time!",
            liveEvent != nullptr ? liveEvent->liveEventId : std::string(),
            shownLiveEvent != nullptr ? shownLiveEvent->liveEventId : std::string());
        GuildChallengeProgression::LogWarning(message);
        Breadcrumb(message);
    }
    if (force) {
        frameNumberWhenLiveEventWasLastChanged = engine::Time::FrameCount();
    }
    liveEvent = std::move(shownLiveEvent);
    RefreshContent(force);
}

// The clearing comes before the null check, so switching to an event without a guild challenge
// still takes the old cards away. Without force the cards stay and are shown again with new data,
// which lets them animate the difference.
void GuildChallengeOverviewMenu::RefreshContent(bool forceRefreshEverything) {
    if (forceRefreshEverything) {
        Clear();
    }
    GuildChallengeProgressionData* challenge = guildChallengeProgressionData();
    if (challenge == nullptr) {
        return;
    }
    const GuildChallengeState state = challenge->GetState();
    // Holds the fights that began in this one refresh. Left uncleared, it would replay earlier
    // flights each time the menu is refreshed.
    boutsThatStartedFightingByBoutIndex.clear();
    RefreshGuild(challenge->ownTeam, true, state, *ownGuildColumn, ownGuildCache);
    RefreshGuild(challenge->opponentTeam, false, state, *opponentGuildColumn, opponentGuildCache);
    if (guildChallengeActivity != nullptr) {
        guildChallengeActivity->Show(liveEvent, 1, std::nullopt);
    }
    if (phaseHeader) {
        phaseHeader->SetText(ToUpper(GetCurrentPhaseHeader(state.phase)));
    }
    // These wait until both columns are done, because the attacker's card sits in one guild's
    // cache and the defender's in the other's. The first call takes opponents attacking the own
    // guild, the second the own guild's attackers.
    AnimateStartedDuels(challenge->opponentTeam, ownGuildCache, opponentGuildCache);
    AnimateStartedDuels(challenge->ownTeam, opponentGuildCache, ownGuildCache);

    if (duelRewardsText) {
        // The placeholder is replaced with empty text, so this label carries no number; the count
        // of won duels goes to lineupsDefeatedText.
        duelRewardsText->SetText(
            LocalizationUtil::GetString2("guild_challenge/duel_reward_counter").Replace("won_duels", "").ToString());
    }
    if (lineupsDefeatedText) {
        lineupsDefeatedText->SetText(fmt::format("{}", challenge->numDuelsWonByGuild));
    }
    if (lineupsLostText) {
        const GuildChallengeTeamData& own = challenge->ownTeam;
        // Each wipe counts a full set of line-ups for the whole team, and the loop adds the losses
        // of the current round. With 5 bouts, 2 wipes and current encounters 0, 1, 2, none and
        // none, that is 3 * 2 * 5 = 30 plus 0 + 1 + 2 + 3 + 3 = 9, so 39.
        int lost = kLineupsPerBout * own.numTimesWiped * static_cast<int>(own.bouts.size());
        for (const std::shared_ptr<GuildChallengeBoutData>& bout : own.bouts) {
            // The encounter index equals the line-ups already beaten in the bout. A null entry
            // yields no index either and counts as fully lost, in step with bouts.size() above,
            // which includes it.
            const std::optional<int> current = bout != nullptr ? bout->GetCurrentEncounterIndex() : std::nullopt;
            lost += current ? *current : kLineupsPerBout;
        }
        lineupsLostText->SetText(fmt::format("{}", lost));
    }
    // liveEvent cannot be null in here, as the challenge was taken from it. Two attempts left out
    // of five read "2/5".
    const auto attempts = [this](const GuildChallengeTeamData& team) {
        return fmt::format("{}/{}", GuildChallengeProgressionData::GetNumAttemptsLeft(team, liveEvent.get()),
                           GuildChallengeProgressionData::GetMaxAttempts(team, liveEvent.get()));
    };
    if (ownGuildAttempts) {
        ownGuildAttempts->SetText(attempts(challenge->ownTeam));
    }
    if (opponentGuildAttempts) {
        opponentGuildAttempts->SetText(attempts(challenge->opponentTeam));
    }
    // A guild's name is its players' own text.
    const auto showName = [](engine::Label& label, const GuildChallengeTeamData& team) {
        // An empty name falls back to a localized term, so the column still has a heading.
        if (team.displayName.empty()) {
            label.SetText(LocalizationUtil::GetString("term:ui/unknown"));
        } else {
            label.SetTextAsTyped(team.displayName);
        }
    };
    if (ownGuildName) {
        showName(*ownGuildName, challenge->ownTeam);
    }
    if (opponentGuildName) {
        showName(*opponentGuildName, challenge->opponentTeam);
    }
}

// The three phases that break out share the duels header with any value the switch does not list.
// There is no default label, which lets a compiler that checks enum switches point out a newly
// added phase.
std::string GuildChallengeOverviewMenu::GetCurrentPhaseHeader(GuildChallengePhase phase) {
    switch (phase) {
        case GuildChallengePhase::Preparation:
            return LocalizationUtil::GetString("term:guild_challenge/gamemodesection_PhaseIPreparation");
        case GuildChallengePhase::DuelsEnding:
            return LocalizationUtil::GetString("term:guild_challenge/gamemodesection_PhaseIIDuelsEnding");
        case GuildChallengePhase::ChallengeEnded:
            return LocalizationUtil::GetString("term:guild_challenge/gamemodesection_PhaseIIIEnded");
        case GuildChallengePhase::ChallengeClaimable:
            return LocalizationUtil::GetString("term:guild_challenge/gamemodesection_PhaseIVResultsAvailable");
        case GuildChallengePhase::Unknown:
        case GuildChallengePhase::DuelsStarting:
        case GuildChallengePhase::Duels:
            break;
    }
    return LocalizationUtil::GetString("term:guild_challenge/gamemodesection_PhaseIIDuels");
}

// Fills one column from one team. Cards belong to places in the team and not to users: the card at
// place i shows whichever bout stands there now, while the history used for animation is kept by
// user id. The order inside is to read the old state, show, then store the new state.
void GuildChallengeOverviewMenu::RefreshGuild(GuildChallengeTeamData& team, bool isOwnGuild,
                                              const GuildChallengeState& state, GuildChallengeOverviewColumn& column,
                                              CachedChallengeElementsPerGuild& cache) {
    // Only the opponent's pass sets this card, so only that pass resets it. It is searched afresh
    // on each refresh, since a bout's state may have changed.
    if (!isOwnGuild) {
        topMostCompletedBout = {};
    }

    // Found before the entry is overwritten below, so that the element gets the previous value as
    // lastSeen. If 80 was stored and the team now has 65, the element is told 80 and 65; at the
    // next refresh it is told 65 twice. A team seen for the first time gets its current value for
    // both, which shows no change.
    const auto seenFortification = fortificationDataLastSeenByTeam.find(team.teamString);
    if (column.fortificationElement) {
        GuildChallengeFortificationData fortification;
        // Points into the team's own optional, so it is valid just as long as the team record is;
        // null stands for a guild without this config.
        fortification.fortificationConfig =
            team.defensiveFortificationConfig ? &*team.defensiveFortificationConfig : nullptr;
        fortification.current = team.fortification;
        // The record may be replaced before a tap: the side is looked up again then.
        const bool own = team.isOwnTeam;
        fortification.onCheatChangeFortification = Bind(this, [this, own](int change) {
            if (GuildChallengeProgressionData* challenge = guildChallengeProgressionData()) {
                CheatChangeDefensiveFortification(challenge->GetTeam(own), change);
            }
        });
        fortification.isOffensive = false;
        fortification.isOwnTeam = team.isOwnTeam;
        fortification.lastSeen = seenFortification != fortificationDataLastSeenByTeam.end()
                                     ? seenFortification->second.current
                                     : team.fortification;
        fortification.numWipes = team.numTimesWiped;
        fortification.start = team.startFortification;
        fortification.showInfoPopup = true;
        column.fortificationElement->Show(fortification, nullptr, false);
    }
    // Stored even when the column has no element to show it. The key is the team string, so both
    // guilds keep their own value and Clear does not lose it.
    fortificationDataLastSeenByTeam[team.teamString].current = team.fortification;

    for (size_t i = 0; i < team.bouts.size(); ++i) {
        const std::shared_ptr<GuildChallengeBoutData>& bout = team.bouts[i];
        if (bout == nullptr) {
            continue;
        }
        GuildChallengeContestantElementPlaceholder* card = nullptr;
        // A card made earlier for this place is kept and receives the bout through
        // ShowForContestant below. Init and InitialiseContestant run for newly fetched cards
        // alone.
        if (i < cache.bouts.size() && cache.bouts[i].boutElement) {
            card = cache.bouts[i].boutElement.Get();
            card->GetNode().SetParent(column.aliveContestantsContainer.Get(), Keep::Local);
        } else if (pool != nullptr && contestantElementBlueprint) {
            card = &pool->GetInstance(*contestantElementBlueprint, column.aliveContestantsContainer.Get());
            card->Init(*pool);
            card->InitialiseContestant(*bout, isOwnGuild, state);
            // A place whose card is gone is refilled where it stands; a place past the end grows
            // the cache.
            if (i < cache.bouts.size()) {
                cache.bouts[i] = {bout->encounterSetId, *card};
            } else {
                cache.bouts.push_back({bout->encounterSetId, *card});
            }
            // A flat list over both guilds, which Hide and ChangeRenderingOfContent walk.
            contestantElements.push_back(card);
        }
        // Without a pool or a blueprint there is no card, and the user's stored state is left as
        // it was.
        if (card == nullptr) {
            continue;
        }
        // The first finished bout in team order wins, as later ones fail the middle test. If
        // opponent 0 is unfinished and 1 and 2 are finished, the card of 1 is kept.
        if (!isOwnGuild && !topMostCompletedBout && !bout->HasUnfinishedEncountersLeft()) {
            topMostCompletedBout = *card;
        }
        const GuildChallengeContestantData data = MakeContestantData(bout, team, isOwnGuild, state);
        // Changes the order of nodes on screen and nothing else; the cache still finds the card at
        // its place in the team.
        if (data.isMe) {
            card->GetNode().SetAsFirstSibling();
        }
        const auto seen = boutDataSeenBeforeByUser.find(bout->opponent.userId);
        const bool known = seen != boutDataSeenBeforeByUser.end();
        // A user with no stored state never counts as just attacked, so a menu opened on fights
        // already under way starts no flights for them.
        if (known && seen->second.DidFightStartThisUpdate(data)) {
            boutsThatStartedFightingByBoutIndex.try_emplace({isOwnGuild, static_cast<int>(i)}, bout);
        }
        // The second argument points at the very entry that StoreData overwrites on the next line.
        // Storing first would have the card compare the new state with itself, and after this call
        // the old values can no longer be read through the pointer.
        card->ShowForContestant(data, known ? &seen->second : nullptr);
        boutDataSeenBeforeByUser[bout->opponent.userId].StoreData(data);
    }
}

// Gathers what one card needs. The result carries the click callback and the shared event, and its
// fortification part stays at its defaults when the team has no member entry for the user.
GuildChallengeContestantData GuildChallengeOverviewMenu::MakeContestantData(
    const std::shared_ptr<GuildChallengeBoutData>& bout, GuildChallengeTeamData& team, bool isOwnGuild,
    const GuildChallengeState& state) {
    GuildChallengeContestantData data;
    data.boutData = bout;
    data.isInOwnGuild = isOwnGuild;
    // Also decides which avatar entry is asked for below, and in RefreshGuild moves the card to
    // the top.
    data.isMe = bout->opponent.userId == LoggedInUserId();
    data.currentState = state;
    data.avatarEntry = universe->GetAvatarEntry(bout->opponent.avatarId, data.isMe);
    data.assetBundleGroup = kMenuAssetBundleGroup;
    data.onClickedCallback = onContestantClicked;
    data.liveEvent = liveEvent;
    if (const GuildChallengeTeamMemberData* member = team.GetTeamMemberData(bout->opponent.userId)) {
        GuildChallengeFortificationData& fortification = data.fortificationData;
        fortification.fortificationConfig =
            team.offensiveFortificationConfig ? &*team.offensiveFortificationConfig : nullptr;
        fortification.current = member->fortification;
        // The callback by itself does not keep the bout alive. If the bout is gone by the time of
        // a tap, lock() gives null and nothing happens.
        std::weak_ptr<GuildChallengeBoutData> weakBout = bout;
        fortification.onCheatChangeFortification = Bind(this, [this, weakBout, isOwnGuild](int change) {
            if (const std::shared_ptr<GuildChallengeBoutData> shown = weakBout.lock()) {
                CheatChangeOffensiveFortification(*shown, isOwnGuild, change);
            }
        });
        fortification.isOffensive = true;
        fortification.showInfoPopup = true;
    }
    return data;
}

// Flies attackers to defenders for one direction of attack. Both calls walk the same map, and a
// fight belonging to the other direction drops out because its attacker is not found in
// attackerTeamData or its card is not in the given defender cache.
void GuildChallengeOverviewMenu::AnimateStartedDuels(const GuildChallengeTeamData& attackerTeamData,
                                                     const CachedChallengeElementsPerGuild& defenderTeamCache,
                                                     const CachedChallengeElementsPerGuild& attackerTeamCache) {
    for (const auto& [key, bout] : boutsThatStartedFightingByBoutIndex) {
        // RefreshGuild stored this entry moments ago, so the attacker id is that of the present
        // refresh.
        const auto seen = boutDataSeenBeforeByUser.find(bout->opponent.userId);
        if (seen == boutDataSeenBeforeByUser.end()) {
            continue;
        }
        const std::string& attackerId = seen->second.attackerId;
        const GuildChallengeBoutData* attackerBout = attackerTeamData.FindBoutByUserId(attackerId);
        if (attackerId.empty() || attackerBout == nullptr) {
            continue;
        }
        // Looks a card up by encounter-set id, as the map's key gives the defender's place but
        // says nothing about where the attacker stands.
        const auto byId = [](const CachedChallengeElementsPerGuild& cache,
                             const std::string& boutId) -> GuildChallengeContestantElementPlaceholder* {
            for (const CachedGuildChallengeBout& cached : cache.bouts) {
                if (cached.boutId == boutId && cached.boutElement) {
                    return cached.boutElement.Get();
                }
            }
            return nullptr;
        };
        GuildChallengeContestantElementPlaceholder* attacker = byId(attackerTeamCache, attackerBout->encounterSetId);
        GuildChallengeContestantElementPlaceholder* defender = byId(defenderTeamCache, bout->encounterSetId);
        // A missing card on either side costs just the flight; the cards already show the new
        // state.
        if (attacker != nullptr && defender != nullptr) {
            attacker->AnimateAvatarTo(*defender);
        }
    }
}

// Hands the cards back to the pool and forgets them. What was last seen per user and per team is
// kept on purpose of comparison, so a rebuilt card can still animate from the earlier state.
void GuildChallengeOverviewMenu::Clear() {
    for (CachedChallengeElementsPerGuild* cache : {&ownGuildCache, &opponentGuildCache}) {
        for (CachedGuildChallengeBout& cached : cache->bouts) {
            if (cached.boutElement && pool != nullptr && contestantElementBlueprint) {
                pool->Return(*contestantElementBlueprint, *cached.boutElement);
            }
        }
        cache->bouts.clear();
    }
    // These are plain pointers to the cards just returned. Keeping them would let Hide act on
    // cards that the pool may have given to someone else.
    contestantElements.clear();
    topMostCompletedBout = {};
    if (guildChallengeActivity != nullptr) {
        guildChallengeActivity->Clear(liveEvent, std::nullopt);
    }
}

// Keeps the cards, the caches and the event, so a later Show of the same challenge reuses them all
// and can tell whether its event differs.
void GuildChallengeOverviewMenu::Hide() {
    if (guildChallengeActivity != nullptr) {
        guildChallengeActivity->Clear(liveEvent, std::nullopt);
    }
    GetNode().SetActive(false);
    for (IGuildChallengeContestantElement* element : contestantElements) {
        element->Hide();
    }
}

void GuildChallengeOverviewMenu::ChangeRenderingOfContent(bool render) {
    for (IGuildChallengeContestantElement* element : contestantElements) {
        element->ChangeRenderingOfContent(render);
    }
}

void GuildChallengeOverviewMenu::CloseTooltips() {
    for (GuildChallengeOverviewColumn* column : {ownGuildColumn.Get(), opponentGuildColumn.Get()}) {
        if (column->fortificationElement) {
            column->fortificationElement->TryToHideTooltip();
        }
    }
    GuildChallengeDuelRewardsPopup* popup = menuSystems->GetGuildChallengeDuelRewardsPopup(false);
    // The popup is tested for existence as well as for being open before Back is called on it.
    if (UIUtils::IsOpenAndExists(popup)) {
        popup->Back();
    }
}

void GuildChallengeOverviewMenu::OnExtendActivityPressed() {
    if (GuildChallengeChatSlideUp* slideUp = menuSystems->GetGuildChallengeChatSlideUp()) {
        slideUp->Open(false, liveEvent, std::nullopt);
    }
}

// The lock keeps a second press from opening the popup again while it is held. After Lock succeeds
// each way out has to free it: at once if there is no popup, otherwise through the callback given
// to Show.
void GuildChallengeOverviewMenu::OnDuelRewardsButton() {
    if (viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    GuildChallengeDuelRewardsPopup* popup = menuSystems->GetGuildChallengeDuelRewardsPopup();
    if (popup == nullptr) {
        viewSemaphore->ReleaseIfLocked();
        return;
    }
    popup->Show(guildChallengeProgressionData(),
                Bind(this, [this] { viewSemaphore->Release(kDuelRewardsReleaseDelay); }));
}

// One finished opponent bout is enough; it does not take all of them. Outside the Duels phase the
// answer is false, which includes DuelsEnding.
bool GuildChallengeOverviewMenu::IsOpponentDefeated() const {
    const GuildChallengeProgressionData* challenge = guildChallengeProgressionData();
    if (challenge == nullptr || challenge->GetState().phase != GuildChallengePhase::Duels) {
        return false;
    }
    return std::ranges::any_of(challenge->opponentTeam.bouts, [](const std::shared_ptr<GuildChallengeBoutData>& bout) {
        return bout != nullptr && !bout->HasUnfinishedEncountersLeft();
    });
}

// Reflects the last refresh, and is null after Clear or while no opponent bout is finished.
Node* GuildChallengeOverviewMenu::GetTopMostCompletedBoutObject() const {
    return topMostCompletedBout ? &topMostCompletedBout->GetNode() : nullptr;
}

// Asks the cards and not the record, in team order, so the answer matches what is on screen.
Node* GuildChallengeOverviewMenu::GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft() const {
    for (const CachedGuildChallengeBout& cached : opponentGuildCache.bouts) {
        if (cached.boutElement && cached.boutElement->IsContestantWithUnfinishedEncountersLeft()) {
            return &cached.boutElement->GetNode();
        }
    }
    return nullptr;
}

// Resets first and then announces the live events. Unlike the fortification cheats it does not
// refresh the menu itself.
void GuildChallengeOverviewMenu::ResetGuildChallenge() {
    if (liveEvent == nullptr) {
        return;
    }
    userProgression->liveEventsProgression->Cheat_ResetGuildChallenge(liveEvent->liveEventId);
    userProgression->liveEventsProgression->NewLiveEventsAvailable({}, true, {});
}

// The config turns the current value and the change into the new value. The unforced refresh keeps
// the column's element, which then gets the value from before the cheat as lastSeen.
void GuildChallengeOverviewMenu::CheatChangeDefensiveFortification(GuildChallengeTeamData& team, int change) {
    if (!team.defensiveFortificationConfig) {
        return;
    }
    const int value = team.defensiveFortificationConfig->GetNewFortification(team.fortification, change);
    userProgression->guildChallengeProgression->Cheat_SetDefensiveFortification(liveEvent.get(), team.isOwnTeam, value);
    RefreshContent(false);
}

// The bout serves only to name the user. Team and member are looked up in the record held now, so
// the change applies to current values even if the record was replaced after the card was shown.
void GuildChallengeOverviewMenu::CheatChangeOffensiveFortification(const GuildChallengeBoutData& bout, bool isOwnGuild,
                                                                   int change) {
    GuildChallengeProgressionData* challenge = guildChallengeProgressionData();
    if (challenge == nullptr) {
        return;
    }
    GuildChallengeTeamData& team = challenge->GetTeam(isOwnGuild);
    const GuildChallengeTeamMemberData* member = team.GetTeamMemberData(bout.opponent.userId);
    if (!team.offensiveFortificationConfig || member == nullptr) {
        return;
    }
    const int value = team.offensiveFortificationConfig->GetNewFortification(member->fortification, change);
    userProgression->guildChallengeProgression->Cheat_SetOffensiveFortification(liveEvent.get(), bout.opponent.userId,
                                                                                value);
    RefreshContent(false);
}

}  // namespace grix
