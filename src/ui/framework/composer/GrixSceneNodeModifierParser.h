#pragma once

#include "engine/math/Color.h"
#include "ui/framework/composer/SceneNodeModifiers.h"

namespace grix {

/// Sets the four corner colours of the node's UI gradient, when it has one.
struct SceneNodeGradientModifier final : ISceneNodeModifier {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomRight = Color::White();
    Color bottomLeft = Color::White();

    void Apply(Node& target) const override;
};

/// The game's own modifiers: "gradient=<top left>,<top right>,<bottom right>,<bottom left>".
class GrixSceneNodeModifierParser final : public ISceneNodeModifierParser {
public:
    std::unique_ptr<ISceneNodeModifier> TryParse(std::string_view command, const std::vector<std::string>& values,
                                                 std::string_view valuesAsDebugString,
                                                 std::string_view unparsedString) const override;
};

}  // namespace grix
