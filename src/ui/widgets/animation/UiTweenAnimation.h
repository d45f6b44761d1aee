#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "engine/animation/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// A short scripted motion of a UI node, set up in its template: flows played one after another, each a set of
/// property tweens that run side by side from their own start offsets. It plays by itself when created or enabled, or
/// when code says so, and puts the node back as it found it when stopped or disabled.
///
///     <Icon with="UiTweenAnimation" playOnEnable="true" loop="true" loopDelay="0.4">
///       <tweenConfigChain> <item> <tweenConfigFlow>
///         <item tweenPropertyType="scale" target="1.2 1.2 1" duration="0.3" easeType="QuadOut"/>
///       </tweenConfigFlow> </item> </tweenConfigChain>
///     </Icon>
class UiTweenAnimation : public Component {
public:
    GRIX_NESTED_ENUM(PropertyType, scale, position, rectTransformPosition, rotation, color);
    GRIX_NESTED_ENUM(AnimationBehavior, EaseType, AnimationCurve);

    /// One property tween.
    struct Config {
        /// Empty: the animation's own node.
        OptionalRef<Node> objectToTween;
        /// Seconds; a config of 0 or less is skipped.
        float duration = 1;
        /// Seconds from the start of the flow.
        float delay = 0;
        /// Draws the offset from [randomDelayMin, randomDelayMax] on each play instead of using `delay`.
        bool randomizeDelay = false;
        float randomDelayMin = 0;
        float randomDelayMax = 0;
        AnimationBehavior animationBehavior = AnimationBehavior::EaseType;
        Ease easeType = Ease::Linear;
        engine::Curve animationCurve;
        PropertyType tweenPropertyType = PropertyType::scale;
        /// The end value; x and y only for the anchored position.
        Vector3 target{};
        Color colorTarget = Color::White();
        /// Jumps the property to the initial value when the tween is built.
        bool setInitialValue = false;
        Vector3 initialValue{};
        Color initialColorValue{};
        /// The end value is added to the start value.
        bool isRelative = false;

        void Describe(Archive& archive);
    };

    /// Configs that run side by side.
    struct Flow {
        std::vector<Config> tweenConfigFlow;

        /// Sorts the list itself, shortest first, and returns it.
        std::vector<Config>& GetFlowSortedByLength();

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    /// Builds the chain afresh and starts it, after `startDelay`. A chain of an earlier Play runs on.
    void Play();
    /// Puts the node back to the values cached from it, and ends the chain and a pending start. Before the first
    /// Play, does nothing.
    void Stop();
    void Reset() { Stop(); }

    /// Every `position` config moves to this world position from now on.
    void OverwriteMoveTarget(const Vector3& transformPosition);
    /// Every config tweens this node from now on, whatever its own node; its values are cached at once.
    void OverwriteObjectToTween(Node& objectToTween);
    void SetOnComplete(std::function<void()> action) { onComplete = std::move(action); }
    void SetOnUpdate(std::function<void()> action) { onUpdate = std::move(action); }

    /// The chain of the last Play; empty before it.
    const Tween& Chain() const { return chain; }

    std::vector<Flow> tweenConfigChain;
    bool loop = false;
    /// Seconds of pause at the end of each pass when looping.
    float loopDelay = 0;
    /// Seconds before the first pass.
    float startDelay = 0;
    bool playOnAwake = false;
    bool playOnEnable = false;
    bool DebugPlayForAll = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Cached {
        std::optional<Color> imageColor;
        std::optional<Color> labelColor;
        /// The anchored position and depth on a node with a rectangle, else the local position.
        Vector3 position{};
        Vector3 scale{1, 1, 1};
        Quaternion rotation{};
    };

    Tween BuildTween(Config& config);
    Node& CachedNode() const;
    void CacheValues();
    void RestoreValues();

    OptionalRef<Node> overrideObjectToTween;
    std::optional<Vector3> moveTarget;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    Cached cached;
    Tween chain;
    bool chainBuilt = false;
};

/// A content asset that holds one tween config, for designers to share.
class UiTweenAnimationPreset final : public engine::DataAsset {
public:
    UiTweenAnimation::Config config;

    void Describe(Archive& archive) override;
};

}  // namespace grix
