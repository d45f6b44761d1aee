/*
 * Builds the list of crusade lanes and leads from it to a lane's own screen. Populate creates one
 * CrusadeOverviewElement for each lane it finds and hands it two callbacks, one that opens the
 * lane and one that rebuilds the list. Setup fills a card once; OnFrame then keeps its state and
 * countdowns current, and canEnter, worked out in UpdateState, gates the enter button. Opening a
 * lane waits for two downloads in turn, closes the overview's frame and passes the crusade screen
 * a way back through Show.
 */
#include "features/crusade/screens/CrusadeOverviewMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVisuals.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/crusade/screens/CrusadeProgressBar.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/Menu.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

/// The lane's name by its rarity.
std::string LaneName(Rarity rarity) {
    // Rarities without a case of their own, such as Common, take the rare lane's name.
    switch (rarity) {
        case Rarity::Epic:
            return LocalizationUtil::GetString("term:crusade/crusade_name_epic");
        case Rarity::Legendary:
            return LocalizationUtil::GetString("term:crusade/crusade_name_legendary");
        case Rarity::Mythical:
            return LocalizationUtil::GetString("term:crusade/crusade_name_mythical");
        default:
            return LocalizationUtil::GetString("term:crusade/crusade_name_rare");
    }
}

}  // namespace

// One lane

void CrusadeOverviewElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, collectionLockedElement, crusadeProgressBarHolder, lockedName, unlockedName, attemptsText,
                chamberText, cannotEnterText, activeGroup, canStartGroup, waitingForTicketGroup,
                playButtonCooldownClock, playButtonCooldownText, nextReward, rewardIconRoot, lutImages, button);
    GRIX_FIELDS(archive, buttonLabel, outOfAttemptsGroup, outOfAttemptsText, cheatRoot);
    GRIX_METHODS(archive, OnEnterButton);
    GRIX_METHODS(archive, Button_CheatEncounterUp, Button_CheatEncounterDown);
}

