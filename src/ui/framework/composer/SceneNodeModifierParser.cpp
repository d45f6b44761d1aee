/*
 * Turns a modifier string into modifier objects and runs them on nodes. The string is split at ";"
 * into pieces, a piece at "=" into name and value, and the value at "," into parts for the parse
 * function that the name selects. Parsing ends before the first node is touched, and a piece that
 * yields no modifier does not stop the others.
 */
#include "ui/framework/composer/SceneNodeModifierParser.h"

#include <optional>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "ui/framework/composer/ParseColorUtil.h"

namespace grix::SceneNodeModifierParser {

namespace {

std::unique_ptr<ISceneNodeModifier> ParseScale(const std::vector<std::string>& values, std::string_view value,
                                               std::string_view piece) {
    auto modifier = std::make_unique<SceneNodeScaleModifier>();
    // Missing components stay at 1, the factor that changes nothing: "scale=2" gives (2, 1, 1) and
    // stretches x alone.
    modifier->scale = ParseVector3(values, {1, 1, 1}, value, piece);
    return modifier;
}

std::unique_ptr<ISceneNodeModifier> ParseMove(const std::vector<std::string>& values, std::string_view value,
                                              std::string_view piece) {
    auto modifier = std::make_unique<SceneNodeMoveModifier>();
    modifier->delta = ParseVector3(values, {0, 0, 0}, value, piece);
    return modifier;
}

std::unique_ptr<ISceneNodeModifier> ParseRotate(const std::vector<std::string>& values, std::string_view value,
                                                std::string_view piece) {
    const Vector3 degrees = ParseVector3(values, {0, 0, 0}, value, piece);
    auto modifier = std::make_unique<SceneNodeRotateModifier>();
    // The numbers are angles in degrees, 0 where missing. The quaternion is built once here and
    // reused for each target.
    modifier->rotation = engine::FromEuler(degrees);
    return modifier;
}

std::unique_ptr<ISceneNodeModifier> ParseEnable(const std::vector<std::string>& values) {
    auto modifier = std::make_unique<SceneNodeEnableModifier>();
    // Anything but "true", in whatever letter case, disables the node.
    modifier->enable = EqualsIgnoreCase(values.front(), "true");
    return modifier;
}

template <class Modifier>
std::unique_ptr<ISceneNodeModifier> ParseColor(const std::vector<std::string>& values, std::string_view value) {
    auto modifier = std::make_unique<Modifier>();
    // An unreadable colour still yields a modifier, one that sets white, after a warning that
    // quotes the value.
    modifier->color = ParseColorUtil::ParseRgb(values.front(), Color::White(), value);
    return modifier;
}

std::unique_ptr<ISceneNodeModifier> ParseModifier(std::string_view piece,
                                                  const ISceneNodeModifierParser* customSceneNodeModifierParser) {
    const std::vector<std::string> nameAndValue = Split(piece, '=');
    // Text without "=" or with more than one, such as "move=1=2", yields no modifier and never
    // reaches the custom parser.
    if (nameAndValue.size() != 2) {
        return nullptr;
    }
    const std::string& name = nameAndValue[0];
    const std::string& value = nameAndValue[1];
    const std::vector<std::string> values = Split(value, ',');

    if (name == "scale") {
        return ParseScale(values, value, piece);
    }
    if (name == "move") {
        return ParseMove(values, value, piece);
    }
    if (name == "rotate") {
        return ParseRotate(values, value, piece);
    }
    if (name == "enable") {
        return ParseEnable(values);
    }
    if (name == "color") {
        return ParseColor<SceneNodeColorModifier>(values, value);
    }
    if (name == "outlineColor") {
        return ParseColor<SceneNodeOutlineColorModifier>(values, value);
    }
    // The shared names are tested first, so a custom parser can add names but not replace those. A
    // null from it falls through to the error below.
    if (customSceneNodeModifierParser != nullptr) {
        if (auto modifier = customSceneNodeModifierParser->TryParse(name, values, value, piece)) {
            return modifier;
        }
    }
    GrixLogger::LogError("Can't parse modifier \"{}\" from \"{}\"", name, piece);
    return nullptr;
}

}  // namespace

void ParseAndApplyModifiers(const std::vector<Node*>& targets, std::string_view modifiersString,
                            const ISceneNodeModifierParser* customSceneNodeModifierParser) {
    const std::vector<std::unique_ptr<ISceneNodeModifier>> modifiers =
        ParseSceneNodeModifiers(modifiersString, customSceneNodeModifierParser);
    // One set of modifiers serves all targets and runs on each in written order. Relative ones add
    // up: "move=1;move=2" shifts x by 3.
    for (Node* target : targets) {
        for (const std::unique_ptr<ISceneNodeModifier>& modifier : modifiers) {
            modifier->Apply(*target);
        }
    }
}

std::vector<std::unique_ptr<ISceneNodeModifier>> ParseSceneNodeModifiers(
    std::string_view modifiersString, const ISceneNodeModifierParser* customSceneNodeModifierParser) {
    std::vector<std::unique_ptr<ISceneNodeModifier>> modifiers;
    for (const std::string& piece : Split(modifiersString, ';', SplitOptions::Trim)) {
        if (auto modifier = ParseModifier(piece, customSceneNodeModifierParser)) {
            modifiers.push_back(std::move(modifier));
        }
    }
    return modifiers;
}

Vector3 ParseVector3(const std::vector<std::string>& values, const Vector3& defaultValue,
                     std::string_view valuesAsDebugString, std::string_view unparsedString) {
    constexpr std::size_t kComponents = 3;
    // Checked before any component is read, so a fourth number discards the first three as well.
    if (values.size() > kComponents) {
        GrixLogger::LogError("Too many inputs to value \"{}\" from \"{}\"", valuesAsDebugString, unparsedString);
        return defaultValue;
    }

    Vector3 vector = defaultValue;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<float> component = TryParse<float>(values[i]);
        if (!component) {
            GrixLogger::LogError("Can't parse numeric \"{}\" from \"{}\"", values[i], unparsedString);
        }
        // A part that does not read becomes 0, not the default: "scale=2,x" gives (2, 0, 1), where
        // only the absent z keeps its 1.
        vector[static_cast<int>(i)] = component.value_or(0);
    }
    return vector;
}

}  // namespace grix::SceneNodeModifierParser
