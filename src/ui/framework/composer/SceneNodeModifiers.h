#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

/// One change that a composer modifier string makes to a node.
class ISceneNodeModifier {
public:
    virtual ~ISceneNodeModifier() = default;
    virtual void Apply(Node& target) const = 0;
};

/// Multiplies the local scale component by component.
struct SceneNodeScaleModifier final : ISceneNodeModifier {
    Vector3 scale{1, 1, 1};
    void Apply(Node& target) const override;
};

/// Shifts the anchored position; only a node with a rectangle has one.
struct SceneNodeMoveModifier final : ISceneNodeModifier {
    Vector3 delta{0, 0, 0};
    void Apply(Node& target) const override;
};

/// Turns the node further by its own local rotation.
struct SceneNodeRotateModifier final : ISceneNodeModifier {
    Quaternion rotation{1, 0, 0, 0};
    void Apply(Node& target) const override;
};

struct SceneNodeEnableModifier final : ISceneNodeModifier {
    bool enable = true;
    void Apply(Node& target) const override;
};

/// The colour of the node's UI graphic, when it has one.
struct SceneNodeColorModifier final : ISceneNodeModifier {
    Color color = Color::White();
    void Apply(Node& target) const override;
};

/// The outline colour of the node's text and of its 3-D text outline, each when present.
struct SceneNodeOutlineColorModifier final : ISceneNodeModifier {
    Color color = Color::White();
    void Apply(Node& target) const override;
};

/// Reads the modifiers that the shared ones do not know, such as the game's own.
class ISceneNodeModifierParser {
public:
    virtual ~ISceneNodeModifierParser() = default;
    /// `command` is the name before "=", `values` the value split at ",", `valuesAsDebugString` the whole value and
    /// `unparsedString` the whole piece, for logs. Null when the name is not this parser's.
    virtual std::unique_ptr<ISceneNodeModifier> TryParse(std::string_view command,
                                                         const std::vector<std::string>& values,
                                                         std::string_view valuesAsDebugString,
                                                         std::string_view unparsedString) const = 0;
};

}  // namespace grix
