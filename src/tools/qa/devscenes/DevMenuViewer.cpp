/*
 * Shows one screen, chosen by `menu`, as soon as the component is created. The plain screens come
 * from the menu systems and get an id or a record to show. The two post-battle cases instead build
 * a battle result by hand: an encounter over an empty level and a bare location, round values made
 * from that encounter in WonRound, then ShowPostGame. The encounter points at the level and the
 * location without owning them, so this component holds them, one pair at a time.
 */
#include "tools/qa/devscenes/DevMenuViewer.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progression/Globals.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kCannedScoreItem = "currency_treasurecaves_common";
// The crusade result uses it twice: enemies with this id are dropped from the copied crusade, and
// the ClaimBox event names it, so both places have to agree.
constexpr const char* kClaimedUnit = "unit_undead";

}  // namespace

DevMenuViewer::DevMenuViewer() = default;
// Defined here, where Level and LocationConfig are complete types: the header only declares them,
// and a unique_ptr can't delete an incomplete type.
DevMenuViewer::~DevMenuViewer() = default;

void DevMenuViewer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, menu, bountyProgressId, treasureCaveId, crusadeProgressId);
}

void DevMenuViewer::OnCreate() {
    Globals& root = *Globals::Get(true, true, false);
    MenuSystems& menus = *root.menuSystems;
    switch (menu) {
        case Menu::BountyMenu:
            // A getter that gives null skips its screen without a message; the same holds for the
            // other screens below.
            if (BountyMenu2* bounty = menus.GetBountyMenu()) {
                bounty->Show(bountyProgressId, [] {});
            }
            break;
        case Menu::TreasureCaves:
            if (TreasureCavesMenu* caves = menus.GetTreasureCavesMenu()) {
                caves->Show(treasureCaveId, [] {});
            }
            break;
        case Menu::TreasureCavesPost:
            ShowPostGame(CannedTreasureCavesResult(root), root);
            break;
        case Menu::CrusadeMenu: {
            const auto& crusades = root.gameConfig->crusades->crusades;
            // Checked first because begin() of an empty container must not be dereferenced.
            if (crusades.empty()) {
                GrixLogger::LogError("The content has no crusade to show");
                break;
            }
            // The live screen takes the first crusade of the content; crusadeProgressId is read
            // only by CannedCrusadeResult.
            const std::shared_ptr<CrusadeProgressionData> crusade =
                root.userProgressionData->crusades.GetCrusade(crusades.begin()->first, true);
            if (CrusadeMenu* screen = menus.GetCrusadeMenu(); screen != nullptr && crusade != nullptr) {
                screen->Show([] {}, crusade);
            }
            break;
        }
        case Menu::CrusadeMenuPost:
            ShowPostGame(CannedCrusadeResult(root), root);
            break;
        case Menu::Store:
            if (MainNavigationMenus* navigation = menus.MainNavigationMenus()) {
                navigation->ToStore();
            }
            break;
    }
}

// A null result, which CannedCrusadeResult gives when it finds no crusade record, ends here before
// the post-game menu is asked for.
void DevMenuViewer::ShowPostGame(std::shared_ptr<GameEndData> result, Globals& root) {
    PostGameMenu* postGame = result != nullptr ? root.menuSystems->GetPostGameMenu() : nullptr;
    if (postGame == nullptr) {
        return;
    }
    // The callbacks do nothing, so a retry or replay chosen in the menu starts no battle from
    // here.
    postGame->ShowCampaign(std::move(result), false,
                           {.onRetryCallback = [] {},
                            .onContinueCallback = [] {},
                            .onNavigateCallback = [] {},
                            .onReplayCallback = [] {}});
}

