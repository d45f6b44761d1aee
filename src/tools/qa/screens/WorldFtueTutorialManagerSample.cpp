#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/settings/Locks.h"
#include "content/store/Product.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

/// A director of the sample's own over the running client and the campaign map, showing one tutorial as the world
/// menu's would, and standing for it on the stack: open while its popup is. The world menu's own director is held
/// back meanwhile, so that the picture shows the one popup a player sees: what it showed goes, and the tutorials stay
/// held back for it until the sample closes. Each frame the sample's director places the highlights that name the
/// shell's buttons, and those that follow the map's next location, as the world menu's does in its cycle. Closing it
/// leaves the map.
class DirectorTutorialView : public Component, public IMenuView {
public:
    void Close() override {
        if (director) {
            director->DestroyCurrentTutorial();
            director->Close();
        }
        followsNextLocation = false;
        followsPlace = nullptr;
        if (viewSemaphore != nullptr) {
            viewSemaphore->Release();
            viewSemaphore = nullptr;
        }
        map = nullptr;
        if (shell != nullptr) {
            // As the director's completion does, for a tutorial that kept the map's pointers to its own location.
            shell->HideAllLocationPointersExceptForLocation(nullptr);
            shell->Close();
        }
        if (topBar != nullptr) {
            topBar->Close();
        }
        SampleMapScene::Leave();
        if (settings != nullptr) {
            settings->SetDisableTutorials(heldBack);
            settings = nullptr;
        }
        if (tutorialQuest) {
            tutorialQuest->timesClaimed = tutorialQuestClaims;
            tutorialQuest.reset();
        }
        if (offer != nullptr) {
            offer->Close();
            offer = nullptr;
        }
        if (ProductProgressionData* progress =
                store != nullptr ? store->GetProductProgression(offerProduct) : nullptr) {
            progress->SetNumActivations(offerActivations);
        }
        store = nullptr;
        offerProduct.reset();
        GetNode().Destroy();
    }
    bool IsOpen() const override {
        const BasicPopupContainer* popup = director ? director->GetCurrentTutorial() : nullptr;
        return popup != nullptr && popup->IsOpen();
    }

    std::unique_ptr<WorldFtueTutorialManager> director;
    WorldMap* map = nullptr;
    WorldMenu* shell = nullptr;
    TopBar* topBar = nullptr;
    Settings* settings = nullptr;
    /// Whether the tutorials were held back before the sample.
    bool heldBack = false;
    /// The highlight follows the map's next location marker.
    bool followsNextLocation = false;
    /// The place whose marker the highlight follows, as the director's map lessons place it each frame; none for no
    /// place.
    const LocationConfig* followsPlace = nullptr;
    /// The shared view lock, held while the sample stands, when it holds it.
    ViewSemaphore* viewSemaphore = nullptr;
    /// The daily quest of the top bar's own tutorial, taken as claimed while the director's shows: earlier screens
    /// finish it for the shared player, which a new player at these steps has not done.
    std::shared_ptr<QuestProgressionData> tutorialQuest;
    int tutorialQuestClaims = 0;
    /// The offer popup that the tutorial stands over, when it has one; closed with the sample.
    SpecialOfferPopup* offer = nullptr;
    /// The offer, taken as not yet bought while the sample stands, and the purchases that its record held before.
    StoreProgressionData* store = nullptr;
    std::shared_ptr<const Product> offerProduct;
    int offerActivations = 0;

protected:
    void OnFrame() override {
        if (!director) {
            return;
        }
        director->UpdateTutorialHighlights();
        if (followsNextLocation && map != nullptr) {
            director->SetHighlightPosition(map->GetNextLocationMarker());
        }
        if (followsPlace != nullptr) {
            director->SetHighlightPosition(followsPlace);
        }
    }
};

