/*
 * Builds the client's model of one hero challenge from a server state message, copying fields from
 * the top down. GetHeroChallenge drives the rest: the bout, the history, the opponents on offer
 * and the bout rules each have their own converter, and GetOpponent serves both the running bout
 * and the finished ones. A missing part turns into null, an empty optional or a blank record, so
 * one gap does not stop the conversion. Only GetHeroChallenge goes beyond copying: it ties the
 * filled record to the player's data, then has it initialise and score itself, in that order.
 */
#include "progress/herochallenge/HeroChallengeProgressionDataParser.h"

#include "base/Enum.h"
#include "progress/units/UnitTranslation.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::HeroChallengeProgressionDataParser {

std::shared_ptr<HeroChallengeProgressionData> GetHeroChallenge(Maybe<const HeroChallengeStateDto> heroChallenge,
                                                               const GameConfig& gameConfig,
                                                               UserProgressionData& userProgressionData,
                                                               const OrderedMap<std::string, std::string>& parameters) {
    if (heroChallenge == nullptr) {
        return nullptr;
    }
    auto made = std::make_shared<HeroChallengeProgressionData>();
    // The tier counts from 0 here; GetPlayerTier adds the 1 for display, so tier 2 is shown as
    // "3".
    made->tier = heroChallenge->tier;
    made->bout = GetBout(heroChallenge->bout, gameConfig);
    made->lineup = heroChallenge->lineup;
    made->lineupSpells = heroChallenge->lineupSpells;
    made->boutHistory = GetBoutHistory(heroChallenge->boutResults, gameConfig);
    made->pickableBouts = GetPickableBouts(heroChallenge->possibleOpponents);
    made->pickBoutCooldown = ResponseDtoTranslator::GetGeneralCooldown(
        heroChallenge->pickBoutCooldown, userProgressionData, "HeroChallenge pickBoutCooldown");
    made->endCriteriaConfig = heroChallenge->endCriteriaConfig;
    made->boutConfig = GetBoutConfig(heroChallenge->boutConfig);
    made->draftConfig = heroChallenge->draftConfig;
    // OnLoad keeps a plain pointer to the player's data, so that object has to outlive this
    // record. The link is made before InitModel and UpdateScore so that both run on a record that
    // already has it.
    made->OnLoad(userProgressionData);
    made->gmsPosterBlueprintId = "ui_gms_poster_tournament";
    made->gmsPanelBlueprintId = "ui_gms_panel_tournament";
    made->InitModel(gameConfig, parameters);
    // Comes last because the total score is the running bout's score plus the history's, and both
    // have to be filled in first.
    made->UpdateScore(false);
    return made;
}

std::vector<HeroChallengePickableBoutData> GetPickableBouts(const std::vector<HeroChallengeBoutPreviewDto>& previews) {
    std::vector<HeroChallengePickableBoutData> bouts;
    bouts.reserve(previews.size());
    for (size_t i = 0; i < previews.size(); ++i) {
        // The index is not in the preview message; it is the position in this list. Filtering or
        // sorting the previews before this loop would therefore change which opponent an index
        // means.
        bouts.push_back(GetPickableBout(previews[i], static_cast<int>(i)));
    }
    return bouts;
}

// The display name stays empty and the boosted flag stays false here, as the preview supplies
// neither.
HeroChallengePickableBoutData GetPickableBout(const HeroChallengeBoutPreviewDto& preview, int opponentIndex) {
    return {
        .userId = preview.userId,
        .displayName = "",
        .avatarId = preview.avatar,
        .pvpTitleId = preview.pvpTitleId,
        .level = preview.level,
        .maxPointsReward = preview.maxPointReward,
        .boutPower = preview.boutPower,
        .boutPowerIsBoosted = false,
        .opponentIndex = opponentIndex,
    };
}

// An empty result is what makes HasActiveBout false, so a missing message means that no bout is
// being played. Unlike the bouts on offer, the opponent index is taken from the message and not
// counted here.
std::optional<HeroChallengeBoutData> GetBout(Maybe<const BoutDto> bout, const GameConfig& gameConfig) {
    if (bout == nullptr) {
        return std::nullopt;
    }
    HeroChallengeBoutData made;
    made.pointsReward = bout->pointReward;
    made.encounters = GetBoutEncounters(bout->encounters);
    made.opponent = GetOpponent(bout->opponent, gameConfig);
    made.encounterSetId = bout->encounterSetId;
    made.opponentIndex = bout->opponentIndex;
    return made;
}

std::optional<std::vector<HeroChallengeCompletedBoutData>> GetBoutHistory(const std::vector<BoutResultDto>& results,
                                                                          const GameConfig& gameConfig) {
    if (results.empty()) {
        return std::nullopt;
    }
    std::vector<HeroChallengeCompletedBoutData> history;
    history.reserve(results.size());
    // Keeps the server's order. The history is held oldest first, so the results have to arrive
    // that way.
    for (const BoutResultDto& result : results) {
        history.push_back(GetBoutResult(result, gameConfig));
    }
    return history;
}

