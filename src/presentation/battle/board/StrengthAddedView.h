#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

/// A floating change of strength, hit points or mana: its user writes the number.
class StrengthAddedView : public Component {
public:
    void Describe(Archive& archive) override;
    void SetText(std::string text);

    OptionalRef<engine::TextMesh> textMesh;
};

}  // namespace grix
