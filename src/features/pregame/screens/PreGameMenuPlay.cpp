/*
 * Carries the player from the play button into a battle, and handles the bomb, auto-win, raid and
 * developer buttons beside it. OnPlayInternal runs the checks and ends in Play, which asks for the
 * start; OnStartEncounter gets the answer and either begins HandOver, which hides the screen and
 * calls the opener, or gives the screen back. Shared flags tie these together: waitingForStart and
 * waitingForOnlineStart make Play ignore further presses, startOnItsWay marks a start still
 * unanswered, isOpen drops once a hand-over begins, and handOverGameRoundId names the round that
 * can still be refused.
 */
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/raids/logic/RaidProgression.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GuildResponses.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/ExhaustedCreatureCount.h"
#include "progress/units/PostGameHelper.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

using engine::Wait;

// Runs the checks in turn and returns at the first that stops the press, so a start is asked for
// only after the last one has passed. The argument is true on the second run, after the player has
// agreed to forfeit, and skips that question.
void PreGameMenu::OnPlayInternal(bool ignoreHeroChallengeInProgress) {
    if (encounter == nullptr || encounter->location == nullptr) {
        return;
    }
    if (DeveloperKeysEnabled() && KeyboardInputUtil::ControlActive()) {
        CheatCompleteEncounter();
        return;
    }
    // May add a creature to the line-up, so it runs before the pass price and the start read that
    // line-up.
    SafeHandleFirstGreenUnitLocation();
    if (!ignoreHeroChallengeInProgress && encounter->heroChallenge != nullptr && userProgressionData != nullptr) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData->liveEvents.GetLiveEvent(encounter->liveEventId, false);
        MessagePopup* popup = menuSystems->GetMessagePopup();
        if (liveEvent != nullptr && popup != nullptr &&
            HeroChallengeProgressionData::CanForfeitCurrentEncounterInProgress(*liveEvent)) {
            // Playing here forfeits the battle that another device has under way.
            popup->Show(LocalizationUtil::GetString("term:tournament/tournament_warning_another_device"), true,
                        Bind(this, [this] { OnPlayInternal(true); }), {}, true, "buttons/ok", "buttons/cancel");
            // The press ends here; OK starts it anew from the top with the question switched off.
            return;
        }
    }
    if (DownloadMissingBundles(ignoreHeroChallengeInProgress)) {
        return;
    }
    if (OfferReset()) {
        return;
    }
    // Two kinds of nothing differ here: no value means the press is over, because passes are
    // missing or the event's record is gone, while a value with a null product means the start
    // needs no pass.
    const std::optional<PlayPass> pass = DecidePlayPass();
    if (!pass) {
        return;
    }
    Play(pass->product);
    closeProtectionTime = kCloseProtectionAfterPlaySeconds;
}

// Answers true when the press is used up, which includes a cooldown that cannot be reset: then no
// popup opens and play still does not go on. False lets the checks continue.
bool PreGameMenu::OfferReset() {
    const DateTime now = TimeManager::ServerTimeUtc();
    const std::shared_ptr<LocationState> state =
        userProgressionData->locationStateResolver.GetLocationState(*encounter->location, now, true);
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter->liveEventId.empty() ? nullptr
                                       : userProgressionData->liveEvents.GetLiveEvent(encounter->liveEventId, false);
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent.get(), LocationProgress());

    // Only these locations have a cooldown that play itself offers to reset.
    const LocationType type = encounter->location->type;
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    // Either source is enough: the location's state may show a cooldown without a cooldown record,
    // and a record may be spent while the state does not show it.
    const bool onCooldown =
        (state != nullptr && state->showOnCooldown) || (cooldown != nullptr && !cooldown->CanActivate(now));
    if (LocationSupportsCooldownResetInCurrentState(encounter->location) && onCooldown && !cheat) {
        if (CanResetCooldown(encounter->location, cooldown.get())) {
            if (type == LocationType::RainbowEvent) {
                // A rainbow event has two limits and so two offers: spent attempts lead to the
                // attempts popup, a plain wait to the cooldown popup.
                if (cooldown != nullptr && cooldown->HasMaxActivations(now)) {
                    OnShowResetRainbowEventAttemptsButton();
                } else {
                    OnShowResetRainbowEventCooldownButton();
                }
            } else if (type == LocationType::TreasureCavesEvent) {
                OnShowResetTreasureCavesEventButton();
            } else {
                // Whatever other type passes LocationSupportsCooldownResetInCurrentState lands on
                // the boss arena's popup, so a new type there needs its own branch here.
                OnShowResetBossArenaButton();
            }
        }
        return true;
    }
    if (state != nullptr && IsRaidOnCooldown(*state)) {
        OnShowResetRaidButton();
        return true;
    }
    return false;
}

