/*
 * Fills the bounty overview with one row per configured lane and leads from a row to its lane's
 * screen or to a reward popup. Show clears the old rows and calls UpdateState, which calls
 * Populate when the row count differs from the lane count or a fetch has raised needRepopulate.
 * Populate sets up the rows and picks the one to scroll to; OnFrame does the scrolling. Rows
 * refresh their own texts on a scheduler of their own. The menu keeps rows as plain pointers, so
 * wherever it destroys them it clears the list as well. Init has to run before Show.
 */
#include "features/bounties/screens/BountyOverviewMenu.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/modes/BountiesConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/bounties/screens/BountyRewardOverview.h"
#include "features/ftue/screens/BlockScrollerOnTutorial.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

constexpr float kFocusSeconds = 0.25f;
// Counted down by the menu's OnFrame: with 2, two calls take it to 1 and then 0, and the third
// call starts the scroll.
constexpr int kFocusWaitFrames = 2;
/// Where the bar marks the creatures of the sets: three sets a tier.
constexpr int kSetsPerTier = 3;

}  // namespace

// One lane

void BountyOverviewElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedName, unlockedName, collectionLockedElement, enterButtonBlueprint, progressBar,
                progressText, tierText, discoverableCreaturesContainer, timerHeaderText, timerTextGroup, timerWidget,
                remainingRewardsGroup, rewardsRoot, cooldownClockHolder, lutImages);
    GRIX_METHODS(archive, OnEnterButton, OnInfoButton);
}

// Keeps plain pointers to the config, progression, content and menu setup, so these must outlive
// the row; only the lane's record is held by shared ownership. May be called with a null record,
// and the methods below test for that before they read it.
void BountyOverviewElement::Setup(std::shared_ptr<BountyProgressionData> lane, const BountyConfig& config,
                                  std::function<void()> newOnEnter, std::function<void()> newOnInfo,
                                  UserProgression& progression, const GameConfig& content, const MenuSetup& setup,
                                  const std::string& group) {
    bounty = std::move(lane);
    bountyConfig = &config;
    onEnter = std::move(newOnEnter);
    onInfoButton = std::move(newOnInfo);
    userProgression = &progression;
    gameConfig = &content;
    menuSetup = &setup;
    assetBundleGroup = group;
    enterButton = &*enterButtonBlueprint;

    if (collectionLockedElement && config.availabilityLock) {
        // Common stands in when the lock has no simple collection requirement to take a rarity
        // from; the rarity chooses which tutorial step the lock is tied to.
        Rarity lockRarity = Rarity::Common;
        if (config.availabilityLock->simpleCollectionRequirements) {
            lockRarity = config.availabilityLock->simpleCollectionRequirements->rarity;
        }
        // A locked row gets no UpdateState from the end of Setup or from OnFrame, so the lock is
        // handed a callback that runs it.
        collectionLockedElement->Setup(*config.availabilityLock,
                                       FtueProgressionData::GetBountiesRarityLockStep(lockRarity), progression, content,
                                       setup, Bind(this, [this] { UpdateState(); }));
    }
    const std::string name = MenuSetup::GetBountyRarityString(config.rarity);
    lockedName->SetText(name);
    unlockedName->SetText(name);
    UIUtils::LutImages(lutImages, setup.GetRarityMaterial(config.rarity, false));
    SetupProgressBar();
    setUp = true;
    // The tier, gang, timer and reward parts of a locked row are left as they are here; its names,
    // colours and bar are already set above.
    if (!IsLocked()) {
        UpdateState();
    }
    // UpdateState ends with the same call, but a locked row has skipped it, so the state of Enter
    // is set here for both cases.
    ShowEnterAvailable(bounty != nullptr);
}

// Switches both the button's interactivity and the colour of the labels under it. Calling it again
// with the same value changes nothing, which lets Setup and each refresh call it freely.
void BountyOverviewElement::ShowEnterAvailable(bool available) {
    // The dulled face of a lane not yet sent takes a light word, which the gold face's dark one would be lost on.
    constexpr Color kClosedWordColor(0.92f, 0.93f, 0.98f);
    enterButton->SetInteractable(available);
    for (engine::Label* word : enterButton->GetNode().GetComponentsInChildren<engine::Label>()) {
        // The template's colour has to be read before the first SetColor overwrites it. It is
        // taken once, from the first label found, and then serves for all labels under the button.
        if (!enterWordColor) {
            enterWordColor = word->GetColor();
        }
        word->SetColor(available ? *enterWordColor : kClosedWordColor);
    }
}

