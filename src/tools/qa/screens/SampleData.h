#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemAmountConfig.h"

namespace grix {

enum class GameMode;
struct CrusadeProgressionData;
class GameModesMenu;
class PreGameMenu;
struct ItemConfig;
struct LiveEventProgressionData;
struct LocationConfig;
struct LockConfig;
struct Product;
struct Encounter;
struct GeneralCooldownData;
struct GetGuildStateResponseDto;
struct GameEndData;
struct ScreenSampleContext;
struct UnitConfig;
struct UnitTypeConfig;

/// The records that screen samples are made of, taken from the sample content and the client's player: one place
/// for what many screens show, so that each sample is a few lines. Each throws when the content lacks what it needs.
namespace SampleData {

/// A location of the content by id; by default the campaign's first.
const LocationConfig& Location(const ScreenSampleContext& context, std::string_view id = {});

/// A campaign battle at the location as the world map opens it, with the campaign line-up and its energy cost.
std::shared_ptr<Encounter> CampaignEncounter(ScreenSampleContext& context, const LocationConfig& location,
                                             int encounterIndex = 0);

/// A few rewards of a won battle: gold, gems and, when the content has one, a creature stone.
std::vector<ItemAmountConfig> Rewards(const ScreenSampleContext& context);

/// The encounter won with those rewards, whose loot is ready.
std::shared_ptr<GameEndData> WonBattle(ScreenSampleContext& context, std::shared_ptr<Encounter> encounter);
/// The encounter lost after its enemies dropped a little gold.
std::shared_ptr<GameEndData> LostBattle(ScreenSampleContext& context, std::shared_ptr<Encounter> encounter);

/// The campaign's first place started on the back end and lost there before a blow was struck: the back end's offer of
/// a first defeat, which that brings, once it has reached the device and its time has begun on the device's clock.
std::shared_ptr<const Product> LoseTheFirstPlace(ScreenSampleContext& context);

/// The creatures whose stones a new player starts with, summoned as the player would summon them, in the order of the
/// start items. Throws when the content gives a new player no creature stones.
std::vector<const UnitTypeConfig*> StartUnits(ScreenSampleContext& context);
/// Those creatures, summoned, and the strongest of them placed in the line-up of the encounter's mode, as auto-pick
/// places them.
void StartUnitsInLineup(ScreenSampleContext& context, const Encounter& encounter);
/// Those creatures, summoned, and the strongest of them brought into the encounter, as the pre-game screen hands its
/// line-up over as the fight starts: they fight, so that the post-game screen's line-up shows them, and their team
/// power is recorded.
void BringLineup(ScreenSampleContext& context, Encounter& encounter);

/// The places of the first world won up to its boss, which open the events of the map and their places.
void ReachTheEvents(ScreenSampleContext& context);
/// Those places won and the hero at the level that the treasure caves ask for beside them, so that the caves are open
/// and their fights can start, with the quest button's lessons that those places bring passed.
void ReachTheCaves(ScreenSampleContext& context);

/// Raises the hero to at least that level, with no experience on it, on the device and on the back end. A hero raised
/// to the level that opens the treasure caves has taken the map's offer of ability dust, which that level brings up, as
/// a player who has come so far has.
void RaiseHeroLevel(ScreenSampleContext& context, int level);
/// The map's offer of ability dust, due once the hero has the level of the treasure caves, taken as a player takes it:
/// bought for nothing, on the device and on the back end. Nothing when it is not due.
void TakeTheDustOffer(ScreenSampleContext& context);
/// The map's free offers of the hero spells, each due once the hero's attunement has come so far, taken as a player
/// takes them; nothing for one that is not due.
void TakeTheFreeSpellOffers(ScreenSampleContext& context);
/// The experience of the hero's levels up to those that the content's referral milestones ask, a level at a time as
/// battles bring it, on the device and on the back end: the milestones complete as a player's do, and the map then
/// invites the player to enter a friend's code. A hero past them already gains nothing.
void GainLevelsOfTheReferralMilestones(ScreenSampleContext& context);

/// The arena's level, and a creature of each colour in the campaign's and the arena's line-ups, which the arena asks
/// of whoever fights or defends.
void ReadyForTheArena(ScreenSampleContext& context);
/// A player who stood in the arena's league of the season before this one, whose end the back end closes at the
/// player's next look at the arena or its hall of fame, its place giving the player its first trophy points: ready
/// for the arena, entered in the league by its board, and then travelled to an hour into the next season.
void PlayedTheLastArenaSeason(ScreenSampleContext& context);
/// The developers' time travel to that moment, on the device and on the back end, whose one clock is every
/// player's; answers once the back end has it. The run of samples sets the clock back for the next sample.
void TravelTo(ScreenSampleContext& context, DateTime when);
/// The four creatures of the arena's line-up, one of each colour, summoned and set in the campaign's line-up and
/// the duel mode's; answers them.
std::vector<const UnitTypeConfig*> GiveDuelLineup(ScreenSampleContext& context, GameMode mode);

/// The shell with its top bar and its bottom bar, as Play leaves them, where a mode's menu stands that the game-modes
/// screen opens.
void ShowTheShellOnPlay(ScreenSampleContext& context);
/// The game-modes screen of the shell's main navigation, whose posters open the modes' menus. Throws when the shell
/// holds none.
GameModesMenu& GameModes(ScreenSampleContext& context);
/// The shell shown on Play, as `ShowTheShellOnPlay` shows it, and its game-modes screen.
GameModesMenu& ShowTheGameModes(ScreenSampleContext& context);
/// The screen that a tap has just opened, as the menu registry holds it: throws `failure` when it is not there or not
/// open. `SampleData::Opened(context.menus.GetPvpMenu(false), "the game-modes screen did not open the arena")`.
template <class Screen>
Screen& Opened(Screen* screen, std::string_view failure) {
    if (screen == nullptr || !screen->IsOpen()) {
        throw std::runtime_error(std::string(failure));
    }
    return *screen;
}

/// Wins the first encounter of each of these places that the player has not won, on the device and on the back end
/// (as the developers' "Cheat all" marks them, without their rewards).
void WinPlaces(ScreenSampleContext& context, const std::vector<const LocationConfig*>& locations);

/// The campaign's places from its first up to the first that the lock names, in the campaign's order: those to win for
/// the lock's places.
std::vector<const LocationConfig*> CampaignUpTo(const ScreenSampleContext& context, const LockConfig& lock);

/// What opens these modes' places on the map: the campaign's places up to the last that their locks name, in the
/// campaign's order, and the highest hero level that one asks.
struct ModesOpening {
    std::vector<const LocationConfig*> campaign;
    int heroLevel = 0;
};
ModesOpening WhatOpens(const ScreenSampleContext& context, const std::vector<const LocationConfig*>& modes);

/// Wins the harder encounter of a campaign place whose first one is won, as the developers' shortcut does: started
/// and ended at once on the device, and sent to the back end, which grants its reward as the device does. The energy
/// that it costs is given first, on both, when the player lacks it. Throws when the place cannot be played.
void WinHarderEncounter(ScreenSampleContext& context, const LocationConfig& location);

/// Gives the player at least that many of an item, on the device and on the back end.
void GiveAtLeast(ScreenSampleContext& context, const ItemConfig* item, int amount);

/// A player who has unlocked the free chests: the third creature collected and the campaign's place that opens them
/// won.
void UnlockFreeChests(ScreenSampleContext& context);

/// The player whom every run of samples starts from, set once before the first: past the first lessons of the map, the
/// collection's and the free chests', which would otherwise cover the screens that they point at. The tutorial
/// director's own samples open their lessons themselves.
void PastTheFirstLessons(ScreenSampleContext& context);
/// The free chests' two lessons of those. Without them, a sample that wins the place that opens the free chests
/// leaves the store's free-chest lesson, and its turn to the chests, over every store shown after it.
void PastTheFreeChestLessons(ScreenSampleContext& context);

/// A unit of the campaign line-up, or the first collectable unit of the content.
UnitConfig Unit(ScreenSampleContext& context);

/// Fills the player's inventory as a player some weeks in has it: a few idols and molds, crafting materials of
/// several rarities, ability and spell dust, and some currencies. Only on the device; the back end is not told.
void Inventory(ScreenSampleContext& context);

/// A hero some weeks in: the first set's gear and a few pieces of a second set, gold for a change of clothes, and an
/// own outfit saved from the look worn. Only on the device.
void HeroGear(ScreenSampleContext& context);

/// A player past the place that unlocks the hero spells, with at least three charges of each spell (on the device and
/// on the back end) and some materials.
void HeroSpells(ScreenSampleContext& context);

/// The sun spell cast twice and the moon spell once in a battle that has just ended, and the attunement that they gave,
/// which the battle's end adds to the disk as it does. Only on the device.
void CastHeroSpells(ScreenSampleContext& context, GameEndData& battle);

/// The disk at the most that the hero's level allows, so that it waits for the hero's next level. Only on the device;
/// throws when the content has no such level for the hero.
void DiskWaitsForTheHero(ScreenSampleContext& context);

/// The battle pass's season, as the player has it some days in: a free and a VIP lane of ten tiers each, the VIP
/// product not bought, five tiers reached and their free rewards still to claim; `ended` gives the season before,
/// which ended an hour ago in the same state. The hero is raised to the pass's unlock level. The season of the moment
/// is the one that the back end serves, played on to that state on the device; the ended one, and the season without
/// a back end, are made on the device. A second call answers the same.
std::shared_ptr<LiveEventProgressionData> BattlePass(ScreenSampleContext& context, bool ended);

/// A run of a live-event config of the back end's catalogue in the package, from `startsOnMs` to `endsOnMs`, made
/// on the device as the client reads a served event and added to the player's events; one of that id held already
/// is answered as it is. Throws when the package has no such config.
std::shared_ptr<LiveEventProgressionData> CatalogueEvent(ScreenSampleContext& context, const std::string& configId,
                                                         int64_t startsOnMs, int64_t endsOnMs);

/// The sample festival of the back end's catalogue, running two days into its fourteen for the back end and the
/// device alike: a developer's start, which the device learns of on the player's channel. One running already that
/// began as long ago is answered as it is, and one of the calendar that began since is started again as asked; null
/// when the device has not got it in time.
std::shared_ptr<LiveEventProgressionData> RunningFestival(ScreenSampleContext& context);
/// The sample boss arena of the catalogue, its first boss's window half gone, started as the festival is.
std::shared_ptr<LiveEventProgressionData> RunningBossArena(ScreenSampleContext& context);
/// The catalogue's bounty mobs, a day into their three, started as the festival is.
std::shared_ptr<LiveEventProgressionData> RunningBountyMobs(ScreenSampleContext& context);
/// The catalogue's treasure caves event, a day into its run, started as the festival is.
std::shared_ptr<LiveEventProgressionData> RunningTreasureCavesEvent(ScreenSampleContext& context);
/// The catalogue's rainbow rift, an hour into its two days, started as the festival is; the player must have
/// finished the first world, which the rift asks.
std::shared_ptr<LiveEventProgressionData> RunningRainbowEvent(ScreenSampleContext& context);
/// The catalogue's weekly treasure hunt of the first world, an hour into its two days, started as the rift is.
std::shared_ptr<LiveEventProgressionData> RunningTreasureHunt(ScreenSampleContext& context);
/// A run of a config of the catalogue that no schedule runs, such as a treasure hunt of its own, an hour into its two
/// days, started as the festival is; null when the device has not got it in time.
std::shared_ptr<LiveEventProgressionData> RunningUnscheduledEvent(ScreenSampleContext& context,
                                                                  const std::string& configId);
/// The catalogue's seasonal announcement, a day into its week, started as the festival is: its poster on the
/// game-modes screen tells its news again.
std::shared_ptr<LiveEventProgressionData> RunningSeasonalAnnouncement(ScreenSampleContext& context);
/// The week's tournament, a day and a half into its six days, made on the device from the catalogue, for a player of
/// the arena's level who has beaten the map's first part and owns enough creatures to join (with `withThreeTeams`;
/// else only the arena's line-up), with the resting creatures' pools that the back end hands out with it. Throws when
/// the content has no tournament.
std::shared_ptr<LiveEventProgressionData> RunningTournament(ScreenSampleContext& context, bool withThreeTeams = true);
/// The running festival's first milestone reached by the developers' score on the back end and the device, its
/// reward left to claim, as the grounds' claim popup offers it. False when the festival has no milestones.
bool ReachFestivalMilestone(ScreenSampleContext& context, const std::shared_ptr<LiveEventProgressionData>& festival);

/// The sample epic crusade's creatures, one of each element. Throws when the content lacks one.
std::vector<const UnitTypeConfig*> CrusadeCreatures(ScreenSampleContext& context);
/// A player who may march the sample's epic crusade: of its level, with its four epic creatures, on the device and on
/// the back end, and, unless `openTheLock` is false, the lane's collection lock opened as a player opens it. Answers
/// the lane.
std::shared_ptr<CrusadeProgressionData> ReadyForTheCrusade(ScreenSampleContext& context, bool openTheLock = true);

/// The player as a member of the state's guild, as the device holds it after a join, without the back end. A guild that
/// the device held before is left first, on the device, as a player leaves a guild before joining another: the device
/// lets go of that guild's channels and challenges at once, not a frame later over what the sample sets up.
void JoinOnTheDevice(ScreenSampleContext& context, const GetGuildStateResponseDto& state);

/// The player as a member of a guild whose raid fights the second set of its second tier, its boss worn down and two
/// crystals broken, at the raid's unlock level and past its lessons.
void JoinTheGuildRaid(ScreenSampleContext& context);

/// Steps frames until what the long poll brings holds `arrived`, with polling on as the map has it, and gives each
/// answer with news its own time: the client's limit of a poll. Throws, naming `what` and the back end's last refusal
/// of a poll, when no news comes within that limit or a few answers all came without it.
void AwaitTheChannels(ScreenSampleContext& context, const std::function<bool()>& arrived, std::string_view what);

/// Friends whom the player brought into the game: four of the back end's players (or the first `count` of them)
/// linked to the player there (the developers' cheat), which tells the player's channel of each and of the story's
/// quests that each has cleared, with their profiles in. Answers their user ids.
std::vector<std::string> ReferredFriends(ScreenSampleContext& context, size_t count = 4);

/// The lesson of the first moon spell over the pre-game screen a moment after it opened, as the first fight after the
/// spell opens gives it: the spotlight on the screen's moon button, as the world's tutorial director puts it, and the
/// arrow pointing at it. Throws when the screen shows no moon spell.
void ShowTheMoonSpellLesson(PreGameMenu& menu);

/// Loads the encounter's battle scene as the pre-game screen's Play has it loaded, with a start of its own rather than
/// a recording that an earlier screen left. Throws when its level has no scene.
void LoadBattle(const std::shared_ptr<Encounter>& encounter);

/// Leaves a battle or a cut scene for an empty scene, as the loader would between two scenes, and forgets the
/// encounter and the recording that it played.
void LeaveBattle();

/// Spends every start attempt that the cooldown holds, on the device alone, as fights begun a moment ago would: its
/// screens then show the wait until the next attempt comes back.
void UseUpAttempts(GeneralCooldownData& cooldown);

}  // namespace SampleData
}  // namespace grix