// Picks the product and amount that pay for a start when the mode asks for a pass. The modes are
// tried in a fixed order and the first that matches decides, even when it finds no pass needed: a
// bounty that can start freely does not go on to the later branches.
std::optional<PreGameMenu::PlayPass> PreGameMenu::DecidePlayPass() {
    const DateTime now = TimeManager::ServerTimeUtc();
    const LiveEventProgressionData* liveEvent = GetLiveEvent().get();
    const std::shared_ptr<GeneralCooldownData> cooldown = userProgressionData->locations.GetStartEncounterCooldown(
        encounter->location, encounter->GetGameModeProgressId(), liveEvent, LocationProgress());
    const ModeRecords records = GetModeRecords();
    PlayPass pass;
    // A cave charges its pass just while it is on cooldown, and the product comes from the cave's
    // own config.
    if (encounter->treasureCavesEncounter != nullptr) {
        if (records.cave != nullptr && records.cave->IsOnCooldown(now) && records.cave->treasureCaveConfig != nullptr) {
            pass = {records.cave->treasureCaveConfig->startEncounterProduct, 1};
        }
    } else if (encounter->bounty != nullptr && records.eventBounty) {
        // An event bounty without a cooldown record counts as having no activations left and so
        // asks for a pass.
        if (cooldown == nullptr || cooldown->GetNumActivationsRemaining(now) < 1) {
            pass = {encounter->startEncounterProduct, 1};
        }
    } else if (encounter->bounty != nullptr) {
        const BountiesProgressionData& bounties = userProgressionData->bounties;
        // Where bounties require no energy, this half is met whatever the player holds.
        const bool energyAllows = !bounties.RequiresEnergyToPlay() || bounties.HasEnoughEnergyToPlay();
        const bool canStart = records.bounty != nullptr && (records.bounty->startEncounterCooldown == nullptr ||
                                                            records.bounty->startEncounterCooldown->CanActivate(now));
        // Either half failing is enough: with energy for the fight but its cooldown still running,
        // energyAllows && canStart is false and one pass is asked for. Without a bounty record no
        // pass is set.
        if (records.bounty != nullptr && !(energyAllows && canStart) && records.bounty->bountyConfig != nullptr) {
            pass = {records.bounty->bountyConfig->startEncounterProduct, 1};
        }
    } else if (encounter->crusade != nullptr) {
        const std::shared_ptr<CrusadeProgressionData> crusade =
            userProgressionData->crusades.GetCrusade(encounter->GetCrusadeProgressId(), true);
        if (crusade != nullptr && crusade->IsOnCooldownOrOutOfEnergy() && crusade->crusadeConfig != nullptr) {
            pass = {crusade->crusadeConfig->startEncounterProduct, 1};
        }
    } else if (encounter->heroChallenge != nullptr || encounter->bossArenaEncounter != nullptr) {
        // The price of these passes depends on the line-up, and only the event's record knows it. A record that is
        // gone (the event ended, or a sync dropped it) cannot price the start, so the start is refused and said so.
        if (liveEvent == nullptr) {
            if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
                popup->Show(LocalizationUtil::GetString("term:ui/pre_game_event_over"), false, {}, {}, true,
                            "buttons/ok");
            }
            return std::nullopt;
        }
        // An amount of 0 leaves the pass empty, so a line-up that costs nothing starts without
        // one.
        const int amount = liveEvent->GetPlayPassCostForUnits(encounter->playerUnitTypes, now);
        if (amount > 0) {
            pass = {encounter->startEncounterProduct, amount};
        }
    } else if (encounter->pvp != nullptr && cooldown != nullptr && !cooldown->CanActivate(now)) {
        pass = {encounter->startEncounterProduct, 1};
    }
    if (pass.product == nullptr) {
        return PlayPass{};
    }

    // Too few passes: the missing ones are offered, and play is pressed again once they are bought.
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    if (!cheat && !userProgressionData->store.CanPurchaseProduct(pass.product, pass.amount, cheat)) {
        const CostAmount first = FirstCostOf(*pass.product);
        // What is missing is reckoned on the product's first cost: 3 passes at 2 items each with 4
        // items held give 3 * 2 - 4 = 2 to buy.
        const int missing = pass.amount * first.amount - userProgressionData->items.GetAmountOf(first.item);
        // The product offered is not the one that pays for the start: the offer sells passes, and
        // the start product spends them. An event bounty also has encounter->bounty set, so its
        // test must stand before the plain one.
        if (encounter->treasureCavesEncounter != nullptr) {
            OnShowBuyTreasureCavesPlayPasses(missing);
        } else if (encounter->bounty != nullptr && records.eventBounty) {
            OnShowBuyBountyMobPlayPasses(missing);
        } else if (encounter->bounty != nullptr) {
            OnShowBuyBountyPlayPasses(missing);
        } else if (encounter->heroChallenge != nullptr) {
            OnShowBuyHeroChallengePlayPasses(missing);
        } else if (encounter->startEncounterProduct != nullptr) {
            OnShowBuyPlayPasses(encounter->playPassProduct, missing);
        }
        return std::nullopt;
    }
    return pass;
}

void PreGameMenu::OnShowBuyTreasureCavesPlayPasses(int amount) {
    OnShowBuyPlayPasses(gameConfig->standardProducts.treasureCavesPlayPass, amount);
}

void PreGameMenu::OnShowBuyBountyPlayPasses(int amount) {
    OnShowBuyPlayPasses(gameConfig->standardProducts.bountiesPlayPass, amount);
}

void PreGameMenu::OnShowBuyBountyMobPlayPasses(int amount) {
    OnShowBuyPlayPasses(gameConfig->standardProducts.bountiesPlayPass, amount);
}

void PreGameMenu::OnShowBuyHeroChallengePlayPasses(int amount) {
    OnShowBuyPlayPasses(gameConfig->standardProducts.heroChallengePlayPass, amount);
}

