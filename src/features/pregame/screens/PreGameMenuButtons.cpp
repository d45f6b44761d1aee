#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/CooldownConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

namespace {

const LiveEventProgressionData* LiveEventOf(const Encounter& encounter, const UserProgressionData& player) {
    if (encounter.liveEventId.empty()) {
        return nullptr;
    }
    return player.liveEvents.GetLiveEvent(encounter.liveEventId, false).get();
}

}  // namespace

bool PreGameMenu::LineupExhausted(const LiveEventProgressionData* liveEvent) const {
    if (liveEvent == nullptr) {
        return false;
    }
    return std::ranges::any_of(unitSelector->GetPlayerUnits(), [&](const UnitTypeConfig* unit) {
        return unit != nullptr && liveEvent->IsUnitExhausted(unit->id);
    });
}

LocationProgressionData* PreGameMenu::LocationProgress() const {
    return userProgressionData->locations.GetLocationProgress(encounter->location).get();
}

std::shared_ptr<LocationState> PreGameMenu::CurrentLocationState() const {
    return userProgressionData->locationStateResolver.GetLocationState(*encounter->location,
                                                                       TimeManager::ServerTimeUtc(), true);
}

bool PreGameMenu::CanPlay(bool costsItem, bool canPlay, bool canPlayHeroic, bool usingCheat) const {
    if (unitSelector->IsMissingUnit()) {
        return false;
    }
    if (encounter->location->GetGameMode() == GameMode::Crusade) {
        const std::shared_ptr<CrusadeProgressionData> crusade =
            userProgressionData->crusades.GetCrusade(encounter->GetCrusadeProgressId(), true);
        if (crusade == nullptr || !crusade->CanPlay()) {
            return false;
        }
    }
    if (usingCheat) {
        return true;
    }
    const bool heroicEncounter = encounter->location->IsMainStory() && encounter->encounterIndex >= 1;
    if (heroicEncounter && !canPlayHeroic) {
        return false;
    }
    return canPlay && !costsItem;
}

bool PreGameMenu::EventServiceOnline() const {
    if (userProgression != nullptr) {
        return userProgression->gameEventService.IsOnline();
    }
    return gameServices != nullptr && gameServices->gameEventService.IsOnline();
}

bool PreGameMenu::CanPlayOfflineOrIsOnline() const {
    if (!encounter->location->StartRequiresOnline(encounter->encounterIndex)) {
        return true;
    }
    return gameServices != nullptr && gameServices->gameEventService.IsOnline();
}

bool PreGameMenu::AllowedToPlay(bool costsItem, const LocationState& locationState, bool usingCheat) const {
    if (!CanPlay(costsItem, locationState.canStart, locationState.canStartMedium, usingCheat)) {
        return false;
    }
    return usingCheat || (CanPlayOfflineOrIsOnline() && !locationState.showOnCooldown);
}