// Draws the bar from the record as it stands when Setup runs; UpdateState does not redraw it. A
// lane that has moved on to another gang gets a new bar when the menu's Populate builds the row
// again.
void BountyOverviewElement::SetupProgressBar() {
    const int current = bounty != nullptr ? bounty->GetCurrentGlobalSetIndex() : 0;
    const int numSets = bountyConfig->numSets;
    std::vector<int> thresholds = bountyConfig->GetTierThresholds();
    progressBar->InitWithLargeDividers(numSets, thresholds);
    // The gangs caught, without a count of its own on the bar: the line above tells the gang the lane is on, which a
    // count of the gangs behind it would contradict.
    progressBar->SetProgress(static_cast<float>(current), numSets, false);
    if (engine::Label* count = progressBar->progressText.Get()) {
        count->GetNode().SetActive(false);
        // The bar's value stands on a plate of its own, which would otherwise show empty in the bar's middle.
        if (Node* plate = count->GetNode().Parent(); plate != nullptr && plate != &progressBar->GetNode()) {
            plate->SetActive(false);
        }
    }
    // The next mark lies one gang past the progress: at global set index 4 the bar is filled to 4
    // and the next mark stands at 5, both out of numSets.
    progressBar->SetNextProgress(static_cast<float>(current + 1), numSets);

    // The two lists run in parallel: the creature at an index of gems belongs on the bar segment
    // at the same index of segments. Both must be pushed together.
    std::vector<const ItemConfig*> gems;
    std::vector<int> segments;
    const LootProgressionData& loot = userProgression->userProgressionData.loot;
    const int firstTier = bounty != nullptr ? bounty->tierIndex : 0;
    for (int tier = firstTier; tier < static_cast<int>(bountyConfig->tiers.size()); ++tier) {
        // Only sets after the current one are searched. A record at tier 1, set 1 starts the
        // search at tier 1, set 2, and later tiers start at set 0. Without a record the lane
        // counts as standing on the very first set, so the search starts at tier 0, set 1.
        int firstSet = 0;
        if (bounty == nullptr && tier == 0) {
            firstSet = 1;
        } else if (bounty != nullptr && tier == bounty->tierIndex) {
            firstSet = bounty->setIndex + 1;
        }
        const int sets = static_cast<int>(bountyConfig->tiers[static_cast<size_t>(tier)].sets.size());
        for (int set = firstSet; set < sets; ++set) {
            const auto items = loot.GetDiscoverableItemsOnSet(GameMode::Bounties, bountyConfig->bountyProgressId, tier,
                                                              set, true, true);
            // A set adds at most one creature, the first of its discoverable items, however many
            // it has; a set with none leaves its segment unmarked.
            if (!items.empty()) {
                gems.push_back(items.front());
                // Flattens tier and set into one index along the bar: tier 1, set 2 gives 1 * 3 +
                // 2 = 5, the sixth segment.
                segments.push_back(tier * kSetsPerTier + set);
            }
        }
    }
    UIUtils::SetupDiscoverableCreaturesOnProgressBar(*discoverableCreaturesContainer, *progressBar->dividerRoot, gems,
                                                     segments, *menuSetup, assetBundleGroup);
}

// Answers false before Setup has run and for a lane without an availability lock, so such a lane
// is treated as open.
bool BountyOverviewElement::IsLocked() const {
    return collectionLockedElement && bountyConfig != nullptr && bountyConfig->availabilityLock &&
           collectionLockedElement->IsLocked();
}

// Both results are written on every path: a row without a lock element or a configured lock
// reports not locked and not unlockable.
void BountyOverviewElement::GetLockState(bool& locked, bool& canBeUnlocked) const {
    locked = false;
    canBeUnlocked = false;
    if (collectionLockedElement && bountyConfig != nullptr && bountyConfig->availabilityLock) {
        collectionLockedElement->GetCollectionLockState(locked, canBeUnlocked);
    }
}

