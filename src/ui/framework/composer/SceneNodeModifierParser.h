#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"
#include "ui/framework/composer/SceneNodeModifiers.h"

/// Reads composer modifier strings, such as "scale=2;move=10,-5;enable=false;color=#00FF0080", and applies them.
/// A piece that is not "name=value" is skipped; an unknown name goes to the custom parser, and is logged and skipped
/// when that does not know it either. Every failure is logged and falls back; nothing throws.
namespace grix::SceneNodeModifierParser {

void ParseAndApplyModifiers(const std::vector<Node*>& targets, std::string_view modifiersString,
                            const ISceneNodeModifierParser* customSceneNodeModifierParser);
std::vector<std::unique_ptr<ISceneNodeModifier>> ParseSceneNodeModifiers(
    std::string_view modifiersString, const ISceneNodeModifierParser* customSceneNodeModifierParser);

/// Up to three numbers; those not given keep the default's, one that does not read becomes 0, and more than three
/// give the default.
Vector3 ParseVector3(const std::vector<std::string>& values, const Vector3& defaultValue,
                     std::string_view valuesAsDebugString, std::string_view unparsedString);

}  // namespace grix::SceneNodeModifierParser
