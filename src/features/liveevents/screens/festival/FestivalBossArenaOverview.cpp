/*
 * Shows a festival phase's boss ladders, one page per world, in a pager that scrolls from world to
 * world. The pager builds the pages and gives the phase's data to the one scrolled to. That page
 * fills its elements, scrolls to the boss that matters and, update by update, replays what the
 * last fight changed. State kept in the menu systems carries that fight across a rebuild of the
 * arena, and a view semaphore makes the replay's steps wait for each other. Both classes need Init
 * before Show.
 */
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/festival/FestivalPlayerPanel.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

// A world page

void FestivalBossArenaOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, panelSection, elementRoot, elementTemplate, scrollView, worldScoreText, headerText,
                boostedCreatureWidget);
}

void FestivalBossArenaOverviewMenu::Init(const MenuReference& reference) {
    menuReference = reference;
    elementTemplate->SetActive(false);
    if (panelSection) {
        panelSection->Init(reference, assetBundleGroup);
    }
    if (boostedCreatureWidget && reference.menuSetup != nullptr) {
        boostedCreatureWidget->Init(*reference.menuSetup, reference.universe);
    }
}

// Belongs to the menu systems, not to the page, so it outlives a rebuilt arena. The pointer is not
// tested here: Show does that before its first use.
FestivalEventState& FestivalBossArenaOverviewMenu::State() const {
    return menuReference.menuSystems->states.festival;
}

// Takes a view index, counted from the top of the ladder, not a data index. Out of range, or
// before the elements are built, it gives null.
FestivalBossArenaOverviewElement* FestivalBossArenaOverviewMenu::ElementAt(int viewIndex) const {
    return viewIndex >= 0 && viewIndex < static_cast<int>(bossElements.size())
               ? bossElements[static_cast<size_t>(viewIndex)]
               : nullptr;
}

// Fills the page for one world and makes it visible. Without data or menu systems it returns
// before it changes anything. On a page already in use the elements are reused and the record of
// the last fight is read anew.
void FestivalBossArenaOverviewMenu::Show(std::shared_ptr<FestivalBossArenaPhaseViewData> data, int world,
                                         std::shared_ptr<LiveEventProgressionData> event) {
    if (data == nullptr || menuReference.menuSystems == nullptr) {
        return;
    }
    if (event != nullptr && panelSection) {
        panelSection->SetupIfChanged(PanelSection::FestivalBossArenaOverviewDisplayLocation, event);
    }
    lastPlayedBossInfo.reset();
    lastPlayedElementIndex.reset();
    festivalEvent = std::move(event);
    worldIndex = world;
    const std::optional<FestivalEventLastPlayedBossInfo>& played = State().lastPlayedBossInfo;
    // Only the page on which the fight took place takes the record: a fight in world 1 leaves the
    // pages of worlds 0 and 2 with nothing to replay.
    if (played && played->phase == data->phaseIndex && played->world == worldIndex) {
        lastPlayedBossInfo = played;
    }
    SetupMenu(data);
    GetNode().SetActive(true);
    ScrollToActiveElement();
    cachedPhaseViewData = std::move(data);
}

