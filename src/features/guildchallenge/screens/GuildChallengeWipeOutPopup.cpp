/*
 * Tells the player about team wipes that have not been claimed yet, and claims them when the popup
 * closes. Show reads the pending wipes from the live event's record and picks one of two layouts:
 * a lone wipe gets the effects and guild names, several get only counts and a summary text. The
 * two effect widgets turn the same wipe data into either lost archer strength or an offensive
 * bonus. Close is the shared way out, also when there was nothing to show, and it runs the
 * caller's callback. Init has to come before Show, which uses the menu pointers unchecked.
 */
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"

#include "base/Archive.h"
#include "content/guilds/FortificationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/TextExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

void GuildChallengeWipeOutEffect::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, offensiveRoot, archerRoot, offensiveChangeText, archerStrengthText, archerGrowthText);
}

void GuildChallengeWipeOutEffect::Show(const GuildChallengeTeamData& teamData, bool gotWiped,
                                       const GuildChallengeUnclaimedWipes& wipes, const MenuSetup& setup) {
    // SetArcherMalus and SetOffensiveBonus read the wipes from this member, so it is stored before
    // either runs.
    guildChallengeWipesDto = wipes;
    menuSetup = &setup;
    RenderUtil::DestroyChildren(&offensiveChangeText->GetNode());
    // Either root may be unset and is then skipped, while the text fields are used without a
    // check.
    if (offensiveRoot) {
        offensiveRoot->SetActive(!gotWiped);
    }
    if (archerRoot) {
        archerRoot->SetActive(gotWiped);
    }
    if (gotWiped) {
        SetArcherMalus(teamData);
    } else {
        SetOffensiveBonus();
    }
}

// Shows how the team's archers changed through the pending wipes, by comparing the configuration
// at the current wipe count with the one before them. With 3 wipes in total and 1 of them new, it
// compares counts 3 and 2; a strength of 40 now against 50 before reads "-10".
void GuildChallengeWipeOutEffect::SetArcherMalus(const GuildChallengeTeamData& team) {
    const std::optional<FortificationConfig>& config = team.defensiveFortificationConfig;
    const FortificationTierConfig* tier = config ? config->GetTier(team.startFortification) : nullptr;
    // Without a fortification config or a matching tier there is nothing to compare, so both texts
    // show no change.
    if (tier == nullptr) {
        archerStrengthText->SetText("0");
        archerGrowthText->SetText("0");
        return;
    }
    // The wipes carry a count for both teams, so the team's own flag decides which one applies
    // here.
    const int newWipes =
        team.isOwnTeam ? guildChallengeWipesDto.numWipesOwnTeam : guildChallengeWipesDto.numWipesOpponentTeam;
    const std::optional<ArcherConfig> now = config->GetArcherConfig(tier->tierIndex, team.numTimesWiped);
    const std::optional<ArcherConfig> before = config->GetArcherConfig(tier->tierIndex, team.numTimesWiped - newWipes);
    // Archers that are gone count as none at all.
    const ArcherConfig nowArchers = now.value_or(ArcherConfig{});
    const ArcherConfig beforeArchers = before.value_or(ArcherConfig{});
    archerStrengthText->SetText(std::to_string(nowArchers.strength - beforeArchers.strength));
    archerGrowthText->SetText(std::to_string(nowArchers.growth - beforeArchers.growth));
}

void GuildChallengeWipeOutEffect::SetOffensiveBonus() {
    // The plus sign is fixed text: a percentage of 15 reads "+15%".
    offensiveChangeText->SetText("+" + std::to_string(guildChallengeWipesDto.lastOffensiveFortificationPercentage) +
                                 "%");
}

void GuildChallengeWipeOutPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerText, subHeaderText, ownWipeOutCounter, opponentWipeOutCounter,
                ownWipeCountTextPopupRoot, opponentWipeCountTextPopupRoot, ownEffect, opponentEffect, opponentGuildName,
                ownGuildName, opponentGuildIconContainer, ownGuildIconContainer, effects);
    GRIX_METHODS(archive, Close);
}

