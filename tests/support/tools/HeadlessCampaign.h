#pragma once

#include <memory>

#include "content/GameConfig.h"
#include "content/tuning/AiConfig.h"
#include "progress/UserProgressionData.h"
#include "progression/GlobalData.h"
#include "support/logic/TinyBattle.h"

namespace grix {

struct Encounter;
struct LocationConfig;

/// The sample game with the small levels and creatures of `TinyBattle` standing in for the battles of its first
/// campaign location, shared as the headless root's models, as a running client shares its own. The level is won by
/// the side that still stands after a few turns.
class HeadlessCampaign {
public:
    static constexpr const char* kLocationId = "world1_ms_0010";

    HeadlessCampaign();
    ~HeadlessCampaign();
    HeadlessCampaign(const HeadlessCampaign&) = delete;
    HeadlessCampaign& operator=(const HeadlessCampaign&) = delete;

    std::shared_ptr<Encounter> MakeEncounter(int encounterIndex = 0) const;

    TinyBattle battle;
    GameConfig content;
    UserProgressionData player;
    GlobalData globalData;
    const LocationConfig* location = nullptr;
    Level* level = nullptr;
    /// A bot that searches for matches.
    AiConfig hardAi;
    AiConfig dumbAi;
};

}  // namespace grix