// Runs on each Show and again when OnFrame finds newer records. Elements are built when their
// number is wrong and otherwise only set up again. worldIndex and lastPlayedBossInfo must be set
// beforehand.
void FestivalBossArenaOverviewMenu::SetupMenu(const std::shared_ptr<FestivalBossArenaPhaseViewData>& data) {
    if (static_cast<int>(bossElements.size()) != kElements) {
        for (FestivalBossArenaOverviewElement* element : bossElements) {
            element->GetNode().Destroy();
        }
        // Slots are filled through DataToView, not in order, so the list gets its full size first.
        // DataToView must give each index below kElements a slot of its own, for the sibling loop
        // dereferences them all.
        bossElements.assign(kElements, nullptr);
        for (int dataIndex = 0; dataIndex < kElements; ++dataIndex) {
            auto* element = RenderUtil::InstantiateBlueprint<FestivalBossArenaOverviewElement>(elementTemplate.Get(),
                                                                                               elementRoot.Get());
            if (element == nullptr) {
                bossElements.clear();
                return;
            }
            element->GetNode().SetActive(true);
            element->Init(
                menuReference,
                Bind(this,
                     [this](int viewIndex, const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
                         OnBossPressed(viewIndex, encounter);
                     }),
                Bind(this, [this](Node& node) { FocusOn(node); }), assetBundleGroup);
            bossElements[static_cast<size_t>(DataToView(dataIndex))] = element;
        }
        // The big boss stands on top of the ladder.
        for (int viewIndex = 0; viewIndex < kElements; ++viewIndex) {
            bossElements[static_cast<size_t>(viewIndex)]->GetNode().SetSiblingIndex(viewIndex);
        }
    }

    // Data counts a world's bosses from the first one up, the view from the top down. Were
    // kElements 3, the bosses 0, 1 and 2 of world 0 would stand in slots 2, 1 and 0.
    activeElementIndex = DataToView(data->GetLastUnlockedIndex(worldIndex));
    transitionToUnlocked = false;
    if (lastPlayedBossInfo) {
        // Both sides are view indices: despite its name, lastUnlockedDataIndex is written from
        // activeElementIndex in StoreLastPlayed. Slot 2 then and slot 1 now, for instance, means
        // that a boss was unlocked since, which asks for the transition.
        transitionToUnlocked = activeElementIndex != lastPlayedBossInfo->lastUnlockedDataIndex;
        lastPlayedElementIndex = lastPlayedBossInfo->index;
    }

    // The phase's bosses lie world after world in one list, kElements for each. With kElements at
    // 3, world 1 reads the indices 3 to 5.
    const int first = kElements * worldIndex;
    for (int dataIndex = first; dataIndex < first + kElements; ++dataIndex) {
        const int viewIndex = DataToView(dataIndex);
        FestivalBossArenaOverviewElement* element = ElementAt(viewIndex);
        const std::shared_ptr<FestivalBossViewData> boss =
            dataIndex < static_cast<int>(data->bosses.size()) ? data->bosses[static_cast<size_t>(dataIndex)] : nullptr;
        if (element == nullptr || boss == nullptr) {
            continue;
        }
        const bool played = lastPlayedBossInfo && lastPlayedBossInfo->index == viewIndex;
        const bool beingUnlocked = lastPlayedBossInfo && transitionToUnlocked && viewIndex == activeElementIndex;
        element->Setup(boss, played ? &*lastPlayedBossInfo : nullptr, viewIndex, beingUnlocked);
    }

    // While an unlock waits to be replayed, the marking stays on the boss just played, and
    // TryNextElement moves it later. Without a transition the active element is marked at once,
    // but only if its level is epic.
    const int markedIndex =
        transitionToUnlocked && lastPlayedElementIndex ? *lastPlayedElementIndex : activeElementIndex;
    if (FestivalBossArenaOverviewElement* marked = ElementAt(markedIndex)) {
        const std::shared_ptr<const FestivalBossViewData>& boss = marked->GetBossViewData();
        const bool epic = boss != nullptr && boss->activeLevel != nullptr && boss->activeLevel->rarity == Rarity::Epic;
        if (epic || transitionToUnlocked) {
            marked->SetupActiveElementContent(true, false);
        }
    }

    StringReplaceParameters score;
    score.AddParameter("score", std::to_string(data->GetWorldScore(worldIndex)));
    worldScoreText->SetText(LocalizationUtil::GetString("events/event_festival_score", score));
    const Universe::World* world = menuReference.universe != nullptr
                                       ? menuReference.universe->GetWorld(data->phaseIndex + kElements * worldIndex)
                                       : nullptr;
    headerText->SetText(world != nullptr ? world->GetDisplayName() : std::string());
    if (boostedCreatureWidget) {
        const UnitTypeConfig* promoted = data->promotedCreatures.empty() ? nullptr : data->GetPromotedCreature();
        boostedCreatureWidget->GetNode().SetActive(promoted != nullptr);
        boostedCreatureWidget->Setup(promoted, assetBundleGroup);
    }
}

// The target is read only after both waits. If the replay has ended by then and cleared
// lastPlayedBossInfo, the view goes to the active element instead of the played one.
engine::Routine FestivalBossArenaOverviewMenu::DelayedScroll() {
    co_await engine::Wait::Until([this] { return GetNode().IsActiveInHierarchy(); });
    scrollView->SetVerticalPosition(1);
    co_await engine::Wait::Seconds(kScrollDelay);
    const int target = lastPlayedBossInfo ? lastPlayedBossInfo->index : activeElementIndex;
    if (FestivalBossArenaOverviewElement* element = ElementAt(target)) {
        FocusOn(element->GetNode(), kScrollSeconds);
    }
}