// Needs a lane that is not null. The order inside matters: the lane is settled first, then the
// collection lock, because UpdateState at the end asks the lock whether it still stands.
void CrusadeOverviewElement::Setup(std::shared_ptr<CrusadeProgressionData> lane, std::function<void()> newOnEnter,
                                   UserProgression& progression, const GameConfig& config, const MenuSetup& setup,
                                   MenuSystems& menuSystems, Settings* newSettings, std::function<void()> newOnCheat,
                                   const std::string& group) {
    onEnter = std::move(newOnEnter);
    onCheat = std::move(newOnCheat);
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    settings = newSettings;
    assetBundleGroup = group;
    crusade = lane->Refresh();
    // When the refresh yields nothing, the card falls back on the lane it was given, so crusade is
    // set for the rest of Setup.
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }

    if (collectionLockedElement) {
        if (const LockConfig* lock = crusade->GetAvailabilityLock()) {
            // Rarities ranked at or above Legendary share one unlock step and the lower ones share
            // the other, so progress on a step counts for each lane that uses it.
            const FtueStep step = crusade->GetRarity() >= Rarity::Legendary
                                      ? FtueStep::CollectionLockUnlocked_CrusadeLegendary
                                      : FtueStep::CollectionLockUnlocked_CrusadeEpic;
            // The lock stands until it is opened and its creatures are owned; a lane that is open but has too few
            // creatures of its rarity for a line-up says so under its Enter.
            const LineupFiltersConfig* requirements =
                lock->collectionRequirements ? &*lock->collectionRequirements : nullptr;
            const UserProgressionData& player = progression.userProgressionData;
            const bool opened = LockProgression::IsCollectionLockUnlocked(player, step) &&
                                player.units.HasReachedCollectionRequirement(requirements);
            // The callback recomputes the card's groups, since UpdateState hides the start, ticket
            // and refusal parts while the lock stands.
            collectionLockedElement->Setup(*lock, step, progression, config, setup, opened,
                                           Bind(this, [this] { UpdateState(); }));
            // The lock offers no unlock to a player who could not march in once it is open: it says what the lane
            // asks, as the lane itself does under its Enter.
            collectionLockedElement->SetEntryRefusal([this, life = Life()]() -> std::optional<std::string> {
                // The lock may call this after the card is gone, so life is tested before any
                // member is read. An empty result means no refusal; otherwise the returned text is
                // the reason.
                if (!life.IsAlive() || crusade == nullptr ||
                    crusade->CanPickLineUpForRarity(crusade->GetFirstRarity())) {
                    return std::nullopt;
                }
                return CannotEnterText();
            });
        }
    }
    progressBar = crusadeProgressBarHolder->GetComponent<CrusadeProgressBar>();
    // The bar is set up and filled before nextReward, which places its panel by the children of
    // the bar's dividerRoot.
    if (progressBar != nullptr) {
        progressBar->Init();
        progressBar->Setup(*crusade);
    }
    int current = 0;
    int total = 0;
    int nextSet = 0;
    // The argument order differs between calls: this one fills current, total, nextSet, while
    // nextReward->Refresh takes completed, nextSet, total. All are ints, so a swap would still
    // compile.
    crusade->GetVisibleProgressInTier(current, total, nextSet);
    if (progressBar != nullptr) {
        progressBar->SetProgress(current, total);
    }
    if (nextReward) {
        // Without a bar the dividers are null: nextReward still shows its rewards but does not
        // move its panel.
        Node* dividers =
            progressBar != nullptr && progressBar->Bar() != nullptr ? progressBar->Bar()->dividerRoot.Get() : nullptr;
        nextReward->Init(menuSystems, progression, setup, dividers, group);
        // Show has to come before Refresh, which reads the encounter's reward from the lane stored
        // here.
        nextReward->Show(crusade);
        const CrusadeSetConfig* set = crusade->GetCurrentSetConfiguration();
        const CrusadeTierConfig* tier = crusade->GetCurrentTierConfiguration();
        // The tier's final chest is the reward of the tier's last set, so a lane without a current
        // tier shows none.
        const CrusadeSetConfig* last = tier != nullptr ? tier->GetLastSet() : nullptr;
        nextReward->Refresh(current, nextSet, total, set != nullptr ? set->reward : nullptr,
                            last != nullptr ? last->reward : nullptr, group);
    }
    const std::string name = LaneName(crusade->GetRarity());
    lockedName->SetText(name);
    unlockedName->SetText(name);
    UIUtils::LutImages(lutImages, setup.GetRarityMaterial(crusade->GetRarity(), false));
    outOfAttemptsGroup->SetActive(false);

    const CrusadeSetConfig* set = crusade->GetCurrentSetConfiguration();
    const CrusadeEncounterConfig* next =
        set != nullptr && crusade->encounter >= 0 && crusade->encounter < static_cast<int>(set->encounters.size())
            ? &set->encounters[static_cast<size_t>(crusade->encounter)]
            : nullptr;
    // A lane past its set's last encounter, or a reward without items, leaves rewardIconRoot as it
    // is. Otherwise the first item alone stands for the reward.
    if (next != nullptr && next->reward != nullptr && !next->reward->GetItems().empty()) {
        const LootItem& first = next->reward->GetItems().begin()->second;
        RenderUtil::DestroyChildren(rewardIconRoot.Get(), true);
        if (first.item != nullptr) {
            if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(setup.icon.Get(), rewardIconRoot.Get())) {
                icon->Init(ItemVisuals{first.item, first.item->GetItemAsset()}, setup, group, first.GetMin());
            }
        }
    }
    // Run at once so that canEnter and the texts are right before the first scheduled update.
    UpdateState();
    UpdateTimers();
}

std::string CrusadeOverviewElement::CannotEnterText() const {
    // Reads crusade unchecked, so callers must make sure that a lane is set, as UpdateState and
    // the lock's refusal callback do.
    StringReplaceParameters parameters;
    parameters.AddParameter("rarity", MenuSetup::GetRarityDisplayNameLowercase(crusade->GetCurrentRarity()));
    return LocalizationUtil::GetString("term:crusade/not_enough_creatures_to_enter", parameters);
}

bool CrusadeOverviewElement::CanEnter() const {
    return canEnter;
}

