#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitElement.h"
#include "content/world/CrestType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/units/screens/UnitCardBg.h"

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class UnitCard;
class UnitCardCollectionContainer;
class UnitCardCollectionContainerCache;
class UnitSlot;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct UnitCardConfig;
struct UnitSlotData;
struct UnitTypeConfig;

/// Shows a group of units, as unit cards or as line-up slots, in the order its owner gives, and tells the owner when
/// one is tapped. It does no filtering or sorting of its own; it completes each card's options, reuses cards by
/// position between populations, and refreshes the cards whose unit changes.
class FilteredUnitView : public Component {
public:
    using UnitIntFunction = std::function<int(const std::string& unitId)>;
    using UnitCostFunction = std::function<std::optional<ItemAmountConfig>(const std::string& unitId)>;
    using UnitList = std::vector<const UnitTypeConfig*>;

    /// How the collection lays out a population: the columns beside this one, whether the cards stand on the joined
    /// background of owned units, and the cache of its cells, which then hold the cards while they are in sight.
    struct CollectionLayout {
        const UnitList* unitsToLeft = nullptr;
        const UnitList* unitsToRight = nullptr;
        bool collectionScreenBackground = false;
        UnitCardCollectionContainerCache* cache = nullptr;
    };

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              MenuSystems* menuSystems, bool openInfoOnClick);
    /// The services alone, without following unit changes: what the menus' injection gives a view that is made from
    /// a template. `InitDynamic` then says what a tap does.
    void InitStatic(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
                    MenuSystems* menuSystems);
    void InitDynamic(bool newOpenInfoOnClick) { openInfoOnClick = newOpenInfoOnClick; }
    void OnMenuRelease();

    /// One card per unit type, in the order given; an owned unit, or any with `allUnlocked`, counts as collected.
    void Populate(const std::vector<const UnitTypeConfig*>& unitTypes, const UnitCardConfig& unitCardConfig,
                  bool allUnlocked, UnitIntFunction getMaxCreatureAttempts, UnitIntFunction getCreatureAttemptsLeft,
                  UnitCostFunction getPlayWithExhaustedUnitCost, UnitIntFunction getLineupIndex,
                  const CollectionLayout& layout);
    void Populate(const std::vector<const UnitTypeConfig*>& unitTypes, const UnitCardConfig& unitCardConfig,
                  bool allUnlocked, UnitIntFunction getMaxCreatureAttempts, UnitIntFunction getCreatureAttemptsLeft,
                  UnitCostFunction getPlayWithExhaustedUnitCost, UnitIntFunction getLineupIndex);
    /// Which units around place `index` the player owns: in a grid of four columns without side columns, else in a
    /// column between the two given. A first row counts its top as owned, so the surface runs on above it.
    static UnitCardBg::NeighborsUnlocked NeighboursAt(const UserProgressionData& userProgressionData,
                                                      const UnitList& units, const UnitList* unitsToLeft,
                                                      const UnitList* unitsToRight, size_t index);
    /// One slot per record, reused in place while their number stays.
    void Populate(const std::vector<UnitSlotData>& slots, bool hideInvalidUnits,
                  const std::vector<std::string>& assetGroups, UnitIntFunction getMaxCreatureAttempts,
                  UnitIntFunction getCreatureAttemptsLeft, UnitCostFunction getPlayWithExhaustedUnitCost,
                  CrestType crestType, const Encounter* encounter, UnitIntFunction getLineupIndex, bool hideRedDot);
    /// Puts a new unit into the slot of its element; nothing without such a slot.
    void Replace(const UnitSlotData& newUnit, const std::string& assetGroup, const Encounter* encounter);

    UnitCard* GetUnitCard(const UnitTypeConfig* unit) const;
    /// The cards of the last population by units, or else those that the slots hold, in slot order.
    std::vector<UnitCard*> GetAllUnitCards() const;
    UnitSlot* GetSlotForUnit(UnitElement element) const;
    std::vector<UnitCard*> GetUnitCards() const;
    std::vector<UnitSlot*> GetUnitSlots() const;
    int GetNumSelectableCreatures() const { return static_cast<int>(selectableUnitCards.size()); }
    int GetNumInstantiatedCreatures() const;

    void Refresh();
    void OnUnitChanged(const UnitTypeConfig* unit);
    void ForceUnitCardsNotToUpdate();
    void SetAutoUpdateExhaust(bool enabled);
    void ReleaseUnitViews();

    Event<UnitCard*> onUnitClicked;
    Event<UnitSlot*> onSlotClicked;

    OptionalRef<Node> unitSlot;
    Ref<Node> unitCardsGrid;
    OptionalRef<Node> unitCardBlueprintOverride;

protected:
    void OnDestroy() override;

private:
    void InitSlot(UnitSlot& slot, const std::string& assetGroup, bool hideInvalidUnits, bool hideRedDot);
    void ClearUnitCards();
    void ClearUnitSlots();
    void OnCardClicked(UnitCard* card);
    void OnSlotTapped(UnitSlot* slot);

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool openInfoOnClick = false;

    std::vector<Ref<UnitCard>> unitCards;
    std::vector<Ref<UnitSlot>> unitSlots;
    std::vector<Ref<UnitCard>> selectableUnitCards;
    /// The cells of the last population through a cache, in place order.
    std::vector<Ref<UnitCardCollectionContainer>> unitContainers;

    UnitIntFunction getMaxCreatureAttempts;
    UnitIntFunction getCreatureAttemptsLeft;
    UnitCostFunction getPlayWithExhaustedUnitCost;
    UnitIntFunction getLineupIndex;
    CrestType crestType = CrestType::Normal;
    const Encounter* encounter = nullptr;
};

}  // namespace grix
