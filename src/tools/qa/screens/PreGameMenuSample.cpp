#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/Require.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/settings/Locks.h"
#include "content/settings/StandardRecords.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Every creature of the content, for a picker with a choice in each colour.
void OwnEveryUnit(ScreenSampleContext& context) {
    for (const auto& [id, unit] : context.content.units) {
        if (unit->player && unit->available &&
            context.progression.userProgressionData.units.GetUnitProgress(id) == nullptr) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
    }
}

/// The encounter of the campaign's first location with the strongest line-up stored for it, as auto-pick stores it.
std::shared_ptr<Encounter> CampaignEncounterWithLineup(ScreenSampleContext& context, std::string_view locationId = {},
                                                       int encounterIndex = 0) {
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, locationId), encounterIndex);
    UserProgression& player = context.progression;
    const std::vector<const UnitTypeConfig*> strongest = UnitUtils::GetMostPowerfulLineup(
        &encounter->simpleLineupRestriction, context.content, player.userProgressionData, encounter.get(), nullptr);
    // A line-up stored already is not stored and sent again, so that showing the screen again costs no save.
    bool inLiveEvent = false;
    const std::string lineupId = player.unitProgression->GetLineupId(nullptr, *encounter, inLiveEvent);
    const bool stored = !inLiveEvent && std::ranges::all_of(strongest, [&](const UnitTypeConfig* unit) {
        return unit == nullptr ||
               player.userProgressionData.units.lineups.GetUnitInLineup(unit->element, lineupId) == unit->id;
    });
    if (!stored) {
        player.unitProgression->SetLineup(strongest, nullptr, *encounter);
    }
    return encounter;
}

PreGameMenu& ShowCampaign(ScreenSampleContext& context, std::string_view locationId = {}) {
    // The screen opens over the map and shows its top bar, where the energy or passes that Play costs stand.
    context.menus.TopBar()->Show();
    PreGameMenu& menu = *context.menus.GetPreGameMenu();
    menu.Show(CampaignEncounterWithLineup(context, locationId), {}, {}, {}, false, false);
    return menu;
}

/// The level of a player who has just reached the first boss.
constexpr int kBossHeroLevel = 1;

/// A player who owns every creature of the content, with the hero spells open and the first places won, whatever the
/// samples before gave: the hero's level counts into the line-up's power and what it gives the hero, and the lesson of
/// the next place's marker, which lights play, ends with the third place; the same player at every size.
void OwnEveryUnitWithTheHeroSpells(ScreenSampleContext& context) {
    OwnEveryUnit(context);
    SampleData::HeroSpells(context);
    context.progression.heroProgression->Cheat_SetHeroLevel(kBossHeroLevel);
    std::vector<const LocationConfig*> won;
    for (const std::string_view id : {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030"}) {
        won.push_back(&SampleData::Location(context, id));
    }
    SampleData::WinPlaces(context, won);
}

/// Throws `otherwise` unless the menu shows the lesson of that name.
void RequireLesson(const PreGameMenu& menu, std::string_view name, const char* otherwise) {
    const BasicPopupContainer* lesson = menu.GetCurrentTutorial();
    if (lesson == nullptr || lesson->GetCurrentTutorial() == nullptr || lesson->GetCurrentTutorial()->Name() != name) {
        throw std::runtime_error(otherwise);
    }
}

/// The campaign's first location as its marker opens it, with the strongest creatures in the line-up and the two
/// spells beside it. The benchmark of the screen's opening measures this state.
const ScreenSampleRegistration preGameMenu({.name = "PreGameMenu",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                OwnEveryUnitWithTheHeroSpells(context);
                                                return ShowCampaign(context);
                                            }});

