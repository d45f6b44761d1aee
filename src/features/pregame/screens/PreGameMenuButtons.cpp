/*
 * Keeps the pre-game buttons for play, play passes, raid, auto-win and the guild boss bomb in step
 * with the player's progress. OnFrame drives it: UpdatePlayAndRaidButtons sets on each active
 * frame what can be pressed, the spinners and the clocks, while UpdatePlayButtons refreshes icons,
 * prices and attempt counts at a slower interval. Both read the mode's records and the start
 * cooldown afresh, so a change of progress shows without a notice. The waiting flags for start,
 * online start and raid are shared state that locks buttons while a request is under way.
 */
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuBossArenaContent.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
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
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

/// The clock over Play stands in a row of one line.
constexpr auto* kPlayClockFormat = &CooldownClock::SingleLineFormat;

// Returns null when the encounter belongs to no event, which callers treat as having no event
// rules. The raw pointer does not keep the record alive, so it must not be held beyond the current
// pass.
const LiveEventProgressionData* LiveEventOf(const Encounter& encounter, const UserProgressionData& player) {
    if (encounter.liveEventId.empty()) {
        return nullptr;
    }
    return player.liveEvents.GetLiveEvent(encounter.liveEventId, false).get();
}

}  // namespace

// One exhausted unit is enough to exhaust the line-up. Empty places are skipped, and without a
// live event nothing counts as exhausted.
bool PreGameMenu::LineupExhausted(const LiveEventProgressionData* liveEvent) const {
    if (liveEvent == nullptr) {
        return false;
    }
    return std::ranges::any_of(unitSelector->GetPlayerUnits(), [&](const UnitTypeConfig* unit) {
        return unit != nullptr && liveEvent->IsUnitExhausted(unit->id);
    });
}

// A borrowed pointer that may be null. It owns nothing, so it is fetched anew for each use and not
// stored.
LocationProgressionData* PreGameMenu::LocationProgress() const {
    return userProgressionData->locations.GetLocationProgress(encounter->location).get();
}

// Resolved at server time on each call. The caller must hold the shared pointer for as long as it
// passes the state on by raw pointer.
std::shared_ptr<LocationState> PreGameMenu::CurrentLocationState() const {
    return userProgressionData->locationStateResolver.GetLocationState(*encounter->location,
                                                                       TimeManager::ServerTimeUtc(), true);
}

// The order of the tests matters: a missing unit and a crusade that cannot be played stop even a
// cheat, while the tests after the cheat are waived for it. A main story encounter with index 1 or
// more needs both start flags, so canPlay true with canPlayHeroic false gives false there, but
// true at index 0 if no item is asked.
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

// The user progression's service decides whenever it exists, even if it says offline. The game
// services are the fallback, and with neither the answer is offline.
bool PreGameMenu::EventServiceOnline() const {
    if (userProgression != nullptr) {
        return userProgression->gameEventService.IsOnline();
    }
    return gameServices != nullptr && gameServices->gameEventService.IsOnline();
}

// The connection matters only where the location asks for it at this encounter index, so other
// fights stay playable offline.
bool PreGameMenu::CanPlayOfflineOrIsOnline() const {
    if (!encounter->location->StartRequiresOnline(encounter->encounterIndex)) {
        return true;
    }
    return gameServices != nullptr && gameServices->gameEventService.IsOnline();
}

// A cheat waives the connection and the cooldown here, but not the line-up and crusade tests
// inside CanPlay.
bool PreGameMenu::AllowedToPlay(bool costsItem, const LocationState& locationState, bool usingCheat) const {
    if (!CanPlay(costsItem, locationState.canStart, locationState.canStartMedium, usingCheat)) {
        return false;
    }
    return usingCheat || (CanPlayOfflineOrIsOnline() && !locationState.showOnCooldown);
}

// Fills only the records of the encounter's own mode. The others stay null, and callers use that
// null to tell that the mode does not apply.
PreGameMenu::ModeRecords PreGameMenu::GetModeRecords() const {
    ModeRecords records;
    const LocationType type = encounter->location->type;
    if (type == LocationType::Bounty) {
        records.eventBounty = encounter->liveEventType == LiveEventType::Bounty;
        // A bounty event's villain names a lane that the player need not have opened: its own event's attempts
        // rule its start.
        records.bounty =
            userProgressionData->bounties.GetBounty(encounter->GetBountyProgressId(), !records.eventBounty);
    }
    if (encounter->treasureCavesEncounter != nullptr) {
        records.cave = userProgressionData->treasureCaves.GetTreasureCave(encounter->GetTreasureCaveProgressId());
    }
    return records;
}

