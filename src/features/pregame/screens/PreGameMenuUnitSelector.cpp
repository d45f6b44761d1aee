/*
 * Runs the line-up part of the pre-game menu: one slot per element, the picker that swaps a slot's
 * unit, and the team power that follows from the choice. Init builds the slots, Prepare stores the
 * place, level and restrictions, and UpdateShow takes an encounter and turns all this into slot
 * data, cards and power. Taps come in as events subscribed in OnCreate; a swap or an auto-pick is
 * written to the stored line-up first, and UpdateSlots then reads it back, so the store stays the
 * source of truth. Many methods dereference the encounter without a check, so UpdateShow must have
 * received one before taps, swaps or auto-picks are handled. During a live event, the attempt
 * limits, costs and timers go to the cards and picker as callables that look the event up at each
 * call.
 */
#include "features/pregame/screens/PreGameMenuUnitSelector.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/pregame/logic/CrestUtils.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/TeamGenerator.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"

namespace grix {

namespace {

bool Contains(const std::vector<UnitElement>& elements, UnitElement element) {
    return std::ranges::find(elements, element) != elements.end();
}

// No level means no limit on colours, so every element counts as used. Callers that search for a
// particular level must rule out null first, or a missing level would match any element.
bool UsesElement(const Level* level, UnitElement element) {
    return level == nullptr || Contains(level->playerUnitColors, element) ||
           Contains(level->optionalPlayerUnitColors, element);
}

/// How long the word on a shut slot stays up.
constexpr float kLockedSlotNotificationSeconds = 3;
/// Enough for any campaign; it only guards against a road that runs in a circle.
constexpr int kMaxPlacesAhead = 1000;

}  // namespace

void PreGameMenuUnitSelector::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, preGameMenu, unitSelectMenu, unitCards, popupTextContainer);
}

void PreGameMenuUnitSelector::OnCreate() {
    unitSelectMenu->onUnitSwap.Subscribe(this, &PreGameMenuUnitSelector::OnUnitSwap);
    unitCards->onUnitClicked.Subscribe(this, &PreGameMenuUnitSelector::OnUnitClicked);
    unitCards->onSlotClicked.Subscribe(this, &PreGameMenuUnitSelector::OnUnitSlotClicked);
    unitCards->onLockedSlotClicked.Subscribe(this, &PreGameMenuUnitSelector::OnLockedSlotClicked);
    unitSelectMenu->onBack = [this] { OnPickerBack(); };
}

void PreGameMenuUnitSelector::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                                   UserProgression& newUserProgression, const GameConfig& newGameConfig,
                                   Settings& newSettings, const Universe* newUniverse, SoundPlayer* soundPlayer,
                                   std::function<void()> newOnLineupChanged) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    settings = &newSettings;
    universe = newUniverse;
    onLineupChanged = std::move(newOnLineupChanged);
    unitCards->Init(newMenuSetup, newUserProgression, newGameConfig, &newMenuSystems, false);
    unitSelectMenu->Init(newMenuSystems, newMenuSetup, newUserProgression, newGameConfig, soundPlayer);
    // The picker starts hidden because IsBlocking reads its node's active state: left active, it
    // would make the slots ignore taps.
    unitSelectMenu->GetNode().SetActive(false);

    // Clearing first lets Init run again without doubling the slots. The order of
    // allLineupElements becomes the order of playerSlots, and OnUnitSwap uses a slot's position to
    // choose its entry in kAssetGroups, so the two lists must stay in step.
    playerSlots.clear();
    for (UnitElement element : LineupRestriction::allLineupElements) {
        UnitSlotData slot;
        slot.unitElement = element;
        slot.isAllowedToSwitchUnit = true;
        slot.isEligibleCreature = true;
        slot.allowClickOnUnit = true;
        slot.allowLongPressUnit = true;
        playerSlots.push_back(slot);
    }
}

void PreGameMenuUnitSelector::OnMenuRelease() {
    // Drops the owner's callback and whatever it captured. OnUnitSwap tests the function before
    // calling it, so an empty one is harmless.
    onLineupChanged = {};
    unitCards->OnMenuRelease();
    unitCards->ReleaseUnitViews();
    unitSelectMenu->OnMenuRelease();
}

// Only stores the inputs; nothing on screen changes until UpdateShow runs. Call it first, since
// the slots, the locked texts and the event callables all read these fields.
void PreGameMenuUnitSelector::Prepare(const LocationConfig* newLocation, const std::string& newLiveEventId,
                                      const Level* newLevel,
                                      std::optional<std::vector<UnitStatModifier>> newUnitStatModifiers,
                                      LineupRestriction newLineupRestriction, const ItemConfig* newPlayPassItem) {
    location = newLocation;
    liveEventId = newLiveEventId;
    level = newLevel;
    unitStatModifiers = std::move(newUnitStatModifiers);
    lineupRestriction = std::move(newLineupRestriction);
    playPassItem = newPlayPassItem;
}

// Looks the event up by id on each call instead of keeping a pointer, so callers see the current
// progress. An empty id stands for play outside a live event and gives null, which callers must
// handle.
std::shared_ptr<LiveEventProgressionData> PreGameMenuUnitSelector::LiveEvent() const {
    if (liveEventId.empty() || userProgression == nullptr) {
        return nullptr;
    }
    return userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
}

