/*
 * Runs two screens of a bounty event, the tree of family panels and the cards of one family, each
 * hosted by a GameModeMenu looked up on its own node. Init must run before Show, which relies on
 * the pointers it stores. Show on the tree groups the encounters, fills the containers and leaves
 * the lines to a later frame; a panel's button goes through OnGoToMob to the family screen, whose
 * back callback shows the tree again. Both share the bounties menu state: play callbacks write it,
 * the tree's Show reads the boss index, and the family's Show clears it.
 */
#include "features/bounties/screens/BountyMobMenus.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyLineDrawer.h"
#include "features/bounties/screens/BountyMenuLiveEventContent.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace {

/// The frames that the layout takes to place the panels' anchors before the lines can be drawn.
constexpr int kLinesLayoutFrames = 2;

// Never negative: a missing slot or one whose end has been reached gives zero. With an end at
// 12:00, a server time of 11:45 gives 15 minutes, while 12:00 and anything later give zero. The
// clock is read once, so the check and the subtraction use the same moment.
TimeSpan TimeLeftInSlot(const LiveEventProgressionData& liveEvent) {
    const DateTime now = TimeManager::ServerTimeUtc();
    if (!liveEvent.activeTimeSlot || liveEvent.activeTimeSlot->end <= now) {
        return TimeSpan::Zero();
    }
    return liveEvent.activeTimeSlot->end - now;
}

// The localized term has to name its placeholder time_left, the key under which the formatted
// remaining time is added here.
std::string FleeText(const LiveEventProgressionData& liveEvent) {
    StringReplaceParameters parameters;
    parameters.AddParameter("time_left", UIUtils::GetEventTimeString(TimeLeftInSlot(liveEvent)));
    return LocalizationUtil::GetString("term:bounties/bounty_crime_family_will_flee", parameters);
}

}  // namespace

// The tree of families

void BountyMobOverviewMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bossContainer, lieutenantsContainer, bountyMobGroupBlueprint, headerText, timerText,
                lineDrawer, cheatResetCooldownButton, headOfFamilyElement);
    GRIX_METHODS(archive, OnCheatResetCooldownsButton);
}

// The frame component is optional. Without it IsOpen stays false, so OnFrame does nothing, and the
// head's play callback returns at once. The node ends up inactive, whatever its state was before.
void BountyMobOverviewMenu::Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression,
                                 Settings* newSettings, const MenuSetup& setup, const Universe& newUniverse,
                                 const GameConfig& config) {
    menuSystems = &menus;
    userProgression = &progression;
    settings = newSettings;
    menuSetup = &setup;
    universe = &newUniverse;
    gameConfig = &config;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    GetNode().SetActive(false);
}

bool BountyMobOverviewMenu::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Looks the event up again by its id instead of relying on the held pointer, because the shared
// pointer keeps the object alive even after the progression has dropped it. Null means there is no
// event to show, either because none was set or because the lookup no longer finds it.
std::shared_ptr<LiveEventProgressionData> BountyMobOverviewMenu::CurrentEvent() const {
    return liveEvent != nullptr
               ? userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false)
               : nullptr;
}