bool BountyOverviewElement::IsLockStepCompleted() const {
    return collectionLockedElement && collectionLockedElement->IsUnlockableLockUnlocked();
}

Rarity BountyOverviewElement::GetRarity() const {
    return bountyConfig != nullptr ? bountyConfig->rarity : Rarity::Poor;
}

// Refreshes the texts, timer and rewards from the record, and works without one: the defaults
// below then stand for gang 1 of tier 1. Needs bountyConfig, so Setup must have run.
void BountyOverviewElement::UpdateState() {
    TimeSpan time = TimeSpan::Zero();
    int setNumber = 1;
    int numSets = bountyConfig->numSets;
    int done = 0;
    int total = 0;
    // A lane that the back end has not sent, or one without a daily slot, has no villains to count and no reset to
    // wait for: it shows neither, where zeros would read as a lane emptied and a reset due.
    bool hasSlot = false;
    if (bounty != nullptr) {
        const GeneralCooldownData* cooldown = bounty->startEncounterCooldown.get();
        if (cooldown != nullptr && cooldown->resetScheduler != nullptr) {
            hasSlot = true;
            // Time left is measured from the server's clock rather than the device's, so changing
            // the device time does not move the shown reset.
            const DateTime now = TimeManager::ServerTimeUtc();
            time = SchedulerTools::GetTimeToNextSlotStart(cooldown->resetScheduler.get(), now).timeLeft;
            setNumber = bounty->GetCurrentGlobalSetIndex() + 1;
            // Fills done and total by reference. They are read only for a lane with a daily slot;
            // otherwise total stays 0, which drops the villain part of the progress line below.
            bounty->GetProgressInSet(done, total);
            UIUtils::SetupCachedRewardsList(bounty->GetTodaysRemainingReward(), cachedRewardList, *rewardsRoot,
                                            *menuSetup, assetBundleGroup);
        } else {
            setNumber = 1;
            done = 0;
        }
    }
    // Decides between two faces of the row: a finished gang shows the completed header and hides
    // the remaining rewards, an unfinished one does the reverse.
    const bool completedToday = bounty != nullptr && bounty->IsCurrentSetCompleted();
    timerTextGroup->SetActive(hasSlot);
    timerWidget->GetNode().SetActive(hasSlot);
    timerHeaderText->GetNode().SetActive(completedToday);
    if (completedToday) {
        timerHeaderText->SetText(LocalizationUtil::GetString("term:bounties/bounty_completed"));
    }
    remainingRewardsGroup->SetActive(!completedToday);
    std::string progress =
        LocalizationUtil::GetString2("term:bounties/set_header").Replace("gang_number", setNumber).ToString() + "/" +
        std::to_string(numSets);
    // The count names the villain the player is on, not those beaten: 2 done of 5 shows 3/5. The
    // minimum keeps a finished gang at 5/5 instead of 6/5.
    if (total > 0) {
        progress += " | " +
                    LocalizationUtil::GetString2("term:bounties/bounties_villain_progress")
                        .Replace("progress", std::min(done + 1, total))
                        .ToString() +
                    "/" + std::to_string(total);
    }
    progressText->SetText(progress);
    // Tiers are counted from 0 in the record and from 1 on screen, so tierIndex 0 reads as tier 1.
    tierText->SetText(LocalizationUtil::GetString2("term:bounties/bounties_tier_progress")
                          .Replace("tier", (bounty != nullptr ? bounty->tierIndex : 0) + 1)
                          .ToString());
    timerWidget->Show(LocalizationUtil::GetString2("term:ui/resets_in")
                          .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(time))
                          .ToString());
    ShowEnterAvailable(bounty != nullptr);
}

void BountyOverviewElement::OnFrame() {
    // The order of the tests matters: the scheduler is given the frame's time only when the
    // earlier conditions hold, so no time is counted for a row that is locked or has no record.
    if (setUp && bounty != nullptr && !IsLocked() && scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateState();
    }
}