void PreGameMenuUnitSelector::UpdateShow(bool showPowerChange, std::shared_ptr<Encounter> newEncounter) {
    // The encounter is replaced even when the new one is null; the early return then leaves the
    // slots and cards as they were.
    encounter = std::move(newEncounter);
    if (encounter == nullptr || userProgression == nullptr) {
        return;
    }
    // The order matters: UpdateSlots fills playerSlots and the list of contributing units,
    // PopulateCards draws the former, and the panel shows the latter.
    UpdateSlots(showPowerChange);
    PopulateCards();
    preGameMenu->SetupHeroStatsContributionPanel(playerUnitsForHeroStatContribution);
}

void PreGameMenuUnitSelector::PopulateCards() {
    const std::vector<std::string> groups(kAssetGroups.begin(), kAssetGroups.end());
    unitCards->Populate(playerSlots, true, groups, MaxCreatureAttempts(), CreatureAttemptsLeft(),
                        PlayWithExhaustedUnitCost(), CrestUtils::GetCrestType(location, encounter->encounterIndex),
                        encounter.get(), {}, false);
    // Runs after Populate because it reads the data that each slot view now holds. Open slots get
    // an empty text, which clears a caption left from an earlier level.
    for (UnitSlot* slot : unitCards->GetUnitSlots()) {
        slot->SetLockedText(slot->Data().enabled ? std::string() : LockedSlotReason(slot->GetUnitElement()).caption);
    }
}

// Walks the main story forward from the place after the current one and returns the first whose
// opening level (index 0) uses the element. If the next place's first level lacks the colour and
// the one after has it, the second is returned. Null means that there is no current place or that
// no match was found within the step limit.
const LocationConfig* PreGameMenuUnitSelector::GetLocationThatOpens(UnitElement element) const {
    if (location == nullptr) {
        return nullptr;
    }
    const LocationConfig* next = location->GetNextMainStoryLocation();
    for (int step = 0; next != nullptr && step < kMaxPlacesAhead; ++step, next = next->GetNextMainStoryLocation()) {
        // The null check must come before UsesElement, which answers true for a null level;
        // without it, a place that has no first level would be named as the one that opens the
        // slot.
        if (const Level* nextLevel = LocationConfigExtension::GetLevelAsset(*next, 0);
            nextLevel != nullptr && UsesElement(nextLevel, element)) {
            return next;
        }
    }
    return nullptr;
}

// Picks one of three answers, each a short caption for the slot and a full sentence for the toast:
// the level uses the colour but the player has no creature for it, a later place opens the colour,
// or the colour is simply not used here.
PreGameMenuUnitSelector::LockedSlot PreGameMenuUnitSelector::LockedSlotReason(UnitElement element) const {
    // A slot of the level stands shut only for want of a creature of its colour.
    if (UsesElement(level, element)) {
        return {LocalizationUtil::GetString("pre_game/lineup_slot_none_yet_short"),
                LocalizationUtil::GetString("term:ui/no_creature_of_correct_color")};
    }
    const std::string colour = MenuSetup::GetUnitElementDisplayName(element);
    if (const LocationConfig* opens = GetLocationThatOpens(element)) {
        const Location* asset = LocationConfigExtension::GetLocationAsset(opens);
        const std::string place = asset != nullptr ? asset->GetDisplayName() : std::string();
        // A place without an asset or with an empty display name falls through to the general
        // answer, so the text never names a blank place.
        if (!place.empty()) {
            return {LocalizationUtil::GetString2("pre_game/lineup_slot_opens_at_short").Replace("place", place),
                    LocalizationUtil::GetString2("pre_game/lineup_slot_opens_at")
                        .Replace("colour", colour)
                        .Replace("place", place)};
        }
    }
    return {LocalizationUtil::GetString("pre_game/lineup_slot_not_here_short"),
            LocalizationUtil::GetString2("pre_game/lineup_slot_not_here").Replace("colour", colour)};
}

void PreGameMenuUnitSelector::OnLockedSlotClicked(UnitSlot* slot) {
    const PreGameMenu& menu = *preGameMenu;
    // Taps count only while the menu is fully open and idle, and not while the picker is up.
    if (menu.WaitingForPlay() || menu.IsClosing() || !menu.IsOpen() || !menu.IsFullyOpen() || IsBlocking()) {
        return;
    }
    slot->Shake();
    // The answer to the player's own tap: it shows even while a lesson holds the other toasts back.
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowNotification(LockedSlotReason(slot->GetUnitElement()).sentence,
                                        kLockedSlotNotificationSeconds, false, false);
    }
}

