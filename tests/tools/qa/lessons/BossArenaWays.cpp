#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "base/Tracked.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/client/LevelPlayData.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FestivalPhases.h"
#include "support/tools/OnScreenClient.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix::lessons {
namespace {

/// The developers' time travel to that long after the start of this week (Monday's midnight) or, with `next`, of the
/// coming one, on the device and on the back end, and the game's full state then, as the player finds it on coming
/// back to the game: the week's tournament runs from Monday for six days, its boss arena from Wednesday for three.
void TravelIntoTheWeek(ScreenSampleContext& context, TimeSpan into, bool next) {
    const DateTime firstMonday(2024, 1, 1, 0, 0, 0);
    const int64_t weeks =
        static_cast<int64_t>((TimeManager::ServerTimeUtc() - firstMonday).TotalDays() / 7) + (next ? 1 : 0);
    SampleData::TravelTo(context, firstMonday + TimeSpan::FromDays(static_cast<double>(weeks * 7)) + into);
    Tracked listener;
    bool synced = false;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
    context.progression.gameServices.SyncGameState();
    if (!QaClient::StepUntil([&synced] { return synced; }, kPatience)) {
        throw std::runtime_error("the game's state did not come after the time travel");
    }
}

/// A player of the arena's level, far enough in the campaign for the week's tournament, with creatures enough to join
/// it, on the tournament's second day, as the device holds it from the back end.
void InTheWeeksTournament(ScreenSampleContext& context) {
    EveryModeOpen(context);
    SampleData::ReadyForTheArena(context);
    UserProgressionData& player = context.progression.userProgressionData;
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, player.units.units)) {
            break;
        }
        if (unit != nullptr && unit->available && !player.units.HasCollectedUnit(unit)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
    }
    TravelIntoTheWeek(context, TimeSpan::FromHours(36), true);
    if (!QaClient::StepUntil([&player] { return player.liveEvents.IsHeroChallengeUnlockedAndEventAvailable(); },
                             kPatience)) {
        throw std::runtime_error("the week's tournament did not come to the device");
    }
}

/// What a player far enough for every mode has had: every place's lesson on the map and the lessons of the week's
/// events on the list of game modes and in the bounty event's menus.
std::vector<FtueStep> TheWeeksEventsTold() {
    std::vector<FtueStep> shown = AllPlacesShownBut(FtueStep::None);
    shown.insert(shown.end(),
                 {FtueStep::BountyLiveEventAppearedTutorialShownLwp, FtueStep::BountyMobOverviewMenuTutorialShown,
                  FtueStep::BountyLiveEventInMenuTutorialShownLwp});
    return shown;
}

/// Those and the hero challenge's, which its panel on the list of game modes shows on the days that the week's
/// tournament runs and which would otherwise stand over the list on those days only.
std::vector<FtueStep> TheWeeksEventsAndChallengeTold() {
    std::vector<FtueStep> shown = TheWeeksEventsTold();
    shown.push_back(FtueStep::HeroChallengeOnGmsTutorialShown);
    return shown;
}

/// The week's boss arena that long after Wednesday's midnight, when it opens, for a player far enough for every mode,
/// as the device holds it from the back end: each of its three bosses fights in its own day.
std::shared_ptr<LiveEventProgressionData> InTheWeeksArena(ScreenSampleContext& context, TimeSpan intoTheArena) {
    EveryModeOpen(context);
    TravelIntoTheWeek(context, TimeSpan::FromDays(2) + intoTheArena, true);
    const LiveEventsProgressionData& events = context.progression.userProgressionData.liveEvents;
    const LocationConfig* place = context.content.standardLocations.bossEvent;
    if (!QaClient::StepUntil(
            [&] {
                const std::shared_ptr<LiveEventProgressionData> arena = events.GetLiveEventOnLocation(place);
                return arena != nullptr && arena->IsActiveAndStarted();
            },
            kPatience)) {
        throw std::runtime_error("the week's boss arena did not come to the device");
    }
    return events.GetLiveEventOnLocation(place);
}

