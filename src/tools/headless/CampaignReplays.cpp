/*
 * Makes one battle for each listed location, lets the bot play both sides with snapshots on, and
 * returns a list in which an entry holds either the replay or the reason why there is none.
 */
#include "tools/headless/CampaignReplays.h"

#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/math/GlobalRandom.h"
#include "progress/encounters/Encounter.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {

std::vector<CampaignReplays::Recording> CampaignReplays::Record(const GameConfig& content, const AiConfig& bot,
                                                                int seed, int timeoutMs) {
    // Both generators are seeded before the first encounter is made, because making it already
    // draws the line-up.
    GlobalRandom::Initialize(seed);
    SeedGenerator::Initialize(seed);
    std::vector<Recording> recordings;
    for (const char* locationId : kFirstLocations) {
        const LocationConfig* location = content.GetLocation(locationId, false);
        if (location == nullptr) {
            continue;
        }
        // Added before the battle is made, so that a location that fails still has its entry with
        // the problem. Nothing else is added while the reference is in use.
        Recording& recording = recordings.emplace_back(Recording{.locationId = locationId});
        const BotEncounter battle = GameModeEncounters::MakeCampaignAtItsPower(*location, content);
        if (battle.encounter == nullptr) {
            recording.problem = "the location has no level";
            continue;
        }
        BotLevelTester tester;
        tester.SetSaveSnapshots(true);
        const LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, timeoutMs, bot, bot);
        if (result.gameResult == nullptr || result.timedOut || result.replay == nullptr) {
            recording.problem = "the battle did not end while it was recorded";
            continue;
        }
        recording.replay = result.replay;
    }
    return recordings;
}

}  // namespace grix