// Needs an energy item first; then bounties and caves can each switch the energy cost off for
// their mode. With an energy item, an encounter that is neither a bounty nor a cave uses energy.
bool PreGameMenu::UsesEnergy(const ModeRecords& records) const {
    if (encounter->energyItem == nullptr) {
        return false;
    }
    if (encounter->location->type == LocationType::Bounty && !userProgressionData->bounties.RequiresEnergyToPlay()) {
        return false;
    }
    return records.cave == nullptr || userProgressionData->treasureCaves.RequiresEnergyToPlay();
}

// Null means that Play stays in place, either because attempts are left or because no product is
// set for the mode. The cooldown may be null.
std::shared_ptr<const Product> PreGameMenu::PlayPassInsteadOfPlay(const ModeRecords& records,
                                                                  const GeneralCooldownData* cooldown) const {
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool caveOnCooldown = records.cave != nullptr && records.cave->IsOnCooldown(now);
    // A location without a cooldown in its content still reads an empty one, which counts no attempts and limits
    // none: only a cooldown with rules can be used up.
    const bool limited = cooldown != nullptr && cooldown->config && !cooldown->config->IsEmpty();
    // Remaining activations are read only for a cooldown with rules. With 1 left this is false and
    // Play stays; with 0 left a bounty or duel changes to passes.
    const bool noActivations = limited && cooldown->GetNumActivationsRemaining(now) < 1;
    const bool applies = caveOnCooldown || (encounter->bounty != nullptr && noActivations) ||
                         (encounter->pvp != nullptr && noActivations);
    if (!applies) {
        return nullptr;
    }
    // The encounter's own product wins over the one its mode would offer.
    if (encounter->startEncounterProduct != nullptr) {
        return encounter->startEncounterProduct;
    }
    if (records.cave != nullptr) {
        return records.cave->treasureCaveConfig != nullptr ? records.cave->treasureCaveConfig->startEncounterProduct
                                                           : nullptr;
    }
    // An event bounty is kept out, so it does not borrow the product of the lane its villain
    // names.
    if (encounter->bounty != nullptr && !records.eventBounty) {
        return records.bounty != nullptr && records.bounty->bountyConfig != nullptr
                   ? records.bounty->bountyConfig->startEncounterProduct
                   : nullptr;
    }
    if (encounter->pvp != nullptr) {
        return gameConfig->standardProducts.heroArenaStartEncounterProduct;
    }
    if (encounter->crusade != nullptr) {
        const std::shared_ptr<CrusadeProgressionData> crusade =
            userProgressionData->crusades.GetCrusade(encounter->GetCrusadeProgressId(), true);
        return crusade != nullptr && crusade->crusadeConfig != nullptr ? crusade->crusadeConfig->startEncounterProduct
                                                                       : nullptr;
    }
    return nullptr;
}

// Prices depend on the hero's level. The pass button's icon and price and the count of passes
// owned all come from this one entry, so they speak of the same item.
CostAmount PreGameMenu::FirstCostOf(const Product& product) const {
    return product.GetCostForSmallestAmount(userProgressionData->hero.level, 0).GetFirstCost();
}