void BountyOverviewElement::OnEnterButton() {
    if (onEnter) {
        // Runs a copy because the call can end this row: the menu's callback closes the overview,
        // and the menu's OnDisable destroys the rows together with their stored functions. The
        // copy on the stack lives until the call returns.
        std::function<void()> enter = onEnter;
        enter();
    }
}

void BountyOverviewElement::OnInfoButton() {
    if (onInfoButton) {
        std::function<void()> info = onInfoButton;
        info();
    }
}

// The overview

void BountyOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bountiesRoot, elementBlueprint, scroller, discoverableUnitsContainer, discoverableUnitsGroup,
                rewardOverviewBlueprint, rewardOverviewPopupContainer, noBountiesContent, noConnectionContent,
                cheatResetAttemptsButton, tutorialInputBlocker, backButton, attemptsText, attemptsResetText,
                attemptsResetTimer);
    GRIX_METHODS(archive, OnCheatResetAttemtps);
}

void BountyOverviewMenu::Init(UserProgression& progression, const GameConfig& config, const MenuSetup& setup,
                              MenuSystems& menus, SoundPlayer* soundPlayer, Settings* newSettings) {
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    menuSystems = &menus;
    settings = newSettings;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    if (tutorialInputBlocker) {
        tutorialInputBlocker->Init(menus, backButton.Get());
    }
    // The menu starts out hidden, and last of all, once the frame and the tutorial blocker have
    // been initialised.
    GetNode().SetActive(false);
}

std::string BountyOverviewMenu::AssetBundleGroup() const {
    return gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
}

bool BountyOverviewMenu::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Stores the back action and the wanted rarity before anything else, since both the direct jump to
// a lane and the normal build of the list read them.
void BountyOverviewMenu::Show(std::function<void()> newOnBack, Rarity rarityToFocusOnNext) {
    onBack = std::move(newOnBack);
    bountyToFocusOnNext = rarityToFocusOnNext;
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Bounties, Rarity::Common);
    }
    // A reward overview left open when the board was last left is not shown over it again.
    if (rewardOverviewPopupContainer) {
        RenderUtil::DestroyChildren(&*rewardOverviewPopupContainer, true);
    }
    if (gameModeMenu) {
        gameModeMenu->Show(Bind(this, [this] { CallOnce(onBack); }),
                           // The companion on this menu's own node: it goes when this menu goes.
                           [this] { return !CloseRewardOverview(); });
    }
    // Back from a lane's battle, the lane shows again, unless the records that came meanwhile no longer hold it.
    if (const std::optional<std::string> direct = std::exchange(menuSystems->states.bounties.bountyToShowDirectly, {});
        direct && userProgression->userProgressionData.bounties.GetBounty(*direct, false) != nullptr) {
        ShowBountyMenu(*direct);
        return;
    }

    RenderUtil::DestroyChildren(&*bountiesRoot, true);
    // Emptying the list also forces a rebuild: with lanes configured and the service online, the
    // size comparison in UpdateState then fails and Populate runs.
    elements.clear();
    RenderUtil::DestroyChildren(&*discoverableUnitsContainer);
    const int added = UIUtils::AddDiscoverableCreatures(
        *gameConfig, GameMode::Bounties, "", *discoverableUnitsContainer, userProgression->userProgressionData.loot,
        *menuSetup, false, AssetBundleGroup(), -1, nullptr, false);
    discoverableUnitsGroup->SetActive(added > 0);

    userProgression->bountyProgression->GetBounties(false, false);
    // The flag keeps repeated calls of Show from subscribing twice; OnDisable clears it as it
    // unsubscribes.
    if (!listening) {
        listening = true;
        userProgression->bountyProgression->onGetBounties.Subscribe(this, &BountyOverviewMenu::OnGetBounties);
    }
    UpdateState();
}

void BountyOverviewMenu::OnGetBounties(bool /*success*/) {
    // Only leaves a note. The rows are rebuilt by the next UpdateState, not from inside the event,
    // and a failed fetch raises the flag just as a successful one does.
    needRepopulate = true;
}

