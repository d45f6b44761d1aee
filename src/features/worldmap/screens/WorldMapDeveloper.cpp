/*
 * Turns single key presses on the world map into changes of the player record, the map's settings
 * and its popups. UpdateDeveloperKeys asks DeveloperKeysAllowed first and reads no key when the
 * answer is no. The level cheats change progress in different ways but all end in AfterLevelCheat,
 * which brings the map up to date. The reset goes through callbacks: it runs at once for an
 * anonymous account and is otherwise handed to a confirmation popup.
 */
#include "content/GameConfig.h"
#include "content/store/Recipe.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/ZTLogger.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {

namespace {

using engine::KeyCode;

constexpr int kCheatCreatureRank = 5;
constexpr int kCheatAbilityLevel = 5;
constexpr int kCheatEnergy = 35;
constexpr float kFocusAfterResetSeconds = 0.1f;

// The first name that is not empty wins, in the order of the list: with an empty pgUsername and a
// googleUsername of "Ann" the result is "Ann". With all three empty, the user id names the
// account.
std::string AccountName(const LoginUser& user) {
    for (const std::string* name : {&user.pgUsername, &user.googleUsername, &user.gameCenterUsername}) {
        if (!name->empty()) {
            return *name;
        }
    }
    return user.userId;
}

}  // namespace

bool WorldMap::DeveloperKeysAllowed() const {
    // The keys change and wipe the player record, so they need more than a keyboard: a developer build with cheats
    // on.
    Globals* globals = Globals::GetDontCreate();
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    // A null globals gives a null build, so this test also guards the uses of globals further
    // down.
    if (build == nullptr || build->buildType != BuildType::Dev || settings == nullptr || !settings->IsCheatMode()) {
        return false;
    }
    // While this menu or the replays menu below is open, no key acts on the map, so letters
    // pressed there set off no cheat.
    if (const PlayerTemplatesMenu* templates =
            globals->menuSystems ? globals->menuSystems->GetPlayerTemplatesMenu(false) : nullptr;
        templates != nullptr && templates->IsOpen()) {
        return false;
    }
    if (const PublicReplaysMenu* replays =
            globals->menuSystems ? globals->menuSystems->GetPublicReplaysMenu(false) : nullptr;
        replays != nullptr && replays->IsOpen()) {
        return false;
    }
    return globals->IsKeyboardInputEnabled();
}

void WorldMap::UpdateDeveloperKeys() {
    if (!DeveloperKeysAllowed()) {
        return;
    }
    const bool control = KeyboardInputUtil::ControlActive();
    const bool shift = KeyboardInputUtil::GetKey(KeyCode::LeftShift) || KeyboardInputUtil::GetKey(KeyCode::RightShift);
    if (KeyboardInputUtil::GetKeyDown(KeyCode::B)) {
        BuildPath();
    }
    for (const auto& [key, world] : {std::pair(KeyCode::Q, 1), std::pair(KeyCode::W, 2)}) {
        if (control && shift && KeyboardInputUtil::GetKeyDown(key) && menuSystems != nullptr) {
            if (WorldCompletedPopup* worldCompleted = menuSystems->GetWorldCompletedPopup()) {
                worldCompleted->Show(world, IsElite());
            }
        }
    }
    // The back key skips the intro, but only while it runs.
    if (FollowingDragon() && KeyboardInputUtil::BackButtonDown()) {
        FocusNextLocation();
        AbortFollowDragonOnMap();
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::F)) {
        // This rewinds the intro's clock and removes its overlay; the flight plays again only
        // while ShouldFollowDragon holds.
        RestartDragonIntro();
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::C)) {
        if (FollowingDragon()) {
            AbortFollowDragonOnMap();
        }
        // The two shift keys differ here: the right one turns summoning off, while the left one
        // picks the cheat for all levels. Left shift is tested before control, so holding both
        // cheats all levels.
        const bool summonUnits = !KeyboardInputUtil::GetKey(KeyCode::RightShift);
        if (KeyboardInputUtil::GetKey(KeyCode::LeftShift)) {
            CheatAllLevels();
        } else if (control) {
            CheatFirstTimeLevels(summonUnits);
        } else {
            CheatLevel(summonUnits);
        }
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::E) && userProgression != nullptr) {
        userProgression->energyProgression->Cheat_Energy(kCheatEnergy);
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::R)) {
        ZTLogger::LogDebug("R was pressed: reset the player");
        OnResetButton();
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::L) && settings != nullptr) {
        settings->SetShowWorldLocationNames(!settings->GetShowWorldLocationNames());
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::D) && settings != nullptr) {
        settings->SetDevLocationsEnabled(!settings->IsDevLocationsEnabled());
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::F11)) {
        // With lockScroll off, ClampCamera and KeepWithinOvershoot leave the camera where it is
        // put, so it can be moved past the map's edges.
        lockScroll = !lockScroll;
    }
    if (KeyboardInputUtil::GetKeyDown(KeyCode::F10)) {
        if (AutoConversionPopup* popup = menuSystems != nullptr ? menuSystems->GetAutoConversionPopup() : nullptr) {
            std::vector<const Recipe*> recipes;
            for (const char* id : {"mythical_key_conversion_keys", "mythical_key_conversion_hc"}) {
                // A recipe that the config lacks is left out, so the popup may get fewer than two,
                // or an empty list without a config.
                if (const Recipe* recipe = gameConfig != nullptr ? gameConfig->GetRecipe(id) : nullptr) {
                    recipes.push_back(recipe);
                }
            }
            popup->Show(recipes);
        }
    }
}