void FestivalBossArenaOverviewMenu::ScrollToActiveElement() {
    // A page made while its screen is still hidden scrolls once it shows.
    if (GetNode().IsActiveInHierarchy()) {
        StartRoutine(DelayedScroll());
    } else {
        scrollPending = true;
    }
}

// Starts the scroll put off while the page was hidden. The flag is cleared, so enabling the page
// again later does not repeat it.
void FestivalBossArenaOverviewMenu::OnEnable() {
    if (scrollPending) {
        scrollPending = false;
        StartRoutine(DelayedScroll());
    }
}

// Aims halfway between the scroll positions for the card's top and for its middle, then eases
// there. Positions 0.6 and 0.8 give 0.7, before the cap below.
void FestivalBossArenaOverviewMenu::FocusOn(Node& node, float duration) {
    const float top = UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), &node, UIUtils::FocusOn::TopLeft, 0);
    const float middle =
        UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), &node, UIUtils::FocusOn::Middle, 0);
    engine::ScrollView& scroll = *scrollView;
    float target = (top + middle) / 2;
    // A view shorter than a card and a half would cut the card's fight at its foot there: the card goes no lower
    // than where its foot meets the view's, and one taller than the view shows its top.
    const float room = scroll.GetRect().Height() - node.GetRect().Height();
    // A view 500 high and a card 400 high leave a room of 100, which becomes the offset for the
    // cap. A view 300 high gives -100, so the cap is the position of the card's top.
    const float footAtTheFoot =
        room >= 0 ? UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), &node, UIUtils::FocusOn::TopLeft, room)
                  : top;
    target = std::min(target, footAtTheFoot);
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), target, duration, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

// Puts the fight where the next Show for the same phase and world finds it. The active index goes
// along as the mark by which SetupMenu sees whether a boss was unlocked since. Without an element
// or data the earlier record stays.
void FestivalBossArenaOverviewMenu::StoreLastPlayed(int viewIndex) {
    FestivalBossArenaOverviewElement* element = ElementAt(viewIndex);
    if (element == nullptr || cachedPhaseViewData == nullptr) {
        return;
    }
    State().lastPlayedBossInfo = FestivalEventLastPlayedBossInfo{.phase = cachedPhaseViewData->phaseIndex,
                                                                 .world = worldIndex,
                                                                 .index = viewIndex,
                                                                 .lastUnlockedDataIndex = activeElementIndex,
                                                                 .festivalBossViewData = element->GetBossViewData()};
}

// Turns the pressed element's encounter into a battle for the world menu. The press does nothing
// if a needed part is missing or no battle can be made.
void FestivalBossArenaOverviewMenu::OnBossPressed(int viewIndex,
                                                  const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
    FestivalBossArenaOverviewElement* element = ElementAt(viewIndex);
    WorldMenu* shell =
        menuReference.menuSystems != nullptr ? MenuOf(menuReference.menuSystems->worldMenu, false) : nullptr;
    if (element == nullptr || encounter == nullptr || shell == nullptr || menuReference.userProgression == nullptr) {
        return;
    }
    std::shared_ptr<Encounter> battle = BossArenaEncounter::CreateEncounter(
        *encounter, menuReference.userProgression->userProgressionData, element->GetBossViewData());
    if (battle == nullptr) {
        return;
    }
    // Both callbacks store the fight, the first after closing the festival grounds, the second
    // before sending them back to the arena. They capture the view index, not the element, which
    // is looked up when they run.
    shell->ToPreGameMenu(
        std::move(battle), false,
        Bind(this,
             [this, viewIndex](std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>) {
                 if (FestivalGroundsMenu* grounds = menuReference.menuSystems->GetFestivalGroundsMenu(false)) {
                     grounds->Close();
                 }
                 StoreLastPlayed(viewIndex);
             }),
        Bind(this, [this, viewIndex] {
            // Stored before the arena is rebuilt, so that the new page replays the won fight.
            StoreLastPlayed(viewIndex);
            // The pager writes lastOpenWorld on each scroll, so this leads back to the world that
            // was last on view.
            const FestivalEventState& state = State();
            if (FestivalGroundsMenu* grounds = menuReference.menuSystems->GetFestivalGroundsMenu(false)) {
                grounds->ToBossArena(state.lastOpenPhase, state.lastOpenWorld);
            }
        }));
}