// Keeps only the addresses of what it is given, so those objects must outlive the popup. The sound
// player may be null, and its uses check for that.
void GuildChallengeWipeOutPopup::Init(UserProgression& progression, MenuSystems& menus, const MenuSetup& setup,
                                      SoundPlayer* newSoundPlayer) {
    userProgression = &progression;
    menuSystems = &menus;
    menuSetup = &setup;
    soundPlayer = newSoundPlayer;
    GetNode().SetActive(false);
}

bool GuildChallengeWipeOutPopup::NeedsToShow(const GuildChallengeProgressionData& record) {
    return record.HasUnclaimedWipes();
}

// Null without an event or without a guild challenge in it. The Set helpers skip that check
// because Show calls them only after it has read wipes from a record.
GuildChallengeProgressionData* GuildChallengeWipeOutPopup::Record() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

// The callback runs on closing, even if there is nothing to show. Calling this again before
// closing replaces the earlier callback without running it.
void GuildChallengeWipeOutPopup::Show(const std::shared_ptr<LiveEventProgressionData>& newLiveEvent,
                                      const AModal& parentModal, std::function<void()> newOnClose, bool claim) {
    liveEvent = newLiveEvent;
    claimPendingWipes = claim;
    onClose = std::move(newOnClose);

    const GuildChallengeProgressionData* record = Record();
    const std::optional<GuildChallengeUnclaimedWipes> wipes =
        record != nullptr ? record->GetUnclaimedWipes() : std::nullopt;
    if (!wipes) {
        // Nothing is pending, so there is nothing to claim.
        claimPendingWipes = false;
        // Closing instead of just returning still runs the callback, so a caller waiting for it
        // can go on.
        Close();
        return;
    }
    // Taken now and used on closing, so the claim names the last wipe as of this showing even if
    // the record moves on meanwhile.
    lastWipeIndex = record->GetLastWipeIndex();

    RenderUtil::DestroyChildren(ownWipeCountTextPopupRoot.Get());
    RenderUtil::DestroyChildren(opponentWipeCountTextPopupRoot.Get());
    SetWipeCounters(*wipes);

    const bool isOwnTeamWipeOut = wipes->numWipesOwnTeam > 0;
    // Counts both teams together: 1 and 0 is a single wipe, 1 and 1 already gets the summary.
    const bool single = wipes->numWipesOwnTeam + wipes->numWipesOpponentTeam < 2;
    SetHeaders(isOwnTeamWipeOut, !single);
    effects->SetActive(single);
    if (single) {
        if (!isOwnTeamWipeOut && soundPlayer != nullptr) {
            soundPlayer->OnGuildChallengeWipeout();
        }
        SetEffects(isOwnTeamWipeOut, *wipes);
        SetGuildNames();
    }

    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // The callback holds a raw pointer to this popup, which must still exist whenever it runs.
    menuSystems->modalManager.AddSubModal(parentModal, GetNode(), [this] { Close(); });
}

// The counters show the total and the floating texts only the new part: 3 wipes with 2 pending
// show "3" and "+2". A team with no new wipes gets no floating text, and the sound plays once even
// if both teams have some.
void GuildChallengeWipeOutPopup::SetWipeCounters(const GuildChallengeUnclaimedWipes& wipes) {
    if (wipes.numWipesOwnTeam > 0) {
        UIUtils::TextChangePopup(ownWipeCountTextPopupRoot->Position(), 0, "+" + std::to_string(wipes.numWipesOwnTeam),
                                 *ownWipeCountTextPopupRoot, *menuSetup);
    }
    if (wipes.numWipesOpponentTeam > 0) {
        UIUtils::TextChangePopup(opponentWipeCountTextPopupRoot->Position(), 0,
                                 "+" + std::to_string(wipes.numWipesOpponentTeam), *opponentWipeCountTextPopupRoot,
                                 *menuSetup);
    }
    if ((wipes.numWipesOwnTeam > 0 || wipes.numWipesOpponentTeam > 0) && soundPlayer != nullptr) {
        soundPlayer->OnGuildChallengeWipoutCountUp();
    }
    const GuildChallengeProgressionData* record = Record();
    ownWipeOutCounter->SetText(std::to_string(record->ownTeam.numTimesWiped));
    opponentWipeOutCounter->SetText(std::to_string(record->opponentTeam.numTimesWiped));
}

