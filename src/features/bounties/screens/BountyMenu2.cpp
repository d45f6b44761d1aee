/*
 * Runs the screen of one bounty lane, from opening it to starting a battle or claiming a finished
 * set's reward. Init must come first; Show then stores the lane's id and RefreshMenu opens the
 * modal and asks for the bounties, whose reply rebuilds tiers, sets and cards and starts the
 * scrolling and reward routines. From then on UpdateState runs each frame, refreshing the screen
 * when the live event or time slot changes and leaving when the lane is gone. Close parks the
 * cards in a hidden pool, from which the next build takes them.
 */
#include "features/bounties/screens/BountyMenu2.h"

#include <algorithm>
#include <ranges>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/schedules/SchedulerConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyTierElement.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

constexpr int kBackButtonDepth = 5;
constexpr int kToolTipDepth = 300;
constexpr int kBackdropDepth = 450;
constexpr float kFocusSeconds = 0.5f;
constexpr float kQaErrorSeconds = 10;
/// Every third villain of a tier is a boss.
constexpr int kVillainsPerBoss = 3;

// The lists are filled from the highest index down, so a logical index counts from the back. With
// five entries, index 0 gives position 4 and index 4 gives position 0. An index out of range is
// clamped to the nearest end: 7 gives position 0 and -1 gives position 4. An empty list gives
// null.
template <class T>
T* AtIndexFromEnd(const std::vector<T*>& list, int index) {
    if (list.empty()) {
        return nullptr;
    }
    const int position = std::max(0, static_cast<int>(list.size()) - 1 - index);
    return list[static_cast<size_t>(std::min(position, static_cast<int>(list.size()) - 1))];
}

/// The end of the current window of a scheduler: its slot's start and its open length.
DateTime WindowEnd(const SchedulerConfig& scheduler, DateTime now) {
    // A slot that started at 12:00 with a length of six hours ends at 18:00. When the schedule has
    // run past its last window the result can lie before `now`, which is why RefreshMenu compares
    // the two.
    return scheduler.GetCurrentSlotStartTime(now) + scheduler.GetSlotLength();
}

}  // namespace

void BountyMenu2::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, header, attemptsText, attemptsResetText, attemptsResetTimer, tierRoot, bountyTierBlueprint,
                bountySetElementBlueprint, bountyElementBlueprint, scroller, discoverableUnitsContainer,
                discoverableUnitsGroup, toolTip, backButton, loadingGroup, noConnectionGroup, eventDecorationRoot,
                cheatResetCooldownButton);
    GRIX_METHODS(archive, OnBackButton, OnShowToolTipButton, OnHideToolTipButton, OnCheatResetCooldownsButton);
}

// The references are kept as pointers, so the objects behind them must outlive the screen. `sound`
// and `newSettings` may be null: the sound calls are then skipped and cheat mode is off.
void BountyMenu2::Init(UserProgression& progression, MenuSystems& menus, const Universe& newUniverse,
                       const GameConfig& config, SoundPlayer* sound, Settings* newSettings, const MenuSetup& setup) {
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    menuSystems = &menus;
    universe = &newUniverse;
    gameConfig = &config;
    soundPlayer = sound;
    settings = newSettings;
    menuSetup = &setup;
    toolTip->SetActive(false);
    if (WorldMenu* worldMenu = menus.WorldMenu()) {
        // The screen is released while a battle loads; the world menu's entry then answers for nothing.
        const LifeToken life = Life();
        // The life token is tested before IsOpen, so the short circuit keeps the callback from
        // touching `this` once the screen is destroyed.
        worldMenu->RegisterPlayMenu(
            GetNode(), [life, this] { return life.IsAlive() && IsOpen(); }, Bind(this, &BountyMenu2::Close));
    }
}

bool BountyMenu2::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

void BountyMenu2::ShowQaError(const std::string& text) const {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowQaErrorNotification(text, kQaErrorSeconds);
    }
}

// Looks the record up by id on each call instead of keeping a pointer, so a lane that is dropped
// from the records is noticed. The result can be null and callers have to test it.
std::shared_ptr<BountyProgressionData> BountyMenu2::Lane(bool required) const {
    return userProgressionData->bounties.GetBounty(bountyProgressId, required);
}

// Showing

