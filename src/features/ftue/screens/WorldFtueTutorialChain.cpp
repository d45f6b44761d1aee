/*
 * Chooses the next lesson of the first-time experience and opens it over whatever screen is up.
 * ShowTutorials asks its stages in a fixed order, from the shell's screens to single menus, and
 * the first lesson that opens ends the pass. The stages ask the progression whether a lesson is
 * due and the menus whether its subject can be seen, then open it through ShowTutorial. Most
 * closing handlers record a finished step with Mark, end the lesson with CompleteCurrentTutorial,
 * or do both. The state set on opening holds back later passes until it is cleared, and a lesson
 * or offer that rests is passed over.
 */
#include <functional>
#include <string>

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/settings/StandardRecords.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "engine/render/text/RichText.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/CollectionLockTutorialUtility.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPanel.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

using State = WorldFtueTutorialManager::TutorialState;

namespace {

const MetaTutorial* Get(const LazyAsset<MetaTutorial>& asset) {
    return asset.Get();
}

// These map tutorials end when the player opens the menu they point at. Until that menu exists no player could end
// them, so they are not chosen; their predicates are still asked in the chain's order.
constexpr bool kTreasureCavesOverviewMenuExists = true;
/// The festival's lessons, on the grounds and on their pre-game screen, let the grounds' result sequences wait a
/// little longer after their popup closes.
constexpr float kFestivalLessonReleaseSeconds = 0.5F;
constexpr bool kPvpMenuExists = true;
constexpr bool kBountyOverviewMenuExists = true;
// The guild raid menu, which the guild boss's place on the map opens.
constexpr bool kGuildRaidMenuExists = true;

}  // namespace

// The chain runs while the director is idle and ends its pass at the first tutorial that opens, so that no popup is
// ever replaced by a second one of the same pass.
void WorldFtueTutorialManager::ShowTutorials() {
    // A lesson that shows, or a state still waiting for the player to act, keeps the whole chain
    // from running.
    if (IsShowingTutorial()) {
        return;
    }
    // These menus may not exist yet, and null counts as closed. A pending level-up or an open loot
    // screen holds back all the stages, not just those of the map.
    const TopBar* topBar = MenuOf(menuSystems.topBar, false);
    const LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu(false);
    if ((topBar != nullptr && topBar->HasPendingLevelUp()) || (loot != nullptr && loot->IsOpen())) {
        return;
    }
    // The top menu's quest tutorial is a popup too: while it shows, the next of the chain waits for it.
    if (topBar != nullptr && topBar->topMenu) {
        const BasicPopupContainer* questTutorial = topBar->topMenu->GetTutorialPopup();
        if (questTutorial != nullptr && questTutorial->IsOpen()) {
            return;
        }
    }
    // The stages use Tutorials() without a test, so a pass must not go past this point while there
    // are none.
    if (Tutorials() == nullptr) {
        return;
    }

    // Stage 1: the first hero gear item.
    const ItemConfig* gearItem = nullptr;
    // The predicate fills `gearItem` because its signature asks for it; the lesson itself makes no
    // use of the item. Being asked last, the predicate runs only when the screen is free and the
    // lesson is not resting.
    if (IsOnlyBaseMenus() && !FollowingDragonOrCutscene() &&
        !IsResting(Get(Tutorials()->heroGearFirstItemTutorial_ToHeroProfile)) &&
        ftueProgression.ShowHeroGearFirstItemTutorial(gearItem)) {
        ShowTutorial(State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu,
                     Get(Tutorials()->heroGearFirstItemTutorial_ToHeroProfile),
                     "hero_gear_first_item_tutorial_to_hero_profile");
        // The pass ends here even if ShowTutorial put no popup up.
        return;
    }

    // Stage 2: the shell's screens.
    if (IsNoModalVisible() && !FollowingDragonOrCutscene()) {
        // The return value covers the branches that end the stage themselves; the second test
        // covers a lesson opened in any other way.
        if (ShowShellTutorials() || IsShowingTutorial()) {
            return;
        }
    }

    // Stage 3: the menus of the modes.
    ShowModeMenuTutorials();
    // The remaining stages return nothing, so the state tells whether one of them opened a lesson.
    // A stage that looked at its menu and found nothing due lets the next one try: with the boss
    // event menu open and all its lessons read, the menus above the map are still asked.
    if (IsShowingTutorial()) {
        return;
    }
    // Stage 4: the menus above the map.
    ShowMenusAboveMapTutorials();
    if (IsShowingTutorial()) {
        return;
    }
    // Stage 5: the overview and mode menus.
    ShowOverviewTutorials();
}

bool WorldFtueTutorialManager::CanTakeTutorialOffer(const std::shared_ptr<const Product>& offer) const {
    // The popup unlocks the offer as it shows; everything else must already let its price be paid, or the popup would
    // stand over the map, again each time it is closed, with a price that takes no tap. An offer not yet unlocked is
    // not asked whether its reward has anything left to give, so that is asked here.
    StoreProgressionData& store = userProgression.userProgressionData.store;
    // An offer that is not configured is null and can never be taken. The null test has to come
    // first, as the store is handed the offer itself.
    return offer != nullptr && store.CanPurchaseProductResult(offer, 1, false, true) == CanPurchaseResult::Ok &&
           !store.OwnsAllMaxOwned(offer);
}

// Leaves a popup that is already open alone, so no offer replaces another. With `restsWhenClosed`
// the offer is remembered, and RestClosedTutorialOffer puts it to rest once the popup has gone.
// The dust offer passes false, because there the lesson opened along with it does the resting.
void WorldFtueTutorialManager::ShowTutorialOffer(const std::shared_ptr<const Product>& offer, bool restsWhenClosed) {
    SpecialOfferPopup* popup = menuSystems.GetSpecialOfferPopup();
    if (popup != nullptr && offer != nullptr && !popup->IsOpen()) {
        popup->Show(offer, nullptr, "WorldMap", {}, {}, false, true, true);
        if (restsWhenClosed) {
            shownTutorialOffer = offer;
        }
    }
}

// Finds out that an offer was closed by looking, not by a callback: it is asked on the passes that
// reach the shell's offers, and it acts once the popup is gone or no longer open. While the popup
// stands, the offer stays remembered.
void WorldFtueTutorialManager::RestClosedTutorialOffer() {
    const SpecialOfferPopup* popup = menuSystems.GetSpecialOfferPopup(false);
    if (shownTutorialOffer != nullptr && (popup == nullptr || !popup->IsOpen())) {
        // Taken, it is no longer due anyway; closed untaken, it would otherwise stand again at once.
        restingOffers.insert(shownTutorialOffer.get());
        shownTutorialOffer = nullptr;
    }
}