// An amount below 1 opens nothing. That can come from DecidePlayPass when the first cost item
// suffices and the purchase is refused on other grounds: needing 2 and holding 5 gives -3.
void PreGameMenu::OnShowBuyPlayPasses(const std::shared_ptr<const Product>& product, int amount) {
    if (product == nullptr || amount < 1) {
        return;
    }
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        // The amount is captured here and the popup's own figure is ignored, so what is bought is
        // the number that was missing when the offer opened.
        popup->Show(product, PurchaseContext::PreGame,
                    Bind(this, [this, product, amount](int /*shownAmount*/) { BuyPlayPasses(product, amount); }), {},
                    "", amount);
    }
}

void PreGameMenu::BuyPlayPasses(const std::shared_ptr<const Product>& product, int amount) {
    if (userProgression == nullptr) {
        return;
    }
    const auto completed = [this](const std::shared_ptr<RewardResult>&, const MaybeError&) {
        // Whatever the result, the offer is done: the player presses play again with the new passes. It was opened
        // without a back action, so there is none to run.
        if (PurchasePopup* popup = menuSystems->GetPurchasePopup(false); popup != nullptr && popup->IsOpen()) {
            popup->Close();
        }
        UpdatePlayButtons();
    };
    StoreUtil::PurchaseWithCantAffordFlow(product, false, amount, PurchaseContext::PreGame, *userProgression,
                                          *menuSystems, *gameConfig, Bind(this, completed), {}, {}, "");
}

void PreGameMenu::OnCooldownClockPressed() {
    if (resetCooldownPopup && encounter != nullptr && encounter->location != nullptr &&
        encounter->location->type == LocationType::BossArena) {
        OnShowResetBossArenaButton();
    }
}

void PreGameMenu::OnBombButton() {
    if (encounter == nullptr || encounter->guildBoss == nullptr || userProgression == nullptr) {
        return;
    }
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    GuildBossBombProgression& bombs = userProgression->guildBossProgression->bombProgression;
    // Cheat mode lifts the bomb's own conditions but still needs the event service online.
    if (!bombs.IsOnlineAndCanUseBomb() && !(cheat && EventServiceOnline())) {
        return;
    }
    // The target is the guild's current encounter of the same type as the shown one, not the shown
    // one itself, so its id is that of the record at the time of the press.
    const GuildBossEncounterProgressionData* target =
        userProgressionData->guild.GetCurrentGuildBossEncounter(encounter->guildBoss->encounterType);
    const std::optional<std::string> setId = userProgressionData->guild.GetCurrentGuildBossSetId();
    if (target == nullptr) {
        return;
    }
    bombs.UseGuildBossBomb(target->encounterId, setId.value_or(""),
                           Bind(this,
                                [this](std::optional<UseGuildBossBombResponseDto> response, const MaybeError& error) {
                                    // A refused bomb is told of with the other refusals; the bomb it held back is
                                    // free again, and so is the button.
                                    if (error || !response) {
                                        UpdatePlayButtons();
                                        return;
                                    }
                                    if (soundPlayer != nullptr) {
                                        soundPlayer->OnUseBomb();
                                    }
                                    // The block may have gone by the time the answer comes, so it
                                    // is fetched again here instead of being captured.
                                    if (PreGameMenuGuildBossContent* block = GetGuildBossContent()) {
                                        block->ShowBombEffect(response->damageDealt);
                                    }
                                }),
                           cheat);
}

void PreGameMenu::OnBombWaitTapped() {
    if (userProgression == nullptr || menuSystems == nullptr) {
        return;
    }
    NotificationView* notifications = menuSystems->NotificationView();
    if (notifications == nullptr) {
        return;
    }
    const GuildBossBombProgression& bombs = userProgression->guildBossProgression->bombProgression;
    static constexpr float kBombWaitSeconds = 3;
    notifications->ShowNotification(
        LocalizationUtil::GetString2("notification/guild_boss_bomb_again_in")
            .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(bombs.TimeUntilBombAvailable().timeLeft))
            .ToString(),
        kBombWaitSeconds);
}

bool PreGameMenu::ShouldCloseAfterCheatCompleting() const {
    return encounter != nullptr && encounter->guildChallenge != nullptr;
}

// After a cheated win a treasure-caves encounter is replaced by one built from the player's
// current progress; other modes keep theirs. If none can be built, the old one stays.
void PreGameMenu::Debug_RefreshEncounter() {
    if (encounter == nullptr || encounter->treasureCavesEncounter == nullptr || universe == nullptr) {
        return;
    }
    if (std::shared_ptr<Encounter> rebuilt =
            userProgressionData->treasureCaves.CreateEncounter(encounter->GetTreasureCaveProgressId(), *universe)) {
        encounter = std::move(rebuilt);
    }
}

// All four must hold: keyboard allowed, settings with cheat mode, services present and a developer
// build. Cheat mode in another build type is thus not enough for the keys.
bool PreGameMenu::DeveloperKeysEnabled() const {
    return KeyboardInputUtil::IsKeyboardAllowed() && settings != nullptr && settings->IsCheatMode() &&
           gameServices != nullptr && gameServices->buildSettings.buildType == BuildType::Dev;
}