// Redraws what the buttons show, not whether they can be pressed. It can be repeated at will,
// since each pass sets both the shown and the hidden state of its groups. The play button, its lip
// groups and the inventory text are used without a test and must exist; optional widgets are
// tested first.
void PreGameMenu::UpdatePlayButtons() {
    if (encounter == nullptr || encounter->location == nullptr || userProgressionData == nullptr) {
        return;
    }
    const LocationType type = encounter->location->type;
    const LiveEventProgressionData* liveEvent = LiveEventOf(*encounter, *userProgressionData);
    const ModeRecords records = GetModeRecords();
    const DateTime now = TimeManager::ServerTimeUtc();

    // Step 1: a cooldown of several activations shows how many are left in place of the price.
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent, LocationProgress());
    const CooldownConfig* cooldownConfig = cooldown != nullptr && cooldown->config ? &*cooldown->config : nullptr;
    // With a maximum of 3 activations and 2 remaining, the text is given 2 as attempts left and 3
    // as the maximum. A maximum of 1 keeps the plain price, as a count would say nothing more.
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

    // Step 2: the attempt pips of a location with a few buffered attempts.
    const bool counterLocation =
        type != LocationType::Bounty && type != LocationType::Pvp && encounter->treasureCavesEncounter == nullptr;
    // The ranges do not overlap, so at most one counter is shown: 2 buffered attempts pick the
    // first, 4 the second, and 0 or 6 neither.
    const std::pair<OptionalRef<AttemptsCounter>*, bool> counters[] = {
        {&attemptsCounter3, counterLocation && bufferedAttempts >= 1 && bufferedAttempts <= 3},
        {&attemptsCounter5, counterLocation && bufferedAttempts >= 4 && bufferedAttempts <= 5}};
    for (const auto& [counter, shown] : counters) {
        if (AttemptsCounter* found = counter->Get()) {
            found->GetNode().SetActive(shown);
            found->Show(encounter->location, LocationProgress(), userProgressionData->locations, liveEvent,
                        encounter->GetGameModeProgressId());
        }
    }

    // Step 3: what the start spends.
    const bool usesEnergy = UsesEnergy(records);
    // An encounter with its own start product is not marked as exhausted on the lip.
    // UpdatePlayAndRaidButtons makes no such exception in its own flag.
    const bool exhausted = encounter->startEncounterProduct == nullptr && LineupExhausted(liveEvent);
    // The lip is the shared parent of both notes, so it has to be on when either of them is.
    playButtonLipGroup->SetActive(usesEnergy || exhausted);
    playCostInventoryGroup->SetActive(usesEnergy);
    playButtonExhaustedGroup->SetActive(exhausted);

    // Step 4: the cost icon.
    if (usesEnergy) {
        const engine::Sprite* icon = encounter->energyItem->icon.Get();
        playButton->SetCostIcon(icon);
        if (playCostInventorySprite) {
            playCostInventorySprite->SetSprite(icon);
        }
        // The energy's own count beside its icon: a cave's fight spends one of the pickaxes that all caves share,
        // which the top bar counts, besides one of the cave's own attempts, which Play counts.
        const GeneralCooldownData* energy = cooldown.get();
        // Points into the player's own cave data for the length of this pass; no copy is made.
        if (records.cave != nullptr && userProgressionData->treasureCaves.startEncounterCooldown) {
            energy = &*userProgressionData->treasureCaves.startEncounterCooldown;
        }
        playCostInventoryText->SetText(std::to_string(energy != nullptr ? energy->GetNumActivationsRemaining(now) : 0));
    } else {
        const standard::StandardItems& items = gameConfig->standardItems;
        // Hero challenges are tested before the boss arena. Other encounters have no pass item and
        // fall back to the token icon when attempts are buffered, or else to the energy icon.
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
        // A start from buffered attempts costs one attempt whatever the energy price: with 3
        // buffered attempts and an energy cost of 6, the price is 1. In a boss arena or hero
        // challenge of a live event, the price for the chosen units replaces either value.
        int cost = bufferedAttempts >= 1 ? 1 : encounter->totalEnergyCost;
        if (liveEvent != nullptr && (encounter->bossArenaEncounter != nullptr || encounter->heroChallenge != nullptr)) {
            cost = liveEvent->GetPlayPassCostForUnits(encounter->playerUnitTypes, now);
        }
        playButton->SetCost(cost, -1, "");
    }
    if (raidButton) {
        // Raids always show a price, so an energy item without an icon falls back to the common
        // energy icon.
        raidButton->SetCostIcon(encounter->energyItem != nullptr && encounter->energyItem->icon.Get() != nullptr
                                    ? encounter->energyItem->icon.Get()
                                    : menuSetup->icons.energyIcon);
        raidButton->SetCost(encounter->totalEnergyCost, -1, "");
    }
    UpdateResetRaidCost();
    UpdateResetCooldownCost();

    // Step 6: the attempts left of bounties and caves that cost energy, unless Play's face counts them already.
    const std::shared_ptr<const Product> pass = PlayPassInsteadOfPlay(records, cooldown.get());
    if (attemptsGroup) {
        bool shown = false;
        int left = 0;
        int max = 0;
        // Only a mode that costs energy gets this count. For an event bounty the record may be
        // missing, and the group then stays hidden.
        if (type == LocationType::Bounty && userProgressionData->bounties.RequiresEnergyToPlay() &&
            records.bounty != nullptr) {
            left = records.bounty->GetAttemptsLeft();
            max = records.bounty->GetMaxAttempts();
            shown = true;
        } else if (records.cave != nullptr && userProgressionData->treasureCaves.RequiresEnergyToPlay()) {
            left = records.cave->GetAttemptsLeft();
            max = records.cave->GetMaxAttempts();
            // Play's face reads the cave's attempts while Play stands; a pass in its place covers that face, and the
            // lip reads them then.
            shown = !(attemptsText && pass == nullptr && cooldown == records.cave->startEncounterCooldown);
        }
        attemptsGroup->SetActive(shown);
        if (shown && attemptsLeftText) {
            // A count below zero is shown as zero, so -1 of 3 reads "0/3".
            attemptsLeftText->SetText(std::to_string(std::max(left, 0)) + "/" + std::to_string(max));
        }
    }

    // Step 7: with the attempts used up, play passes are offered in place of play.
    engine::Graphic* playImage = playButton->GetNode().GetComponent<engine::Graphic>();
    engine::Graphic* playTarget = playButton->button->TargetGraphic();
    if (pass != nullptr) {
        // Icon, price and owned amount have to come from the same cost entry, or the button could
        // show one item and count another.
        const CostAmount first = FirstCostOf(*pass);
        if (playPassButton) {
            playPassButton->SetCostIcon(
                first.item != nullptr && first.item->asset != nullptr ? first.item->asset->icon.Get() : nullptr);
            playPassButton->SetCost(first.amount, -1, "");
        }
        if (playPassInventoryText) {
            playPassInventoryText->SetText(std::to_string(userProgressionData->items.GetAmountOf(first.item)));
        }
        if (playPassInventorySprite && first.item != nullptr && first.item->asset != nullptr) {
            playPassInventorySprite->SetSprite(first.item->asset->icon.Get());
        }
    }
    // Only the graphics are switched off and the node stays active, so the lip and texts under
    // Play can still be shown. The gray button and the pass group take their place by the same
    // test, which keeps the two faces from showing together.
    if (playImage != nullptr) {
        playImage->SetEnabled(pass == nullptr);
    }
    if (playTarget != nullptr && playTarget != playImage) {
        playTarget->SetEnabled(pass == nullptr);
    }
    if (grayPlayButton) {
        grayPlayButton->SetActive(pass != nullptr);
    }
    if (playPassesGroup) {
        playPassesGroup->SetActive(pass != nullptr);
    }
}

