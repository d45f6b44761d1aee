#pragma once

#include <functional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// A board of named anchors for a scripted presentation, which keeps items glued to anchors: a bound item follows its
/// anchor's world position, local scale and world rotation every frame, can be shown and hidden (scaled to nothing),
/// and can blend to another anchor and stay bound there.
///
/// The three transforms of a binding are often one node; a binding may split them, say a node and its child.
class SequenceBoard : public Component {
public:
    /// One glued item.
    struct Binding {
        Ref<Node> positionTransform;
        Ref<Node> scaleTransform;
        Ref<Node> rotationTransform;
        /// The anchor.
        Ref<Node> controllingTransform;
        bool visible = true;
        /// While a show or hide animation owns the scale, the board leaves the item alone.
        bool ignoreDuringUpdate = false;
    };

    void Describe(Archive& archive) override;

    void Connect(Node& item, Node& target) { Connect(item, item, item, target); }
    void Connect(Node& positionTransform, Node& scaleTransform, Node& target) {
        Connect(positionTransform, scaleTransform, positionTransform, target);
    }
    /// Replaces an earlier binding of the item, and puts it on the target at once.
    void Connect(Node& positionTransform, Node& scaleTransform, Node& rotationTransform, Node& target);

    void Disconnect(Node& item) { Disconnect(item, item, item); }
    void Disconnect(Node& positionTransform, Node& scaleTransform) {
        Disconnect(positionTransform, scaleTransform, positionTransform);
    }
    /// Drops every binding that uses any of the three.
    void Disconnect(const Node& positionTransform, const Node& scaleTransform, const Node& rotationTransform);

    // These do nothing for an item that no binding holds.
    void Show(const Node& item);
    /// An empty curve eases linearly.
    void Show(const Node& item, float duration, const engine::Curve& scaleCurve = {});
    void Hide(const Node& item);
    void Hide(const Node& item, float duration, const engine::Curve& scaleCurve = {});
    /// Moves the item from its anchor to `newTarget`, where it stays bound and visible.
    void BlendTo(const Node& item, Node& newTarget, float duration, const engine::Curve& positionCurve = {},
                 const engine::Curve& scaleCurve = {}, const engine::Curve& rotationCurve = {});

    const std::vector<Binding>& Bindings() const { return bindings; }

    // Placing without binding.
    static void PutAt(Node& positionTransform, Node& scaleTransform, Node& rotationTransform, const Node& target);
    static void Transition(Node& positionTransform, Node& scaleTransform, Node& rotationTransform, const Node& start,
                           const Node& stop, const engine::Curve& positionCurve, const engine::Curve& scaleCurve,
                           const engine::Curve& rotationCurve, float duration, std::function<void()> onComplete = {});
    /// Position and scale only.
    static void PutAt(Node& item, const Node& target);
    static void Transition(Node& item, const Node& start, const Node& stop, float duration);
    /// Keeps the position transform's own world z.
    static void PutAt2D(Node& item, const Node& target) { PutAt2D(item, item, target); }
    static void PutAt2D(Node& positionTransform, Node& scaleTransform, const Node& target);
    static void Transition2D(Node& item, const Node& start, const Node& stop, float duration,
                             const engine::Curve& positionCurve = {}, const engine::Curve& scaleCurve = {}) {
        Transition2D(item, item, start, stop, duration, positionCurve, scaleCurve);
    }
    static void Transition2D(Node& positionTransform, Node& scaleTransform, const Node& start, const Node& stop,
                             float duration, const engine::Curve& positionCurve = {},
                             const engine::Curve& scaleCurve = {});

    OptionalRef<Node> container;
    OptionalRef<Node> pickFrom1start, pickFrom1stop;
    OptionalRef<Node> pickFrom2start1, pickFrom2stop1, pickFrom2start2, pickFrom2stop2;
    OptionalRef<Node> pickFrom3stop1, pickFrom3stop2, pickFrom3stop3;
    OptionalRef<Node> pickFrom4stop1, pickFrom4stop2, pickFrom4stop3, pickFrom4stop4;
    OptionalRef<Node> pickFrom5stop1, pickFrom5stop2, pickFrom5stop3, pickFrom5stop4, pickFrom5stop5;
    OptionalRef<Node> pickFrom6stop1, pickFrom6stop2, pickFrom6stop3, pickFrom6stop4, pickFrom6stop5, pickFrom6stop6;
    OptionalRef<Node> picked, notPicked;
    std::vector<Ref<Node>> lineupAnchors;
    std::vector<Ref<Node>> lineupUnitAnchors;
    OptionalRef<Node> creatureCollectionStart, creatureCollectionStop, creatureCollectionDecoratedStop;
    OptionalRef<Node> creatureCollectionRarityChangeStart, creatureCollectionRarityChangeOutTo,
        creatureCollectionRarityChangeInFrom;
    OptionalRef<Node> creatureBoxCreatureSpawn, creatureBoxCreatureEnd, creatureBoxSpawn, creatureBoxSpawned,
        creatureBoxCloseUp, creatureBoxOpen, creatureBoxOpened;
    OptionalRef<Node> rarityFramesRarityChangeStart, rarityFramesRarityChangeOutTo, rarityFramesRarityChangeInFrom;

protected:
    void OnFrame() override;

private:
    Binding* Find(const Node& item);

    std::vector<Binding> bindings;
};

}  // namespace grix