// Takes two callbacks: one for the start and one for the completion. A failed start is just
// reported; the screen changes on the completion alone.
void PreGameMenu::CheatCompleteEncounter() {
    if (userProgression == nullptr) {
        return;
    }
    userProgression->encounterProgression->Cheat_StartAndCompleteEncounter(
        encounter,
        Bind(this,
             [this](const std::optional<StartEncounterResponse>&, const MaybeError& error) {
                 if (error) {
                     ShowQaError("Failed to cheat start location\n" + error->ErrorCode());
                 }
             }),
        Bind(this,
             [this](const MaybeError& error, const std::optional<CompleteEncounterResponse>&) {
                 if (error) {
                     ShowQaError("Failed to cheat complete location\n" + error->ErrorCode());
                     return;
                 }
                 if (ShouldCloseAfterCheatCompleting()) {
                     if (std::function<void()> back = onBack) {
                         back();
                     }
                     Close();
                     return;
                 }
                 // The refresh must precede the redraw, or UpdateShow would draw the encounter
                 // from before the win.
                 Debug_RefreshEncounter();
                 UpdateShow();
             }),
        true, true, true);
}

void PreGameMenu::ShowQaError(const std::string& text) const {
    static constexpr float kQaErrorSeconds = 10;
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowQaErrorNotification(text, kQaErrorSeconds);
    }
}

void PreGameMenu::SafeHandleFirstGreenUnitLocation() {
    // The first level that needs a green creature cannot be won without one, so a player who lacks it gets one.
    static constexpr std::string_view kFirstGreenUnit = "unit_dwarf";
    static constexpr size_t kMaxPlayerUnitTypes = 2;
    const StandardLocations* standard = universe != nullptr ? universe->standardLocations : nullptr;
    // Stops unless this is that very place and the line-up holds at most two types: with 2 types
    // the dwarf becomes the third, with 3 nothing happens.
    if (standard == nullptr || standard->firstGreenUnitLocation == nullptr || userProgression == nullptr ||
        LocationConfigExtension::GetLocationAsset(encounter->location) != standard->firstGreenUnitLocation ||
        encounter->playerUnitTypes.size() > kMaxPlayerUnitTypes) {
        return;
    }
    const UnitTypeConfig* dwarf = gameConfig->GetUnit(kFirstGreenUnit);
    userProgression->unitProgression->Cheat_SummonUnit(dwarf, true, false);
    std::vector<const UnitTypeConfig*> lineup = encounter->playerUnitTypes;
    lineup.push_back(dwarf);
    encounter->UpdatePlayerUnits(lineup, lineup, *userProgressionData, *gameConfig);
}

// Asks for the start once. A wait in progress, a closed screen or missing progression ends it
// silently, which keeps a second press from starting twice. The product is the pass to spend, or
// null for none.
void PreGameMenu::Play(std::shared_ptr<const Product> startEncounterProduct) {
    if (waitingForOnlineStart || waitingForStart || !isOpen || userProgression == nullptr) {
        return;
    }
    if (startOnItsWay) {
        // The earlier start may still reach the server, which would then start it: it is waited for again.
        waitingForStart = true;
        WaitForOnlineStart();
        startWaitSeconds = 0;
        return;
    }
    // Tested before the waiting flags are set, so a lack of energy leaves no flag to undo.
    if (!userProgressionData->energy.CanSpendEnergy(encounter->totalEnergyCost, TimeManager::CurrentClientTimeUtc())) {
        if (EnergyPopup* popup = menuSystems->GetEnergyPopup()) {
            popup->ShowOutOfEnergy(wasRetry ? EnergyPopup::Context::InGame : EnergyPopup::Context::InMenus,
                                   PurchaseContext::PreGame);
        }
        return;
    }

    // Kept by value for the answer: the player may step to another place meanwhile, and
    // OnStartEncounter compares this and the index with what is then on screen.
    const std::string locationId = encounter->location->id;
    // The creatures' rest before the battle, against which the post-game screens show who became exhausted.
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent()) {
        PreGameMenuState& state = menuSystems->states.preGameMenuState;
        state.pendingEncounterCreatureExhaustStates =
            PostGameHelper::GetCreatureExhaustStates(encounter->playerUnitTypes, liveEvent.get(), *userProgressionData);
        state.pendingEncounterNumExhaustedCreatures =
            PostGameHelper::CountExhaustedCreatures(liveEvent.get(), *userProgressionData).exhausted;
    }
    waitingForStart = true;
    WaitForOnlineStart();
    const int encounterIndex = encounter->encounterIndex;
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const bool offline = gameServices == nullptr || !gameServices->gameEventService.IsOnline();
    // Set first, since a start that needs no answer, or is refused at once, completes within the call.
    startOnItsWay = true;
    startWaitSeconds = 0;
    userProgression->encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounterIndex, locationId](std::optional<StartEncounterResponse> response, MaybeError error) {
                 OnStartEncounter(encounterIndex, response, locationId, error);
             }),
        std::move(startEncounterProduct), cheat, cheat && offline, false);
}