// Rebuilds each slot from the stored line-up, then the lists of playing and contributing units,
// the missing-unit flag and the team power. A slot's unit is settled in steps, each able to
// override or fill in for the one before: stored choice, level colours, forced unit, sole owned
// unit, unit of the lost battle, and last a unit that only lends stats. It edits playerSlots in
// place and never resizes it, which OnUnitSwap relies on.
void PreGameMenuUnitSelector::UpdateSlots(bool showPowerChange) {
    playerUnits.clear();
    playerUnitsForHeroStatContribution.clear();
    bool sawIneligible = false;
    const bool cheat = settings->IsCheatMode();
    const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
    UnitProgression& units = *userProgression->unitProgression;
    const bool restrictionsOrStatModifiers = lineupRestriction.HasRestrictions() || unitStatModifiers.has_value();

    for (UnitSlotData& slot : playerSlots) {
        const UnitElement element = slot.unitElement;
        const UnitTypeConfig* candidate =
            units.GetUnitInLineup(element, location, liveEvent.get(), *encounter, restrictionsOrStatModifiers);
        // In a crusade the unit in a slot cannot be switched, except in cheat mode.
        bool switchable = location == nullptr || location->GetGameMode() != GameMode::Crusade || cheat;

        // The level uses only some elements; the others stand empty.
        const bool usedByLevel = level == nullptr || Contains(level->playerUnitColors, element) ||
                                 Contains(level->optionalPlayerUnitColors, element);
        // Clearing the stored unit here keeps a colour that the level leaves out away from the
        // playing team; it may still come back further down as a contributor.
        if (!usedByLevel) {
            candidate = nullptr;
        }

        // A unit that the level forces takes its element's slot, for good.
        if (level != nullptr && candidate != nullptr) {
            for (const UnitType* forced : level->forcedUnitsInLineup) {
                const UnitTypeConfig* forcedConfig =
                    forced != nullptr ? gameConfig->GetUnit(forced->data.id, false) : nullptr;
                // A forced unit replaces the stored one only in the slot of its own element, and
                // it also turns switching off. The first match wins, so a second forced unit of
                // the same element has no effect.
                if (forcedConfig != nullptr && forcedConfig->element == candidate->element) {
                    candidate = forcedConfig;
                    switchable = false;
                    break;
                }
            }
        }

        // In the new first-time flow, a player's only unit of an element goes in without a tap.
        if (level != nullptr && gameConfig->newFtueFlowEnabled && usedByLevel && candidate == nullptr &&
            userProgression->GetOwnedUnitOfElementAmount(element) == 1) {
            // The count of one is what makes the choice clear: with one owned unit it goes in and
            // is stored, while with two the slot stays empty for the player to choose.
            for (const auto& [unitId, progress] : userProgression->userProgressionData.units.units) {
                const UnitTypeConfig* owned = gameConfig->GetUnit(unitId, false);
                if (owned != nullptr && owned->element == element) {
                    candidate = owned;
                    units.UpdateLineup(element, liveEvent.get(), *encounter, owned->id);
                    break;
                }
            }
        }

        // The battle just lost was fought with a unit that the stored line-up lacks, as the first battle takes the
        // player's first unit of a colour that none was chosen for: playing again keeps it, and so does the line-up.
        if (candidate == nullptr && usedByLevel && preGameMenu->WasRetry()) {
            const UnitTypeConfig* fought = FoughtUnitOfElement(element);
            // The unit is shown only if the store accepted it; otherwise the slot stays empty, so
            // that screen and stored line-up agree.
            if (fought != nullptr && units.UpdateLineup(element, liveEvent.get(), *encounter, fought->id)) {
                candidate = fought;
            }
        }

        const int owned = GetNumUnitsOfElement(element, true);
        // Sacrificed units do not count here. In a crusade with two units of a colour, both
        // sacrificed, owned is 0 and the slot is shut even though the level uses the colour.
        slot.enabled = usedByLevel && owned > 0;
        // The switch icon promises another unit to pick: it counts those that the picker offers, as a mode whose
        // line-up allows only some units leaves the others out of it.
        slot.numberOfUnits = GetNumUnitsForSlot(element);

        // An element that the level leaves out still lends its best unit to the hero's stats.
        bool contributionOnly = false;
        // For example, on a level without this colour where the player owns three such units, the
        // slot is disabled and candidate is null, so the best of them is chosen. It joins the hero
        // stat list but not playerUnits, and the slot is marked not eligible.
        if (!slot.enabled && owned > 0 && candidate == nullptr) {
            candidate = TeamGenerator::GetBestUnitForStatContribution(*gameConfig, userProgression->userProgressionData,
                                                                      element, &lineupRestriction);
            contributionOnly = candidate != nullptr;
        }
        slot.unit = candidate;
        slot.isAllowedToSwitchUnit = switchable;

        // An empty slot keeps the eligibility flag of the previous pass. UpdateMissingUnits tests
        // for a null unit first, so the old flag does not affect its result.
        if (slot.unit == nullptr) {
            continue;
        }
        if (LineupRestrictionExtension::IsUnitEligible(lineupRestriction, *slot.unit)) {
            slot.isEligibleCreature = !contributionOnly;
            if (!contributionOnly) {
                playerUnits.push_back(slot.unit);
            }
            playerUnitsForHeroStatContribution.push_back(slot.unit);
        } else {
            slot.isEligibleCreature = false;
            sawIneligible = true;
        }
    }
    // A unit that breaks the restriction settles the matter at once; otherwise the finished slots
    // are checked for gaps.
    if (sawIneligible) {
        missingUnit = true;
    } else {
        UpdateMissingUnits();
    }
    // Comes last because the power is worked out from the two unit lists filled by the loop.
    UpdateTeamPower(showPowerChange);
}