// Both arguments are taken by value, so the head's back callback can pass the member onBack
// itself: the copy is made before the member is assigned.
void BountyMobOverviewMenu::Show(std::function<void()> newOnBack, std::shared_ptr<LiveEventProgressionData> event) {
    onBack = std::move(newOnBack);
    liveEvent = std::move(event);
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::BountyMobs, Rarity::Common);
    }
    if (gameModeMenu) {
        gameModeMenu->Show(Bind(this, [this] { CallOnce(onBack); }));
    }
    // This check also covers a null event, which the code below dereferences without asking again.
    // It comes after the frame's Show, so Back acts on a frame that has already been told to show.
    if (CurrentEvent() == nullptr) {
        if (gameModeMenu) {
            gameModeMenu->Back();
        }
        return;
    }
    BountiesMenuState& state = menuSystems->states.bounties;
    mobStructure = userProgression->bountyProgression->CalculateMobStructure(*liveEvent);
    // Set by the play callback of a family screen. If a family with boss index 7 was played, the
    // group whose bossIndex is 7 is opened at once and no panels are built. The family's Show then
    // resets the value, so going back from there reaches the tree rather than jumping again. If no
    // group matches, the tree is built as usual.
    if (state.bountyMobGroupToShowDirectly) {
        // The family of the encounter just played, found again by its boss.
        for (const BountyProgression::Group* mob :
             {&mobStructure.mythicals, &mobStructure.legendaries, &mobStructure.epics, &mobStructure.rares}) {
            if (!mob->IsEmpty() && mob->bossIndex == *state.bountyMobGroupToShowDirectly) {
                OnGoToMob(*mob);
                return;
            }
        }
    }

    const std::vector<std::shared_ptr<Encounter>> encounters =
        userProgression->bountyProgression->GetBountyLiveEventEncounters(liveEvent->liveEventId);
    // Panels of an earlier Show are destroyed before new ones are added, as Show can run again
    // without a disable in between. The panels list holds raw pointers to them, so it has to be
    // emptied together with the containers.
    RenderUtil::DestroyChildren(bossContainer.Get());
    RenderUtil::DestroyChildren(lieutenantsContainer.Get());
    panels.clear();
    // Has to run before AddMobsAndLines, which reads the head node's active state to decide
    // whether to draw a line up to it.
    SetupHeadOfFamily(encounters);
    // Mind the argument order: rares, epics, then the encounters, and the legendaries' flag last.
    // All three flags are bool, so swapped ones would still compile.
    AddMobsAndLines(IsBossCompleted(mobStructure.rares), IsBossCompleted(mobStructure.epics), encounters,
                    IsBossCompleted(mobStructure.legendaries));
    headerText->SetText(liveEvent->GetDisplayName());
    UpdateTime();
}

// An empty group counts as not completed and its bossIndex is not read. Completion is looked up by
// the event's location together with the boss's encounter index.
bool BountyMobOverviewMenu::IsBossCompleted(const BountyProgression::Group& mob) const {
    return !mob.IsEmpty() &&
           userProgression->userProgressionData.locations.IsEncounterCompleted(liveEvent->locationId, mob.bossIndex);
}

// The head's card appears only when all four groups have members and the mythicals' boss is found
// among the encounters. With rares, epics and legendaries but no mythicals, for example, the node
// is switched off and the tree starts at the legendaries.
void BountyMobOverviewMenu::SetupHeadOfFamily(const std::vector<std::shared_ptr<Encounter>>& encounters) {
    const bool wholeTree = !mobStructure.mythicals.IsEmpty() && !mobStructure.legendaries.IsEmpty() &&
                           !mobStructure.epics.IsEmpty() && !mobStructure.rares.IsEmpty();
    const std::shared_ptr<Encounter> head =
        wholeTree ? BountyProgression::FindEncounter(encounters, mobStructure.mythicals.bossIndex) : nullptr;
    headOfFamilyElement->GetNode().SetActive(head != nullptr);
    if (head == nullptr) {
        return;
    }
    const BountyConfig* lane = head->bounty != nullptr && gameConfig->bounties != nullptr
                                   ? gameConfig->bounties->GetBounty(head->bounty->bountyProgressId)
                                   : nullptr;
    // Points into the lane's own config instead of copying the lock, so the card depends on that
    // config staying alive. A head without a bounty, or a lane without a lock, passes null.
    const LockConfig* lock = lane != nullptr && lane->availabilityLock ? &*lane->availabilityLock : nullptr;
    headOfFamilyElement->Init(head, *userProgression, settings, *menuSetup,
                              Bind(this,
                                   [this](std::shared_ptr<Encounter> encounter) {
                                       if (!gameModeMenu) {
                                           return;
                                       }
                                       std::shared_ptr<LiveEventProgressionData> event = liveEvent;
                                       gameModeMenu->OnPlay(
                                           std::move(encounter), settings, *userProgression,
                                           Bind(this,
                                                [this, event] {
                                                    // Stores the event but clears the family's boss
                                                    // index, since the head belongs to the tree: the
                                                    // next Show of the tree then builds it instead of
                                                    // jumping into a family.
                                                    menuSystems->states.bounties.bountyMobToShowDirectly = event;
                                                    menuSystems->states.bounties.bountyMobGroupToShowDirectly.reset();
                                                }),
                                           Bind(this, [this, event] { Show(onBack, event); }));
                                   }),
                              *universe, *gameConfig, *menuSystems, headOfFamilyAssetBundleGroup, true, nullptr, lock);
}