/// The shell over the map with the top bar, and the director showing one of its tutorials from the catalogue, over
/// what `under` shows once the shell stands.
IMenuView& ShowOnShell(ScreenSampleContext& context, State state, const MetaTutorial* tutorial,
                       const std::string& popupId, bool store,
                       const std::function<void(DirectorTutorialView&)>& under = {}) {
    if (tutorial == nullptr) {
        throw std::runtime_error("the catalogue has no tutorial " + popupId);
    }
    Settings& settings = Required(context.client.settings);
    const bool heldBack = settings.IsSuppressingTutorials();
    // The world menu's director shows nothing while the sample stands for it.
    settings.SetDisableTutorials(true);
    // The live events that the player's progress opens announce themselves over the map, each behind the shared view
    // lock: held from before the map's first frame while the sample stands, they wait, whichever of them the samples
    // before have had announced.
    const bool held = context.menus.viewSemaphore.Lock();
    WorldMap& map = SampleMapScene::Load();
    WorldMenu& shell = *context.menus.WorldMenu();
    if (WorldFtueTutorialManager* gameDirector = shell.GetWorldFtueTutorialManager()) {
        gameDirector->DestroyCurrentTutorial();
    }
    shell.Show(nullptr);
    shell.ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    context.menus.TopBar()->Show();
    if (store) {
        shell.ShowStore({}, true);
    }
    auto& view = Node::Create("DirectorTutorialSample", context.menus.menuCanvas.safeCanvas.Get())
                     .AddComponent<DirectorTutorialView>();
    view.director = std::make_unique<WorldFtueTutorialManager>(
        context.menus, context.progression.universe, context.content, context.progression,
        Required(context.menus.menuReference.settings), context.menus.menuSetup, nullptr, &map);
    const QuestInstancePtr& quest =
        context.progression.userProgressionData.quests.standardQuests.dailyQuestTutorialQuest;
    if (quest != nullptr && quest->progress != nullptr) {
        view.tutorialQuest = quest->progress;
        view.tutorialQuestClaims =
            std::exchange(view.tutorialQuest->timesClaimed, std::max(1, view.tutorialQuest->timesClaimed));
    }
    view.settings = &settings;
    view.heldBack = heldBack;
    view.viewSemaphore = held ? &context.menus.viewSemaphore : nullptr;
    view.map = &map;
    view.shell = &shell;
    view.topBar = context.menus.TopBar();
    view.director->SetNamedAnchor("store-button", &shell.storeButton->GetNode());
    view.director->SetNamedAnchor("team-button", &shell.teamButton->GetNode());
    view.director->SetNamedAnchor("play-button", &shell.playButton->GetNode());
    view.director->Show(&map);
    if (under) {
        under(view);
    }
    // Let through for the sample's own popup alone: no frame runs before they are held back again.
    settings.SetDisableTutorials(false);
    view.director->ShowTutorial(state, tutorial, popupId, [&view] { view.director->CompleteCurrentTutorial(); });
    settings.SetDisableTutorials(true);
    if (state == State::ShowingNextLocationTutorial) {
        view.followsNextLocation = true;
        if (LocationMarkerHolder* next = map.GetNextLocationMarker()) {
            if (LocationMarker* marker = next->locationMarker.Get()) {
                marker->SetTutorialHighlighted(true);
            }
            // As the director does when it opens this tutorial.
            map.BringIntoView(next);
        }
    }
    if (store) {
        // As the store does when it opens on this tutorial.
        StoreMenu::PopulateIfOpen();
        QaClient::StepSeconds(0.5f);
        if (StoreMenu* storeMenu = context.menus.GetStoreMenu(false)) {
            storeMenu->FocusOnProductGroup(StoreMenu::ProductGroup::FreeChest, false);
        }
    }
    if (!view.IsOpen()) {
        view.Close();
        throw std::runtime_error("the director's tutorial " + popupId + " did not open");
    }
    return view;
}

const MetaTutorial* Designed(ScreenSampleContext& context, LazyAsset<MetaTutorial> MetaTutorials::* tutorial) {
    const MetaTutorials& tutorials = Required(context.progression.universe.GetMetaTutorials().Get());
    return (tutorials.*tutorial).Get();
}

/// A new creature has joined: the only way on is the team button, which the spotlight and the arrow point at. The
/// chest's creatures stand in the campaign's line-up, one of each colour, as the first chest and battles leave them.
const ScreenSampleRegistration collection({.name = "WorldFtueTutorialManager.Collection",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               SampleData::GiveDuelLineup(context, GameMode::Campaign);
                                               return ShowOnShell(
                                                   context, State::ShowingCollectionTutorial,
                                                   Designed(context, &MetaTutorials::goToCollectionTutorial),
                                                   "map_collection", false);
                                           },
                                           .settleSeconds = 4});

