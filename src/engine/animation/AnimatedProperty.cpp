/*
 * Resolves a track's node and field names once into a pair of closures that read and write the
 * property as a Vector4. Find picks the node, FindPropertyOn decides between a property of the
 * node itself and a field of one of its components, and PropertyOf ties the closures to their
 * target. Component fields other than "enabled" go through CaptureFields and ApplyFields, so a
 * described field of a numeric kind can be animated without code of its own.
 */
#include "engine/animation/AnimatedProperty.h"

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {
namespace {

// A threshold rather than a test for 1, so that a value between 0 and 1 still gives a definite
// flag: 0.5 is on, 0.49 is off.
bool IsSetFlag(const Vector4& value) {
    return value.x >= 0.5f;
}

Vector4 FlagAsNumbers(bool flag) {
    return Vector4(flag ? 1.0f : 0.0f);
}

template <class Target, class Getter, class Setter>
AnimatedProperty PropertyOf(Target& target, Getter get, Setter set) {
    // Both closures hold a Ref instead of the plain reference, because they can outlive the
    // target, and each call tests it first.
    const Ref<Target> held = target;
    return {[held, get] { return held ? get(*held) : Vector4(); },
            [held, set](const Vector4& value) {
                if (held) {
                    set(*held, value);
                }
            }};
}

std::optional<AnimatedProperty> FindNodeProperty(Node& target, std::string_view field) {
    if (field == "position") {
        return PropertyOf(
            target, [](Node& node) { return Vector4(node.LocalPosition(), 0); },
            [](Node& node, const Vector4& value) { node.SetLocalPosition(Vector3(value)); });
    }
    // An angle of 350 reads as mod(530, 360) - 180 = -10. Only reading wraps; the setter passes
    // its angles on as they are.
    if (field == "rotation") {
        // Within half a turn of zero, so that blending from a slight tilt does not go the long way round.
        return PropertyOf(
            target, [](Node& node) { return Vector4(glm::mod(node.LocalEulerAngles() + 180.0f, 360.0f) - 180.0f, 0); },
            [](Node& node, const Vector4& value) { node.SetLocalEulerAngles(Vector3(value)); });
    }
    if (field == "scale") {
        return PropertyOf(
            target, [](Node& node) { return Vector4(node.LocalScale(), 0); },
            [](Node& node, const Vector4& value) { node.SetLocalScale(Vector3(value)); });
    }
    if (field == "active") {
        return PropertyOf(
            target, [](Node& node) { return FlagAsNumbers(node.IsActive()); },
            [](Node& node, const Vector4& value) { node.SetActive(IsSetFlag(value)); });
    }
    return std::nullopt;
}

/// Nothing for a field of a kind that has no numbers.
std::optional<Vector4> FieldAsNumbers(const FieldValue& field) {
    if (const auto* number = std::get_if<double>(&field.content)) {
        // One number fills all four components; on the way back SetFieldFromNumbers takes only x.
        return Vector4(static_cast<float>(*number));
    }
    if (const auto* number = std::get_if<int64_t>(&field.content)) {
        return Vector4(static_cast<float>(*number));
    }
    if (const auto* flag = std::get_if<bool>(&field.content)) {
        return FlagAsNumbers(*flag);
    }

    // For a field without a std::any this is null, and any_cast of a null pointer gives null, so
    // the casts below fall through to the empty result.
    const std::any* whole = std::get_if<std::any>(&field.content);
    if (const auto* color = std::any_cast<Color>(whole)) {
        return Vector4(color->r, color->g, color->b, color->a);
    }
    if (const auto* vector = std::any_cast<Vector2>(whole)) {
        return Vector4(*vector, 0, 0);
    }
    if (const auto* vector = std::any_cast<Vector3>(whole)) {
        return Vector4(*vector, 0);
    }
    if (const auto* vector = std::any_cast<Vector4>(whole)) {
        return *vector;
    }
    return std::nullopt;
}

/// The reverse of FieldAsNumbers: the field keeps its kind.
void SetFieldFromNumbers(FieldValue& field, const Vector4& value) {
    std::any* whole = std::get_if<std::any>(&field.content);
    // What the field holds now decides the conversion. A whole number is rounded, not cut: 2.6
    // becomes 3 and -2.5 becomes -3.
    if (auto* real = std::get_if<double>(&field.content)) {
        *real = value.x;
    } else if (auto* integer = std::get_if<int64_t>(&field.content)) {
        *integer = std::llround(value.x);
    } else if (auto* flag = std::get_if<bool>(&field.content)) {
        *flag = IsSetFlag(value);
    } else if (auto* color = std::any_cast<Color>(whole)) {
        *color = {value.x, value.y, value.z, value.w};
    } else if (auto* vector2 = std::any_cast<Vector2>(whole)) {
        *vector2 = Vector2(value);
    } else if (auto* vector3 = std::any_cast<Vector3>(whole)) {
        *vector3 = Vector3(value);
    } else if (auto* vector4 = std::any_cast<Vector4>(whole)) {
        *vector4 = value;
    }
}

std::optional<AnimatedProperty> FindComponentProperty(Component& target, const std::string& key) {
    if (key == "enabled") {
        return PropertyOf(
            target, [](Component& component) { return FlagAsNumbers(component.IsEnabled()); },
            [](Component& component, const Vector4& value) { component.SetEnabled(IsSetFlag(value)); });
    }

    // This first capture proves that the key exists and has a numeric kind, which the getter below
    // relies on when it unwraps both without a fallback.
    FieldValue all = CaptureFields(target);
    const FieldValue* field = all.Find(key);
    if (field == nullptr || !FieldAsNumbers(*field)) {
        return std::nullopt;
    }
    // A record of just this one field, so that writing it carries no stale values of the others.
    // The copies of the setter share it and reuse it from call to call, and its item keeps the
    // kind to which the numbers are converted back.
    const auto record = std::make_shared<FieldValue>(FieldValue::Record());
    record->Set(*field);
    return PropertyOf(
        target,
        [key](Component& component) {
            // Captured again on each read, so that the value is the component's present one and
            // not that of the time of the search.
            FieldValue fields = CaptureFields(component);
            return FieldAsNumbers(Required(fields.Find(key))).value();
        },
        [record](Component& component, const Vector4& value) {
            SetFieldFromNumbers(record->items.front(), value);
            ApplyFields(component, *record);
        });
}

std::optional<AnimatedProperty> FindPropertyOn(Node& node, const std::string& field) {
    // The first dot splits: "UiImage.color" asks the component UiImage for "color", and a further
    // dot would stay part of the key.
    const size_t dot = field.find('.');
    if (dot == std::string::npos) {
        return FindNodeProperty(node, field);
    }
    for (Component* component : node.GetComponents<Component>()) {
        // The first component of that type decides. If it lacks the field, a second one of the
        // same type is not tried.
        if (component->TypeName() == field.substr(0, dot)) {
            return FindComponentProperty(*component, field.substr(dot + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperty::Find(Node& root, const AnimationTrack& track) {
    // An empty name gives the root, which is never null, so the wider search by name follows only
    // a path that led nowhere.
    Node* node = track.node.empty() ? &root : root.Find(track.node);
    if (node == nullptr) {
        node = root.FindDescendant(track.node);
    }

    std::optional<AnimatedProperty> property = node != nullptr ? FindPropertyOn(*node, track.field) : std::nullopt;
    if (!property && !track.optional) {
        EngineLog::Error(fmt::format("Cannot animate \"{}\" of \"{}\" below {}", track.field, track.node, root.Path()));
    }
    return property;
}

}  // namespace grix::engine