void WorldMap::CheatAllLevels() {
    if (userProgression == nullptr) {
        return;
    }
    ZTLogger::Log("Cheating all levels", ZTLogType::Log);
    userProgression->debugProgression->CheatAll(kCheatCreatureRank, kCheatAbilityLevel, false);
    AfterLevelCheat();
}

void WorldMap::CheatFirstTimeLevels(bool summonUnits) {
    (void)summonUnits;
    if (userProgression == nullptr) {
        return;
    }
    userProgression->Cheat_Ftue();
    AfterLevelCheat();
}

void WorldMap::CheatLevel(bool summonUnits) {
    if (userProgression == nullptr) {
        return;
    }
    // An open special offer and then the topmost modal are sent back before the progress changes.
    if (menuSystems != nullptr) {
        if (SpecialOfferPopup* offer = menuSystems->GetSpecialOfferPopup(false); offer != nullptr && offer->IsOpen()) {
            offer->Back();
        }
        if (const ModalManager::LayerStack* top = menuSystems->modalManager.GetTopVisible(); top && top->modal) {
            bool consume = false;
            top->modal->OnModalBackButtonPressed(consume);
        }
    }
    // The cheat applies to the map on show, normal or elite.
    userProgression->Cheat_Next(summonUnits, isOnEliteMap);
    AfterLevelCheat();
}

// The order matters: the markers are updated before the camera looks for the next location, and
// the listeners are called last, when both are done.
void WorldMap::AfterLevelCheat() {
    UpdateLocations();
    FocusNextLocation();
    onCheatLevel();
}

void WorldMap::OnResetButton() {
    if (userProgression == nullptr || gameServices == nullptr) {
        return;
    }
    // The camera's move to the next location waits a further 0.1 seconds after the start state's
    // callback has come.
    auto reset = Bind(this, [this] {
        userProgression->Debug_SetStartState(
            Bind(this,
                 [this](const MaybeError&) { Schedule(kFocusAfterResetSeconds, [this] { FocusNextLocation(); }); }),
            true);
    });
    const LoginUser& user = gameServices->GetLoginUser();
    // An anonymous account is reset without a question. For others the popup names the account and
    // receives the reset as its callback; without menus nothing is reset.
    if (user.userType == UserType::Anonymous) {
        reset();
        return;
    }
    if (MessagePopup* popup = menuSystems != nullptr ? menuSystems->GetMessagePopup() : nullptr) {
        popup->Show("Do you want to reset all progress for user \"" + AccountName(user) + "\"?", true, reset);
    }
}

}  // namespace grix