// A refresh is due when the player's records hold the event in another object or the cached view
// data no longer validates. An event that is not found leaves the page as it is.
void FestivalBossArenaOverviewMenu::OnFrame() {
    if (festivalEvent != nullptr && cachedPhaseViewData != nullptr && menuReference.userProgression != nullptr) {
        const UserProgressionData& player = menuReference.userProgression->userProgressionData;
        const std::shared_ptr<LiveEventProgressionData> current =
            player.liveEvents.GetLiveEvent(festivalEvent->liveEventId, false);
        if (current != nullptr && (current != festivalEvent || !cachedPhaseViewData->Validate(player))) {
            // A sync replaced the records: the page draws them afresh.
            festivalEvent = current;
            std::shared_ptr<FestivalBossArenaPhaseViewData> fresh =
                FestivalBossArenaDataParser::ParseLiveEventData(current, cachedPhaseViewData->phaseIndex, player);
            // If parsing yields nothing, the old drawing and cache stay, and a cache that still
            // fails Validate is tried again on the next frame.
            if (fresh != nullptr) {
                SetupMenu(fresh);
                cachedPhaseViewData = std::move(fresh);
            }
        }
    }
    // Set anew on each frame of loading, so the delay is still whole when loading ends.
    if (Loader::IsLoading()) {
        sequenceDelay = kLoadingDelay;
    }
}

// The pager calls this for its current page. The elements are built only after Show has tested
// menuSystems, so past this check the sequence may use that pointer untested.
void FestivalBossArenaOverviewMenu::ManualUpdate() {
    ViewSemaphore* semaphore = menuReference.viewSemaphore;
    if (Loader::IsLoading() || bossElements.empty() || semaphore == nullptr) {
        return;
    }
    RunSequenceStep(*semaphore);
    // The buttons come after the sequence step, so they follow the lock as that step left it.
    for (FestivalBossArenaOverviewElement* element : bossElements) {
        element->UpdateButtonInteractability(*semaphore);
    }
}

// Goes through the whole chain on each update. Steps test the semaphore here or are handed it, so
// one that keeps it locked holds back those behind it until it is released. The order of the calls
// is thus the order of the replay: rewards and score first, then the unlocking, the chest last.
void FestivalBossArenaOverviewMenu::RunSequenceStep(ViewSemaphore& semaphore) {
    // The pause is made by passing the delay to the lock's release. If the lock is taken already,
    // sequenceDelay stays set for the next update.
    if (sequenceDelay > 0 && semaphore.Lock()) {
        semaphore.Release(sequenceDelay);
        sequenceDelay = 0;
    }
    FestivalGroundsMenu* grounds = menuReference.menuSystems->GetFestivalGroundsMenu(false);
    WorldMenu* shell = MenuOf(menuReference.menuSystems->worldMenu, false);
    PopupsController* popups = shell != nullptr ? &shell->GetPopupsController() : nullptr;
    AModal* owner = grounds != nullptr ? grounds->GetModal() : nullptr;
    FestivalBossArenaOverviewElement* played = lastPlayedElementIndex ? ElementAt(*lastPlayedElementIndex) : nullptr;

    if (popups != nullptr && festivalEvent != nullptr && !semaphore.IsLocked()) {
        popups->TriggerClaimBossReward(*festivalEvent, owner, nullptr);
    }
    if (played != nullptr) {
        played->TryCountUpScore(semaphore);
    }
    if (grounds != nullptr && grounds->GetPlayerPanel() != nullptr) {
        grounds->GetPlayerPanel()->UpdateChangedValues(semaphore);
    }
    if (popups != nullptr && festivalEvent != nullptr && !semaphore.IsLocked()) {
        popups->TriggerShowClaimMilestoneReward(*festivalEvent, owner, nullptr);
    }
    if (popups != nullptr && festivalEvent != nullptr && !semaphore.IsLocked()) {
        popups->TriggerDailyRewardsChanged(*festivalEvent, owner);
    }
    if (played != nullptr) {
        played->TryUnlockNextBoss(semaphore);
    }
    TryNextElement(semaphore);
    if (popups != nullptr && festivalEvent != nullptr && !semaphore.IsLocked()) {
        popups->TriggerShowChestAvailable(*festivalEvent, owner);
    }
    FestivalEventState& state = State();
    // The lock can be had here only if no step above kept it. Clearing the shared record keeps the
    // next Show from replaying the fight again. A page whose own copy is empty clears it too.
    if (state.lastPlayedBossInfo && semaphore.Lock()) {
        // The replay is over: the page is at rest from now on.
        state.lastPlayedBossInfo.reset();
        lastPlayedBossInfo.reset();
        semaphore.Release();
    }
}

