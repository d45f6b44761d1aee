/*
 * Starts the playback of a recorded battle. It resolves the recording's level and location from
 * the loaded content, leaves the replay in the shared game data, stops the music, closes the menus
 * and loads the battle background. The checks come before the first change, so a recording without
 * a known level leaves the current screens as they are.
 */
#include "presentation/battle/scene/GlobalEventsReplay.h"

#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/audio/SoundEvent.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/ZTLogger.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/sound/SoundPlayer.h"
#include "progression/Globals.h"
#include "settings/GlobalGameData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix::GlobalEvents {

namespace {
constexpr float kNotificationSeconds = 10;
}

void StartReplay(std::shared_ptr<ReplayData> replay, bool resume) {
    Globals* globals = Globals::Get();
    if (!replay || globals == nullptr || globals->universe == nullptr || globals->gameConfig == nullptr) {
        return;
    }
    const BattleConfig* config = replay->battleConfig.get();
    const Level* level =
        config != nullptr && !config->levelId.empty() ? globals->universe->GetLevel(config->levelId, false) : nullptr;
    // Covers a replay without a config, an empty level id and an unknown level alike. Past this
    // point config is not null, which the location lookup relies on.
    if (level == nullptr) {
        const std::string text = "failed to find level for replay " + replay->name;
        ZTLogger::LogError("{}", text);
        if (globals->menuSystems) {
            if (NotificationView* view = globals->menuSystems->NotificationView()) {
                view->ShowDevErrorNotification(text, kNotificationSeconds, false);
            }
        }
        return;
    }
    const LocationConfig* location = globals->gameConfig->GetLocation(config->locationId);
    // The listeners must be told first: the move on the next line empties the local pointer.
    onStartReplay(*replay);
    GlobalGameData::activeReplay = std::move(replay);
    GlobalGameData::resumeAfterReplay = resume;
    if (SoundPlayer* soundPlayer = globals->soundPlayer.Get()) {
        soundPlayer->StopPlaying(SoundCategory::Music);
    }
    if (globals->menuSystems) {
        if (TopBar* topBar = MenuOf(globals->menuSystems->topBar, false)) {
            topBar->Close();
        }
        if (PreGameMenu* preGame = globals->menuSystems->GetPreGameMenu(false)) {
            preGame->Back();
        }
        if (WorldMenu* shell = MenuOf(globals->menuSystems->worldMenu, false)) {
            shell->Close();
        }
    }
    // An unknown location is allowed, unlike an unknown level: the load then gets a null location
    // and world 0.
    Main::LoadLevelBackground(level, location, location != nullptr ? location->world : 0);
}

}  // namespace grix::GlobalEvents