// Finds the unit of this element that took part in the encounter, for UpdateSlots to restore on a
// retry. Null means that there is nothing to restore.
const UnitTypeConfig* PreGameMenuUnitSelector::FoughtUnitOfElement(UnitElement element) const {
    // A crusade's line-up is its draft, whose sacrificed units are not to come back.
    if (location != nullptr && location->GetGameMode() == GameMode::Crusade) {
        return nullptr;
    }
    for (const UnitTypeConfig* unit : encounter->playerUnitTypes) {
        // A unit without progress is not the player's own, for example one that a level lent, and
        // so must not enter the stored line-up.
        if (unit != nullptr && unit->element == element &&
            userProgression->userProgressionData.units.GetUnitProgress(unit->id) != nullptr) {
            return unit;
        }
    }
    return nullptr;
}

// Counts the player's units of an element from the progress map and ignores any line-up
// restriction. With checkSacrifice set, units given up in the encounter's crusade are left out.
// Compare GetNumUnitsForSlot, which applies the restriction.
int PreGameMenuUnitSelector::GetNumUnitsOfElement(UnitElement element, bool checkSacrifice) const {
    std::shared_ptr<CrusadeProgressionData> crusade;
    if (checkSacrifice && encounter != nullptr && encounter->crusade != nullptr) {
        crusade = userProgression->userProgressionData.crusades.GetCrusade(encounter->GetCrusadeProgressId(), false);
    }
    int count = 0;
    for (const auto& [unitId, progress] : userProgression->userProgressionData.units.units) {
        // The lookup can give null for an id that has progress but no config; such an entry is
        // passed over.
        const UnitTypeConfig* unit = gameConfig->GetUnit(unitId, false);
        if (unit == nullptr || unit->element != element) {
            continue;
        }
        if (crusade != nullptr && crusade->IsUnitSacrificed(unitId)) {
            continue;
        }
        ++count;
    }
    return count;
}

// Starts from the configured units that the restriction allows and lets FilterUnits narrow them by
// the player's progress and the crusade. The result can be lower than GetNumUnitsOfElement: with
// four owned units of which the restriction allows one, the slot is open but its count is 1.
int PreGameMenuUnitSelector::GetNumUnitsForSlot(UnitElement element) const {
    std::shared_ptr<CrusadeProgressionData> crusade;
    if (encounter != nullptr && encounter->crusade != nullptr) {
        crusade = userProgression->userProgressionData.crusades.GetCrusade(encounter->GetCrusadeProgressId(), false);
    }
    std::vector<const UnitTypeConfig*> units =
        UnitUtils::GetEligibleUnitsOfElement(&lineupRestriction, *gameConfig, element);
    UnitUtils::FilterUnits(units, false, userProgression->userProgressionData, crusade.get(), nullptr);
    return static_cast<int>(units.size());
}

void PreGameMenuUnitSelector::UpdateMissingUnits() {
    // Disabled slots are ignored, so a colour that the level leaves out never counts as missing,
    // even when its unit lends stats and is marked not eligible.
    missingUnit = std::ranges::any_of(playerSlots, [](const UnitSlotData& slot) {
        return slot.enabled && (slot.unit == nullptr || !slot.isEligibleCreature);
    });
}

namespace {

/// The units that the encounter's line-up restriction allows, in order.
std::vector<const UnitTypeConfig*> EligibleOf(const LineupRestriction& restriction,
                                              const std::vector<const UnitTypeConfig*>& units) {
    std::vector<const UnitTypeConfig*> eligible;
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr && LineupRestrictionExtension::IsUnitEligible(restriction, *unit)) {
            eligible.push_back(unit);
        }
    }
    return eligible;
}

// Turns unit types into battle configs for this player and encounter. Units that the restriction
// bars, and those for which no config can be made, drop out, so the result may be shorter than the
// input.
std::vector<UnitConfig> ConfigsOf(const std::vector<const UnitTypeConfig*>& units, const Encounter& encounter,
                                  const UserProgressionData& player, const GameConfig& gameConfig) {
    std::vector<UnitConfig> configs;
    for (const UnitTypeConfig* unit : EligibleOf(encounter.simpleLineupRestriction, units)) {
        if (std::optional<UnitConfig> config =
                UnitConfigFactory::CreateFromProgression(unit, player, gameConfig, &encounter, true)) {
            configs.push_back(std::move(*config));
        }
    }
    return configs;
}

}  // namespace

// Works from its arguments alone and reads none of the selector's state. The line-up supplies the
// fighting units, while the contributors, who may include units of colours not played, feed the
// hero's stats.
int PreGameMenuUnitSelector::TeamPowerOf(const Encounter& encounter, const std::vector<const UnitTypeConfig*>& lineup,
                                         const std::vector<const UnitTypeConfig*>& contributors,
                                         const UserProgressionData& player, const GameConfig& gameConfig) {
    const std::vector<UnitConfig> units = ConfigsOf(lineup, encounter, player, gameConfig);
    const HeroStats heroStats = player.hero.GetHeroStatsIncludingBuffsEquipmentUnits(
        encounter.location, ConfigsOf(contributors, encounter, player, gameConfig), encounter.unitModifiers);
    // A level that names exactly the colours of the line-up judges a short line-up as a full one. Levels with
    // optional colours are never normalised: which of their colours count as full is not theirs to say.
    const Level* level = encounter.level;
    // The count is taken after filtering. With three required colours and no optional ones, three
    // usable units give true and two give false; one optional colour on the level gives false in
    // either case.
    const bool normalize =
        level != nullptr && level->playerUnitColors.size() == units.size() && level->optionalPlayerUnitColors.empty();
    return UnitCalculator::GetTeamPower(units, gameConfig, heroStats, normalize);
}

