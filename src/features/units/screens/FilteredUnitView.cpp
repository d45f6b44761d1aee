/*
 * Fills a grid or a row of pages with unit cards, with cells from a cache, or with unit slots, and
 * keeps them in step with the player's units. A Populate call stores its callbacks and lays out
 * the units; the view's own cards are reused by place, and the rest come from a pool shared per
 * template. Init or InitStatic must come first, and InitForPagination before a Populate that is to
 * use pages. Changes to units arrive through the subscription Init makes and OnMenuRelease ends.
 * Clicks leave through the view's events and may also open the info popup.
 */
#include "features/units/screens/FilteredUnitView.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/utils/UIUtilsStats.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

// Turns a function of a unit id into one without arguments for a single card. Function and id are
// captured by value, so the result outlives the caller's variables. An empty function stays empty,
// which lets the receiver test whether one was given.
std::function<int()> BindToUnit(const FilteredUnitView::UnitIntFunction& function, const std::string& unitId) {
    if (!function) {
        return {};
    }
    return [function, unitId] { return function(unitId); };
}

/// The world map's first-time tutorial leaves no long press to the unit profile.
bool IsShowingWorldTutorial(MenuSystems* menuSystems) {
    // A missing menu system, world menu or tutorial manager counts as no tutorial, so long presses
    // stay allowed then.
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    return director != nullptr && director->IsShowingTutorial();
}

}  // namespace

void FilteredUnitView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitSlot, unitCardsGrid, unitCardBlueprintOverride, unitCardPageRoot, unitCardPageBlueprint,
                gridLayoutGroup, scrollingContainerLayoutElement, scrollingContainerHeight, paginationPanel);
}

void FilteredUnitView::Init(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                            const GameConfig& newGameConfig, MenuSystems* newMenuSystems, bool newOpenInfoOnClick,
                            ViewSemaphore* newViewSemaphore) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSystems = newMenuSystems;
    openInfoOnClick = newOpenInfoOnClick;
    viewSemaphore = newViewSemaphore;
    // Unsubscribing first keeps a repeated Init from leaving two subscriptions, which would
    // refresh each card twice per change.
    userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this, &FilteredUnitView::OnUnitChanged);
    userProgression->userProgressionData.units.onUnitChanged.Subscribe(this, &FilteredUnitView::OnUnitChanged);
}

// Stores the same references as Init but does not subscribe, so the cards do not follow unit
// changes by themselves. The info popup setting and the semaphore keep their values.
void FilteredUnitView::InitStatic(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                                  const GameConfig& newGameConfig, MenuSystems* newMenuSystems) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSystems = newMenuSystems;
}

void FilteredUnitView::OnMenuRelease() {
    // Nothing was subscribed if neither Init nor InitStatic has run, and OnDestroy calls this in
    // that case too.
    if (userProgression != nullptr) {
        userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this, &FilteredUnitView::OnUnitChanged);
    }
}

void FilteredUnitView::InitForPagination() {
    usePagination = true;
    const RectTransform* rect = GetNode().FindRect();
    if (rect != nullptr && rect->Width() <= 0) {
        // A view that was just shown has not been laid out yet.
        engine::Layout::Flush();
    }
    const float width = rect != nullptr ? rect->Width() : 0;
    pageWidth = width;
    const float cellWidth = gridLayoutGroup ? gridLayoutGroup->CellSize().x : 0;
    // A page holds two rows of as many whole cells as fit across it. With a width of 1000 and
    // cells of 240, four fit and a page holds 8. Without a usable cell width the result is 0, and
    // GetUnitCardRoot then puts everything on the first page.
    unitsPerPage = cellWidth > 0 ? 2 * static_cast<int>(std::floor(width / cellWidth)) : 0;
}

