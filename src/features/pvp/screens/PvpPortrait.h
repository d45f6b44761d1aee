#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

struct PvpEncounter;
struct PvpLeaderboardPlayer;

/// A player's picture with the rating under it: an opponent's from a duel on offer, or a ranked player's from a
/// leaderboard row.
class PvpPortrait : public Component {
public:
    void Describe(Archive& archive) override;

    /// The opponent's picture and rating; nothing without an encounter.
    void Init(const PvpEncounter* pvpEncounter);
    /// The player's rating, and the picture of the player's avatar when there is one.
    void Init(const PvpLeaderboardPlayer& player);

    Ref<engine::UiImage> portrait;
    OptionalRef<Node> ratingRoot;
    Ref<engine::Label> ratingText;
};

}  // namespace grix