// Works in two halves: first it derives flags from progress, connection and waiting state, then it
// writes them to the widgets. Nothing is kept between passes except the clocks it creates and the
// team power on the encounter, so a button locked in one frame opens by itself once its reason is
// gone. A null state leaves all widgets as they are.
void PreGameMenu::UpdatePlayAndRaidButtons(const LocationState* locationState,
                                           const LocationProgressionData* /*locationProgressionData*/,
                                           const LiveEventProgressionData* liveEvent, bool costsItem) {
    if (encounter == nullptr || encounter->location == nullptr || locationState == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const LocationType type = encounter->location->type;
    const ModeRecords records = GetModeRecords();
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent, LocationProgress());
    const bool nonEventBounty = type == LocationType::Bounty && !records.eventBounty;
    const bool raidOnCooldown = IsRaidOnCooldown(*locationState);

    const bool online = gameServices != nullptr && gameServices->gameEventService.IsOnline();
    // The encounter itself says whether its start needs the connection, and the cheat flag can
    // change that answer.
    const bool noConnectionMark = !online && encounter->StartEncounterRequiresOnline(cheat);
    const bool caveOnCooldown = records.cave != nullptr && records.cave->IsOnCooldown(now);
    // This is the base answer, and the tests below can only take it away. A cheat waives the
    // bounty and cave cooldowns, but the bounty energy test applies to it as well.
    bool canPlay = CanPlay(costsItem, locationState->canStart, locationState->canStartMedium, cheat) &&
                   (CanPlayOfflineOrIsOnline() || cheat);
    if (!cheat && nonEventBounty && records.bounty != nullptr && records.bounty->IsOnCooldown(now)) {
        canPlay = false;
    }
    if (!cheat && caveOnCooldown) {
        canPlay = false;
    }
    if (encounter->bounty != nullptr && !records.eventBounty && userProgressionData->bounties.RequiresEnergyToPlay() &&
        !userProgressionData->bounties.HasEnoughEnergyToPlay()) {
        canPlay = false;
    }
    // Any one of three sources is enough: the location's state, the start cooldown or the cave's
    // own record. This is kept apart from canPlay because some locations stay pressable during a
    // cooldown.
    const bool onCooldown =
        locationState->showOnCooldown || (cooldown != nullptr && !cooldown->CanActivate(now)) || caveOnCooldown;
    const bool waitingOnline = WaitingForOnlinePlay();
    const bool resetLocation = type == LocationType::RainbowEvent || type == LocationType::BossArena ||
                               type == LocationType::TreasureCavesEvent;
    const bool guildBoss = type == LocationType::GuildBoss;
    const bool bossDefeated = guildBoss && encounter->guildBoss != nullptr && encounter->guildBoss->currentHp < 1;
    // The guild boss test comes first, so other locations do not touch userProgression here, which
    // may be null for them.
    const bool noActiveSeason = guildBoss && !userProgression->guildBossProgression->HasActiveSeason(now);
    // A guild boss waiting for its refresh locks play and the bomb too.
    const PreGameMenuGuildBossContent* guildBossBlock = guildBoss ? GetGuildBossContent() : nullptr;
    const bool guildBossRefreshing = guildBossBlock != nullptr && guildBossBlock->IsWaitingForRefresh();
    // Only bounty events are held to their time window here. Other events, and encounters without
    // one, pass.
    const bool eventPlayable = liveEvent == nullptr || liveEvent->type != LiveEventType::Bounty ||
                               liveEvent->IsActiveStartedAndAvailableToPlay(now);
    // In an event with a purchase pool an exhausted line-up does not lock Play. Its passes are
    // then priced by the units chosen, while without a pool the amount stays at 1.
    const bool purchasePool = liveEvent != nullptr && liveEvent->HasUnitPurchasePool();
    const bool exhausted = LineupExhausted(liveEvent);
    int passAmount = 1;
    if (encounter->startEncounterProduct != nullptr) {
        if (purchasePool) {
            passAmount = liveEvent->GetPlayPassCostForUnits(unitSelector->GetPlayerUnits(), now);
        }
        if (playPassInventoryText) {
            playPassInventoryText->SetText(std::to_string(
                userProgressionData->items.GetAmountOf(FirstCostOf(*encounter->startEncounterProduct).item)));
        }
    }
    const bool canAffordPass =
        encounter->startEncounterProduct != nullptr &&
        userProgressionData->items.CanAffordFirstCostInProduct(encounter->startEncounterProduct, passAmount);
    // A cost below 1 is free and skips the energy query. Energy is measured on the client's clock,
    // unlike the server time used for the cooldowns.
    const bool energy =
        encounter->totalEnergyCost < 1 ||
        userProgressionData->energy.CanSpendEnergy(encounter->totalEnergyCost, TimeManager::CurrentClientTimeUtc());
    const GuildChallengeActiveEncounterData* duel =
        encounter->guildChallenge != nullptr
            ? encounter->GetGuildChallengeActiveEncounter(userProgressionData->liveEvents)
            : nullptr;
    // Having an active encounter is not enough: once its timeout reaches zero the duel no longer
    // locks Play, even though its data is still there.
    const bool duelInProgress = duel != nullptr && encounter->GetGuildChallengeTimeUntilActiveEncounterTimeout(
                                                       userProgressionData->liveEvents) > TimeSpan();

    // Step 1: a guild challenge duel under way locks play, with how long it has run.
    if (playButtonLockedGroup) {
        playButtonLockedGroup->SetActive(duelInProgress);
    }
    if (duelInProgress && playButtonLockedText) {
        playButtonLockedText->SetText(
            LocalizationUtil::GetString2("term:guild_challenge/guild_challenge_duel_in_progress")
                .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(now - duel->startedOn))
                .ToString());
    }

    // Step 2: whether play can be pressed.
    bool interactable = false;
    // During the XP reward sequence Play stays locked whatever else holds. Otherwise, with raids
    // not on cooldown, all the conditions have to agree. A boss arena on cooldown with canPlay
    // false can still be pressed, as it is one of the three reset locations, while an ordinary
    // location in the same state cannot.
    if (!inDiskXpRewardSequence) {
        interactable =
            raidOnCooldown || (!waitingOnline && IsInCorrectPvpSeason() && !bossDefeated && !guildBossRefreshing &&
                               !noActiveSeason && (canPlay || (onCooldown && resetLocation)) && eventPlayable &&
                               (purchasePool || cheat || !exhausted) && !duelInProgress && !waitingForStart);
    }
    playButton->SetInteractable(interactable);
    // The first battles' ring leads the player to Play only while Play can be pressed: until then the lesson points at
    // what is missing, as an empty place of the line-up.
    if (playHighlight) {
        playHighlight->SetActive(interactable && userProgression != nullptr &&
                                 userProgression->ftueProgression->ShowNextLocationMarkerTutorial() > 0);
    }

    // Step 3: the spinner, the no-connection mark and whether the player can pay.
    playButton->EnableSpinner(waitingForOnlineStart);
    playButton->ShowNoConnection(noConnectionMark && !waitingOnline);
    // Energy is needed in each case. After that, a pass in hand makes up for an exhausted line-up
    // or a cooldown: with enough energy, exhausted units and an affordable pass, the price shows
    // as payable, and without the pass it does not.
    playButton->SetCanAfford(energy && (canAffordPass || (!exhausted && !onCooldown)));

    // Step 4: the buttons that change the line-up wait for the start, and for the server when it must answer it.
    const bool lineupEditable = (!encounter->StartEncounterRequiresOnline(cheat) || !waitingOnline) && !waitingForStart;
    if (autoPickLineupButton) {
        autoPickLineupButton->SetInteractable(lineupEditable);
    }
    SelectHeroSpellButtons->sunSpellButton->GetButton().SetInteractable(lineupEditable);
    SelectHeroSpellButtons->moonSpellButton->GetButton().SetInteractable(lineupEditable);

    // Step 5: the play-pass button.
    if (playPassButton) {
        playPassButton->EnableSpinner(noConnectionMark && waitingForOnlineStart);
        playPassButton->ShowNoConnection(noConnectionMark && !waitingOnline);
        // Too few passes change only how the price looks. The button stays pressable unless a
        // start is under way or a place in the line-up is empty.
        playPassButton->SetCanAfford(canAffordPass);
        playPassButton->SetInteractable(!waitingForStart && !unitSelector->IsMissingUnit());
    }

    // Written on each pass, so that a changed line-up reaches the encounter without a separate
    // notice.
    encounter->playerTeamPower = unitSelector->GetTeamPower();
    if (PreGameMenuAutoWinContent* autoWin = autoWinContent.Get()) {
        autoWin->UpdateCanAutoWin(!waitingForStart, exhausted);
        autoWin->UpdateOnlineAvailability(noConnectionMark, waitingForOnlineStart, waitingOnline);
    }

    // Step 8: the guild boss bomb.
    if (guildBoss && bombButton) {
        GuildBossBombProgression& bombs = userProgression->guildBossProgression->bombProgression;
        const int available = bombs.GetNumAvailableBombs();
        // A cheat waives the bomb's own check and the need for a bomb in stock. It does not waive
        // a pending refresh, a missing season, a defeated boss or a start under way.
        bombButton->SetInteractable((bombs.IsOnlineAndCanUseBomb() || cheat) && !guildBossRefreshing &&
                                    !noActiveSeason && !bossDefeated && !waitingForStart && (available > 0 || cheat));
        bombButton->EnableSpinner(noConnectionMark && waitingForOnlineStart);
        bombButton->ShowNoConnection(noConnectionMark);
        if (available < 1) {
            // The clock is made only when the stock is first found empty, and hidden again as soon
            // as a bomb is available.
            if (CooldownClock* clock = MakeClock(bombCooldownTimer, bombCooldownClockLocator)) {
                clock->GetNode().SetActive(true);
                // On one line: the clock stands over the button's damage, with no room for a second.
                clock->UpdateTime(bombs.TimeUntilBombAvailable(), &CooldownClock::SingleLineFormat);
            }
        } else if (bombCooldownTimer) {
            bombCooldownTimer->GetNode().SetActive(false);
        }
        if (Node* waitTap = bombWaitTapArea.Get()) {
            // Takes taps only when the empty stock is what holds the bomb back. With the boss
            // defeated or no season running, waiting would bring nothing.
            waitTap->SetActive(available < 1 && !cheat && !bossDefeated && !noActiveSeason);
        }
    }

    // Step 9: the clock until play comes back.
    UpdateCooldownClock(records, cooldown.get(), raidOnCooldown, caveOnCooldown, onCooldown, waitingOnline, now);

    // Receives the flags worked out above, so Play and the raid judge the same moment.
    UpdateRaidButton(*locationState, raidOnCooldown, canPlay, energy);

    // Step 11: the bomb's damage range.
    if (bombGroup) {
        bombGroup->SetActive(guildBoss);
    }
    if (guildBoss && bombButton) {
        const CurrentGuildBossSet* set = userProgressionData->guild.GetCurrentGuildBossSet();
        // A minimum of 100 and a maximum of 150 read "100-150" after the label. Without a current
        // set the range reads "0-0".
        bombButton->SetCustomText(LocalizationUtil::GetString("term:guild_boss/guild_boss_bomb_damage") + " " +
                                  std::to_string(set != nullptr ? set->minBombDamage : 0) + "-" +
                                  std::to_string(set != nullptr ? set->maxBombDamage : 0));
    }
}