// Receives the answer for the start that Play asked for, with the place and index of that moment.
// It has three ways out: a busy opponent, the hand-over, or the screen given back to the player.
void PreGameMenu::OnStartEncounter(int encounterIndex,
                                   const std::optional<StartEncounterResponse>& startEncounterResponse,
                                   const std::string& locationId, const MaybeError& error) {
    static constexpr std::string_view kBusyCodes[] = {"ENCOUNTER_ALREADY_STARTED", "ENCOUNTER_ALREADY_COMPLETED"};
    startOnItsWay = false;
    // These two codes get their own message in a guild challenge; in other modes they fall through
    // to the general refusal below.
    if (error && encounter != nullptr && encounter->guildChallenge != nullptr &&
        std::ranges::find(kBusyCodes, error->ErrorCode()) != std::end(kBusyCodes)) {
        if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString("term:guild_challenge/opponent_busy"), false, {}, {}, true,
                        "buttons/ok");
        }
        waitingForStart = false;
        StopWaitingForOnlineStart();
        return;
    }
    // The exhaustion figures that Play left in the menu state must be copied before the hand-over,
    // which passes this encounter on to the opener.
    if (encounter != nullptr && GetLiveEvent() != nullptr) {
        const PreGameMenuState& state = menuSystems->states.preGameMenuState;
        if (encounter->bossArenaEncounter != nullptr) {
            encounter->bossArenaEncounter->playerUnitsExhaustStateBeforeMatch =
                state.pendingEncounterCreatureExhaustStates;
            encounter->bossArenaEncounter->numExhaustedBeforeRound = state.pendingEncounterNumExhaustedCreatures;
        } else if (encounter->heroChallenge != nullptr) {
            encounter->heroChallenge->exhaustedPlayerUnitsBeforeMatch = state.pendingEncounterCreatureExhaustStates;
            encounter->heroChallenge->numExhaustedBeforeRound = state.pendingEncounterNumExhaustedCreatures;
        } else if (encounter->guildChallenge != nullptr) {
            encounter->guildChallenge->exhaustedPlayerUnitsBeforeMatch = state.pendingEncounterCreatureExhaustStates;
            encounter->guildChallenge->numExhaustedBeforeRound = state.pendingEncounterNumExhaustedCreatures;
        }
    }

    // The answer may come to a screen that has moved on. The tests rule out such cases: hidden or
    // disabled, refused, closed, or showing another place or index. Asked for index 0 and now
    // showing 1, for example, the screen does not jump into the battle.
    const bool handOver = GetNode().IsActiveInHierarchy() && IsEnabled() && !error && startEncounterResponse &&
                          isOpen && encounter != nullptr && encounter->location != nullptr &&
                          encounter->location->id == locationId && encounter->encounterIndex == encounterIndex;
    if (handOver) {
        // A retry from the level-failed screen goes straight into the battle.
        encounter->skipIntro = isFailed;
        isOpen = false;
        if (ItemCard* card = menuSystems->GetItemCardPopupSimple(false)) {
            card->Close();
        }
        // The screen stays up through the hand-over's short wait, since a hidden node runs no routine; with
        // isOpen cleared and a start pending, nothing on it can be pressed meanwhile.
        handOverGameRoundId = startEncounterResponse->gameRoundId;
        handOverRoutine = StartRoutine(HandOver(std::make_shared<StartEncounterContext>(*startEncounterResponse)));
    } else {
        waitingForStart = false;
    }
    // Closes a question or warning that the wait put up. It must come before the refusal below,
    // which uses the same popup and would be closed at once in the other order.
    if (MessagePopup* popup = menuSystems->GetMessagePopup(false); popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    StopWaitingForOnlineStart();
    // A start that was refused leaves the screen as it was: without a word, Play would seem to do nothing.
    if (error && !handOver && isOpen && encounter != nullptr && GetNode().IsActiveInHierarchy()) {
        ShowStartAskedForRefused();
    }
}

// A routine that waits a moment and then leaves the screen. The context is taken by value, so it
// outlives OnStartEncounter across the wait. Until the wait ends a refusal can still stop it, so
// the hiding and the call to the opener stand after it.
engine::Routine PreGameMenu::HandOver(std::shared_ptr<StartEncounterContext> context) {
    encounter->playerTeamPower = unitSelector->GetTeamPower();
    unitSelector->TransferLineupToInGameAssetBundleGroup();
    waitingForStart = true;
    co_await Wait::Seconds(kHandOverDelaySeconds);
    // From here a refusal no longer finds its round, so OnStartRefusedDuringHandOver leaves the
    // rest of this routine to run.
    handOverGameRoundId.clear();
    // Only now, since the server may still refuse the start meanwhile and give the screen back to the player: the
    // screens under it then stay for its back.
    menuSystems->modalManager.DeleteSnapShot();
    waitingForStart = false;
    StopWaitingForOnlineStart();
    if (TopBar* topBar = isFailed ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->SlideOut(0);
    }
    swipeToClose->Hide(true);
    // Taken before hiding: the opener may open this screen again at once.
    OnPlayCallback play = onPlayCallback;
    const std::shared_ptr<Encounter> started = encounter;
    // A screen left on the way here may still ask the world to open something once it is shown (a result screen
    // whose link the player followed while the map could not yet show it). The player went into a battle instead:
    // the world after it must not open that by itself. What this start asks for after the battle, its opener leaves
    // now.
    ForceNavigation::Clear();
    HideModal();
    // Comes last: the screen is already hidden and its flags are cleared, so the opener may show
    // it again without the rest of this routine undoing that.
    if (play) {
        play(std::move(context), started);
    }
}