void BountyMenu2::Show(const std::string& id, std::function<void()> newOnBack) {
    // OnPlay sets this when a battle starts, to name the lane to return to. Now that a lane is
    // being shown the request is spent.
    menuSystems->states.bounties.bountyToShowDirectly.reset();
    onBack = std::move(newOnBack);
    // Has to be set before the calls below: the discoverable units, UpdateState and RefreshMenu
    // all find their lane through this id.
    bountyProgressId = id;

    RenderUtil::DestroyChildren(&*discoverableUnitsContainer);
    const int added = UIUtils::AddDiscoverableCreatures(*gameConfig, GameMode::Bounties, bountyProgressId,
                                                        *discoverableUnitsContainer, userProgressionData->loot,
                                                        *menuSetup, false, assetBundleGroup, -1, nullptr, false);
    discoverableUnitsGroup->SetActive(added > 0);

    // The forced pass skips the checks that would themselves call RefreshMenu, so the lane is
    // requested once here and not twice. If the lane is missing this pass just returns, and
    // RefreshMenu does the going back.
    UpdateState(true);
    RefreshMenu();
}

// Runs on an already open screen too, when the live event changes or the time slot passes, so
// whatever belongs to opening alone has to be guarded here.
void BountyMenu2::RefreshMenu() {
    const std::shared_ptr<BountyProgressionData> bounty = Lane(true);
    if (bounty == nullptr) {
        Back();
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Without a reset schedule, or past its last window, there is no new time slot to wait for: no timed rebuild,
    // which would otherwise ask the back end for the bounties again every frame.
    nextRefreshTime.reset();
    if (const SchedulerConfig* scheduler = gameConfig->standardSchedulers.bountiesResetScheduler.get()) {
        if (const DateTime end = WindowEnd(*scheduler, now); end > now) {
            nextRefreshTime = end;
        }
    }
    // Read before the node is activated, so that the entry sound plays when the screen opens and
    // not on a refresh while it is open.
    const bool wasActive = GetNode().IsActive();
    GetNode().SetActive(true);
    if (soundPlayer != nullptr && !wasActive) {
        soundPlayer->OnEnterGameModeMenu();
    }
    // Comes after the activation above, because OnGetBounties starts its routines only when the
    // node is active.
    GetBounties(false);
    header->SetText(MenuSetup::GetBountyRarityString(bounty->rarity));
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Bounties, bounty->rarity);
    }

    menuSystems->modalManager.Show(*this, uiTrackingId, modalDepth, false, true, false, false, ModalGroup::GameModes);
    // The back button stays above the slide-downs that open over the lane.
    menuSystems->modalManager.Add(*this, *backButton, std::nullopt, kBackButtonDepth, false, ModalGroup::SlideDowns);
    UIUtils::NestedCanvasBugWorkaround(GetNode());

    if (Node* decoration = eventDecorationRoot.Get()) {
        std::vector<std::string> seasons;
        for (const auto& event : userProgressionData->liveEvents.GetActiveLiveEventsForType(LiveEventType::Season)) {
            seasons.push_back(event->liveEventConfigId);
        }
        LiveEventVisuals::SetupEventHeaderDecoration(seasons, LocationType::Bounty, universe->liveEventConfiguration,
                                                     decoration);
    }
}

// Hides the lane behind the loading sign until the reply. A second request can be made while the
// first is still out, for example by a refresh or a cheat button, and the flag keeps the handler
// from being subscribed twice.
void BountyMenu2::GetBounties(bool isCheating) {
    tierRoot->SetActive(false);
    loadingGroup->SetActive(true);
    if (!listeningToGetBounties) {
        listeningToGetBounties = true;
        userProgression->bountyProgression->onGetBounties.Subscribe(this, &BountyMenu2::OnGetBounties);
    }
    userProgression->bountyProgression->GetBounties(isCheating, false);
}

// Serves one reply per subscription: it unsubscribes itself, and the next GetBounties subscribes
// again. After a failed request the tiers built earlier are simply shown again. The lane is looked
// up anew, as the reply may have changed the records.
void BountyMenu2::OnGetBounties(bool success) {
    loadingGroup->SetActive(false);
    tierRoot->SetActive(true);
    listeningToGetBounties = false;
    userProgression->bountyProgression->onGetBounties.Unsubscribe(this, &BountyMenu2::OnGetBounties);
    if (!success) {
        return;
    }
    const std::shared_ptr<BountyProgressionData> bounty = Lane(true);
    if (bounty == nullptr) {
        return;
    }
    InitTiers(*bounty);
    UIUtils::NestedCanvasBugWorkaround(GetNode());
    if (GetNode().IsActive()) {
        StartRoutine(FocusSequence());
        StartRoutine(RewardSequence());
    }
}

// Building the lane