// Creates the clock on first need and stores it in the caller's reference, so later calls return
// the same one. The result is null when there is neither a clock nor the blueprint and place to
// make one, so callers must test it.
CooldownClock* PreGameMenu::MakeClock(OptionalRef<CooldownClock>& clock, const OptionalRef<Node>& locator) {
    if (clock || !cooldownTimerBlueprint || !locator) {
        return clock.Get();
    }
    clock = RenderUtil::InstantiateBlueprint<CooldownClock>(cooldownTimerBlueprint.Get(), locator.Get());
    return clock.Get();
}

// Chooses between two displays, the running clock and the "reset in" text. The cases are tried in
// order: nothing to wait for, a lane bounty, a cave, and then raids and all other cooldowns. Each
// of the first three returns early, so the general rules at the end do not overwrite what they
// set.
void PreGameMenu::UpdateCooldownClock(const ModeRecords& records, const GeneralCooldownData* cooldown,
                                      bool raidOnCooldown, bool caveOnCooldown, bool onCooldown, bool waitingOnline,
                                      DateTime now) {
    const bool usesBufferedAttempts =
        cooldown != nullptr && cooldown->config && cooldown->config->maxBufferedAttempts > 0;
    // A cooldown with buffered attempts gets no clock of its own. Raid and cave cooldowns are
    // shown even while waiting for the server, but an ordinary cooldown is not.
    const bool needed = raidOnCooldown || caveOnCooldown ||
                        (!waitingOnline && onCooldown && cooldown != nullptr && !usesBufferedAttempts);
    const auto showResetIn = [this](bool shown) {
        if (attemptsResetInGroup) {
            attemptsResetInGroup->SetActive(shown);
        }
    };
    if (!needed) {
        if (playCooldownTimer) {
            playCooldownTimer->GetNode().SetActive(false);
        }
        showResetIn(false);
        return;
    }
    CooldownClock* clock = MakeClock(playCooldownTimer, restartCooldownClockLocator);
    const auto showClock = [clock](bool shown) {
        if (clock != nullptr) {
            clock->GetNode().SetActive(shown);
        }
    };
    if (encounter->location->type == LocationType::Bounty && !records.eventBounty) {
        if (records.bounty == nullptr) {
            return;
        }
        showClock(true);
        if (clock != nullptr) {
            // Reading the cooldown as of five seconds ago adds five seconds to the time shown:
            // with 60 seconds left the clock starts from 65. A finished set ignores this and
            // counts to the next slot of the reset scheduler.
            static constexpr TimeSpan kBountyClockLead = TimeSpan::FromSeconds(5);
            clock->UpdateTime(records.bounty->IsCurrentSetCompleted()
                                  ? SchedulerTools::GetTimeToNextSlotStart(
                                        gameConfig->standardSchedulers.bountiesResetScheduler.get(), now)
                                  : (cooldown != nullptr ? SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(
                                                               cooldown, now - kBountyClockLead)
                                                         : TimeUntilTimerReady::ReadyNow()),
                              kPlayClockFormat);
        }
        return;
    }
    if (caveOnCooldown) {
        showResetIn(false);
        showClock(true);
        if (clock != nullptr) {
            clock->UpdateTime(records.cave->GetTimeUntilNextAttempt(), kPlayClockFormat);
        }
        return;
    }
    const TimeUntilTimerReady timeLeft = SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(cooldown, now);
    const bool maxReached = cooldown != nullptr && cooldown->HasMaxActivations(now);
    // The two displays are opposites here, so exactly one is asked for. The branch for a time that
    // has already run out then turns both off.
    showClock(!raidOnCooldown && !maxReached);
    showResetIn(raidOnCooldown || maxReached);
    if (raidOnCooldown) {
        if (attemptsResetInTimeText) {
            // Raids come back when the scheduler's current slot ends: at 15:00 in a slot that ends
            // at 18:00, three hours remain. A slot that has already ended counts as zero and not
            // as a negative time.
            const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(gameConfig->raid.restartScheduler.get(), now);
            attemptsResetInTimeText->SetText(
                TimeStringUtil::GetPrimaryTimeLeft(slot.end > now ? slot.end - now : TimeSpan()));
        }
    } else if (timeLeft.timeLeft <= TimeSpan()) {
        showClock(false);
        showResetIn(false);
    } else if (maxReached) {
        if (attemptsResetInTimeText) {
            attemptsResetInTimeText->SetText(TimeStringUtil::GetPrimaryTimeLeft(timeLeft.timeLeft));
        }
    } else if (clock != nullptr) {
        clock->UpdateTime(timeLeft, kPlayClockFormat);
    }
}

