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

class MenuSetup;
class UserProgression;
class UserProgressionData;
struct CompleteEncounterResponse;
struct Encounter;
struct EncounterEndData;
struct GameEndData;

/// The post-game menu's content after an arena duel: the rating gained or lost and the opponent's name, and, once
/// the server has answered the duel, the player's place in the league with how far it climbed and the league's
/// emblem. The answer may come before or after the content shows. Part of the post-game menu's template.
class PostGamePvpContent : public Component {
public:
    static constexpr const char* kPositionTerm = "term:guild_boss/guild_boss_season_reset_position";
    static constexpr const char* kSamePositionTerm = "term:ui/sub_header_new_position";
    static constexpr const char* kClimbedTerm = "term:hero_arena/hero_arena_post_game_leaderboard_status";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup);
    void Show(const GameEndData& gameEndData);
    void OnEncounterCompletedWithResponse(const Encounter& encounter, const EncounterEndData& encounterEndData,
                                          const std::optional<CompleteEncounterResponse>& response);
    void SetupDefaultState();
    void SetWaiting(bool waiting);
    void SetLeaderboarPositionIncreased(bool increased);

    /// Where the menu puts both rows of rewards while this content shows.
    Node* LootRoot() const { return lootRoot.Get(); }

    OptionalRef<engine::Label> positionText;
    OptionalRef<engine::Label> messageText;
    OptionalRef<engine::Label> positionHeaderText;
    OptionalRef<engine::Label> pvpRatingGained;
    OptionalRef<engine::Label> pvpRatingLost;
    OptionalRef<engine::Label> opponentName;
    OptionalRef<Node> pvpRatingGainedRoot;
    OptionalRef<Node> pvpRatingLostRoot;
    OptionalRef<Node> leagueEmblemLocator;
    OptionalRef<Node> lootRoot;
    OptionalRef<Node> delayedRoot;
    OptionalRef<Node> waitingRoot;
    std::vector<Ref<Node>> leaderboardPositionIncreasedObjects;

private:
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    /// The game round whose completion answer was applied last.
    std::string lastCompletedGameRoundId;
};

}  // namespace grix