void BountyMenu2::InitTiers(const BountyProgressionData& bounty) {
    bountyElements.clear();
    bountySetElements.clear();
    bountyTierElements.clear();
    // InitTier, InitSet and InitCards assign these only when they meet a match, so the reset is
    // what lets the later null tests tell that there is no current tier or set, and it drops
    // pointers to elements destroyed below.
    currentBountyTierElement = nullptr;
    currentBountySetElement = nullptr;
    currentEncounter = nullptr;
    ParkCards();
    RenderUtil::DestroyChildren(&*tierRoot, true);

    const BountyConfiguration* designed = universe->bounties;
    // Without a bounty configuration there are no tiers: no current tier is found, no sets are
    // made and InitCards returns at once, leaving the lane empty.
    const int tiers = designed != nullptr ? static_cast<int>(designed->bountyTierNames.size()) : 0;
    // Built from the top tier down, so the first tier is the last child. With three tiers the list
    // holds 2, 1, 0, the order AtIndexFromEnd counts on; sets and cards follow the same rule.
    for (int tier = tiers - 1; tier >= 0; --tier) {
        InitTier(tier, bounty);
    }
    if (currentBountyTierElement != nullptr) {
        RenderUtil::DestroyChildren(&*currentBountyTierElement->contentGroup, true);
        for (int set = static_cast<int>(bounty.tierSets.size()) - 1; set >= 0; --set) {
            InitSet(set, bounty);
        }
    }
    InitCards(bounty);
    menuSystems->modalManager.UpdateModalStack();
}

// Makes the header of one tier and fills in its state. Sets are not made here: InitTiers adds them
// afterwards, and only under the tier that this method records as the current one.
void BountyMenu2::InitTier(int tier, const BountyProgressionData& bounty) {
    auto* element = RenderUtil::InstantiateBlueprint<BountyTierElement>(&*bountyTierBlueprint, &*tierRoot);
    if (element == nullptr) {
        return;
    }
    element->GetNode().SetActive(true);
    bountyTierElements.push_back(element);
    const BountyConfiguration& designed = *universe->bounties;
    const std::string title =
        LocalizationUtil::GetString2("term:bounties/bounties_tier_progress").Replace("tier", tier + 1).ToString() +
        ": " + designed.GetTierName(tier);
    for (const Ref<engine::Label>& text : element->titles) {
        text->SetText(title);
    }
    // With a tier index of 2, tiers 0 and 1 show as completed, tier 2 is active with its content
    // open, and tier 3 and up show as not reached. Indexes start at 0, which is why the title adds
    // 1.
    element->activeGroup->SetActive(tier == bounty.tierIndex);
    element->contentGroup->SetActive(tier == bounty.tierIndex);
    element->completedGroup->SetActive(tier < bounty.tierIndex);
    element->notReachedGroup->SetActive(tier > bounty.tierIndex);
    // Copied, because the cheat callback outlives this call and must not hold on to `bounty`,
    // which is only borrowed.
    const std::string laneId = bounty.bountyProgressId;
    element->onCheatButtonPressed = Bind(this, [this, tier, laneId] {
        userProgression->bountyProgression->Cheat_SetTierAndSet(tier, 0, laneId);
        GetBounties(true);
    });
    // The lowest tier has none before it, so its text gets an empty name instead of asking for
    // tier -1.
    element->howToUnlock->SetText(LocalizationUtil::GetString2("term:bounties/tier_unlock")
                                      .Replace("previous_pack_name", tier > 0 ? designed.GetTierName(tier - 1) : "")
                                      .ToString());
    RenderUtil::DestroyChildren(&*element->unitContainer);
    if (tier > bounty.tierIndex) {
        const auto items =
            userProgressionData->loot.GetDiscoverableItemsOnTier(GameMode::Bounties, laneId, tier, true, true);
        UIUtils::InitDiscoverableUnit(*element->unitContainer, items, *menuSetup, assetBundleGroup);
    }
    UIUtils::LutImages(element->lutImages, menuSetup->GetRarityMaterial(bounty.rarity, false));
    if (tier == bounty.tierIndex) {
        currentBountyTierElement = element;
    }
}