// Relies on the caller for canPlay, energy and the raid cooldown, and reads the waiting state and
// raid count itself. Raid graphics, group and button all follow the unlocked flag, so a location
// without raids hides them together.
void PreGameMenu::UpdateRaidButton(const LocationState& locationState, bool raidOnCooldown, bool canPlay, bool energy) {
    // Step 10: a location won on its harder encounter can be raided, a few times in each restart period.
    const bool unlocked = locationState.raidUnlocked;
    if (raidGroupGraphics) {
        raidGroupGraphics->SetEnabled(unlocked);
    }
    if (raidGroup) {
        raidGroup->SetActive(unlocked);
    }
    // Without the button, the count and the restart timer below are left untouched too.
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
    // The raid has a second price in tickets, and one ticket is enough to meet it.
    raidButton->SetCanAffordSecondaryCost(
        userProgressionData->items.GetAmountOf(gameConfig->standardItems.raidTicketItem) >= 1);

    const DateTime now = TimeManager::ServerTimeUtc();
    const int raidsPerRestart = gameConfig->raid.numRaidsPerRestart;
    const int raidsUsed =
        userProgressionData->locations.GetNumRaidsAndUpdateRaidState(locationState.locationProgress.get(), now);
    if (numRaidsText) {
        // Shows what is left, not what is used: with 3 raids per restart and 1 used, the text is
        // "2/3".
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
            // Passes the time remaining along with the slot's whole length, so that progress
            // through the period can be worked out.
            SetRaidRestartText(slot.end > now ? slot.end - now : TimeSpan(), slot.GetLength());
        }
    }
}