// Derives the whole card from the lane's present state, so it can be called at any time and
// repeatedly. At most one of the active, start and ticket groups shows: the last two both require
// that the lane is not active, and they differ in canStart. A lane never started, with no lock,
// canEnter true and canStart false, shows the ticket group.
void CrusadeOverviewElement::UpdateState() {
    if (crusade == nullptr) {
        return;
    }
    const bool defeated = crusade->IsPlayerDefeated();
    const bool neverStarted = crusade->HasNeverStarted();
    const Rarity rarity = crusade->GetCurrentRarity();
    const bool canPick = crusade->CanPickLineUpForRarity(rarity);
    // A run counts as active only while the player can field a line-up for the current encounter's
    // rarity; too few creatures for it end the active display even though the run was started.
    const bool active = !neverStarted && !defeated && canPick;
    const bool canStart = crusade->CanStartNewCrusade();
    // A lane under its collection lock cannot be marched into yet: its lock says what it waits for, not the lane.
    const bool lockStands = collectionLockedElement && collectionLockedElement->IsLocked();
    // Entry is judged by the lane's first rarity, not the current one, so canEnter can differ from
    // canPick.
    canEnter = crusade->CanPickLineUpForRarity(crusade->GetFirstRarity()) && !crusade->IsLocked();
    activeGroup->SetActive(active);
    // A lane that refuses its entry is neither ready to march nor waiting for a ticket: what it lacks says it all.
    canStartGroup->SetActive(canStart && !active && !lockStands && canEnter);
    waitingForTicketGroup->SetActive(!canStart && !active && !lockStands && canEnter);

    // A defeat reads as a fresh start only once okDefeatedPressed is set. Until then a defeated
    // lane with a possible line-up still says continue, unless it waits for a tier-up.
    const bool freshStart = neverStarted || (defeated && crusade->okDefeatedPressed) || crusade->WaitingForTierUp();
    buttonLabel->SetText(LocalizationUtil::GetString(freshStart ? "buttons/enter"
                                                     : canPick  ? "buttons/continue"
                                                                : "buttons/enter"));
    if (auto* enter = button->GetComponent<engine::Button>()) {
        enter->SetInteractable(canEnter);
    }
    // Hidden under a standing lock, so that the lock's own message is the one shown.
    cannotEnterText->GetNode().SetActive(!canEnter && !lockStands);
    if (!canEnter) {
        cannotEnterText->SetText(CannotEnterText());
    }
    // The chamber and attempts texts are written for an active lane only; otherwise they keep what
    // they last held.
    if (active) {
        StringReplaceParameters tier;
        tier.AddParameter("tier", crusade->GetVisibleTierIndex());
        chamberText->SetText(LocalizationUtil::GetString("crusade/crusade_active_tier", tier));
        StringReplaceParameters attempts;
        attempts.AddParameter("num_attempts",
                              std::max(0, crusade->GetNumRemainingAttempts(TimeManager::ServerTimeUtc())));
        // The maximum follows the localized text after a slash, so with a maximum of 3 the label
        // ends in "/3".
        attemptsText->SetText(LocalizationUtil::GetString("term:ui/attempts_left", attempts) + "/" +
                              std::to_string(crusade->GetMaxNumAttempts()));
    }
    // Checked on each update, so switching cheat mode shows or hides the buttons without
    // rebuilding the card.
    cheatRoot->SetActive(settings != nullptr && settings->IsCheatMode());
}

void CrusadeOverviewElement::UpdateTimers() {
    if (crusade == nullptr) {
        return;
    }
    const bool onLockout = crusade->IsOnLockout();
    if (playButtonCooldownClock) {
        playButtonCooldownClock->SetActive(onLockout);
    }
    // The text is left alone outside a lockout, when the clock is hidden.
    if (onLockout && playButtonCooldownText) {
        playButtonCooldownText->SetText(TimeStringUtil::GetPrimaryTimeLeft(crusade->GetCrusadeLockoutTime().timeLeft));
    }
    // The clamp makes negative counts equal 0, so -1 also counts as out of attempts.
    const bool outOfAttempts = std::max(0, crusade->GetNumRemainingAttempts(TimeManager::ServerTimeUtc())) == 0;
    outOfAttemptsGroup->SetActive(outOfAttempts);
    if (outOfAttempts) {
        outOfAttemptsText->SetText(TimeStringUtil::GetPrimaryTimeLeft(crusade->GetTimeToNewAttempts().timeLeft));
    }
}

