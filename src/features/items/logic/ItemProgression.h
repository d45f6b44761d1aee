#pragma once

#include <vector>

namespace grix {

class GameConfig;
class GameEventService;
class UserProgressionData;
struct CostAmount;
struct ItemConfig;

/// The item actions that must also reach the server, and the developer operations that give or take items on both
/// sides. Each changes the inventory record at once and sends its game event. Owned by UserProgression for the run.
class ItemProgression {
public:
    ItemProgression(UserProgressionData& userProgressionData, GameEventService& gameEventService,
                    const GameConfig& gameConfig);

    /// Nothing for no item or an amount below 1. Saves at once.
    void Cheat_AddItem(const ItemConfig* item, int amount, bool sendGameEvent);
    /// Tops each item up to its amount, with the event.
    void Cheat_AddMissingItems(const std::vector<CostAmount>& costItems);
    /// False for no item, an amount below 1 or one that is not held.
    bool Cheat_TryDiscardItem(const ItemConfig* item, int amount);

private:
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;
};

}  // namespace grix
