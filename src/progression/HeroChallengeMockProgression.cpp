/*
 * Fills a live event's hero challenge with a made-up bout, so that an opponent can be chosen
 * without a server request. SelectOpponent copies the picked opponent's profile, adds three
 * encounters against the same four units, stores the bout in the player data and saves it before
 * calling back.
 */
#include "progression/HeroChallengeMockProgression.h"

#include "messages/common/UnitsDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/units/UnitTranslation.h"
#include "progression/UserProgression.h"

namespace grix {

std::vector<UnitInfo> HeroChallengeMockProgression::GetMockUnitInfos() {
    std::vector<UnitPlayerStateDto> units;
    // Only the id is set; the other fields keep their defaults before the translator turns the
    // states into unit infos.
    for (const char* unitId : {"unit_dragon_tamer", "unit_firegiant", "unit_frog", "unit_moonmage"}) {
        UnitPlayerStateDto unit;
        unit.unitId = unitId;
        units.push_back(std::move(unit));
    }
    return ResponseDtoTranslator::GetUnitInfos(units);
}

HeroChallengeEncounterPlayer HeroChallengeMockProgression::GetMockEncounterPlater() {
    HeroChallengeEncounterPlayer player;
    player.units = GetMockUnitInfos();
    return player;
}

void HeroChallengeMockProgression::SelectOpponent(LiveEventProgressionData& liveEvent, int opponentIndex,
                                                  SelectOpponentCallback callback) {
    // The negative check must precede the cast: -1 as size_t would become a huge number. With
    // three pickable bouts, indexes 0 to 2 pass.
    if (liveEvent.heroChallenge == nullptr || opponentIndex < 0 ||
        static_cast<size_t>(opponentIndex) >= liveEvent.heroChallenge->pickableBouts.size()) {
        if (callback) {
            callback(nullptr, Error("NOT_ALLOWED", "No pickable bout at that index"));
        }
        return;
    }
    const HeroChallengePickableBoutData& pickable =
        liveEvent.heroChallenge->pickableBouts[static_cast<size_t>(opponentIndex)];
    HeroChallengeBoutData bout;
    bout.pointsReward = 400;
    bout.opponent.userId = "dummy";
    bout.opponent.displayName = pickable.displayName;
    bout.opponent.avatarId = pickable.avatarId;
    bout.opponent.level = pickable.level;
    bout.opponent.pvpTitleId = pickable.pvpTitleId;
    for (int match = 0; match < 3; match++) {
        HeroChallengeEncounterData encounter;
        encounter.opponent = GetMockEncounterPlater();
        bout.encounters.push_back(std::move(encounter));
    }
    bout.encounterSetId = "dummy";
    // Replaces any earlier bout. The callback gets a pointer to this stored object, not to the
    // moved-from local, so it holds only until the bout is replaced.
    liveEvent.heroChallenge->bout = std::move(bout);
    userProgression.userProgressionData.SaveNow();
    if (callback) {
        callback(&*liveEvent.heroChallenge->bout, std::nullopt);
    }
}

}  // namespace grix