// Runs from Show and then at the scheduler's pace. It chooses between the rows, the empty notice
// and the offline notice, and builds rows only when it has to. Without an event service the game
// counts as online.
void BountyOverviewMenu::UpdateState() {
    const GameEventService* events = menuSystems->services.gameEventService;
    const bool online = events == nullptr || events->IsOnline();
    const std::vector<const BountyConfig*> lanes =
        gameConfig->bounties != nullptr ? gameConfig->bounties->GetBounties(false) : std::vector<const BountyConfig*>{};
    // Offline turns on both notices; an online game without lanes turns on this one alone.
    noBountiesContent->SetActive(!online || lanes.empty());
    noConnectionContent->SetActive(!online);
    bountiesRoot->SetActive(online);
    if (online) {
        if (lanes.empty()) {
            RenderUtil::DestroyChildren(&*bountiesRoot, true);
            elements.clear();
        } else if (elements.size() != lanes.size() || needRepopulate) {
            // Cleared only when the rows are really rebuilt. Records that arrive while offline
            // keep the flag raised until the connection is back.
            needRepopulate = false;
            Populate();
        }
    }
    if (!lanes.empty()) {
        // The lanes share their attempts, so the header reads them from the first lane alone. Its
        // record may be missing, in which case a null pointer is passed on.
        const std::shared_ptr<BountyProgressionData> first =
            userProgression->userProgressionData.bounties.GetBounty(lanes.front()->bountyProgressId, false);
        BountyMenu2::SetHeaderText(*attemptsText, *attemptsResetText, *attemptsResetTimer, first.get());
    }
}

// Rebuilds all rows from the content and the current records. The tutorial utility and the focus
// are reset first, because both can still refer to rows that are destroyed here.
void BountyOverviewMenu::Populate() {
    collectionLockTutorialUtility.Reset();
    elementToFocusOn = nullptr;
    RenderUtil::DestroyChildren(&*bountiesRoot, true);
    elements.clear();
    if (gameConfig->bounties == nullptr) {
        return;
    }
    for (const BountyConfig* config : gameConfig->bounties->GetBounties(false)) {
        if (config == nullptr) {
            continue;
        }
        std::shared_ptr<BountyProgressionData> record =
            userProgression->userProgressionData.bounties.GetBounty(config->bountyProgressId, false);
        auto* element = RenderUtil::InstantiateBlueprint<BountyOverviewElement>(&*elementBlueprint, &*bountiesRoot);
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        // The id and rarity are copied for the callbacks below, which run long after this loop has
        // moved on.
        const std::string id = config->bountyProgressId;
        const Rarity rarity = config->rarity;
        element->Setup(record, *config, Bind(this, [this, id] { ShowBountyMenu(id); }),
                       Bind(this, [this, rarity] { ShowRewardOverview(rarity); }), *userProgression, *gameConfig,
                       *menuSetup, AssetBundleGroup());
        elements.push_back(element);

        bool locked = false;
        bool canBeUnlocked = false;
        element->GetLockState(locked, canBeUnlocked);
        // The utility keeps this test and may call it after the row is gone. The life token is
        // asked first, so the element pointer is not followed once the row is dead.
        const LifeToken life = element->Life();
        collectionLockTutorialUtility.Update(locked, canBeUnlocked, &element->GetNode().GetRect(), [life, element] {
            return life.IsAlive() && element->IsLockStepCompleted();
        });
        // A lane that the back end has not sent cannot be entered yet, so the focus passes it by as a locked one.
        if (elementToFocusOn == nullptr && !locked && record != nullptr) {
            elementToFocusOn = element;
        }
        // A requested rarity overrides that choice, even if its lane is locked. Setting it back to
        // Poor, which means no request, uses it up, so a later rebuild falls back to the first
        // open lane.
        if (bountyToFocusOnNext != Rarity::Poor && rarity == bountyToFocusOnNext) {
            elementToFocusOn = element;
            bountyToFocusOnNext = Rarity::Poor;
        }
    }
    // With no row open and none requested, the list goes to its last row.
    if (elementToFocusOn == nullptr && !elements.empty()) {
        elementToFocusOn = elements.back();
    }
    focusWaitFrames = kFocusWaitFrames;
    menuSystems->modalManager.UpdateModalStack();
}