// Returns true when a lesson shows. The collection's lesson goes before everything else here; then
// one long choice covers the offers, the game modes' screen and the map; the idol and rank-up
// lessons come last, and only if that choice opened no lesson.
bool WorldFtueTutorialManager::ShowShellTutorials() {
    const MetaTutorials& tutorials = *Tutorials();
    // 2a
    if ((IsMapShowing() || IsStoreShowing()) && !IsResting(Get(tutorials.goToCollectionTutorial)) &&
        ftueProgression.InCollectionTutorial()) {
        ShowTutorial(State::ShowingCollectionTutorial, Get(tutorials.goToCollectionTutorial), "map_collection");
        return true;
    }

    // 2b
    const LocationConfig* location = nullptr;
    const standard::StandardProducts& offers = gameConfig.standardProducts;
    // Must run before the offers are asked: an offer closed since the last pass has to be resting
    // by then, or it would be due again in this very pass.
    RestClosedTutorialOffer();
    if (ftueProgression.ShowDustOffer() && !IsCollectionOpen() &&
        !IsResting(Get(tutorials.abilityDustSpecialOfferTutorial)) &&
        CanTakeTutorialOffer(offers.abilityDustSpecialOffer)) {
        // The dust's offer is closable: its lesson ends with it, and like a lesson left it rests until the next battle.
        ShowTutorialOffer(offers.abilityDustSpecialOffer, false);
        ShowTutorial(State::ShowingAbilityDustSpecialOffer, Get(tutorials.abilityDustSpecialOfferTutorial),
                     "ability_dust_special_offer");
    } else if (ftueProgression.ShowHeroSpellFreeUpgradeOffer() &&
               !IsResting(offers.freeHeroSpellSunspearUpgradeOffer) &&
               CanTakeTutorialOffer(offers.freeHeroSpellSunspearUpgradeOffer)) {
        // Opens a store popup without a lesson, so the director's state stays idle. What keeps the
        // offer from coming back at once after its close is the rest asked for by the last
        // argument.
        ShowTutorialOffer(offers.freeHeroSpellSunspearUpgradeOffer, true);
    } else if (ftueProgression.ShowHeroSpellFreeCraftOffer() &&
               !IsResting(offers.freeHeroSpellBlindingLightChargesOffer) &&
               CanTakeTutorialOffer(offers.freeHeroSpellBlindingLightChargesOffer)) {
        ShowTutorialOffer(offers.freeHeroSpellBlindingLightChargesOffer, true);
    } else if (HeroSpellsUnlocked() && !IsResting(Get(tutorials.heroSpells_UpgradeToHeroProfileTutorial)) &&
               ftueProgression.ShowHeroSpellUpgradeTutorial()) {
        // It leads to the profile's Spells button, which shows only once the hero's spells are open.
        ShowTutorial(State::ShowingHeroSpells_UpgradeTutorialToHeroProfile,
                     Get(tutorials.heroSpells_UpgradeToHeroProfileTutorial), "hero_spells_upgrade_to_hero_profile");
    } else if (IsGameModesScreenShowing()) {
        // The intro of the game modes goes before the news of single events, so the player learns
        // the screen before its posters.
        if (ftueProgression.ShowGMSIntro(true)) {
            ShowGmsTutorial(false);
        } else if (GameModesMenu* screen = GetGameModesMenu(); screen == nullptr) {
            // No screen, no posters.
        } else if (ftueProgression.ShowRainbowAppearedTutorial(location)) {
            // The predicate writes the event's place into the local variable; it is copied to the
            // member because the lesson outlives this call.
            eventLocation = location;
            ShowAppearedOnGmsTutorial(State::ShowingRainbowAppearedOnGMSTutorial, screen->GetFirstActiveRainbowEvent(),
                                      Get(tutorials.rainbowAppearedOnGmsTutorial), "rainbow_appeared_on_gms",
                                      FtueStep::RainbowAppearedTutorialShown);
        } else if (ftueProgression.ShowTreasureAppearedTutorial(location)) {
            eventLocation = location;
            ShowAppearedOnGmsTutorial(State::ShowingTreasureAppearedOnGMSTutorial,
                                      screen->GetFirstActiveTreasureEvent(),
                                      Get(tutorials.treasureAppearedOnGmsTutorial), "treasure_appeared_on_gms",
                                      FtueStep::TreasureAppearedTutorialShown);
        } else if (ftueProgression.ShowBountyLiveEventAppearedTutorial(false)) {
            ShowAppearedOnGmsTutorial(
                State::ShowingBountyLiveEventAppearedOnGMSTutorial, screen->GetFirstActiveBountyEvent(),
                Get(tutorials.bountyLiveEventAppearedOnGmsTutorial), "bounty_live_event_appeared_on_gms",
                FtueStep::BountyLiveEventAppearedTutorialShownLwp);
        }
    } else if (IsMapShowing()) {
        ShowMapTutorials();
    }
    // A hero-spell offer opened above sets no tutorial state, so this test does not see it. The
    // block below therefore asks again for a screen with no modal over it.
    if (IsShowingTutorial()) {
        return true;
    }

    // 2c
    if (IsNoModalVisible() && ((IsMapShowing() && (worldMap == nullptr || !worldMap->IsShowingCutscene())) ||
                               IsGameModesScreenShowing() || IsStoreShowing() || IsGuildScreenShowing())) {
        const ItemConfig* idol = nullptr;
        if (!IsResting(Get(tutorials.canCraftIdolGoToCollectionTutorial)) &&
            ftueProgression.ShowCanCraftIdolTutorial(idol)) {
            // Remembers the idol that made the lesson due, as the local variable is gone once the
            // pass ends.
            craftableIdolMold = idol;
            ShowTutorial(State::ShowingCanCraftIdolGoToCollectionTutorial,
                         Get(tutorials.canCraftIdolGoToCollectionTutorial), "can_craft_idol_go_to_collection", {},
                         [this] {
                             // The question is asked again later, when the outer locals no longer
                             // exist, so it brings a variable of its own for the answer.
                             const ItemConfig* stillCraftable = nullptr;
                             return ftueProgression.ShowCanCraftIdolTutorial(stillCraftable);
                         });
        } else if (!IsResting(Get(tutorials.canRankUpAbilityGoToCollectionTutorial)) &&
                   ftueProgression.ShowCanRankUpAbilityTutorial()) {
            ShowTutorial(State::ShowingCanRankUpAbilityGoToCollectionTutorial,
                         Get(tutorials.canRankUpAbilityGoToCollectionTutorial), "can_rank_up_ability_go_to_collection");
        }
    }
    return IsShowingTutorial();
}

// Adds to the progression's answer the lessons that were already viewed. `index` is written even
// when the result is false: if lesson 3 is due but 3 is in the viewed list, the caller gets false
// with 3 in `index` and must not use it. No later lesson is tried in its place.
bool WorldFtueTutorialManager::ShowLocationTutorial(int& index) const {
    if (!ftueProgression.ShowTutorialLocation(index)) {
        return false;
    }
    return std::find(viewedLocationTutorials.begin(), viewedLocationTutorials.end(), index) ==
           viewedLocationTutorials.end();
}