// Needs a current tier element as its parent, which InitTiers checks before the loop. `set` has to
// be a valid index into the lane's tier sets, since it is used below without a check.
void BountyMenu2::InitSet(int set, const BountyProgressionData& bounty) {
    auto* element = RenderUtil::InstantiateBlueprint<BountySetElement>(&*bountySetElementBlueprint,
                                                                       &*currentBountyTierElement->contentGroup);
    if (element == nullptr) {
        return;
    }
    element->GetNode().SetActive(true);
    bountySetElements.push_back(element);
    const std::string gang =
        LocalizationUtil::GetString2("term:bounties/set_header").Replace("gang_number", set + 1).ToString();
    for (const Ref<engine::Label>& text : element->header) {
        text->SetText(gang);
    }
    RenderUtil::DestroyChildren(&*element->chestContainer);
    // Sets below the current one are finished, so their reward is hidden and no preview is wired
    // up for them.
    element->rewardRoot->SetActive(set >= bounty.setIndex);
    if (set >= bounty.setIndex) {
        // Captured by value in the preview callback, so the reward stays alive for as long as a
        // button can still open it, even if the lane's record is replaced.
        std::shared_ptr<const Reward> reward = bounty.tierSets[static_cast<size_t>(set)].reward;
        std::function<void()> preview = Bind(this, [this, reward] {
            if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
                popup->Show(reward, PurchaseContext::Store, {}, true, {}, false, "", false);
            }
        });
        // A reward without a chest of its own (a loot node's) shows the set's own chest, which previews it too.
        element->onChestButtonPressed = preview;
        // The preview is moved away here, so the copy for the set's own chest button has to be
        // taken first.
        element->SetupReward(reward, *menuSetup, std::move(preview), assetBundleGroup);
    }
    element->SetupReached(set > bounty.setIndex    ? BountySetElement::Reached::AboveCurrent
                          : set == bounty.setIndex ? BountySetElement::Reached::Current
                                                   : BountySetElement::Reached::BelowCurrent);
    const std::string laneId = bounty.bountyProgressId;
    const int tier = bounty.tierIndex;
    element->onCheatButtonPressed = Bind(this, [this, tier, set, laneId] {
        userProgression->bountyProgression->Cheat_SetTierAndSet(tier, std::max(0, set), laneId);
        GetBounties(true);
    });
    RenderUtil::DestroyChildren(&*element->unitContainer);
    if (set > bounty.setIndex) {
        const auto items =
            userProgressionData->loot.GetDiscoverableItemsOnSet(GameMode::Bounties, laneId, tier, set, true, true);
        UIUtils::InitDiscoverableUnit(*element->unitContainer, items, *menuSetup, assetBundleGroup);
    }
    RenderUtil::DestroyChildren(&*element->bountyRoot);
    // InitCards puts its cards under this element's bounty root. If no set matches the lane's set
    // index it stays null and no cards are made.
    if (set == bounty.setIndex) {
        currentBountySetElement = element;
    }
}

// Fills the current set with one card per villain, taken from the pool where possible, and counts
// the caught ones for the progress text, the progress bar and the scroll target. Villains of other
// sets, null entries and encounters without bounty data are passed over.
void BountyMenu2::InitCards(const BountyProgressionData& bounty) {
    if (currentBountySetElement == nullptr) {
        return;
    }
    const std::vector<std::shared_ptr<Encounter>> encounters = bounty.GetBountyEncounters(*universe);
    int cards = 0;
    int caught = 0;
    for (auto it = encounters.rbegin(); it != encounters.rend(); ++it) {
        const std::shared_ptr<Encounter>& encounter = *it;
        if (encounter == nullptr || encounter->bounty == nullptr || encounter->bounty->setIndex != bounty.setIndex) {
            continue;
        }
        BountyElement* card = TakeCard(*currentBountySetElement->bountyRoot);
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        // The encounter's own index, not its place in the list: villains whose level or look is missing are left
        // out of the list.
        const bool isBoss = (encounter->encounterIndex + 1) % kVillainsPerBoss == 0;
        // With a boss every three villains, encounter indexes 2, 5 and 8 are bosses, as 3, 6 and 9
        // divide by 3. The two null arguments mean that the card shows the encounter's own reward
        // and gets no collection lock.
        card->Init(encounter, *userProgression, settings, *menuSetup, Bind(this, &BountyMenu2::OnPlay), *universe,
                   *gameConfig, *menuSystems, opponentAssetBundleGroup, isBoss, nullptr, nullptr);
        // Set once here; later only the cards in view are kept current.
        card->UpdateButton();
        bountyElements.push_back(card);
        ++cards;
        if (bounty.HasCompletedEncounter(encounter->encounterIndex)) {
            ++caught;
        }
        currentEncounter = encounter;
    }
    // The number caught doubles as the index of the next villain. With six cards and two caught it
    // is 2, which AtIndexFromEnd turns into position 3, the third card from the bottom. With all
    // six caught it is one too high and is clamped to position 0, the last villain's card.
    currentBountyIndex = caught;
    currentBountySetElement->progressText->SetText(LocalizationUtil::GetString2("term:bounties/num_villains_captured")
                                                       .Replace("num_captured", caught)
                                                       .Replace("total", cards)
                                                       .ToString());
    currentBountySetElement->progressBar->SetProgress(static_cast<float>(caught), cards, false, false);
}

