/*
 * Turns the flows and configs of a template into one tween chain and runs it on a UI node. Play
 * walks the flows, gets a tween for each valid config from BuildTween, inserts it at its offset
 * into the flow's group and appends that group to the chain. The node's colours, position, scale
 * and rotation are cached on creation and again when the tweened node is overridden; Stop, which
 * disabling also reaches, writes them back. The node and move target overrides are read while the
 * chain is built, the callbacks each time the chain fires.
 */
#include "ui/widgets/animation/UiTweenAnimation.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

void UiTweenAnimation::Config::Describe(Archive& archive) {
    GRIX_FIELDS(archive, objectToTween, duration, delay, randomizeDelay, randomDelayMin, randomDelayMax,
                animationBehavior, easeType, animationCurve, tweenPropertyType, target, colorTarget, setInitialValue,
                initialValue, initialColorValue, isRelative);
}

void UiTweenAnimation::Flow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tweenConfigFlow);
}

// The list is sorted in place, so the new order stays for later plays. Since each config carries
// its own offset, the order decides only which tween is built first, not when it starts. Equal
// durations keep their listed order: 0.5, 0.2, 0.5 becomes 0.2 and then the two 0.5 as they stood.
std::vector<UiTweenAnimation::Config>& UiTweenAnimation::Flow::GetFlowSortedByLength() {
    std::ranges::stable_sort(tweenConfigFlow, {}, &Config::duration);
    return tweenConfigFlow;
}

void UiTweenAnimation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tweenConfigChain, loop, loopDelay, startDelay, playOnAwake, playOnEnable, DebugPlayForAll);
}

void UiTweenAnimationPreset::Describe(Archive& archive) {
    GRIX_FIELDS(archive, config);
}

void UiTweenAnimation::OnCreate() {
    if (playOnAwake) {
        Play();
    }
    CacheValues();
}

void UiTweenAnimation::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void UiTweenAnimation::OnDisable() {
    Reset();
}

// Initial values are written while the tweens are built, so even a config of the last flow jumps
// its property now, before `startDelay` and the earlier flows have run.
void UiTweenAnimation::Play() {
    chain = Tweens::Group();
    chainBuilt = true;
    for (Flow& flow : tweenConfigChain) {
        Tween step = Tweens::Group();
        for (Config& config : flow.GetFlowSortedByLength()) {
            if (config.duration <= 0) {
                GrixLogger::LogError("TweenAnimation config found with invalid duration {} on {}", config.duration,
                                     Name());
                continue;
            }
            // An empty tween means that BuildTween has logged a problem; the other configs of the
            // flow still play.
            if (const Tween tween = BuildTween(config)) {
                // Drawn while building, so a looping chain keeps the same offset in each pass
                // until the next Play.
                const float offset = config.randomizeDelay
                                         ? engine::Random::Range(config.randomDelayMin, config.randomDelayMax)
                                         : config.delay;
                step.Insert(offset, tween);
            }
        }
        // A flow lasts until its latest tween ends: offsets 0 and 0.5 with durations 0.6 and 0.3
        // end at 0.6 and 0.8, so the next flow starts at 0.8.
        chain.Append(step);
    }
    // The pause is appended before looping is set and so belongs to the pass: flows of 0.3 seconds
    // with a `loopDelay` of 0.4 repeat every 0.7 seconds.
    if (loop) {
        chain.AppendDelay(loopDelay).Looped();
    }
    // The lambda looks up the member on each call, so a callback set after Play still takes
    // effect.
    chain.OnUpdate(Bind(this, [this] {
        if (onUpdate) {
            onUpdate();
        }
    }));
    // A looping chain starts each pass again from the values of the first, and never completes.
    chain.OnComplete(Bind(this, [this] {
        if (onComplete) {
            onComplete();
        }
    }));
    if (startDelay > 0) {
        chain.Delayed(startDelay);
    }
}

