/*
 * Follows the tutorial that is showing from frame to frame: tutorialState names the lesson, and
 * the update compares it with the open menus and the player's progress to move the highlight, open
 * the next step or end the lesson. UpdateCurrentTutorial first ends lessons that are suppressed,
 * then offers the state to the map, collection, hero and pre-game handlers in turn until one
 * claims it. A lesson ends either completed, usually with a Mark that records its FtueStep, or
 * destroyed or left without a mark at that point. Handlers that lead through several menus
 * complete the old step before they show the next, because currentTutorial and tutorialState hold
 * one lesson at a time. The rest are entry points that open a lesson when the progression asks for
 * it, and small queries that count a menu which is not there as closed.
 */
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/items/ItemConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/CollectionLockTutorialUtility.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPanel.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolsMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/CampaignPanels.h"
#include "features/worldmap/screens/CampaignSection.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

using State = WorldFtueTutorialManager::TutorialState;

// The first handler that returns true stops the rest, so one handler acts on the state in a call.
// That matters because a handler may change tutorialState by opening the next step: the new state
// waits for the next call instead of being picked up halfway by a later handler. The suppressed
// check goes first because the lessons it lists have no Suppressed() test in their own cases.
void WorldFtueTutorialManager::UpdateCurrentTutorial() {
    if (EndSuppressedSequence() || UpdateMapTutorial() || UpdateCollectionTutorial() || UpdateHeroTutorial()) {
        return;
    }
    // Nothing follows, so the answer is not needed. A state that none of the handlers lists passes
    // through untouched: ShowingCrusadeMenuTutorial, for example, is ended by the callback of its
    // popup.
    UpdatePreGameAndStoreTutorial();
}

// Returns true only when it has ended the lesson; otherwise it has changed nothing and the normal
// handlers go on. The lessons listed here wait for a menu, a tap or a change in progress without
// asking Suppressed() themselves. Others, such as the PvP lesson, test it in their own case and so
// fall to the default.
bool WorldFtueTutorialManager::EndSuppressedSequence() {
    // Opened with nothing on the screen, they would hold the director, and every screen that waits while a lesson
    // shows, until the player happened to reach their next screen. The first gear lesson, which the player marks by
    // picking the piece, ends unmarked, as a lesson without a popup does.
    if (!Suppressed()) {
        return false;
    }
    switch (tutorialState) {
        case State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu:
        case State::ShowingHeroGearFirstItemTutorial_ToEquipMenu:
        case State::ShowingHeroGearFirstItemTutorial_SelectItem:
            CompleteCurrentTutorial();
            return true;
        case State::ShowingHeroSpells_CraftOnPreGame:
            CompleteCurrentTutorial();
            Mark(FtueStep::HeroSpells_CraftAndEquipTutorialShown);
            return true;
        case State::ShowingPlayHeroicLevelTutorial:
            CompleteCurrentTutorial();
            Mark(FtueStep::HeroicLevelPlayed);
            return true;
        case State::ShowingRaidTutorial:
            CompleteCurrentTutorial();
            Mark(FtueStep::RaidTutorialShown);
            return true;
        case State::ShowingBountiesTutorial:
        case State::ShowingGoToFreeChestTutorial:
        case State::ShowingTreasureEventPreGameTutorial:
        case State::ShowingRainbowPreGameTutorial:
            // Their close, which ran at once, marked them.
            CompleteCurrentTutorial();
            return true;
        default:
            return false;
    }
}

// Undoes what a lesson changed outside its own popup: the glow on the rank-up button, the raid
// menu's tutorial mode, the view of the game modes screen and lit markers on the map. It finds out
// what to undo from tutorialState, so it has to run while the state still names the lesson being
// left; with the state already back at NotShowing it does nothing.
void WorldFtueTutorialManager::LeftLessonCleanUp() {
    switch (tutorialState) {
        case State::ShowingCanRankUpAbilityOnAbilityCardTutorial:
            // The menus are looked up again and tested at each level, as the screen may have gone
            // before the lesson did; with no card there is no glow to put out.
            if (UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false)) {
                if (AbilityCard2* card = profile->GetAbilityCard(); card != nullptr && card->rankUpButtonHighlight) {
                    card->rankUpButtonHighlight->SetActive(false);
                }
            }
            break;
        case State::ShowingGuildBossMenuBossTutorial:
            if (GuildRaidMenu* raid = menuSystems.GetGuildRaidMenu(false)) {
                raid->SetTutorialActive(false);
            }
            break;
        case State::ShowingRainbowAppearedOnMapTutorial:
        case State::ShowingTreasureAppearedOnMapTutorial:
            if (GameModesMenu* screen = GetGameModesMenu()) {
                screen->ShowBackToGms();
            }
            break;
        case State::ShowingRaidTutorial:
            UnHighlightLocation(raidTutorialLocation);
            break;
        case State::ShowingLocationTutorial:
            // The lit place is not stored for this lesson. It is found again from the index, by
            // the same lookup that UpdateMapTutorial uses for the highlight, so
            // currentLocationTutorialIndex must not have moved on before this runs.
            UnHighlightLocation(ProgressTutorialLocation(currentLocationTutorialIndex));
            break;
        default:
            break;
    }
}