/// The campaign's second location's pre-game screen, as the game shows it on the way there to a player who owns every
/// creature and whose green creature is not in the line-up yet.
PreGameMenu& ShowTheSecondPlaceWithoutTheGreenCreature(ScreenSampleContext& context) {
    OwnEveryUnitWithTheHeroSpells(context);
    const LocationConfig& second = Required(context.content.standardLocations.secondLocation);
    std::shared_ptr<Encounter> encounter = SampleData::CampaignEncounter(context, second);
    UserProgression& player = context.progression;
    std::vector<const UnitTypeConfig*> lineup = UnitUtils::GetMostPowerfulLineup(
        &encounter->simpleLineupRestriction, context.content, player.userProgressionData, encounter.get(), nullptr);
    std::erase_if(lineup,
                  [](const UnitTypeConfig* unit) { return unit != nullptr && unit->element == UnitElement::GREEN; });
    player.unitProgression->SetLineup(lineup, nullptr, *encounter);
    context.menus.TopBar()->Show();
    PreGameMenu& menu = *context.menus.GetPreGameMenu();
    menu.Show(encounter, {}, {}, {}, false, false);
    return menu;
}

/// The lesson of the line-up's third place over the campaign's second location, as the game gives it on the way there
/// to a player whose green creature is not in the line-up yet: the light on the empty green place, the hand above it
/// and the guide's bubble clear of the close button.
const ScreenSampleRegistration lineupLesson(
    {.name = "PreGameMenu.LineUpLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = ShowTheSecondPlaceWithoutTheGreenCreature(context);
         const BasicPopupContainer* lesson = menu.GetCurrentTutorial();
         if (lesson == nullptr || lesson->GetCurrentTutorial() == nullptr ||
             lesson->GetCurrentTutorial()->Name() != "meta_tutorial_pre_game_slot_third_unit") {
             throw std::runtime_error("the empty green place brought no lesson of the third creature");
         }
         return menu;
     },
     .settleSeconds = 4});

/// The same player's tap on the empty green place, as the lesson asks: the picker with its own lesson, whose light
/// and hand stand on the strongest green creature, first of the picker's cards.
const ScreenSampleRegistration pickerLesson(
    {.name = "PreGameMenu.PickerLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = ShowTheSecondPlaceWithoutTheGreenCreature(context);
         QaClient::StepUntil([&menu] { return menu.IsFullyOpen(); }, 5);
         const UnitSlot* green = menu.GetUnitSelector().GetUnitCards().GetSlotForUnit(UnitElement::GREEN);
         if (green == nullptr) {
             throw std::runtime_error("the line-up has no green place");
         }
         green->plusButton->onClick();
         RequireLesson(menu, "meta_tutorial_pre_game_select_unit", "the empty green place opened no picker's lesson");
         return menu;
     },
     .settleSeconds = 4});

/// The lesson of a stronger creature for a place of the line-up: the yellow place holds the cave bear, which the
/// player's stronger yellow creatures outdo, and the lesson lights that place with its arrow above it.
const ScreenSampleRegistration switchLesson(
    {.name = "PreGameMenu.SwitchLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnitWithTheHeroSpells(context);
         context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::SwitchToBetterUnitShown);
         std::shared_ptr<Encounter> encounter = CampaignEncounterWithLineup(context);
         UserProgression& player = context.progression;
         std::vector<const UnitTypeConfig*> lineup =
             UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content,
                                              player.userProgressionData, encounter.get(), nullptr);
         const UnitTypeConfig& bear = Required(context.content.units.at("unit_bear"));
         std::ranges::replace_if(
             lineup, [](const UnitTypeConfig* unit) { return unit != nullptr && unit->element == UnitElement::YELLOW; },
             &bear);
         player.unitProgression->SetLineup(lineup, nullptr, *encounter);
         context.menus.TopBar()->Show();
         PreGameMenu& menu = *context.menus.GetPreGameMenu();
         menu.Show(encounter, {}, {}, {}, false, false);
         RequireLesson(menu, "meta_tutorial_pre_game_switch_unit",
                       "the weaker yellow creature brought no lesson of the stronger one");
         return menu;
     },
     .settleSeconds = 4});