void CrusadeOverviewElement::OnFrame() {
    // The scheduler is given each frame's elapsed time and limits how often the full state is
    // recomputed; the countdowns run on every frame.
    if (scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateState();
    }
    UpdateTimers();
}

void CrusadeOverviewElement::OnEnterButton() {
    // canEnter is tested again here, so the entry stays closed even if this is called without
    // going through the button's interactable state.
    if (onEnter && canEnter) {
        // Opening a lane can lead to this card being destroyed, and onEnter with it. The local
        // copy keeps the callable alive until it returns.
        std::function<void()> enter = onEnter;
        enter();
    }
}

void CrusadeOverviewElement::Button_CheatEncounter(bool up) {
    if (crusade == nullptr || userProgression == nullptr) {
        return;
    }
    const int encounter =
        std::clamp(crusade->encounter + (up ? 1 : -1), 0, std::max(0, crusade->GetNumEncountersInCurrentSet() - 1));
    userProgression->crusadeProgression->Cheat_SetState(crusade->crusadeProgressId, crusade->tier, crusade->set,
                                                        encounter, false);
    if (onCheat) {
        // The callback given by Populate rebuilds the list and destroys this card, so it runs from
        // a copy and no member may be touched after it.
        std::function<void()> cheat = onCheat;
        cheat();
    }
}

// The overview

void CrusadeOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, crusadesRoot, crusadeOverviewElementBlueprint, storeButton);
    GRIX_METHODS(archive, OnBackButton);
}

void CrusadeOverviewMenu::Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& progression,
                               const GameConfig& config, const MenuSetup& setup, Settings* newSettings) {
    menuSystems = &menus;
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    settings = newSettings;
    // The frame is looked up on this same node and may be absent, which is why later uses test it
    // first.
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
    // Nothing in this class activates the node again; showing goes through gameModeMenu.
    GetNode().SetActive(false);
}

void CrusadeOverviewMenu::Show(std::function<void()> onBack) {
    // Copied before onBack is moved into the frame, because OpenCrusadeMenu needs the same action
    // later to show this overview again.
    onClose = onBack;
    if (gameModeMenu) {
        gameModeMenu->Show(std::move(onBack));
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Crusade, Rarity::Poor);
    }
    // While an id is set and its lane is found, Show goes straight to that lane's screen and
    // leaves the list unbuilt. Nothing here resets the id.
    const std::optional<std::string>& last = menuSystems->states.crusade.lastStartedCrusadeId;
    if (last) {
        if (std::shared_ptr<CrusadeProgressionData> lane =
                userProgression->userProgressionData.crusades.GetCrusade(*last, true)) {
            ShowCrusadeMenu(std::move(lane));
            return;
        }
    }
    Populate();
}

void CrusadeOverviewMenu::Populate() {
    // Starts from an empty list, so repeated calls do not add duplicate cards. A cheat button
    // reaches this from inside one of the cards being removed.
    RenderUtil::DestroyChildrenAndUnparent(crusadesRoot.Get());
    bool anyAboveCommon = false;
    const std::string group = gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
    for (const CrusadeConfig* config : gameConfig->crusades->GetCrusades(false)) {
        std::shared_ptr<CrusadeProgressionData> lane =
            userProgression->userProgressionData.crusades.GetCrusade(config->crusadeProgressId, true);
        // A config without a lane in the player's data gets no card and does not count for the
        // store button below.
        if (lane == nullptr) {
            continue;
        }
        auto* element = RenderUtil::InstantiateBlueprint<CrusadeOverviewElement>(crusadeOverviewElementBlueprint.Get(),
                                                                                 crusadesRoot.Get());
        if (element == nullptr) {
            continue;
        }
        // The lane is copied, not moved, since it is read again just below. The enter callback
        // holds its own shared pointer to it, independent of the refreshed lane that the card
        // keeps.
        element->Setup(lane, Bind(this, [this, lane] { ShowCrusadeMenu(lane); }), *userProgression, *gameConfig,
                       *menuSetup, *menuSystems, settings, Bind(this, [this] { Populate(); }), group);
        // One unlocked lane above Common is enough for the store: an open Common lane beside a
        // locked Epic one keeps the button hidden, and unlocking the Epic one shows it.
        anyAboveCommon = anyAboveCommon || (!lane->IsLocked() && lane->GetRarity() > Rarity::Common);
    }
    if (storeButton) {
        storeButton->GetNode().SetActive(anyAboveCommon);
        if (anyAboveCommon) {
            storeButton->Show(GameMode::Crusade, *gameConfig, userProgression->userProgressionData, *menuSetup,
                              *menuSystems, group, Rarity::Poor);
        }
    }
}