// View index 0 is the top of the ladder, with no boss above it to unlock. Lock stands last in the
// test, so it is taken only when there is work; from there each path has to release it, or the
// sequence stands still.
void FestivalBossArenaOverviewMenu::TryNextElement(ViewSemaphore& semaphore) {
    if (!transitionToUnlocked || !lastPlayedElementIndex || *lastPlayedElementIndex <= 0 || !semaphore.Lock()) {
        return;
    }
    if (FestivalBossArenaOverviewElement* played = ElementAt(*lastPlayedElementIndex)) {
        played->SetupActiveElementContent(false, false);
    }
    FestivalBossArenaOverviewElement* next = ElementAt(activeElementIndex);
    if (next == nullptr) {
        transitionToUnlocked = false;
        semaphore.Release();
        return;
    }
    // The lock is held until the element reports back. transitionToUnlocked is cleared before the
    // release, so that no later update starts the same unlock again.
    next->TryUnlock(Bind(this, [this, next, semaphore = &semaphore] {
        next->SetupActiveElementContent(true, true);
        transitionToUnlocked = false;
        semaphore->Release();
    }));
}

// A replay cut short may still hold the semaphore, which does not belong to the page, so it is let
// go here. Elements and cached data stay for the next Show.
void FestivalBossArenaOverviewMenu::Close() {
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    if (menuReference.viewSemaphore != nullptr) {
        menuReference.viewSemaphore->ReleaseIfLocked();
    }
    lastPlayedBossInfo.reset();
    lastPlayedElementIndex.reset();
    GetNode().SetActive(false);
}

// The data must have the world's first boss unlocked and free of campaign locks, and the bottom
// element must show it so: the data alone does not tell what is on screen.
bool FestivalBossArenaOverviewMenu::IsFirstBossUnlocked() const {
    if (cachedPhaseViewData == nullptr || cachedPhaseViewData->bosses.size() <= 1 || bossElements.size() <= 1) {
        return false;
    }
    const size_t first = static_cast<size_t>(kElements * worldIndex);
    const std::shared_ptr<FestivalBossViewData>& boss =
        first < cachedPhaseViewData->bosses.size() ? cachedPhaseViewData->bosses[first] : nullptr;
    const FestivalBossArenaOverviewElement* bottom = ElementAt(kElements - 1);
    return boss != nullptr && boss->isUnlocked && boss->lockedByCampaignProgress == nullptr && bottom != nullptr &&
           bottom->ShowsUnlockedContent();
}

// Takes the second boss being unlocked as the sign that the first is defeated; no score is read.
// With kElements at 3, world 1 tests data index 4 and view slot 1.
bool FestivalBossArenaOverviewMenu::IsFirstBossDefeatedAndNextUnlocked() const {
    if (cachedPhaseViewData == nullptr || cachedPhaseViewData->bosses.size() <= 1 || bossElements.size() <= 1) {
        return false;
    }
    const size_t second = static_cast<size_t>(kElements * worldIndex + 1);
    const std::shared_ptr<FestivalBossViewData>& boss =
        second < cachedPhaseViewData->bosses.size() ? cachedPhaseViewData->bosses[second] : nullptr;
    const FestivalBossArenaOverviewElement* element = ElementAt(kElements - 2);
    return boss != nullptr && boss->isUnlocked && boss->lockedByCampaignProgress == nullptr && element != nullptr &&
           element->ShowsUnlockedContent();
}

// The pager

void FestivalBossArenaOverviewContainer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementRoot, worldSwitcher, content, viewport, pageTemplate);
}

void FestivalBossArenaOverviewContainer::Init(const MenuReference& reference) {
    menuReference = reference;
    pageTemplate->SetActive(false);
}