// Works as one chain of branches in order of priority: the first whose condition holds is taken,
// and those after it are not asked in this pass. That is so even when the branch opens nothing, as
// when the news of an event waits for its pointer on the map; the lessons below then wait with it.
void WorldFtueTutorialManager::ShowMapTutorials() {
    const MetaTutorials& tutorials = *Tutorials();
    const standard::StandardLocations& standard = gameConfig.standardLocations;

    const int world = ftueProgression.ShowCompletedWorldMessage(universe.worldCompletedFtueSteps);
    // Minus one means that no completed world is waiting to be told. Worlds count from 0 and the
    // popup's name from 1, so world 0 gives "map_world1_completed".
    if (world != -1) {
        // The list of messages may be shorter than the list of worlds; a world past its end gets a
        // null message instead of a read beyond the list.
        const MetaTutorial* message = static_cast<size_t>(world) < universe.worldCompletedTutorials.size()
                                          ? universe.worldCompletedTutorials[static_cast<size_t>(world)].Get()
                                          : nullptr;
        ShowTutorial(State::ShowingWorldCompletedTutorial, message,
                     "map_world" + std::to_string(world + 1) + "_completed", [this, world] {
                         // The world's own popup comes up before the lesson is completed, so it
                         // already stands when the director becomes idle and the next pass looks
                         // at the screen.
                         if (WorldCompletedPopup* popup = menuSystems.GetWorldCompletedPopup()) {
                             popup->Show(world, false);
                         }
                         CompleteCurrentTutorial();
                     });
        return;
    }

    const LocationConfig* location = nullptr;
    int progressIndex = -1;
    if (!IsResting(Get(tutorials.canRankUpAbilityGoToCollectionTutorial)) &&
        ftueProgression.ShowCanRankUpAbilityTutorial()) {
        ShowTutorial(State::ShowingCanRankUpAbilityGoToCollectionTutorial,
                     Get(tutorials.canRankUpAbilityGoToCollectionTutorial), "can_rank_up_ability_go_to_collection");
    } else if (ftueProgression.ShowRainbowAppearedTutorial(location)) {
        eventLocation = location;
        ShowEventAppearedOnMap(true, location);
    } else if (!IsResting(Get(tutorials.atRainbowEventLocationTutorial)) &&
               ftueProgression.ShowAtRainbowEventLocationTutorial(location)) {
        // The place is brought forward before the popup opens, and the popup gets the same place
        // as its location.
        HighlightLocationFor(Get(tutorials.atRainbowEventLocationTutorial), location);
        eventLocation = location;
        // The closing handler is there but empty: closing this popup marks no step and does not
        // complete the lesson.
        ShowTutorial(
            State::ShowingAtRainbowEventLocationTutorial, Get(tutorials.atRainbowEventLocationTutorial),
            "map_at_rainbow_event_location_tutorial", [] {}, {}, {}, location);
    } else if (ftueProgression.ShowTreasureAppearedTutorial(location)) {
        eventLocation = location;
        ShowEventAppearedOnMap(false, location);
    } else if (!IsResting(Get(tutorials.atTreasureEventLocationTutorial)) &&
               ftueProgression.ShowAtTreasureEventLocationTutorial(location)) {
        HighlightLocationFor(Get(tutorials.atTreasureEventLocationTutorial), location);
        eventLocation = location;
        ShowTutorial(
            State::ShowingAtTreasureEventLocationTutorial, Get(tutorials.atTreasureEventLocationTutorial),
            "map_at_treasure_event_location_tutorial", [] {}, {}, {}, location);
    } else if (!IsResting(Get(tutorials.bonusLevelTutorial1)) && ftueProgression.ShowTreasureCavesTutorial() &&
               IsNotElite() && kTreasureCavesOverviewMenuExists) {
        HighlightLocationFor(Get(tutorials.bonusLevelTutorial1), standard.treasureCaves);
        ShowTutorial(
            State::ShowingDwarvenDwellingsTutorialOnMap, Get(tutorials.bonusLevelTutorial1), "map_dwarven_dwellings1",
            [this] {
                // Closing is enough to count the caves as reached, so the lesson does not return
                // even if the player does not go there at once.
                CompleteCurrentTutorial();
                Mark(FtueStep::TreasureCavesReached);
            },
            [this] { return ftueProgression.ShowTreasureCavesTutorial(); });
    } else if (!IsResting(Get(tutorials.pvpTutorial)) && ftueProgression.ShowPvpTutorial() && IsNotElite() &&
               kPvpMenuExists) {
        HighlightLocationFor(Get(tutorials.pvpTutorial), standard.pvp);
        // Closing hands the map back but marks no step, so the question passed along with it still
        // decides whether the lesson is due.
        ShowTutorial(
            State::ShowingPvpTutorialOnMap, Get(tutorials.pvpTutorial), "map_pvp", [this] { GiveTheMapBack(); },
            [this] { return ftueProgression.ShowPvpTutorial(); });
        // The player-versus-player data is requested as the lesson goes up, without waiting for
        // the popup to be closed.
        userProgression.pvpProgression->RequestPvpData(false, false);
    } else if (!IsResting(Get(tutorials.guildBossTutorial)) && ftueProgression.ShowGuildBossTutorial() &&
               IsNotElite() && kGuildRaidMenuExists && userProgression.userProgressionData.guild.IsInGuild()) {
        // The raid is fought by a guild: a player in none hears of it once it has joined one.
        HighlightLocationFor(Get(tutorials.guildBossTutorial), standard.guildBoss);
        ShowTutorial(
            State::ShowingGuildBossTutorialOnMap, Get(tutorials.guildBossTutorial), "map_guild_boss",
            [this] { GiveTheMapBack(); }, [this] { return ftueProgression.ShowGuildBossTutorial(); });
    } else if (ShowLocationTutorial(progressIndex)) {
        // `progressIndex` is used as an index without a further test. It is valid here because
        // ShowLocationTutorial answered true; after a false answer it could still be minus one.
        const Unlocks* unlocks = universe.GetUnlocks();
        const TutorialLocation& entry = unlocks->progressTutorials[static_cast<size_t>(progressIndex)];
        currentLocationTutorialIndex = progressIndex;
        // A step that lights the place of its battle brings the place into view, as the map's lessons of a place do.
        if (const MetaTutorial* popup = entry.popup.Get();
            popup != nullptr && !popup->modals.empty() && !popup->modals.front().dialog.highlights.empty()) {
            HighlightLocationFor(popup, ProgressTutorialLocation(progressIndex));
        }
        // The popup and its name come from the catalogue entry. The closing handler holds its own
        // copy of the index, so it ends the lesson that was opened even if another has become due
        // meanwhile.
        ShowTutorial(
            State::ShowingLocationTutorial, entry.popup.Get(), entry.tutorialPopupId,
            [this, progressIndex] { EndLocationTutorial(progressIndex); },
            [this] {
                // Starts from a fresh index: the question is whether some location lesson is still
                // to be shown, not whether it is this one.
                int index = -1;
                return ShowLocationTutorial(index);
            });
    } else if (!IsResting(Get(tutorials.goToFreeChestTutorial)) && ftueProgression.InFreeChestWorldTutorial()) {
        // Closing the popup records the step here but does not complete the lesson.
        ShowTutorial(
            State::ShowingGoToFreeChestTutorial, Get(tutorials.goToFreeChestTutorial), "map_free_chest",
            [this] { Mark(FtueStep::FreeChestTutorial); },
            [this] { return ftueProgression.InFreeChestWorldTutorial(); });
    } else if (!IsResting(Get(tutorials.heroicLevelTutorial)) && IsOnTheMap(standard.heroicTutorial) &&
               ftueProgression.ShowPlayHeroicTutorial()) {
        ShowTutorial(State::ShowingPlayHeroicLevelTutorial, Get(tutorials.heroicLevelTutorial), "map_heroic_level", {},
                     [this] { return ftueProgression.ShowPlayHeroicTutorial(); });
        HighlightLocationFor(Get(tutorials.heroicLevelTutorial), standard.heroicTutorial);
    } else if (!IsResting(Get(tutorials.raidTutorial)) && ftueProgression.ShowRaidTutorial(location) &&
               IsOnTheMap(location)) {
        // The later check needs a variable of its own for the place, since the outer one has gone
        // by then.
        ShowTutorial(State::ShowingRaidTutorial, Get(tutorials.raidTutorial), "map_raid_tutorial", {}, [this] {
            const LocationConfig* raidLocation = nullptr;
            return ftueProgression.ShowRaidTutorial(raidLocation);
        });
        HighlightLocationFor(Get(tutorials.raidTutorial), location);
        // Keeps the raid's place beyond this pass; the local variable is shared by several
        // branches and ends with the call.
        raidTutorialLocation = location;
    } else if (!IsResting(Get(tutorials.goToBountiesTutorial)) && ftueProgression.ShowBountiesTutorial() &&
               IsNotElite() && kBountyOverviewMenuExists) {
        ShowTutorial(
            State::ShowingBountiesTutorial, Get(tutorials.goToBountiesTutorial), "map_bounties",
            [this] { Mark(FtueStep::BountiesTutorialShown); },
            [this] { return ftueProgression.ShowBountiesTutorial(); });
        HighlightLocationFor(Get(tutorials.goToBountiesTutorial), standard.bounty);
    } else if (ftueProgression.ShowBackupSunBurstTutorial()) {
        // With popups suppressed the step is recorded and nothing else happens: the battle that
        // the popup's close would start is not started.
        if (Suppressed()) {
            Mark(FtueStep::OverrideSunburstLevelCompleted);
        } else {
            ShowTutorial(State::ShowingSunBurstTutorial, Get(tutorials.sunburstTutorial), "map_backup_sunburst",
                         [this] {
                             // The lesson is completed and its step marked before the battle
                             // starts, so the director is idle and the step recorded by the time
                             // the player leaves the map.
                             CompleteCurrentTutorial();
                             Mark(FtueStep::OverrideSunburstLevelCompleted);
                             const StandardLocations* catalogueLocations = universe.GetStandardLocations();
                             const Location* sunburst =
                                 catalogueLocations != nullptr ? catalogueLocations->sunburstTutorialLocation : nullptr;
                             // When the catalogue names no such place, or the content does not
                             // know it, null is passed on.
                             StartTutorialLocation(sunburst != nullptr ? sunburst->GetConfig(gameConfig) : nullptr);
                         });
        }
    } else {
        // The number says which pointer to the next battle is due: below 1 none, 1 the first
        // pointer, 2 the later reminder. The game modes' intro and the crusade get their turn only
        // when it is below 1, so a pointer always goes before them.
        const int marker = ftueProgression.ShowNextLocationMarkerTutorial();
        if (marker < 1 && ftueProgression.ShowGMSIntro(false)) {
            ShowGmsTutorial(true);
        } else if (marker < 1 && !IsResting(Get(tutorials.goToCrusadeTutorial)) &&
                   ftueProgression.ShowCrusadeFromMapTutorial()) {
            if (IsNotElite()) {
                ShowTutorial(
                    State::ShowingCrusadeTutorial, Get(tutorials.goToCrusadeTutorial), "map_crusade",
                    [this] {
                        Mark(FtueStep::CrusadeTutorialFromMapShown);
                        CompleteCurrentTutorial();
                    },
                    [this] { return ftueProgression.ShowCrusadeFromMapTutorial(); });
                HighlightLocationFor(Get(tutorials.goToCrusadeTutorial), standard.crusade);
            }
        } else if (marker >= 1 && worldMap != nullptr && !(marker == 2 && IsNextBattleReminderClosed()) &&
                   !ACutShortBattleIsUntold()) {
            // There may be no next place to point at, and then nothing opens and no marker is lit.
            LocationMarkerHolder* next = worldMap->GetNextLocationMarker();
            if (next == nullptr) {
                return;
            }
            // The marker can be gone before the popup is closed. The handler keeps a reference
            // that then gives null, and it tests both the holder and the marker inside it before
            // it touches them.
            Ref<LocationMarkerHolder> holder(next);
            if (LocationMarker* nextMarker = next->locationMarker.Get()) {
                nextMarker->SetTutorialHighlighted(true);
            }
            const MetaTutorial* pointer =
                Get(marker == 1 ? tutorials.locationMarkerTutorial1 : tutorials.locationMarkerTutorial2);
            // The popup's veil takes every tap but the one on the step it points at, so that step is brought into
            // view, as after a developer's cheat that leaves the camera a world away from it; a pointer that shows
            // nothing leaves the camera to the player.
            if (WillShow(pointer)) {
                worldMap->BringIntoView(next);
            }
            ShowTutorial(
                State::ShowingNextLocationTutorial, pointer, std::string(kNextLocationPopupId),
                [this, holder, marker] {
                    // The later hint only reminds: once the player has closed it, the map is free for good, and the
                    // glowing step goes on saying where the battle is.
                    OnNextLocationPopupClosed(marker);
                    if (LocationMarkerHolder* again = holder.Get()) {
                        if (LocationMarker* againMarker = again->locationMarker.Get()) {
                            againMarker->SetTutorialHighlighted(true);
                        }
                    }
                },
                [this] { return ftueProgression.ShowNextLocationMarkerTutorial() == 2; });
            // The reminder takes no taps but its close button's: the map stays free under it.
            if (marker == 2 && currentTutorial) {
                // The test is needed because ShowTutorial may have put no popup up, which leaves
                // no current tutorial to change.
                currentTutorial->DisableInputBlocker(true);
            }
        }
    }
}