// Chooses the upper panel first, because the lines of the lieutenants start at its bottom anchor.
// Mythicals take that place only when they are the sole group; otherwise the legendaries do. With
// mythicals and rares alone there is no upper panel: the boss container is hidden and the rares'
// panel stands without a line.
void BountyMobOverviewMenu::AddMobsAndLines(bool raresCompleted, bool epicsCompleted,
                                            const std::vector<std::shared_ptr<Encounter>>& encounters,
                                            bool legendariesCompleted) {
    lineDrawer->Clear();
    const bool onlyMythicals = !mobStructure.mythicals.IsEmpty() && mobStructure.legendaries.IsEmpty() &&
                               mobStructure.epics.IsEmpty() && mobStructure.rares.IsEmpty();
    BountyMobElement* upper = nullptr;
    if (onlyMythicals) {
        bossContainer->SetActive(true);
        upper = AddMob(mobStructure.mythicals, encounters, *bossContainer, false, false);
    } else if (mobStructure.legendaries.IsEmpty()) {
        bossContainer->SetActive(false);
    } else {
        bossContainer->SetActive(true);
        // The legendaries are a preview until the boss of the rares or of the epics is completed;
        // one of the two is enough.
        upper = AddMob(mobStructure.legendaries, encounters, *bossContainer, !raresCompleted && !epicsCompleted, false);
    }
    // The line needs an upper panel, an active head and the head's optional bottom locator. It
    // carries the legendaries' flag, which fits because an active head implies that the
    // legendaries exist and are the upper panel.
    if (upper != nullptr && headOfFamilyElement->GetNode().IsActive() && headOfFamilyElement->bottomLineLocator) {
        lineDrawer->AddLine(*headOfFamilyElement->bottomLineLocator, *upper->lineAnchorTop, legendariesCompleted);
    }
    // Pairs each group with the flag of its own boss, so a line reflects the lower family it leads
    // to and not the upper one.
    const std::pair<const BountyProgression::Group*, bool> lieutenants[] = {{&mobStructure.rares, raresCompleted},
                                                                            {&mobStructure.epics, epicsCompleted}};
    for (const auto& [mob, done] : lieutenants) {
        if (mob->IsEmpty()) {
            continue;
        }
        BountyMobElement* panel = AddMob(*mob, encounters, *lieutenantsContainer, false, false);
        if (upper != nullptr && panel != nullptr) {
            lineDrawer->AddLine(*upper->lineAnchorBottom, *panel->lineAnchorTop, done);
        }
    }
    lieutenantsContainer->SetActive(!mobStructure.rares.IsEmpty() || !mobStructure.epics.IsEmpty());
    // Restarts the countdown on every rebuild; OnFrame calls Build when it reaches zero, so the
    // lines added above are not built yet at this point.
    linesLayoutFramesCounter = kLinesLayoutFrames;
}

