#include "ui/input/GlobalInput.h"

#include "app/Globals.h"
#include "app/Loader.h"
#include "app/downloads/UpdateClientPopup.h"
#include "battle/replay/ReplayManager.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/Universe.h"
#include "core/assets/AssetBundleManager.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/device/Memory.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "presentation/battle/scene/GlobalEventsReplay.h"
#include "presentation/effects/EffectPool.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/InstanceCounter.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace Keys = KeyboardInputUtil;

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void GlobalInput::Init(Settings& gameSettings, MenuSystems& registry, BuildType type, GameServices* services,
                       UserProgression* progression, const GameConfig* config, const Universe* catalogue) {
    settings = &gameSettings;
    menuSystems = &registry;
    buildType = type;
    gameServices = services;
    userProgression = progression;
    gameConfig = config;
    universe = catalogue;
    if (userProgression != nullptr) {
        EncounterProgression& encounters = *userProgression->encounterProgression;
        encounters.onEncounterStarting.Subscribe(this, &GlobalInput::OnEncounterStarting);
        encounters.onEncounterStarted.Subscribe(this, &GlobalInput::OnEncounterStarted);
    }
}

void GlobalInput::Update() {
    globalNavigationBlocker.Update(engine::Time::Delta());
    keyboardInputEnabled = !blockKeyboardInputNextFrame;
    if (blockKeyboardInputNextFrame) {
        blockKeyboardInputNextFrame = false;
        return;
    }
    // Cheats over the whole game: only in a developer's own build, never in one that players or testers get.
    if (buildType == BuildType::Dev && menuSystems != nullptr && settings != nullptr) {
        HandleDeveloperShortcuts();
    }
}

std::optional<std::string> GlobalInput::GetActiveNavigationBlockerId() const {
    return globalNavigationBlocker.GetActiveBlockerId();
}

void GlobalInput::BlockNavigation(const std::string& id, float timeout) {
    globalNavigationBlocker.AddBlocker(id, timeout);
}

bool GlobalInput::EnableNavigation(const std::string& id) {
    return globalNavigationBlocker.RemoveBlocker(id);
}

void GlobalInput::OnEncounterStarting() {
    BlockNavigation(std::string(NAV_BLOCKER_ID_ENCOUNTER_STARTING), kEncounterStartingTimeout);
}

void GlobalInput::OnEncounterStarted() {
    EnableNavigation(std::string(NAV_BLOCKER_ID_ENCOUNTER_STARTING));
}

void GlobalInput::ShowPopup(MenuSystems& menuSystems, const std::string& message, std::function<void()> callback) {
    if (message.empty()) {
        if (callback) {
            callback();
        }
        return;
    }
    menuSystems.GetMessagePopup()->Show("<size=25>" + message + "</size>", false, std::move(callback), {}, true,
                                        "term:buttons/ok", "term:buttons/cancel");
}

void GlobalInput::ShowSegmentsPopups(MenuSystems& menuSystems, const std::string& segments,
                                     const std::string& parameters, const std::string& spendEvents) {
    MenuSystems* registry = &menuSystems;
    ShowPopup(menuSystems, segments, [registry, parameters, spendEvents] {
        ShowPopup(*registry, parameters, [registry, spendEvents] { ShowPopup(*registry, spendEvents, {}); });
    });
}

void GlobalInput::ShowDevNotification(const std::string& text) {
    menuSystems->GetNotificationView()->ShowDevInfoNotification(text, kShortcutNotificationSeconds, true);
}

