#pragma once

namespace grix {

class GameEventService;
class UserProgression;
class UserProgressionData;
struct Recipe;

/// Crafts recipes: locally first, then the server is told.
class CraftingProgression {
public:
    CraftingProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                        GameEventService& gameEventService);

    /// False, with nothing sent, when the recipe cannot be crafted that many times.
    bool Craft(const Recipe* recipe, int numTimes, bool cheat);
    /// For developers: the results are granted and the components taken where held.
    bool Cheat_Craft(const Recipe* recipe, int numTimes);

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
};

}  // namespace grix