Tween UiTweenAnimation::BuildTween(Config& config) {
    // The override wins over the config's node, which wins over the component's own.
    Node& node = overrideObjectToTween  ? *overrideObjectToTween
                 : config.objectToTween ? *config.objectToTween
                                        : GetNode();
    const TweenEnd end = config.isRelative ? TweenEnd::Relative : TweenEnd::Absolute;
    Tween tween;
    switch (config.tweenPropertyType) {
        case PropertyType::scale:
            if (config.setInitialValue) {
                node.SetLocalScale(config.initialValue);
            }
            tween = Tweens::Scale(node, config.target, config.duration, end);
            break;
        case PropertyType::position:
            if (config.setInitialValue) {
                // The z of the initial value is not used here: the node goes to world z 0.
                node.SetPosition({config.initialValue.x, config.initialValue.y, 0});
            }
            tween = Tweens::Position(node, moveTarget.value_or(config.target), config.duration, end);
            break;
        case PropertyType::rectTransformPosition: {
            engine::RectTransform* rect = node.FindRect();
            if (rect == nullptr) {
                GrixLogger::LogError("Trying to move rect transform but no component found on: " + Name() + ".");
                return {};
            }
            if (config.setInitialValue) {
                rect->SetAnchoredPosition({config.initialValue.x, config.initialValue.y});
            }
            tween = Tweens::AnchoredPosition(*rect, {config.target.x, config.target.y}, config.duration, end);
            break;
        }
        case PropertyType::rotation:
            if (config.setInitialValue) {
                node.SetEulerAngles(config.initialValue);
            }
            tween = Tweens::EulerAngles(node, config.target, config.duration, end);
            break;
        case PropertyType::color: {
            // On a node with both, the image is tweened and the label left alone.
            engine::Graphic* graphic = node.GetComponent<engine::UiImage>();
            if (graphic == nullptr) {
                graphic = node.GetComponent<engine::Label>();
            }
            if (graphic == nullptr) {
                GrixLogger::LogError("Trying to tween color but no image LettraLabel component found on: " + Name() +
                                     ".");
                return {};
            }
            if (config.setInitialValue) {
                graphic->SetColor(config.initialColorValue);
            }
            tween = Tweens::Property(*graphic, &engine::Graphic::GetColor, &engine::Graphic::SetColor,
                                     config.colorTarget, config.duration, end);
            break;
        }
        default:
            GrixLogger::LogError("UiTweenAnimation property type {} is not supported.",
                                 static_cast<int>(config.tweenPropertyType));
            return {};
    }
    if (config.animationBehavior == AnimationBehavior::EaseType) {
        tween.Eased(config.easeType);
    } else {
        tween.Eased(config.animationCurve);
    }
    return tween;
}

void UiTweenAnimation::Stop() {
    // Without this check, disabling a node that never played would write the cached values over
    // changes made by other code. The flag stays set after the first Play, so a later Stop
    // restores the values even when the chain has already finished.
    if (!chainBuilt) {
        return;
    }
    RestoreValues();
    chain.Stop();
}

void UiTweenAnimation::OverwriteMoveTarget(const Vector3& transformPosition) {
    // Read by BuildTween, so a chain that is already built keeps its goal until the next Play.
    moveTarget = transformPosition;
}

void UiTweenAnimation::OverwriteObjectToTween(Node& objectToTween) {
    // Must come before CacheValues, which finds the node to read through CachedNode.
    overrideObjectToTween = &objectToTween;
    CacheValues();
}

Node& UiTweenAnimation::CachedNode() const {
    return overrideObjectToTween ? *overrideObjectToTween : GetNode();
}

void UiTweenAnimation::CacheValues() {
    Node& node = CachedNode();
    const engine::UiImage* image = node.GetComponent<engine::UiImage>();
    const engine::Label* label = node.GetComponent<engine::Label>();
    // A missing component leaves its colour empty, and RestoreValues then skips it.
    cached.imageColor = image != nullptr ? std::optional(image->GetColor()) : std::nullopt;
    cached.labelColor = label != nullptr ? std::optional(label->GetColor()) : std::nullopt;
    if (const engine::RectTransform* rect = node.FindRect()) {
        // x and y are in anchored space but z is in local space; RestoreValues has to split them
        // the same way.
        cached.position = {rect->AnchoredPosition(), node.LocalPosition().z};
    } else {
        cached.position = node.LocalPosition();
    }
    cached.scale = node.LocalScale();
    cached.rotation = node.LocalRotation();
}

void UiTweenAnimation::RestoreValues() {
    Node& node = CachedNode();
    if (engine::UiImage* image = node.GetComponent<engine::UiImage>(); image != nullptr && cached.imageColor) {
        image->SetColor(*cached.imageColor);
    }
    if (engine::Label* label = node.GetComponent<engine::Label>(); label != nullptr && cached.labelColor) {
        label->SetColor(*cached.labelColor);
    }
    if (engine::RectTransform* rect = node.FindRect()) {
        rect->SetAnchoredPosition({cached.position.x, cached.position.y});
        // Local x and y are read after the anchored position is set, so that only the depth
        // changes. Values read earlier would move the node back.
        node.SetLocalPosition({node.LocalPosition().x, node.LocalPosition().y, cached.position.z});
    } else {
        node.SetLocalPosition(cached.position);
    }
    node.SetLocalScale(cached.scale);
    node.SetLocalRotation(cached.rotation);
}

}  // namespace grix