// The map's tutorials; true when the state is one of theirs.
bool WorldFtueTutorialManager::UpdateMapTutorial() {
    const standard::StandardLocations& standard = gameConfig.standardLocations;
    // Read once, so that the cases of this call judge the same answer. For several map lessons
    // this screen is the sign that the player has followed the pointer, since a tap on a place's
    // marker opens it.
    const bool preGameOpen = IsPreGameOpen();
    switch (tutorialState) {
        case State::ShowingCollectionTutorial:
            // The progression is the judge here, not a menu: once it says that the player is out
            // of the collection tutorial, the popup is taken down and nothing is marked. The free
            // chest lesson on the map works the same way.
            if (!ftueProgression.InCollectionTutorial()) {
                DestroyCurrentTutorial();
            }
            return true;
        case State::ShowingDwarvenDwellingsTutorialOnMap:
            HighlightLocationWhileShown(standard.treasureCaves);
            if (Suppressed() || IsTreasureCavesOverviewMenuOpen()) {
                Mark(FtueStep::TreasureCavesReached);
                CompleteCurrentTutorial();
            }
            return true;
        case State::ShowingPvpTutorialOnMap:
            HighlightLocationWhileShown(standard.pvp);
            SetHighlightPosition(standard.pvp);
            // The download popup ends the lesson just as the PvP menu does, so a player who meets
            // a download first is not held under the pointer while it runs.
            if (IsDownloadPopupOpen() || Suppressed() || IsPvpMenuOpen()) {
                Mark(FtueStep::PvPTutorialShown);
                CompleteCurrentTutorial();
            }
            return true;
        case State::ShowingBountiesTutorial:
            HighlightLocationWhileShown(standard.bounty);
            // Two endings that differ in the record: the bounty menu or the download popup marks
            // the lesson, while a pre-game screen means the player went to some other battle, and
            // the popup goes without a mark here. The guild boss lesson below, in contrast, counts
            // the pre-game screen as success.
            if (IsDownloadPopupOpen() || IsBountyOverviewMenuOpen()) {
                Mark(FtueStep::BountiesTutorialShown);
                CompleteCurrentTutorial();
            } else if (preGameOpen) {
                DestroyCurrentTutorial();
            }
            return true;
        case State::ShowingPlayHeroicLevelTutorial:
            SetHighlightPosition(standard.heroicTutorial);
            if (preGameOpen) {
                Mark(FtueStep::HeroicLevelPlayed);
                CompleteCurrentTutorial();
            }
            return true;
        case State::ShowingRaidTutorial:
            SetHighlightPosition(raidTutorialLocation);
            if (preGameOpen) {
                // The raid lesson goes on inside the pre-game screen, which is told to show its
                // own part before the map's part is completed.
                if (PreGameMenu* preGame = menuSystems.GetPreGameMenu(false)) {
                    preGame->ShowRaidLevelTutorial();
                }
                Mark(FtueStep::RaidTutorialShown);
                CompleteCurrentTutorial();
                // The marker's light is put out separately from the popup. After the lesson is
                // completed this case is not expected to see the state again, so it has to happen
                // here; LeftLessonCleanUp does the same for a raid lesson left early.
                UnHighlightLocation(raidTutorialLocation);
            }
            return true;
        case State::ShowingNextLocationTutorial:
            // While the map follows the dragon, or a cut short battle still has to be told to the
            // player, the pointer gives way at once. This test comes before the others so that the
            // popup is not shown, or the map moved, in the same call.
            if ((worldMap != nullptr && worldMap->FollowingDragon()) || ACutShortBattleIsUntold()) {
                DestroyCurrentTutorial();
                return true;
            }
            // Once there is no next battle to point at, as after a developer's cheat that wins every place, the
            // pointer goes rather than stand over the map for good.
            if (ftueProgression.ShowNextLocationMarkerTutorial() < 1 ||
                (worldMap != nullptr && worldMap->GetNextLocationMarker() == nullptr)) {
                // A marker is found here only when the count below 1 brought us in: with a count
                // of 0 and a marker present, its highlight is switched off. With a count of 1 and
                // no marker, there is nothing to switch off and only the popup goes.
                if (LocationMarkerHolder* next = worldMap != nullptr ? worldMap->GetNextLocationMarker() : nullptr) {
                    if (LocationMarker* marker = next->locationMarker.Get()) {
                        marker->SetTutorialHighlighted(false);
                    }
                }
                DestroyCurrentTutorial();
                return true;
            }
            // Away from the map, as in its pre-game screen, the pointer waits without a popup: the screen above may
            // show a lesson of its own, and one tutorial screen is alive at a time. Back on the map it shows again,
            // with no callbacks, as a popup shown again is.
            if (preGameOpen || !IsMapShowing() || (IsShowingTheNextBattleReminder() && AScreenIsOverTheMap())) {
                SetAsideWaitingPointer();
            } else {
                // After SetAsideWaitingPointer the popup is rebuilt from waitingPointer, the
                // lesson kept for this purpose. Without one there is nothing to rebuild, and the
                // state simply goes on waiting.
                if (!currentTutorial && waitingPointer != nullptr) {
                    currentTutorial = std::make_unique<BasicPopupContainer>(
                        waitingPointer, menuSystems, menuSetup, heroGearManager, std::string(kNextLocationPopupId));
                }
                if (currentTutorial && !currentTutorial->IsOpen()) {
                    // Only the reminder of the later battles has a close button; closed, it stays away as when
                    // it was first shown.
                    currentTutorial->Show(
                        [this] { OnNextLocationPopupClosed(ftueProgression.ShowNextLocationMarkerTutorial()); });
                    // Set with each showing, because the popup may have been built anew just
                    // above. The reminder gets true and the earlier pointers false, so the
                    // reminder leaves the player free to tap elsewhere.
                    currentTutorial->DisableInputBlocker(IsShowingTheNextBattleReminder());
                    if (worldMap != nullptr) {
                        // Done only when the popup is shown, not on each update: otherwise the map
                        // would be pulled back to the marker whenever the player tried to drag it
                        // away.
                        worldMap->BringIntoView(worldMap->GetNextLocationMarker());
                    }
                }
                // The highlight, unlike the map's position, is renewed on each update, so that it
                // stays on the marker while the map moves beneath it.
                if (currentTutorial && worldMap != nullptr) {
                    SetHighlightPosition(worldMap->GetNextLocationMarker());
                }
            }
            return true;
        case State::ShowingLocationTutorial: {
            int index = -1;
            // ShowTutorialLocation fills index with the place that the progression now wants; the
            // -1 set before stands for none. If the lesson was opened for index 2 and the
            // progression now answers 3, the light of place 2 goes out and the popup is dropped,
            // and the lesson for 3 is left to be opened elsewhere.
            if (!ftueProgression.ShowTutorialLocation(index) || index != currentLocationTutorialIndex) {
                UnHighlightLocation(ProgressTutorialLocation(currentLocationTutorialIndex));
                DestroyCurrentTutorial();
                return true;
            }
            // A progress tutorial whose step lights the place of its battle stands on that place's marker.
            SetHighlightPosition(ProgressTutorialLocation(currentLocationTutorialIndex));
            return true;
        }
        case State::ShowingGoToFreeChestTutorial:
            if (!ftueProgression.InFreeChestWorldTutorial()) {
                DestroyCurrentTutorial();
            }
            return true;
        case State::ShowingGmsIntroOnMap: {
            // This step is reached when the play area shows the game modes screen instead of the
            // map. It ends without a mark of its own here.
            const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
            if ((navigation != nullptr &&
                 navigation->GetPlayAreaDisplayMode() == GameModesMenuDisplayMode::GameModeScreen) ||
                Suppressed()) {
                CompleteCurrentTutorial();
            }
            return true;
        }
        case State::ShowingGuildBossTutorialOnMap:
            HighlightLocationWhileShown(standard.guildBoss);
            // Tested before the endings that mark. With the post-game screen open the lesson is
            // dropped unmarked, even if the raid menu or the pre-game screen is open as well.
            if (IsPostGameOpen()) {
                DestroyCurrentTutorial();
                return true;
            }
            if (preGameOpen || IsGuildRaidMenuOpen() || Suppressed() || IsDownloadPopupOpen()) {
                Mark(FtueStep::GuildBossTutorialShown);
                CompleteCurrentTutorial();
            }
            return true;
        case State::ShowingAtRainbowEventLocationTutorial:
        case State::ShowingAtTreasureEventLocationTutorial:
            if (preGameOpen || Suppressed()) {
                // One case serves both events, so the step to mark is chosen from tutorialState.
                // It has to be read before CompleteCurrentTutorial, which may change the state.
                // This is part 1 of the event lesson; part 2 is marked in the pre-game handler
                // once the unit picker opens.
                Mark(tutorialState == State::ShowingAtRainbowEventLocationTutorial
                         ? FtueStep::AtRainbowEventLocationTutorial_part1
                         : FtueStep::AtTreasureEventLocationTutorial_part1);
                CompleteCurrentTutorial();
            }
            if (eventLocation != nullptr) {
                SetHighlightPosition(eventLocation);
            }
            return true;
        case State::ShowingRainbowAppearedOnMapTutorial:
        case State::ShowingTreasureAppearedOnMapTutorial: {
            const WorldMenu* shell = MenuOf(menuSystems.worldMenu, false);
            // The lesson explains the pointer that the world menu shows towards the event's place.
            // Once that pointer is no longer visible, the popup would explain something the player
            // cannot see, so it ends. The null test has to stand first, as the next one uses
            // shell.
            if (shell == nullptr || !shell->IsLocationPointerVisible(eventLocation) || Suppressed()) {
                CompleteCurrentTutorial();
            }
            return true;
        }
        case State::ShowingCrusadeTutorial:
            HighlightLocationWhileShown(standard.crusade);
            return true;
        // Nothing has to be followed for these, but the state is still claimed, so that the later
        // handlers are not asked about it.
        case State::ShowingSunBurstTutorial:
        case State::ShowingWorldCompletedTutorial:
        case State::ShowingRainbowAppearedOnMapOnScreenTutorial:
        case State::ShowingTreasureAppearedOnMapOnScreenTutorial:
            return true;
        default:
            return false;
    }
}

// Ends a progress tutorial and starts the battle it was about. The index is noted as viewed first,
// so it stays noted even when no battle follows because the lesson is suppressed, the pre-game
// screen is open or the place has no level.
void WorldFtueTutorialManager::EndLocationTutorial(int index) {
    viewedLocationTutorials.push_back(index);
    const LocationConfig* location = ProgressTutorialLocation(index);
    UnHighlightLocation(location);
    CompleteCurrentTutorial();
    // A suppressed lesson ends without the player having tapped anything, so it must not send them
    // into a battle.
    if (Suppressed()) {
        return;
    }
    // A tap on the place that the step lights has gone through to its marker, which has opened the place's pre-game
    // screen: its Play starts the same battle, which is not started a second time behind it.
    if (IsPreGameOpen()) {
        return;
    }
    StartTutorialLocation(location);
}

// Turns an index of the progress tutorials into its place, or null when there is none. With three
// entries, 0 to 2 are looked up, while -1 and 3 give null, as does an entry without a location.
// Callers therefore have to expect null; StartTutorialLocation returns at once on it.
const LocationConfig* WorldFtueTutorialManager::ProgressTutorialLocation(int index) const {
    const Unlocks* unlocks = universe.GetUnlocks();
    if (unlocks == nullptr || index < 0 || static_cast<size_t>(index) >= unlocks->progressTutorials.size()) {
        return nullptr;
    }
    const Location* location = unlocks->progressTutorials[static_cast<size_t>(index)].location;
    return location != nullptr ? location->GetConfig(gameConfig) : nullptr;
}

