#include <memory>
#include <stdexcept>
#include <string>

#include "base/Json.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/Universe.h"
#include "core/files/SaveLoad.h"
#include "engine/ui/canvas/Label.h"
#include "features/qatools/logic/PublicReplayManager.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "progression/Globals.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kSharedNames[] = {"Arena desync on turn 9", "Boss wave skipped a spawn"};

/// The built-in intro battle under another name: a real recording that every build carries.
std::shared_ptr<ReplayData> IntroReplay(ScreenSampleContext& context, const std::string& name) {
    const Universe* universe = context.client.universe;
    const ReplayDataAsset* intro = universe != nullptr ? universe->introReplayAsset : nullptr;
    if (intro == nullptr) {
        throw std::runtime_error("the content has no intro replay");
    }
    std::shared_ptr<ReplayData> replay =
        ReplayManager::LoadReplayJson(*context.client.gameConfig, *universe, intro->replayJsonData);
    if (replay == nullptr) {
        throw std::runtime_error("the intro replay does not load");
    }
    replay->name = name;
    return replay;
}

/// Waits for one answer of the replay service; throws when it does not come or fails.
void AwaitAnswer(bool& answered, bool& failed, const char* what) {
    if (!QaClient::StepUntil([&answered] { return answered; }, 10) || failed) {
        throw std::runtime_error(std::string("the replay service did not ") + what);
    }
    answered = false;
}

/// The shared list holds exactly the sample's two replays, whatever earlier runs left there.
void ShareSampleReplays(ScreenSampleContext& context, PublicReplayManager& manager) {
    bool answered = false;
    bool failed = false;
    manager.Refresh([&](bool refreshFailed) {
        failed = refreshFailed;
        answered = true;
    });
    AwaitAnswer(answered, failed, "list its replays");
    while (!manager.GetReplayHeaders().empty()) {
        manager.DeleteReplay(0, [&](MaybeError error) {
            failed = error.has_value();
            answered = true;
        });
        AwaitAnswer(answered, failed, "delete a replay");
        manager.Refresh([&](bool refreshFailed) {
            failed = refreshFailed;
            answered = true;
        });
        AwaitAnswer(answered, failed, "list its replays");
    }
    for (const char* name : kSharedNames) {
        manager.AddReplay(*IntroReplay(context, name), [&](MaybeError error) {
            failed = error.has_value();
            answered = true;
        });
        AwaitAnswer(answered, failed, "take a replay");
    }
}

/// One battle kept on the device and two shared by other developers, with the last battle ready to share and a
/// shared one picked, as a developer finds the browser after a session of reports.
const ScreenSampleRegistration publicReplaysMenu(
    {.name = "PublicReplaysMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PublicReplayManager* manager = context.client.publicReplayManager.get();
         PublicReplaysMenu* menu = context.menus.GetPublicReplaysMenu();
         if (menu == nullptr || manager == nullptr) {
             throw std::runtime_error("this build has no replay browser");
         }
         SaveLoad::SaveString(PublicReplaysMenu::kInstantReplay, ToJson(*IntroReplay(context, "instant")));
         SaveLoad::SaveString("Replays/intro_first_wave.json", ToJson(*IntroReplay(context, "Intro, first wave")));
         ShareSampleReplays(context, *manager);

         menu->Show({});
         const auto listed = [menu] { return menu->statusText->Text() == "Refreshed" && menu->Entries().size() >= 3; };
         if (!QaClient::StepUntil(listed, 10)) {
             throw std::runtime_error("the replay browser listed no shared replays");
         }
         menu->OnItemClicked(static_cast<int>(menu->LocalReplays().size()));
         return *menu;
     },
     .settleSeconds = 1});

// Playing a replay leaves for the battle: the tour looks and goes back.
const TourStepRegistration publicReplaysMenuTour({.screen = "PublicReplaysMenu", .mainAction = "PlayButton"});

}  // namespace
}  // namespace grix
