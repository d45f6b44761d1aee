#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grix {

class GameConfig;
class GameServices;
class UserProgression;
struct DebugProgressionData;

/// The developer tools' changes to the whole progression: finishing the story and tutorials at once, all hero gear,
/// the server's debug switches and time travel. Every change is made locally and sent to the server as a cheat.
class DebugProgression {
public:
    DebugProgression(UserProgression& userProgression, GameServices& gameServices, const GameConfig& gameConfig);

    /// Turns the account into one that has finished the main story, the tutorials and the campaign quests.
    void CheatAll(int creatureRank, int abilityLevel, bool elite);
    /// One of each piece of gear that the player lacks.
    void CheatGetAllEquipment();

    std::vector<std::string> GetMainStoryLocationIds() const;
    std::vector<std::string> GetFtueSteps() const;
    std::vector<std::string> GetCampaignQuestIds() const;

    bool GetNoLiveEventScheduling() const;
    void SetNoLiveEventsScheduling(bool value);
    bool GetNoOffers() const;
    void SetNoOffers(bool value);
    void SetAutoMigrateOffers(bool value);

    /// Forward only: a negative offset is refused.
    void TimeTravel(int64_t offsetBySeconds);
    void Cheat_SetDebugData();
    void Save();

private:
    UserProgression& userProgression;
    GameServices& gameServices;
    const GameConfig& gameConfig;
    DebugProgressionData& debugProgressionData;
};

}  // namespace grix