// Moves the cards out of the lane into an inactive node, so that they are hidden but keep their
// contents. The pool node is made on first use, as a child of the screen's own node, which lets it
// survive the clearing of the tiers.
void BountyMenu2::ParkCards() {
    if (!cardPool) {
        Node& pool = Node::Create("VillainCardPool", &GetNode());
        pool.SetActive(false);
        cardPool = Ref<Node>(&pool);
    }
    // Last in, first taken: parked from the last card to the first, the cards are taken again in the order that they
    // were filled, each for the villain that it showed, whose line-up and rewards it keeps.
    for (BountyElement* card : bountyElements | std::views::reverse) {
        // Cards filled as A, B, C are pushed as C, B, A, so TakeCard, which reads from the back,
        // hands out A first.
        if (card != nullptr) {
            card->GetNode().SetParent(cardPool.Get(), engine::Keep::Local);
            pooledCards.emplace_back(card);
        }
    }
    bountyElements.clear();
}

// Pool entries whose card no longer exists are dropped along the way, and a new card is made when
// none is left. That can fail too, so the caller has to test for null.
BountyElement* BountyMenu2::TakeCard(Node& parent) {
    while (!pooledCards.empty()) {
        const Ref<BountyElement> card = pooledCards.back();
        pooledCards.pop_back();
        if (card) {
            card->GetNode().SetParent(&parent, engine::Keep::Local);
            return card.Get();
        }
    }
    return RenderUtil::InstantiateBlueprint<BountyElement>(&*bountyElementBlueprint, &parent);
}

BountyTierElement* BountyMenu2::GetTierElementForTier(int tier) const {
    return AtIndexFromEnd(bountyTierElements, tier);
}

BountySetElement* BountyMenu2::GetSetElementForSet(int set) const {
    return AtIndexFromEnd(bountySetElements, set);
}

BountyElement* BountyMenu2::GetBountyElementForBounty(int bounty) const {
    return AtIndexFromEnd(bountyElements, bounty);
}

// Sequences after a rebuild

engine::Routine BountyMenu2::FocusSequence() {
    co_await engine::Wait::NextFrame();
    // The scroller is switched off and on, and the rectangles are read only a frame later, so that
    // the measuring below does not use the layout from before the rebuild.
    scroller->GetNode().SetActive(false);
    scroller->GetNode().SetActive(true);
    co_await engine::Wait::NextFrame();
    // Looked up after the waits, since the lane can have gone or moved on during those frames.
    const std::shared_ptr<BountyProgressionData> bounty = Lane(false);
    if (bounty == nullptr || bounty->tierIndex < 0 || bounty->setIndex < 0 || currentBountyIndex < 0 ||
        bountyTierElements.empty()) {
        co_return;
    }
    // Vertical position 1 is the top of the content and 0 the bottom; the top is used when there
    // is no card to bring into view.
    float target = 1;
    if (bounty->tierIndex < static_cast<int>(bountyTierElements.size()) && !bountySetElements.empty() &&
        !bountyElements.empty()) {
        BountyElement* card = GetBountyElementForBounty(currentBountyIndex);
        BountySetElement* set = GetSetElementForSet(bounty->setIndex);
        BountyTierElement* tier = GetTierElementForTier(bounty->tierIndex);
        if (card != nullptr && set != nullptr && tier != nullptr) {
            // The card sits in the set's and the tier's nested layouts, at any depth below the scroll content, which
            // anchor their children in every way (centred, stretched): measured on the drawn rectangles.
            const RectTransform& content = scroller->Content();
            const Rect contentRect = engine::WorldRectOf(content);
            const Rect shown = engine::WorldRectOf(card->GetNode().GetRect());
            // World units per content unit. The card's offset is measured in world space and
            // divided by this, so that it can be compared with the heights of the window and the
            // content. A height of zero falls back to 1 to avoid dividing by it.
            const float scale =
                content.Height() > 0 && contentRect.height > 0 ? contentRect.height / content.Height() : 1;
            const float middleBelowTop = (contentRect.Max().y - shown.Center().y) / scale;
            const float window = scroller->GetRect().Height();
            const float room = content.Height() - window;
            // Puts the middle of the card in the middle of the window. With a content height of
            // 3000 and a window of 1000 the room is 2000; a card centred 2000 below the top gives
            // 1 - (2000 - 500) / 2000 = 0.25. One centred 300 below the top would give 1.1 and is
            // clamped to 1. Content no taller than the window stays at the top.
            target = room > 0 ? std::clamp(1 - (middleBelowTop - window / 2) / room, 0.0f, 1.0f) : 1;
        }
    }
    engine::ScrollView& scroll = *scroller;
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), target, kFocusSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