BountyMobElement* BountyMobOverviewMenu::AddMob(const BountyProgression::Group& mob,
                                                const std::vector<std::shared_ptr<Encounter>>& encounters, Node& root,
                                                bool isPreview, bool isChief) {
    auto* panel = RenderUtil::InstantiateBlueprint<BountyMobElement>(bountyMobGroupBlueprint.Get(), &root);
    if (panel == nullptr) {
        return nullptr;
    }
    panel->GetNode().SetActive(true);
    // The button's callback outlives this call, and the argument refers into mobStructure, which
    // the next Show overwrites. Capturing a copy keeps the panel tied to the family it was made
    // for.
    const BountyProgression::Group family = mob;
    panel->Setup(liveEvent, mob, encounters, Bind(this, [this, family] { OnGoToMob(family); }), *userProgression,
                 *gameConfig, *menuSetup, isPreview, isChief,
                 gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string());
    panels.push_back(panel);
    return panel;
}

// Closes the tree's frame before showing the family's, so the two are not open together. Also
// reached straight from Show, when a played family is to be reopened.
void BountyMobOverviewMenu::OnGoToMob(const BountyProgression::Group& mob) {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
    BountyMobMenu* menu = menuSystems->GetBountyMobMenu();
    if (menu == nullptr) {
        return;
    }
    std::shared_ptr<LiveEventProgressionData> event = liveEvent;
    std::function<void()> back = onBack;
    MenuSystems* menus = menuSystems;
    // The family's back leads to the tree again, even after this overview was released and made anew.
    menu->Show(
        [menus, back, event] {
            if (BountyMobOverviewMenu* overview = menus->GetBountyMobOverviewMenu()) {
                overview->Show(back, event);
            }
        },
        event, mob);
}

void BountyMobOverviewMenu::UpdateTime() {
    if (liveEvent != nullptr) {
        timerText->SetText(FleeText(*liveEvent));
    }
}

void BountyMobOverviewMenu::OnFrame() {
    if (liveEvent == nullptr || !IsOpen()) {
        return;
    }
    // The event can vanish from the progression while the screen is open. That leaves through
    // Back, whereas an event that is still known but has ended closes the screen and navigates to
    // the game modes below.
    if (CurrentEvent() == nullptr) {
        if (gameModeMenu) {
            gameModeMenu->Back();
        }
        return;
    }
    cheatResetCooldownButton->SetActive(CheatMode());
    // The remaining time is rewritten only when the scheduler is due, not each frame. Show sets
    // the text once itself, so the label is right before the first interval has passed.
    if (scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateTime();
    }
    if (!liveEvent->IsActive(TimeManager::ServerTimeUtc())) {
        Close();
        if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
            navigation->ToPlay(GameModesMenuDisplayMode::GameModeScreen);
        }
        return;
    }
    // Starting at 2, the first frame that gets here lowers the counter to 1 and the second to 0,
    // which builds the lines once. The check for more than zero keeps it from counting below zero
    // afterwards. Frames that returned earlier do not count.
    if (linesLayoutFramesCounter > 0 && --linesLayoutFramesCounter == 0) {
        lineDrawer->Build();
    }
    if (CheatMode() && engine::Input::GetKeyDown(engine::KeyCode::C)) {
        OnCheatResetCooldownsButton();
    }
}

// Destroys the panels when the screen is disabled and drops the raw pointers to them in the same
// step, so GetPanels returns an empty list until the next Show.
void BountyMobOverviewMenu::OnDisable() {
    RenderUtil::DestroyChildren(bossContainer.Get());
    RenderUtil::DestroyChildren(lieutenantsContainer.Get());
    panels.clear();
}

void BountyMobOverviewMenu::OnCheatResetCooldownsButton() {
    if (liveEvent != nullptr && userProgression->bountyMobProgression) {
        userProgression->bountyMobProgression->Cheat_ResetCooldowns(liveEvent->liveEventId);
    }
}

void BountyMobOverviewMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool BountyMobOverviewMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

// One family

void BountyMobMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mobContent, cheatResetCooldownButton);
    GRIX_METHODS(archive, OnCheatResetCooldownsButton);
}

// Universe comes before the settings here, unlike in the overview's Init. The content is
// initialised whether or not a GameModeMenu is found, while opening and playing both depend on
// that component.
void BountyMobMenu::Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression,
                         const Universe& universe, Settings* newSettings, const MenuSetup& menuSetup,
                         const GameConfig& config) {
    menuSystems = &menus;
    userProgression = &progression;
    settings = newSettings;
    gameConfig = &config;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    mobContent->Init(progression, universe, newSettings, menuSetup, menus, config);
    GetNode().SetActive(false);
}

bool BountyMobMenu::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

void BountyMobMenu::Show(std::function<void()> onBack, std::shared_ptr<LiveEventProgressionData> bountyMobEvent,
                         const BountyProgression::Group& mobGroup) {
    BountiesMenuState& state = menuSystems->states.bounties;
    // The request to open a family directly is fulfilled by arriving here, so both values are
    // cleared. Were the index kept, going back to the tree would open this family again.
    state.bountyMobGroupToShowDirectly.reset();
    state.bountyMobToShowDirectly = nullptr;
    liveEvent = std::move(bountyMobEvent);
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::BountyMobs, Rarity::Common);
    }
    if (gameModeMenu) {
        gameModeMenu->Show(onBack);
    }
    // Copied because the callbacks below run after this call has returned, when the caller's group
    // may be gone or recalculated.
    const BountyProgression::Group family = mobGroup;
    mobContent->Setup(liveEvent, mobGroup, Bind(this, [this, onBack, family](std::shared_ptr<Encounter> encounter) {
                          if (!gameModeMenu) {
                              return;
                          }
                          std::shared_ptr<LiveEventProgressionData> event = liveEvent;
                          // Of the two callbacks, the first records the event and the boss index,
                          // so that the tree's Show can find this family again; the second shows
                          // this same family directly, with the same back callback.
                          gameModeMenu->OnPlay(
                              std::move(encounter), settings, *userProgression,
                              Bind(this,
                                   [this, event, family] {
                                       BountiesMenuState& played = menuSystems->states.bounties;
                                       played.bountyMobToShowDirectly = event;
                                       played.bountyMobGroupToShowDirectly = family.bossIndex;
                                   }),
                              Bind(this, [this, onBack, event, family] { Show(onBack, event, family); }));
                      }));
}

void BountyMobMenu::OnFrame() {
    if (liveEvent == nullptr || !IsOpen()) {
        return;
    }
    if (userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false) == nullptr) {
        if (gameModeMenu) {
            gameModeMenu->Back();
        }
        return;
    }
    cheatResetCooldownButton->SetActive(CheatMode());
    if (!liveEvent->IsActive(TimeManager::ServerTimeUtc())) {
        // When the event ends, an open pre-game screen is backed out of first. Close follows, so a
        // family screen shown again by a back callback during that step would be closed as well,
        // before navigation moves to the game modes.
        if (PreGameMenu* preGame = menuSystems->GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
            preGame->Back();
        }
        Close();
        if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
            navigation->ToPlay(GameModesMenuDisplayMode::GameModeScreen);
        }
        return;
    }
    if (CheatMode() && engine::Input::GetKeyDown(engine::KeyCode::C)) {
        OnCheatResetCooldownsButton();
    }
}

void BountyMobMenu::OnCheatResetCooldownsButton() {
    if (liveEvent != nullptr && userProgression->bountyMobProgression) {
        userProgression->bountyMobProgression->Cheat_ResetCooldowns(liveEvent->liveEventId);
    }
}

void BountyMobMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

// Openness is the frame's own state, not a separate flag. Without a GameModeMenu it is false,
// which also stops OnFrame at its first check.
bool BountyMobMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

}  // namespace grix