void PreGameMenu::UpdatePlayButtons() {
    if (encounter == nullptr || encounter->location == nullptr || userProgressionData == nullptr) {
        return;
    }
    const LiveEventProgressionData* liveEvent = LiveEventOf(*encounter, *userProgressionData);
    const DateTime now = TimeManager::ServerTimeUtc();

    // Step 1: a cooldown of several activations shows how many are left in place of the price.
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent, LocationProgress());
    const CooldownConfig* cooldownConfig = cooldown != nullptr && cooldown->config ? &*cooldown->config : nullptr;
    const bool attemptsText = cooldownConfig != nullptr && cooldownConfig->maxActivations > 1;
    if (attemptsText) {
        playButton->SetCost(0, -1, "");
        const std::string text = LocalizationUtil::GetString2("term:guild_boss/guild_boss_attempts_left")
                                     .Replace("attempts_left", cooldown->GetNumActivationsRemaining(now))
                                     .Replace("attempts_max", cooldownConfig->maxActivations);
        playButton->SetCustomText(text);
    } else {
        playButton->SetCustomText("");
    }
    const int bufferedAttempts = cooldownConfig != nullptr ? cooldownConfig->maxBufferedAttempts : 0;

    // Step 3: what the start spends.
    // TODO(PreGameMenuBountyContent): a bounty uses energy only when its bounties require it; likewise the caves.
    const bool usesEnergy = encounter->energyItem != nullptr;
    const bool exhausted = encounter->startEncounterProduct == nullptr && LineupExhausted(liveEvent);
    playButtonLipGroup->SetActive(usesEnergy || exhausted);
    playCostInventoryGroup->SetActive(usesEnergy);
    playButtonExhaustedGroup->SetActive(exhausted);

    // Step 4: the cost icon.
    if (usesEnergy) {
        const engine::Sprite* icon = encounter->energyItem->icon.Get();
        playButton->SetCostIcon(icon);
        playCostInventoryText->SetText(
            std::to_string(cooldown != nullptr ? cooldown->GetNumActivationsRemaining(now) : 0));
    } else {
        const standard::StandardItems& items = gameConfig->standardItems;
        const ItemConfig* pass = encounter->heroChallenge != nullptr        ? items.heroChallengePlayPass
                                 : encounter->bossArenaEncounter != nullptr ? items.festivalEventPlayPass
                                                                            : nullptr;
        const Item* passLook = pass != nullptr ? pass->asset : nullptr;
        if (passLook != nullptr) {
            playButton->SetCostIcon(passLook->icon.Get());
        } else {
            playButton->SetCostIcon(bufferedAttempts > 0 ? menuSetup->icons.pvpTokenIcon : menuSetup->icons.energyIcon);
        }
    }

    // Step 5: the price.
    if (!attemptsText || encounter->energyItem == nullptr) {
        int cost = bufferedAttempts >= 1 ? 1 : encounter->totalEnergyCost;
        if (liveEvent != nullptr && (encounter->bossArenaEncounter != nullptr || encounter->heroChallenge != nullptr)) {
            cost = liveEvent->GetPlayPassCostForUnits(encounter->playerUnitTypes, now);
        }
        playButton->SetCost(cost, -1, "");
    }
    if (raidButton) {
        raidButton->SetCostIcon(encounter->energyItem != nullptr && encounter->energyItem->icon.Get() != nullptr
                                    ? encounter->energyItem->icon.Get()
                                    : menuSetup->icons.energyIcon);
        raidButton->SetCost(encounter->totalEnergyCost, -1, "");
    }
    UpdateResetRaidCost();
    UpdateResetCooldownCost();
    // TODO(PreGameMenuBountyContent): the attempts text of bounties and caves that use energy.
}

void PreGameMenu::UpdatePlayAndRaidButtons(const LocationState* locationState, bool costsItem) {
    if (encounter == nullptr || encounter->location == nullptr || locationState == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const LiveEventProgressionData* liveEvent = LiveEventOf(*encounter, *userProgressionData);
    const LocationType type = encounter->location->type;
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent, LocationProgress());

    const bool online = gameServices != nullptr && gameServices->gameEventService.IsOnline();
    const bool noConnectionMark = !online && encounter->StartEncounterRequiresOnline(cheat);
    const bool canPlay = CanPlay(costsItem, locationState->canStart, locationState->canStartMedium, cheat) &&
                         (CanPlayOfflineOrIsOnline() || cheat);
    const bool onCooldown = locationState->showOnCooldown || (cooldown != nullptr && !cooldown->CanActivate(now));
    const bool waitingOnline = WaitingForOnlinePlay();
    const bool resetLocation = type == LocationType::RainbowEvent || type == LocationType::BossArena ||
                               type == LocationType::TreasureCavesEvent;
    const bool energy =
        encounter->totalEnergyCost < 1 ||
        userProgressionData->energy.CanSpendEnergy(encounter->totalEnergyCost, TimeManager::CurrentClientTimeUtc());
    // A raid on cooldown keeps play pressable, to offer its reset.
    const bool raidOnCooldown = IsRaidOnCooldown(*locationState);
    // TODO(PreGameMenuGuildBossContent): a defeated boss, a refreshing boss and a season out of play.
    // TODO(PreGameMenuGuildChallengeContent): a guild challenge duel in progress locks the button with its elapsed
    // time.

    // Step 2: whether play can be pressed.
    bool interactable = false;
    if (!inDiskXpRewardSequence) {
        interactable = raidOnCooldown || (!waitingOnline && IsInCorrectPvpSeason() &&
                                          (canPlay || (onCooldown && resetLocation)) && !waitingForStart);
    }
    playButton->SetInteractable(interactable);

    // Step 3: the spinner, the no-connection mark and whether the player can pay.
    playButton->EnableSpinner(waitingForOnlineStart);
    playButton->ShowNoConnection(noConnectionMark && !waitingOnline);
    playButton->SetCanAfford(energy && !onCooldown);

    // Step 4: the buttons that change the line-up wait for the start, and for the server when it must answer it.
    const bool lineupEditable = (!encounter->StartEncounterRequiresOnline(cheat) || !waitingOnline) && !waitingForStart;
    if (autoPickLineupButton) {
        autoPickLineupButton->SetInteractable(lineupEditable);
    }
    SelectHeroSpellButtons->sunSpellButton->GetButton().SetInteractable(lineupEditable);
    SelectHeroSpellButtons->moonSpellButton->GetButton().SetInteractable(lineupEditable);

    encounter->playerTeamPower = unitSelector->GetTeamPower();
    // TODO(PreGameMenuAutoWinContent): its online and auto-win availability.
    // TODO(PreGameMenuGuildBossContent): the bomb button and its clock.

    UpdateRaidButton(*locationState, raidOnCooldown, canPlay, energy);
}