// The per-frame driver. After the guard it settles input and layout, updates the buttons, and then
// checks whether a pending start or raid has gone unanswered. The heavier redraw comes last, at
// its own interval.
void PreGameMenu::OnFrame() {
    // Cleared before the guard, so that retired tutorials are released even on a frame that
    // returns early.
    retiredTutorials.clear();
    if (!GetNode().IsActive() || encounter == nullptr || encounter->location == nullptr ||
        userProgressionData == nullptr) {
        return;
    }
    const float deltaTime = engine::Time::Delta();
    // The units' exhaustion must not refresh while a start is pending, or the line-up could change
    // its look before the answer arrives.
    unitSelector->SetAutoUpdateExhaust(!waitingForStart && !waitingForOnlineStart);
    if (closeProtectionTime > 0) {
        closeProtectionTime -= deltaTime;
    }
    swipeToClose->SetEnabled(CanSwipe());
    // Rewards shown before leave their rows at the end of the frame that fills them again, and count until then.
    ShareLootRow();
    PointPickersLessonAtItsFirstCard();

    // The local shared pointer keeps the state alive during the call below, which takes it by raw
    // pointer.
    const std::shared_ptr<LocationState> state = CurrentLocationState();
    UpdatePlayAndRaidButtons(state.get(), LocationProgress(), LiveEventOf(*encounter, *userProgressionData), false);
    if (startOnItsWay && waitingForOnlineStart) {
        // Unscaled time lets the timeout run at real speed even when the game's time is slowed or
        // stopped. The sum grows only while a start has been sent and is still waiting online.
        startWaitSeconds += engine::Time::UnscaledDelta();
        if (startWaitSeconds >= GlobalInput::kEncounterStartingTimeout) {
            OnStartUnanswered();
        }
    }
    if (waitingForRaid && !EventServiceOnline()) {
        // The raid's answer cannot come; its spend is given back when its request fails.
        waitingForRaid = false;
        if (NotificationView* notifications = menuSystems->NotificationView()) {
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
        // The request for a line-up gives way to the "reset in" text when both would apply.
        const bool asking =
            unitSelector->IsMissingUnit() && !(attemptsResetInGroup && attemptsResetInGroup->IsActive());
        chooseYourLineupText->SetActive(asking);
        // Where the ask stands in the line-up header's row, it takes the place of the header's title.
        PreGameLineupHeader* header = lineupHeader.Get();
        if (header != nullptr && header->titleText && chooseYourLineupText->Parent() == lineupHeaderRoot->Parent()) {
            header->titleText->SetActive(!asking);
        }
    }

    playButtonsTime += deltaTime;
    if (playButtonsTime > kPlayButtonsInterval) {
        // Subtracting the interval instead of setting zero keeps the remainder, so the rhythm does
        // not drift. If the interval were 1 second, a total of 1.1 would leave 0.1 for the next
        // round. After a long frame the surplus is worked off at one refresh per frame.
        playButtonsTime -= kPlayButtonsInterval;
        UpdatePlayButtons();
    }
    if (isFailed && menuSystems != nullptr) {
        // The level-failed screen stands where the post-game menu would: its popups are the post-game ones.
        if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
            shell->GetPopupsController().Update();
            shell->GetPopupsController().OnPostGameMenu();
        }
    }
}

