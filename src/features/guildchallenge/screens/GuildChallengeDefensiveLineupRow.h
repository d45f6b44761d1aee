#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/pregame/screens/UnitSlot.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class FilteredUnitView;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PregameHeroContributionStatsPanel;
class UnitCard;
class UserProgression;
class ViewSemaphore;
struct Encounter;
struct UnitTypeConfig;
struct Universe;

/// One defensive line-up of the guild challenge's picker: four slots, one unit of each element, its number, its team
/// power with the change counted in, what it gives the hero, and an auto-pick or clear button. The picker keeps one
/// row per line-up and one more that copies the row being edited.
class GuildChallengeDefensiveLineupRow : public Component {
public:
    static constexpr const char* rowMainAssetBundleGroup = "guild-challenge-defensive-lineup-row";
    static constexpr float kPowerCountDelay = 1.5f;
    static constexpr float kPowerCountDuration = 0.5f;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              MenuSystems& menuSystems, const Universe& universe, bool openInfoOnClick, ViewSemaphore* viewSemaphore);
    void Show(int lineupIndex, const std::vector<const UnitTypeConfig*>& units, bool canChange, bool showDiff);
    /// The copy row: the other row's line-up, changeable, under asset groups of its own.
    void Show(const GuildChallengeDefensiveLineupRow& rowToCopy);
    /// The units in the slots, in slot order, without the empty ones.
    std::vector<const UnitTypeConfig*> GetCurrentLineup() const;
    void ReplaceUnit(const UnitTypeConfig* newUnit, const Encounter* encounter);
    /// Takes `newUnit` out of this row when it holds it there.
    void RemoveUnit(const UnitTypeConfig* oldUnit, const UnitTypeConfig* newUnit, const Encounter* encounter);
    void ReleaseUnitViews(bool alsoClear);
    int GetLineupIndex() const { return lineupIndex; }
    int CurrentTeamPower() const { return currentTeamPower; }
    int TeamPowerToTransitionTo() const { return teamPowerToTransitionTo; }

    void HandleOnAutoPickClicked() { onAutoPickClicked(); }
    void HandleOnClearClicked() { onClearClicked(); }

    /// The asset group of the slot at that position.
    std::string SlotAssetGroup(int position) const;

    Event<UnitCard*> onUnitClicked;
    Event<UnitSlot*> onSlotClicked;
    Event<> onAutoPickClicked;
    Event<> onClearClicked;

    OptionalRef<PregameHeroContributionStatsPanel> statsPanel;
    Ref<FilteredUnitView> filteredUnitView;
    Ref<engine::Label> teamPowerText;
    Ref<engine::Label> lineupText;
    OptionalRef<Node> autoPickButton;
    OptionalRef<Node> clearButton;
    Ref<Node> popupTextContainer;

protected:
    void OnEnable() override { TransitionTeamPower(); }
    void OnDisable() override;

private:
    void InitSlots(bool canChange);
    void PopulateView();
    void UpdateContributions(const std::vector<const UnitTypeConfig*>& units, UnitElement highlighted, bool showDiff,
                             const Encounter* encounter);
    void UpdateTeamPower(const std::vector<const UnitTypeConfig*>& units, bool showChange);
    void TransitionTeamPower();
    void FinishTeamPowerTransition();
    void UpdateClearAutoPickButton(const std::vector<const UnitTypeConfig*>& units);
    void OnSlotTapped(UnitSlot* slot);
    void OnUnitTapped(UnitCard* card);
    std::vector<const UnitTypeConfig*> SlotUnits() const;

    int lineupIndex = 0;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::vector<UnitSlotData> slotDatas;
    std::string bundleTag;
    std::vector<std::string> loadedAssetBundleGroups;
    int currentTeamPower = 0;
    int teamPowerToTransitionTo = 0;
};

}  // namespace grix