// Offers the reward of a completed set once loading is over, and reads the lane only then, as it
// may have changed during the wait. The claim itself is made by ClaimSetReward, which the popup
// gets as its callback.
engine::Routine BountyMenu2::RewardSequence() {
    co_await engine::Wait::Until([] { return !Loader::IsLoading(); });
    const std::shared_ptr<BountyProgressionData> bounty = Lane(false);
    if (bounty == nullptr || !bounty->CanClaimSetReward()) {
        co_return;
    }
    TierUpPopup* popup = menuSystems->GetBountySetCompletePopup();
    const BountySetData* set = bounty->GetCurrentSet();
    if (popup == nullptr || set == nullptr) {
        co_return;
    }
    popup->Show(Bind(this, &BountyMenu2::ClaimSetReward), "", "", set->reward, GameMode::Bounties,
                bounty->bountyProgressId, bounty->GetGameModeProgress(), assetBundleGroup,
                std::string(uiTrackingId) + "_SetCompletePopup");
}

// Looks the lane and its current set up again, because the records may have changed while the
// popup was open.
void BountyMenu2::ClaimSetReward() {
    const std::shared_ptr<BountyProgressionData> bounty = Lane(false);
    const BountySetData* set = bounty != nullptr ? bounty->GetCurrentSet() : nullptr;
    if (set == nullptr) {
        return;
    }
    userProgression->bountyProgression->ClaimSetReward(
        bounty->bountyProgressId, set->reward,
        Bind(this, [this](bool success, std::shared_ptr<RewardResult> rewardResult) {
            if (TierUpPopup* popup = menuSystems->GetBountySetCompletePopup(false)) {
                popup->Close();
            }
            // After a failure the lane is asked for again. When that reply succeeds it starts
            // RewardSequence once more, so a reward that can still be claimed is offered again.
            if (!success) {
                GetBounties(false);
                return;
            }
            userProgression->productProgression->RequestAllDynamicProducts();
            ShowClaimedRewards(std::move(rewardResult));
        }));
}

// Does nothing when the screen was closed before the claim was answered. Otherwise it raises the
// backdrop, hides the top bar and hands over to the loot menu, with a callback that undoes both.
void BountyMenu2::ShowClaimedRewards(std::shared_ptr<RewardResult> rewardResult) {
    if (!GetNode().IsActive()) {
        return;
    }
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, nullptr, std::nullopt, true, ModalGroup::SlideUps, kBackdropDepth);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    // Requesting the bounties comes last, so the lane is rebuilt from the state after the claim
    // once the loot has been shown.
    std::function<void()> afterLoot = Bind(this, [this] {
        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
            backdrop->Close();
        }
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->Show();
        }
        GetBounties(false);
    });
    LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
    // With nothing to open, the clean-up has to run directly, or the backdrop would stay up and
    // the top bar closed.
    if (loot == nullptr || rewardResult == nullptr) {
        afterLoot();
        return;
    }
    loot->Show(rewardResult, afterLoot, true, true, ModalGroup::SlideUps, true, false);
}

// Each frame

void BountyMenu2::OnFrame() {
    UpdateState(false);
}