// Starts the place's battle without its pre-game screen. It takes level asset 0 of the place,
// builds the player's lineup, wraps both in a tutorial encounter and asks the encounter
// progression to start it; the map plays it when the answer comes. It returns before that answer,
// so the caller cannot tell whether the battle really began.
void WorldFtueTutorialManager::StartTutorialLocation(const LocationConfig* location) {
    if (location == nullptr) {
        return;
    }
    const Level* level = LocationConfigExtension::GetLevelAsset(*location, 0);
    if (level == nullptr) {
        GrixLogger::LogWarning("The tutorial location {} has no level", location->id);
        return;
    }
    // The lineup starts from what the player has for this level's colours and game mode, since no
    // unit selection screen comes before this battle.
    std::vector<const UnitTypeConfig*> lineup =
        userProgression.unitProgression->GetUnitLineup(level->playerUnitColors, location->GetGameMode());
    // MergeLineups changes lineup in place, so it has to run before UpdatePlayerUnits hands the
    // list to the encounter; later, the forced units would be missing from the battle.
    if (!level->forcedUnitsInLineup.empty()) {
        UnitProgressionData::MergeLineups(lineup, level->forcedUnitsInLineup, gameConfig);
    }
    std::shared_ptr<Encounter> encounter =
        EncounterUtil::CreateTutorialEncounter(*location, level, userProgression.userProgressionData);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgression.userProgressionData, gameConfig);
    WorldMap* map = worldMap;
    // The answer may arrive after the map has gone, so the callback holds a Ref and asks it again
    // instead of keeping the raw pointer. It also holds the shared encounter, which keeps it alive
    // until then, and captures nothing of this manager.
    Ref<WorldMap> mapRef(map);
    userProgression.encounterProgression->StartEncounter(
        encounter,
        [mapRef, encounter](std::optional<StartEncounterResponse> response, MaybeError error) {
            // An error and an empty answer both count as failure; the log tells them apart by the
            // error's message or "no answer". Past this test the response is known to hold a
            // value, which the line that dereferences it below relies on.
            if (error || !response) {
                GrixLogger::LogWarning("The tutorial battle at {} did not start: {}", encounter->location->id,
                                       error ? error->Message() : std::string("no answer"));
                return;
            }
            if (WorldMap* target = mapRef.Get()) {
                target->OnPlay(std::make_shared<StartEncounterContext>(*response), encounter);
            }
        },
        nullptr, false, false, false);
}

// The collection and the unit profile.
bool WorldFtueTutorialManager::UpdateCollectionTutorial() {
    // Three chains run through here. The idol lesson goes from the collection to the idols tab,
    // the mold and its popup; the rank-up lesson from the collection to the unit profile and the
    // ability card; the dust lesson takes a similar road to the card. A step usually ends when the
    // menu it leads to is open, and the next is shown in the same call.
    switch (tutorialState) {
        case State::ShowingCanCraftIdolGoToCollectionTutorial:
            if (Suppressed()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::CanCraftIdolTutorialShowm);
            }
            if (IsCollectionOpen()) {
                CompleteCurrentTutorial();
                // With the idols view already open the step that points at its tab is skipped, as
                // its goal is reached.
                if (IsIdolsViewOpen()) {
                    OpenIdolMoldStep();
                } else {
                    ShowTutorial(State::ShowingCanCraftIdolGoToIdolsTutorial,
                                 Tutorials()->canCraftIdolGoToIdolsTutorial.Get(), "can_craft_idol_go_to_idols");
                }
            }
            return true;
        case State::ShowingCanCraftIdolGoToIdolsTutorial:
            if (IsIdolsViewOpen()) {
                CompleteCurrentTutorial();
                OpenIdolMoldStep();
            } else if (const CollectionMenu* collection = menuSystems.MainNavigationMenus()->GetTeamMenu()) {
                // Renewed on each update while the step waits, so that the anchor follows the tab
                // as the collection has it now.
                SetNamedAnchor(kIdolsTabAnchor, collection->GetIdolsTab());
            }
            return true;
        case State::ShowingCanCraftIdolShowMoldTutorial: {
            const IdolPopup* popup = menuSystems.GetIdolPopup(false);
            if (popup != nullptr && popup->IsOpen()) {
                CompleteCurrentTutorial();
                // The lesson is marked as soon as the idol's popup opens, before anything is
                // crafted. The craft step after it is extra help: closing that one without
                // crafting does not take the mark back.
                Mark(FtueStep::CanCraftIdolTutorialShowm);
                ShowTutorial(State::ShowingCanCraftIdolCraftIdolTutorial,
                             Tutorials()->canCraftIdolCraftIdolTutorial.Get(), "can_craft_idol_craft_idol",
                             [this] { CompleteCurrentTutorial(); });
            } else if (IdolsMenu* idols = GetOpenIdolsMenu()) {
                // The node is asked for on each update and may be missing, for instance while the
                // list has nothing for this idol; the highlight then stays as it was.
                if (Node* node = idols->GetIdolSceneNode(CraftableIdolOfMold())) {
                    FocusCurrentHighlightPositionOn(node);
                }
            }
            return true;
        }
        case State::ShowingCanCraftIdolCraftIdolTutorial: {
            const IdolPopup* popup = menuSystems.GetIdolPopup(false);
            // The step ends when the popup is closed, whether or not the idol was crafted, and
            // marks nothing because the step before has done so.
            if (popup != nullptr && !popup->IsOpen()) {
                CompleteCurrentTutorial();
            } else if (popup != nullptr && popup->craftWidget && popup->craftWidget->craftButton) {
                SetNamedAnchor(kIdolCraftButtonAnchor, &popup->craftWidget->craftButton->GetNode());
            }
            return true;
        }
        case State::ShowingCanRankUpAbilityGoToCollectionTutorial:
        case State::ShowingCanRankUpAbilityOnCollectionTutorial:
        case State::ShowingCanRankUpAbilityOnUnitProfileTutorial:
        case State::ShowingCanRankUpAbilityOnAbilityCardTutorial: {
            if (Suppressed()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::CanRankUpAbilityShown);
            }
            CollectionMenu* collection = menuSystems.MainNavigationMenus()->GetTeamMenu();
            UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false);
            // The rank-up lesson is built around this one unit. It is null when the universe has
            // no standard units, and the collection step then follows no element and offers its
            // close instead of pointing at a card.
            const UnitType* elfling = universe.standardUnits != nullptr ? universe.standardUnits->elfling : nullptr;
            if (tutorialState == State::ShowingCanRankUpAbilityGoToCollectionTutorial) {
                if (IsCollectionOpen()) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingCanRankUpAbilityOnCollectionTutorial,
                                 Tutorials()->canRankUpAbilityOnCollectionTutorial.Get(),
                                 "can_rank_up_ability_on_collection");
                    if (collection != nullptr) {
                        collection->ScrollToTop();
                    }
                    // Modal ids start at 0, so -1 says that no modal of the new popup has been
                    // seen yet. Later updates copy the popup's id into it.
                    currentModalId = -1;
                }
            } else if (tutorialState == State::ShowingCanRankUpAbilityOnCollectionTutorial) {
                if (IsUnitProfileOpen()) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingCanRankUpAbilityOnUnitProfileTutorial,
                                 Tutorials()->canRankUpAbilityOnUnitProfileTutorial.Get(),
                                 "can_rank_up_ability_on_unit_profile");
                } else if (currentTutorial && !currentTutorial->IsOpen()) {
                    // Closed by the escape its step offers once the card has gone: the collection is the player's
                    // again, and its back key with it.
                    LeaveLesson();
                } else if (currentTutorial && currentTutorial->GetCurrentTutorialModalId() == 1 &&
                           collection != nullptr) {
                    // The card's cell, which stands whether or not the list has given it its card yet; without it
                    // the step offers its close.
                    if (elfling != nullptr) {
                        // Reached on modal 1, the second one, which points at the unit's card. The
                        // first modal leaves the list alone. The focus comes before the cell is
                        // looked up, so that the popup follows the cell where the list has brought
                        // it.
                        collection->FocusOnCreature(elfling->data.id);
                    }
                    currentTutorial->FollowElement(elfling != nullptr ? collection->GetCreatureCell(elfling->data.id)
                                                                      : nullptr);
                }
                if (currentTutorial) {
                    currentModalId = currentTutorial->GetCurrentTutorialModalId();
                }
            } else if (tutorialState == State::ShowingCanRankUpAbilityOnUnitProfileTutorial) {
                if (IsAbilityCardOpen()) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingCanRankUpAbilityOnAbilityCardTutorial,
                                 Tutorials()->canRankUpAbilityOnAbilityCardTutorial.Get(),
                                 "can_rank_up_ability_on_ability_card");
                    // The glow is switched on outside the popup, so it does not go with it. It is
                    // put out when the rank-up is made, in the next state, or by LeftLessonCleanUp
                    // if the lesson is left; a new way out of that state has to do the same.
                    AbilityCard2* card = profile != nullptr ? profile->GetAbilityCard() : nullptr;
                    if (card != nullptr && card->rankUpButtonHighlight) {
                        card->rankUpButtonHighlight->SetActive(true);
                    }
                } else if (!IsUnitProfileOpen()) {
                    // The profile closed under the step: the player went back to the collection, which the lesson
                    // would otherwise hold without a word on it.
                    LeaveLesson();
                }
            } else if (tutorialState == State::ShowingCanRankUpAbilityOnAbilityCardTutorial) {
                AbilityCard2* card = profile != nullptr ? profile->GetAbilityCard() : nullptr;
                // Progress is tested before the closed card. If the player ranks up and closes the
                // card between two updates, the lesson still counts as done and is marked, rather
                // than being taken for one that was left.
                if (ftueProgression.HasRankedUpAbility()) {
                    if (card != nullptr && card->rankUpButtonHighlight) {
                        card->rankUpButtonHighlight->SetActive(false);
                    }
                    Mark(FtueStep::CanRankUpAbilityShown);
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingHasRankedUpAbilityTutorial,
                                 Tutorials()->hasRankedUpAbilityTutorial.Get(), "has_ranked_up_ability",
                                 [this] { CompleteCurrentTutorial(); });
                } else if (!IsAbilityCardOpen() || (currentTutorial && !currentTutorial->IsOpen())) {
                    // The spell card closed before its rank-up, or the escape that its step offers once Level up has
                    // gone was taken: the lesson goes, and the card's back key is the player's again.
                    LeaveLesson();
                } else if (currentTutorial && currentTutorial->GetCurrentTutorialModalId() == 1) {
                    // Without its rank-up button on the card, the step offers its close.
                    currentTutorial->FollowElement(
                        card != nullptr && card->rankUpButton ? &card->rankUpButton->GetNode() : nullptr);
                }
            }
            return true;
        }
        case State::ShowingHasRankedUpAbilityTutorial:
        case State::ShowingMigratedUserDustOnAbilityTutorial:
            // Their word is about the spell card: closed with it, as by their close.
            if (!IsAbilityCardOpen()) {
                LeaveLesson();
            }
            return true;
        case State::ShowingAbilityDustSpecialOffer: {
            // Taken, the lesson is over; closed by its close, the lesson goes with it and, like a lesson left, waits
            // for the player's next battle, and the offer with it.
            const SpecialOfferPopup* offer = menuSystems.GetSpecialOfferPopup(false);
            // The order matters for the same reason as with the rank-up: an offer that was taken
            // may also have closed its popup, and testing the popup first would treat a finished
            // lesson as one that was left.
            if (!ftueProgression.ShowDustOffer()) {
                CompleteCurrentTutorial();
            } else if (offer == nullptr || !offer->IsOpen()) {
                LeaveLesson();
            }
            return true;
        }
        case State::ShowingMigratedUserDustOnCollectionTutorial:
            if (Suppressed()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::AbilityDustForMigratedUsersShown);
            } else if (IsUnitProfileOpen()) {
                CompleteCurrentTutorial();
                ShowTutorial(State::ShowingMigratedUserDustGoToAbilityTutorial,
                             Tutorials()->migratedUserDustGoToAbilityTutorial.Get(), "migrated_dust_go_to_ability");
            }
            return true;
        case State::ShowingMigratedUserDustGoToAbilityTutorial:
            if (Suppressed()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::AbilityDustForMigratedUsersShown);
            } else if (IsUnitProfileOpen() && IsAbilityCardOpen()) {
                CompleteCurrentTutorial();
                ShowTutorial(State::ShowingMigratedUserDustOnAbilityTutorial,
                             Tutorials()->migratedUserDustOnAbilityTutorial.Get(), "migrated_dust_on_ability", [this] {
                                 // In this lesson the mark hangs on the close of its last popup,
                                 // not on reaching the card.
                                 CompleteCurrentTutorial();
                                 Mark(FtueStep::AbilityDustForMigratedUsersShown);
                             });
            } else if (!IsUnitProfileOpen()) {
                // Back on the collection without the spell card: the player has left the lesson.
                LeaveLesson();
            }
            return true;
        default:
            return false;
    }
}