// False while the menu is hidden or offline too, since bountiesRoot is then inactive, whatever
// rows it holds.
bool BountyOverviewMenu::HasBounties() const {
    return bountiesRoot->IsActiveInHierarchy() && bountiesRoot->ChildCount() > 0;
}

void BountyOverviewMenu::OnFrame() {
    const bool cheat = CheatMode();
    cheatResetAttemptsButton->SetActive(cheat);
    if (cheat && KeyboardInputUtil::GetKeyDown(engine::KeyCode::C)) {
        OnCheatResetAttemtps();
    }
    if (scheulder.IsScheduled(engine::Time::Delta())) {
        UpdateState();
    }
    // The rows are laid out in the frame after they are made; the scroll waits for that.
    if (elementToFocusOn != nullptr && focusWaitFrames > 0) {
        --focusWaitFrames;
    } else if (elementToFocusOn != nullptr) {
        engine::ScrollView& scroll = *scroller;
        const float target = UIUtils::GetNormalizedVerticalScrollValue2(&scroll, &elementToFocusOn->GetNode(),
                                                                        UIUtils::FocusOn::Middle, 0);
        // The tween works on the scroll view alone and its target is already computed, so the row
        // may be destroyed while it runs. Dropping the focus afterwards makes this happen once per
        // Populate.
        engine::Tweens::Value(scroll, scroll.VerticalPosition(), target, kFocusSeconds,
                              [view = &scroll](float position) { view->SetVerticalPosition(position); })
            .Eased(engine::Ease::ExpoOut);
        elementToFocusOn = nullptr;
    }
}

// Drops everything that refers to the rows along with the rows, and ends the subscription so that
// no fetch reports to a hidden menu. The next Show builds and subscribes anew.
void BountyOverviewMenu::OnDisable() {
    RenderUtil::DestroyChildren(&*bountiesRoot, true);
    elements.clear();
    elementToFocusOn = nullptr;
    collectionLockTutorialUtility.Reset();
    if (listening && userProgression != nullptr) {
        listening = false;
        userProgression->bountyProgression->onGetBounties.Unsubscribe(this, &BountyOverviewMenu::OnGetBounties);
    }
}

void BountyOverviewMenu::ShowBountyMenu(const std::string& bountyProgressId) {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
    BountyMenu2* screen = menuSystems->GetBountyMenu();
    if (screen == nullptr) {
        return;
    }
    std::function<void()> back = onBack;
    // The callback holds the menu systems and a copy of the back action, not this menu, and looks
    // the overview up when it runs. Passing the same action on means that back from the overview
    // still leads where it did before the lane was entered.
    screen->Show(bountyProgressId, [menus = menuSystems, back] {
        if (BountyOverviewMenu* overview = menus->GetBountyOverviewMenu()) {
            overview->Show(back, Rarity::Poor);
        }
    });
}

void BountyOverviewMenu::ShowRewardOverview(Rarity rarity) {
    if (!rewardOverviewBlueprint || !rewardOverviewPopupContainer) {
        return;
    }
    // Any earlier popup goes first, so the container holds at most one; CloseRewardOverview relies
    // on its child count to tell whether one is open.
    RenderUtil::DestroyChildren(&*rewardOverviewPopupContainer, true);
    auto* overview = RenderUtil::InstantiateBlueprint<BountyRewardOverview>(&*rewardOverviewBlueprint,
                                                                            &*rewardOverviewPopupContainer);
    if (overview == nullptr) {
        return;
    }
    overview->GetNode().SetActive(true);
    overview->Setup(rarity, *menuSetup, *gameConfig, userProgression->userProgressionData, AssetBundleGroup());
}

bool BountyOverviewMenu::CloseRewardOverview() {
    if (!rewardOverviewPopupContainer || rewardOverviewPopupContainer->ChildCount() == 0) {
        return false;
    }
    RenderUtil::DestroyChildren(&*rewardOverviewPopupContainer, true);
    return true;
}

void BountyOverviewMenu::OnCheatResetAttemtps() {
    userProgression->bountyProgression->Cheat_ResetEnergy();
}

void BountyOverviewMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool BountyOverviewMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

}  // namespace grix
