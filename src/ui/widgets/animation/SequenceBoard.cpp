/*
 * Makes items follow anchor nodes, so that moving an anchor moves whatever is bound to it. Connect
 * stores a binding of three item nodes, for position, scale and rotation, to one target, and
 * OnFrame copies the target onto them each frame. Timed Show and Hide pause that copying through
 * ignoreDuringUpdate while their tween runs, and BlendTo takes the binding out until its
 * transition ends. The Transition and PutAt functions work on the nodes they are given and need no
 * binding.
 */
#include "ui/widgets/animation/SequenceBoard.h"

#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace grix {

void SequenceBoard::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, pickFrom1start, pickFrom1stop, pickFrom2start1, pickFrom2stop1, pickFrom2start2,
                pickFrom2stop2, pickFrom3stop1, pickFrom3stop2, pickFrom3stop3, pickFrom4stop1, pickFrom4stop2,
                pickFrom4stop3, pickFrom4stop4, pickFrom5stop1, pickFrom5stop2, pickFrom5stop3, pickFrom5stop4,
                pickFrom5stop5, pickFrom6stop1, pickFrom6stop2, pickFrom6stop3, pickFrom6stop4, pickFrom6stop5,
                pickFrom6stop6, picked, notPicked, lineupAnchors, lineupUnitAnchors, creatureCollectionStart,
                creatureCollectionStop, creatureCollectionDecoratedStop, creatureCollectionRarityChangeStart,
                creatureCollectionRarityChangeOutTo, creatureCollectionRarityChangeInFrom, creatureBoxCreatureSpawn,
                creatureBoxCreatureEnd, creatureBoxSpawn, creatureBoxSpawned, creatureBoxCloseUp, creatureBoxOpen,
                creatureBoxOpened, rarityFramesRarityChangeStart, rarityFramesRarityChangeOutTo,
                rarityFramesRarityChangeInFrom);
}

void SequenceBoard::Connect(Node& positionTransform, Node& scaleTransform, Node& rotationTransform, Node& target) {
    Disconnect(positionTransform, scaleTransform, positionTransform);
    bindings.push_back({.positionTransform = &positionTransform,
                        .scaleTransform = &scaleTransform,
                        .rotationTransform = &rotationTransform,
                        .controllingTransform = &target});
    // Placed at once, so the item need not wait for the next OnFrame to reach its anchor.
    PutAt(positionTransform, scaleTransform, rotationTransform, target);
}

void SequenceBoard::Disconnect(const Node& positionTransform, const Node& scaleTransform,
                               const Node& rotationTransform) {
    // One matching part is enough to drop a binding, so a node does not stay driven by two targets
    // through the same role.
    std::erase_if(bindings, [&](const Binding& binding) {
        return binding.positionTransform.Get() == &positionTransform ||
               binding.scaleTransform.Get() == &scaleTransform || binding.rotationTransform.Get() == &rotationTransform;
    });
}

// Any of the three nodes identifies the item. The pointer leads into the vector, so it must not be
// kept across a change to bindings.
SequenceBoard::Binding* SequenceBoard::Find(const Node& item) {
    for (Binding& binding : bindings) {
        if (binding.positionTransform.Get() == &item || binding.scaleTransform.Get() == &item ||
            binding.rotationTransform.Get() == &item) {
            return &binding;
        }
    }
    return nullptr;
}

void SequenceBoard::Show(const Node& item) {
    if (Binding* binding = Find(item); binding != nullptr && binding->controllingTransform) {
        binding->visible = true;
        binding->scaleTransform->SetLocalScale(binding->controllingTransform->LocalScale());
    }
}

void SequenceBoard::Show(const Node& item, float duration, const engine::Curve& scaleCurve) {
    Binding* binding = Find(item);
    if (binding == nullptr || !binding->controllingTransform) {
        return;
    }
    binding->visible = true;
    // Without this OnFrame would write the full scale over the tween. It pauses the whole binding,
    // so the item does not follow its anchor's position or rotation either until the tween
    // completes.
    binding->ignoreDuringUpdate = true;
    const Ref<Node> scale = binding->scaleTransform;
    Tweens::Scale(*scale, binding->controllingTransform->LocalScale(), duration)
        .Eased(scaleCurve)
        .OnComplete(Bind(this, [this, scale] {
            // Looked up again because bindings may have changed while the tween ran; an item
            // disconnected meanwhile is simply not found.
            if (Binding* shown = scale ? Find(*scale) : nullptr) {
                shown->ignoreDuringUpdate = false;
            }
        }));
}

void SequenceBoard::Hide(const Node& item) {
    if (Binding* binding = Find(item)) {
        // The flag is needed as well as the zero scale, because OnFrame copies the anchor's scale
        // back each frame and zeroes it again only for hidden items.
        binding->visible = false;
        binding->scaleTransform->SetLocalScale(Vector3(0));
    }
}

void SequenceBoard::Hide(const Node& item, float duration, const engine::Curve& scaleCurve) {
    Binding* binding = Find(item);
    if (binding == nullptr) {
        return;
    }
    binding->ignoreDuringUpdate = true;
    const Ref<Node> scale = binding->scaleTransform;
    Tweens::Scale(*scale, Vector3(0), duration).Eased(scaleCurve).OnComplete(Bind(this, [this, scale] {
        if (Binding* hidden = scale ? Find(*scale) : nullptr) {
            // Cleared only now that the scale has reached zero. From here OnFrame follows the
            // anchor again and holds the scale at zero.
            hidden->visible = false;
            hidden->ignoreDuringUpdate = false;
        }
    }));
}