/// The free chest is unlocked: the store button is the only way on.
const ScreenSampleRegistration freeChestOnMap({.name = "WorldFtueTutorialManager.FreeChestOnMap",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   return ShowOnShell(
                                                       context, State::ShowingGoToFreeChestTutorial,
                                                       Designed(context, &MetaTutorials::goToFreeChestTutorial),
                                                       "map_free_chest", false);
                                               },
                                               .settleSeconds = 4});

/// In the store, the guide explains the free chest that waits there.
const ScreenSampleRegistration freeChestInStore({.name = "WorldFtueTutorialManager.FreeChestInStore",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     SampleData::UnlockFreeChests(context);
                                                     return ShowOnShell(
                                                         context, State::ShowingFreeChestTutorial,
                                                         Designed(context, &MetaTutorials::freeChestTutorial),
                                                         "store_purchase_free_chest", true);
                                                 },
                                                 .settleSeconds = 4});

/// Pointing at the next battle of the campaign.
const ScreenSampleRegistration nextLocation({.name = "WorldFtueTutorialManager.NextLocation",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 return ShowOnShell(
                                                     context, State::ShowingNextLocationTutorial,
                                                     Designed(context, &MetaTutorials::locationMarkerTutorial1),
                                                     "map_next_location_tutorial", false);
                                             },
                                             .settleSeconds = 4});

/// Pointing at the second battle, once the first is won, as a new player sees it back from the first battle: the hand
/// beside the place, clear of its name.
const ScreenSampleRegistration nextLocationSecondPlace(
    {.name = "WorldFtueTutorialManager.NextLocation.SecondPlace",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::WinPlaces(context, {&SampleData::Location(context, "world1_ms_0010")});
         return ShowOnShell(context, State::ShowingNextLocationTutorial,
                            Designed(context, &MetaTutorials::locationMarkerTutorial1), "map_next_location_tutorial",
                            false);
     },
     .settleSeconds = 4});

/// Past the first battles, a reminder of the next battle that leaves the whole map to the player.
const ScreenSampleRegistration nextLocationReminder({.name = "WorldFtueTutorialManager.NextLocationReminder",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         return ShowOnShell(
                                                             context, State::ShowingNextLocationTutorial,
                                                             Designed(context, &MetaTutorials::locationMarkerTutorial2),
                                                             "map_next_location_tutorial", false);
                                                     },
                                                     .settleSeconds = 4});

/// The first world won and its message told, as on the way back from its boss, and the hero at the level that opens
/// heroic battles, with the heroic battles' place's first battle won too when `firstWon`: the director's lesson of
/// that place shown over the map, its light on the place.
IMenuView& ShowAtTheHeroicPlace(ScreenSampleContext& context, bool firstWon, State state, const MetaTutorial* lesson,
                                const std::string& popupId) {
    const LockConfig& heroic = Required(context.content.locks).heroicUnlock;
    const LocationConfig* place = context.content.standardLocations.heroicTutorial;
    std::vector<const LocationConfig*> won = SampleData::CampaignUpTo(context, heroic);
    if (firstWon) {
        won.push_back(place);
    }
    SampleData::WinPlaces(context, won);
    const std::vector<FtueStep>& worldsTold = context.progression.universe.worldCompletedFtueSteps;
    if (!worldsTold.empty()) {
        context.progression.ftueProgression->SetStepCompleted(worldsTold.front(), true);
    }
    SampleData::RaiseHeroLevel(context, heroic.minHeroLevel);
    IMenuView& shown = ShowOnShell(context, state, lesson, popupId, false);
    auto& view = static_cast<DirectorTutorialView&>(shown);
    view.director->HighlightLocation(place, 0);
    view.followsPlace = place;
    return view;
}

/// The heroic battles' place, its first battle won once the first world's boss is beaten and the heroic battles are
/// open: the map points at the place, whose tap opens its heroic battle.
const ScreenSampleRegistration heroicLevel({.name = "WorldFtueTutorialManager.HeroicLevel",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                return ShowAtTheHeroicPlace(
                                                    context, true, State::ShowingPlayHeroicLevelTutorial,
                                                    Designed(context, &MetaTutorials::heroicLevelTutorial),
                                                    "map_heroic_level");
                                            },
                                            .settleSeconds = 4});

