#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class UserProgression;
struct CompleteEncounterResponse;
struct Encounter;
struct EncounterEndData;
struct GameEndData;

/// The leaderboard position of the boss arena's and the PvP tournament's post-game contents: it waits for the
/// server's answer to the battle, then shows the new position and how far the player climbed. The answer may come
/// before or after the content shows.
class PostGameLeaderboardWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression* newUserProgression) { userProgression = newUserProgression; }
    /// Waits for this battle's answer unless it is in already.
    void Show(const GameEndData& gameEndData);
    void OnEncounterCompletedWithResponse(const Encounter& encounter, const EncounterEndData& encounterEndData,
                                          const std::optional<CompleteEncounterResponse>& response);

private:
    void ResetToDefault();

    Ref<engine::Label> positionText;
    Ref<engine::Label> messageText;
    Ref<engine::Label> positionHeaderText;
    Ref<Node> delayedRoot;
    Ref<Node> waitingRoot;
    std::vector<Ref<Node>> leaderboardPositionIncreasedObjects;

    UserProgression* userProgression = nullptr;
    /// The game round whose answer the widget shows.
    std::string lastCompletedGameRoundId;
};

}  // namespace grix
