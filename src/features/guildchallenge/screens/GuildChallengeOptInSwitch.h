#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

/// Shows one of two contents by whether the player has opted in to guild challenges, following a change as it comes.
class GuildChallengeOptInSwitch : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the content of the player's opt-in when it changed since the last frame, or with `force`.
    void Refresh(bool force);

    OptionalRef<Node> optInContent;
    OptionalRef<Node> optOutContent;

protected:
    void OnStart() override { Refresh(true); }
    void OnFrame() override { Refresh(false); }

private:
    bool optInLastFrame = false;
};

/// The opt-in mark of a guild member row, or the number of a guild's members who opted in.
class OptInElement : public Component {
public:
    void Describe(Archive& archive) override;

    void ShowForPlayer(bool isOptedIn);
    void ShowForGuild(int numberOptedIn, int numMembers);

    OptionalRef<Node> optedIn;
    OptionalRef<Node> optedOut;
    OptionalRef<engine::Label> numberOfMembersOptedInForChallenge;
};

}  // namespace grix