void FilteredUnitView::AdaptLayoutForPagination(size_t count) {
    const size_t perPage = static_cast<size_t>(std::max(unitsPerPage, 0));
    // With 8 units per page, 4 units make one centred row at half the container height, and 5 make
    // two centred rows at full height. From 9 on, the cards start at the top left and the
    // pagination panel appears.
    rows = count > perPage / 2 ? 2 : 1;
    if (scrollingContainerLayoutElement) {
        scrollingContainerLayoutElement->SetPreferredHeight(scrollingContainerHeight * 0.5f * static_cast<float>(rows));
    }
    pageAlignment = count <= perPage ? engine::TextAlignment::Center : engine::TextAlignment::TopLeft;
    // Brings pages that already stand to the new settings; pages made later get them in
    // GetUnitCardRoot.
    for (Node* page : GetPages()) {
        ArrangePage(*page);
    }
    RenderUtil::SetActive(paginationPanel.Get(), count > perPage);
}

// Reads the page width, units per page, rows and alignment held by the view, so InitForPagination
// and AdaptLayoutForPagination have to set those before a page is made.
void FilteredUnitView::ArrangePage(Node& page) const {
    if (auto* element = page.GetComponent<engine::LayoutElement>()) {
        element->SetPreferredWidth(pageWidth);
    }
    if (auto* grid = page.GetComponent<engine::Grid>(); grid != nullptr) {
        grid->SetAlignment(pageAlignment);
        // Cards flow row by row: as many across as make `rows` rows of a full page.
        grid->SetColumns(rows > 0 && unitsPerPage > 0 ? unitsPerPage / 2 : 0);
    }
}

// Pages are not stored anywhere: each child of the page root counts as one. Stale pages must
// therefore leave the root at once when they are cleared, or new cards would be placed on them.
std::vector<Node*> FilteredUnitView::GetPages() const {
    std::vector<Node*> pages;
    if (unitCardPageRoot) {
        for (int i = 0; i < unitCardPageRoot->ChildCount(); ++i) {
            pages.push_back(&unitCardPageRoot->GetChild(i));
        }
    }
    return pages;
}

// Finds the parent for the card or slot at an index and makes the pages up to it as needed. With 8
// per page, index 17 belongs to page 2, the third one. If pagination is off, or its root or
// template is unset, the plain grid takes everything.
Node& FilteredUnitView::GetUnitCardRoot(size_t index) {
    if (!usePagination || !unitCardPageRoot || !unitCardPageBlueprint) {
        return *unitCardsGrid;
    }
    const size_t page = unitsPerPage > 0 ? index / static_cast<size_t>(unitsPerPage) : 0;
    std::vector<Node*> pages = GetPages();
    while (page >= pages.size()) {
        Node* made = RenderUtil::InstantiateBlueprint(unitCardPageBlueprint.Get(), unitCardPageRoot.Get());
        // The number is taken before the page joins the list, so the first page ends in 0.
        made->SetName(fmt::format("{}_{}", made->Name(), pages.size()));
        ArrangePage(*made);
        pages.push_back(made);
    }
    return *pages[page];
}

std::vector<Node*> FilteredUnitView::CardParents() const {
    std::vector<Node*> parents;
    // When the grid itself is the page root, its children are pages and not cards. It is left out
    // then, so that pages are not counted as creatures.
    if (!usePagination || unitCardsGrid.Get() != unitCardPageRoot.Get()) {
        parents.push_back(unitCardsGrid.Get());
    }
    if (usePagination) {
        for (Node* page : GetPages()) {
            parents.push_back(page);
        }
    }
    return parents;
}

void FilteredUnitView::ClearForPagination() {
    // The cards stand on the pages, so they are given back before the pages are destroyed;
    // otherwise pooled cards would be lost with their page.
    ClearUnitCards();
    if (unitCardPageRoot) {
        RenderUtil::DestroyChildrenAndUnparent(unitCardPageRoot.Get());
    }
}

UnitCard* FilteredUnitView::AllocateUnitCard(size_t index, Node& parent, const Node* blueprint) {
    if (index < unitCards.size()) {
        // Taking the card leaves an empty reference at its place, so the ClearUnitCards at the end
        // of Populate releases just the cards nobody took. A place whose card was destroyed in the
        // meantime falls through to the pool.
        if (UnitCard* kept = std::exchange(unitCards[index], Ref<UnitCard>()).Get()) {
            return kept;
        }
    }
    UnitCard* card = UiElementBlueprintPool<UnitCard>::Get(blueprint, &parent);
    if (card != nullptr) {
        // Done for cards fresh from the pool only; a card taken over by place already has this
        // subscription, and a second one would report each tap twice.
        card->onUnitClicked.Subscribe(this, &FilteredUnitView::OnItemClicked);
    }
    return card;
}

