#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/units/UnitCardBg.h"

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

class FilteredUnitView;
class GameConfig;
class MenuSetup;
class MenuSystems;
class UnitCard;
class UnitCardCollectionContainerCache;
class UserProgression;
class UserProgressionData;
struct UnitTypeConfig;

/// The orders of the collection: strongest first, units with a badge first, or rarest first.
enum class CollectionSorting { Power = 0, RedDot = 1, Rarity = 2 };

/// One page of unit cards in the collection: four columns, one per element, or one list of the units that a filter
/// picks. It decides which units stand on the page and in which order, and fills the card grids; it keeps no unit
/// state of its own between fills.
class CreaturePage : public Component {
public:
    using UnitList = std::vector<const UnitTypeConfig*>;

    /// The column order.
    static constexpr UnitElement kUnitElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                                    UnitElement::PURPLE};
    static constexpr size_t kUnitElementCount = std::size(kUnitElements);

    /// The one-value filters of a fill; each left empty matches every unit.
    struct Filters {
        std::optional<UnitRace> raceFilter;
        std::vector<Rarity> raritySorting;
        std::optional<UnitElement> colorFilter;
        std::optional<UnitRole> roleFilter;
        std::optional<Rarity> rarityFilter;
    };

    CreaturePage();
    ~CreaturePage() override;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              MenuSystems* menuSystems, bool openInfoOnClick);
    /// Fills the page and answers the lists shown, one per column: one column per element with `colorColumns`,
    /// else one list of the colour filter's units (every element's without one).
    std::vector<UnitList> Populate(bool colorColumns, CollectionSorting sorting, const Filters& filters);
    /// The ordered units of one column: the available player units of the element that pass the filters, owned or
    /// not, smallest sort key first and in the content's order among equal keys.
    UnitList GetUnitTypes(UnitElement element, CollectionSorting sorting, const Filters& filters) const;
    /// The sorting key, smaller first: owned units before the rest, then by badge, rarity and power.
    static int GetSortValue(const UnitTypeConfig& unitType, const UserProgressionData& userProgressionData,
                            const GameConfig& gameConfig, CollectionSorting sorting, int badgeCount,
                            bool modelOnDevice);

    void RegisterListener(std::function<void(UnitCard*)> callback) { onUnitClicked = std::move(callback); }
    void OnUnitClicked(UnitCard* card);
    /// The cards of the last fill, column by column.
    std::vector<UnitCard*> GetUnitCards() const;
    UnitCard* GetUnitCard(const UnitTypeConfig* unit) const;
    /// Lets go of every card and its model.
    void ReleaseUnitViews();
    void UnloadAssetBundleGroups();
    /// Tile `index` of the background strip above a top row of `topRow.size()` cells: itself and the strip beside it
    /// are open, and below it the top row's units where the player has collected them (a missing one is not).
    static UnitCardBg::NeighborsUnlocked StripNeighbours(const UserProgressionData& userProgressionData,
                                                         const UnitList& topRow, int index, int tileCount);
    /// Puts every card's model back into the pose of its state, as after a change of exhaustion.
    void UpdateUnitAnimationStates();
    /// The cells to take the cards from, shared by the pages of one screen; without one the page makes its own.
    void SetContainerCache(UnitCardCollectionContainerCache* cache) { containerCache = cache; }
    /// The bundle group that the page's unit models load under.
    void SetAssetBundleGroup(std::string group) { assetBundleGroup = std::move(group); }

    std::vector<Ref<FilteredUnitView>> unitViews;
    OptionalRef<engine::ScrollView> scrollRect;
    /// The strip of card backgrounds above the columns; four of them join the top row of units.
    OptionalRef<Node> scrollingCardsBg;

private:
    int BadgeCount(const UnitTypeConfig& unit) const;
    void JoinBackgroundStrip(const UnitList& topRow);

    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::function<void(UnitCard*)> onUnitClicked = [](UnitCard*) {};
    std::string assetBundleGroup;
    std::set<std::string> loadedAssetBundles;
    /// The cells of the page's units, which hold their cards while they are in sight.
    UnitCardCollectionContainerCache* containerCache = nullptr;
    std::unique_ptr<UnitCardCollectionContainerCache> ownContainerCache;
};

}  // namespace grix