/// The hero at the level that opens heroic battles, the first world won: the map's progress lesson points at the
/// heroic battles' place, whose first battle, won, opens its heroic one.
const ScreenSampleRegistration heroicHarbour(
    {.name = "WorldFtueTutorialManager.HeroicHarbour",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const LocationConfig* place = context.content.standardLocations.heroicTutorial;
         const Unlocks& unlocks = Required(context.progression.universe.GetUnlocks());
         const auto entry = std::ranges::find_if(unlocks.progressTutorials, [place](const TutorialLocation& each) {
             return place != nullptr && each.location != nullptr && each.location->id == place->id;
         });
         if (entry == unlocks.progressTutorials.end()) {
             throw std::runtime_error("no progress tutorial leads to the heroic battles' place");
         }
         return ShowAtTheHeroicPlace(context, false, State::ShowingLocationTutorial, entry->popup.Get(),
                                     entry->tutorialPopupId);
     },
     .settleSeconds = 4});

/// The hero at the level that opens the treasure caves, the first of the game modes: the map points at Play, which
/// leads to them.
const ScreenSampleRegistration gameModesOnMap({.name = "WorldFtueTutorialManager.GameModesOnMap",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   const LocationConfig& caves =
                                                       Required(context.content.standardLocations.treasureCaves);
                                                   if (caves.unlockCriteria) {
                                                       SampleData::RaiseHeroLevel(context,
                                                                                  caves.unlockCriteria->minHeroLevel);
                                                   }
                                                   return ShowOnShell(context, State::ShowingGmsIntroOnMap,
                                                                      Designed(context, &MetaTutorials::gmsIntroOnMap),
                                                                      "map_gms_1", false);
                                               },
                                               .settleSeconds = 4});

/// The message of a world won, before its celebration.
const ScreenSampleRegistration worldCompleted(
    {.name = "WorldFtueTutorialManager.WorldCompleted",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         // Every place of the first world won, as its last win brings this lesson.
         const LocationConfig& first = SampleData::Location(context);
         std::vector<const LocationConfig*> world;
         for (const LocationConfig* place = &first; place != nullptr && place->world == first.world;
              place = place->GetNextMainStoryLocation()) {
             world.push_back(place);
         }
         SampleData::WinPlaces(context, world);
         // The world's end is marked told as the director starts to tell it: the world menu's own, held back, would
         // otherwise tell it on the map's first frame, and at once go on to the celebration behind this message.
         const std::vector<FtueStep>& worldsTold = context.progression.universe.worldCompletedFtueSteps;
         if (!worldsTold.empty()) {
             context.progression.ftueProgression->SetStepCompleted(worldsTold.front(), true);
         }
         return ShowOnShell(context, State::ShowingWorldCompletedTutorial,
                            &Required(context.progression.universe.worldCompletedTutorials.at(0).Get()),
                            "map_world1_completed", false);
     },
     .settleSeconds = 4});

/// The message of the last world won, which no world follows, over that world's end. The samples' player stays in the
/// first world for the samples after this one: the message and the map's look of the world are the content's alone.
const ScreenSampleRegistration lastWorldCompleted(
    {.name = "WorldFtueTutorialManager.LastWorldCompleted",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::vector<FtueStep>& worldsTold = context.progression.universe.worldCompletedFtueSteps;
         const std::vector<const LocationConfig*>& ends = context.content.standardLocations.endOfWorld;
         if (worldsTold.empty() || ends.empty() || ends.size() < worldsTold.size()) {
             throw std::runtime_error("the sample content tells no world's end");
         }
         const size_t last = worldsTold.size() - 1;
         // Every world's end told, the last one as the director marks it when it starts to tell it.
         for (const FtueStep step : worldsTold) {
             context.progression.ftueProgression->SetStepCompleted(step, true);
         }
         auto& view = static_cast<DirectorTutorialView&>(
             ShowOnShell(context, State::ShowingWorldCompletedTutorial,
                         &Required(context.progression.universe.worldCompletedTutorials.at(last).Get()),
                         "map_world" + std::to_string(last + 1) + "_completed", false));
         view.map->FocusLocation(Required(ends[last]).id, 0, 0);
         return view;
     },
     .settleSeconds = 4});

