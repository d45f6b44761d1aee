/*
 * Compares a live event's hero challenge on the client with the server's state, working down from
 * the challenge to its bout, the opponent, the encounters and their units. At the levels that take
 * pointers, NumberOfNulls first settles the cases where a side is missing, and the fields are read
 * after that. Results are joined as "check && agree", with the check on the left, so a mismatch
 * does not keep later checks from running. Lists of encounters and units are matched by position,
 * and a different length ends that part early. Nothing is changed on either side.
 */
#include "services/sync/HeroChallengeLiveEventValidator.h"

#include <fmt/format.h>

#include "base/Enum.h"
#include "base/Strings.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/HeroChallengeStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/units/UnitTranslation.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::HeroChallengeLiveEventValidator {

namespace {

using PlayerStateValidator::NumNulls;
using PlayerStateValidator::Validate;
using PlayerStateValidator::ValidateList;

const HeroChallengeStateDto* ServerHeroChallenge(const LiveEventPlayerStateDto& server) {
    // The order of the three tests matters, as each one makes the next dereference valid. An event
    // whose config has no hero challenge thus looks the same as one without a config.
    if (!server.config || !server.config->liveEventGameModes || !server.config->liveEventGameModes->heroChallenge) {
        return nullptr;
    }
    return &*server.config->liveEventGameModes->heroChallenge;
}

/// The local records hold these by value; one that was never filled stands for a missing one.
bool IsEmpty(const HeroChallengeOpponentData& opponent) {
    // The user id alone decides, so an opponent with a level or an avatar but no user id still
    // counts as missing.
    return opponent.userId.empty();
}

bool IsEmpty(const HeroChallengeEncounterPlayer& player) {
    // One filled list is enough for the player to count as present: a single buff id without units
    // or spells is compared with the server and not passed on as null.
    return player.units.empty() && player.spells.empty() && player.buffIds.empty();
}

}  // namespace

bool ValidateHeroChallengeGameMode(const std::string& liveEventId, const LiveEventProgressionData& client,
                                   const LiveEventPlayerStateDto& server) {
    const std::string prefix = fmt::format("Live Event Hero Challenge game mode data for: {} ", liveEventId);
    const HeroChallengeProgressionData* clientChallenge = client.heroChallenge.get();
    const HeroChallengeStateDto* serverChallenge = ServerHeroChallenge(server);
    const NumNulls nulls = PlayerStateValidator::NumberOfNulls(prefix, clientChallenge, serverChallenge);
    // Has to return before the lines below, which dereference both pointers without a further
    // test.
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }

    bool agree = Validate(prefix + "Tier", clientChallenge->tier, serverChallenge->tier);
    // The client's lineup is optional and goes in as null when it was not set, while the server's
    // list is passed even when it is empty. ValidateList therefore sees a null against a list, not
    // two nulls, for a challenge without a lineup. The spells below work the same way.
    agree = ValidateList(prefix + "Lineup", clientChallenge->lineup ? &*clientChallenge->lineup : nullptr,
                         &serverChallenge->lineup, false) &&
            agree;
    agree =
        ValidateList(prefix + "lineupSpells", clientChallenge->lineupSpells ? &*clientChallenge->lineupSpells : nullptr,
                     &serverChallenge->lineupSpells, false) &&
        agree;
    // An absent bout is turned into null on either side, and ValidateBoutState decides what that
    // means for the result.
    agree = ValidateBoutState(prefix + "Bout state, ", clientChallenge->bout ? &*clientChallenge->bout : nullptr,
                              serverChallenge->bout ? &*serverChallenge->bout : nullptr) &&
            agree;
    return agree;
}