/// The event's boss fought with the strongest line-up that it lets in, as its pre-game screen starts it, and beaten as
/// the developers win a fight: started on the back end and its end reported as a win that took the boss's whole
/// health. Throws when the back end does not take it.
void BeatTheBoss(ScreenSampleContext& context, const LiveEventProgressionData& event, int index) {
    UserProgression& progression = context.progression;
    UserProgressionData& player = progression.userProgressionData;
    const LiveEventEncounterProgressionData& boss = *event.encounters.at(static_cast<size_t>(index));
    const std::shared_ptr<Encounter> encounter = player.liveEvents.CreateEncounter(&event, index);
    if (encounter == nullptr) {
        throw std::runtime_error("the boss's fight cannot be made");
    }
    encounter->enemyMaxHp = boss.enemyHp;
    encounter->enemyStartHp = boss.currentEnemyHp;
    if (encounter->bossArenaEncounter == nullptr) {
        encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    }
    if (encounter->bossArenaEncounter->battleConfig == nullptr) {
        encounter->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    }
    const LineupRestriction restriction = LineupRestriction::Create(boss.lineupRestrictionsCache, "BossArena");
    const std::vector<const UnitTypeConfig*> lineup =
        UnitUtils::GetMostPowerfulLineup(&restriction, context.content, player, nullptr, nullptr);
    encounter->UpdatePlayerUnits(lineup, lineup, player, context.content);
    const std::optional<StartEncounterResponse> start = BackEndBattle::Start(progression, encounter);
    if (!start) {
        throw std::runtime_error("the back end did not start the boss's fight");
    }
    const int damage = std::max(1, encounter->enemyStartHp);
    encounter->bossArenaEncounter->battleConfig->state.currentScore = damage;
    GeneratedBattleResult won = GeneratedBattleResult::Duel(*encounter, true);
    won.gameEndData->damageDealtToEnemy = damage;
    bool answered = false;
    MaybeError refused;
    const auto answer = [&answered, &refused](MaybeError error, std::optional<CompleteEncounterResponse>) {
        answered = true;
        refused = std::move(error);
    };
    progression.encounterProgression->CompleteEncounter(
        encounter, &won.playData, DummyEncounterEndData(start->gameRoundId, true, true), answer, answer);
    if (!QaClient::StepUntil([&answered] { return answered; }, kPatience) || refused) {
        throw std::runtime_error("the back end did not take the boss's defeat");
    }
}

/// A popup that the game shows by itself on top, such as a festival's or a rift's announcement; null for none.
const AModal* PopupOnTop(MenuSystems& menus) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    if (stack.empty() || stack.back().group != ModalGroup::Popups || stack.back().modal.Get() == nullptr ||
        dynamic_cast<const BasicPopup*>(stack.back().modal.Get()) != nullptr || !stack.back().modal->IsOpen(false)) {
        return nullptr;
    }
    return stack.back().modal.Get();
}

/// The popups that the game shows by itself as the player comes back, closed by the back key as a player closes them
/// before going on.
void LeaveWhatShowsByItself(MenuSystems& menus) {
    QaClient::StepSeconds(2);
    for (int press = 0; press < 5 && PopupOnTop(menus) != nullptr; ++press) {
        ScreenTour::PressBack();
        QaClient::StepSeconds(1);
    }
}

/// A tap on the boss arena's poster of the list of game modes, brought into view first as a player drags the strip.
std::string TapTheArenasPoster(QaClient& client) {
    LeaveWhatShowsByItself(client.Menus());
    const MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
    const GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    const Node* poster = nullptr;
    QaClient::StepUntil(
        [&] {
            poster = play != nullptr ? OnScreen::FindShown(play->GetNode(), "BossArenaPoster") : nullptr;
            return poster != nullptr;
        },
        kPatience);
    if (poster == nullptr) {
        return "the list of game modes shows no poster of the boss arena";
    }
    if (!ScrollToAndTap(*poster)) {
        return "the boss arena's poster is not on the screen";
    }
    return "";
}

/// The boss arena's menu opened from its poster as the arena runs; then, once the player has gone to the store, the
/// arena's run has ended and gone, as the player finds on coming back to the game two days later, and the player taps
/// Play again, which brings back the menu that the player left.
std::string BackToTheArenaGone(QaClient& client) {
    if (std::string refused = TapTheArenasPoster(client); !refused.empty()) {
        return refused;
    }
    if (!QaClient::StepUntil(
            [&client] {
                const BossEventMenu* menu = client.Menus().GetBossEventMenu(false);
                return menu != nullptr && menu->IsOpen();
            },
            kPatience)) {
        return "the poster did not open the boss arena's menu";
    }
    QaClient::StepSeconds(1);
    if (std::string refused = TapTheBottomBar(client, &WorldMenu::storeButton); !refused.empty()) {
        return refused;
    }
    QaClient::StepSeconds(2);
    ScreenSampleContext context = client.Context();
    TravelIntoTheWeek(context, TimeSpan::FromDays(6) + TimeSpan::FromHours(12), false);
    const LocationConfig* place = context.content.standardLocations.bossEvent;
    if (context.progression.userProgressionData.liveEvents.GetLiveEventOnLocation(place) != nullptr) {
        return "the ended arena stays on the device";
    }
    LeaveWhatShowsByItself(client.Menus());
    return TapTheBottomBar(client, &WorldMenu::playButton);
}

