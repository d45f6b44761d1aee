#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitElement.h"
#include "content/world/CrestType.h"
#include "engine/render/text/TextStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/units/UnitCardBg.h"

namespace grix {

namespace engine {
class Grid;
class LayoutElement;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class UnitCard;
class UnitCardCollectionContainer;
class UnitCardCollectionContainerCache;
class UnitSlot;
class UserProgression;
class UserProgressionData;
class ViewSemaphore;
struct Encounter;
struct UnitCardConfig;
struct UnitConfig;
struct UnitSlotData;
struct UnitStatModifier;
struct UnitTypeConfig;

/// Shows a group of units, as unit cards or as line-up slots, in the order its owner gives, and tells the owner when
/// one is tapped. It does no filtering or sorting of its own; it completes each card's options, reuses cards by
/// position between populations, and refreshes the cards whose unit changes. With pagination the cards are laid out
/// on pages of two rows, as many across as fit the view's width.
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

    /// With a view semaphore, a tap opens the unit's info popup only when it can take the semaphore.
    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              MenuSystems* menuSystems, bool openInfoOnClick, ViewSemaphore* viewSemaphore = nullptr);
    /// The services alone, without following unit changes: what the menus' injection gives a view that is made from
    /// a template. `InitDynamic` then says what a tap does.
    void InitStatic(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
                    MenuSystems* menuSystems);
    void InitDynamic(bool newOpenInfoOnClick, ViewSemaphore* newViewSemaphore = nullptr) {
        openInfoOnClick = newOpenInfoOnClick;
        viewSemaphore = newViewSemaphore;
    }
    void OnMenuRelease();
    /// Lays the next populations out on pages: two rows of as many cells across as the view's width holds.
    void InitForPagination();
    bool UsesPagination() const { return usePagination; }
    int UnitsPerPage() const { return unitsPerPage; }
    /// The pages under the page root, in order.
    std::vector<Node*> GetPages() const;

    /// One card per unit type, in the order given; an owned unit, or any with `allUnlocked`, counts as collected.
    void Populate(const std::vector<const UnitTypeConfig*>& unitTypes, const UnitCardConfig& unitCardConfig,
                  bool allUnlocked, UnitIntFunction getMaxCreatureAttempts, UnitIntFunction getCreatureAttemptsLeft,
                  UnitCostFunction getPlayWithExhaustedUnitCost, UnitIntFunction getLineupIndex,
                  const CollectionLayout& layout);
    void Populate(const std::vector<const UnitTypeConfig*>& unitTypes, const UnitCardConfig& unitCardConfig,
                  bool allUnlocked, UnitIntFunction getMaxCreatureAttempts, UnitIntFunction getCreatureAttemptsLeft,
                  UnitCostFunction getPlayWithExhaustedUnitCost, UnitIntFunction getLineupIndex);
    /// One card per unit, each showing that unit's own levels and stats (another player's line-up) rather than the
    /// player's; a unit whose type this content lacks is left out. A unit that one of the given modifiers boosts wears
    /// the boosted badge.
    void Populate(const std::vector<UnitConfig>& unitConfigs, const UnitCardConfig& unitCardConfig, bool allUnlocked,
                  const std::vector<UnitStatModifier>* unitStatModifiers = nullptr);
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
    /// Lets every card in sight, and every cell, play or stop its idle animation.
    void UpdateUnitAnimationStates();
    void SetAutoUpdateExhaust(bool enabled);
    void ReleaseUnitViews();

    Event<UnitCard*> onUnitClicked;
    Event<UnitSlot*> onSlotClicked;
    /// A tap on a slot's disabled look.
    Event<UnitSlot*> onLockedSlotClicked;

    OptionalRef<Node> unitSlot;
    Ref<Node> unitCardsGrid;
    OptionalRef<Node> unitCardBlueprintOverride;
    /// With pagination: the parent of the pages, the template of one page, the page's grid (its cell width gives the
    /// cards across), the paged scroll area with its height for two rows, and the page indicator.
    OptionalRef<Node> unitCardPageRoot;
    OptionalRef<Node> unitCardPageBlueprint;
    OptionalRef<engine::Grid> gridLayoutGroup;
    OptionalRef<engine::LayoutElement> scrollingContainerLayoutElement;
    float scrollingContainerHeight = 0;
    OptionalRef<Node> paginationPanel;

protected:
    void OnDestroy() override;

private:
    void InitSlot(UnitSlot& slot, const std::string& assetGroup, bool hideInvalidUnits, bool hideRedDot);
    /// The scrolled list that the view stands in, at whose edge its cards' models and plates are cut, or null.
    engine::RectTransform* ListArea() const;
    void ClearUnitCards();
    void ClearUnitSlots();
    void ClearForPagination();
    void AdaptLayoutForPagination(size_t count);
    void ArrangePage(Node& page) const;
    /// The parent of place `index`: the grid, or with pagination its page, made when it is the next one.
    Node& GetUnitCardRoot(size_t index);
    /// The card of the last population at that place, where it stands, or else one from the card pool.
    UnitCard* AllocateUnitCard(size_t index, Node& parent, const Node* blueprint);
    void OnItemClicked(UnitCard* card);
    void OnSlotClicked(UnitSlot* slot);
    void OnLockedSlotClicked(UnitSlot* slot);
    /// The grids that hold the cards or slots: the grid, or the pages.
    std::vector<Node*> CardParents() const;

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool openInfoOnClick = false;
    ViewSemaphore* viewSemaphore = nullptr;
    bool usePagination = false;
    int unitsPerPage = 0;
    float pageWidth = 0;
    int rows = 1;
    engine::TextAlignment pageAlignment = engine::TextAlignment::Center;
    /// The template that the cards of `unitCards` came from, to give them back to its pool.
    Ref<Node> cardBlueprint;

    std::vector<Ref<UnitCard>> unitCards;
    /// While a population by unit configurations runs: the configuration of each place.
    const std::vector<UnitConfig>* unitConfigsByPlace = nullptr;
    /// While a population by unit configurations runs: the encounter's modifiers of the units' stats, when it has any.
    const std::vector<UnitStatModifier>* unitStatModifiers = nullptr;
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