// Opens the lane after two downloads in sequence: the inner request for PlayerUnits is made only
// when the Crusade group has arrived, and only its callback opens the screen. The captured shared
// pointer keeps the lane alive through both waits. Without a crusade menu nothing happens.
void CrusadeOverviewMenu::ShowCrusadeMenu(std::shared_ptr<CrusadeProgressionData> crusade) {
    Menu<CrusadeMenu>* holder = menuSystems->crusadeMenu;
    if (holder == nullptr) {
        return;
    }
    MenuSystems& menus = *menuSystems;
    holder->ShowWhenDownloaded(
        Bind(this,
             [this, &menus, holder, crusade](CrusadeMenu&) {
                 holder->ShowWhenDownloaded(
                     Bind(this, [this, crusade](CrusadeMenu& screen) { OpenCrusadeMenu(screen, crusade); }),
                     DownloadGroupId::PlayerUnits, menus);
             }),
        DownloadGroupId::Crusade, menus);
}

void CrusadeOverviewMenu::OpenCrusadeMenu(CrusadeMenu& screen, std::shared_ptr<CrusadeProgressionData> crusade) {
    // The overview's frame closes only now, when the screen is ready, so it stays up during the
    // downloads.
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        // Captures the menu systems and not this overview, so the callback does not depend on the
        // overview still existing. The navigation menus are looked up when it runs and may be
        // absent then.
        worldMenu->SetShowCurrentPlayMenuCallback([menus = menuSystems] {
            if (MainNavigationMenus* navigation = MenuOf(menus->mainNavigationMenus, false)) {
                if (GameModesMenu* play = navigation->GetPlayArea()) {
                    play->ToCrusade();
                }
            }
        });
    }
    // Leaving the crusade screen comes back through Show with the original back action, so that
    // the overview's own back step still leads where it did before.
    screen.Show(Bind(this, [this] { Show(onClose); }), std::move(crusade));
}

void CrusadeOverviewMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

void CrusadeOverviewMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool CrusadeOverviewMenu::IsOpen() const {
    // The open state is kept by the frame alone; without one the overview counts as closed.
    return gameModeMenu && gameModeMenu->IsShowing();
}

void CrusadeOverviewMenu::OnDisable() {
    // The cards go whenever the overview is disabled, so Populate has to run before the list can
    // be seen again.
    RenderUtil::DestroyChildren(crusadesRoot.Get(), true);
}

// Returns the cards in child order as plain pointers; they become invalid once Populate or
// OnDisable removes the cards.
std::vector<CrusadeOverviewElement*> CrusadeOverviewMenu::Elements() const {
    std::vector<CrusadeOverviewElement*> elements;
    for (Node* child : crusadesRoot->Children()) {
        if (auto* element = child->GetComponent<CrusadeOverviewElement>()) {
            elements.push_back(element);
        }
    }
    return elements;
}

void CrusadeOverviewMenu::DebugNavigate_ToRarity(Rarity rarity) {
    for (const CrusadeConfig* config : gameConfig->crusades->GetCrusades(false)) {
        if (config->rarity != rarity) {
            continue;
        }
        // Only the first config of that rarity is tried: if its lane is missing, nothing opens.
        // The card's canEnter check is not consulted on this path.
        if (std::shared_ptr<CrusadeProgressionData> lane =
                userProgression->userProgressionData.crusades.GetCrusade(config->crusadeProgressId, true)) {
            ShowCrusadeMenu(std::move(lane));
        }
        return;
    }
}

}  // namespace grix
