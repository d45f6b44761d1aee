#include "presentation/battle/units/CustomUnitView.h"

#include "base/Archive.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/units/Unit.h"
#include "presentation/effects/Effects.h"

namespace grix {

void World5BossCustomUnitView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effects);
}

void World5BossCustomUnitView::Init(Unit& shownUnit, const GameViewSetup& /*gameViewSetup*/) {
    unit = &shownUnit;
}

void World5BossCustomUnitView::OnFrame() {
    if (behavior == nullptr) {
        if (unit != nullptr) {
            behavior = unit->GetBehavior<World5BossBehavior>();
        }
        return;
    }
    if (behavior->absorbElement != absorbUnitElement) {
        if (effects) {
            effects->StopEffect("PreAbsorbUnits");
        }
        absorbUnitElement = behavior->absorbElement;
        if (absorbUnitElement != UnitElement::NONE && effects) {
            Effects::PlayEffectParameters parameters;
            parameters.effectType = Effects::EffectType::Stoppable;
            parameters.overrideColor = true;
            switch (absorbUnitElement) {
                case UnitElement::RED:
                    parameters.overrideColorColor = Color{1, 0.2f, 0.25f, 1};
                    break;
                case UnitElement::GREEN:
                    parameters.overrideColorColor = Color{0.45f, 1, 0.35f, 1};
                    break;
                case UnitElement::YELLOW:
                    parameters.overrideColorColor = Color{1, 0.9f, 0.23f, 1};
                    break;
                default:
                    parameters.overrideColorColor = Color{0.8f, 0.2f, 1, 1};
                    break;
            }
            effects->PlayEffectWithParameters("PreAbsorbUnits", parameters);
        }
    }
    if (!playingEnrageEffect && behavior->currentPhase().enraged) {
        playingEnrageEffect = true;
        if (effects) {
            effects->PlayEffect("Enraged");
        }
    }
}

}  // namespace grix