void PreGameMenu::UpdateRaidButton(const LocationState& locationState, bool raidOnCooldown, bool canPlay, bool energy) {
    // Step 10: a location won on its harder encounter can be raided, a few times in each restart period.
    const bool unlocked = locationState.raidUnlocked;
    if (raidGroupGraphics) {
        raidGroupGraphics->SetEnabled(unlocked);
    }
    if (raidGroup) {
        raidGroup->SetActive(unlocked);
    }
    if (!raidButton) {
        return;
    }
    raidButton->GetNode().SetActive(unlocked);
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const bool online = EventServiceOnline();
    const bool waitingOnline = WaitingForOnlinePlay();
    // A raid on cooldown stays pressable: the press offers the restart.
    raidButton->SetInteractable(IsShowingTutorial() || raidOnCooldown || (!waitingOnline && canPlay));
    raidButton->EnableSpinner(waitingForRaid);
    raidButton->ShowNoConnection(unlocked && !online && !waitingOnline && !cheat);
    raidButton->SetCanAfford(energy);
    raidButton->SetCanAffordSecondaryCost(
        userProgressionData->items.GetAmountOf(gameConfig->standardItems.raidTicketItem) >= 1);

    const DateTime now = TimeManager::ServerTimeUtc();
    const int raidsPerRestart = gameConfig->raid.numRaidsPerRestart;
    const int raidsUsed =
        userProgressionData->locations.GetNumRaidsAndUpdateRaidState(locationState.locationProgress.get(), now);
    if (numRaidsText) {
        numRaidsText->SetText(std::to_string(raidsPerRestart - raidsUsed) + "/" + std::to_string(raidsPerRestart));
    }
    // With the raids used up, the restart's price and how long until the period ends and they come back.
    if (raidTimerButton) {
        raidTimerButton->GetNode().SetActive(unlocked && raidOnCooldown);
        if (restartRaidProgress) {
            restartRaidProgress->GetNode().SetActive(unlocked && raidOnCooldown);
        }
        if (unlocked && raidOnCooldown) {
            const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(gameConfig->raid.restartScheduler.get(), now);
            SetRaidRestartText(slot.end > now ? slot.end - now : TimeSpan(), slot.GetLength());
        }
    }
}