/// The lesson of the first moon spell over the campaign's first location, as the first visit after the spell opens
/// gives it: the spotlight on the moon spell and the arrow pointing at it from below, clear of the line-up's cards.
const ScreenSampleRegistration moonSpellLesson({.name = "PreGameMenu.MoonSpellLesson",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    OwnEveryUnitWithTheHeroSpells(context);
                                                    PreGameMenu& menu = ShowCampaign(context);
                                                    SampleData::ShowTheMoonSpellLesson(menu);
                                                    return menu;
                                                },
                                                .settleSeconds = 3});

/// The first world's boss place, whose boss stands beside the crest.
const ScreenSampleRegistration bossMenu(
    {.name = "PreGameMenu.Boss", .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnit(context);
         // The hero's stats count into the line-up's power, and the samples before this one raise its level: the
         // same hero at every size.
         context.progression.heroProgression->Cheat_SetHeroLevel(kBossHeroLevel);
         // The places before it are won, so that it can be played.
         std::vector<const LocationConfig*> won;
         for (const std::string_view id :
              {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050"}) {
             won.push_back(&SampleData::Location(context, id));
         }
         SampleData::WinPlaces(context, won);
         context.menus.TopBar()->Show();
         PreGameMenu& menu = *context.menus.GetPreGameMenu();
         menu.Show(CampaignEncounterWithLineup(context, "world1_ms_0060"), {}, {}, {}, false, false);
         return menu;
     }});

/// How near the fight's power a player's line-up comes by the boss of a later world.
constexpr double kNearTheFightsPower = 0.9;

/// A player who owns every creature and has won every place of the campaign before this boss place, with the hero at
/// the level that opens the heroic battles: the place's marker opens the boss's own fight, its first battle, in its
/// turn budget. With `grown`, the line-up's creatures have grown on the way, as by a later world.
std::shared_ptr<Encounter> ReachTheBossFight(ScreenSampleContext& context, std::string_view place, bool grown = false) {
    OwnEveryUnit(context);
    const LockConfig& heroic = Required(context.content.locks).heroicUnlock;
    SampleData::RaiseHeroLevel(context, heroic.minHeroLevel);
    const LocationConfig& boss = SampleData::Location(context, place);
    std::vector<const LocationConfig*> won;
    for (const LocationConfig* step = &SampleData::Location(context); step != nullptr;
         step = step->GetNextMainStoryLocation()) {
        if (step == &boss) {
            break;
        }
        won.push_back(step);
    }
    SampleData::WinPlaces(context, won);
    // The map starts the place's first battle, the boss's fight.
    std::shared_ptr<Encounter> encounter = CampaignEncounterWithLineup(context, place, 0);
    if (!grown) {
        return encounter;
    }
    // A player's creatures have grown on the way to a later world: ranked up alike until the line-up comes near the
    // fight's power.
    UserProgression& player = context.progression;
    const std::vector<const UnitTypeConfig*> lineup = encounter->playerUnitTypes;
    for (int rank = 2; PreGameMenuUnitSelector::TeamPowerOf(*encounter, lineup, lineup, player.userProgressionData,
                                                            context.content) < encounter->power * kNearTheFightsPower;
         ++rank) {
        if (std::ranges::all_of(
                lineup, [&](const UnitTypeConfig* unit) { return unit == nullptr || rank > unit->GetMaxRank(); })) {
            break;
        }
        player.unitProgression->Cheat_SetUnitRank(lineup, rank, true);
        encounter = CampaignEncounterWithLineup(context, place, 0);
    }
    return encounter;
}

PreGameMenu& ShowTheBossFight(ScreenSampleContext& context, std::string_view place, bool grown) {
    std::shared_ptr<Encounter> encounter = ReachTheBossFight(context, place, grown);
    context.menus.TopBar()->Show();
    PreGameMenu& menu = *context.menus.GetPreGameMenu();
    menu.Show(std::move(encounter), {}, {}, {}, false, false);
    return menu;
}