/// The player's lessons of the week's events, and the boss arena's welcome, which a player who has been to its menu in
/// an earlier week has had.
std::vector<FtueStep> BeenToTheArena() {
    std::vector<FtueStep> shown = TheWeeksEventsAndChallengeTold();
    shown.push_back(FtueStep::BossArenaMenuTutorialShown);
    return shown;
}

/// A tap on the tournament menu's coin store.
std::string TapTheTournamentsStore(QaClient& client) {
    const PvpTournamentMenu* menu = client.Menus().GetPvpTournamentMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        return "the tournament's menu is not open";
    }
    if (!menu->storeButton || !ScreenTour::TapOn(menu->storeButton->GetNode())) {
        return "the tournament's store is not on the screen";
    }
    return "";
}

/// The festival's grounds, open on the screen; null while they are not.
const FestivalGroundsMenu* OpenGrounds(MenuSystems& menus) {
    const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
    return grounds != nullptr && grounds->IsOpen() ? grounds : nullptr;
}

/// What comes up as the player comes back, answered as a player answers it, until nothing more comes for a moment: the
/// message that rewards arrived while away confirmed and their chest tapped open, a claim claimed, a creature that the
/// chest's stones let summon summoned and its profile left by its Back, and the rest, such as a festival's or a rift's
/// announcement, closed by the back key.
void AnswerWhatComesUp(MenuSystems& menus) {
    float quiet = 0;
    for (int tries = 0; tries < 60 && quiet < 2; ++tries) {
        const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
        const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
        const MessagePopup* message = menus.GetMessagePopup(false);
        if (const ClaimRewardPopup* claim = menus.GetClaimDailyRewardPopup(false);
            claim != nullptr && claim->IsOpen()) {
            quiet = 0;
            if (const Node* button = OnScreen::FindShown(claim->GetNode(), "ClaimButton")) {
                ScreenTour::TapOn(*button);
            }
        } else if (message != nullptr && message->IsOpen()) {
            quiet = 0;
            if (const Node* button = OnScreen::FindShown(message->GetNode(), "OkButton")) {
                ScreenTour::TapOn(*button);
            }
        } else if (const Node* summon = profile != nullptr && profile->IsOpen()
                                            ? OnScreen::FindShown(profile->GetNode(), "Summon")
                                            : nullptr) {
            // The chest's stones are enough for a new creature, whose profile the loot opens to summon it.
            quiet = 0;
            ScreenTour::TapOn(*summon);
        } else if (const Node* leave = profile != nullptr && profile->IsOpen()
                                           ? OnScreen::FindShown(profile->GetNode(), "Back")
                                           : nullptr) {
            quiet = 0;
            ScreenTour::TapOn(*leave);
        } else if ((profile != nullptr && profile->IsOpen()) || PopupOnTop(menus) != nullptr) {
            quiet = 0;
            ScreenTour::PressBack();
        } else if (loot != nullptr && loot->IsOpen()) {
            quiet = 0;
            // High on the screen, clear of the items that come out, whose taps open their profiles.
            ScreenTour::Tap(Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.85f));
        } else {
            quiet += 0.5f;
        }
        QaClient::StepSeconds(0.5f);
    }
}

/// The festival's grounds opened as a player opens them on the list of game modes: by the festival's announcement as
/// it comes up, or by the festival's panel.
std::string OpenTheGrounds(QaClient& client) {
    MenuSystems& menus = client.Menus();
    AnswerWhatComesUp(menus);
    const MainNavigationMenus* navigation = menus.MainNavigationMenus();
    const GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    const Node* entry = nullptr;
    QaClient::StepUntil(
        [&] {
            entry = OnScreen::FindShown(*menus.menuCanvas.safeCanvas, "GoToEventButton");
            if (entry == nullptr && play != nullptr) {
                entry = OnScreen::FindShown(play->GetNode(), "FestivalPanel");
            }
            return entry != nullptr;
        },
        kPatience);
    if (entry == nullptr) {
        return "neither the festival's announcement nor its panel shows: " + OnScreen::OpenScreens(menus);
    }
    if (!ScrollToAndTap(*entry)) {
        return "the festival's way in is not on the screen: " + OnScreen::OpenScreens(menus);
    }
    if (!QaClient::StepUntil([&menus] { return OpenGrounds(menus) != nullptr; }, kPatience)) {
        return "the festival's grounds did not open";
    }
    return "";
}