// Shared by the two ways into the mold step: straight from the collection when its idols view is
// already open, or through the idols tab. The list is brought to the idol before the popup shows;
// without an open idols menu that part is skipped and the step is still shown.
void WorldFtueTutorialManager::OpenIdolMoldStep() {
    if (IdolsMenu* idols = GetOpenIdolsMenu()) {
        idols->FocusOn(CraftableIdolOfMold());
    }
    ShowTutorial(State::ShowingCanCraftIdolShowMoldTutorial, Tutorials()->canCraftIdolGoOpenMoldTutorial.Get(),
                 "can_craft_idol_open_mold");
}

// The hero, its spells and its gear.
bool WorldFtueTutorialManager::UpdateHeroTutorial() {
    // Three lessons live here: improving a spell, crafting and equipping one, and wearing the
    // first piece of gear. They differ in where the mark falls: the spell upgrade is marked at its
    // last step, the craft when the craft step closes, and the gear as soon as the new piece is
    // picked.
    switch (tutorialState) {
        case State::ShowingHeroSpells_UpgradeTutorialToHeroProfile:
            if (Suppressed()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::HeroSpells_UpgradeTutorialShown);
            }
            if (IsHeroProfileOpen()) {
                CompleteCurrentTutorial();
                ShowTutorial(State::ShowingHeroSpells_UpgradeTutorialOnHeroProfile,
                             Tutorials()->heroSpells_UpgradeOnHeroProfileTutorial.Get(),
                             "hero_spells_upgrade_on_hero_profile");
            }
            return true;
        case State::ShowingHeroSpells_UpgradeTutorialOnHeroProfile:
            if (IsSpellSlotViewOpen()) {
                CompleteCurrentTutorial();
                ShowTutorial(State::ShowingHeroSpells_UpgradeTutorialOnSpellList,
                             Tutorials()->heroSpells_UpgradeOnSpellListTutorial.Get(),
                             "hero_spells_upgrade_on_spell_list");
            }
            return true;
        case State::ShowingHeroSpells_UpgradeTutorialOnSpellList:
            if (const SpellSlotEquipAndCraftView* spellbook = menuSystems.GetSpellSlotEquipAndCraftView(false)) {
                const HeroSpellbookItem* spell = spellbook->FindItem(gameConfig.standardItems.sunSlotSpell);
                if (spell != nullptr && spell->improveButton) {
                    SetNamedAnchor(kSpellImproveButtonAnchor, spell->improveButton.Get());
                }
            }
            if (const HeroSpellMasteryImprovementPopup* popup = menuSystems.GetHeroSpellMasterImprovementPopup(false);
                popup != nullptr && popup->IsOpen()) {
                CompleteCurrentTutorial();
                // The last argument is the rule for staying open: the step stands while the
                // progression still offers the upgrade lesson. The next state tests such a rule as
                // currentTutorialStayOpenCriteria, so the step can end without the player closing
                // the popup.
                ShowTutorial(
                    State::ShowingHeroSpells_UpgradeTutorialDoUpgrade,
                    Tutorials()->heroSpells_UpgradeDoUpgradeTutorial.Get(), "hero_spells_upgrade_do_upgrade",
                    [this] {
                        CompleteCurrentTutorial();
                        Mark(FtueStep::HeroSpells_UpgradeTutorialShown);
                    },
                    [this] { return ftueProgression.ShowHeroSpellUpgradeTutorial(); });
            }
            return true;
        case State::ShowingHeroSpells_UpgradeTutorialDoUpgrade:
            // A rule that is not set counts as staying open, and the test for it has to come
            // before the call.
            if (currentTutorialStayOpenCriteria && !currentTutorialStayOpenCriteria()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::HeroSpells_UpgradeTutorialShown);
            } else if (const HeroSpellMasteryImprovementPopup* popup =
                           menuSystems.GetHeroSpellMasterImprovementPopup(false);
                       popup != nullptr && popup->improvementPanel && popup->improvementPanel->Crafting &&
                       popup->improvementPanel->Crafting->craftWidget &&
                       popup->improvementPanel->Crafting->craftWidget->craftButton) {
                SetNamedAnchor(kSpellCraftButtonAnchor,
                               &popup->improvementPanel->Crafting->craftWidget->craftButton->GetNode());
            }
            return true;
        case State::ShowingHeroSpells_CraftOnPreGame:
            KeepTheHeroSpellsInSight();
            if (IsSpellSlotViewOpen()) {
                CompleteCurrentTutorial();
                // Noted before the craft step is shown, as the measure of whether a craft was
                // made. With 2 charges here and 3 later, 3 > 2 means crafted and the equip step
                // follows; closed without a craft, 2 > 2 is false and the lesson ends there.
                chargesBeforeTheCraft = CraftLessonCharges();
                // Its step lights the spell's Craft, which stands low in the list.
                menuSystems.GetSpellSlotEquipAndCraftView(false)->FocusOnSpell(
                    gameConfig.standardItems.blindingLightSpell);
                ShowTutorial(
                    State::ShowingHeroSpells_CraftOnSpellListCraft,
                    Tutorials()->heroSpells_CraftOnSpellListCraftTutorial.Get(),
                    "hero_spells_craft_on_spell_list_craft",
                    [this] {
                        // Its step ends by the tap on Craft, or by its close: the word of the equip follows only a
                        // craft that was made, on the spellbook where the spell is to be equipped.
                        const bool crafted = CraftLessonCharges() > chargesBeforeTheCraft;
                        // The charges are compared above this line, and the old step is completed
                        // before OpenCraftOnSpellListSelect shows the next. In the other order
                        // this call would end the equip step that had just been opened.
                        CompleteCurrentTutorial();
                        Mark(FtueStep::HeroSpells_CraftAndEquipTutorialShown);
                        if (crafted && IsSpellSlotViewOpen()) {
                            OpenCraftOnSpellListSelect();
                        }
                    },
                    [this] { return ftueProgression.ShowHeroSpellCraftAndEquipTutorial(); });
            }
            return true;
        case State::ShowingHeroSpells_CraftOnSpellListCraft: {
            const SpellSlotEquipAndCraftView* spellbook = menuSystems.GetSpellSlotEquipAndCraftView(false);
            const HeroSpellbookItem* spell =
                spellbook != nullptr ? spellbook->FindItem(gameConfig.standardItems.blindingLightSpell) : nullptr;
            if (spell != nullptr && spell->craftWidget && spell->craftWidget->craftButton) {
                SetNamedAnchor(kSpellbookCraftButtonAnchor, &spell->craftWidget->craftButton->GetNode());
            }
            // Closing the spellbook is tested before the charges, so a player who walks out leaves
            // the lesson, and the word about equipping does not appear over another screen.
            if (!IsSpellSlotViewOpen()) {
                LeaveLesson();
            } else if (CraftLessonCharges() > chargesBeforeTheCraft ||
                       !ftueProgression.ShowHeroSpellCraftAndEquipTutorial()) {
                // Crafted, or nothing left to craft: its step ends as by its close, whose callback goes on.
                if (currentTutorial) {
                    currentTutorial->CloseAndTrack();
                } else {
                    // With no popup there is no callback to run, so the two calls that end and
                    // mark the lesson are made directly. The equip step is not opened on this
                    // path.
                    CompleteCurrentTutorial();
                    Mark(FtueStep::HeroSpells_CraftAndEquipTutorialShown);
                }
            }
            return true;
        }
        case State::ShowingHeroSpells_CraftOnSpellListSelect:
            // Ends without a mark, because the lesson was marked when its craft step closed. The
            // open test also covers the branch below, which uses the view without a null test of
            // its own.
            if (!IsSpellSlotViewOpen()) {
                CompleteCurrentTutorial();
            } else if (const HeroSpellbookItem* spell = menuSystems.GetSpellSlotEquipAndCraftView(false)->FindItem(
                           gameConfig.standardItems.blindingLightSpell);
                       spell != nullptr && spell->equipButton) {
                SetNamedAnchor(kSpellbookEquipButtonAnchor, &spell->equipButton->GetNode());
            }
            return true;
        case State::ShowingHeroSpells_FirstMoonSpellOnPregame:
            KeepTheHeroSpellsInSight();
            return true;
        case State::ShowingHeroGearGearLevelTutorial:
            return true;
        case State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu:
        case State::ShowingHeroGearFirstItemTutorial_ToEquipMenu:
        case State::ShowingHeroGearFirstItemTutorial_SelectItem: {
            const ItemConfig* item = nullptr;
            // The progression fills item with the new piece. Once it no longer offers the lesson,
            // for instance because the piece is no longer new to it, the steps up to the selection
            // end here without a mark.
            if (!ftueProgression.ShowHeroGearFirstItemTutorial(item)) {
                CompleteCurrentTutorial();
                return true;
            }
            // There is no return after opening the next step, so the code below already sees
            // ToEquipMenu as the state. The new popup can then be set on the piece's slot in this
            // same call, without a frame in which it points nowhere.
            if (tutorialState == State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu) {
                if (IsHeroProfileOpen()) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingHeroGearFirstItemTutorial_ToEquipMenu,
                                 Tutorials()->heroGearFirstItemTutorial_ToEquipMenu.Get(),
                                 "hero_gear_first_item_tutorial_to_equip_menu");
                }
            }
            const EquipmentItemsMenu* picker = MenuOf(menuSystems.equipmentItemsMenu, false);
            const bool pickerOpen = picker != nullptr && picker->IsOpen();
            // The picker of another slot than the new piece's does not hold it: the lesson starts again once the
            // player is back on the profile.
            const bool pickerOfThePiece =
                pickerOpen && item != nullptr && item->equipment && picker->GetCurrentSlot() == item->equipment->slot;
            // An item that is missing or has no equipment data also makes pickerOfThePiece false,
            // so any open picker then drops the lesson instead of letting it wait for a piece it
            // cannot show.
            if (pickerOpen && !pickerOfThePiece) {
                DestroyCurrentTutorial();
                return true;
            }
            if (tutorialState == State::ShowingHeroGearFirstItemTutorial_ToEquipMenu) {
                if (pickerOpen) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingHeroGearFirstItemTutorial_SelectItem,
                                 Tutorials()->heroGearFirstItemTutorial_SelectItem.Get(),
                                 "hero_gear_first_item_tutorial_select_item");
                } else if (const HeroProfileMenu* profile = menuSystems.GetHeroProfileMenu(false);
                           profile != nullptr && currentTutorial && item != nullptr && item->equipment) {
                    currentTutorial->FollowElement(profile->GetEquipmentSlotNode(item->equipment->slot));
                }
            } else if (tutorialState == State::ShowingHeroGearFirstItemTutorial_SelectItem) {
                // Closing the picker before the piece is chosen takes the lesson one step back, to
                // the slot on the profile. The player can go back and forth between the two steps
                // without the lesson being lost or marked.
                if (!pickerOpen) {
                    CompleteCurrentTutorial();
                    ShowTutorial(State::ShowingHeroGearFirstItemTutorial_ToEquipMenu,
                                 Tutorials()->heroGearFirstItemTutorial_ToEquipMenu.Get(),
                                 "hero_gear_first_item_tutorial_to_equip_menu");
                } else if (item != nullptr && picker->GetSelectedItemId() == item->id) {
                    // Picking the piece is what marks the lesson. The equip step that follows
                    // stands beyond the mark and only leads to the picker's done button.
                    CompleteCurrentTutorial();
                    Mark(FtueStep::HeroGear_FirstItemTutorialShown);
                    ShowTutorial(State::ShowingHeroGearFirstItemTutorial_EquipItem,
                                 Tutorials()->heroGearFirstItemTutorial_EquipItem.Get(),
                                 "hero_gear_first_item_tutorial_equip_item");
                } else if (currentTutorial && item != nullptr) {
                    currentTutorial->FollowElement(picker->GetItemNode(*item));
                }
            }
            return true;
        }
        case State::ShowingHeroGearFirstItemTutorial_EquipItem: {
            // Once the piece is worn and the picker closed, the tutorial ends.
            const EquipmentItemsMenu* picker = MenuOf(menuSystems.equipmentItemsMenu, false);
            if (picker == nullptr || !picker->IsOpen()) {
                CompleteCurrentTutorial();
                Mark(FtueStep::HeroGear_FirstItemTutorialShown);
            } else if (picker->doneButton) {
                SetNamedAnchor(kGearDoneButtonAnchor, picker->doneButton.Get());
            }
            return true;
        }
        default:
            return false;
    }
}