// Several wipes take precedence, and whose wipe it was then no longer matters.
void GuildChallengeWipeOutPopup::SetHeaders(bool isOwnTeamWipeOut, bool missedSeveralWipes) {
    if (missedSeveralWipes) {
        TextExtensions::SetAndTranslate(*headerText, "guild_challenge/wipeout_popup_header");
        TextExtensions::SetAndTranslate(*subHeaderText, "guild_challenge/wipeout_popup_body_both");
    } else if (isOwnTeamWipeOut) {
        TextExtensions::SetAndTranslate(*headerText, "guild_challenge/wipeout_popup_body_me");
        TextExtensions::SetAndTranslate(*subHeaderText, "guild_challenge/wipeout_popup_body2");
    } else {
        TextExtensions::SetAndTranslate(*headerText, "guild_challenge/wipeout_popup_body_opponent");
        TextExtensions::SetAndTranslate(*subHeaderText, "guild_challenge/wipeout_popup_body");
    }
}

// Used for a lone wipe, so exactly one side was wiped: that side shows its archers and the other
// its bonus.
void GuildChallengeWipeOutPopup::SetEffects(bool ownTeamGotWiped, const GuildChallengeUnclaimedWipes& wipes) {
    const GuildChallengeProgressionData* record = Record();
    ownEffect->Show(record->ownTeam, ownTeamGotWiped, wipes, *menuSetup);
    opponentEffect->Show(record->opponentTeam, !ownTeamGotWiped, wipes, *menuSetup);
}

void GuildChallengeWipeOutPopup::SetGuildNames() {
    const GuildChallengeProgressionData* record = Record();
    // Guild names are the players' own text.
    ownGuildName->SetTextAsTyped(record->ownTeam.displayName);
    opponentGuildName->SetTextAsTyped(record->opponentTeam.displayName);
    UIUtils::SetAvatar(*ownGuildIconContainer, &menuSetup->GetGuildIcon(record->ownTeam.icon));
    UIUtils::SetAvatar(*opponentGuildIconContainer, &menuSetup->GetGuildIcon(record->opponentTeam.icon));
}

void GuildChallengeWipeOutPopup::Close() {
    RenderUtil::DestroyChildren(ownWipeCountTextPopupRoot.Get());
    RenderUtil::DestroyChildren(opponentWipeCountTextPopupRoot.Get());
    GetNode().SetActive(false);
    if (claimPendingWipes && liveEvent != nullptr) {
        ClaimPendingWipes(liveEvent->liveEventId, lastWipeIndex);
    }
    // Reset so that closing a second time does not claim again.
    claimPendingWipes = false;
    if (std::function<void()> callback = std::move(onClose)) {
        // Emptied before the call, because the callback may open the popup again and set a new
        // one, which clearing afterwards would lose.
        onClose = {};
        callback();
    }
}

// Without a guild challenge progression the claim is skipped, and Close still goes on to its
// callback.
void GuildChallengeWipeOutPopup::ClaimPendingWipes(const std::string& liveEventId, int wipeIndex) {
    if (userProgression != nullptr && userProgression->guildChallengeProgression) {
        userProgression->guildChallengeProgression->ClaimPendingWipes(liveEventId, wipeIndex);
    }
}

}  // namespace grix