/// A tap on the grounds' first world, which opens its boss arena, as a player taps again a button that was still
/// coming in.
std::string TapTheFirstWorld(QaClient& client) {
    MenuSystems& menus = client.Menus();
    const bool opened = QaClient::StepUntil(
        [&menus] {
            const FestivalGroundsMenu* grounds = OpenGrounds(menus);
            if (grounds == nullptr || grounds->IsBossArenaActive()) {
                return grounds != nullptr;
            }
            const Node* worlds = OnScreen::FindShown(grounds->GetNode(), "Worlds");
            const Node* world = worlds != nullptr ? OnScreen::FindShown(*worlds, "Button") : nullptr;
            if (world != nullptr) {
                // Below the grounds' progress, where a player scrolls to it.
                ScrollToAndTap(*world);
            }
            QaClient::StepSeconds(0.5f);
            return false;
        },
        kPatience);
    return opened ? "" : "the grounds' first world did not open its arena: " + OnScreen::OpenScreens(menus);
}

/// The grounds opened and their first world's arena.
std::string OpenTheFirstArena(QaClient& client) {
    if (std::string refused = OpenTheGrounds(client); !refused.empty()) {
        return refused;
    }
    AnswerWhatComesUp(client.Menus());
    return TapTheFirstWorld(client);
}

