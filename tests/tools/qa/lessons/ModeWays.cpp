#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/settings/Locks.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/render/Screen.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"

namespace grix::lessons {
namespace {

/// The heroic battle of the heroic battles' place won, as the developers' shortcut plays it: started and ended on the
/// device and sent to the back end, whose answer the client waits for.
void WinTheHeroicBattle(ScreenSampleContext& context) {
    const LocationConfig& place = Required(context.content.standardLocations.heroicTutorial);
    constexpr int kHeroic = 1;
    std::optional<MaybeError> outcome;
    const bool started = context.progression.encounterProgression->CheatMainStoryEncounter(
        &place, kHeroic, [&outcome](MaybeError error) { outcome = std::move(error); }, true, true, false);
    if (!started || !QaClient::StepUntil([&outcome] { return outcome.has_value(); }, kPatience) || *outcome ||
        !context.progression.userProgressionData.locations.HasCompletedEncounterOnce(&place, kHeroic)) {
        throw std::runtime_error("the heroic battle of " + place.id + " was not won");
    }
}

/// Some coins of every treasure cave's store, which its digs find.
void CaveCoins(ScreenSampleContext& context) {
    for (const auto& [rarity, store] : ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity) {
        SampleData::GiveAtLeast(context, GameModeStorePopup::GetCurrency(store, 0, context.content), 10);
    }
}

/// The popups that the game shows by itself over the map on arrival, such as a live event's announcement, closed by the
/// back key as a player does before going on: one press a second, until none has stood for a few seconds.
void CloseWhatShowsByItself(QaClient& client) {
    const auto popupStands = [&client] {
        const std::vector<ModalManager::LayerStack>& stack = client.Menus().modalManager.Stack();
        return !stack.empty() && stack.back().group == ModalGroup::Popups && stack.back().modal.Get() != nullptr &&
               stack.back().modal->IsOpen(false);
    };
    for (int press = 0; press < 8; ++press) {
        if (!QaClient::StepUntil(popupStands, 3)) {
            return;
        }
        QaClient::StepSeconds(1);
        ScreenTour::PressBack();
    }
}

/// A player's tap on the element of that name, shown on the screen, once the screen is open and the element takes the
/// tap, scrolled into view; empty when it was made, else what stood in its way.
template <class Screen>
std::string TapOnTheScreen(Screen* (MenuSystems::*screen)(bool), QaClient& client, std::string_view element,
                           std::string_view what) {
    Screen* shown = nullptr;
    const bool tapped = QaClient::StepUntil(
        [&] {
            shown = (client.Menus().*screen)(false);
            return shown != nullptr && shown->IsOpen() && OnScreen::Tap(OnScreen::FindShown(shown->GetNode(), element));
        },
        kPatience);
    if (tapped) {
        return "";
    }
    if (shown == nullptr || !shown->IsOpen()) {
        return fmt::format("{} did not open over {}", what, OnScreen::OpenScreens(client.Menus()));
    }
    return fmt::format("{} shows no {} to tap", what, element);
}

/// The line-up's draft that a crusade's Start opens, each of its cards picked by a tap on the first one's Pick, or the
/// draft tapped on when it offers none; empty once it has closed, else what stood in its way.
std::string DraftByTaps(QaClient& client) {
    UnitDraftMenu* draft = nullptr;
    if (!QaClient::StepUntil(
            [&] {
                draft = client.Menus().GetUnitDraftMenu(false);
                return draft != nullptr && draft->IsOpen();
            },
            kPatience)) {
        return "no draft opened over " + OnScreen::OpenScreens(client.Menus());
    }
    const Vector2 middle = Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    const bool drafted = QaClient::StepUntil(
        [&] {
            if (draft->IsOpen() && !OnScreen::Tap(OnScreen::FindShown(draft->GetNode(), "Pick"))) {
                ScreenTour::Tap(middle);
            }
            QaClient::StepSeconds(0.5f);
            return !draft->IsOpen();
        },
        kPatience);
    return drafted ? "" : "the draft takes no tap under " + OnScreen::OpenScreens(client.Menus());
}

/// Every place's lesson shown but `own`, and the treasure caves' lock told, as to a player who has been in the caves
/// before.
std::vector<FtueStep> TheCavesLockToldBut(FtueStep own) {
    std::vector<FtueStep> shown = AllPlacesShownBut(own);
    shown.insert(shown.end(), {FtueStep::PreGameCollectionLockShown, FtueStep::PreGameCollectionLockUnlockedShown});
    return shown;
}

/// A tap on the treasure caves' place, once what the map shows by itself on arrival has been closed.
std::string TapTheCaves(QaClient& client) {
    CloseWhatShowsByItself(client);
    return TapThePlace(client, client.Context().content.standardLocations.treasureCaves);
}

/// A tap on the common cave's Enter on the treasure caves' overview, a cave that every player may enter; empty when it
/// opened the cave's screen, else what stood in its way.
std::string EnterTheCommonCave(QaClient& client) {
    const bool entered = QaClient::StepUntil(
        [&client] {
            const TreasureCavesOverviewMenu* overview = client.Menus().GetTreasureCavesOverviewMenu(false);
            if (overview == nullptr || !overview->IsOpen()) {
                return false;
            }
            for (const TreasureCavesOverviewElement* cave :
                 overview->GetNode().GetComponentsInChildren<TreasureCavesOverviewElement>(false)) {
                if (cave->GetCave() != nullptr && cave->GetCave()->rarity == Rarity::Common) {
                    return OnScreen::Tap(OnScreen::FindShown(cave->GetNode(), "Enter"));
                }
            }
            return false;
        },
        kPatience);
    if (!entered || !QaClient::StepUntil(
                        [&client] {
                            const TreasureCavesMenu* shown = client.Menus().GetTreasureCavesMenu(false);
                            return shown != nullptr && shown->IsOpen();
                        },
                        kPatience)) {
        return "the common cave did not open over " + OnScreen::OpenScreens(client.Menus());
    }
    return "";
}

/// A way to a mode's place on the map as it opens, for a player far enough for every mode, to whom the map has shown
/// every other place: the map tells of it by the lesson.
Way PlaceAsItOpens(const char* name, const char* lesson, FtueStep own) {
    return {
        .name = name, .lessons = {lesson}, .onTheMap = true, .shown = AllPlacesShownBut(own), .start = EveryModeOpen};
}

/// The lessons of the modes' places on the map and of their menus.
const WaysOf kWays{
    {
        // Each mode's place on the map, as it opens: the map points at it, and a tap there opens its screen.
        PlaceAsItOpens("the treasure caves' place", "bonusLevelTutorial1", FtueStep::TreasureCavesReached),
        // The arena's lesson on the map has a close: the player then taps the place, whose menu points at its store.
        {.name = "the arena's place",
         .lessons = {"pvpTutorial", "pvpMenuStoreTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::PvPTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 SampleData::ReadyForTheArena(context);
                 // The arena's medals, which its menu's lesson points at.
                 SampleData::GiveAtLeast(context, context.content.standardItems.pvpCurrency, 10);
             },
         .then = {[](QaClient& client) {
             return TapThePlace(client, client.Context().content.standardLocations.pvp);
         }}},
        PlaceAsItOpens("the bounties' place", "goToBountiesTutorial", FtueStep::BountiesTutorialShown),
        // The crusade's lesson waits for creatures that its lane lets in: epic ones of two elements.
        {.name = "the crusade's place",
         .lessons = {"goToCrusadeTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::CrusadeTutorialFromMapShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 SampleData::ReadyForTheCrusade(context, false);
             }},
        // A cave's coins, found by its digs: the cave's screen tells of its store, whose button opens it, and the store
        // explains its stock.
        {.name = "the treasure caves' coins",
         .lessons = {"treasureCavesCoinTutorial", "treasureCavesGameModeStoreTutorial"},
         .onTheMap = true,
         .shown = TheCavesLockToldBut(FtueStep::TreasureCavesMenuStoreTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 CaveCoins(context);
             },
         .open =
             [](QaClient& client) {
                 std::string refused = TapTheCaves(client);
                 return refused.empty() ? EnterTheCommonCave(client) : refused;
             },
         .then = {[](QaClient& client) {
             return TapOnTheScreen(&MenuSystems::GetTreasureCavesMenu, client, "Store", "the cave's screen");
         }},
         // The store's lesson stands over the buy buttons that wait for its OK, leaving in sight the store's title,
         // the coins, the tabs and the first offer's goods and what is left of them.
         .screenUnder = [](MenuSystems& menus) -> const Node* {
             const GameModeStorePopup* store = MenuOf(menus.gameModeStorePopup, false);
             return store != nullptr && store->IsOpen() ? &store->GetNode() : nullptr;
         },
         .inSight = {"Header", "Coins", "Tabs", "SectionTitle", "Items", "Stock"}},
        // The treasure caves' place, whose epic cave asks for an epic creature collected, with one collected: the
        // lesson says that the lock can be opened now, and not first that it stays locked.
        {.name = "the treasure caves' lock that opens",
         .lessons = {"treasureCavesCollectionLockUnlockableTutorial"},
         .notMet = {"treasureCavesCollectionLockTutorial", "treasureCavesCollectionLockCantUnlockTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::PreGameCollectionLockShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 CollectAnEpicCreature(context);
             },
         .open = TapTheCaves},
        // Without one: the lock is explained, and that it opens once one has been collected.
        {.name = "the treasure caves' lock that waits",
         .lessons = {"treasureCavesCollectionLockTutorial", "treasureCavesCollectionLockCantUnlockTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::PreGameCollectionLockShown),
         .start = EveryModeOpen,
         .open = TapTheCaves},
        // A crusade's own screen, entered from the crusades that the map's place opens, of a lane open to the player:
        // once its first run has begun, it explains the crusade.
        {.name = "a crusade's screen",
         .lessons = {"crusadeMenuTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::CrusadeMenuTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 // The epic crusade's lane open to the player, its collection lock opened.
                 SampleData::ReadyForTheCrusade(context);
             },
         .open =
             [](QaClient& client) {
                 CloseWhatShowsByItself(client);
                 std::string refused = TapThePlace(client, client.Context().content.standardLocations.crusade);
                 if (refused.empty()) {
                     refused = TapOnTheScreen(&MenuSystems::GetCrusadeOverviewMenu, client, "Enter", "the crusades");
                 }
                 // The crusade's run begins by its Start and the line-up's draft, after which its screen explains
                 // it.
                 if (refused.empty()) {
                     refused = TapOnTheScreen(&MenuSystems::GetCrusadeMenu, client, "StartButton", "the crusade");
                 }
                 if (refused.empty()) {
                     refused = DraftByTaps(client);
                 }
                 return refused;
             }},
        // The sunburst open, and the place won after which a player who has not yet made one is shown how: the map
        // tells of it, and its close starts the sunburst's practice battle.
        PlaceAsItOpens("the sunburst's practice", "sunburstTutorial", FtueStep::OverrideSunburstLevelCompleted),
        // The hero at the level that opens heroic battles, the first world won: the map points at the heroic battles'
        // place, and a tap there opens its first battle, whose win opens them.
        {.name = "the heroic battles as they open",
         .lessons = {"(meta_tutorial_heroic_harbour)"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::HeroicLevelPlayed),
         .start =
             [](ScreenSampleContext& context) {
                 const LockConfig& heroic = Required(context.content.locks).heroicUnlock;
                 SampleData::WinPlaces(context, SampleData::CampaignUpTo(context, heroic));
                 SampleData::RaiseHeroLevel(context, heroic.minHeroLevel);
             }},
        // The heroic battles' place, its first battle won: the map points at it, and a tap there opens its heroic
        // battle.
        {.name = "the heroic battle's place",
         .lessons = {"heroicLevelTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::HeroicLevelPlayed),
         .start = EveryModeOpen},
        // Its heroic battle won too: the map points at it again, for a raid, which its pre-game screen explains.
        {.name = "the raid's place",
         .lessons = {"raidTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::RaidTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 WinTheHeroicBattle(context);
                 SampleData::GiveAtLeast(context, context.content.standardItems.raidTicketItem, 1);
             }},
    },
    {}};

}  // namespace
}  // namespace grix::lessons
