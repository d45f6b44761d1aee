/*
 * Fills the guild challenge part of the pre-game screen from one encounter and then watches the
 * challenge's channel. Init stores borrowed pointers and has to run first, because without a user
 * progression nothing is shown. An encounter fills the opponent and the health bar, its live
 * event's record fills the two fortifications, and the channel named in that record is subscribed
 * to last. Events from there reach OnGuildEvent, which compares them with the stored encounter and
 * may open a popup. The stored channel id ties subscribing and unsubscribing together.
 */
#include "features/guildchallenge/screens/PreGameMenuGuildChallengeContent.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {

void PreGameMenuGuildChallengeContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponent, opponentTeamPower, hpProgressBar, yourFortification, enemyFortification);
}

// Keeps plain pointers that this component does not own. The opponent view and the fortifications
// are set up separately, since they need different parts of the reference.
void PreGameMenuGuildChallengeContent::Init(const MenuReference& reference, PregameMenuPvpOpponentOverlay* overlay,
                                            const std::string& group, PreGameMenu* menu, SwipeToClose* parent) {
    userProgression = reference.userProgression;
    menuSystems = reference.menuSystems;
    assetBundleGroup = group;
    preGameMenu = menu;
    closingParent = parent;
    if (opponent && userProgression != nullptr && reference.gameConfig != nullptr && reference.menuSetup != nullptr &&
        menuSystems != nullptr) {
        opponent->Init(*userProgression, *reference.gameConfig, *reference.menuSetup, *menuSystems, overlay);
    }
    if (reference.gameConfig != nullptr && reference.universe != nullptr) {
        yourFortification->Init(*reference.gameConfig, *reference.universe);
        enemyFortification->Init(*reference.gameConfig, *reference.universe);
    }
}

// Can be called again for another encounter. A null one changes nothing: the previous content and
// subscription stay as they were.
void PreGameMenuGuildChallengeContent::UpdateShowForGuildChallenge(std::shared_ptr<Encounter> newEncounter) {
    if (newEncounter == nullptr || userProgression == nullptr) {
        return;
    }
    // Read before the pointer is moved into the member below, since newEncounter is null
    // afterwards.
    const int maxHp = newEncounter->enemyMaxHp;
    const int startHp = newEncounter->enemyStartHp;
    const PvpMatch* match = newEncounter->GetPvPMatch();
    encounter = std::move(newEncounter);

    if (match != nullptr) {
        if (opponent) {
            opponent->Show("0", "0", {}, {}, maxHp, match->opponentBuffs, true, false);
            opponent->ShowMatch(*match, encounter->playerUnitStatModifiers.value_or(std::vector<UnitStatModifier>{}),
                                assetBundleGroup);
        }
        if (opponentTeamPower) {
            opponentTeamPower->SetText(std::to_string(match->opponentTeamPower));
        }
    }
    hpProgressBar->SetProgress(static_cast<float>(startHp), maxHp, true, false);

    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
    // The opponent and the health are already filled in by now, so a missing live event costs only
    // the fortifications and the subscription.
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    const std::string& myUserId = userProgression->gameServices.GetLoginUser().userId;
    bool ownTeam = false;
    const GuildChallengeTeamMemberData* member = record.GetTeamMemberData(myUserId, ownTeam);

    GuildChallengeFortificationData offence;
    // Handed over as a pointer into the record, not as a copy; null stands for a team without an
    // offensive fortification.
    offence.fortificationConfig =
        record.ownTeam.offensiveFortificationConfig ? &*record.ownTeam.offensiveFortificationConfig : nullptr;
    // The player's side takes the fortification of this one member, or 0 when the record does not
    // know the player. The enemy's side below takes the whole team's value.
    offence.current = member != nullptr ? member->fortification : 0;
    offence.isOffensive = true;
    offence.isOwnTeam = true;
    offence.showInfoPopup = true;
    yourFortification->Show(offence, closingParent, false);

    GuildChallengeFortificationData defence;
    defence.fortificationConfig =
        record.opponentTeam.defensiveFortificationConfig ? &*record.opponentTeam.defensiveFortificationConfig : nullptr;
    defence.current = record.opponentTeam.fortification;
    defence.numWipes = record.opponentTeam.numTimesWiped;
    defence.start = record.opponentTeam.startFortification;
    defence.showInfoPopup = true;
    enemyFortification->Show(defence, closingParent, false);

    RegisterEventProgression(*liveEvent);
}

// Called last by UpdateShowForGuildChallenge, which has checked userProgression by then. The old
// subscription goes first, so that showing a second encounter does not leave two listeners behind.
// A record without channel data leaves the component unsubscribed.
void PreGameMenuGuildChallengeContent::RegisterEventProgression(const LiveEventProgressionData& liveEvent) {
    UnregisterEventProgression();
    const GuildChallengeProgressionData* record = liveEvent.guildChallenge.get();
    if (record == nullptr || record->longPollingChannelData == nullptr) {
        return;
    }
    registeredChannelId = record->longPollingChannelData->channelId;
    userProgression->channelEventProgression->AddListener(
        registeredChannelId, {this, [this](const ChannelEvent& channelEvent) { OnGuildEvent(channelEvent); }}, false);
}

// Can be called repeatedly: the id is empty while nothing is registered and is cleared after
// removal. It has to run before the component dies, as the listener holds a bare this; OnDestroy
// sees to that.
void PreGameMenuGuildChallengeContent::UnregisterEventProgression() {
    if (userProgression != nullptr && !registeredChannelId.empty()) {
        userProgression->channelEventProgression->Remove(registeredChannelId, this);
    }
    registeredChannelId.clear();
}

void PreGameMenuGuildChallengeContent::OnGuildEvent(const ChannelEvent& channelEvent) {
    // An event that arrives while the node is inactive is dropped, not kept for later. The type is
    // tested before the cast below, which checks nothing at run time.
    if (!GetNode().IsActiveInHierarchy() || channelEvent.type != ChannelEventType::ChallengeEncounterStarted ||
        channelEvent.data == nullptr || encounter == nullptr || encounter->guildChallenge == nullptr ||
        encounter->guildChallenge->match == nullptr) {
        return;
    }
    // The channel's parser makes a started record for every started event.
    const auto& data = static_cast<const ChallengeEncounterStartedGuildEventDto&>(*channelEvent.data);
    const std::string& myUserId = userProgression->gameServices.GetLoginUser().userId;
    // Only a start against the same opponent by somebody else matters. If the shown opponent is B,
    // a guild mate's start against B passes, while one against C or one by the player is ignored.
    if (data.enemyUserId != encounter->guildChallenge->match->opponentId || !data.user ||
        data.user->userId == myUserId) {
        return;
    }
    StringReplaceParameters parameters;
    // Players' names stay text inside the marked-up message.
    parameters.AddParameter("attacker", engine::RichText::Escape(data.user->displayName));
    parameters.AddParameter(
        "defender",
        engine::RichText::Escape(userProgression->userProgressionData.playerProfiles.GetDisplayName(data.enemyUserId)));
    // Without a popup to explain it, the player is not sent back either.
    MessagePopup* popup = menuSystems != nullptr ? menuSystems->GetMessagePopup() : nullptr;
    if (popup == nullptr) {
        return;
    }
    popup->Show(
        LocalizationUtil::GetString("guild_challenge/pregame_encounter_started_by_other_player_message", parameters),
        false,
        Bind(this,
             [this] {
                 if (preGameMenu != nullptr) {
                     preGameMenu->Back();
                 }
             }),
        {}, true, "buttons/ok");
}

}  // namespace grix