void FilteredUnitView::OnDestroy() {
    // The cards below the view go with it: given back to the pool, they would stand there already destroyed.
    std::erase_if(unitCards, [this](const Ref<UnitCard>& held) {
        const UnitCard* card = held.Get();
        return card != nullptr && card->GetNode().IsChildOf(GetNode());
    });
    // What is left in the list stands outside this view and can still be given back to the pool;
    // dead references are skipped.
    ClearUnitCards();
    ClearUnitSlots();
    OnMenuRelease();
    Component::OnDestroy();
}

void FilteredUnitView::Populate(const std::vector<const UnitTypeConfig*>& unitTypes,
                                const UnitCardConfig& unitCardConfig, bool allUnlocked,
                                UnitIntFunction newGetMaxCreatureAttempts, UnitIntFunction newGetCreatureAttemptsLeft,
                                UnitCostFunction newGetPlayWithExhaustedUnitCost, UnitIntFunction newGetLineupIndex) {
    Populate(unitTypes, unitCardConfig, allUnlocked, std::move(newGetMaxCreatureAttempts),
             std::move(newGetCreatureAttemptsLeft), std::move(newGetPlayWithExhaustedUnitCost),
             std::move(newGetLineupIndex), CollectionLayout{});
}

void FilteredUnitView::Populate(const std::vector<const UnitTypeConfig*>& unitTypes,
                                const UnitCardConfig& unitCardConfig, bool allUnlocked,
                                UnitIntFunction newGetMaxCreatureAttempts, UnitIntFunction newGetCreatureAttemptsLeft,
                                UnitCostFunction newGetPlayWithExhaustedUnitCost, UnitIntFunction newGetLineupIndex,
                                const CollectionLayout& layout) {
    getMaxCreatureAttempts = std::move(newGetMaxCreatureAttempts);
    getCreatureAttemptsLeft = std::move(newGetCreatureAttemptsLeft);
    getPlayWithExhaustedUnitCost = std::move(newGetPlayWithExhaustedUnitCost);
    getLineupIndex = std::move(newGetLineupIndex);
    // These raw pointers refer to cards that may be released below, so the list is emptied first
    // and refilled as cards are set up.
    selectableUnitCards.clear();
    ClearUnitSlots();

    const Node* blueprint =
        unitCardBlueprintOverride ? unitCardBlueprintOverride.Get() : menuSetup->unitCardMedium2.Get();
    if (cardBlueprint.Get() != blueprint) {
        // Cards of another template are not taken over.
        ClearUnitCards();
    }
    UserProgressionData& player = userProgression->userProgressionData;
    std::vector<Ref<UnitCard>> cards;
    std::vector<Ref<UnitCardCollectionContainer>> containers;
    if (layout.cache != nullptr) {
        // The cells are the cache's: nothing is reused by place.
        ClearUnitCards();
    }
    // In this mode every card is released before the layout is built, so nothing is reused by
    // place. The layout is adapted before the loop because new pages are arranged from its
    // results.
    if (usePagination) {
        ClearForPagination();
        AdaptLayoutForPagination(unitTypes.size());
    }
    // Stored after the clears above, because ClearUnitCards returns cards to the pool of the
    // template held here. Set any earlier, it would send old cards to the wrong pool.
    cardBlueprint = const_cast<Node*>(blueprint);
    const bool longPressAllowed = !IsShowingWorldTutorial(menuSystems);
    engine::RectTransform* list = ListArea();
    for (size_t i = 0; i < unitTypes.size(); ++i) {
        // A null unit is logged and skipped while the index runs on, so later units keep the page,
        // neighbours and config that belong to their own index.
        const UnitTypeConfig* unit = unitTypes[i];
        if (unit == nullptr) {
            GrixLogger::LogError("Missing UnitType");
            continue;
        }
        Node& parent = GetUnitCardRoot(i);
        UnitCard* card = nullptr;
        UnitCardCollectionContainer* container = nullptr;
        if (layout.cache != nullptr) {
            // The cell is looked up by unit id, and its taps go to OnItemClicked just as those of
            // the view's own cards do.
            container = layout.cache->GetContainer(unit->id, parent, static_cast<int>(i),
                                                   Bind(this, [this](UnitCard* tapped) { OnItemClicked(tapped); }));
            if (container == nullptr) {
                continue;
            }
        } else {
            // The card at this place is taken over where it stands; only new places get a card from the pool.
            card = AllocateUnitCard(i, parent, blueprint);
            if (card == nullptr) {
                continue;
            }
        }
        UnitCardConfig options = unitCardConfig;
        options.unit = unit;
        options.collected = allUnlocked || player.units.GetUnitProgress(unit->id) != nullptr;
        // Attempts and lineup index are passed as functions the card can ask again, whereas the
        // cost below is worked out once and stays as it was at this population.
        options.getMaxCreatureAttempts = BindToUnit(getMaxCreatureAttempts, unit->id);
        options.getCreatureAttemptsLeft = BindToUnit(getCreatureAttemptsLeft, unit->id);
        options.getLineupIndex = BindToUnit(getLineupIndex, unit->id);
        if (getPlayWithExhaustedUnitCost) {
            options.playWithExhaustedUnitCost = getPlayWithExhaustedUnitCost(unit->id);
        }
        if (layout.collectionScreenBackground) {
            options.neighborsCollected = NeighboursAt(player, unitTypes, layout.unitsToLeft, layout.unitsToRight, i);
        }
        // Set only during the overload that takes unit configs; it gives each card the exact
        // config at its place and not just the type.
        if (unitConfigsByPlace != nullptr && i < unitConfigsByPlace->size()) {
            options.unitConfig = (*unitConfigsByPlace)[i];
        }
        // Only ever switches the mark on: a boost already set by the caller's config stays when no
        // stat is modified.
        if (UIUtils::GetModifiedStat(*unit, unitStatModifiers, *menuSetup)) {
            options.boosted = true;
        }
        options.showIdolSlots = true;
        // The caller's wish counts only while the world tutorial is not showing.
        options.longPressToOpenUnitProfile = unitCardConfig.longPressToOpenUnitProfile && longPressAllowed;
        // A cell is finished here. It is held in its own list, and the steps below, such as
        // clipping and the selectable list, apply to the view's own cards.
        if (container != nullptr) {
            container->GetNode().SetActive(true);
            container->Init(player, *gameConfig, *menuSetup, options);
            containers.emplace_back(container);
            continue;
        }
        card->Init(player, *gameConfig, *menuSetup, options);
        // A card's model and plate are drawn beside the canvas: within a list they are cut at its edge as the card's
        // face is, or they would stand over whatever borders the list.
        card->ClipLook(list);
        cards.emplace_back(card);
        if (options.collected) {
            selectableUnitCards.push_back(card);
        }
    }
    // By now `unitCards` holds just the cards that were not taken over. Going from four units to
    // three, the fourth card is released here, and the new list then takes its place.
    ClearUnitCards();
    unitCards = std::move(cards);
    // A cell of the last population that this one leaves out gives its card back and hides.
    for (const Ref<UnitCardCollectionContainer>& old : unitContainers) {
        if (UnitCardCollectionContainer* alive = old.Get();
            alive != nullptr && std::ranges::find(containers, old) == containers.end()) {
            alive->Release();
            alive->GetNode().SetActive(false);
        }
    }
    unitContainers = std::move(containers);
}