// Takes the screen back when the server refuses a start after the hand-over has begun but before
// its wait ends. The test for an empty id matters: with no hand-over pending, an empty argument
// would otherwise match.
void PreGameMenu::OnStartRefusedDuringHandOver(const std::string& gameRoundId) {
    if (handOverGameRoundId.empty() || handOverGameRoundId != gameRoundId) {
        return;
    }
    StopRoutine(handOverRoutine);
    handOverGameRoundId.clear();
    // A screen closed meanwhile had its hand-over stopped with it, and has nothing to give back.
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    // Undoes what OnStartEncounter did for the hand-over, then redraws, and tells the player last
    // so that the message lies over the current state.
    isOpen = true;
    waitingForStart = false;
    StopWaitingForOnlineStart();
    UpdateShow();
    ShowStartRefused();
}

// Chooses between a text for starts that take energy and one for free starts. An unknown encounter
// counts as taking energy; a cost of 0 counts as free unless the mode itself uses energy.
std::string PreGameMenu::StartRefusedTerm() const {
    const bool takesEnergy = encounter == nullptr || encounter->totalEnergyCost > 0 || UsesEnergy(GetModeRecords());
    return takesEnergy ? "term:ui/pre_game_start_refused" : "term:ui/pre_game_start_refused_free";
}

void PreGameMenu::ShowStartRefused() {
    if (userProgression != nullptr && userProgression->encounterProgression) {
        userProgression->encounterProgression->StartRefusalTold();
    }
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString(StartRefusedTerm()), false, {}, {}, true, "buttons/ok");
    }
}

// Refines the general text when the event explains the refusal. The encounter must not be null
// here; OnStartEncounter tests it before the call.
void PreGameMenu::ShowStartAskedForRefused() {
    std::string term = StartRefusedTerm();
    if (!encounter->liveEventId.empty() && userProgressionData != nullptr) {
        // The back end refuses a battle of an event that has ended, or of a festival's phase that has.
        const DateTime now = TimeManager::ServerTimeUtc();
        const LiveEventsProgressionData& events = userProgressionData->liveEvents;
        const std::shared_ptr<LiveEventProgressionData> liveEvent = events.GetLiveEvent(encounter->liveEventId, false);
        const std::shared_ptr<LiveEventProgressionData> parent =
            liveEvent != nullptr && !liveEvent->parentLiveEventId.empty()
                ? events.GetLiveEvent(liveEvent->parentLiveEventId, false)
                : nullptr;
        const bool parentRuns = parent != nullptr && parent->IsActive(now);
        // Cases in order: the event's record gone or its parent no longer running gives event
        // over, whatever the event's own state says. An event that is not active gives phase over
        // under a running festival, else event over. An event still active keeps the general text.
        if (liveEvent == nullptr || (parent != nullptr && !parentRuns)) {
            term = "term:ui/pre_game_event_over";
        } else if (!liveEvent->IsActive(now)) {
            term = parentRuns && parent->festival ? "term:ui/pre_game_phase_over" : "term:ui/pre_game_event_over";
        }
    }
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString(term), false, {}, {}, true, "buttons/ok");
    }
}

void PreGameMenu::ShowEndRefused() {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:ui/pre_game_end_refused"), false, {}, {}, true, "buttons/ok");
    }
}

// Leaves startOnItsWay true. That flag is what makes Play wait for the same start when retry leads
// back to it, instead of calling StartEncounter a second time.
void PreGameMenu::OnStartUnanswered() {
    ZTLogger::LogWarning("The encounter's start has had no answer from the server");
    // The start stays queued and is applied whenever the server is reached; its energy comes back if it is
    // refused. The screen stays, and play waits for that start again rather than spending on another.
    waitingForStart = false;
    StopWaitingForOnlineStart();
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:system/system_popup_server_unreachable"), false,
                    Bind(this, [this] { OnPlay(); }), {}, true, "buttons/retry");
    }
}

// Paired with StopWaitingForOnlineStart: while the wait lasts, closing the screen by swipe asks
// first. A path that ends the wait must call the other, or the question would stay attached to the
// close.
void PreGameMenu::WaitForOnlineStart() {
    waitingForOnlineStart = true;
    swipeToClose->onAskForUserConfirmationToClose = [this] { AskToStopWaitingForOnlineStart(); };
}

void PreGameMenu::StopWaitingForOnlineStart() {
    waitingForOnlineStart = false;
    swipeToClose->onAskForUserConfirmationToClose = {};
}

// Runs when the player tries to close the screen during the wait. A wait that has ended, or a
// missing popup, removes the hook instead of asking, so that the next attempt is not held up.
void PreGameMenu::AskToStopWaitingForOnlineStart() {
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (!waitingForOnlineStart || popup == nullptr) {
        swipeToClose->onAskForUserConfirmationToClose = {};
        return;
    }
    popup->Show(LocalizationUtil::GetString("ui/still_syncing"), true,
                Bind(this,
                     [this] {
                         // The hook is cleared before Close, so that this close does not raise the
                         // question again. The start itself is not called back: startOnItsWay
                         // stays as it was.
                         StopWaitingForOnlineStart();
                         swipeToClose->SetEnabled(true);
                         swipeToClose->Close(true, false);
                     }),
                Bind(this, [this] { swipeToClose->Open(false, true); }), true, "buttons/ok", "buttons/cancel");
}