// Whether the bout was won is not stored but follows from the two match counts: 2 wins of 3 give 3
// < 4, a win, while 1 of 2 gives 2 < 2, not a win.
HeroChallengeCompletedBoutData GetBoutResult(const BoutResultDto& result, const GameConfig& gameConfig) {
    return {
        .opponent = GetOpponent(result.opponent, gameConfig),
        .matchesPlayed = result.matchesPlayed,
        .matchesWon = result.matchesWon,
        .score = result.score,
    };
}

std::optional<BoutConfig> GetBoutConfig(Maybe<const BoutConfigDto> boutConfig) {
    if (boutConfig == nullptr) {
        return std::nullopt;
    }
    BoutConfig made;
    made.numMatches = boutConfig->numMatches;
    made.playAllMatchesInBout = boutConfig->playAllMatchesInBout;
    made.streakBonusFactors = boutConfig->streakBonusFactors;
    // With no entries, the list in the record keeps its default, empty, so readers of the config
    // see an empty list and not a missing one.
    if (std::optional<std::vector<BoutEncounterConfig>> encounters =
            GetBoutConfigEncounters(boutConfig->boutEncounters)) {
        made.encounters = std::move(*encounters);
    }
    return made;
}

std::optional<std::vector<BoutEncounterConfig>> GetBoutConfigEncounters(
    const std::vector<BoutEncounterConfigDto>& encounters) {
    if (encounters.empty()) {
        return std::nullopt;
    }
    std::vector<BoutEncounterConfig> made;
    made.reserve(encounters.size());
    for (const BoutEncounterConfigDto& encounter : encounters) {
        made.push_back(GetBoutConfigEncounter(encounter));
    }
    return made;
}

BoutEncounterConfig GetBoutConfigEncounter(const BoutEncounterConfigDto& encounter) {
    return {.lineupRestrictions = encounter.lineupRestrictions};
}

HeroChallengeOpponentData GetOpponent(Maybe<const HeroChallengeOpponentDto> opponent, const GameConfig& gameConfig) {
    HeroChallengeOpponentData made;
    // Set before the null check so that a blank opponent also has an equipment map, though an
    // empty one. The parse call further down dereferences this optional and relies on it being
    // filled.
    made.equipment = EquipmentMap();
    if (opponent == nullptr) {
        return made;
    }
    made.userId = opponent->userId;
    made.displayName = "";
    made.avatarId = opponent->avatar;
    made.pvpTitleId = opponent->pvpTitleId;
    made.level = opponent->level;
    if (opponent->equipment) {
        made.totalEquipmentLevel = opponent->equipment->totalEquipmentLevel;
        ResponseDtoTranslator::ParseEquipmentItemsDto(opponent->equipment->equipmentItems, *made.equipment, gameConfig);
    } else {
        made.totalEquipmentLevel = 0;
    }
    return made;
}

std::vector<HeroChallengeEncounterData> GetBoutEncounters(const std::vector<HeroChallengeEncounterDto>& encounters) {
    std::vector<HeroChallengeEncounterData> made;
    made.reserve(encounters.size());
    for (const HeroChallengeEncounterDto& encounter : encounters) {
        // With three matches of which the second has no opponent side, the result still has three
        // entries and the third keeps index 2; skipping the gap would move it to 1. The blank
        // entry has the status NotStarted, so it does not count as completed.
        made.push_back(GetBoutEncounter(encounter).value_or(HeroChallengeEncounterData()));
    }
    return made;
}

// Only the opponent side is required. A missing player side gives a side without units, spells or
// buffs, and the match is kept.
std::optional<HeroChallengeEncounterData> GetBoutEncounter(const HeroChallengeEncounterDto& encounter) {
    if (!encounter.opponent) {
        return std::nullopt;
    }
    HeroChallengeEncounterData made;
    made.opponent = GetHeroChallengeEncounterPlayer(encounter.opponent);
    made.player = GetHeroChallengeEncounterPlayer(encounter.player);
    // Letter case does not matter, so "win" and "Win" both give Win. Text that matches no status
    // falls back to NotStarted, which makes HasStarted and IsCompleted false for the match.
    made.status =
        ParseEnum<EncounterStatus>(encounter.encounterStatus, LetterCase::Ignore).value_or(EncounterStatus::NotStarted);
    made.gameRoundId = encounter.gameRoundId;
    made.clientInstallId = encounter.clientInstallId;
    made.encounterPower = encounter.encounterPower;
    made.pointsReward = encounter.pointsReward;
    made.score = encounter.score;
    return made;
}

HeroChallengeEncounterPlayer GetHeroChallengeEncounterPlayer(Maybe<const HeroChallengeEncounterOpponentDto> player) {
    HeroChallengeEncounterPlayer made;
    if (player != nullptr) {
        made.buffIds = player->buffIds;
        made.units = ResponseDtoTranslator::GetUnitInfos(player->units);
        made.spells = ResponseDtoTranslator::GetSpellInfos(player->spells);
    }
    return made;
}

}  // namespace grix::HeroChallengeProgressionDataParser