void FilteredUnitView::Populate(const std::vector<UnitConfig>& unitConfigs, const UnitCardConfig& unitCardConfig,
                                bool allUnlocked, const std::vector<UnitStatModifier>* modifiers) {
    std::vector<UnitConfig> known;
    std::vector<const UnitTypeConfig*> unitTypes;
    for (const UnitConfig& unit : unitConfigs) {
        // Entries without a type are dropped from both lists together, so that an index means the
        // same unit in each.
        if (unit.unit != nullptr) {
            known.push_back(unit);
            unitTypes.push_back(unit.unit);
        }
    }
    // Points at a local list, so it is valid just for the call below and is reset right after it,
    // as are the modifiers.
    unitConfigsByPlace = &known;
    unitStatModifiers = modifiers;
    // The empty functions also replace callbacks left from an earlier population.
    Populate(unitTypes, unitCardConfig, allUnlocked, {}, {}, {}, {});
    unitConfigsByPlace = nullptr;
    unitStatModifiers = nullptr;
}

UnitCardBg::NeighborsUnlocked FilteredUnitView::NeighboursAt(const UserProgressionData& player, const UnitList& units,
                                                             const UnitList* left, const UnitList* right,
                                                             size_t index) {
    // Places before the start or past the end, and a missing list, give null. The index is signed
    // so that `i - kColumns - 1` can go below zero instead of wrapping round.
    const auto at = [](const UnitList* list, long place) -> const UnitTypeConfig* {
        return list != nullptr && place >= 0 && place < static_cast<long>(list->size())
                   ? (*list)[static_cast<size_t>(place)]
                   : nullptr;
    };
    const long i = static_cast<long>(index);
    UnitCardBg::NeighborsUnlocked n;
    // Without side lists the units are one list laid out in rows of four. For index 5 the places
    // read are 0 and 2 above, 4 and 6 beside, and 8, 9 and 10 below.
    if (left == nullptr && right == nullptr) {
        constexpr long kColumns = 4;
        n = UnitCardBg::NeighborsUnlocked::Make(
            player, i > kColumns ? at(&units, i - kColumns - 1) : nullptr,
            i >= kColumns ? at(&units, i - kColumns + 1) : nullptr, i >= 1 ? at(&units, i - 1) : nullptr, at(&units, i),
            at(&units, i + 1), at(&units, i + kColumns - 1), at(&units, i + kColumns), at(&units, i + kColumns + 1));
        // The first row has nothing above it, and its upper corners count as unlocked. The column
        // checks must follow, as they take back the corner on an outer edge: index 0 ends with
        // `tl` false and `tr` true.
        if (i < kColumns) {
            n.tl = true;
            n.tr = true;
        }
        // In a flat list the place before a row's first card is the end of the row above, such as
        // 3 for index 4, so the left side is cleared.
        if (i % kColumns == 0) {
            n.l = n.tl = n.bl = false;
        }
        // Likewise the place after index 3 is 4, which starts the next row and is no neighbour to
        // the right.
        if (i % kColumns == kColumns - 1) {
            n.r = n.br = n.tr = false;
        }
        return n;
    }
    // With side lists, each list is a column and the index is the row, so the neighbours are rows
    // i - 1, i and i + 1 of the columns beside it.
    n = UnitCardBg::NeighborsUnlocked::Make(player, i > 0 ? at(left, i - 1) : nullptr,
                                            i > 0 ? at(right, i - 1) : nullptr, at(left, i), at(&units, i),
                                            at(right, i), at(left, i + 1), at(&units, i + 1), at(right, i + 1));
    if (i == 0) {
        n.tl = true;
        n.tr = true;
    }
    // A missing column is an outer edge. This comes after the first-row case so that its corners
    // are cleared again.
    if (left == nullptr) {
        n.l = n.tl = n.bl = false;
    }
    if (right == nullptr) {
        n.r = n.br = n.tr = false;
    }
    return n;
}