void PreGameMenu::OnFrame() {
    if (!GetNode().IsActive() || encounter == nullptr || encounter->location == nullptr ||
        userProgressionData == nullptr) {
        return;
    }
    const float deltaTime = engine::Time::Delta();
    unitSelector->SetAutoUpdateExhaust(!waitingForStart && !waitingForOnlineStart);
    if (closeProtectionTime > 0) {
        closeProtectionTime -= deltaTime;
    }
    swipeToClose->SetEnabled(CanSwipe());

    const std::shared_ptr<LocationState> state = CurrentLocationState();
    UpdatePlayAndRaidButtons(state.get(), false);
    if (startOnItsWay && waitingForOnlineStart) {
        startWaitSeconds += engine::Time::UnscaledDelta();
        if (startWaitSeconds >= GlobalInput::kEncounterStartingTimeout) {
            OnStartUnanswered();
        }
    }
    if (waitingForRaid && !EventServiceOnline()) {
        // The raid's answer cannot come; its spend is given back when its request fails.
        waitingForRaid = false;
        if (NotificationView* notifications = menuSystems->GetNotificationView()) {
            static constexpr float kRaidFailedSeconds = 5;
            notifications->ShowNotification(LocalizationUtil::GetString("term:notification/notification_raid_failed"),
                                            kRaidFailedSeconds, true, true);
        }
    }
    if (DeveloperKeysEnabled()) {
        if (KeyboardInputUtil::GetKeyDown(engine::KeyCode::RightArrow)) {
            NextLevel();
        } else if (KeyboardInputUtil::GetKeyDown(engine::KeyCode::LeftArrow)) {
            PreviousLevel();
        }
    }
    UpdateDebugText();
    UpdateResetRaidCost();
    UpdateResetCooldownCost();
    if (chooseYourLineupText) {
        chooseYourLineupText->SetActive(unitSelector->IsMissingUnit());
    }

    playButtonsTime += deltaTime;
    if (playButtonsTime > kPlayButtonsInterval) {
        playButtonsTime -= kPlayButtonsInterval;
        UpdatePlayButtons();
    }
    if (isFailed && menuSystems != nullptr) {
        // The level-failed screen stands where the post-game menu would: its popups are the post-game ones.
        if (WorldMenu* shell = menuSystems->GetWorldMenu(false)) {
            shell->GetPopupsController().Update();
            shell->GetPopupsController().OnPostGameMenu();
        }
    }
}

void PreGameMenu::UpdateDebugText() {
    if (!debugText) {
        return;
    }
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    debugText->GetNode().SetActive(cheat);
    if (!cheat) {
        return;
    }
    // What the reward may give of the creature stones it filters, the explicitly named first, and whether each
    // can drop for this player now.
    const std::shared_ptr<const Reward> reward = encounter->GetReward(!EncounterCompletedOnce());
    const DateTime now = TimeManager::ServerTimeUtc();
    struct Line {
        const FilteredGem* gem;
        bool droppable;
        int score;
    };
    std::vector<Line> lines;
    if (reward != nullptr) {
        for (const FilteredGem& gem : reward->filteredGems) {
            if (gem.item == nullptr) {
                continue;
            }
            static constexpr int kExplicitScore = 100;
            const bool droppable = userProgressionData->loot.IsItemDiscoveredAndUnlocked(gem.item, now);
            lines.push_back({&gem, droppable, (gem.explicitFilter ? kExplicitScore : 0) + (droppable ? 1 : 0)});
        }
    }
    std::ranges::stable_sort(lines, std::greater{}, &Line::score);
    std::string text;
    for (const Line& line : lines) {
        const UnitTypeConfig* unit = line.gem->item->gem ? line.gem->item->gem->unlocks : nullptr;
        const std::string rarity = unit != nullptr ? EnumName(unit->rarity).substr(0, 1) : "?";
        std::string id = line.gem->item->id;
        static constexpr std::string_view kShardPrefix = "summon_shard_";
        if (id.starts_with(kShardPrefix)) {
            id.erase(0, kShardPrefix.size());
        }
        if (line.gem->explicitFilter) {
            id = "<color=cyan>" + id + "</color>";
        }
        text += rarity + " " + id +
                (line.droppable ? " <color=lime>droppable</color>\n" : " <color=red>not droppable</color>\n");
    }
    debugText->SetText(text);
}

}  // namespace grix