void PreGameMenuUnitSelector::UpdateTeamPower(bool showChange) {
    const int newPower = TeamPowerOf(*encounter, playerUnits, playerUnitsForHeroStatContribution,
                                     userProgression->userProgressionData, *gameConfig);
    // The header needs both the new and the previous power to show a change, so currentTeamPower
    // may be overwritten only afterwards. Going from 1200 to 1350, it receives 1350 and 1200.
    if (PreGameLineupHeader* header = preGameMenu->GetLineupHeader()) {
        header->UpdateTeamPower(newPower, currentTeamPower, showChange);
    }
    currentTeamPower = newPower;
}

// Lists the units that the event currently counts as exhausted, for the auto-picks to leave out.
// Outside an event there is no list at all, and the auto-picks pass null.
std::optional<std::vector<std::string>> PreGameMenuUnitSelector::ExcludedUnits() const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
    return liveEvent != nullptr ? liveEvent->GetExhaustedUnitsNow() : std::nullopt;
}

void PreGameMenuUnitSelector::AutoPick() {
    // Kept in a local because the picker function receives a pointer into it, which must stay
    // valid for the whole call.
    const std::optional<std::vector<std::string>> excluded = ExcludedUnits();
    StoreAutoPicked(UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, *gameConfig,
                                                     userProgression->userProgressionData, encounter.get(),
                                                     excluded ? &*excluded : nullptr));
}

void PreGameMenuUnitSelector::AutoPickSlightlyMorePowerfulLineup(const std::vector<UnitConfig>& opponentLineup) {
    const std::optional<std::vector<std::string>> excluded = ExcludedUnits();
    std::vector<const UnitTypeConfig*> opponent;
    for (const UnitConfig& unit : opponentLineup) {
        // Only the unit types of the opponent's team are handed on, not the rest of their configs.
        opponent.push_back(unit.unit);
    }
    StoreAutoPicked(UnitUtils::GetSlightlyMorePowerfulLineup(&encounter->simpleLineupRestriction, *gameConfig,
                                                             userProgression->userProgressionData, encounter.get(),
                                                             excluded ? &*excluded : nullptr, opponent));
}

void PreGameMenuUnitSelector::AutoPickForTargetPower(float targetPower) {
    const std::optional<std::vector<std::string>> excluded = ExcludedUnits();
    StoreAutoPicked(UnitUtils::GetTargetPowerLineup(&encounter->simpleLineupRestriction, *gameConfig,
                                                    userProgression->userProgressionData, encounter.get(),
                                                    excluded ? &*excluded : nullptr, targetPower));
}

// Shared end of the three auto-picks: stores the line-up if it differs, then rebuilds the screen
// from the store.
void PreGameMenuUnitSelector::StoreAutoPicked(const std::vector<const UnitTypeConfig*>& lineup) {
    // The same units in another order are the same line-up; only the screen refreshes.
    const bool same =
        lineup.size() == playerUnits.size() && std::ranges::all_of(playerUnits, [&](const UnitTypeConfig* unit) {
            return std::ranges::find(lineup, unit) != lineup.end();
        });
    if (!same) {
        userProgression->unitProgression->SetLineup(lineup, LiveEvent().get(), *encounter);
    }
    // The encounter is passed by value, so the copy keeps it alive while UpdateShow assigns it
    // back to the same member.
    UpdateShow(true, encounter);
    unitCardInvisibleFixForFrames = kCardRefreshFrames;
    menuSystems->modalManager.UpdateModalStack();
}

// Holds a tutorial until the player opens the picker; ShowNextTutorial then shows it once and
// clears it.
void PreGameMenuUnitSelector::SetNextTutorial(const MetaTutorial* tutorial, std::string dialogId) {
    nextTutorial = tutorial;
    nextDialogId = std::move(dialogId);
}

void PreGameMenuUnitSelector::SetAutoUpdateExhaust(bool enabled) {
    unitCards->SetAutoUpdateExhaust(enabled);
}

bool PreGameMenuUnitSelector::IsBlocking() const {
    return unitSelectMenu->GetNode().IsActive();
}

// Loads the blueprint for each slot that holds a unit, including a slot whose unit only lends
// stats.
void PreGameMenuUnitSelector::TransferLineupToInGameAssetBundleGroup() const {
    for (const UnitSlotData& slot : playerSlots) {
        const UnitType* asset = slot.unit != nullptr ? slot.unit->GetUnitAsset() : nullptr;
        if (asset != nullptr) {
            GrixAssets::LoadBlueprint(asset->GetUnitBlueprint(Rarity::Poor), true);
        }
    }
}

void PreGameMenuUnitSelector::RefreshUnits() {
    unitCards->Refresh();
}

// Takes the element from the unit, so the unit must not be null. For an empty slot, use the
// overload that takes an element.
bool PreGameMenuUnitSelector::ShowUnitSelectMenu(const UnitTypeConfig* unitType, bool allowSingleUnit) {
    return ShowUnitSelectMenu(unitType, unitType->element, allowSingleUnit);
}

