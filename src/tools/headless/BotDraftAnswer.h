#pragma once

#include <string>
#include <vector>

#include "base/Tracked.h"
#include "content/units/UnitConfig.h"

namespace grix {

class GameLogic;
struct ReplayData;
enum class UnitElement;

/// Answers a crusade's line-up draft in a headless battle as a player would on the draft screen: after the scene's
/// wait, for each creature just sacrificed, the first unlocked creature of an offered element that is neither lost
/// nor in the line-up. The picks are added to the recording, so that its playback drafts the same. One per battle.
class BotDraftAnswer : public Tracked {
public:
    BotDraftAnswer(GameLogic& gameLogic, ReplayData& replay);
    ~BotDraftAnswer();
    BotDraftAnswer(const BotDraftAnswer&) = delete;
    BotDraftAnswer& operator=(const BotDraftAnswer&) = delete;

    /// Once per logic tick, before the battle's own tick.
    void FixedUpdate();
    int DraftsAnswered() const { return answered; }

private:
    struct Waiting {
        int ticks = 0;
        std::vector<UnitElement> elements;
        size_t count = 0;
    };

    void OnNeedsReplaceUnits(const std::vector<UnitElement>& elements, const std::vector<std::string>& sacrificed);
    std::vector<UnitConfig> Pick(const Waiting& draft) const;

    GameLogic& gameLogic;
    ReplayData& replay;
    std::vector<Waiting> waiting;
    int answered = 0;
};

}  // namespace grix
