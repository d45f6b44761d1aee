#pragma once

#include <memory>
#include <optional>

#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class MenuSetup;
class UserProgressionData;
struct LiveEventProgressionData;
struct LocationState;

/// The small labels of a map place.

/// The time left of a timed event location, with the rarity of its first encounter and, when a collection
/// requirement locks it, that lock.
class LocationMarkerCountDown : public Component {
public:
    void Describe(Archive& archive) override;

    void SetRarity(Rarity rarity, const MenuSetup& menuSetup);
    void UpdateState(const LocationState& state, bool show);
    /// Rebuilds the lock view when the event's lock comes, goes or asks for another rarity.
    void UpdateCollectionLock(const LiveEventProgressionData& liveEvent, const UserProgressionData& userProgressionData,
                              const MenuSetup* menuSetup);

    Ref<engine::TextMesh> textMesh;
    OptionalRef<engine::SpriteRenderer> rarityIcon;
    OptionalRef<Node> lockContainer;

private:
    bool hasLock = false;
    Rarity lockRarity = Rarity::Poor;
    /// Where the text was designed to stand, beside the rarity icon; taken at the first rarity.
    std::optional<Vector3> textBesideIcon;
};

/// A mode entrance's plate: available now, or how long until it is.
class LocationMarkerTimePlate : public Component {
public:
    void Describe(Archive& archive) override;

    void UpdateState(bool showTime, const std::string& timeString);

    Ref<engine::TextMesh> countDownText;
    OptionalRef<Node> timerPlateOpen;
    OptionalRef<Node> timerPlateClosed;
};

/// The numbered flag of a map place.
class LocationMarkerFlag : public Component {
public:
    void Describe(Archive& archive) override;

    void UpdateNumber(int number);

    Ref<engine::TextMesh> numberText;

private:
    int currentNumber = -1;
};

/// The developers' label of a map place: its order, holder id, name and level, and a mark when it has a tutorial.
class LocationMarkerDebug : public Component {
public:
    void Describe(Archive& archive) override;

    void UpdateState(const std::string& locationMarkerHolderId, const struct LocationConfig& location,
                     bool showLocationName, bool tutorial);

    Ref<engine::TextMesh> debugText;
    OptionalRef<Node> tutorialIcon;
};

}  // namespace grix