bool PreGameMenuUnitSelector::ShowUnitSelectMenu(UnitElement unitElement) {
    return ShowUnitSelectMenu(nullptr, unitElement, true);
}

// Gathers the state of the encounter, event and crusade into one request for the picker. The
// return value tells whether the picker was shown, which the empty-slot tap uses to decide on a
// popup. A null unitType means that no unit is being replaced.
bool PreGameMenuUnitSelector::ShowUnitSelectMenu(const UnitTypeConfig* unitType, UnitElement unitElement,
                                                 bool allowSingleUnit) {
    UnitSelectMenu::Request request;
    request.element = unitElement;
    request.lineupRestriction = lineupRestriction;
    request.getMaxCreatureAttempts = MaxCreatureAttempts();
    request.getCreatureAttemptsLeft = CreatureAttemptsLeft();
    request.getGlobalUnitExhaustResetTime = GlobalAttemptsResetTime();
    request.getRemainingUnitExhaustTime = RemainingUnitExhaustTime();
    request.getPlayWithExhaustedUnitCost = PlayWithExhaustedUnitCost();
    if (encounter->crusade != nullptr) {
        request.crusadeProgressionData =
            userProgression->userProgressionData.crusades.GetCrusade(encounter->GetCrusadeProgressId(), false);
    }
    request.encounter = encounter;
    request.fromType = unitType;
    const Location* asset = LocationConfigExtension::GetLocationAsset(location);
    request.allUnitsAvailable = (asset != nullptr && asset->forceAllUnitsUnlocked) || settings->IsCheatMode();
    request.allowSingleUnit = allowSingleUnit;
    // The unit profile stays out of reach while a lesson is running or the third unit is still to
    // be unlocked, so a long press cannot lead the player away from it.
    request.longPressForUnitProfile = !userProgression->ftueProgression->WaitingToUnlockThirdUnit() &&
                                      !preGameMenu->IsShowingTutorial() &&
                                      !WorldMenu::IsShowingWorldTutorial(*menuSystems);
    return unitSelectMenu->Show(std::move(request));
}

UnitSlot* PreGameMenuUnitSelector::GetSlotForElement(UnitElement element) const {
    // The card view reference may be unset, in which case there is no slot to return.
    return unitCards ? unitCards->GetSlotForUnit(element) : nullptr;
}

void PreGameMenuUnitSelector::DebugNavigate_ClickUnitSlot(UnitElement unitElement) {
    if (UnitSlot* slot = unitCards->GetSlotForUnit(unitElement)) {
        OnUnitSlotClicked(slot);
    }
}

// Opens the picker for the tapped slot, then shows either the waiting tutorial or the hero stats
// panel. If the picker does not open for an empty slot, a popup says why; if it opens with nothing
// selectable, a popup explains that and closes the picker again.
void PreGameMenuUnitSelector::OnUnitSlotClicked(UnitSlot* slot) {
    const PreGameMenu& menu = *preGameMenu;
    if (menu.WaitingForPlay() || menu.IsClosing() || !menu.IsOpen() || !menu.IsFullyOpen() || IsBlocking()) {
        return;
    }
    const UnitSlotData& data = slot->Data();
    const bool hasCard = slot->ShouldShowUnit();
    if (hasCard) {
        if (preGameMenu->DeveloperKeysEnabled() && KeyboardInputUtil::ControlActive()) {
            // With developer keys enabled, holding Control while tapping a card removes its unit
            // from the stored line-up. The slots are then rebuilt from the store and redrawn, and
            // the picker stays shut.
            userProgression->unitProgression->Cheat_RemoveUnitFromLineup(data.unitElement,
                                                                         GameModeLineups::GetLineupId(*encounter));
            UpdateSlots(true);
            PopulateCards();
            preGameMenu->ShowTutorials();
            return;
        }
        ShowUnitSelectMenu(data.unit, true);
        if (unitSelectMenu->GetNode().IsActive() && unitSelectMenu->GetNumSelectableCreatures() > 0) {
            if (preGameMenu->IsShowingTutorial()) {
                ShowNextTutorial(data.unit->element);
            } else {
                preGameMenu->ShowHeroStatsContributionPanelWithHighlightedElement(playerUnitsForHeroStatContribution,
                                                                                  data.unit->element, false);
            }
        }
    } else if (!ShowUnitSelectMenu(data.unitElement)) {
        // Separates the two reasons for the failure: the player has an unlocked unit of this
        // colour that cannot be used here, or has none at all.
        const bool ownsOfElement =
            userProgression->userProgressionData.units.GetFirstUnlockedUnitOfColor(data.unitElement) != nullptr;
        if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString(ownsOfElement ? "term:tutorial/tutorial_rarity_lock_locked_02"
                                                                  : "term:ui/no_creature_of_correct_color"),
                        false, {}, {}, true, "buttons/ok", "buttons/cancel");
        }
        return;
    } else if (unitSelectMenu->GetNumSelectableCreatures() > 0) {
        if (preGameMenu->IsShowingTutorial()) {
            ShowNextTutorial(UnitElement::NONE);
        } else {
            preGameMenu->ShowHeroStatsContributionPanel(playerUnitsForHeroStatContribution);
        }
    }
    // Reached for filled and empty slots alike. The running tutorial is completed first so that it
    // does not compete with the popup, whose callback takes the player back out of the empty
    // picker.
    if (unitSelectMenu->GetNode().IsActive() && unitSelectMenu->GetNumSelectableCreatures() == 0) {
        preGameMenu->CompleteTutorial();
        preGameMenu->ShowBasicPopup(preGameMenu->GetNoEligibleCreatureTutorial(), "no_eligible_creatures",
                                    Bind(this, [this] { unitSelectMenu->Back(); }));
    }
}