void FilteredUnitView::Populate(const std::vector<UnitSlotData>& slots, bool hideInvalidUnits,
                                const std::vector<std::string>& assetGroups, UnitIntFunction newGetMaxCreatureAttempts,
                                UnitIntFunction newGetCreatureAttemptsLeft,
                                UnitCostFunction newGetPlayWithExhaustedUnitCost, CrestType newCrestType,
                                const Encounter* newEncounter, UnitIntFunction newGetLineupIndex, bool hideRedDot) {
    getMaxCreatureAttempts = std::move(newGetMaxCreatureAttempts);
    getCreatureAttemptsLeft = std::move(newGetCreatureAttemptsLeft);
    getPlayWithExhaustedUnitCost = std::move(newGetPlayWithExhaustedUnitCost);
    getLineupIndex = std::move(newGetLineupIndex);
    crestType = newCrestType;
    encounter = newEncounter;

    // Slots are kept only if their number matches and the parents hold exactly that many nodes.
    // Anything else, such as cards left from another Populate, leads to a full rebuild.
    if (unitSlots.size() != slots.size() || GetNumInstantiatedCreatures() != static_cast<int>(slots.size())) {
        ClearUnitCards();
        ClearUnitSlots();
        if (unitCardPageRoot && usePagination) {
            // Taken out at once, so that the pages are made afresh below.
            RenderUtil::DestroyChildrenAndUnparent(unitCardPageRoot.Get());
        }
        RenderUtil::DestroyChildren(unitCardsGrid.Get(), true);
        if (usePagination) {
            // Has to precede the loop, since GetUnitCardRoot arranges each new page by the rows
            // and alignment set here.
            AdaptLayoutForPagination(slots.size());
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            UnitSlot* slot = RenderUtil::InstantiateBlueprint<UnitSlot>(unitSlot.Get(), &GetUnitCardRoot(i));
            // Subscribed once when the slot is made; slots reused by a later call keep these and
            // are not subscribed again.
            slot->onSlotClicked.Subscribe(this, &FilteredUnitView::OnSlotClicked);
            slot->onLockedSlotClicked.Subscribe(this, &FilteredUnitView::OnLockedSlotClicked);
            unitSlots.emplace_back(slot);
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        // Runs for new and reused slots alike. The data is written first because InitSlot reads it
        // from the slot, and a slot without an asset group of its own gets an empty name.
        unitSlots[i]->Data() = slots[i];
        InitSlot(*unitSlots[i], i < assetGroups.size() ? assetGroups[i] : std::string(), hideInvalidUnits, hideRedDot);
    }
}

// Sets up a slot from its own data and the callbacks, crest and encounter stored by the last
// Populate. A slot without a unit gets no callbacks and no cost, as there is no id to ask about.
void FilteredUnitView::InitSlot(UnitSlot& slot, const std::string& assetGroup, bool hideInvalidUnits, bool hideRedDot) {
    const UnitSlotData& data = slot.Data();
    const std::string unitId = data.unit != nullptr ? data.unit->id : std::string();
    std::optional<ItemAmountConfig> cost;
    if (data.unit != nullptr && getPlayWithExhaustedUnitCost) {
        cost = getPlayWithExhaustedUnitCost(unitId);
    }
    const bool unit = data.unit != nullptr;
    slot.Init(*menuSetup, *userProgression, *gameConfig, data.isAllowedToSwitchUnit, false, hideInvalidUnits, true,
              assetGroup, data.allowClickOnUnit, unit ? BindToUnit(getMaxCreatureAttempts, unitId) : nullptr,
              unit ? BindToUnit(getCreatureAttemptsLeft, unitId) : nullptr, cost, crestType, encounter,
              unit ? BindToUnit(getLineupIndex, unitId) : nullptr, hideRedDot);
    // A slot's card is cut at the list's edge as a card of the view's own is.
    if (UnitCard* card = slot.GetUnitCard()) {
        card->ClipLook(ListArea());
    }
}

engine::RectTransform* FilteredUnitView::ListArea() const {
    // Gives the area of the scroll view that encloses this one, or null when there is none.
    engine::ScrollView* list = GetNode().GetComponentInParent<engine::ScrollView>(true);
    return list != nullptr ? &list->GetNode().GetRect() : nullptr;
}

// Swaps the unit in the first slot with the same unit element and then stops; if no slot matches,
// nothing changes, the stored encounter included.
void FilteredUnitView::Replace(const UnitSlotData& newUnit, const std::string& assetGroup,
                               const Encounter* newEncounter) {
    std::vector<UnitSlot*> slots;
    for (Node* parent : CardParents()) {
        for (UnitSlot* slot : parent->GetComponentsInChildren<UnitSlot>(true)) {
            slots.push_back(slot);
        }
    }
    for (UnitSlot* slot : slots) {
        if (slot->GetUnitElement() != newUnit.unitElement) {
            continue;
        }
        if (UnitCard* card = slot->GetUnitCard()) {
            // The old card's group is unloaded before the slot is set up with the new one, while
            // the card can still name it.
            GrixAssets::UnloadAssetBundleGroup(card->GetAssetBundleGroup());
        }
        slot->Data() = newUnit;
        // InitSlot reads the encounter from the view, so it is stored before that call.
        encounter = newEncounter;
        InitSlot(*slot, assetGroup, false, true);
        return;
    }
}

std::vector<UnitCard*> FilteredUnitView::GetUnitCards() const {
    std::vector<UnitCard*> cards;
    for (const Ref<UnitCard>& card : unitCards) {
        if (card) {
            cards.push_back(card.Get());
        }
    }
    // Cells hold a card only while they are in sight.
    for (const Ref<UnitCardCollectionContainer>& container : unitContainers) {
        if (UnitCard* card = container ? container->GetUnitCard() : nullptr) {
            cards.push_back(card);
        }
    }
    return cards;
}

std::vector<UnitSlot*> FilteredUnitView::GetUnitSlots() const {
    std::vector<UnitSlot*> slots;
    for (const Ref<UnitSlot>& slot : unitSlots) {
        if (slot) {
            slots.push_back(slot.Get());
        }
    }
    return slots;
}

// Compares the config pointers and returns the first match. A unit whose cell is out of sight has
// no card and gives null.
UnitCard* FilteredUnitView::GetUnitCard(const UnitTypeConfig* unit) const {
    for (UnitCard* card : GetUnitCards()) {
        if (card->GetUnit() == unit) {
            return card;
        }
    }
    return nullptr;
}

std::vector<UnitCard*> FilteredUnitView::GetAllUnitCards() const {
    // Cards and cells take precedence; the slots are asked only when the view holds neither.
    if (!unitCards.empty() || !unitContainers.empty()) {
        return GetUnitCards();
    }
    std::vector<UnitCard*> cards;
    for (const UnitSlot* slot : GetUnitSlots()) {
        if (UnitCard* card = slot->GetUnitCard()) {
            cards.push_back(card);
        }
    }
    return cards;
}

UnitSlot* FilteredUnitView::GetSlotForUnit(UnitElement element) const {
    // Relies on the slots standing in lineup order, since the element's lineup index is used as
    // the place in the list. An index outside it gives null.
    const int index = LineupUtil::GetLineupIndex(element);
    return index >= 0 && index < static_cast<int>(unitSlots.size()) ? unitSlots[index].Get() : nullptr;
}

// Counts the direct children of the card parents whatever they are, which is how Populate notices
// nodes that do not match its slots.
int FilteredUnitView::GetNumInstantiatedCreatures() const {
    int count = 0;
    for (const Node* parent : CardParents()) {
        count += parent->ChildCount();
    }
    return count;
}

void FilteredUnitView::Refresh() {
    for (UnitCard* card : GetAllUnitCards()) {
        card->RefreshUnit(*gameConfig, true);
    }
}

void FilteredUnitView::OnUnitChanged(const UnitTypeConfig* unit) {
    if (unit == nullptr) {
        return;
    }
    for (UnitCard* card : GetAllUnitCards()) {
        // Compares ids and not pointers, so a card showing another config object of the same unit
        // is refreshed too.
        if (card->GetUnit() != nullptr && card->GetUnit()->id == unit->id) {
            card->RefreshUnit(*gameConfig, false);
        }
    }
}

void FilteredUnitView::ForceUnitCardsNotToUpdate() {
    // Covers the view's own cards and those in cells, but not cards inside slots.
    for (UnitCard* card : GetUnitCards()) {
        card->doUpdate = false;
    }
}

void FilteredUnitView::UpdateUnitAnimationStates() {
    for (Node* parent : CardParents()) {
        // Searches the nodes under the card parents instead of the held lists, so cards within
        // slots are reached as well.
        for (UnitCardCollectionContainer* container : parent->GetComponentsInChildren<UnitCardCollectionContainer>()) {
            container->UpdateAnimationState();
        }
        for (UnitCard* card : parent->GetComponentsInChildren<UnitCard>()) {
            card->UpdateAnimationState();
        }
    }
}

void FilteredUnitView::SetAutoUpdateExhaust(bool enabled) {
    for (UnitCard* card : GetAllUnitCards()) {
        card->autoUpdateExhaust = enabled;
    }
}

// Drops the cards and slots altogether, but cells merely give up their cards and stay listed, so
// that the next Populate can reuse or hide them.
void FilteredUnitView::ReleaseUnitViews() {
    ClearUnitCards();
    ClearUnitSlots();
    for (const Ref<UnitCardCollectionContainer>& container : unitContainers) {
        if (UnitCardCollectionContainer* alive = container.Get()) {
            alive->Release();
        }
    }
}

void FilteredUnitView::ClearUnitCards() {
    // Only the view's own cards: a cell's card goes back to the pool with its cell.
    for (const Ref<UnitCard>& held : unitCards) {
        UnitCard* card = held.Get();
        if (card == nullptr) {
            continue;
        }
        // The unit's view and the clipping area are taken off first, so that the pool's next user
        // does not receive a card still tied to this list.
        card->ReleaseUnitView();
        card->ClipLook(nullptr);
        // A card can go back only if pooling is on and its template is still known, because the
        // pool is chosen by template; otherwise it is destroyed.
        if (UiElementBlueprintPool<UnitCard>::IsDisabled() || !cardBlueprint) {
            card->Clear();
            card->GetNode().Destroy();
        } else {
            UiElementBlueprintPool<UnitCard>::Release(card, cardBlueprint.Get());
        }
    }
    unitCards.clear();
}

void FilteredUnitView::ClearUnitSlots() {
    for (UnitSlot* slot : GetUnitSlots()) {
        if (UnitCard* card = slot->GetUnitCard()) {
            // Has to happen before the slot's node is destroyed, which takes the card with it.
            card->ReleaseUnitView();
            // The card goes with its slot; its plate is the plate pool's.
            card->TryReleaseBasePlate();
        }
        slot->GetNode().Destroy();
    }
    unitSlots.clear();
}

void FilteredUnitView::OnItemClicked(UnitCard* card) {
    // Listeners hear of each click, whether or not the popup opens. The popup also needs the
    // setting, the menu systems and a unit config on the card.
    onUnitClicked(card);
    if (!openInfoOnClick || menuSystems == nullptr || !card->GetUnitConfig()) {
        return;
    }
    // If the lock is not obtained, the popup part of the click is dropped. Without a semaphore
    // nothing limits it.
    if (viewSemaphore != nullptr && !viewSemaphore->Lock()) {
        return;
    }
    // Copied to a local so that the callback holds the semaphore itself and does not depend on
    // this view.
    ViewSemaphore* semaphore = viewSemaphore;
    std::function<void()> onBack;
    if (semaphore != nullptr) {
        onBack = [semaphore] { semaphore->Release(); };
    }
    if (UnitInfoPopup* popup = menuSystems->GetUnitInfoPopup()) {
        popup->Show(*card->GetUnitConfig(), card->GetNode().FindRect(), std::move(onBack), card->GetAssetBundleGroup());
    } else if (semaphore != nullptr) {
        // With no popup there is no back callback to release the lock, so it is released here;
        // otherwise later clicks could not obtain it.
        semaphore->Release();
    }
}

void FilteredUnitView::OnSlotClicked(UnitSlot* slot) {
    onSlotClicked(slot);
}

void FilteredUnitView::OnLockedSlotClicked(UnitSlot* slot) {
    onLockedSlotClicked(slot);
}

}  // namespace grix
