#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "features/units/screens/CreaturePage.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
class ScrollView;
class Toggle;
}  // namespace engine

class BasicPopupContainer;
class DustInventory;
class IdolsMenu;
class UnitCardCollectionContainerCache;
class FilterOptionsPopup;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PageIndicators;
class ScrollRectWithSnap;
class Settings;
class UnitCard;
class UserProgression;
struct MenuReference;
struct UnitTypeConfig;
struct Universe;

/// The creature collection that the bottom bar's Team opens: every player unit of the content as a card, in four
/// colour columns or on pages of one colour, role, race or rarity, with how many the player has collected, a sort
/// button and a filter list. A tap on a card opens the unit's profile, which pages through the units in the order
/// shown. The filter and the sorting stay while the screen is closed; every close lets go of the cards.
class CollectionMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;
    using UnitList = std::vector<const UnitTypeConfig*>;

    enum class Filter { None = 0, Color = 1, Role = 2, Race = 3, Rarity = 4 };
    using Sorting = CollectionSorting;

    /// What the collection's first lesson fills into its texts: the name of the welcome creature it points at.
    StringReplaceParameters CollectionTutorialParameters() const;

    static constexpr std::string_view kTrackingId = "CollectionMenu";
    static constexpr std::string_view kAssetBundleGroup = "CollectionMenu";
    static constexpr int kModalDepth = 1000;
    /// The terms of the filter list, in the order of `Filter`.
    static constexpr std::array<std::string_view, 5> kFilterOptions = {
        "term:collection/filter_all", "term:collection/filter_color", "term:collection/filter_role",
        "term:collection/filter_race", "term:collection/filter_rarity"};

    CollectionMenu();
    ~CollectionMenu() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    bool IsOpen(bool ignoreHidden) const override;
    void OnMenuRelease() override;
    /// Lets go of every card, model and page that the last fill made.
    void ReleaseData();
    /// Gives back every card of the cells, which stay.
    void TestAllocations();

    /// Opens the unit's profile with the order of the units shown to page through; the main navigation opens the
    /// collection at a unit with no card and `isForcedNavigation`.
    void OpenUnit(const UnitTypeConfig* unitType, UnitCard* unitCard, bool isForcedNavigation);
    void OnUnitClicked(UnitCard* unitCard);
    void OnSortButtonPressed();
    void OnFilterButtonPressed();
    void OnFilterOptionSelected(int index);
    void OnTooltipButton();
    void OnOpenAbilityInventoryPopup();
    void OnModalBackButtonPressed(bool& consume) override;
    /// The tabs: 0 the creatures, 1 the idols.
    void SetActivePanel(int index);
    /// Makes the dust icons when they are missing; an elevation of an ability asks for it too.
    void UpdateDustInventory(bool updateModalStack);
    /// The next show opens the idols tab.
    void OpenIdolMenuNext() { nextTabIndexToOpen = 1; }
    IdolsMenu* GetIdolsMenu() const { return idolsMenu.Get(); }
    /// The idols tab's toggle at the top, which the idol crafting lesson points at; null in a template without it.
    const Node* GetIdolsTab() const;
    bool IsIdolsMenuOpen() const;
    /// Whether the collection's tutorial shows a step that the player must act on.
    bool IsShowingForcedActionTutorial() const;
    /// Whether the world's tutorial leads the player to the ability dust of the collection.
    bool IsInAbilityRankUpTutorial_FocusOnDustState() const;

    /// Cheats, shown only in cheat mode: own every unit; set every owned unit to a rank.
    void Button_CheatGetAll();
    void Button_CheatSetRanks(int rank);
    void Button_CheatSetRanksToMax() { Button_CheatSetRanks(kCheatMaxRank); }

    /// Rebuilds the pages from the player's records and the current filter and sorting.
    void Populate();
    void ScrollToTop();
    /// Scrolls the list so that the unit's card stands at the top.
    void FocusOnCreature(const std::string& creatureId);
    /// The middle of the unit's cell, in the canvas's world space; none without one.
    std::optional<Vector3> GetCreatureWorldPosition(const std::string& creatureId) const;
    /// The cell of the unit's card, which stands whether or not the list has given it its card yet; null for none.
    const Node* GetCreatureCell(const std::string& creatureId) const { return ContainerNodeOf(creatureId); }
    /// The creature whose stones the game starts with first, which the intro gives and the first lesson here names and
    /// lights; without one, the first creature owned.
    const UnitTypeConfig* WelcomeCreature() const;

    Filter GetFilter() const { return filter; }
    Sorting GetSorting() const { return sorting; }
    int GetCurrentPage() const { return currentPage; }
    /// The order that the profile pages through: row by row across the columns of the page in view.
    const UnitList& GetSortedUnitsForNavigation() const { return sortedUnitsForNavigation; }
    /// The number of pages of a filter: none for the one long list.
    static int PageCount(Filter filter);
    /// Row by row across the columns: the first unit of each column, then the second of each, and so on.
    static UnitList NavigationOrder(const std::vector<UnitList>& columns);
    /// The header term of a filter's page; empty for a page that the filter does not have.
    static std::string FilterHeaderTerm(Filter filter, int pageIndex);
    /// The cards of the page in view.
    std::vector<UnitCard*> GetVisibleUnitCards() const;
    CreaturePage* GetCreaturePage() const { return creaturePage.Get(); }
    engine::ScrollView* GetMainScrollView() const { return mainScrollView.Get(); }

    Ref<CreaturePage> creaturePage;
    Ref<engine::ScrollView> mainScrollView;
    Ref<ScrollRectWithSnap> pagedScrollView;
    Ref<ScrollRectWithSnap> flowScrollView;
    Ref<Node> gridsRoot;
    OptionalRef<engine::UiImage> progressFill;
    OptionalRef<engine::Label> progressText;
    std::vector<Ref<Node>> cheatRoots;
    OptionalRef<Node> creatureGroup;
    OptionalRef<Node> creatureHeaderGroup;
    OptionalRef<engine::Label> sortText;
    OptionalRef<Node> redDotSortIcon;
    OptionalRef<engine::Label> filterHeaderText;
    OptionalRef<Node> horizontalFlowPageBlueprint;
    OptionalRef<Node> colorColumnPageBlueprint;
    Ref<Node> horizontalFlowPageRoot;
    Ref<Node> colorColumnPageRoot;
    Ref<Node> nonPagedRoot;
    Ref<Node> pagedRoot;
    Ref<Node> horizontalFlowRoot;
    OptionalRef<Node> tooltipNode;
    OptionalRef<RectTransform> filterAndSortingGroup;
    Ref<FilterOptionsPopup> filterOptionsPopup;
    OptionalRef<Node> pageIndicatorGroup;
    OptionalRef<PageIndicators> pageIndicators;
    OptionalRef<Node> idolsGroup;
    /// The idols tab's screen, made under the idols group on first use.
    OptionalRef<Node> idolsMenuBlueprint;
    OptionalRef<engine::Toggle> creaturesToggle;
    OptionalRef<engine::Toggle> idolsToggle;
    OptionalRef<DustInventory> dustInventory;
    /// The next frame brings the starter unit to the top of the list.
    bool focusOnElfling = false;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static constexpr int kCheatMaxRank = 12;

    void OnRefresh() { refresh = true; }
    void OnUnitChanged(const UnitTypeConfig* /*unit*/) { refresh = true; }
    void AddListeners();
    void RemoveListeners();
    void UpdateCollectionProgress();
    /// Fills the pages of a paged filter under the root, made from the template where the root has too few.
    void PopulatePages(Node& root, const Node* blueprint, bool colorColumns);
    void UpdateSortingAndFilterText(int pageIndex);
    void SetFilterHeader(int pageIndex);
    void UpdatePageIndex(int pageIndex);
    int ActivePageIndex() const;
    ScrollRectWithSnap* ActivePager() const;
    void UpdateCoveredState();
    void FollowPages();
    void MoveFilterBar();
    /// A list of colour columns grows with a screen wider than the one it is designed for, so that its four columns
    /// take the same share of the width: its content is scaled up and laid out as narrow as the design.
    static void FitColumnsToWidth(engine::ScrollView& list);
    bool CheatsAllowed() const;
    void OnAbilityUpgraded();
    void OnCreaturesTab(bool on);
    void OnIdolsTab(bool on);
    void ShowIdolsMenu();
    /// The lesson is up in the frame that the collection shows: in a frame between the map's guide and the lesson, the
    /// shell would take the screen for itself and start a quest's toast over the lesson.
    void TryShowCollectionTutorial();
    /// Lights the welcome creature's card for the collection lesson's step that asks for its tap.
    void FollowTheWelcomeCreature();
    void TryShowNavigateAwayTutorial();
    void CloseCollectionTutorial();
    engine::ScrollView* ScrollerOf(const UnitTypeConfig* unit) const;
    Node* ContainerNodeOf(const std::string& creatureId) const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;

    Sorting sorting = Sorting::Power;
    Filter filter = Filter::None;
    std::vector<Ref<CreaturePage>> pagedCreaturePages;
    UnitList sortedUnitsForNavigation;
    UnitList forcedNavigationUnits;
    std::vector<UnitList> pagedSortedUnitsForNavigation;
    Ref<engine::ScrollView> currentVerticalScroller;
    int currentPage = 0;
    Filter currentFilterHeaderFilter = Filter::None;
    int currentFilterHeaderIndex = -1;
    float filterAndSortingGroupYPosition = 0;
    engine::Tween currentTween;
    bool refresh = false;
    bool listening = false;
    /// Within Show, which puts the screen on the modal stack after it fills, and so sorts what the fill made.
    bool showing = false;
    bool covered = false;
    Ref<UnitCard> updateUnitCardProgressWhenVisible;
    const UnitTypeConfig* updateUnitTypeConfigWhenVisible = nullptr;
    const Universe* universe = nullptr;
    /// The cells of every page, by unit.
    std::unique_ptr<UnitCardCollectionContainerCache> unitCardContainerCache;
    OptionalRef<IdolsMenu> idolsMenu;
    std::unique_ptr<BasicPopupContainer> collectionTutorialPopup;
    /// Popups that closed themselves from their own callback, kept until the next one opens.
    std::vector<std::unique_ptr<BasicPopupContainer>> retiredPopups;
    bool showNavigateAwayTutorialOnNextShow = false;
    /// The collection lesson's step that names the welcome creature has brought its card into view.
    bool welcomeCreatureBroughtIntoView = false;
    /// Seconds until the dust icons are looked at again.
    float abilityDustUpdateScheduler = 0;
    int nextTabIndexToOpen = 0;
};

}  // namespace grix