void GlobalInput::HandleDeveloperShortcuts() {
    const bool ctrl = Keys::ControlActive();
    const bool shift = Keys::ShiftActive();
    const bool alt = Keys::AltActive();

    if (alt && shift && ctrl && Keys::GetKeyDown(KeyCode::I)) {
        const Globals* globals = Globals::GetDontCreate();
        const ReplayDataAsset* intro =
            globals != nullptr && globals->universe != nullptr ? globals->universe->introReplayAsset : nullptr;
        if (intro != nullptr) {
            GlobalEvents::StartReplay(
                ReplayManager::LoadReplayJson(*globals->gameConfig, *globals->universe, intro->replayJsonData), false);
        }
    }
    if (Keys::GetKeyDown(KeyCode::F6)) {
        if (shift && ctrl) {
            if (userProgression != nullptr) {
                userProgression->Debug_NewUser();
            }
        } else if (shift) {
            if (userProgression != nullptr) {
                userProgression->unitProgression->Cheat_DebugUnitLootWeights(
                    [](const std::optional<UnitWeightsResponseDto>&) {});
            }
        } else {
            InstanceCounter::LogInstances();
            settings->SetCheatMode(!settings->IsCheatMode());
        }
    }
    if (Keys::GetKeyDown(KeyCode::O)) {
        if (shift) {
            // TODO(SpecialOfferPopup): DebugShow on the special offer popup.
        } else {
            EffectPool::disabled = !EffectPool::disabled;
            ShowDevNotification(std::string("Effect pool: ") + (EffectPool::disabled
                                                                    ? "<color=red>ALWAYS INSTANTIATE</color>"
                                                                    : "<color=red>REUSING EFFECTS</color>"));
        }
    }
    // TODO(ItemProgression): J gives creature stones (Ctrl+Shift), transmutes the inventory (Ctrl) or puts a test
    // reward into the inbox; F3 lists the units that can drop now; K adds or clears raid tickets and hammers; G adds
    // gifts and currencies.
    // TODO(GameServices): H shows the segmentation data; F9 flips the game-event service's switches; End or \ reset
    // the dynamic products and live events or request a full sync; the Down arrow fails game events; M asks for
    // offers; F5 removes live events.
    if (Keys::GetKeyDown(KeyCode::KeypadPlus) && userProgression != nullptr) {
        userProgression->debugProgression->TimeTravel(ctrl ? 86400 : shift ? 60 : 3600);
    }
    // TODO(WorldMap): F2 with Shift opens the pre-game screen of every live encounter event.
    // TODO(FtueStepRecorder): F2 flushes the first-time-experience steps to their file.
    // TODO(GuildProgression): A adds or clears guild chest points; U kicks the player (DebugKick).
    if (shift && Keys::GetKeyDown(KeyCode::Y)) {
        if (engine::Camera* camera = menuSystems->menuCanvas.uiCamera.Get()) {
            const bool shown = camera->cullingMask.Contains(engine::Layers::kUi);
            camera->cullingMask = shown ? camera->cullingMask.Without(engine::Layers::kUi)
                                        : camera->cullingMask.With(engine::Layers::kUi);
        }
    }
    if (Keys::GetKeyDown(KeyCode::T) && !ctrl) {
        if (shift) {
            settings->SetDisableTutorials(!settings->IsSuppressingTutorials());
            ShowDevNotification(settings->IsSuppressingTutorials() ? "No tutorials" : "Showing tutorials");
        } else {
            // TODO(PlayerTemplatesMenu): open the player templates menu.
        }
    }
    if (shift && ctrl && Keys::GetKeyDown(KeyCode::D)) {
        AssetBundleManager::DeleteAllDownloadedBundles();
        ShowDevNotification("Deleted the downloaded bundles");
    }
    if (Keys::GetKeyDown(KeyCode::F4)) {
        if (shift) {
            Loader::LoadWorld();
        } else {
            engine::Memory::ReleaseUnused();
        }
    }
    if (Keys::GetKeyDown(KeyCode::PageUp) || Keys::GetKeyDown(KeyCode::Alpha9) ||
        (ctrl && Keys::GetKeyDown(KeyCode::UpArrow))) {
        if (Globals* globals = Globals::GetDontCreate()) {
            globals->devAlwaysReloadGameConfigs = !globals->devAlwaysReloadGameConfigs;
            ShowDevNotification(std::string("Always reload game configs: ") +
                                (globals->devAlwaysReloadGameConfigs ? "on" : "off"));
        }
    }
    if (Keys::GetKeyUp(KeyCode::F5)) {
        if (UpdateClientPopup* popup = menuSystems->GetUpdateClientPopup()) {
            popup->Show(ctrl, "");
        }
    }
    // TODO(LocalizationManager): Ctrl+L up switches to the next language and ends this frame's shortcuts.
    if (ctrl && settings->IsCheatMode() && Keys::GetKeyUp(KeyCode::H)) {
        if (engine::Camera* camera = menuSystems->menuCanvas.uiCamera.Get()) {
            camera->SetEnabled(!camera->IsEnabled());
        }
    }
    // TODO(QuestNotifications): Q up triggers a random quest notification.
    if (alt && shift && Keys::GetKeyUp(KeyCode::P)) {
        settings->ToggleLogProfilerDataEnabled();
        ShowDevNotification("Profiling to file enabled: " + BoolText(settings->IsSaveProfilerDataEnabled()));
    }
    if (Keys::GetKeyUp(KeyCode::Delete)) {
        menuSystems->ReleaseMetaMenus();
        menuSystems->ReleaseBattleMenus(false);
    }
    // TODO(PublicReplaysMenu): F1 up opens the public replays menu.
    if (Keys::GetKeyUp(KeyCode::F7)) {
        const bool turbo = !settings->GetFeatureToggle(FeatureToggle::TurboSpeed);
        settings->SetFeatureToggle(FeatureToggle::TurboSpeed, turbo);
        if (!turbo) {
            engine::Time::SetScale(1);
        }
        ShowDevNotification("Turbo speed: " + BoolText(turbo));
    }
}

}  // namespace grix