// Tells of a new event in one of two ways. If the place is in view, a popup lights the place
// itself; if it is off the screen, the popup lights the pointer at the screen's edge that leads
// there. Where neither can be told yet, it returns without marking the step, and the news stays
// due for a later pass.
void WorldFtueTutorialManager::ShowEventAppearedOnMap(bool rainbow, const LocationConfig* location) {
    WorldMenu* shell = MenuOf(menuSystems.worldMenu, false);
    if (shell == nullptr || !shell->LocationPointersExist()) {
        return;
    }
    // Until the shell has given the place its pointer, as on the frames after its event arrives, no hidden pointer says
    // that the place is in view: the news waits for it.
    if (!shell->HasLocationPointer(location)) {
        return;
    }
    const MetaTutorials& tutorials = *Tutorials();
    const FtueStep step = rainbow ? FtueStep::RainbowAppearedTutorialShown : FtueStep::TreasureAppearedTutorialShown;
    // The pointer is hidden while its place is in view, so a pointer that does not show selects
    // the lesson that lights the place.
    if (!shell->IsLocationPointerVisible(location)) {
        if (Suppressed()) {
            // With popups suppressed the news counts as told, or it would stay due and block the
            // lessons after it on every pass.
            Mark(step);
            return;
        }
        ShowTutorial(rainbow ? State::ShowingRainbowAppearedOnMapOnScreenTutorial
                             : State::ShowingTreasureAppearedOnMapOnScreenTutorial,
                     Get(rainbow ? tutorials.rainbowAppearedOnMapOnScreenTutorial
                                 : tutorials.treasureAppearedOnMapOnScreenTutorial),
                     rainbow ? "rainbow_appeard_on_map_on_screen" : "treasure_appeared_on_map_on_screen", [this, step] {
                         Mark(step);
                         CompleteCurrentTutorial();
                     });
        // Comes after ShowTutorial because the position belongs to the lesson that has just been
        // opened.
        SetHighlightPosition(location);
        return;
    }
    // The way back to the list would lead away from the location that the tutorial points at.
    if (GameModesMenu* screen = GetGameModesMenu()) {
        screen->HideBackToGms();
    }
    // Leaves the one pointer that the popup speaks of, so the player cannot follow another by
    // mistake.
    shell->HideAllLocationPointersExceptForLocation(location);
    ShowTutorial(
        rainbow ? State::ShowingRainbowAppearedOnMapTutorial : State::ShowingTreasureAppearedOnMapTutorial,
        Get(rainbow ? tutorials.rainbowAppearedOnMapTutorial : tutorials.treasureAppearedOnMapTutorial),
        rainbow ? "rainbow_appeard_on_map" : "treasure_appeared_on_map",
        [this, step] {
            // Closing records the step and brings back the way to the list that was hidden above.
            // The two calls belong together: without this one the player would stay without that
            // way back. The lesson is not completed here.
            Mark(step);
            if (GameModesMenu* screen = GetGameModesMenu()) {
                screen->ShowBackToGms();
            }
        },
        {}, {}, location);
    if (currentTutorial) {
        // The anchor is given in world space, and its depth is dropped because the highlight takes
        // two coordinates.
        const Vector3 anchor = shell->GetLocationPointerHighlightAnchorPos(location);
        currentTutorial->SetHighlightPositionWorldSpace({anchor.x, anchor.y});
    }
}