// The work is staged by cost: the checks for leaving and refreshing run on each call, the visible
// cards only while no modal covers the screen, and the header texts only when the update scheduler
// is due. A forced call skips the refresh checks and does not wait for the scheduler.
void BountyMenu2::UpdateState(bool force) {
    // A lane gone from the records (a full state dropped it) is told once, as the screen goes back.
    const std::shared_ptr<BountyProgressionData> bounty = Lane(!force);
    if (bounty == nullptr) {
        if (!force) {
            Back();
        }
        return;
    }
    const bool cheat = CheatMode();
    cheatResetCooldownButton->SetActive(cheat);
    if (cheat && KeyboardInputUtil::GetKeyDown(engine::KeyCode::C)) {
        OnCheatResetCooldownsButton();
    }

    if (!force) {
        std::shared_ptr<LiveEventProgressionData> event =
            userProgressionData->liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty);
        // Compared by pointer, so a replaced event record counts as a change. The cache is written
        // before RefreshMenu, otherwise the next frame would see the same difference and refresh
        // again.
        if (event != liveEventCache) {
            liveEventCache = std::move(event);
            RefreshMenu();
        }
        // RefreshMenu sets this to the end of the new window or clears it, so one passed slot
        // leads to one refresh and not to one per frame.
        if (nextRefreshTime && *nextRefreshTime < TimeManager::ServerTimeUtc()) {
            RefreshMenu();
        }
    }
    const GameEventService* events = menuSystems->services.gameEventService;
    noConnectionGroup->SetActive(events != nullptr && !events->IsOnline());

    const bool covered = menuSystems->modalManager.IsModalCovered();
    // The scroller is switched only when the covered state changes, not on each frame.
    if (covered != scrollerCovered) {
        scrollerCovered = covered;
        scroller->GetNode().SetActive(!covered);
    }
    if (covered) {
        return;
    }
    UpdateVisibleCards();

    if (!force && !updateScheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    SetHeaderText(*attemptsText, *attemptsResetText, *attemptsResetTimer, bounty.get());
    const GeneralCooldownData* cooldown = bounty->startEncounterCooldown.get();
    // The timer needs all of these: there may be no current set, the lane may have no cooldown or
    // no reset schedule, and a set without cards leaves no encounter to ask about.
    if (currentBountySetElement != nullptr && cooldown != nullptr && cooldown->resetScheduler != nullptr &&
        currentEncounter != nullptr) {
        const DateTime now = TimeManager::ServerTimeUtc();
        currentBountySetElement->SetupCurrentTimerText(
            bounty->IsLocked(currentEncounter->encounterIndex), false,
            SchedulerTools::GetTimeToNextSlotStart(cooldown->resetScheduler.get(), now).timeLeft);
    }
}

// Compares heights in world space and ignores the horizontal axis. With a view from 0 to 1000, a
// card from 950 to 1150 is updated, while one that starts at exactly 1000 only touches the edge
// and is not.
void BountyMenu2::UpdateVisibleCards() {
    const engine::Rect view = engine::WorldRectOf(scroller->GetNode().GetRect());
    for (BountyElement* card : bountyElements) {
        const engine::Rect rect = engine::WorldRectOf(card->GetNode().GetRect());
        const bool overlaps = rect.y < view.y + view.height && rect.y + rect.height > view.y;
        if (overlaps) {
            card->UpdateButton();
        }
    }
}

// Takes its labels and its lane as arguments and uses no other state of the screen. A null lane or
// one without a start cooldown hides all three nodes.
void BountyMenu2::SetHeaderText(engine::Label& attempts, engine::Label& resets, Node& timer,
                                const BountyProgressionData* bounty) {
    const GeneralCooldownData* cooldown = bounty != nullptr ? bounty->startEncounterCooldown.get() : nullptr;
    const bool shown = cooldown != nullptr;
    attempts.GetNode().SetActive(shown);
    resets.GetNode().SetActive(shown);
    timer.SetActive(shown);
    if (!shown) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    attempts.SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_attempts_left")
                         .Replace("attempts_left", cooldown->GetNumActivationsRemaining(now))
                         .Replace("attempts_max", cooldown->GetMaxActivations())
                         .ToString());
    // Stays zero when the cooldown has no reset schedule. Otherwise it is the time to the end of
    // the current window: at 15:30, with the window ending at 18:00, two and a half hours.
    TimeSpan untilReset = TimeSpan::Zero();
    if (cooldown->resetScheduler != nullptr) {
        untilReset = WindowEnd(*cooldown->resetScheduler, now) - now;
    }
    resets.SetText(TimeStringUtil::GetPrimaryTimeLeft(untilReset));
}

// Playing

void BountyMenu2::OnPlay(std::shared_ptr<Encounter> encounter) {
    if (encounter == nullptr) {
        return;
    }
    // In cheat mode, holding control completes the encounter at once, without the pre-game menu or
    // a battle.
    if (CheatMode() && KeyboardInputUtil::ControlActive()) {
        CheatCompleteEncounter(encounter);
        return;
    }
    PreGameMenu* preGame = menuSystems->GetPreGameMenu();
    if (preGame == nullptr) {
        return;
    }
    preGame->Show(encounter,
                  Bind(this,
                       [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
                           // This callback runs when the player starts the battle from the
                           // pre-game menu. The lane is noted first so that it can be shown again
                           // afterwards, and `onBack` is dropped because the player leaves for a
                           // battle, not for the previous screen.
                           menuSystems->states.bounties.bountyToShowDirectly = bountyProgressId;
                           onBack = nullptr;
                           Close();
                           WorldMap::LoadLevel(std::move(context), std::move(started));
                       }),
                  {}, {}, false, false);
}

