#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct BoutDto;
struct HeroChallengeBoutData;
struct HeroChallengeEncounterData;
struct HeroChallengeEncounterDto;
struct HeroChallengeEncounterOpponentDto;
struct HeroChallengeEncounterPlayer;
struct HeroChallengeOpponentData;
struct HeroChallengeOpponentDto;
struct LiveEventPlayerStateDto;
struct LiveEventProgressionData;
struct UnitInfo;
struct UnitPlayerStateDto;

/// Compares the hero-challenge part of one live event between the local record and the server's state, in developer
/// builds before a sync replaces the live events.
namespace HeroChallengeLiveEventValidator {

bool ValidateHeroChallengeGameMode(const std::string& liveEventId, const LiveEventProgressionData& client,
                                   const LiveEventPlayerStateDto& server);
bool ValidateBoutState(std::string_view hint, const HeroChallengeBoutData* client, const BoutDto* server);
bool ValidateHeroChallengeOpponent(std::string_view hint, const HeroChallengeOpponentData* client,
                                   const HeroChallengeOpponentDto* server);
bool ValidateHeroChallengeEncounters(std::string_view hint, const std::vector<HeroChallengeEncounterData>& client,
                                     const std::vector<HeroChallengeEncounterDto>& server);
bool ValidateHeroChallengeEncounterOpponent(std::string_view hint, const HeroChallengeEncounterPlayer* client,
                                            const HeroChallengeEncounterOpponentDto* server);
/// Index by index; the idols and rune slots of a unit as unordered lists.
bool ValidateUnitInfos(std::string_view hint, const std::vector<UnitInfo>& client,
                       const std::vector<UnitPlayerStateDto>& server);

}  // namespace HeroChallengeLiveEventValidator

}  // namespace grix