// Opened by the close of the craft step once a craft was made and the spellbook is still open. Its
// callback marks nothing, as that close has already done so, and its rule for staying open is the
// spellbook itself.
void WorldFtueTutorialManager::OpenCraftOnSpellListSelect() {
    ShowTutorial(
        State::ShowingHeroSpells_CraftOnSpellListSelect, Tutorials()->heroSpells_CraftOnSpellListSelectTutorial.Get(),
        "hero_spells_craft_on_spell_list_select", [this] { CompleteCurrentTutorial(); },
        [this] { return IsSpellSlotViewOpen(); });
}

// Counts the charges the player owns of the lesson's spell. With no such spell configured it
// answers 0 both before and after, so the comparison 0 > 0 never reports a craft.
int WorldFtueTutorialManager::CraftLessonCharges() const {
    const ItemConfig* spell = gameConfig.standardItems.blindingLightSpell;
    return spell != nullptr ? userProgression.userProgressionData.items.GetAmountOf(spell->id) : 0;
}

void WorldFtueTutorialManager::TryCompleteEquipSpellTutorial() {
    TryCompleteTutorial(State::ShowingHeroSpells_CraftOnSpellListSelect);
}

// The pre-game screen, the guild and the store.
bool WorldFtueTutorialManager::UpdatePreGameAndStoreTutorial() {
    switch (tutorialState) {
        case State::ShowingFreeChestTutorial: {
            // The back key passes the popup to the store below it; once the store has gone, the popup has nothing
            // left to explain and goes too, unmarked, to be shown with the store's next opening.
            if (!IsStoreShowing()) {
                DestroyCurrentTutorial();
                return true;
            }
            // When the product cannot be bought online, the purchase that the lesson asks for is
            // out of reach. The popup then gets a close button, so that the player is not held in
            // front of a chest they cannot open.
            const ProductProgression& products = *userProgression.productProgression;
            if (currentTutorial &&
                !products.IsOnlineToPurchaseProduct(gameConfig.standardProducts.freeChestProduct, false)) {
                currentTutorial->ShowCloseButtonOnCurrentTutorial();
            }
            return true;
        }
        case State::ShowingGuildsTutorial:
            FollowGuildsTutorial();
            return true;
        case State::ShowingGuildMenuStoreTutorial: {
            // The player closing the popup leaves the state here until the coin store itself opens.
            const GameModeStorePopup* coinStore = MenuOf(menuSystems.gameModeStorePopup, false);
            // The popup's own callback, given in TryShowGuildStoreTutorial, only releases the
            // semaphore. The mark is made here, when the coin store opens or the lesson is
            // suppressed.
            if (Suppressed() || (coinStore != nullptr && coinStore->IsOpen())) {
                CompleteCurrentTutorial();
                Mark(FtueStep::GuildMenuStoreTutorialShown);
            }
            return true;
        }
        case State::ShowingPreGameCollectionLockTutorial: {
            const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
            // Both steps are marked together, since an unlocked lock leaves nothing more to teach.
            // FollowOverviewCollectionLockTutorial marks the same pair, so the lesson learned on
            // the pre-game, bounty or treasure caves screen counts for the other two.
            if (Suppressed() || (preGame != nullptr && preGame->IsCollectionLockUnlocked())) {
                CompleteCurrentTutorial();
                Mark(FtueStep::PreGameCollectionLockShown);
                Mark(FtueStep::PreGameCollectionLockUnlockedShown);
            } else if (preGame != nullptr) {
                SetNamedAnchor(kCollectionLockAnchor, preGame->GetCollectionLockView());
                SetNamedAnchor(kCollectionLockUnlockAnchor, preGame->GetCollectionLockUnlock());
            }
            return true;
        }
        case State::ShowingBountyCollectionLockTutorial:
        case State::ShowingTreasureCavesCollectionLockTutorial:
            FollowOverviewCollectionLockTutorial();
            return true;
        case State::ShowingGuildBossMenuBossTutorial: {
            // A fight started from under the lesson ends it as the player's close would.
            const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
            if (preGame != nullptr && preGame->IsOpen()) {
                CompleteCurrentTutorial();
            }
            return true;
        }
        case State::ShowingGuildBossMenuCrystalTutorial:
        case State::ShowingBountyMobOverviewMenuTutorial:
        case State::ShowingBountyMobMenuTutorial:
            // They end with the player's close.
            return true;
        case State::ShowingTreasureCavesCoinTutorial: {
            // The player closing the popup leaves the state here until the cave's coin store itself opens.
            const GameModeStorePopup* coinStore = MenuOf(menuSystems.gameModeStorePopup, false);
            if (Suppressed() || (coinStore != nullptr && coinStore->IsOpen())) {
                CompleteCurrentTutorial();
                Mark(FtueStep::TreasureCavesMenuStoreTutorialShown);
            }
            return true;
        }
        case State::ShowingTreasureEventPreGameTutorial:
        case State::ShowingRainbowPreGameTutorial:
            if (IsUnitPickerShown()) {
                // The step is taken from tutorialState before the lesson is completed, because
                // completing it may change the state, and the wrong event could then be marked.
                const FtueStep step = tutorialState == State::ShowingTreasureEventPreGameTutorial
                                          ? FtueStep::AtTreasureEventLocationTutorial_part2
                                          : FtueStep::AtRainbowEventLocationTutorial_part2;
                CompleteCurrentTutorial();
                Mark(step);
            }
            return true;
        case State::ShowingGmsIntroInGms:
            // The highlight is set again on each update, because the panels stand in a screen that
            // can scroll. Nothing here ends the step.
            if (const GameModesMenu* screen = GetGameModesMenu(); screen != nullptr && currentTutorial) {
                if (const CampaignSection* campaign = screen->GetCampaignSection()) {
                    if (const RectTransform* panels = campaign->worldPanels->GetNode().FindRect()) {
                        currentTutorial->SetHighlightPositionFromRectTransform(*panels);
                    }
                }
            }
            return true;
        case State::ShowingRainbowAppearedOnGMSTutorial:
        case State::ShowingTreasureAppearedOnGMSTutorial: {
            GameModesMenu* screen = GetGameModesMenu();
            const bool rainbow = tutorialState == State::ShowingRainbowAppearedOnGMSTutorial;
            GameModesMenuPanel* poster = screen == nullptr ? nullptr
                                         : rainbow         ? screen->GetFirstActiveRainbowEvent()
                                                           : screen->GetFirstActiveTreasureEvent();
            // A null poster means that there is no such event or no screen to show it on. It is
            // passed on as it is, because the callee tells this apart from an ending: leaving the
            // screen completes the lesson, while a vanished poster only hides it.
            FollowAppearedOnGmsTutorial(poster, Suppressed() || !IsGameModesScreenShowing());
            return true;
        }
        case State::ShowingBountyLiveEventAppearedOnGMSTutorial: {
            GameModesMenu* screen = GetGameModesMenu();
            const DownloadPopup* download = menuSystems.GetDownloadPopup(false);
            const BountyMobOverviewMenu* families = menuSystems.GetBountyMobOverviewMenu(false);
            // This lesson ends on what its poster leads to, the overview of the bounty mobs or a
            // download before it, instead of on leaving the game modes screen as the two event
            // lessons above do.
            FollowAppearedOnGmsTutorial(screen != nullptr ? screen->GetFirstActiveBountyEvent() : nullptr,
                                        Suppressed() || (download != nullptr && download->IsOpen()) ||
                                            (families != nullptr && families->IsOpen()));
            return true;
        }
        case State::ShowingHeroChallengeOnGmsTutorial: {
            const PvpTournamentMenu* tournament = menuSystems.GetPvpTournamentMenu(false);
            // Arrival is tested before the progression. If the tournament is open and the lesson
            // is no longer offered, it is still marked; only a lesson that lapses before the
            // player gets there is dropped unmarked.
            if (Suppressed() || (tournament != nullptr && tournament->IsOpen())) {
                CompleteCurrentTutorial();
                Mark(FtueStep::HeroChallengeOnGmsTutorialShown);
            } else if (!ftueProgression.ShowHeroChallengeOnGmsTutorial()) {
                DestroyCurrentTutorial();
            }
            return true;
        }
        default:
            return false;
    }
}