// The encounter has to carry its level, location and mode data before the call, because
// GameRoundValues is constructed from it here. The replay flag and the end reason are set
// afterwards, so that constructor sees neither.
std::shared_ptr<GameEndData> DevMenuViewer::WonRound(Globals& root, const std::shared_ptr<Encounter>& encounter) {
    auto context =
        std::make_shared<StartEncounterContext>("0", 0, 0, engine::DeviceClock::LocalNow().Date(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    auto result = std::make_shared<GameEndData>();
    result->gameRoundValues =
        GameRoundValues(context, encounter, *root.universe, *root.userProgressionData, *root.gameConfig);
    result->gameRoundValues.replay = true;
    result->endReason = GameEndData::LevelEndReason::Win;
    return result;
}

std::shared_ptr<GameEndData> DevMenuViewer::CannedTreasureCavesResult(Globals& root) {
    // Replacing the member frees the level of an earlier canned result, so that result must no
    // longer be in use.
    emptyLevel = std::make_unique<Level>();
    auto encounter = std::make_shared<Encounter>(nullptr, emptyLevel.get(), 0);
    auto caves = std::make_shared<TreasureCavesEncounter>();
    caves->lootToScoreFactor = 1;
    caves->treasureCaveProgressId = treasureCaveId;
    auto battle = std::make_shared<TreasureCavesBattleConfig>();
    // The three scores add up to 10 + 20 + 0 = 30, which is 20 short of the target of 50 set
    // below.
    battle->state.scoreFromSmallUrn = 10;
    battle->state.scoreFromMediumUrn = 20;
    battle->state.scoreFromLargeUrn = 0;
    battle->scoreItemIds = {kCannedScoreItem};
    battle->targetScore = 50;
    battle->smallUrnScore = 3;
    battle->mediumUrnScore = 6;
    battle->largeUrnScore = 10;
    // This move leaves `battle` null, and the next one `caves`, so their fields have to be filled
    // above.
    caves->battleConfig = std::move(battle);
    encounter->treasureCavesEncounter = std::move(caves);

    // The battle configuration is made for the round's place, so the place comes first.
    location = std::make_unique<LocationConfig>();
    location->type = LocationType::TreasureCaves;
    encounter->location = location.get();
    std::shared_ptr<GameEndData> result = WonRound(root, encounter);
    return result;
}

std::shared_ptr<GameEndData> DevMenuViewer::CannedCrusadeResult(Globals& root) {
    const UserProgressionData& record = *root.userProgressionData;
    const std::shared_ptr<CrusadeProgressionData> own = record.crusades.GetCrusade(crusadeProgressId, true);
    if (own == nullptr) {
        return nullptr;
    }
    // The view leaves the player's crusade as it is: what it drops, it drops from a copy.
    auto crusade = std::make_shared<CrusadeProgressionData>(*own);
    // Has to come before the CrusadeEncounter is built from the copy, or the encounter would be
    // made with the claimed unit still among the enemies.
    std::erase_if(crusade->enemies,
                  [](const CrusadePersistentUnitData& enemy) { return enemy.unitId == kClaimedUnit; });

    emptyLevel = std::make_unique<Level>();
    auto encounter = std::make_shared<Encounter>(nullptr, emptyLevel.get(), 0);
    // These come from the player's real record, so they vary with it, unlike the fixed unit names
    // in the events below.
    const std::vector<UnitConfig> unlocked = UnitConfigFactory::CreateAllFromProgression(
        record, *root.gameConfig, root.gameConfig->standardLocations.crusade);
    encounter->crusade = std::make_shared<CrusadeEncounter>(*crusade, *root.universe, *root.gameConfig, unlocked);

    // The battle configuration is made for the round's place, so the place comes first.
    location = std::make_unique<LocationConfig>();
    location->type = LocationType::Crusade;
    encounter->location = location.get();
    std::shared_ptr<GameEndData> result = WonRound(root, encounter);
    // The events go into the configuration that WonRound has just had made from the encounter, so
    // they can't be added earlier. Without a crusade part the result is returned with no events.
    if (const std::shared_ptr<CrusadeBattleConfig>& battle = result->gameRoundValues.battleConfig->crusade) {
        battle->state.events.push_back(
            {.type = CrusadeGameRoundEventType::SacrificeUnits, .units = {"unit_frog", "unit_gloson"}});
        battle->state.events.push_back({.type = CrusadeGameRoundEventType::ClaimBox, .units = {kClaimedUnit}});
    }
    return result;
}

}  // namespace grix