void SequenceBoard::BlendTo(const Node& item, Node& newTarget, float duration, const engine::Curve& positionCurve,
                            const engine::Curve& scaleCurve, const engine::Curve& rotationCurve) {
    Binding* found = Find(item);
    if (found == nullptr || !found->controllingTransform) {
        return;
    }
    // Copied before the erase, which leaves found dangling. With the binding gone OnFrame does not
    // fight the tweens, and Show and Hide do nothing for this item until Connect runs.
    const Binding binding = *found;
    bindings.erase(bindings.begin() + (found - bindings.data()));
    Ref<Node> target = &newTarget;
    Transition(
        *binding.positionTransform, *binding.scaleTransform, *binding.rotationTransform, *binding.controllingTransform,
        newTarget, positionCurve, scaleCurve, rotationCurve, duration, Bind(this, [this, binding, target] {
            // Nodes can be destroyed during the blend, in which case the item stays unbound.
            // Otherwise Connect makes a new binding, carrying over no flags from the old one, and
            // snaps the item to wherever the target is by then.
            if (binding.positionTransform && binding.scaleTransform && binding.rotationTransform && target) {
                Connect(*binding.positionTransform, *binding.scaleTransform, *binding.rotationTransform, *target);
            }
        }));
}

void SequenceBoard::OnFrame() {
    for (std::size_t index = 0; index < bindings.size();) {
        Binding& binding = bindings[index];
        // A binding whose anchor is gone has nothing to follow either.
        if (!binding.positionTransform || !binding.scaleTransform || !binding.rotationTransform ||
            !binding.controllingTransform) {
            // The next binding moves into this index, so the loop goes on without advancing.
            bindings.erase(bindings.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (!binding.ignoreDuringUpdate) {
            PutAt(*binding.positionTransform, *binding.scaleTransform, *binding.rotationTransform,
                  *binding.controllingTransform);
            // This has to follow PutAt, which has just given the item its anchor's scale.
            if (!binding.visible) {
                binding.scaleTransform->SetLocalScale(Vector3(0));
            }
        }
        ++index;
    }
}

// Position and rotation are matched through the nodes' overall values but scale through the local
// one, so sizes agree only where the parents' scales do.
void SequenceBoard::PutAt(Node& positionTransform, Node& scaleTransform, Node& rotationTransform, const Node& target) {
    positionTransform.SetPosition(target.Position());
    scaleTransform.SetLocalScale(target.LocalScale());
    rotationTransform.SetRotation(target.Rotation());
}

namespace {

// Brings each angle into a single positive turn. std::fmod keeps the sign, hence the correction:
// 725 becomes 5, and -90 stays -90 until 360 is added to make 270.
Vector3 WrappedDegrees(Vector3 degrees) {
    for (int axis = 0; axis < 3; ++axis) {
        float& angle = degrees[axis];
        angle = std::fmod(angle, 360.0f);
        if (angle < 0) {
            angle += 360;
        }
    }
    return degrees;
}

}  // namespace

void SequenceBoard::Transition(Node& positionTransform, Node& scaleTransform, Node& rotationTransform,
                               const Node& start, const Node& stop, const engine::Curve& positionCurve,
                               const engine::Curve& scaleCurve, const engine::Curve& rotationCurve, float duration,
                               std::function<void()> onComplete) {
    PutAt(positionTransform, scaleTransform, rotationTransform, start);
    Tween position = Tweens::Position(positionTransform, stop.Position(), duration).Eased(positionCurve);
    // Completion hangs on the position tween alone, which is enough because all three run for the
    // same duration. The end values are read once here, so a stop node that moves later is not
    // chased.
    if (onComplete) {
        position.OnComplete(std::move(onComplete));
    }
    Tweens::Scale(scaleTransform, stop.LocalScale(), duration).Eased(scaleCurve);
    Tweens::EulerAngles(rotationTransform, WrappedDegrees(stop.EulerAngles()), duration).Eased(rotationCurve);
}

// This overload leaves the rotation as it is, and so does the Transition built on it.
void SequenceBoard::PutAt(Node& item, const Node& target) {
    item.SetPosition(target.Position());
    item.SetLocalScale(target.LocalScale());
}

void SequenceBoard::Transition(Node& item, const Node& start, const Node& stop, float duration) {
    PutAt(item, start);
    Tweens::Position(item, stop.Position(), duration);
    Tweens::Scale(item, stop.LocalScale(), duration);
}

void SequenceBoard::PutAt2D(Node& positionTransform, Node& scaleTransform, const Node& target) {
    const Vector3 to = target.Position();
    // The item keeps its own depth: at z 5 with a target at (1, 2, 9), it goes to (1, 2, 5).
    positionTransform.SetPosition({to.x, to.y, positionTransform.Position().z});
    scaleTransform.SetLocalScale(target.LocalScale());
}

void SequenceBoard::Transition2D(Node& positionTransform, Node& scaleTransform, const Node& start, const Node& stop,
                                 float duration, const engine::Curve& positionCurve, const engine::Curve& scaleCurve) {
    PutAt2D(positionTransform, scaleTransform, start);
    const Vector3 to = stop.Position();
    // PutAt2D left z alone, so using the current z as the end value makes the tween move in x and
    // y only.
    Tweens::Position(positionTransform, {to.x, to.y, positionTransform.Position().z}, duration).Eased(positionCurve);
    Tweens::Scale(scaleTransform, stop.LocalScale(), duration).Eased(scaleCurve);
}

}  // namespace grix