/// The first world's boss in its own fight, the battle that its place's marker starts: the boss, what a first win pays,
/// and what wins it, the boss's health within the turn budget.
const ScreenSampleRegistration bossFightMenu({.name = "PreGameMenu.BossFight",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  return ShowTheBossFight(context, "world1_ms_0060", false);
                                              }});

/// The third world's boss in its own fight, as a player who has come through the first three worlds meets it.
const ScreenSampleRegistration laterBossFightMenu({.name = "PreGameMenu.BossFightWorld3",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       return ShowTheBossFight(context, "world3_ms_0060", true);
                                                   }});

/// The first world's boss's fight lost when its turns ran out: what wins it next time, in the fight's own figures, over
/// the line-up to change and play again.
const ScreenSampleRegistration bossFightFailedMenu({.name = "PreGameMenu.LevelFailedBoss",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        std::shared_ptr<GameEndData> lost = SampleData::LostBattle(
                                                            context, ReachTheBossFight(context, "world1_ms_0060"));
                                                        // A player this far has had the lesson of the spells that a
                                                        // first defeat brings.
                                                        context.progression.ftueProgression->SetStepCompleted(
                                                            FtueStep::HeroSpells_PostGameTutorialShown, true);
                                                        lost->gameResultReason = ResultReason::NoMoreTurns;
                                                        PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
                                                        menu.ShowLevelFailed(std::move(lost), {}, {});
                                                        return menu;
                                                    }});

/// The first world's heroic place once its boss is beaten, as the map's lesson opens it: the place's first battle, with
/// what a win of it pays.
const ScreenSampleRegistration heroicMenu(
    {.name = "PreGameMenu.Heroic", .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnit(context);
         const LockConfig& heroic = Required(context.content.locks).heroicUnlock;
         SampleData::RaiseHeroLevel(context, heroic.minHeroLevel);
         SampleData::WinPlaces(context, SampleData::CampaignUpTo(context, heroic));
         const LocationConfig& place = Required(context.content.standardLocations.heroicTutorial);
         context.menus.TopBar()->Show();
         PreGameMenu& menu = *context.menus.GetPreGameMenu();
         menu.Show(CampaignEncounterWithLineup(context, place.id), {}, {}, {}, false, false);
         return menu;
     }});

/// After the first location was lost, with the gold that its enemies dropped.
const ScreenSampleRegistration levelFailedMenu(
    {.name = "PreGameMenu.LevelFailed", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::StartUnits(context);
         PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
         menu.ShowLevelFailed(SampleData::LostBattle(context, CampaignEncounterWithLineup(context)), {}, {});
         return menu;
     }});

/// The first defeat of a player whose hero has its spells, which brings the lesson of the spells over the screen.
const ScreenSampleRegistration levelFailedLesson(
    {.name = "PreGameMenu.LevelFailedLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnitWithTheHeroSpells(context);
         context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::HeroSpells_PostGameTutorialShown);
         PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
         menu.ShowLevelFailed(SampleData::LostBattle(context, CampaignEncounterWithLineup(context)), {}, {});
         RequireLesson(menu, "meta_tutorial_pre_game_hero_spells_level_failed",
                       "the defeat brought no lesson of the hero's spells");
         return menu;
     },
     .settleSeconds = 4});

/// The same defeat of a player whose hero has its spells, and who has had their lesson: the sun spell was cast twice
/// and the moon spell once, and the attunement that they gave counts into the tile beside them.
const ScreenSampleRegistration levelFailedSpellsMenu({.name = "PreGameMenu.LevelFailedSpells",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          OwnEveryUnitWithTheHeroSpells(context);
                                                          context.progression.ftueProgression->SetStepCompleted(
                                                              FtueStep::HeroSpells_PostGameTutorialShown, true);
                                                          std::shared_ptr<GameEndData> lost = SampleData::LostBattle(
                                                              context, CampaignEncounterWithLineup(context));
                                                          SampleData::CastHeroSpells(context, *lost);
                                                          PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
                                                          menu.ShowLevelFailed(std::move(lost), {}, {});
                                                          return menu;
                                                      },
                                                      .settleSeconds = 6});