/// The hero come to the level that opens the treasure caves: the map offers a first pile of ability dust, and the guide
/// tells what it is for. The offer has no close: it is taken for nothing.
const ScreenSampleRegistration dustOffer(
    {.name = "WorldFtueTutorialManager.DustOffer",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const LocationConfig& caves = Required(context.content.standardLocations.treasureCaves);
         if (caves.unlockCriteria) {
             SampleData::RaiseHeroLevel(context, caves.unlockCriteria->minHeroLevel);
         }
         // The samples' player has taken the offer on reaching the level; it stands here as it did before.
         const std::shared_ptr<const Product>& product = context.content.standardProducts.abilityDustSpecialOffer;
         StoreProgressionData& store = context.progression.userProgressionData.store;
         ProductProgressionData* progress = store.GetProductProgression(product);
         const int activations = progress != nullptr ? progress->GetNumActivations() : 0;
         if (progress != nullptr) {
             progress->SetNumActivations(0);
         }
         // As the director shows it, before this tutorial.
         const auto offer = [&context, &product, &store, activations](DirectorTutorialView& view) {
             SpecialOfferPopup& popup = Required(context.menus.GetSpecialOfferPopup());
             popup.Show(product, nullptr, "WorldMap", {}, {}, false, true, true);
             view.offer = &popup;
             view.store = &store;
             view.offerProduct = product;
             view.offerActivations = activations;
         };
         return ShowOnShell(context, State::ShowingAbilityDustSpecialOffer,
                            Designed(context, &MetaTutorials::abilityDustSpecialOfferTutorial),
                            "ability_dust_special_offer", false, offer);
     },
     .settleSeconds = 4});

/// A rainbow rift come while the camera looks elsewhere: the light on the rift's pointer at the screen's edge, the
/// only pointer left, which leads to its place.
const ScreenSampleRegistration riftOffTheScreen(
    {.name = "WorldFtueTutorialManager.RiftOffTheScreen",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheEvents(context);
         // The world's end was told when it was won, and the rift's announcement read as it came.
         context.progression.ftueProgression->SetStepCompleted(FtueStep::ShownEndOfWorld1Message, true);
         const std::shared_ptr<LiveEventProgressionData> rift = SampleData::RunningRainbowEvent(context);
         context.progression.liveEventsProgression->SetPopupShown(rift.get(), true);
         auto& view = static_cast<DirectorTutorialView&>(ShowOnShell(
             context, State::ShowingRainbowAppearedOnMapTutorial,
             Designed(context, &MetaTutorials::rainbowAppearedOnMapTutorial), "rainbow_appeard_on_map", false));
         view.map->FocusLocation("world1_ms_0010", 0.5f, 0);
         // As the director does when it opens this tutorial, once the shell has placed the pointers.
         const LocationConfig* place = rift != nullptr ? rift->location : nullptr;
         view.shell->HideAllLocationPointersExceptForLocation(place);
         QaClient::StepSeconds(0.2f);
         const Vector3 anchor = view.shell->GetLocationPointerHighlightAnchorPos(place);
         Required(view.director->GetCurrentTutorial()).SetHighlightPositionWorldSpace({anchor.x, anchor.y});
         return view;
     },
     .settleSeconds = 4});

/// The rift's news read: the light on its place, the only one the player may tap, which opens its pre-game screen.
const ScreenSampleRegistration atTheRift({.name = "WorldFtueTutorialManager.AtTheRift",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              SampleData::ReachTheEvents(context);
                                              context.progression.ftueProgression->SetStepCompleted(
                                                  FtueStep::ShownEndOfWorld1Message, true);
                                              const std::shared_ptr<LiveEventProgressionData> rift =
                                                  SampleData::RunningRainbowEvent(context);
                                              context.progression.liveEventsProgression->SetPopupShown(rift.get(),
                                                                                                       true);
                                              auto& view = static_cast<DirectorTutorialView&>(ShowOnShell(
                                                  context, State::ShowingAtRainbowEventLocationTutorial,
                                                  Designed(context, &MetaTutorials::atRainbowEventLocationTutorial),
                                                  "map_at_rainbow_event_location_tutorial", false));
                                              // As the director does when it opens this tutorial and on each frame
                                              // after.
                                              const LocationConfig* place = rift != nullptr ? rift->location : nullptr;
                                              view.director->HighlightLocation(place, 0);
                                              QaClient::StepSeconds(0.2f);
                                              view.director->SetHighlightPosition(place);
                                              return view;
                                          },
                                          .settleSeconds = 4});

}  // namespace
}  // namespace grix