/// A tap on Go of the arena's boss to fight, which opens its pre-game screen.
std::string TapTheNextBoss(QaClient& client) {
    MenuSystems& menus = client.Menus();
    const bool opened = QaClient::StepUntil(
        [&menus] {
            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
            if (preGame != nullptr && preGame->IsOpen()) {
                return true;
            }
            const FestivalGroundsMenu* grounds = OpenGrounds(menus);
            const FestivalBossArenaOverviewContainer* arena = grounds != nullptr ? grounds->GetBossArena() : nullptr;
            const FestivalBossArenaOverviewMenu* page = arena != nullptr ? arena->CurrentPage() : nullptr;
            const int active = page != nullptr ? page->ActiveElementIndex() : -1;
            if (active >= 0 && active < std::ssize(page->Elements())) {
                if (const Node* go =
                        OnScreen::FindShown(page->Elements()[static_cast<size_t>(active)]->GetNode(), "Go")) {
                    ScreenTour::TapOn(*go);
                }
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kPatience);
    return opened ? "" : "the arena's boss to fight opened no pre-game screen";
}

/// The sample festival, two days into its run, for a player far enough for every mode.
std::shared_ptr<LiveEventProgressionData> InTheFestival(ScreenSampleContext& context) {
    EveryModeOpen(context);
    std::shared_ptr<LiveEventProgressionData> festival = SampleData::RunningFestival(context);
    if (festival == nullptr) {
        throw std::runtime_error("the festival did not come to the device");
    }
    return festival;
}

/// The rewards of the festival's beaten bosses claimed and their chests opened, as the player did on the way back from
/// the fights.
void ClaimTheBeatenBosses(ScreenSampleContext& context, const LiveEventProgressionData& festival) {
    for (int claims = 0; claims < 4; ++claims) {
        bool answered = false;
        std::shared_ptr<RewardResult> paid;
        const bool claiming = context.progression.liveEventsProgression->ClaimNextClaimableReward(
            &festival, [&answered, &paid](std::shared_ptr<RewardResult> reward, const MaybeError& error) {
                answered = true;
                paid = error ? nullptr : std::move(reward);
            });
        if (!QaClient::StepUntil([&answered] { return answered; }, kPatience)) {
            throw std::runtime_error("the back end did not answer the claim of a beaten boss's reward");
        }
        if (!claiming || paid == nullptr) {
            return;
        }
        // Its chest opened then, out of the inbox.
        context.progression.inboxProgression->ClaimRewardResult(paid);
    }
}

/// The festival's lessons that a player has had who has been to its grounds and its arena.
std::vector<FtueStep> BeenToTheFestival() {
    std::vector<FtueStep> shown = TheWeeksEventsAndChallengeTold();
    shown.insert(shown.end(),
                 {FtueStep::FestivalStartedTutorialShown, FtueStep::FestivalBossArenaStartedTutorialShown});
    return shown;
}

/// The lessons of the boss arena, the festival and the hero challenge.
const WaysOf kWays{
    {
        // The week's tournament on the list of game modes of a guild's member, whose list holds the guild boss's
        // season: the tournament's panel is lit and its tap opens the tournament, whose join view tells how to enter;
        // the player, who holds its coins, then opens its store. The player holds arena medals too, whose store's
        // lesson the arena's own screen tells: the tournament's store sells for the tournament's coins.
        {.name = "the hero challenge",
         .lessons = {"heroChallengeOnGMS", "heroChallengeEnterChallenge", "gameModeStoreTutorial"},
         .notMet = {"pvpMenuStoreTutorial"},
         .people = true,
         .shown = TheWeeksEventsTold(),
         .member = "guild000",
         .start =
             [](ScreenSampleContext& context) {
                 InTheWeeksTournament(context);
                 SampleData::GiveAtLeast(context, context.content.GetItem("currency_herochallenge_epic", false), 10);
                 SampleData::GiveAtLeast(context, context.content.standardItems.pvpCurrency, 10);
             },
         .then = {TapTheTournamentsStore}},
        // The week's boss arena on its second day, its first boss never fought: a player's first visit to its menu
        // welcomes and tells that the boss's day went by.
        {.name = "an arena's boss gone by",
         .lessons = {"bossArenaMenuTutorial", "bossArenaMenuMissedTutorial"},
         .shown = TheWeeksEventsAndChallengeTold(),
         .start = [](ScreenSampleContext& context) { InTheWeeksArena(context, TimeSpan::FromHours(36)); },
         .open = TapTheArenasPoster},
        // The first boss beaten on the arena's first day and the second let go by: on its third day the menu tells
        // that the boss held out.
        {.name = "an arena's boss that held out",
         .lessons = {"bossArenaMenuFailedTutorial"},
         .shown = BeenToTheArena(),
         .start =
             [](ScreenSampleContext& context) {
                 const std::shared_ptr<LiveEventProgressionData> arena =
                     InTheWeeksArena(context, TimeSpan::FromHours(12));
                 BeatTheBoss(context, *arena, 0);
                 TravelIntoTheWeek(context, TimeSpan::FromDays(4) + TimeSpan::FromHours(12), false);
             },
         .open = TapTheArenasPoster},
        // The arena left open behind the store while its run ended and went: Play brings the menu back with no arena
        // to show.
        {.name = "an arena's menu with no arena",
         .lessons = {"bossArenaMenuNoEventTutorial"},
         .shown = BeenToTheArena(),
         .start = [](ScreenSampleContext& context) { InTheWeeksArena(context, TimeSpan::FromHours(12)); },
         .open = BackToTheArenaGone},
        // A festival that has begun: its grounds tell of it, and its first world's arena of its first boss.
        {.name = "a festival begun",
         .lessons = {"festivalEventStartedTutorial", "festivalBossArenaStartedTutorial"},
         .shown = TheWeeksEventsAndChallengeTold(),
         .start = [](ScreenSampleContext& context) { InTheFestival(context); },
         .open = OpenTheGrounds,
         .then = {TapTheFirstWorld}},
        // The first boss of the festival's first world beaten: its arena tells of the next boss, whose Go opens a
        // pre-game screen that tells of the festival's points.
        {.name = "a festival boss beaten",
         .lessons = {"festivalBossArenaBossDefeatedTutorial", "festivalBossArenaPreGameTutorial"},
         .shown = BeenToTheFestival(),
         .start =
             [](ScreenSampleContext& context) {
                 const std::shared_ptr<LiveEventProgressionData> festival = InTheFestival(context);
                 const std::shared_ptr<LiveEventProgressionData> phase =
                     FirstPhaseOf(context.progression.userProgressionData, *festival);
                 if (phase == nullptr) {
                     throw std::runtime_error("the festival's first phase is not on the device");
                 }
                 for (int index = 0; index < std::ssize(phase->encounters); ++index) {
                     if (phase->encounters[static_cast<size_t>(index)]->requiredCompletedEncounters.empty()) {
                         BeatTheBoss(context, *phase, index);
                         break;
                     }
                 }
                 ClaimTheBeatenBosses(context, *festival);
             },
         .open = OpenTheFirstArena,
         .then = {TapTheNextBoss}},
    },
    {}};

}  // namespace
}  // namespace grix::lessons