/// The place after the first three, which the player has not won yet.
constexpr std::string_view kNextPlace = "world1_ms_0040";
/// The kinds of creature stones that the enemies of the lost battle left.
constexpr size_t kFoundStones = 4;

/// The most that the screen holds: the first defeat at a place not won yet, whose enemies left gold and four kinds of
/// stones, before a first win's four rewards; both spells were cast, and the disk, at the most that the hero's level
/// allows, waits for the hero's next level.
const ScreenSampleRegistration levelFailedMostMenu(
    {.name = "PreGameMenu.LevelFailedMost",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnitWithTheHeroSpells(context);
         context.progression.ftueProgression->SetStepCompleted(FtueStep::HeroSpells_PostGameTutorialShown, true);
         SampleData::DiskWaitsForTheHero(context);
         std::shared_ptr<GameEndData> lost =
             SampleData::LostBattle(context, CampaignEncounterWithLineup(context, kNextPlace));
         std::vector<ItemAmountConfig>& found = lost->gameStats.enemiesKilledLoot.items;
         for (const ItemConfig* stone : context.content.GetItemsOfType(ItemType::CreatureStone)) {
             if (found.size() > kFoundStones) {
                 break;
             }
             found.emplace_back(stone, static_cast<int>(found.size()));
         }
         if (found.size() <= kFoundStones) {
             throw std::runtime_error("the sample content has fewer than four kinds of creature stones");
         }
         SampleData::CastHeroSpells(context, *lost);
         PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
         menu.ShowLevelFailed(std::move(lost), {}, {});
         return menu;
     },
     .settleSeconds = 6});

/// The place whose first win pays the most kinds of things, as its marker opens it: the creature's stones, gold and
/// gems of its table, what its loot node may add, and the hero's experience.
const ScreenSampleRegistration mostRewardsMenu({.name = "PreGameMenu.MostRewards",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    OwnEveryUnitWithTheHeroSpells(context);
                                                    return ShowCampaign(context, kNextPlace);
                                                }});

/// The picker of the first location's yellow slot, over the pre-game screen, when the player owns every creature.
const ScreenSampleRegistration unitSelectMenu(
    {.name = "UnitSelectMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         OwnEveryUnitWithTheHeroSpells(context);
         PreGameMenu& menu = ShowCampaign(context);
         PreGameMenuUnitSelector& selector = menu.GetUnitSelector();
         const std::vector<const UnitTypeConfig*>& lineup = selector.GetPlayerUnits();
         if (lineup.empty() || !selector.ShowUnitSelectMenu(lineup.front(), true)) {
             throw std::runtime_error("the picker did not open for the first unit of the line-up");
         }
         // As a tap on the slot opens it: with what the line-up gives the hero above.
         menu.ShowHeroStatsContributionPanelWithHighlightedElement(selector.GetPlayerUnitsForHeroStatContribution(),
                                                                   lineup.front()->element, false);
         return selector.GetUnitSelectMenu();
     }});

/// A location of the first world without a lesson, won on both its encounters by a player far enough on for the
/// harder ones, with raid tickets and, when `raidsUsed` is set, that many raids of the period spent. It is not the
/// first location, which the other samples of these screens show as a new player meets it, at every size.
constexpr std::string_view kRaidedLocation = "world1_ms_0040";
constexpr int kRaidTickets = 4;