// Wins the encounter without a battle. The festival grounds' semaphore is held from the press
// until the answer, and the same waiting flags that Play sets keep a battle from being started
// meanwhile.
void PreGameMenu::Button_AutoWin() {
    FestivalGroundsMenu* grounds = menuSystems->GetFestivalGroundsMenu();
    ViewSemaphore* semaphore = grounds != nullptr ? grounds->GetViewSemaphore() : nullptr;
    // Lock stands last in the test, so it is taken only when the rest holds; put earlier, a
    // missing encounter would return with the lock still held.
    if (encounter == nullptr || userProgression == nullptr || semaphore == nullptr || !semaphore->Lock()) {
        return;
    }
    waitingForStart = true;
    WaitForOnlineStart();
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    userProgression->encounterProgression->AutoWinEncounter(
        encounter, TimeManager::ServerTimeUtc(),
        Bind(this,
             [this, semaphore](MaybeError error, std::optional<CompleteEncounterResponse>) {
                 // Released before the tests, so an error or a closed screen frees the grounds as
                 // well.
                 semaphore->ReleaseIfLocked();
                 if (GetNode().IsActiveInHierarchy() && IsEnabled() && !error && isOpen) {
                     for (ItemCard* card :
                          {menuSystems->GetItemCardPopupSimple(false), menuSystems->GetItemCardPopupTooltip(false)}) {
                         if (card != nullptr) {
                             card->Close();
                         }
                     }
                     swipeToClose->Close(false, false);
                     if (menuSystems->GetFestivalGroundsMenu(false) != nullptr && onAutoWinCallback) {
                         const std::function<void()> won = onAutoWinCallback;
                         won();
                     }
                 }
                 waitingForStart = false;
                 StopWaitingForOnlineStart();
             }),
        cheat, false);
}

void PreGameMenu::OnAutoPickButton() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnUnitSwap(Rarity::Common);
    }
    // At the end of the frame, so that the press is seen before the cards change.
    UIUtils::HandleButtonPressed(*this, [this] {
        if (encounter == nullptr) {
            return;
        }
        const PvpMatch* match = encounter->heroChallenge != nullptr ? encounter->GetPvPMatch() : nullptr;
        const int autoWinPower =
            encounter->bossArenaEncounter != nullptr ? encounter->bossArenaEncounter->autoWinPower : 0;
        // Three aims in order of precedence: a hero challenge's match asks for a line-up slightly
        // stronger than the opponent's, a boss arena with an auto-win power aims at that power,
        // and the rest take the plain pick. A power of 0 counts as none.
        if (match != nullptr) {
            unitSelector->AutoPickSlightlyMorePowerfulLineup(match->unitConfigs);
        } else if (autoWinPower > 0) {
            unitSelector->AutoPickForTargetPower(static_cast<float>(autoWinPower));
        } else {
            unitSelector->AutoPick();
        }
        OnLineupChanged();
    });
}

void PreGameMenu::NextLevel() {
    StepToLocation(encounter != nullptr ? encounter->location->GetNextMainStoryLocation() : nullptr);
}

// Steps back through the unlock rule: the first place that had to be completed for this one counts
// as the previous. A place without such a rule has no way back.
void PreGameMenu::PreviousLevel() {
    const LocationConfig* previous = nullptr;
    if (encounter != nullptr && encounter->location->unlockCriteria &&
        !encounter->location->unlockCriteria->completedLocations.empty()) {
        previous = encounter->location->unlockCriteria->completedLocations.front();
    }
    StepToLocation(previous);
}

// Moves the same encounter to another place instead of building a new one. The callers pass null
// when there is no encounter, so the level test also guards the writes below.
void PreGameMenu::StepToLocation(const LocationConfig* location) {
    const Level* level = location != nullptr ? LocationConfigExtension::GetLevelAsset(*location, 0) : nullptr;
    if (level == nullptr) {
        return;
    }
    encounter->location = location;
    encounter->level = level;
    encounter->encounterIndex = 0;
    // Play costs the new place's energy, as the back end takes it by the place that the start names.
    EncounterUtil::UpdateCampaignEnergyCost(*encounter, *userProgressionData);
    // The place, level, index and cost must be set before these two, which prepare and draw the
    // screen anew.
    Prepare();
    UpdateShow();
}

void PreGameMenu::OnCheatToHereButton() {
    if (settings == nullptr || !settings->IsCheatMode() || encounter == nullptr || userProgression == nullptr) {
        return;
    }
    // One step of progress at a time, never more steps than there are places, until the shown place is won once.
    const bool elite = encounter->location->elite;
    const size_t maxSteps = gameConfig->locations.size();
    // The bound ends the loop even if the steps do not lead to the shown place: with 40 places, 40
    // steps at most. A place already won takes none.
    for (size_t step = 0; step < maxSteps && !EncounterCompletedOnce(); ++step) {
        userProgression->Cheat_Next(false, elite);
        userProgressionData->locationStateResolver.RecalculateAllLocationStates();
    }
    userProgression->Cheat_Ftue();
    UpdateShow();
}

void PreGameMenu::CheatAddMaxSpellsCharge() {
    if (userProgression != nullptr) {
        userProgression->heroSpellsProgression->Cheat_AddMaxSpellsCharge();
    }
}

