/*
 * Parses the "gradient" command into a modifier that holds four colours, and later applies them to
 * a node. Nodes without a gradient component are left alone.
 */
#include "ui/framework/composer/GrixSceneNodeModifierParser.h"

#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "ui/framework/composer/ParseColorUtil.h"
#include "ui/widgets/UIGradient.h"

namespace grix {

void SceneNodeGradientModifier::Apply(Node& target) const {
    if (auto* gradient = target.GetComponent<UIGradient>()) {
        gradient->SetColors(topLeft, topRight, bottomLeft, bottomRight);
    }
}

std::unique_ptr<ISceneNodeModifier> GrixSceneNodeModifierParser::TryParse(std::string_view command,
                                                                          const std::vector<std::string>& values,
                                                                          std::string_view valuesAsDebugString,
                                                                          std::string_view unparsedString) const {
    if (command != "gradient") {
        // Null means that the command isn't one of this parser's, unlike a "gradient" with bad
        // values, which is still answered with a modifier.
        return nullptr;
    }

    auto modifier = std::make_unique<SceneNodeGradientModifier>();
    constexpr std::size_t kCorners = 4;
    if (values.size() != kCorners) {
        GrixLogger::LogError("Invalid input amounts to value \"{}\" from \"{}\"", valuesAsDebugString, unparsedString);
        // With a count other than four the error is logged and the modifier keeps its default of
        // white in all corners.
        return modifier;
    }
    modifier->topLeft = ParseColorUtil::ParseRgb(values[0], Color::White(), valuesAsDebugString);
    modifier->topRight = ParseColorUtil::ParseRgb(values[1], Color::White(), valuesAsDebugString);
    // The values run clockwise from the top left, so the third is the bottom right; SetColors
    // takes the bottom left before it.
    modifier->bottomRight = ParseColorUtil::ParseRgb(values[2], Color::White(), valuesAsDebugString);
    modifier->bottomLeft = ParseColorUtil::ParseRgb(values[3], Color::White(), valuesAsDebugString);
    return modifier;
}

}  // namespace grix