GameModesMenu* WorldFtueTutorialManager::GetGameModesMenu() const {
    MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

// Opens the news of an event with a highlight on its poster. Without the poster or the screen it
// returns before anything is marked, so the news is still due once the poster exists.
void WorldFtueTutorialManager::ShowAppearedOnGmsTutorial(TutorialState state, GameModesMenuPanel* poster,
                                                         const MetaTutorial* tutorial,
                                                         const std::string& tutorialPopupId, FtueStep step) {
    GameModesMenu* screen = GetGameModesMenu();
    if (poster == nullptr || screen == nullptr) {
        return;
    }
    ShowTutorial(state, tutorial, tutorialPopupId, [this, step] { Mark(step); });
    // The list is scrolled before the poster's position is read below; read earlier, it would
    // place the highlight where the poster stood before the scroll.
    screen->ScrollToTop();
    if (currentTutorial) {
        const Vector3 origin = poster->GetNode().Position();
        currentTutorial->SetHighlightPositionWorldSpace({origin.x, origin.y});
    }
}

// Tells the intro in two parts. With `map` set, a popup on the map comes first, and its close
// completes that part and calls this method again with false for the part on the game modes'
// screen. The step is marked at the close of the second part, so a player who stops after the
// first is still due the intro.
void WorldFtueTutorialManager::ShowGmsTutorial(bool map) {
    const MetaTutorials& tutorials = *Tutorials();
    if (map) {
        ShowTutorial(State::ShowingGmsIntroOnMap, Get(tutorials.gmsIntroOnMap), "map_gms_1", [this] {
            // The first part must be completed before the second opens; done afterwards, it would
            // end the lesson just started.
            CompleteCurrentTutorial();
            ShowGmsTutorial(false);
        });
        return;
    }
    if (GameModesMenu* screen = GetGameModesMenu()) {
        // The list is put in place before the popup that speaks of it opens.
        screen->PrepareScrollForGmsIntroTutorial();
    }
    ShowTutorial(State::ShowingGmsIntroInGms, Get(tutorials.gmsIntroInGms), "map_gms_2", [this] {
        Mark(FtueStep::GmsIntroShown);
        CompleteCurrentTutorial();
    });
}

// Looks at the boss event menu first. While that is open the festival is not asked, even when no
// lesson of the boss event is due or a screen covers it.
void WorldFtueTutorialManager::ShowModeMenuTutorials() {
    const MetaTutorials& tutorials = *Tutorials();
    if (const BossEventMenu* bossEvent = menuSystems.GetBossEventMenu(false);
        bossEvent != nullptr && bossEvent->IsOpen()) {
        // Its lessons tell of what it shows, and wait for a screen over it to go, such as the day's reward that comes
        // up as the player comes back to the list of game modes.
        if (!bossEvent->IsCovered()) {
            ShowBossEventMenuTutorials(*bossEvent, tutorials);
        }
        return;
    }
    FestivalGroundsMenu* festival = menuSystems.GetFestivalGroundsMenu(false);
    if (festival == nullptr || !festival->IsOpen() || Loader::IsLoading() || festival->GetViewSemaphore() == nullptr) {
        return;
    }
    ViewSemaphore& semaphore = *festival->GetViewSemaphore();
    // Builds the closing handler that the three festival lessons share. Their conditions end by
    // taking the view lock, and this handler gives it back, so the lock is held for as long as the
    // popup stands. The inner function keeps the semaphore's address and not the outer capture,
    // because the builder itself is gone when the popup closes.
    const auto closeReleasing = [this, &semaphore](FtueStep step) {
        return [this, step, held = &semaphore] {
            Mark(step);
            CompleteCurrentTutorial();
            held->Release(kFestivalLessonReleaseSeconds);
        };
    };
    // The arena's lessons need the arena itself on the screen: its container must be active and
    // the festival's overview must not be.
    const FestivalBossArenaOverviewContainer* arena = festival->GetBossArena();
    const bool arenaShows = !festival->IsOverviewActive() && arena != nullptr && arena->GetNode().IsActive();
    // Taking the lock comes last, so it is never taken for a lesson that then fails another test.
    // If the lock is held elsewhere the lesson is simply tried again on a later pass, with its
    // step still open.
    if (arenaShows && !ftueProgression.IsStepCompleted(FtueStep::FestivalBossArenaStartedTutorialShown) &&
        arena->IsFirstBossOnCurrentMenuUnlocked() && semaphore.Lock()) {
        ShowTutorial(State::ShowingFestivalBossArenaStartedTutorial, Get(tutorials.festivalBossArenaStartedTutorial),
                     "festival_boss_arena_started_tutorial",
                     closeReleasing(FtueStep::FestivalBossArenaStartedTutorialShown));
        return;
    }
    // Waits for both facts, the first boss beaten and the next one open, so it cannot come up in
    // the gap between them.
    if (arenaShows && !ftueProgression.IsStepCompleted(FtueStep::FestivalBossArenaBossDefeatedTutorialShown) &&
        arena->IsFirstBossOnCurrentMenuDefeatedAndNextUnlocked() && semaphore.Lock()) {
        ShowTutorial(State::ShowingFestivalBossArenaBossDefeatedTutorial,
                     Get(tutorials.festivalBossArenaBossDefeatedTutorial), "festival_boss_arena_boss_defeated_tutorial",
                     closeReleasing(FtueStep::FestivalBossArenaBossDefeatedTutorialShown));
        return;
    }
    FestivalOverviewMenu* overview = festival->GetOverview();
    if (festival->IsOverviewActive() && overview != nullptr &&
        !ftueProgression.IsStepCompleted(FtueStep::FestivalStartedTutorialShown) && semaphore.Lock()) {
        // The popup's first step tells of the chest, its second of the phases.
        auto stepsDone = std::make_shared<int>(0);
        // The callback may run after the overview has gone, so it keeps a reference that it can
        // test. The step counter lives on the heap for the same reason, and copies of the callback
        // share one count: the first call scrolls to the chest, the second to the phases, and
        // later calls do nothing.
        const Ref<FestivalOverviewMenu> scrolled(overview);
        ShowTutorial(State::ShowingFestivalStartedTutorial, Get(tutorials.festivalEventStartedTutorial),
                     "festival_started_tutorial", closeReleasing(FtueStep::FestivalStartedTutorialShown), {},
                     [scrolled, stepsDone] {
                         if (!scrolled) {
                             return;
                         }
                         const int step = (*stepsDone)++;
                         if (step == 0) {
                             scrolled->ScrollToChest();
                         } else if (step == 1) {
                             scrolled->ScrollToTutorialPosition();
                         }
                     });
        if (scrolled) {
            scrolled->ScrollToTop();
        }
    }
}

// Opens at most one lesson, chosen by the event's state. The general lesson goes first and is held
// back while there is no event; that case, like a failed or a missed event, has a lesson of its
// own. So a player who first comes in after a failed event reads the general lesson and meets the
// one about failure on a later pass.
void WorldFtueTutorialManager::ShowBossEventMenuTutorials(const BossEventMenu& menu, const MetaTutorials& tutorials) {
    using EventState = BossEventMenuView::State;
    const EventState eventState = menu.GetEventState();
    const auto closeMarking = [this](FtueStep step) {
        return [this, step] {
            Mark(step);
            CompleteCurrentTutorial();
        };
    };
    if (ftueProgression.ShowBossArenaMenuTutorial() && eventState != EventState::NoEventAvailable) {
        ShowTutorial(State::ShowingBossArenaMenuTutorial, Get(tutorials.bossArenaMenuTutorial),
                     "boss_arena_menu_tutorial", closeMarking(FtueStep::BossArenaMenuTutorialShown));
    } else if (eventState == EventState::EventFailed && ftueProgression.ShowBossArenaMenuFailedTutorial()) {
        ShowTutorial(State::ShowingBossArenaMenuEventFailedTutorial, Get(tutorials.bossArenaMenuFailedTutorial),
                     "boss_arena_menu_failed_tutorial", closeMarking(FtueStep::BossArenaMenuFailedTutorialShown));
    } else if (eventState == EventState::NoEventAvailable && ftueProgression.ShowBossArenaMenuNoEventTutorial()) {
        ShowTutorial(State::ShowingBossArenaMenuNoEventTutorial, Get(tutorials.bossArenaMenuNoEventTutorial),
                     "boss_arena_menu_no_event_tutorial", closeMarking(FtueStep::BossArenaMenuNoEventTutorialShown));
    } else if (eventState == EventState::EventMissed && ftueProgression.ShowBossArenaMenuMissedTutorial()) {
        ShowTutorial(State::ShowingBossArenaMenuEventMissedTutorial, Get(tutorials.bossArenaMenuMissedTutorial),
                     "boss_arena_menu_missed_tutorial", closeMarking(FtueStep::BossArenaMenuMissedTutorialShown));
    }
}

void WorldFtueTutorialManager::ShowFestivalBossArenaPreGameTutorial(const PreGameMenu& preGame,
                                                                    const MetaTutorials& tutorials) {
    // The battle's own event is a child of the festival, so the festival is found through the
    // parent's identifier. No event, an empty parent or a festival that is not in the record all
    // give null, and the lesson is left out.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = preGame.GetLiveEvent();
    const std::shared_ptr<LiveEventProgressionData> festival =
        liveEvent != nullptr && !liveEvent->parentLiveEventId.empty()
            ? userProgression.userProgressionData.liveEvents.GetLiveEvent(liveEvent->parentLiveEventId, false)
            : nullptr;
    FestivalGroundsMenu* grounds = menuSystems.GetFestivalGroundsMenu(false);
    ViewSemaphore* semaphore = grounds != nullptr ? grounds->GetViewSemaphore() : nullptr;
    // The lock is that of the festival's grounds, not of the pre-game screen, and it is tried
    // last, so none of the other refusals leaves it held. The closing handler below gives it back.
    if (festival == nullptr || !FestivalEventHelper::IsFirstBossCompleted(festival) ||
        preGame.GetUnitSelector().IsBlocking() || semaphore == nullptr || !semaphore->Lock()) {
        return;
    }
    ShowTutorial(State::ShowingFestivalBossArenaPreGameTutorial, Get(tutorials.festivalBossArenaPreGameTutorial),
                 "pre_game_festival_boss_arena", [this, semaphore] {
                     Mark(FtueStep::FestivalBossArenaPreGameTutorialShown);
                     CompleteCurrentTutorial();
                     semaphore->Release(kFestivalLessonReleaseSeconds);
                 });
}

// The lessons exclude one another by what the menu shows: an opponent's bout, the overview for a
// participant, the overview for a spectator, or no active challenge. On a participant's overview
// the introduction goes before the word on a defeated opponent, which waits for a later pass.
void WorldFtueTutorialManager::ShowGuildChallengeTutorials(GuildChallengeMenu& menu) {
    const auto closeMarking = [this](FtueStep step) {
        return [this, step] {
            Mark(step);
            CompleteCurrentTutorial();
        };
    };
    std::string opponentName;
    // The menu writes the opponent's name during this test, so the name is filled in before the
    // text below uses it.
    if (menu.HasActiveChallenge() && menu.IsOnNonDefeatedOpponentBoutMenu(opponentName) &&
        ftueProgression.ShowGuildChallengeBoutMenuTutorial()) {
        StringReplaceParameters parameters;
        // Escaped so that characters of a name which look like markup are shown as plain text.
        parameters.AddOrReplaceParameter("opponent_name", engine::RichText::Escape(opponentName));
        ShowTutorial(State::ShowingGuildChallenge_BoutMenuTutorialShown,
                     Get(Tutorials()->guildChallenge_BoutMenuTutorialShown), "guildchallenge_bout_menu_tutorial",
                     closeMarking(FtueStep::GuildChallenge_BoutMenuTutorialShown), {}, {}, nullptr, &parameters);
        return;
    }
    const bool onOverview = menu.HasActiveChallenge() && menu.IsOnOverviewMenu();
    if (onOverview && !menu.IsSpectator() && ftueProgression.ShowGuildChallengeActiveEventTutorial()) {
        ShowTutorial(State::ShowingGuildChallenge_ActiveEventTutorialShown,
                     Get(Tutorials()->guildChallenge_ActiveEventTutorialShown), "guildchallenge_active_event_tutorial",
                     closeMarking(FtueStep::GuildChallenge_ActiveEventTutorialShown));
        return;
    }
    // The overview is moved to the defeated opponent before the popup opens, so the popup finds
    // its subject in place.
    if (onOverview && !menu.IsSpectator() && ftueProgression.ShowGuildChallengeOpponentDefeatedTutorial() &&
        menu.IsOpponentDefeated()) {
        menu.FocusOnDefeatedOpponent();
        ShowTutorial(State::ShowingGuildChallenge_OpponentDefeatedTutorialShown,
                     Get(Tutorials()->guildChallenge_OpponentDefeatedTutorialShown),
                     "guildchallenge_opponent_defeated_tutorial",
                     closeMarking(FtueStep::GuildChallenge_OpponentDefeatedTutorialShown));
        return;
    }
    if (onOverview && menu.IsSpectator() && ftueProgression.ShowGuildChallengeActiveEventSpectatorTutorial()) {
        ShowTutorial(State::ShowingGuildChallenge_ActiveEventSpectatorTutorialShown,
                     Get(Tutorials()->guildChallenge_ActiveEventSpectatorTutorialShown),
                     "guildchallenge_active_event_spectator_tutorial",
                     closeMarking(FtueStep::GuildChallenge_ActiveEventSpectatorTutorialShown));
        return;
    }
    if (!menu.HasActiveChallenge() && ftueProgression.ShowGuildChallengeNoActiveEventTutorial()) {
        ShowTutorial(State::ShowingGuildChallenge_NoActiveEventTutorialShown,
                     Get(Tutorials()->guildChallenge_NoActiveEventTutorialShown),
                     "guildchallenge_no_active_event_tutorial",
                     closeMarking(FtueStep::GuildChallenge_NoActiveEventTutorialShown));
    }
}

// The boss lesson goes strictly before the crystal one. While the boss lesson is due but the list
// still slides, the method returns instead of moving on, so the crystal cannot be explained first.
void WorldFtueTutorialManager::ShowGuildRaidMenuTutorials(GuildRaidMenu& raid) {
    const MetaTutorials& tutorials = *Tutorials();
    if (ftueProgression.ShowGuildBossMenuBossTutorial()) {
        // While the list still slides to the current set, the anchor is not where it will stand.
        if (raid.IsScrollerFocusing()) {
            return;
        }
        // Puts the raid screen into its lesson mode; the closing handler below has to take it out
        // again.
        raid.SetTutorialActive(true);
        ShowTutorial(State::ShowingGuildBossMenuBossTutorial, Get(tutorials.guildBossMenuBossTutorial),
                     "guild_boss_menu_boss_tutorial", [this] {
                         // The screen is looked up again at the close instead of being captured,
                         // since it may no longer exist by then.
                         if (GuildRaidMenu* menu = menuSystems.GetGuildRaidMenu(false)) {
                             menu->SetTutorialActive(false);
                         }
                         CompleteCurrentTutorial();
                         Mark(FtueStep::GuildBossMenuBossTutorialShown);
                     });
        // The highlight applies to the current lesson, so it can be placed only after the popup
        // has opened.
        FocusCurrentHighlightPositionOn(raid.GetGuildBossTutorialHighlightPosition());
        return;
    }
    if (ftueProgression.ShowGuildBossMenuCrystalTutorial() && !raid.IsScrollerFocusing()) {
        ShowAndCompleteClosableTutorial(Get(tutorials.guildBossMenuCrystalTutorial),
                                        State::ShowingGuildBossMenuCrystalTutorial, "guild_boss_menu_crystal_tutorial",
                                        FtueStep::GuildBossMenuCrystalTutorialShown, nullptr);
        FocusCurrentHighlightPositionOn(raid.GetGuildBossCrystalTutorialHighlightPosition());
    }
}

// Asks the screens in order of priority: the pre-game menu, the guild raid, then the guild
// challenge and the hero's profile, or the collection when it stands bare. A pre-game menu that is
// open ends the search, unless it is showing a tutorial of its own; then the screens below are
// still asked.
void WorldFtueTutorialManager::ShowMenusAboveMapTutorials() {
    const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
    const bool preGameOpen = preGame != nullptr && preGame->IsOpen();
    if (preGameOpen && !preGame->IsShowingTutorial()) {
        ShowPreGameTutorials();
        return;
    }
    if (GuildRaidMenu* raid = menuSystems.GetGuildRaidMenu(false);
        raid != nullptr && raid->IsOpen() && !raid->IsCovered()) {
        ShowGuildRaidMenuTutorials(*raid);
        return;
    }
    // The collection is a modal of the game modes' group itself: what must not stand is a modal over it.
    CollectionMenu* collection = menuSystems.MainNavigationMenus()->GetTeamMenu();
    // True unless the collection itself is what the player sees: with the idols' view open or
    // another modal over it, the collection's lesson must wait.
    if (!IsCollectionOpen() || IsIdolsViewOpen() || !IsNoModalVisibleBut(collection)) {
        GuildChallengeMenu* challengeMenu = menuSystems.GetGuildChallengeMenu(false);
        if (challengeMenu != nullptr && challengeMenu->IsOpen() && challengeMenu->CanShowTutorialsNow()) {
            ShowGuildChallengeTutorials(*challengeMenu);
            return;
        }
        // The lesson speaks of the badges of the profile's slots: it waits for the profile itself, not a screen over
        // it such as the spellbook.
        const HeroProfileMenu* profile = menuSystems.GetHeroProfileMenu(false);
        // The test for an open profile comes first and guards the use of the pointer after it.
        if (IsHeroProfileOpen() && !profile->IsCovered() && ftueProgression.ShowHeroGearGearLevelTutorial()) {
            ShowTutorial(State::ShowingHeroGearGearLevelTutorial, Get(Tutorials()->heroGearGearLevelTutorial),
                         "hero_gear_gear_level_tutorial", [this] {
                             CompleteCurrentTutorial();
                             Mark(FtueStep::HeroGear_GearLevelTutorialShown);
                         });
        }
        return;
    }
    if (ftueProgression.ShowAbilityDustForMigratedUsersTutorial()) {
        // The list goes to its top before the popup opens, so the popup finds it in a known
        // position.
        if (collection != nullptr) {
            collection->ScrollToTop();
        }
        ShowTutorial(State::ShowingMigratedUserDustOnCollectionTutorial,
                     Get(Tutorials()->migratedUserDustOnCollectionTutorial), "migrated_dust_on_collection");
    }
}

// Must be called with the pre-game menu open, as the menu is used without a test. The order of the
// questions is the order of priority: guild boss, creature restrictions, collection lock, event
// lessons, festival arena, and the hero's spells last.
void WorldFtueTutorialManager::ShowPreGameTutorials() {
    PreGameMenu& preGame = *menuSystems.GetPreGameMenu(false);
    const MetaTutorials& tutorials = *Tutorials();
    if (preGame.IsShowingGuildBoss() && ftueProgression.ShowGuildBossPreGameMenuTutorial()) {
        // The pre-game menu shows its own popup; the director only keeps the state.
        DestroyCurrentTutorial();
        // Set by hand because ShowTutorial is not used here. Without it the director would look
        // idle while the menu's popup stands, and the next pass could open a lesson over it.
        tutorialState = State::ShowingGuildBossPreGameTutorial;
        preGame.ShowGuildBossTutorial([this] {
            CompleteCurrentTutorial();
            Mark(FtueStep::GuildBossPregameTutorialShown);
            // Both sides have to be told: the director completes its state and the menu ends its
            // own tutorial. The menu is looked up again, as it may have gone before the popup
            // closed.
            if (PreGameMenu* menu = menuSystems.GetPreGameMenu(false)) {
                menu->CompleteTutorial();
            }
        });
        return;
    }
    if (preGame.ShouldShowCreatureRestrictionTutorial() && ftueProgression.ShowPreGameCreatureRestrictionTutorial()) {
        // The state stays until the pre-game menu completes its tutorial, as a swap or a tap on a slot does.
        DestroyCurrentTutorial();
        tutorialState = State::ShowingPreGameCreatureRestrictionTutorial;
        preGame.ShowCreatureRestrictionTutorial([this] { Mark(FtueStep::PreGameCreatureRestrictionTutorialShown); });
        return;
    }
    if (ftueProgression.ShowPreGameCollectionLockTutorial() && preGame.HasLockedCollectionLock()) {
        // Comes in two parts. The first popup explains the lock; at its close the lock is looked
        // at again, and the second popup says whether it can be opened now. The step is marked
        // after the word that it cannot. The word that it can marks nothing here. Both parts keep
        // the same state, so no other lesson comes between them.
        ShowTutorial(State::ShowingPreGameCollectionLockTutorial, Get(tutorials.preGameCollectionLockTutorial),
                     "pre_game_collection_lock", [this] {
                         const PreGameMenu* menu = menuSystems.GetPreGameMenu(false);
                         const MetaTutorials& all = *Tutorials();
                         if (menu != nullptr && menu->HasUnlockableCollectionLock()) {
                             ShowTutorial(State::ShowingPreGameCollectionLockTutorial,
                                          Get(all.preGameCollectionLockUnlockableTutorial),
                                          "pre_game_collection_lock_unlockable");
                         } else {
                             ShowTutorial(State::ShowingPreGameCollectionLockTutorial,
                                          Get(all.preGameCollectionLockCantUnlockTutorial),
                                          "pre_game_collection_lock_cant_unlock", [this] {
                                              Mark(FtueStep::PreGameCollectionLockShown);
                                              CompleteCurrentTutorial();
                                          });
                         }
                     });
        return;
    }
    if (ftueProgression.ShowPreGameCollectionLockUnlockedTutorial() && preGame.HasUnlockableCollectionLock()) {
        // Opens straight at the second part, since this question is about a lock that can be
        // opened now and not about what a lock is.
        ShowTutorial(State::ShowingPreGameCollectionLockTutorial,
                     Get(tutorials.preGameCollectionLockUnlockableTutorial), "pre_game_collection_lock_unlockable");
        return;
    }
    // The lessons of the two events wait until no collection lock is closed and none is just being
    // opened, so they do not talk over it.
    const bool lockFree = !preGame.HasLockedCollectionLock() && !preGame.IsCollectionLockUnlockSequenceRunning();
    if (ftueProgression.ShowTreasureEventPreGameTutorial() && preGame.IsTreasureHunt() && lockFree) {
        ShowTutorial(State::ShowingTreasureEventPreGameTutorial, Get(tutorials.treasureEventPreGameTutorial),
                     "pre_game_treasure_event", [this] { Mark(FtueStep::AtTreasureEventLocationTutorial_part2); });
        return;
    }
    if (ftueProgression.ShowRainbowEventPreGameTutorial() && preGame.IsRainbow() && lockFree) {
        // The texts get their replacements from the menu, which knows the event that is being
        // prepared.
        ShowTutorial(
            State::ShowingRainbowPreGameTutorial, Get(tutorials.rainbowEventPreGameTutorial), "pre_game_rainbow_event",
            [this] { Mark(FtueStep::AtRainbowEventLocationTutorial_part2); }, {}, {}, nullptr,
            preGame.GetStringReplaceParameters().get());
        return;
    }
    if (!ftueProgression.IsStepCompleted(FtueStep::FestivalBossArenaPreGameTutorialShown) &&
        preGame.IsFestivalBossArena()) {
        // The method returns afterwards whether or not the lesson opened. Until its step is done,
        // the hero-spell lessons below are therefore not asked on an arena's pre-game screen.
        ShowFestivalBossArenaPreGameTutorial(preGame, tutorials);
        return;
    }
    // The hero-spell popups point at the screen's Sun and Moon buttons, so they wait for a visit that shows them: a
    // popup over a hidden row would point at nothing and count as seen.
    const PregameSelectHeroSpellButtons& spells = preGame.GetHeroSpellButtons();
    // They also wait for the row to stand whole in sight, on the screen and inside the screen's list, as it does once
    // the screen has slid in and while no drag holds the list past its end, and for no screen over the pre-game, as the
    // spellbook that its buttons open: a row half under the fold or under another screen would be lit where the player
    // cannot see it.
    const bool otherwiseFree = !preGame.GetUnitSelector().IsBlocking() && !preGame.IsBusy() &&
                               spells.GetNode().IsActiveInHierarchy() &&
                               menuSystems.modalManager.IsModalOnTopBelowTutorials(preGame, nullptr);
    // Worked out separately so that the sheet is scrolled only when a spell lesson is waiting;
    // otherwise each pass would pull the list away from the player.
    const bool due = ftueProgression.ShowHeroSpellMoonSpellUnlockedTutorial() ||
                     ftueProgression.ShowHeroSpellCraftAndEquipTutorial();
    // Where the mode's rows below the list (a raid's, the wait of the caves' attempts) leave the list too short for
    // the row, it stands under the fold as the screen opens: the sheet glides it into sight for the lesson, which the
    // player could otherwise meet only by scrolling, and the lesson follows once it stands whole.
    if (due && otherwiseFree && !IsWholeInSight(spells.GetNode())) {
        preGame.ScrollIntoSight(spells.GetNode());
    }
    // Asked again after the scroll. A row that is still gliding does not stand whole yet, so this
    // pass opens nothing and a later one opens the lesson.
    const bool free = otherwiseFree && IsWholeInSight(spells.GetNode());
    // The buttons are optional parts of the design. Their names are bound to the nodes before the
    // lessons below open, so the popups can find what they point at.
    if (spells.sunSpellButton) {
        SetNamedAnchor("pre-game-sun-spell", &spells.sunSpellButton->GetNode());
    }
    if (spells.moonSpellButton) {
        SetNamedAnchor("pre-game-moon-spell", &spells.moonSpellButton->GetNode());
    }
    if (ftueProgression.ShowHeroSpellMoonSpellUnlockedTutorial() && free) {
        // Goes before the lesson on crafting. Both wait for the same free row, and the return
        // below keeps them from opening in the same pass.
        ShowTutorial(State::ShowingHeroSpells_FirstMoonSpellOnPregame,
                     Get(tutorials.heroSpells_FirstMoonSpellOnPreGameTutorial),
                     "hero_spells_first_moon_spell_on_pregame", [this] {
                         CompleteCurrentTutorial();
                         Mark(FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown);
                     });
        return;
    }
    if (ftueProgression.ShowHeroSpellCraftAndEquipTutorial() && free) {
        ShowTutorial(State::ShowingHeroSpells_CraftOnPreGame, Get(tutorials.heroSpells_CraftOnPreGameTutorial),
                     "hero_spells_craft_on_pregame");
    }
}

// An open special offer holds back the whole stage. After that the screens are asked in a fixed
// order: the tournament on the game modes' screen, its join view, the bounties, the treasure
// caves, the bounty families, one family, and a single cave's coin store.
void WorldFtueTutorialManager::ShowOverviewTutorials() {
    if (const SpecialOfferPopup* offer = menuSystems.GetSpecialOfferPopup(false); offer != nullptr && offer->IsOpen()) {
        return;
    }
    const MetaTutorials& tutorials = *Tutorials();
    if (GameModesMenu* screen = GetGameModesMenu();
        screen != nullptr && IsNoModalVisible() && screen->isShowingPvpTournament) {
        if (ftueProgression.ShowHeroChallengeOnGmsTutorial()) {
            // The screen is scrolled only for a popup that will really show; otherwise the list
            // stays where the player left it.
            if (WillShow(Get(tutorials.heroChallengeOnGMS))) {
                screen->ScrollToHeroChallenge();
            }
            // The target is named before the popup opens, so that the popup can resolve the name.
            SetNamedAnchor("hero-challenge", screen->GetHeroChallengeTarget());
            // Its close tells that the player has read it: it does not come back at the next opening of the modes.
            ShowTutorial(State::ShowingHeroChallengeOnGmsTutorial, Get(tutorials.heroChallengeOnGMS),
                         "hero_challenge_gms_tutorial", [this] {
                             CompleteCurrentTutorial();
                             Mark(FtueStep::HeroChallengeOnGmsTutorialShown);
                         });
        }
        return;
    }
    if (PvpTournamentMenu* tournament = menuSystems.GetPvpTournamentMenu(false);
        tournament != nullptr && tournament->IsOpen() && tournament->IsJoinMenuShowing()) {
        // Its word is the join: it waits while the view says that more creatures are needed.
        if (ftueProgression.ShowHeroChallengeEnterTutorial() && tournament->IsJoinOffered() &&
            tournament->GetViewSemaphore().Lock()) {
            // The lock taken in the condition is held until the popup closes, and its handler
            // gives it back without the delay that the festival's lessons use. The handler keeps
            // the menu's address, so the menu must outlive the popup.
            ShowTutorial(State::ShowingHeroChallengeEnterTutorial, Get(tutorials.heroChallengeEnterChallenge),
                         "hero_challenge_enter_tutorial", [this, tournament] {
                             CompleteCurrentTutorial();
                             Mark(FtueStep::HeroChallengeEnterTutorialShown);
                             tournament->GetViewSemaphore().Release();
                         });
        }
        return;
    }
    // A lesson on a lock that can be opened would stand over the coin store, so such lessons wait
    // until the store is closed.
    const GameModeStorePopup* coinStore = MenuOf(menuSystems.gameModeStorePopup, false);
    const bool coinStoreOpen = coinStore != nullptr && coinStore->IsOpen();
    // The first popup of a collection lock explains it; on its close a second says whether it can be opened now.
    const auto showCollectionLock =
        [this](State state, const MetaTutorial* first, const std::string& firstId,
               LazyAsset<MetaTutorial> MetaTutorials::* unlockable, const std::string& unlockableId,
               LazyAsset<MetaTutorial> MetaTutorials::* cantUnlock, const std::string& cantUnlockId,
               std::function<const CollectionLockTutorialUtility*()> utility) {
            // Everything the handler needs is copied, since this function has returned long before
            // the first popup closes. The second popups are passed as pointers to members, so
            // their assets are fetched only when one is chosen. The locks are asked for again
            // through `utility`, because the player's means may have changed meanwhile; null, when
            // the menu has gone, counts as a lock that cannot be opened.
            ShowTutorial(state, first, firstId, [=, this] {
                const MetaTutorials& all = *Tutorials();
                const CollectionLockTutorialUtility* locks = utility();
                if (locks != nullptr && locks->HasUnlockableLock()) {
                    // The word that the lock can be opened marks no step and passes no closing
                    // handler; the step is marked on the other path alone.
                    ShowTutorial(state, Get(all.*unlockable), unlockableId);
                    return;
                }
                ShowTutorial(state, Get(all.*cantUnlock), cantUnlockId, [this] {
                    Mark(FtueStep::PreGameCollectionLockShown);
                    CompleteCurrentTutorial();
                });
            });
        };

    const BountyOverviewMenu* bounties = menuSystems.GetBountyOverviewMenu(false);
    if (bounties != nullptr && bounties->IsOpen()) {
        const CollectionLockTutorialUtility& locks = bounties->GetCollectionLockTutorialUtility();
        // A lock that the player can open now is told as such: the word that it stays locked is for one that cannot.
        if (ftueProgression.ShowPreGameCollectionLockTutorial() && locks.HasLock() && !locks.HasUnlockableLock()) {
            showCollectionLock(State::ShowingBountyCollectionLockTutorial, Get(tutorials.bountyCollectionLockTutorial),
                               "bounty_collection_lock", &MetaTutorials::bountyCollectionLockUnlockableTutorial,
                               "bounty_collection_lock_unlockable",
                               &MetaTutorials::bountyCollectionLockCantUnlockTutorial,
                               "bounty_collection_lock_cant_unlock", [this]() -> const CollectionLockTutorialUtility* {
                                   // Looked up at the time of the question, as the overview may
                                   // have closed while the first popup stood.
                                   const BountyOverviewMenu* menu = menuSystems.GetBountyOverviewMenu(false);
                                   return menu != nullptr ? &menu->GetCollectionLockTutorialUtility() : nullptr;
                               });
            return;
        }
        if (ftueProgression.ShowPreGameCollectionLockUnlockedTutorial() && locks.HasUnlockableLock() &&
            !coinStoreOpen) {
            ShowTutorial(State::ShowingBountyCollectionLockTutorial,
                         Get(tutorials.bountyCollectionLockUnlockableTutorial), "bounty_collection_lock_unlockable");
            return;
        }
    }
    const TreasureCavesOverviewMenu* caves = menuSystems.GetTreasureCavesOverviewMenu(false);
    // Here an open coin store holds back both lock lessons, while for the bounties above it holds
    // back only the one on a lock that can be opened.
    if (caves != nullptr && caves->IsOpen() && !coinStoreOpen) {
        const CollectionLockTutorialUtility& locks = caves->GetCollectionLockTutorialUtility();
        if (ftueProgression.ShowPreGameCollectionLockTutorial() && locks.HasLock() && !locks.HasUnlockableLock()) {
            showCollectionLock(
                State::ShowingTreasureCavesCollectionLockTutorial, Get(tutorials.treasureCavesCollectionLockTutorial),
                "treasure_caves_collection_lock", &MetaTutorials::treasureCavesCollectionLockUnlockableTutorial,
                "treasure_caves_collection_lock_unlockable",
                &MetaTutorials::treasureCavesCollectionLockCantUnlockTutorial,
                "treasure_caves_collection_lock_cant_unlock", [this]() -> const CollectionLockTutorialUtility* {
                    const TreasureCavesOverviewMenu* menu = menuSystems.GetTreasureCavesOverviewMenu(false);
                    return menu != nullptr ? &menu->GetCollectionLockTutorialUtility() : nullptr;
                });
            return;
        }
        if (ftueProgression.ShowPreGameCollectionLockUnlockedTutorial() && locks.HasUnlockableLock()) {
            ShowTutorial(State::ShowingTreasureCavesCollectionLockTutorial,
                         Get(tutorials.treasureCavesCollectionLockUnlockableTutorial),
                         "treasure_caves_collection_lock_unlockable");
            return;
        }
    }

    const BountyMobOverviewMenu* families = menuSystems.GetBountyMobOverviewMenu(false);
    if (ftueProgression.ShowBountyMobOverviewMenuTutorial() && families != nullptr && families->IsOpen()) {
        // Passes the step along with the popup, so no closing handler is needed here.
        ShowAndCompleteClosableTutorial(Get(tutorials.bountyMobOverviewMenuTutorial),
                                        State::ShowingBountyMobOverviewMenuTutorial, "bounty_mob_overview",
                                        FtueStep::BountyMobOverviewMenuTutorialShown, nullptr);
        return;
    }
    const BountyMobMenu* family = menuSystems.GetBountyMobMenu(false);
    if (ftueProgression.ShowBountyMobMenuTutorial() && family != nullptr && family->IsOpen()) {
        ShowAndCompleteClosableTutorial(Get(tutorials.bountyLiveEventTutorial), State::ShowingBountyMobMenuTutorial,
                                        "bounty_menu_live_event", FtueStep::BountyLiveEventInMenuTutorialShownLwp,
                                        nullptr);
        return;
    }

    const TreasureCavesMenu* cave = menuSystems.GetTreasureCavesMenu(false);
    const TreasureCavesTierUpPopup* tierUp = menuSystems.GetTreasureCavesHarvestCompletePopup(false);
    const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
    // The coin lesson points at the cave's own screen, so it waits while the tier-up popup or the
    // pre-game menu is open over it. The progression is asked with the currency of the cave that
    // is showing.
    if (cave != nullptr && cave->IsOpen() && ftueProgression.ShowTreasureCavesMenuStoreTutorial(cave->GetCurrency()) &&
        (tierUp == nullptr || !tierUp->IsOpen()) && (preGame == nullptr || !preGame->IsOpen())) {
        // It ends when the player opens the coin store; closing the popup leaves the state until then.
        if (Suppressed()) {
            // No popup opens in this case, so the step is recorded at once; left open, the lesson
            // would be due again on each pass.
            CompleteCurrentTutorial();
            Mark(FtueStep::TreasureCavesMenuStoreTutorialShown);
            return;
        }
        ShowTutorial(State::ShowingTreasureCavesCoinTutorial, Get(tutorials.treasureCavesCoinTutorial),
                     "treasure_caves_coin_tutorial", [] {});
    }
}

}  // namespace grix
