#pragma once

#include <optional>
#include <vector>

#include "content/units/UnitElement.h"
#include "engine/animation/Tween.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class CanvasGroup;
}

class GameConfig;
class HeroStatsPanel;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct Encounter;
struct LocationConfig;
struct UnitTypeConfig;
struct Universe;

/// The hero's stats as the chosen line-up makes them, each unit adding its share, with the change against the stats
/// shown before and the portrait of the unit being placed. It slides out of view a moment after it showed.
class PregameHeroContributionStatsPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, const Universe& universe);
    /// The stats without a change and without a portrait.
    void UpdateContributions(const std::vector<const UnitTypeConfig*>& lineup, const LocationConfig* locationConfig,
                             const Encounter* encounter);
    /// The stats, with their change when `showDiff`.
    void UpdateContributions(const std::vector<const UnitTypeConfig*>& lineup, UnitElement highlightedUnitElement,
                             bool showDiff, const LocationConfig* locationConfig, const Encounter* encounter);
    /// As above, with the portrait of the line-up's unit of that element.
    void UpdateContributionsWithPortrait(const std::vector<const UnitTypeConfig*>& lineup,
                                         UnitElement highlightedUnitElement, bool showDiff,
                                         const LocationConfig* locationConfig, const Encounter* encounter);
    /// No unit, or one without an icon, hides the portrait's frame.
    void UpdatePortrait(const UnitTypeConfig* unit);
    /// Shows the panel where it started, stopping a slide-out under way.
    void Show();
    void Hide();
    /// Fades, waits, slides to its end place and hides; once at a time.
    void SlideOut();
    bool IsSlidingOut() const { return isSlidingOut; }
    /// While `screen` shows (the unit picker that the owner opens over the panel's own screen), the panel is drawn,
    /// and tapped, above it, so that its stats' breakdowns open from under the picker's shade. Needs a canvas of its
    /// own on the panel's node.
    void StandOver(Node* screen) { standsOver = screen; }

    Ref<HeroStatsPanel> heroStatsPanel;
    OptionalRef<Node> unitPortraitLocator;
    OptionalRef<Node> unitPortraitFrame;
    Ref<Node> tweeningTransform;
    Ref<engine::CanvasGroup> fadingCanvasGroup;
    OptionalRef<Node> panelEndPositionLocator;
    float slideOutDelay = 0.5f;
    float slideOutDuration = 1.0f;
    float fadeOutDuration = 0.2f;

protected:
    void OnLateFrame() override;

private:
    /// Once hidden at its end place, the panel waits this long before it counts as gone.
    static constexpr float kHiddenSeconds = 3;

    void KeepSorting();

    engine::Routine SlideOutSequence();
    void StopTweens();

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Vector3 originalPos{0};
    float originalAlpha = 1;
    std::optional<engine::Tween> movingTween;
    std::optional<engine::Tween> fadingTween;
    bool isSlidingOut = false;
    OptionalRef<Node> standsOver;
};

}  // namespace grix
