#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CollectionStatusWidget;
class GameConfig;
class MenuReward;
class MenuSetup;
class MenuSystems;
class PostGameLeaderboardWidget;
class SoundPlayer;
class UserProgression;
struct CompleteEncounterResponse;
struct Encounter;
struct EncounterEndData;
struct GameEndData;

/// The post-game menu's content after a tournament duel: whether the duel and its bout were won, the points it gave
/// with the win streak's multiplier popping in, the place on the tournament's leaderboard and the creatures that the
/// duel exhausted. Part of the post-game menu's template.
class PostGamePvpTournamentContent : public Component {
public:
    static constexpr float kStreakStepSeconds = 1;
    static constexpr float kPointsChangeSeconds = 1;
    static constexpr float kExhaustDelaySeconds = 1;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, const GameConfig& gameConfig,
              SoundPlayer* soundPlayer, MenuSystems& menuSystems);
    void Show(std::shared_ptr<const GameEndData> gameEndData);
    void OnEncounterCompletedWithResponse(const Encounter& encounter, const EncounterEndData& encounterEndData,
                                          const std::optional<CompleteEncounterResponse>& response);
    /// Resumes an exhaustion sequence that a restarted loot sequence cut short.
    void ReShow();
    /// The creature strip's header: so many exhausted of the player's collection.
    void SetNumExhausted(int numExhausted, const std::vector<Rarity>& rarities);

    OptionalRef<engine::Label> opponentName;
    OptionalRef<engine::Label> opponentTitle;
    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> descriptionText;
    OptionalRef<engine::Label> pointsGainedText;
    OptionalRef<engine::Label> currentStreakText;
    OptionalRef<Node> creatureWidgetLocator;
    OptionalRef<Node> boutWinEffectParent;
    OptionalRef<Node> boutContent;
    OptionalRef<Node> boutWinEffect;
    OptionalRef<MenuReward> streakReward;
    OptionalRef<PostGameLeaderboardWidget> leaderboardWidget;

private:
    engine::Routine PostGameSequence(std::shared_ptr<const GameEndData> gameEndData);

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<CollectionStatusWidget> creatureWidget;
};

}  // namespace grix
