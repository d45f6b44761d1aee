#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace grix::engine {

/// One property of one node over time.
///
///     {"node": "Panel", "field": "scale", "keys": {"0": 0.8, "0.3": "1 BackOut"}}
///     {"field": "UiImage.color", "ease": "SineInOut", "keys": {"0": "#fff", "0.1": "#f44", "0.3": "#fff"}}
///
/// A key's value is one to four numbers (one fills them all), a colour, true or false, and may end with the ease by
/// which it is reached.
struct AnimationTrack {
    struct Key {
        float time = 0;
        Vector4 value;
        Ease ease = Ease::Linear;
        /// A flag does not blend: it changes at its key.
        bool isFlag = false;
    };

    /// A path of names below the animated node, or the name of any node below it; empty for the node itself.
    std::string node;
    /// "position", "rotation", "scale" (all local), "active", "Class.enabled" or "Class.describedField".
    std::string field;
    /// The values are added to the property's value at rest; a scale is multiplied by it.
    bool relative = false;
    /// The node or component may be missing, as in a clip that many models share.
    bool optional = false;
    std::vector<Key> keys;

    Vector4 Sample(float time) const;
    void Describe(Archive& archive);
};

/// Calls a method (see GRIX_METHODS) on the components of the animated node when the clip passes its time.
struct AnimationEvent {
    float time = 0;
    std::string method;
    /// The method gets the asset if there is one, else this text as whatever it takes.
    std::string argument;
    const Asset* asset = nullptr;

    void Describe(Archive& archive);
};

/// A designed motion, played by an Animator or a ClipPlayer.
class AnimationClip final : public DataAsset {
public:
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    /// In seconds. A file may leave it out: the clip lasts at least until its last key and event.
    float length = 0;
    bool loop = false;

    /// Where the clip stands after playing for that long.
    float TimeAfter(float seconds) const;

    /// Calls the events that playing from one time to another passes: those after `from` and up to `to`, and those at 0
    /// as well when there is no `from` because the clip has just begun.
    void RaiseEvents(Node& node, std::optional<float> from, float to) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix::engine
