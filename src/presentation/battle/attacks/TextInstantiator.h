#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix {

GRIX_ENUM(TextBlueprint, BuffEffectText);

/// Inside effect templates: puts the shared text of buff effects below its node.
class TextInstantiator : public Component {
public:
    void Describe(Archive& archive) override;

    TextBlueprint blueprint = TextBlueprint::BuffEffectText;

private:
    void OnCreate() override;
};

}  // namespace grix