// Prepares the pages but fills none: a page gets its data in OnScrolled, the callback given to the
// switcher. Until that runs, doUpdate keeps ManualUpdate from driving a reused page.
void FestivalBossArenaOverviewContainer::Show(std::shared_ptr<FestivalBossArenaPhaseViewData> data, int world,
                                              std::shared_ptr<LiveEventProgressionData> event) {
    if (data == nullptr) {
        return;
    }
    doUpdate = false;
    // Pages are kept while the phase and its number of worlds stay the same. The comparison has to
    // come before phaseViewData is replaced below.
    const bool samePhase = phaseViewData != nullptr && phaseViewData->phaseIndex == data->phaseIndex &&
                           static_cast<int>(menues.size()) == data->GetNumWorlds();
    phaseViewData = std::move(data);
    currentWorldIndex = world;
    mainEvent = std::move(event);
    if (!samePhase) {
        for (FestivalBossArenaOverviewMenu* page : menues) {
            page->GetNode().Destroy();
            page->GetNode().SetParent(nullptr);
        }
        menues.clear();
        for (int index = 0; index < phaseViewData->GetNumWorlds(); ++index) {
            auto* page =
                RenderUtil::InstantiateBlueprint<FestivalBossArenaOverviewMenu>(pageTemplate.Get(), elementRoot.Get());
            if (page == nullptr) {
                continue;
            }
            page->Init(menuReference);
            page->GetNode().SetActive(false);
            menues.push_back(page);
        }
    }
    worldSwitcher->Show(static_cast<int>(menues.size()), currentWorldIndex,
                        Bind(this, [this](int scrolled) { OnScrolled(scrolled); }));
}

// Shows the page scrolled to and makes it the one that ManualUpdate drives. The data kept here may
// be older than what the page fetched itself; the page's OnFrame then replaces it again.
void FestivalBossArenaOverviewContainer::OnScrolled(int world) {
    if (world < 0 || world >= static_cast<int>(menues.size())) {
        return;
    }
    menues[static_cast<size_t>(world)]->Show(phaseViewData, world, mainEvent);
    if (menuReference.menuSystems != nullptr) {
        menuReference.menuSystems->states.festival.lastOpenWorld = world;
    }
    currentWorldIndex = world;
    doUpdate = true;
}

FestivalBossArenaOverviewMenu* FestivalBossArenaOverviewContainer::CurrentPage() const {
    return currentWorldIndex >= 0 && currentWorldIndex < static_cast<int>(menues.size())
               ? menues[static_cast<size_t>(currentWorldIndex)]
               : nullptr;
}

void FestivalBossArenaOverviewContainer::ManualUpdate() {
    if (!doUpdate) {
        return;
    }
    if (FestivalBossArenaOverviewMenu* page = CurrentPage()) {
        page->ManualUpdate();
    }
}

// Compares on every frame but writes only what differs. A viewport 800 wide with three pages puts
// them at 0, 800 and 1600 and makes the content 2400 wide.
void FestivalBossArenaOverviewContainer::OnFrame() {
    // Every page is as large as the viewport, side by side, so that the switcher snaps from page to page.
    auto* view = viewport->GetComponent<RectTransform>();
    auto* holder = content->GetComponent<RectTransform>();
    if (view == nullptr || holder == nullptr || menues.empty()) {
        return;
    }
    const Vector2 size = view->Size();
    for (size_t index = 0; index < menues.size(); ++index) {
        auto* rect = menues[index]->GetNode().GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const Vector2 position(size.x * static_cast<float>(index), 0);
        if (rect->Size() != size || rect->AnchoredPosition() != position) {
            // Anchors that meet in one point keep the page from stretching with its parent, and
            // with the pivot in the same corner the position counts from there.
            rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            rect->SetPivot(Vector2(0, 1));
            rect->SetSize(Axis::Horizontal, size.x);
            rect->SetSize(Axis::Vertical, size.y);
            rect->SetAnchoredPosition(position);
        }
    }
    const float width = size.x * static_cast<float>(menues.size());
    if (holder->Size().x != width || holder->Size().y != size.y) {
        holder->SetSize(Axis::Horizontal, width);
        holder->SetSize(Axis::Vertical, size.y);
    }
}

// Closes each page, visited or not, but keeps them all, so a later Show of the same phase need not
// build them again.
void FestivalBossArenaOverviewContainer::Close() {
    for (FestivalBossArenaOverviewMenu* page : menues) {
        page->Close();
    }
    doUpdate = false;
    GetNode().SetActive(false);
}

// Asks the current page, and is false when the index has none.
bool FestivalBossArenaOverviewContainer::IsFirstBossOnCurrentMenuUnlocked() const {
    const FestivalBossArenaOverviewMenu* page = CurrentPage();
    return page != nullptr && page->IsFirstBossUnlocked();
}

bool FestivalBossArenaOverviewContainer::IsFirstBossOnCurrentMenuDefeatedAndNextUnlocked() const {
    const FestivalBossArenaOverviewMenu* page = CurrentPage();
    return page != nullptr && page->IsFirstBossDefeatedAndNextUnlocked();
}

}  // namespace grix
