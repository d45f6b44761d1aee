#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class GameConfig;
class SoundPlayer;
class UserProgression;
struct UnitTypeConfig;

/// The templates, colours and timings of the strip of usable creatures.
struct CollectionStatusWidgetSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    /// For developers: the exclude sequence starts over at its end, in cheat mode.
    bool loop = false;
    OptionalRef<Node> excludedIconBlueprint;
    Color redExcludedColor = Color(1, 1, 1, 1);
    Color yellowExcludedColor = Color(1, 1, 1, 1);
    Color greenExcludedColor = Color(1, 1, 1, 1);
    Color purpleExcludedColor = Color(1, 1, 1, 1);
    engine::Curve unitIconExcludeScaleCurve = engine::Curve::Linear();
    float unitIconExcludeDuration = 0.3f;
    OptionalRef<Node> unitIconExcludeEffect;
    engine::Curve excludedIconAppearScaleCurve = engine::Curve::Linear();
    float excludedIconAppearDuration = 0.3f;
    OptionalRef<Node> excludedIconAppearEffect;
    float initialExcludeDelay = 0;
    float excludeToCloseSlotDelay = 0;
    float closeSlotToExcludeDelay = 0;
};

/// A strip of small creature icons, in four colour sections ordered by power, that shows which of the player's
/// creatures a game mode still lets fight: a used-up creature stands as a marker in its section's colour. After a
/// battle its exclude sequence shows, creature by creature, which ones the fight used up.
class CollectionStatusWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, SoundPlayer* soundPlayer);
    /// Rebuilds the strip. `recentlyExcluded` stand as usable so that the exclude sequence can take them out, and
    /// `recentlyRevived` as markers so that the revive can bring them back; with `rarities`, only the player's
    /// creatures of those rarities show. Ends a pending exclude sequence.
    void Refresh(const std::vector<std::string>& excludedUnits, const std::vector<std::string>& recentlyExcluded,
                 const std::vector<std::string>& recentlyRevived, const std::vector<Rarity>* rarities = nullptr);

    void ExcludeUnit(const std::string& unitId);
    engine::Routine ExcludeUnitSequence(std::string unitId);
    void Revive(const std::string& unitId);
    void FocusUnit(const std::string& unitId);
    void FocusOn(const std::string& unitId);

    /// After `delay`, each creature in turn is taken out (its flag set) or only brought to the middle, and
    /// `onCreatureExcluded` hears of it.
    void ShowExcludeSequence(std::vector<std::string> excludeCreatures, std::vector<bool> creatureGotExhausted,
                             std::function<void(const std::string&)> onCreatureExcluded, float delay,
                             std::function<void()> debugReset);
    /// Goes on where a hidden strip stopped.
    void ContinueExcludeSequence();
    void WillStartExhaustSequence(bool willStart) { inExhaustSequence = willStart; }
    bool IsInExhaustSequence() const { return inExhaustSequence; }
    void SetNumExhaustedHeader(int numExhausted, int total);

    void OnLeftArrowPressed();
    void OnRightArrowPressed();
    void OnScroll(Vector2 value);

    /// The icon (or its cell) of each creature shown as usable.
    const std::map<std::string, OptionalRef<Node>>& UnitIcons() const { return unitIcons; }
    int CurrentSection() const { return currentSection; }
    /// The four sections, red, yellow, green and purple.
    std::array<Node*, 4> Sections() const;

    Ref<Node> redRoot;
    Ref<Node> yellowRoot;
    Ref<Node> greenRoot;
    Ref<Node> purpleRoot;
    OptionalRef<Node> cullableIconContainerBlueprint;
    /// For a creature whose design has no icon: a small view of its model, whose MenuUnitView it is given to.
    OptionalRef<Node> fallbackUnitIconBlueprint;
    OptionalRef<engine::Label> numCreaturesLeftText;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<Node> currentSectionReferencePoint;
    const CollectionStatusWidgetSetup* setup = nullptr;
    bool hidePagination = false;
    OptionalRef<Node> paginationGroup;
    std::vector<Ref<Node>> activeSectionMarkers;
    std::vector<Ref<Node>> inactiveSectionMarkers;
    std::vector<Ref<Node>> arrows;

protected:
    void OnLateFrame() override;

private:
    /// The section of an element's creatures; -1 for an element without one.
    static int SectionOf(const UnitTypeConfig& unit);
    Color ExcludedColor(int section) const;
    Node* CellFor(Node& section, int index);
    Node* InstantiateUnitIcon(const UnitTypeConfig& unit, Node* parent, int index);
    void AddUnitIcon(const UnitTypeConfig& unit, Node& section);
    void AddExcludedIcon(Node& section, int sectionIndex, int index);
    engine::Routine ExcludeSequence(float delay);
    engine::Routine ReviveSequence(std::string unitId);
    void ScrollTo(const Node* target, bool middle);
    void UpdateCurrentSection();
    bool SectionHasIcons(int section) const;

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::map<std::string, OptionalRef<Node>> unitIcons;
    int currentSection = -1;
    int lastContentWidth = -1;
    bool hasScroll = false;
    bool inExhaustSequence = false;
    std::vector<std::string> excludeCreatures;
    std::vector<bool> creatureGotExhausted;
    std::function<void(const std::string&)> onCreatureExcluded;
    std::function<void()> debugReset;
    size_t excludedCreaturesIndex = 0;
    engine::RoutineHandle excludeRoutine;
};

}  // namespace grix