PreGameMenu& ShowRaidable(ScreenSampleContext& context, int raidsUsed) {
    OwnEveryUnit(context);
    UserProgressionData& player = context.progression.userProgressionData;
    const LockConfig& heroic = context.content.locks->heroicUnlock;
    SampleData::RaiseHeroLevel(context, heroic.minHeroLevel);
    // The campaign up to the place, which its harder encounter's start asks of the back end too, and what opens the
    // harder encounters.
    const LocationConfig& location = SampleData::Location(context, kRaidedLocation);
    std::vector<const LocationConfig*> won(heroic.completedLocations.begin(), heroic.completedLocations.end());
    for (const LocationConfig* step = &SampleData::Location(context); step != nullptr && step != &location;
         step = step->GetNextMainStoryLocation()) {
        won.push_back(step);
    }
    won.push_back(&location);
    SampleData::WinPlaces(context, won);
    SampleData::WinHarderEncounter(context, location);
    SampleData::GiveAtLeast(context, context.content.standardItems.raidTicketItem, kRaidTickets);
    // The raids of the period stand on the device alone: the back end has no way to set them, and a raid played
    // there could not be taken back for the next size's picture.
    if (raidsUsed > 0) {
        RaidState raids;
        raids.numRaids = raidsUsed;
        raids.raidedOnce = true;
        raids.firstRaidedOn = TimeManager::ServerTimeUtc();
        player.locations.RaidLocation(location, raids);
    }
    return ShowCampaign(context, kRaidedLocation);
}

/// A won location that can be raided: the raid button beside play, with the raids left in this period.
const ScreenSampleRegistration raidMenu({.name = "PreGameMenu.Raid",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             return ShowRaidable(context, 1);
                                         }});

/// The raid's lesson over a won location that can be raided, as the map's raid lesson hands over to the screen: the
/// guide's words, the light on the raid button, and the line-up and the hero's spells whole above play.
const ScreenSampleRegistration raidLessonMenu({.name = "PreGameMenu.RaidLesson",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   PreGameMenu& menu = ShowRaidable(context, 1);
                                                   menu.ShowRaidLevelTutorial();
                                                   RequireLesson(menu, "meta_tutorial_pre_game_raid_level",
                                                                 "the raidable place brought no raid lesson");
                                                   return menu;
                                               },
                                               .settleSeconds = 3});

/// The raids of the period used up: the restart's price and the time until they come back.
const ScreenSampleRegistration raidsUsedUpMenu({.name = "PreGameMenu.RaidsUsedUp",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return ShowRaidable(context,
                                                                        context.content.raid.numRaidsPerRestart);
                                                }});

/// The first moon spell's lesson over the raids used up: the raid's row and the wait for its raids take their room from
/// the list, whose foot, the spells, stands under the fold as the sheet opens. As the world's lessons ask for the
/// lesson, the sheet glides the row into sight, and the lesson lights the moon spell whole.
const ScreenSampleRegistration raidsUsedUpMoonSpellLesson(
    {.name = "PreGameMenu.RaidsUsedUp.MoonSpellLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::HeroSpells(context);
         PreGameMenu& menu = ShowRaidable(context, context.content.raid.numRaidsPerRestart);
         QaClient::StepUntil([&menu] { return menu.IsFullyOpen(); }, 5);
         const Node& spells = menu.GetHeroSpellButtons().GetNode();
         if (!QaClient::StepUntil([&] { return menu.ScrollIntoSight(spells); }, 2)) {
             throw std::runtime_error("the sheet did not bring the hero's spells into sight");
         }
         SampleData::ShowTheMoonSpellLesson(menu);
         return menu;
     },
     .settleSeconds = 3});

// Play costs energy and starts a battle: the tour looks and goes back. A creature of the line-up opens those that may
// take its slot.
const TourStepRegistration preGameMenuTour({.screen = "PreGameMenu",
                                            .opens = {"unit_card", "SunSpell", "MoonSpell"},
                                            .mainAction = "PlayButton"});

const MenuOpenBenchmarkRegistration preGameMenuOpenBenchmark({.screen = "PreGameMenu", .ownedUnits = 60});
const MenuOpenBenchmarkRegistration unitSelectMenuOpenBenchmark({.screen = "UnitSelectMenu"});

}  // namespace
}  // namespace grix
