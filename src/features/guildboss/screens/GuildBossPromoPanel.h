#pragma once

#include <memory>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class BlueprintPlaceholderUtil;
class MenuSystems;
class UserProgression;
struct LiveEventProgressionData;
struct MenuReference;

namespace engine {
class Label;
}  // namespace engine

/// A panel of the game-modes screen during a festival: the creatures that the coming guild boss seasons boost, and
/// how long the promotion runs. A tap opens the raid.
class GuildBossPromoPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::shared_ptr<LiveEventProgressionData> liveEvent, const MenuReference& menuReference);
    void UpdateState();
    void OnPressed();

    OptionalRef<BlueprintPlaceholderUtil> unitsPlaceholder;
    Ref<engine::Label> text;

protected:
    void OnFrame() override;

private:
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    IntervalScheduler scheduler{1.0F};
};

}  // namespace grix
