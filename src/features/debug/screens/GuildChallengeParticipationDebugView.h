#pragma once

#include <optional>

#include "engine/scene/Ref.h"
#include "features/debug/screens/CheatControlledSceneNode.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

struct GuildChallengeProgressionData;
struct GuildProgressionData;

/// In cheat mode, on the guild-challenge screens: how much the guild has taken part in the challenge and in its
/// oldest long-term chest. The texts change only when a percentage does.
class GuildChallengeParticipationDebugView : public CheatControlledSceneNode {
public:
    void Describe(Archive& archive) override;

    void UpdateContent(const GuildProgressionData* guildProgressionData,
                       const GuildChallengeProgressionData* guildChallengeProgressionData, bool forceUpdate);

    Ref<engine::Label> challengeChestParticipationText;
    Ref<engine::Label> challengeRewardParticipationText;

private:
    std::optional<int> lastChestPercentage;
    std::optional<int> lastRewardPercentage;
};

/// Writes its node's world and local positions to the debug log at every moment of its life, to see when and where
/// the node moves.
class TransformPositionReporter : public Component {
protected:
    void OnCreate() override { Report("Created"); }
    void OnEnable() override { Report("Enabled"); }
    void OnStart() override { Report("Started"); }
    void OnFrame() override { Report("Frame"); }
    void OnLateFrame() override { Report("Late frame"); }
    void OnFixedStep() override { Report("Fixed step"); }
    void OnSizeChanged() override { Report("Size changed"); }
    void OnParentChanged() override { Report("Parent changed"); }
    void OnChildrenChanged() override { Report("Children changed"); }

private:
    void Report(const char* moment) const;
};

}  // namespace grix