void PreGameMenu::CheatRefillEnergy() {
    if (userProgression != nullptr) {
        userProgression->energyProgression->Cheat_Energy(userProgressionData->energy.GetMaxEnergy());
    }
}

// Starts a raid, which brings the place's loot without a battle. A running tutorial is completed
// by the press itself, before the cooldown is looked at, so it ends even if the raid does not
// start.
void PreGameMenu::OnRaidButton() {
    if (encounter == nullptr || encounter->location == nullptr || userProgression == nullptr) {
        return;
    }
    if (IsShowingTutorial()) {
        if (raidHighlight) {
            raidHighlight->SetActive(false);
        }
        CompleteTutorial();
    }
    // Developers may take the loot in at once, without the raid screen.
    const bool delayedLoot = !(DeveloperKeysEnabled() && KeyboardInputUtil::ControlActive());
    const std::shared_ptr<LocationState> state = CurrentLocationState();
    if (state != nullptr && IsRaidOnCooldown(*state)) {
        OnShowResetRaidButton();
        return;
    }
    // Set before the call, so that a completion arriving within it clears the flag; set afterwards
    // it would stay on.
    waitingForRaid = true;
    if (soundPlayer != nullptr) {
        soundPlayer->OnBuyButtonClicked();
    }
    raidPlayCallback = onPlayCallback;
    raidBack = onBack;
    raidAutoWinCallback = onAutoWinCallback;
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const RaidProgression::RaidLocationResult result = userProgression->raidProgression->RaidLocation(
        encounter, delayedLoot,
        Bind(this, [this, delayedLoot](
                       int xpGained, const std::shared_ptr<RewardResult>& rewardResult,
                       const MaybeError& error) { OnRaidCompleted(xpGained, rewardResult, delayedLoot, error); }),
        cheat);
    if (result == RaidProgression::RaidLocationResult::NotEnoughEnergy ||
        result == RaidProgression::RaidLocationResult::NotEnoughRaidTickets) {
        if (EnergyPopup* popup = menuSystems->GetEnergyPopup()) {
            if (result == RaidProgression::RaidLocationResult::NotEnoughEnergy) {
                popup->ShowOutOfEnergy(EnergyPopup::Context::InMenus, PurchaseContext::PreGame);
            } else {
                popup->ShowOutOfRaidTickets(EnergyPopup::Context::InMenus, PurchaseContext::PreGame);
            }
        }
    }
}

// Ends the raid and, with delayed loot, shows it on the post-game screen. After an error nothing
// but the waiting flag changes. Loot taken at once needs no screen, so it stops after the sound.
void PreGameMenu::OnRaidCompleted(int xpGained, const std::shared_ptr<RewardResult>& rewardResult, bool delayedLoot,
                                  const MaybeError& error) {
    waitingForRaid = false;
    if (error) {
        return;
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnPurchaseSuccess();
    }
    if (!delayedLoot || universe == nullptr) {
        return;
    }
    isRaiding = true;
    const std::shared_ptr<Encounter> raided = encounter;
    // A raid has no started battle to describe, so a context is made here just because the round
    // values take one.
    auto context = std::make_shared<StartEncounterContext>(
        "", 0, 0, TimeManager::ServerTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    auto gameEndData = std::make_shared<GameEndData>();
    gameEndData->xpGained = xpGained;
    gameEndData->gameRoundValues = GameRoundValues(context, raided, *universe, *userProgressionData, *gameConfig);
    // Both flags go together: the loot is to be shown later but is already there, since the raid's
    // answer brought it.
    gameEndData->hasDelayedLoot = true;
    gameEndData->isLootReady = true;
    gameEndData->rewardResult = rewardResult;
    // Read before Back, since the steps below need to know where the raid began. The level-failed
    // screen is not left through Back, so continue does not open this screen again for it.
    const bool onNormalScreen = !isFailed;
    if (onNormalScreen) {
        Back();
    }
    PostGameMenu* postGame = menuSystems->GetPostGameMenu();
    // isRaiding was set above and the callbacks that clear it will not run, so it is cleared here.
    if (postGame == nullptr) {
        isRaiding = false;
        return;
    }
    PostGameMenu::Callbacks callbacks;
    callbacks.onContinueCallback = Bind(this, [this, raided, onNormalScreen] {
        isRaiding = false;
        if (!onNormalScreen) {
            return;
        }
        // Opens the raided encounter again with the callbacks saved in OnRaidButton; raided is a
        // share of its own, so a later change of the member does not matter.
        if (PreGameMenu* again = menuSystems->GetPreGameMenu()) {
            again->Show(raided, raidPlayCallback, raidBack, raidAutoWinCallback, false, false);
        }
    });
    callbacks.onNavigateCallback = Bind(this, [this] {
        isRaiding = false;
        // The post-game screen is closed before the world follows the navigation, or it could lie
        // over the place the player asked for.
        if (PostGameMenu* shown = menuSystems->GetPostGameMenu(false)) {
            shown->Close();
        }
        if (WorldMenu* world = MenuOf(menuSystems->worldMenu, false)) {
            world->OnForceNavigate();
        }
    });
    postGame->ShowRaid(gameEndData, std::move(callbacks));
}

}  // namespace grix