// Ends the current tutorial and shows the one queued by SetNextTutorial, or the hero stats panel
// if none is queued. NONE is passed for an empty slot, where there is no element to highlight.
void PreGameMenuUnitSelector::ShowNextTutorial(UnitElement element) {
    preGameMenu->CompleteTutorial();
    if (nextTutorial == nullptr) {
        if (element == UnitElement::NONE) {
            preGameMenu->ShowHeroStatsContributionPanel(playerUnitsForHeroStatContribution);
        } else {
            preGameMenu->ShowHeroStatsContributionPanelWithHighlightedElement(playerUnitsForHeroStatContribution,
                                                                              element, false);
        }
        return;
    }
    const MetaTutorial* tutorial = nextTutorial;
    // More than five creatures call for the two-row variant, if there is one: with five the queued
    // tutorial is used, with six the other. Any other queued tutorial is shown unchanged.
    if (tutorial == preGameMenu->GetSelectEligibleCreatureTutorial() && unitSelectMenu->GetNumCreatures() > 5 &&
        preGameMenu->GetSelectEligibleCreatureTwoRowsTutorial() != nullptr) {
        tutorial = preGameMenu->GetSelectEligibleCreatureTwoRowsTutorial();
    }
    preGameMenu->ShowBasicPopup(tutorial, nextDialogId, {});
    // Cleared after use, so the next opening of the picker falls back to the stats panel. The
    // dialog id must still be intact for the call above.
    nextTutorial = nullptr;
    nextDialogId.clear();
}

void PreGameMenuUnitSelector::OnUnitClicked(UnitCard* card) {
    const PreGameMenu& menu = *preGameMenu;
    if (!menu.IsOpen() || !menu.IsFullyOpen() || menu.WaitingForPlay() || card->GetUnit() == nullptr) {
        return;
    }
    // Passes false for allowSingleUnit, whereas a tap on the slot itself passes true.
    ShowUnitSelectMenu(card->GetUnit(), false);
}

// Hides the power change only in the new first-time flow, and only until the place that unlocks
// boosts has been completed once. If the universe, its unlocks or that place is not set, the
// change is shown.
bool PreGameMenuUnitSelector::IsPowerChangeShown() const {
    if (!gameConfig->newFtueFlowEnabled || universe == nullptr) {
        return true;
    }
    const Unlocks* unlocks = universe->GetUnlocks();
    const Location* boosts = unlocks != nullptr ? unlocks->unlockBoostsPreGame : nullptr;
    return boosts == nullptr || userProgression->userProgressionData.locations.IsLocationCompletedOnce(boosts->id);
}

// Handles the picker's choice: updates the slot and the stored line-up, recomputes power and
// missing units, then refreshes tutorials, the owner and the panels. The old unit is not needed,
// because the slot is found by the new unit's element.
void PreGameMenuUnitSelector::OnUnitSwap(const UnitTypeConfig* /*oldUnit*/, const UnitTypeConfig* newUnit) {
    if (newUnit == nullptr) {
        return;
    }
    auto slot = std::ranges::find(playerSlots, newUnit->element, &UnitSlotData::unitElement);
    // Choosing the unit that is already in the slot skips the store and the redraw of the cards,
    // but the steps after this block still run.
    if (slot != playerSlots.end() && slot->unit != newUnit) {
        slot->unit = newUnit;
        const size_t index = static_cast<size_t>(slot - playerSlots.begin());
        unitCards->Replace(*slot, kAssetGroups[index], encounter.get());
        // In cheat mode the picker may offer units that the player does not own. Such a unit is
        // summoned before the line-up is updated, so that the line-up does not refer to a unit
        // without progress.
        if (settings->IsCheatMode() &&
            userProgression->userProgressionData.units.GetUnitProgress(newUnit->id) == nullptr) {
            userProgression->unitProgression->Cheat_SummonUnit(newUnit, true, true);
        }
        // Must come before UpdateSlots, which reads the stored line-up again and would otherwise
        // put the previous unit back in the slot.
        userProgression->unitProgression->UpdateLineup(newUnit->element, LiveEvent().get(), *encounter, newUnit->id);
        UpdateSlots(IsPowerChangeShown());
        // The iterator is still valid because UpdateSlots changes the slots in place. The flag is
        // set again for the chosen unit, so the missing-unit check has to be repeated after it.
        slot->isEligibleCreature = LineupRestrictionExtension::IsUnitEligible(lineupRestriction, *newUnit);
        UpdateMissingUnits();
        PopulateCards();
    }
    // After a real swap UpdateSlots has already reported the change, so this call passes false and
    // does not announce it a second time.
    UpdateTeamPower(false);
    preGameMenu->CompleteTutorial();
    preGameMenu->ShowTutorials();
    // Calls a copy, since the callback may lead to OnMenuRelease, which clears the member; the
    // copy keeps the running function alive.
    if (std::function<void()> changed = onLineupChanged) {
        changed();
    }
    menuSystems->modalManager.UpdateModalStack();
    preGameMenu->ShowHeroStatsContributionPanelWithHighlightedElement(playerUnitsForHeroStatContribution,
                                                                      newUnit->element, true);
    preGameMenu->HideHeroContributionPanel(true);
    unitCardInvisibleFixForFrames = kCardRefreshFrames;
}