bool ValidateBoutState(std::string_view hint, const HeroChallengeBoutData* client, const BoutDto* server) {
    const std::string prefix(hint);
    const NumNulls nulls = PlayerStateValidator::NumberOfNulls(prefix, client, server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    bool agree = Validate(prefix + "EncounterSetId", client->encounterSetId, server->encounterSetId);
    agree = Validate(prefix + "PointReward", client->pointsReward, server->pointReward) && agree;
    agree = Validate(prefix + "OpponentIndex", client->opponentIndex, server->opponentIndex) && agree;
    // The local opponent is held by value and the server's is optional, so an empty local one is
    // turned into null to give both sides the same form for a missing opponent.
    agree =
        ValidateHeroChallengeOpponent(prefix + "Opponent, ", IsEmpty(client->opponent) ? nullptr : &client->opponent,
                                      server->opponent ? &*server->opponent : nullptr) &&
        agree;
    agree =
        ValidateHeroChallengeEncounters(prefix + "Hero challenge encounter ", client->encounters, server->encounters) &&
        agree;
    return agree;
}

bool ValidateHeroChallengeOpponent(std::string_view hint, const HeroChallengeOpponentData* client,
                                   const HeroChallengeOpponentDto* server) {
    const std::string prefix(hint);
    const NumNulls nulls = PlayerStateValidator::NumberOfNulls(prefix, client, server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    // The fields have different names on the two sides in one case: the local avatarId is held
    // against the server's avatar.
    bool agree = Validate(prefix + "level", client->level, server->level);
    agree = Validate(prefix + "avatarId", client->avatarId, server->avatar) && agree;
    agree = Validate(prefix + "userId", client->userId, server->userId) && agree;
    agree = Validate(prefix + "pvpTitleId", client->pvpTitleId, server->pvpTitleId) && agree;
    return agree;
}

bool ValidateHeroChallengeEncounters(std::string_view hint, const std::vector<HeroChallengeEncounterData>& client,
                                     const std::vector<HeroChallengeEncounterDto>& server) {
    const std::string prefix(hint);
    // The loop below takes its length from the client and indexes both lists, so unequal lengths
    // must stop here: 3 local encounters against 2 from the server would read past the end of the
    // server's list.
    if (!Validate(prefix + "Num Hero Challenge Encounters", static_cast<int>(client.size()),
                  static_cast<int>(server.size()))) {
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < client.size(); ++index) {
        const HeroChallengeEncounterData& local = client[index];
        const HeroChallengeEncounterDto& remote = server[index];
        // Added to the hints so that a mismatch can be traced to its encounter; the first one gets
        // " for: 0".
        const std::string at = fmt::format(" for: {}", index);
        agree = Validate(prefix + "Hero challenge encounter score" + at, local.score, remote.score) && agree;
        // The local status is an enum and the server's is text. Both are lowered, so a difference
        // in upper and lower case alone is not a mismatch, but the enum's name must otherwise
        // match the server's word.
        agree = Validate(prefix + "Hero challenge encounter status" + at, ToLower(EnumName(local.status)),
                         ToLower(remote.encounterStatus)) &&
                agree;
        agree =
            Validate(prefix + "Hero challenge encounter pointsReward" + at, local.pointsReward, remote.pointsReward) &&
            agree;
        agree = Validate(prefix + "Hero challenge encounter encounterPower" + at, local.encounterPower,
                         remote.encounterPower) &&
                agree;
        agree = Validate(prefix + "Hero challenge encounter gameRoundId" + at, local.gameRoundId, remote.gameRoundId) &&
                agree;
        agree = Validate(prefix + "Hero challenge encounter clientInstallId" + at, local.clientInstallId,
                         remote.clientInstallId) &&
                agree;
        // This hint carries no index, unlike the ones above, so a mismatch in an opponent does not
        // tell which encounter it belongs to.
        agree = ValidateHeroChallengeEncounterOpponent(prefix + "Encounter opponent, ",
                                                       IsEmpty(local.opponent) ? nullptr : &local.opponent,
                                                       remote.opponent ? &*remote.opponent : nullptr) &&
                agree;
    }
    return agree;
}

bool ValidateHeroChallengeEncounterOpponent(std::string_view hint, const HeroChallengeEncounterPlayer* client,
                                            const HeroChallengeEncounterOpponentDto* server) {
    const std::string prefix(hint);
    const NumNulls nulls = PlayerStateValidator::NumberOfNulls(prefix, client, server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    // Units and buff ids are compared. Spells are not, although IsEmpty takes them into account
    // when it decides whether the local player is present.
    bool agree = ValidateUnitInfos(prefix + "Unit infos, ", client->units, server->units);
    agree = ValidateList(prefix + "Encounter opponent buffIds ", &client->buffIds, &server->buffIds, false) && agree;
    return agree;
}

bool ValidateUnitInfos(std::string_view hint, const std::vector<UnitInfo>& client,
                       const std::vector<UnitPlayerStateDto>& server) {
    const std::string prefix(hint);
    // Guards the shared index below in the same way as the encounter count does: with different
    // lengths no unit is compared.
    if (!Validate(prefix + "Num Unit infos", static_cast<int>(client.size()), static_cast<int>(server.size()))) {
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < client.size(); ++index) {
        const UnitInfo& local = client[index];
        const UnitPlayerStateDto& remote = server[index];
        // Units are matched by position, so the same units in another order are reported as
        // different.
        agree = Validate(prefix + "unitId", local.unitId, remote.unitId) && agree;
        agree = Validate(prefix + "rank", local.rank, remote.rank) && agree;
        agree = Validate(prefix + "spellLevel", local.spellLevel, remote.spellLevel) && agree;
        agree = Validate(prefix + "attackLevel", local.attackLevel, remote.attackLevel) && agree;
        agree =
            ValidateList(prefix + "filledRuneSlots", &local.filledRuneSlots, &remote.filledRuneSlots, false) && agree;
        // The converted idols are kept in a named variable because the call below takes a pointer
        // to them; they have to live until that call is done.
        const std::optional<std::vector<std::string>> serverIdols =
            ResponseDtoTranslator::GetIdols(remote.statues ? &*remote.statues : nullptr);
        agree = ValidateList(prefix + "idols", &local.idols, serverIdols ? &*serverIdols : nullptr, false) && agree;
    }
    return agree;
}

}  // namespace grix::HeroChallengeLiveEventValidator