// Shown under cheat mode only; otherwise the label is hidden and the reward is not looked up.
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
    // The lines point into the reward's own list, which the shared pointer above keeps alive until
    // the text is built.
    std::vector<Line> lines;
    if (reward != nullptr) {
        for (const FilteredGem& gem : reward->filteredGems) {
            if (gem.item == nullptr) {
                continue;
            }
            static constexpr int kExplicitScore = 100;
            const bool droppable = userProgressionData->loot.IsItemDiscoveredAndUnlocked(gem.item, now);
            // The score orders the lines in four steps: 101 for an explicit and droppable stone,
            // 100 for explicit only, 1 for droppable only and 0 for neither. The large step keeps
            // explicit stones first whatever their drop state.
            lines.push_back({&gem, droppable, (gem.explicitFilter ? kExplicitScore : 0) + (droppable ? 1 : 0)});
        }
    }
    // Sorts from high to low, and being stable it leaves stones of equal score in the reward's own
    // order.
    std::ranges::stable_sort(lines, std::greater{}, &Line::score);
    std::string text;
    for (const Line& line : lines) {
        const UnitTypeConfig* unit = line.gem->item->gem ? line.gem->item->gem->unlocks : nullptr;
        // Uses the first letter of the rarity's name, or a question mark when the item unlocks no
        // unit.
        const std::string rarity = unit != nullptr ? EnumName(unit->rarity).substr(0, 1) : "?";
        std::string id = line.gem->item->id;
        static constexpr std::string_view kShardPrefix = "summon_shard_";
        // The prefix has to go before the colour is added, since the id would no longer start with
        // it afterwards. "summon_shard_wolf" becomes "wolf", and an id without the prefix stays
        // whole.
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
