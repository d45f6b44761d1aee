#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "content/items/ItemAmountConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Ref.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class ScrollView;
class Label;
}  // namespace engine

class FilteredUnitView;
class PageIndicators;
class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UnitCard;
class UserProgression;
struct CrusadeProgressionData;
struct Encounter;
struct UnitTypeConfig;

/// The unit picker of a line-up slot: the units of one element that may stand there, strongest first, and the
/// player's pick through `onUnitSwap`. The pre-game unit selector owns one, and so do the other line-up screens.
class UnitSelectMenu : public AModal, public IMenuView {
public:
    using UnitIntFunction = std::function<int(const std::string& unitId)>;
    using UnitCostFunction = std::function<std::optional<ItemAmountConfig>(const std::string& unitId)>;
    using ResetTimeFunction = std::function<std::optional<TimeUntilTimerReady>()>;
    using UnitTimeFunction = std::function<TimeUntilTimerReady(const std::string& unitId)>;

    static constexpr int kModalDepth = 2000;
    static constexpr std::string_view kTrackingId = "UnitSelectMenu";
    static constexpr std::string_view kAssetBundleGroup = "unitSelectMenu";
    static constexpr float kExhaustTextInterval = 1;

    /// What one showing of the picker is for.
    struct Request {
        UnitElement element = UnitElement::NONE;
        LineupRestriction lineupRestriction;
        UnitIntFunction getMaxCreatureAttempts;
        UnitIntFunction getCreatureAttemptsLeft;
        /// How long each unit stays exhausted.
        UnitTimeFunction getRemainingUnitExhaustTime;
        ResetTimeFunction getGlobalUnitExhaustResetTime;
        UnitCostFunction getPlayWithExhaustedUnitCost;
        std::shared_ptr<CrusadeProgressionData> crusadeProgressionData;
        std::shared_ptr<Encounter> encounter;
        /// The unit being replaced, or none.
        const UnitTypeConfig* fromType = nullptr;
        /// Units the player does not own may be picked (content that unlocks every unit, or cheats).
        bool allUnitsAvailable = false;
        /// A single candidate is enough to open; otherwise there must be a choice.
        bool allowSingleUnit = false;
        UnitIntFunction getLineupIndex;
        bool longPressForUnitProfile = true;
    };

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const GameConfig& gameConfig, SoundPlayer* soundPlayer);
    void OnMenuRelease();

    /// Opens the picker, or closes it and answers false: for the unit it shows already, for a crusade whose record is
    /// gone, or with too few candidates.
    bool Show(Request request);
    /// The short form of the guild challenge's line-ups: no restriction, no exhaustion, owned units only.
    bool Show(UnitElement element, std::shared_ptr<Encounter> encounter, const UnitTypeConfig* unitBeingReplaced,
              bool allowSingleUnit, UnitIntFunction getLineupIndex);
    void Back();
    void OnBackButton() { Back(); }
    /// The page indicators follow the page that the grid's scroll view is closest to.
    void OnScrollValueChanged();
    void Close() override { Back(); }

    int GetNumCreatures() const;
    int GetNumSelectableCreatures() const;
    FilteredUnitView& GetUnitGrid() const { return *unitGrid; }
    using AModal::IsOpen;
    bool IsOpen() const override { return IsOpen(false); }

    /// The candidates of a slot: the available player units that the restriction allows there, owned ones only
    /// unless locked ones may show, without those sacrificed in the crusade, strongest first.
    static std::vector<const UnitTypeConfig*> GetSortedUnitTypesForElementAndRestrictions(
        UnitElement element, const LineupRestriction& lineupRestriction,
        const CrusadeProgressionData* crusadeProgressionData, const Encounter* encounter, bool allUnitsAvailable,
        const GameConfig& gameConfig, const UserProgression& userProgression);
    static std::vector<const UnitTypeConfig*> GetSortedUnitTypesForElementAndRestrictionsNoLocked(
        UnitElement element, const LineupRestriction& lineupRestriction,
        const CrusadeProgressionData* crusadeProgressionData, const Encounter* encounter, const GameConfig& gameConfig,
        const UserProgression& userProgression);

    /// The player's pick: the unit replaced (or none) and the one picked.
    Event<const UnitTypeConfig*, const UnitTypeConfig*> onUnitSwap;
    std::function<void()> onBack;

    Ref<FilteredUnitView> unitGrid;
    /// The grid's scroll view; a snapping one snaps to its page.
    OptionalRef<engine::ScrollView> unitGridScrollRect;
    /// The pages of the grid, when it has more than one.
    OptionalRef<PageIndicators> pageIndicators;
    OptionalRef<Node> attemptsResetGroup;
    OptionalRef<engine::Label> attemptsResetText;
    std::vector<Ref<engine::Label>> subHeaders;

    void OnModalClosedInSnapshot() override;
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

protected:
    void OnFrame() override;
    bool ReleasesInSnapshot() const override { return true; }

private:
    void UpdateUnits();
    void UpdateUnits(const std::vector<const UnitTypeConfig*>& units);
    void SetupHeader(const LineupRestriction& restriction);
    void UpdateExhaustText();
    void OnUnitClicked(UnitCard* card);
    void Subscribe();
    void Unsubscribe();
    void ReleaseViews();

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;

    Request request;
    const UnitTypeConfig* fromUnitType = nullptr;
    float exhaustTextTime = 0;
    /// Frames until the scroll view is put back to its start once more, after the grid's layout settled.
    int zeroScrollIn = 0;
};

}  // namespace grix