// Returns true only if this call showed the lesson. The caller may ask at any time: another lesson
// on the screen, or a progression that does not want this one, makes it a plain false.
bool WorldFtueTutorialManager::TryShowFreeChestStoreTutorial() {
    if (!ftueProgression.InFreeChestStoreTutorial() || IsShowingTutorial()) {
        return false;
    }
    ShowTutorial(State::ShowingFreeChestTutorial,
                 Tutorials() != nullptr ? Tutorials()->freeChestTutorial.Get() : nullptr, "store_purchase_free_chest",
                 [this] {
                     // The popup may close after the state has moved on to another lesson, which
                     // must not be completed in its place. The mark is made in either case, as the
                     // player has seen the popup.
                     if (tutorialState == State::ShowingFreeChestTutorial) {
                         CompleteCurrentTutorial();
                     }
                     Mark(FtueStep::FreeChestTutorialStore);
                 });
    return true;
}

bool WorldFtueTutorialManager::TryCompleteFreeChestStoreTutorial() {
    return TryCompleteTutorial(State::ShowingFreeChestTutorial);
}

// The lesson left behind is let go first, because IsShowingTutorial below could otherwise still
// count it and refuse the guild lesson.
bool WorldFtueTutorialManager::TryShowGuildTutorial() {
    LetGoOfALessonLeftBehind();
    if (!ftueProgression.ShowGuildsTutorial() || IsShowingTutorial()) {
        return false;
    }
    ShowTutorial(State::ShowingGuildsTutorial, Tutorials() != nullptr ? Tutorials()->guildTutorial.Get() : nullptr,
                 "guilds_intro", [this] {
                     CompleteCurrentTutorial();
                     Mark(FtueStep::GuildTutorialShown);
                 });
    return true;
}