// Leaving the picker without a choice ends the tutorial shown over it and hides the hero panel
// that opened with it.
void PreGameMenuUnitSelector::OnPickerBack() {
    if (preGameMenu->IsShowingTutorial()) {
        preGameMenu->CompleteTutorial();
    }
    preGameMenu->HideHeroContributionPanel(true);
}

void PreGameMenuUnitSelector::OnFrame() {
    // A swap or an auto-pick sets the counter to kCardRefreshFrames; each frame uses up one, and
    // at zero this does nothing. A new change during the countdown starts it again.
    if (unitCardInvisibleFixForFrames <= 0) {
        return;
    }
    // Switching the slot view off and on makes its cards lay out and draw afresh after a change.
    --unitCardInvisibleFixForFrames;
    Node& view = unitCards->GetNode();
    view.SetActive(false);
    view.SetActive(true);
}

void PreGameMenuUnitSelector::OnDisable() {
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get());
    }
    // The cards let go of their views before the asset groups they were populated from are
    // unloaded below; the other order would leave views using unloaded assets.
    unitCards->ReleaseUnitViews();
    if (GrixAssets::IsInitialized()) {
        GrixAssets::UnloadAssetBundleGroups(std::vector<std::string>(kAssetGroups.begin(), kAssetGroups.end()));
    }
}

void PreGameMenuUnitSelector::OnDestroy() {
    // Covers the case where the selector is destroyed without OnMenuRelease having run, so the
    // owner's captured state is released either way.
    onLineupChanged = {};
    Component::OnDestroy();
}

// Gives an empty function outside a live event, so the receiver can tell that no limit applies.
// Otherwise the callable captures this and must not be called after the selector is gone.
std::function<int(const std::string&)> PreGameMenuUnitSelector::MaxCreatureAttempts() const {
    if (liveEventId.empty()) {
        return {};
    }
    return [this](const std::string& unitId) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
        // At least one attempt is always reported: a configured 0 becomes 1, and so does an event
        // that can no longer be found.
        return liveEvent != nullptr ? std::max(1, liveEvent->GetMaxCreatureAttempts(unitId)) : 1;
    };
}

std::function<int(const std::string&)> PreGameMenuUnitSelector::CreatureAttemptsLeft() const {
    if (liveEventId.empty()) {
        return {};
    }
    return [this](const std::string& unitId) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
        if (liveEvent == nullptr) {
            return 1;
        }
        // Exhaustion decides when the counter has run out: 0 left and not exhausted gives 1, while
        // 0 left and exhausted gives 0. A positive counter wins even over exhaustion, so 2 left
        // stays 2.
        return std::max(liveEvent->GetCreatureAttemptsLeft(unitId), liveEvent->IsUnitExhausted(unitId) ? 0 : 1);
    };
}

// A price exists only inside a live event and with a pass item from Prepare; otherwise the
// function itself is empty.
std::function<std::optional<ItemAmountConfig>(const std::string&)> PreGameMenuUnitSelector::PlayWithExhaustedUnitCost()
    const {
    if (liveEventId.empty() || playPassItem == nullptr) {
        return {};
    }
    return [this](const std::string& unitId) -> std::optional<ItemAmountConfig> {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
        const UnitTypeConfig* unit = gameConfig->GetUnit(unitId, false);
        // No price is given when the event is gone, has no exhaustion rules, or the id matches no
        // configured unit.
        if (liveEvent == nullptr || !liveEvent->unitExhaustionConfig || unit == nullptr) {
            return std::nullopt;
        }
        return liveEvent->GetPlayWithExhaustedUnitCost(*unit, playPassItem);
    };
}

std::function<TimeUntilTimerReady(const std::string&)> PreGameMenuUnitSelector::RemainingUnitExhaustTime() const {
    if (liveEventId.empty()) {
        return {};
    }
    return [this](const std::string& unitId) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
        // Without the event there is nothing to wait for, so the unit counts as ready.
        return liveEvent != nullptr ? liveEvent->GetRemainingUnitExhaustTime(unitId) : TimeUntilTimerReady::ReadyNow();
    };
}

// Supplies the one reset time shared by the event's creatures, as opposed to the time per unit
// from RemainingUnitExhaustTime. Guild challenges and events without such a time give no value.
std::function<std::optional<TimeUntilTimerReady>()> PreGameMenuUnitSelector::GlobalAttemptsResetTime() const {
    if (liveEventId.empty()) {
        return {};
    }
    return [this]() -> std::optional<TimeUntilTimerReady> {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = LiveEvent();
        if (liveEvent == nullptr || liveEvent->type == LiveEventType::GuildChallenge ||
            !liveEvent->HasGlobalCreatureAttemptsResetTime()) {
            return std::nullopt;
        }
        return liveEvent->GetGlobalCreatureAttemptsResetTime();
    };
}

}  // namespace grix
