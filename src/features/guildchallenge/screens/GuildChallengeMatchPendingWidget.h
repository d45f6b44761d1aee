#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class UserProgressionData;

/// Shows its content while the player has a guild challenge battle under way.
class GuildChallengeMatchPendingWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& progressionData);
    void Refresh();

    Ref<Node> content;

protected:
    void OnFrame() override { Refresh(); }

private:
    const UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
