/*
 * Taps through the game's screens as a player would, with ScreenTour finding and touching the
 * nodes, and starts a QaClient against a TestGrixServer of its own. TapPastThePostGame takes at
 * most one step per call, so it is repeated, with frames between, until PastThePostGame answers
 * true. Settled reads the running client's event queue and so belongs after Start.
 */
#include "support/tools/OnScreenClient.h"

#include <utility>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progression/Globals.h"
#include "sdk/ClientAPI.h"
#include "settings/Settings.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

namespace OnScreen {

const Node* FindShown(const Node& root, std::string_view name) {
    return ScreenTour::FindActive(root, name);
}

// Null is accepted, so that what FindShown returns can be passed straight in. A node without a
// Button is still tapped; only a Button that is not interactable refuses.
bool Tap(const Node* node) {
    if (node == nullptr || !node->IsActiveInHierarchy()) {
        return false;
    }
    if (const engine::Button* button = node->GetComponent<engine::Button>();
        button != nullptr && !button->IsInteractable()) {
        return false;
    }
    return TapInView(*node);
}

bool TapInView(const Node& node) {
    return ScreenTour::ScrollIntoView(node) && ScreenTour::TapOn(node);
}

void TapPastThePostGame(MenuSystems& menus) {
    // The profile is asked for first because it covers the others. While it is active the branches
    // below are not reached, even when neither of its buttons takes the tap.
    if (const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
        profile != nullptr && profile->GetNode().IsActive()) {
        // A chest's reveal offers no Back: it waits for the summon, after which the profile offers its Back.
        if (!Tap(FindShown(profile->GetNode(), "Back"))) {
            Tap(FindShown(profile->GetNode(), "Summon"));
        }
    } else if (const PostGameMenu* postGame = menus.GetPostGameMenu(false);
               postGame != nullptr && postGame->IsOpen(false)) {
        Tap(FindShown(postGame->GetNode(), "ContinueButton"));
    } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
        // No node is looked up here: on a screen of 1920 by 1080 the tap lands at (960, 540).
        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
    }
}

bool PastThePostGame(MenuSystems& menus) {
    const PostGameMenu* postGame = menus.GetPostGameMenu(false);
    const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
    const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
    // A menu that is null counts as gone. These are the same three conditions that
    // TapPastThePostGame branches on, so a false here means that it still has a branch to take.
    return (postGame == nullptr || !postGame->IsOpen(false)) && (loot == nullptr || !loot->IsOpen()) &&
           (profile == nullptr || !profile->GetNode().IsActive());
}

std::string OpenScreens(MenuSystems& menus) {
    std::string names;
    for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
        // Entries whose modal is gone or closed are skipped. A space follows each name, and the
        // text is empty when nothing is open.
        if (const AModal* modal = entry.modal.Get(); modal != nullptr && modal->IsOpen(false)) {
            names += ScreenTour::ScreenName(*modal) + " ";
        }
    }
    return names;
}

}  // namespace OnScreen

namespace {

// These four options are overwritten whatever the caller chose; the rest, such as keepConsole,
// pass through.
QaClient::Options AgainstTheBackEnd(QaClient::Options options, const TestGrixServer& backEnd) {
    options.server = backEnd.Url();
    options.offline = false;
    options.startGame = true;
    options.skipFirstBattles = true;
    return options;
}

}  // namespace

// The URL exists only once the back end has started, which its constructor does. The order of the
// two members in the class guarantees that, not this list.
OnScreenClient::OnScreenClient(QaClient::Options options) : client(AgainstTheBackEnd(std::move(options), backEnd)) {}

bool OnScreenClient::Start() {
    // Each step needs the one before it, so the first that fails ends the start. ADD_FAILURE only
    // records the failure, hence the explicit return.
    if (!client.Start()) {
        ADD_FAILURE() << "the client did not log in to the test's back end";
        return false;
    }
    if (!client.WaitForTheMap()) {
        ADD_FAILURE() << "the game did not come to the map";
        return false;
    }
    if (!client.AnswerArrival()) {
        ADD_FAILURE() << "what the map showed on arrival did not go";
        return false;
    }
    if (Settings* settings = client.Context().client.settings; settings != nullptr) {
        settings->SetDisableTutorials(true);
    }
    return true;
}

bool OnScreenClient::Settled(float seconds) const {
    return QaClient::StepUntil([this] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, seconds);
}

}  // namespace grix