void WorldFtueTutorialManager::FollowGuildsTutorial() {
    // Left before its end, it goes, to be shown from its start at the next visit: over the map it would point at
    // nothing and block every tap.
    const GuildMenu* guildMenu = menuSystems.GetGuildMenu(false);
    if (guildMenu == nullptr || !guildMenu->IsOpen()) {
        DestroyCurrentTutorial();
        return;
    }
    const MetaTutorial* lesson = currentTutorial ? currentTutorial->GetCurrentTutorial() : nullptr;
    // Ids start at 0, so with three modals the last step has id 2, and 2 + 1 equals the size.
    // Without a popup lesson is null and this is false, so the checks below, which use
    // currentTutorial directly, run only with a popup there.
    const bool onLastStep = lesson != nullptr &&
                            currentTutorial->GetCurrentTutorialModalId() + 1 == static_cast<int>(lesson->modals.size());
    if (!onLastStep) {
        return;
    }
    // The guild that the lesson points at is opened by a tap on its row, and joined there.
    const GuildInfoSlideUp* guild = menuSystems.GetGuildInfoSlideUp(false);
    if ((guild != nullptr && guild->IsOpen()) || userProgression.userProgressionData.guild.IsInGuild()) {
        CompleteCurrentTutorial();
        return;
    }
    // The step's guild stands on the find tab alone: a player who turns to founding a guild or to the rankings has
    // gone their own way, and the step would point at nothing there.
    const int tab = guildMenu->CurrentTab();
    if (tab != GuildMenu::TAB_NOGUILD_FIND && tab != GuildMenu::TAB_INGUILD_FIND) {
        CompleteCurrentTutorial();
        return;
    }
    // With no guild to point at, as on a back end that has none yet, the player goes on by the popup's close.
    const GuildFindMenu* find = guildMenu->FindMenu();
    if (find != nullptr && find->HasNoGuildListed()) {
        currentTutorial->ShowCloseButtonOnCurrentTutorial();
    }
}

// Lock is the last test, so the semaphore is taken only when the lesson is really going to be
// shown, and no earlier refusal has anything to release. The popup's close releases it again. The
// callback keeps the raw pointer, so the caller's semaphore has to live until that close.
void WorldFtueTutorialManager::TryShowGuildStoreTutorial(ViewSemaphore* viewSemaphore) {
    if (viewSemaphore == nullptr || viewSemaphore->IsLocked() || !ftueProgression.ShowGuildMenuStoreTutorial() ||
        IsShowingTutorial() || !viewSemaphore->Lock()) {
        return;
    }
    ShowTutorial(State::ShowingGuildMenuStoreTutorial,
                 Tutorials() != nullptr ? Tutorials()->guildMenuStoreTutorial.Get() : nullptr, "guild_menu_store",
                 [viewSemaphore] { viewSemaphore->Release(0.5f); });
}

// No update handler follows this lesson: it is completed and marked by the close of its popup
// alone.
void WorldFtueTutorialManager::TryShowCrusadeMenuTutorial() {
    LetGoOfALessonLeftBehind();
    if (!ftueProgression.ShowCrusadeMenuTutorial() || IsShowingTutorial()) {
        return;
    }
    ShowTutorial(State::ShowingCrusadeMenuTutorial,
                 Tutorials() != nullptr ? Tutorials()->crusadeMenuTutorial.Get() : nullptr, "crusade_menu", [this] {
                     CompleteCurrentTutorial();
                     Mark(FtueStep::CrusadeMenuTutorialShown);
                 });
}

// What is open

bool WorldFtueTutorialManager::AScreenIsOverTheMap() const {
    // The tutorial's own screen is handed over so that it does not count as a screen over the map.
    // Otherwise the reminder would see itself, be set aside, and come back on the next update,
    // over and over.
    return menuSystems.modalManager.IsModalVisible(currentTutorial ? currentTutorial->GetScreen() : nullptr);
}

// An empty answer from the progression means that there is no such battle. The next-location
// pointer yields while there is one.
bool WorldFtueTutorialManager::ACutShortBattleIsUntold() const {
    const EncounterProgression* encounters = userProgression.encounterProgression.get();
    return encounters != nullptr && !encounters->GetUntoldCutShortBattle().empty();
}

// With no navigation menus the answer is false, and UpdateMapTutorial then sets the next-battle
// pointer aside instead of showing it. IsStoreShowing treats the same case alike, which drops the
// free chest popup.
bool WorldFtueTutorialManager::IsMapShowing() const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return navigation != nullptr && navigation->IsOnMap();
}

bool WorldFtueTutorialManager::IsStoreShowing() const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return navigation != nullptr && navigation->IsInStore();
}

bool WorldFtueTutorialManager::IsGuildScreenShowing() const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return navigation != nullptr && navigation->IsInGuilds();
}

// Shared by the lessons that point at an event's poster on the game modes screen. The caller
// decides through ends when its goal is reached or the lesson is over, and that is tested first,
// so a poster that vanished in the same frame does not turn a completed lesson into a hidden one.
void WorldFtueTutorialManager::FollowAppearedOnGmsTutorial(GameModesMenuPanel* poster, bool ends) {
    if (ends) {
        CompleteCurrentTutorial();
        return;
    }
    GameModesMenu* screen = GetGameModesMenu();
    if (poster != nullptr && screen != nullptr) {
        // Once its OK has closed its popup, the step waits for the player's move with the list left to the player:
        // brought back to the poster on every frame, the list would answer no wheel or drag until the step ended.
        if (!IsShowingTutorialPopup()) {
            return;
        }
        // Taken back to the top first, the list is brought to the poster from the same starting
        // place each time, wherever it stood before.
        screen->ScrollToTop();
        screen->FocusOnPoster(poster->GetNode());
        if (currentTutorial) {
            if (const RectTransform* rect = poster->GetNode().FindRect()) {
                currentTutorial->SetHighlightPositionFromRectTransform(*rect);
            }
        }
        return;
    }
    // The poster went: the chain may choose the tutorial again once it is back, so nothing is marked.
    if (currentTutorial) {
        // The popup is only hidden and the state reset by hand, without going through
        // CompleteCurrentTutorial or DestroyCurrentTutorial. Resetting the state matters: left as
        // it was, this case would claim each further update and keep the chain waiting.
        currentTutorial->Hide();
    }
    tutorialState = State::NotShowing;
}

bool WorldFtueTutorialManager::IsGameModesScreenShowing() const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return navigation != nullptr && navigation->IsInGMS();
}

bool WorldFtueTutorialManager::IsCollectionOpen() const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    const CollectionMenu* collection = navigation != nullptr ? navigation->GetTeamMenu() : nullptr;
    return collection != nullptr && collection->IsOpen();
}

bool WorldFtueTutorialManager::IsIdolsViewOpen() const {
    return GetOpenIdolsMenu() != nullptr;
}

