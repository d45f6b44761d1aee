#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guild/GuildState.h"

namespace grix {

/// The difficulty marker of a guild's challenge level: easy, medium or hard.
class GuildChallengeLevelInfo : public Component {
public:
    void Describe(Archive& archive) override;

    /// A level outside 0 to 2 leaves the markers as they are.
    void SetGuildChallengeLevel(int level);

    OptionalRef<Node> easy;
    OptionalRef<Node> medium;
    OptionalRef<Node> hard;
    GuildChallengeLevel guildChallengeLevel = GuildChallengeLevel::Easy;
};

}  // namespace grix