void BountyMenu2::CheatCompleteEncounter(const std::shared_ptr<Encounter>& encounter) {
    userProgression->encounterProgression->Cheat_StartAndCompleteEncounter(
        encounter,
        Bind(this,
             [this](auto&&, const MaybeError& error) {
                 if (error) {
                     ShowQaError("Failed to cheat start location\n" + error->ErrorCode());
                 }
             }),
        Bind(this,
             [this](const MaybeError& error, auto&&) {
                 if (error) {
                     ShowQaError("Failed to cheat complete location\n" + error->ErrorCode());
                 }
                 // The lane is reloaded whether or not completing succeeded, so the cards show
                 // what was really recorded.
                 GetBounties(false);
             }),
        true, true, true);
}

// Leaving

void BountyMenu2::OnModalBackButtonPressed(bool& consume) {
    // Returning without setting `consume` leaves the press unclaimed. That is done while a modal
    // covers the screen or one of the four menus below is open, so that one press does not close
    // the lane underneath them.
    if (menuSystems->modalManager.IsModalCovered()) {
        return;
    }
    const PreGameMenu* preGame = menuSystems->GetPreGameMenu(false);
    const EditProfilePopup* editProfile = menuSystems->GetEditProfilePopup(false);
    const PurchasePopup* purchase = menuSystems->GetPurchasePopup(false);
    const PlayerProfileMenu* playerProfile = menuSystems->GetPlayerProfileMenu(false);
    if ((preGame != nullptr && preGame->IsOpen()) || (editProfile != nullptr && editProfile->IsOpen()) ||
        (purchase != nullptr && purchase->IsOpen()) || (playerProfile != nullptr && playerProfile->IsOpen())) {
        return;
    }
    consume = true;
    Back();
}

// The callback is taken out before anything else runs, so it is called at most once, and it may
// open this screen again with a new one without that being overwritten. The explicit null is
// needed because a moved-from std::function has no specified content.
void BountyMenu2::Back() {
    std::function<void()> back = std::move(onBack);
    onBack = nullptr;
    Close();
    if (back) {
        back();
    }
}

void BountyMenu2::Close() {
    // Makes a repeated call harmless: the exit sound and the reset of the top bar's context happen
    // once per opening.
    if (!GetNode().IsActive()) {
        return;
    }
    if (TierUpPopup* popup = menuSystems->GetBountySetCompletePopup(false); popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    toolTip->SetActive(false);
    GetNode().SetActive(false);
    if (soundPlayer != nullptr) {
        soundPlayer->OnExitGameModeMenu();
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    // Has to come before the children of the tier root are destroyed, or the cards would go with
    // them. The lists and current pointers are cleared as well, since they would point to
    // destroyed elements.
    ParkCards();
    bountySetElements.clear();
    bountyTierElements.clear();
    currentBountyTierElement = nullptr;
    currentBountySetElement = nullptr;
    RenderUtil::DestroyChildren(&*tierRoot);
    GrixAssets::UnloadAssetBundleGroup(opponentAssetBundleGroup);
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

// A request may still be unanswered here, and its event would then call into a destroyed screen.
// The null test covers a screen that was never given to Init.
void BountyMenu2::OnDestroy() {
    if (listeningToGetBounties && userProgression != nullptr) {
        userProgression->bountyProgression->onGetBounties.Unsubscribe(this, &BountyMenu2::OnGetBounties);
    }
    AModal::OnDestroy();
}

// Tooltip and developer tools

void BountyMenu2::OnShowToolTipButton() {
    toolTip->SetActive(true);
    // Added to this screen's modal with its own depth and a tracking id derived from the screen's.
    // Hiding it later just deactivates the node, and Close does the same.
    menuSystems->modalManager.Add(*this, *toolTip, std::string(uiTrackingId) + "_ToolTip", kToolTipDepth, false,
                                  ModalGroup::GameModes);
}

void BountyMenu2::OnHideToolTipButton() {
    toolTip->SetActive(false);
}

// Reached from the cheat button and, in cheat mode, from the C key in UpdateState.
void BountyMenu2::OnCheatResetCooldownsButton() {
    userProgression->bountyProgression->Cheat_ResetEnergy();
}

}  // namespace grix