// Null unless the collection is open and shows its idols view, so a non-null answer also tells the
// caller that the player has it in front of them.
IdolsMenu* WorldFtueTutorialManager::GetOpenIdolsMenu() const {
    if (!IsCollectionOpen()) {
        return nullptr;
    }
    // The navigation menus are used without a test because IsCollectionOpen is true only when both
    // they and the collection exist. The two have to be changed together.
    const CollectionMenu* collection = MenuOf(menuSystems.mainNavigationMenus, false)->GetTeamMenu();
    return collection->IsIdolsMenuOpen() ? collection->GetIdolsMenu() : nullptr;
}

// The lesson may hold either a mold or an idol. A mold gives the idol it makes, which is what the
// idols menu lists; any other item, and null as well, comes back unchanged.
const ItemConfig* WorldFtueTutorialManager::CraftableIdolOfMold() const {
    // The craftable list holds the idols that owned molds make.
    if (craftableIdolMold != nullptr && craftableIdolMold->mold && craftableIdolMold->mold->idol != nullptr) {
        return craftableIdolMold->mold->idol;
    }
    return craftableIdolMold;
}

bool WorldFtueTutorialManager::IsUnitProfileOpen() const {
    const UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false);
    return profile != nullptr && profile->IsOpen();
}

// The card belongs to the profile, so it counts as closed whenever the profile is, whatever the
// card itself would answer.
bool WorldFtueTutorialManager::IsAbilityCardOpen() const {
    const UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false);
    return profile != nullptr && profile->IsOpen() && profile->IsAbilityCardOpen();
}

void WorldFtueTutorialManager::KeepTheHeroSpellsInSight() {
    // A row that grows under the list while the lesson stands (the wait for the next attempts, as it starts) would
    // push the lit spells under the fold.
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
        preGame != nullptr && preGame->IsOpen() && !preGame->IsBusy()) {
        preGame->ScrollIntoSight(preGame->GetHeroSpellButtons().GetNode());
    }
}

// Tells whether the player can see the whole of an element: its box in screen pixels has to lie
// within the screen and within each enabled mask above it in the tree. Without a rectangle or a
// camera nothing can be measured, and the answer is false. The element's own mask is not asked, as
// the walk starts at its parent.
bool WorldFtueTutorialManager::IsWholeInSight(const Node& node) const {
    const RectTransform* rect = node.FindRect();
    const engine::Camera* camera = menuSystems.menuCanvas.uiCamera.Get();
    if (rect == nullptr || camera == nullptr) {
        return false;
    }
    // A pixel's rounding at an edge is not a fault.
    constexpr float kSlack = 2;
    const auto pixelsOf = [camera](const RectTransform& of) {
        // Starting from the largest and the lowest float lets the first corner replace both. It
        // has to be lowest() and not min(), which for a float is the smallest positive value: an
        // element wholly at negative pixels would then get a wrong upper edge.
        Vector2 low(std::numeric_limits<float>::max());
        Vector2 high(std::numeric_limits<float>::lowest());
        // Going over the corners with min and max gives an upright box around the element, even if
        // it is rotated or mirrored and its corners come in another order.
        for (const Vector3& corner : of.WorldCorners()) {
            const Vector2 pixel(camera->WorldToScreenPoint(corner));
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
        return Rect::FromMinMax(low, high);
    };
    const auto within = [](const Rect& inner, const Rect& outer) {
        // On a screen 1080 pixels wide, a right edge at 1081.5 still passes because the limit is
        // 1082, while 1083 fails. On the left, -2 passes and -3 fails.
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
               inner.Max().y <= outer.Max().y + kSlack;
    };
    const Rect seen = pixelsOf(*rect);
    const Rect screen = Rect::FromMinMax(
        {0, 0}, {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    if (!within(seen, screen)) {
        return false;
    }
    // Scroll areas can be nested, and an element may fit the inner one while the outer one cuts it
    // off, so the walk goes on up to the root. A disabled mask cuts nothing off and is passed
    // over, as is one without a rectangle to measure.
    for (const Node* around = node.Parent(); around != nullptr; around = around->Parent()) {
        const engine::RectMask* mask = around->GetComponent<engine::RectMask>();
        if (mask != nullptr && mask->IsEnabled() && around->FindRect() != nullptr &&
            !within(seen, pixelsOf(*around->FindRect()))) {
            return false;
        }
    }
    return true;
}

bool WorldFtueTutorialManager::IsHeroProfileOpen() const {
    const HeroProfileMenu* profile = menuSystems.GetHeroProfileMenu(false);
    return profile != nullptr && profile->IsOpen();
}

// True also means that the view exists. UpdateHeroTutorial relies on this and uses the view right
// after the test without checking the pointer again.
bool WorldFtueTutorialManager::IsSpellSlotViewOpen() const {
    const SpellSlotEquipAndCraftView* view = menuSystems.GetSpellSlotEquipAndCraftView(false);
    return view != nullptr && view->IsOpen();
}

bool WorldFtueTutorialManager::IsPreGameOpen() const {
    const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
    return preGame != nullptr && preGame->IsOpen();
}

bool WorldFtueTutorialManager::IsGuildRaidMenuOpen() const {
    const GuildRaidMenu* raid = menuSystems.GetGuildRaidMenu(false);
    return raid != nullptr && raid->IsOpen();
}

bool WorldFtueTutorialManager::IsPostGameOpen() const {
    const PostGameMenu* postGame = menuSystems.GetPostGameMenu(false);
    return postGame != nullptr && postGame->IsOpen();
}

bool WorldFtueTutorialManager::IsDownloadPopupOpen() const {
    const DownloadPopup* popup = menuSystems.GetDownloadPopup(false);
    return popup != nullptr && popup->IsOpen();
}

bool WorldFtueTutorialManager::IsBountyOverviewMenuOpen() const {
    const BountyOverviewMenu* menu = menuSystems.GetBountyOverviewMenu(false);
    return menu != nullptr && menu->IsOpen();
}

bool WorldFtueTutorialManager::IsTreasureCavesOverviewMenuOpen() const {
    const TreasureCavesOverviewMenu* menu = menuSystems.GetTreasureCavesOverviewMenu(false);
    return menu != nullptr && menu->IsOpen();
}

// Serves the lock lesson on both overview screens; the state decides whether the bounties or the
// treasure caves are asked. If that menu is missing, or shows no element with a lock, there is
// nothing to point at and the lesson goes unmarked.
void WorldFtueTutorialManager::FollowOverviewCollectionLockTutorial() {
    const bool bounty = tutorialState == State::ShowingBountyCollectionLockTutorial;
    const BountyOverviewMenu* bounties = menuSystems.GetBountyOverviewMenu(false);
    const TreasureCavesOverviewMenu* caves = menuSystems.GetTreasureCavesOverviewMenu(false);
    const CollectionLockTutorialUtility* locks = nullptr;
    if (bounty && bounties != nullptr) {
        locks = &bounties->GetCollectionLockTutorialUtility();
    } else if (!bounty && caves != nullptr) {
        locks = &caves->GetCollectionLockTutorialUtility();
    }
    const engine::RectTransform* element = locks != nullptr ? locks->ElementWithLock() : nullptr;
    if (element == nullptr) {
        DestroyCurrentTutorial();
        return;
    }
    if (currentTutorial) {
        currentTutorial->SetHighlightPositionFromRectTransform(*element);
    }
    // An element was found, so locks is not null here, and with bounty set neither is bounties,
    // from which locks was taken. The uses below depend on the early return above.
    if (Suppressed() || locks->IsUnlocked()) {
        CompleteCurrentTutorial();
        Mark(FtueStep::PreGameCollectionLockShown);
        Mark(FtueStep::PreGameCollectionLockUnlockedShown);
        return;
    }
    // Only the bounty screen has this case: once its bounties have gone, the locked element no
    // longer leads anywhere, and the lesson is dropped without a mark.
    if (bounty && !bounties->HasBounties()) {
        DestroyCurrentTutorial();
    }
}

bool WorldFtueTutorialManager::IsPvpMenuOpen() const {
    const PvpMenu* menu = menuSystems.GetPvpMenu(false);
    return menu != nullptr && menu->IsOpen();
}

// The picker is a part of the pre-game screen, so both have to be open. This is what completes the
// second part of the treasure and rainbow event lessons.
bool WorldFtueTutorialManager::IsUnitPickerShown() const {
    const PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
    return preGame != nullptr && preGame->IsOpen() && preGame->GetUnitSelector().GetUnitSelectMenu().IsOpen();
}

}  // namespace grix
