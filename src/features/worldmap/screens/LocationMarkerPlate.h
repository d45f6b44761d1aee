#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class Animator;
class Collider;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class LocationMarker;
struct LocationConfig;
struct LocationState;

/// The big plate of a map place: its frame, its number and the animator whose parameters show whether it is
/// available, the next to play, completed (and at which difficulty), raidable, raided or failed. After a won level
/// it waits for the loading screen to fade out before it shows its new state. Made by its marker from a template.
class LocationMarkerPlate : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(LocationMarker& marker, int number);
    void UpdateState(bool canPlay, const LocationConfig& location, const LocationState& state, bool didJustComplete,
                     bool tutorialActive, bool isJustAfterLevelCompleted, bool isNormalCampaign);
    bool IsInSequence() const { return isInSequence; }
    LocationMarker* GetLocationMarker() const { return locationMarker; }
    bool IsHighlighted() const { return highlighted; }
    /// Puts this sprite on the plate's sign, as a mode's entrance shows who is fought there now; none puts back the
    /// plate's own.
    void ShowSign(const engine::Sprite* sprite);

    OptionalRef<Node> frame;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Node> tutorialEffectBlueprint;
    OptionalRef<engine::TextMesh> numberText;
    OptionalRef<engine::TextMesh> numberTextShadow;
    OptionalRef<engine::Collider> locationCollider;
    /// The sign of a mode's entrance plate.
    OptionalRef<engine::SpriteRenderer> sign;
    float unlockSequenceDelay = 1;

protected:
    void OnLateFrame() override;

private:
    struct AnimatorState {
        bool canStart = false;
        bool showOnCooldown = false;
        bool reached = false;
        bool completed = false;
        bool secondEncounterCompleted = false;
        bool failed = false;
        bool hasProgress = false;
        bool raidUnlocked = false;
        bool raidCompleted = false;
        bool mainStory = false;
    };

    static AnimatorState ReadState(const LocationConfig& location, const LocationState& state);
    void UpdateAnimator(const AnimatorState& state, bool didJustComplete, bool isJustAfterLevelCompleted);
    Routine WaitForLoader(AnimatorState state, bool didJustComplete, bool hideWhileWaiting,
                          bool isJustAfterLevelCompleted);

    LocationMarker* locationMarker = nullptr;
    bool highlighted = false;
    Ref<Node> tutorialEffect;
    bool isInSequence = false;
    std::string currentText;
    const engine::Sprite* ownSign = nullptr;
};

/// The small numbered plate of a campaign step that cannot be played yet.
class LocationMarkerSmallStandardPlate : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(LocationMarker& marker, int number);
    void UpdateState(int number);
    LocationMarker* GetLocationMarker() const { return locationMarker; }
    int GetNumber() const { return currentNumber; }

    OptionalRef<engine::TextMesh> numberText;
    OptionalRef<engine::TextMesh> numberTextShadow;
    OptionalRef<engine::Collider> locationCollider;

private:
    LocationMarker* locationMarker = nullptr;
    int currentNumber = -1;
};

}  // namespace grix
