#pragma once

#include <memory>
#include <vector>

#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"

namespace grix {

class Skill;
class SkillViewFactory;

/// The view of one cast skill: an effect root at the source for each of its instances, the views of their movers,
/// and the highlights of the targeted area that wait for their delay.
class SkillView final : public IAttackView {
public:
    struct AttackViewGridHighlight {
        float delay = 0;
        std::vector<TileHighlightConfig> targets;
        UnitElement element = UnitElement::NONE;
        Side side = Side::Player;
    };

    SkillView(Skill& skill, const SkillViewFactory& factory, const CoordinateConverter& coordinateConverter);

    bool Update() override;
    void Destroy() override;
    void StepStartTurn() override {}

    Node* GetEffectRoot() const { return effectRoot.Get(); }
    const std::vector<std::unique_ptr<IAttackView>>& GetViews() const { return views; }
    const std::vector<AttackViewGridHighlight>& GetGridHighlights() const { return gridHighlights; }

private:
    OptionalRef<Node> effectRoot;
    std::vector<std::unique_ptr<IAttackView>> views;
    std::vector<AttackViewGridHighlight> gridHighlights;
};

}  // namespace grix
