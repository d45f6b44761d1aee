/*
 * Builds node tweens from a configuration that callers put together first. Add appends one
 * property move, and Make turns the whole list into a single group of tweens sharing one ease and
 * one duration. The change functions all go through Replace, which clears earlier moves of the
 * same kind before it adds the new one. Make leaves the configuration untouched, so it can serve
 * several nodes.
 */
#include "ui/widgets/animation/BrastovelTweenExtensions.h"

#include "engine/scene/Node.h"

namespace grix {

TweenConfig& TweenConfig::Add(TweenProperty property, const Vector3& end, bool relative) {
    properties.push_back({.property = property, .end = end, .relative = relative});
    return *this;
}

Tween TweenConfig::Make(engine::Node& node, float seconds) const {
    Tween flow = Tweens::Group();
    // Every move is inserted at time 0, so the moves run together and not in list order.
    for (const PropertyTween& tween : properties) {
        const TweenEnd end = tween.relative ? TweenEnd::Relative : TweenEnd::Absolute;
        switch (tween.property) {
            case TweenProperty::LocalScale:
                flow.Insert(0, Tweens::Scale(node, tween.end, seconds, end).Eased(ease));
                break;
            case TweenProperty::Position:
                flow.Insert(0, Tweens::Position(node, tween.end, seconds, end).Eased(ease));
                break;
            case TweenProperty::Rotation:
                flow.Insert(0, Tweens::EulerAngles(node, tween.end, seconds, end).Eased(ease));
                break;
        }
    }
    return flow;
}

namespace BrastovelTweenExtensions {
namespace {

TweenConfig& Replace(TweenConfig& config, TweenProperty property, const Vector3& end, bool relative) {
    std::vector<PropertyTween>& properties = config.properties;
    // Walking backwards keeps an erase from shifting entries still to be visited. Replacing
    // LocalScale in [LocalScale, Position, LocalScale] erases index 2, then index 0, and Add
    // leaves [Position, LocalScale].
    for (auto index = properties.size(); index-- > 0;) {
        if (properties[index].property == property) {
            properties.erase(properties.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    return config.Add(property, end, relative);
}

}  // namespace

TweenConfig& changeScaleTo(TweenConfig& config, const Vector3& end, bool relative) {
    return Replace(config, TweenProperty::LocalScale, end, relative);
}

TweenConfig& changePositionTo(TweenConfig& config, const Vector3& end, bool relative) {
    return Replace(config, TweenProperty::Position, end, relative);
}

TweenConfig& changeRotationTo(TweenConfig& config, const Vector3& end, bool relative) {
    return Replace(config, TweenProperty::Rotation, end, relative);
}

}  // namespace BrastovelTweenExtensions
}  // namespace grix
