// The developers' keys of the global input: cheats and tools over the whole game, in a developer's own build.
#include <algorithm>

#include "app/downloads/UpdateClientPopup.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/AssetBundleManager.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/Memory.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/DeveloperResponses.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/scene/GlobalEventsReplay.h"
#include "presentation/effects/EffectPool.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "services/developer/StressTests.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/InstanceCounter.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace Keys = KeyboardInputUtil;

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

/// The next language of the package's list, the first after the last.
void SwitchToNextLanguage() {
    const std::vector<Localization::Language>& languages = Localization::GetAllLanguages();
    const auto current = std::ranges::find(languages, Localization::CurrentLanguage(), &Localization::Language::name);
    // Wraps around: with three languages the third leads back to the first. A current language
    // that is not in the list also leads to the first.
    const auto next = current == languages.end() || current + 1 == languages.end() ? languages.begin() : current + 1;
    // Only an empty list leaves next at the end, where it must not be dereferenced; the language
    // then stays as it is.
    if (next != languages.end()) {
        Localization::SetCurrentLanguage(next->name);
        // The notification takes no language as an argument, so the new one has to be current
        // before it goes out.
        LocalizationUtil::OnLanguageChangedDebug();
    }
}

}  // namespace

// Shows one text, or, when the text is empty, skips the popup and runs the callback at once. That
// lets a chain of popups pass over its empty parts without stopping.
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

// Shows up to three texts one after another, each popup's callback opening the next. With segments
// "a", empty parameters and spend events "b", the popup for "a" is followed directly by the one
// for "b".
void GlobalInput::ShowSegmentsPopups(MenuSystems& menuSystems, const std::string& segments,
                                     const std::string& parameters, const std::string& spendEvents) {
    // The callbacks run after this method has returned, so they hold the registry as a pointer and
    // the texts as copies; references to the parameters would dangle. The registry itself has to
    // outlive the popups.
    MenuSystems* registry = &menuSystems;
    ShowPopup(menuSystems, segments, [registry, parameters, spendEvents] {
        ShowPopup(*registry, parameters, [registry, spendEvents] { ShowPopup(*registry, spendEvents, {}); });
    });
}

void GlobalInput::ShowDevNotification(const std::string& text) {
    menuSystems->NotificationView()->ShowDevInfoNotification(text, kShortcutNotificationSeconds, true);
}

// Asks for the root without creating it. The result is null while there is no root or the root has
// no event service, so callers check it before use.
GameEventService* GlobalInput::GameEvents() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->gameEventService.get() : nullptr;
}

// Flips a switch on the root, so it is lost with the root. Two shortcuts lead here: PageUp or 9,
// and Ctrl with the up arrow.
void GlobalInput::ToggleReloadGameConfigs() {
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->devAlwaysReloadGameConfigs = !globals->devAlwaysReloadGameConfigs;
        ShowDevNotification("ReloadGameConfigs: " + BoolText(globals->devAlwaysReloadGameConfigs));
    }
}

// Builds a chest gift from two fixed gem stacks, at most one stack of a maxed-out creature's
// stones and, on request, drafts of growing size. It dereferences gameConfig and userProgression
// unchecked, so the caller has to make sure of both, as the J shortcut does.
void GlobalInput::AddTestReward(bool withDrafts) {
    const ItemConfig* elflingGem = gameConfig->standardUnits.elfling ? gameConfig->standardUnits.elfling->gem : nullptr;
    const ItemConfig* thirdGem =
        gameConfig->standardUnits.thirdUnit ? gameConfig->standardUnits.thirdUnit->gem : nullptr;
    const ChestConfig* chest = gameConfig->standardChests.defaultChest;
    // The content may lack its standard units or chest. The check comes before anything is built,
    // so a gift is never added in part.
    if (elflingGem == nullptr || thirdGem == nullptr || chest == nullptr) {
        GrixLogger::LogWarning("No test reward: the content lacks the gems of its standard units or its default chest");
        return;
    }
    std::vector<ChestDraft> drafts;
    if (withDrafts) {
        // Makes one draft for each size from 2 up to the limit: a limit of 4 would give three
        // drafts, with 2, 3 and 4 items.
        for (int offered = 2; offered <= kTestRewardMostDraftItems; ++offered) {
            ChestDraft draft;
            for (int index = 0; index < offered; ++index) {
                // Even positions take the elfling gem and odd ones the other, so a draft of three
                // holds elfling, other, elfling.
                draft.items.emplace_back(index % 2 == 0 ? ItemAmountConfig(elflingGem, kTestRewardElflingDraftGems)
                                                        : ItemAmountConfig(thirdGem, kTestRewardThirdDraftGems));
            }
            drafts.push_back(std::move(draft));
        }
    }
    std::vector<ItemAmountConfig> items = {ItemAmountConfig(thirdGem, kTestRewardThirdGems),
                                           ItemAmountConfig(elflingGem, kTestRewardElflingGems)};
    // The stones of a creature that is already at its best turn into keys as the chest opens.
    for (const auto& [unitId, progress] : userProgression->userProgressionData.units.GetAllUnlockedUnits()) {
        const UnitTypeConfig* unit = progress.unitConfig;
        // Units without a gem are passed over, and so are the two gems that the list already
        // holds, so no gem is listed twice.
        if (unit != nullptr && unit->gem != nullptr && unit->gem != elflingGem && unit->gem != thirdGem &&
            userProgression->userProgressionData.units.IsCreatureMaxedOut(unit)) {
            items.emplace_back(unit->gem, kTestRewardMaxedOutGems);
            // One such stack is enough to show the conversion, so the search ends at the first
            // match.
            break;
        }
    }
    // The back end holds the gift, as it holds every inbox entry: claimed, it is its own to grant.
    userProgression->inboxProgression->Cheat_AddChestGift("Test Reward", *chest, items, drafts);
}

// Tests the shortcuts one after another rather than as one chain, so several can run in a single
// call. The modifiers are read once at the top and hold for the whole pass. menuSystems and
// settings must be set, as they are used unchecked; the blocks that need the user progression or
// the event service test for them, since either can be missing.
void GlobalInput::HandleDeveloperShortcuts() {
    const bool ctrl = Keys::ControlActive();
    const bool shift = Keys::ShiftActive();
    const bool alt = Keys::AltActive();

    // Plays the intro's recording on demand. A missing root, catalogue or intro asset makes the
    // key do nothing. The false passed to StartReplay is stored as resumeAfterReplay, so the game
    // is not marked to resume afterwards.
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
        // The combination is tested before Shift alone, which would otherwise catch it. Ctrl alone
        // matches neither test and acts like the plain key.
        if (shift && ctrl) {
            if (userProgression != nullptr) {
                userProgression->Debug_NewUser();
            }
        } else if (shift) {
            if (userProgression != nullptr) {
                // The empty callback drops the answer, so nothing appears on the screen from here.
                userProgression->unitProgression->Cheat_DebugUnitLootWeights(
                    [](const std::optional<UnitWeightsResponseDto>&) {});
            }
        } else {
            InstanceCounter::LogInstances();
            // The mode switched here gates two other shortcuts below: J without Ctrl, and Ctrl
            // with H.
            settings->SetCheatMode(!settings->IsCheatMode());
        }
    }
    if (Keys::GetKeyDown(KeyCode::O)) {
        if (shift) {
            if (SpecialOfferPopup* offer = menuSystems->GetSpecialOfferPopup()) {
                offer->DebugShow();
            }
        } else {
            // The flag is static, so it changes the behaviour of effects everywhere and not of one
            // pool. The notification reads it after the flip and so names the state now in force.
            EffectPool::disabled = !EffectPool::disabled;
            ShowDevNotification(std::string("Effect pool: ") + (EffectPool::disabled
                                                                    ? "<color=red>ALWAYS INSTANTIATE</color>"
                                                                    : "<color=red>REUSING EFFECTS</color>"));
        }
    }
    if (Keys::GetKeyDown(KeyCode::J) && userProgression != nullptr && gameConfig != nullptr) {
        ItemProgression& items = *userProgression->itemProgression;
        if (ctrl && shift) {
            std::vector<ItemAmountConfig> stones;
            for (const ItemConfig* stone : gameConfig->GetItemsOfType(ItemType::CreatureStone)) {
                stones.emplace_back(stone, kCheatCreatureStones);
            }
            items.Cheat_AddItems(stones, 1);
            userProgression->userProgressionData.SaveAfterFrame();
            ShowDevNotification("Added gems for all maxed out creatures");
        } else if (ctrl) {
            items.TransmuteInventory();
            ShowDevNotification("Transmute inventory");
        } else if (settings->IsCheatMode()) {
            AddTestReward(shift);
            ShowDevNotification(shift ? "Added delayed reward with drafts" : "Added delayed reward");
        }
    }
    if (Keys::GetKeyDown(KeyCode::F3) && userProgression != nullptr) {
        // Which units can drop is asked for a moment in time, and that moment is the server's time
        // rather than the device's clock.
        const std::vector<std::string> droppable =
            userProgression->userProgressionData.units.GetDroppableUnits(TimeManager::ServerTimeUtc());
        menuSystems->NotificationView()->ShowDevInfoNotification(
            UnitProgressionData::GetDroppableUnitsString(droppable), kDroppableUnitsSeconds, true);
    }
    // Ctrl is shut out here because Ctrl with H has its own meaning further down, on the key's
    // release: it switches the interface camera.
    if (Keys::GetKeyDown(KeyCode::H) && !ctrl && userProgression != nullptr) {
        MenuSystems* registry = menuSystems;
        // The answer comes through a callback, which holds only the registry pointer and not this
        // input object. The three texts then appear as a chain of popups.
        userProgression->productProgression->Cheat_GetSegmentationData(
            [registry](const std::string& segments, const std::string& parameters, const std::string& spendEvents) {
                ShowSegmentsPopups(*registry, segments, parameters, spendEvents);
            });
    }
    GameEventService* events = GameEvents();
    if (Keys::GetKeyDown(KeyCode::F9) && events != nullptr) {
        if (shift) {
            ShowDevNotification("Fail to read next game event response: " +
                                BoolText(events->ToggleFailToReadResponseOfNextBatch()));
        } else {
            ShowDevNotification("Process game events: " + BoolText(events->ToggleProcessGameEvents()));
        }
    }
    if (Keys::GetKeyDown(KeyCode::KeypadPlus) && userProgression != nullptr) {
        // Ctrl is tested first, so with both Ctrl and Shift held the step is 86400 and not 60.
        // Without either it is 3600.
        userProgression->debugProgression->TimeTravel(ctrl ? 86400 : shift ? 60 : 3600);
    }
    // Needs the world map to be loaded, since the map opens the menu. It goes through every active
    // encounter event and passes over those for which no encounter can be made.
    if (shift && Keys::GetKeyDown(KeyCode::F2) && userProgression != nullptr && Loader::worldMap != nullptr) {
        const LiveEventsProgressionData& liveEvents = userProgression->userProgressionData.liveEvents;
        for (const auto& liveEvent : liveEvents.GetActiveLiveEventsForType(LiveEventType::Encounter)) {
            if (std::shared_ptr<Encounter> encounter = liveEvents.CreateEncounter(liveEvent.get(), 0)) {
                Loader::worldMap->ShowPreGameMenu(encounter, {}, {});
            }
        }
    }
    // Not an else of the block above, so Shift with F2 opens the event encounters and then flushes
    // the recorder as well.
    if (Keys::GetKeyDown(KeyCode::F2)) {
        GrixLogger::LogDebug("Flushing ftue steps to file.");
        StupidRecorder::FlushToFile();
    }
    if (Keys::GetKeyDown(KeyCode::K) && userProgression != nullptr && gameConfig != nullptr) {
        ItemProgression& items = *userProgression->itemProgression;
        const ItemConfig* tickets[] = {gameConfig->standardItems.raidTicketItem,
                                       gameConfig->standardItems.removeIdolTicketItem};
        for (const ItemConfig* ticket : tickets) {
            // The content may define only one of the two tickets; the other is still added or
            // discarded.
            if (ticket == nullptr) {
                continue;
            }
            if (shift) {
                items.Cheat_DiscardAll(ticket);
            } else {
                items.Cheat_AddItem(ticket, kCheatTickets, true);
            }
        }
        // Saved once, after both tickets have been dealt with, and at once rather than after the
        // frame as the creature stones are.
        userProgression->userProgressionData.SaveNow();
        ShowDevNotification(shift ? "Cleared raid tickets and hammers" : "Added 10 raid tickets and 10 hammers");
    }
    // Ignored while the battle's HUD is open, so the guild score cannot be changed by this key in
    // the middle of a battle.
    if (Keys::GetKeyDown(KeyCode::A) && userProgression != nullptr &&
        !MenuSystems::IsMenuOpen(menuSystems->GetGameHud(false))) {
        GuildProgression& guild = *userProgression->guildProgression;
        NotificationView& view = *menuSystems->NotificationView();
        if (shift) {
            guild.Cheat_ClearGuildScore();
            view.ShowQaInfoNotification("Cleared guild chest points", kShortcutNotificationSeconds);
        }
        guild.Cheat_AddGuildScore(1, ctrl);
        view.ShowQaInfoNotification(
            ctrl ? "Added guild chest points with 0% participation" : "Added guild chest points",
            kShortcutNotificationSeconds);
    }
    if (shift && Keys::GetKeyDown(KeyCode::Y)) {
        if (engine::Camera* camera = menuSystems->menuCanvas.uiCamera.Get()) {
            // Flips only the interface layer in the camera's mask and leaves its other layers
            // alone. The current mask is read each time, so the key stays right even if other code
            // has changed it in between.
            const bool shown = camera->cullingMask.Contains(engine::Layers::kUi);
            camera->cullingMask = shown ? camera->cullingMask.Without(engine::Layers::kUi)
                                        : camera->cullingMask.With(engine::Layers::kUi);
        }
    }
    if (Keys::GetKeyDown(KeyCode::G) && userProgression != nullptr) {
        // From the most modifiers to the fewest, as with F6: were Ctrl alone tested first, Ctrl
        // with Shift would never reach its own branch.
        if (ctrl && shift) {
            // The result tells whether the content has such a chest; without one no gift is made,
            // and the text says so.
            ShowDevNotification(userProgression->inboxProgression->Cheat_AddUpgradingDraftChestGift()
                                    ? "Added a gift of a chest that may upgrade into a draft"
                                    : "No chest of the content upgrades into a draft");
        } else if (ctrl) {
            userProgression->inboxProgression->Cheat_AddGift();
            ShowDevNotification("Added a gift");
        } else if (shift) {
            userProgression->itemProgression->Cheat_ClearCurrencies();
            ShowDevNotification("Cleared currencies");
        } else {
            userProgression->itemProgression->Cheat_AddCurrencies();
            ShowDevNotification("Added extra currencies");
        }
    }
    if (Keys::GetKeyDown(KeyCode::T) && !ctrl) {
        if (shift) {
            settings->SetDisableTutorials(!settings->IsSuppressingTutorials());
            // Reads the setting back after the change, so the text shows the state in force and
            // not merely the one asked for.
            ShowDevNotification(settings->IsSuppressingTutorials() ? "No tutorials" : "Showing tutorials");
        } else if (PlayerTemplatesMenu* templates = menuSystems->GetPlayerTemplatesMenu()) {
            templates->Show({});
        }
    }
    if (shift && ctrl && Keys::GetKeyDown(KeyCode::D)) {
        AssetBundleManager::DeleteAllDownloadedBundles();
        ShowDevNotification("Cleared Downloaded content");
    }
    if (Keys::GetKeyDown(KeyCode::F4)) {
        if (shift) {
            Loader::LoadWorld();
        } else {
            engine::Memory::ReleaseUnused();
        }
    }
    if ((Keys::GetKeyDown(KeyCode::End) || Keys::GetKeyDown(KeyCode::Backslash)) && userProgression != nullptr) {
        UserProgressionData& data = userProgression->userProgressionData;
        if (shift && ctrl) {
            if (events != nullptr) {
                // The empty callback ignores both success and error, and the notification below
                // goes out without waiting for the answer.
                events->Cheat_DiscardCurrentOffer([](MaybeError) {});
            }
            ShowDevNotification("Discarded current offer");
        } else if (shift) {
            data.store.ResetDynamicProducts();
            data.liveEvents.Reset(true);
            ShowDevNotification("Removed dynamic products and live events");
        } else {
            GrixLogger::LogDebug("Pressed: End button. Doing full sync.");
            // The sync needs a root with a client API and is left out without one. The guild is
            // marked for a refresh in either case.
            if (Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->clientApi) {
                globals->clientApi->SyncGameStateFromServer();
            }
            userProgression->guildProgression->SetRefreshNeeded();
        }
    }
    if (Keys::GetKeyDown(KeyCode::PageUp) || Keys::GetKeyDown(KeyCode::Alpha9)) {
        ToggleReloadGameConfigs();
    }
    if (ctrl && Keys::GetKeyDown(KeyCode::DownArrow) && events != nullptr) {
        if (shift) {
            // Two separate switches of the event service: Shift picks the failure that goes by
            // age, the plain combination the general one. Each is flipped from its current value
            // and read back for the text.
            events->Debug_SetFailGameEventsWithAge(!events->Debug_IsFailGameEventsWithAge());
            ShowDevNotification("Fail game events with age: " + BoolText(events->Debug_IsFailGameEventsWithAge()));
        } else {
            events->Debug_SetFailGameEvents(!events->Debug_IsFailGameEvents());
            ShowDevNotification("Fail game events: " + BoolText(events->Debug_IsFailGameEvents()));
        }
    }
    if (ctrl && Keys::GetKeyDown(KeyCode::UpArrow)) {
        ToggleReloadGameConfigs();
    }
    // Acts on the key's release, and Ctrl alone does nothing. Shift is tested first, so it wins
    // when Alt is held too. Both calls discard their answers.
    if (Keys::GetKeyUp(KeyCode::M) && ctrl && events != nullptr) {
        if (shift) {
            events->Cheat_GetAllOffers(true, [](std::optional<GetAllOffersResponseDto>, MaybeError) {});
        } else if (alt) {
            events->Cheat_SetActiveOffer("product_offer_epic_l", [](MaybeError) {});
        }
    }
    if (Keys::GetKeyUp(KeyCode::F5)) {
        if (shift) {
            if (userProgression != nullptr) {
                userProgression->liveEventsProgression->Cheat_RemoveAllLiveEvents();
                ShowDevNotification("Cheat remove all live events");
            }
        } else if (UpdateClientPopup* popup = menuSystems->GetUpdateClientPopup()) {
            // Ctrl is not a shortcut of its own here; it is passed on as the popup's first
            // argument.
            popup->Show(ctrl, "");
        }
    }
    if (Keys::GetKeyUp(KeyCode::U) && userProgression != nullptr) {
        userProgression->guildProgression->DebugKick();
    }
    if (ctrl && Keys::GetKeyUp(KeyCode::L)) {
        SwitchToNextLanguage();
        // Ends the pass in the frame in which the language changes, so the release shortcuts below
        // are not tested until the next call.
        return;
    }
    if (ctrl && settings->IsCheatMode() && Keys::GetKeyUp(KeyCode::H)) {
        if (engine::Camera* camera = menuSystems->menuCanvas.uiCamera.Get()) {
            // Turns the whole camera off, whereas Shift with Y only hides one layer. The canvas
            // keeps its reference to the disabled camera, so the same keys turn it on again.
            camera->SetEnabled(!camera->IsEnabled());
        }
    }
    if (Keys::GetKeyUp(KeyCode::Q) && userProgression != nullptr) {
        ShowRandomQuestNotification();
    }
    if (alt && shift && Keys::GetKeyUp(KeyCode::P)) {
        settings->ToggleLogProfilerDataEnabled();
        ShowDevNotification("Profiling to file enabled: " + BoolText(settings->IsSaveProfilerDataEnabled()));
    }
    if (Keys::GetKeyUp(KeyCode::Delete)) {
        menuSystems->ReleaseMetaMenus();
        menuSystems->ReleaseBattleMenus(false);
    }
    if (Keys::GetKeyUp(KeyCode::F1)) {
        if (PublicReplaysMenu* replays = menuSystems->GetPublicReplaysMenu()) {
            replays->Show({});
        }
    }
    if (Keys::GetKeyUp(KeyCode::F7)) {
        const bool turbo = !settings->GetFeatureToggle(FeatureToggle::TurboSpeed);
        settings->SetFeatureToggle(FeatureToggle::TurboSpeed, turbo);
        // Turning turbo off also puts the engine's time scale back to 1, so no raised speed
        // lingers. Turning it on changes only the toggle here and leaves the speed to the code
        // that reads it.
        if (!turbo) {
            engine::Time::SetScale(1);
        }
        ShowDevNotification("Turbo speed: " + BoolText(turbo));
    }
}

// Queues a test notification for one of the active quests in the open world menu, and does nothing
// without that menu. The frame number stands in for a random source. The caller has to make sure
// that userProgression is set.
void GlobalInput::ShowRandomQuestNotification() {
    WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    if (shell == nullptr) {
        return;
    }
    QuestInstanceList quests;
    for (const QuestInstancePtr& quest : userProgression->userProgressionData.quests.GetActiveQuestsNoAllocations()) {
        // Keeps only quests with at least one objective, because the first objective is read below
        // and front() on an empty list is undefined.
        if (quest != nullptr && quest->config != nullptr && !quest->config->objectives.empty()) {
            quests.push_back(quest);
        }
    }
    // Besides telling the developer, this return keeps the remainder below from dividing by zero.
    if (quests.empty()) {
        ShowDevNotification("No active quest to show a notification for");
        return;
    }
    // With 3 quests at frame 100, 100 % 3 picks index 1; the even frame number then gives a
    // Progress notification. At frame 101 it is index 2 and Completed.
    const auto pick = static_cast<size_t>(engine::Time::FrameCount() % static_cast<std::int64_t>(quests.size()));
    const QuestInstancePtr& quest = quests[pick];
    const auto type = engine::Time::FrameCount() % 2 == 0 ? QuestNotifications::QuestNotificationType::Progress
                                                          : QuestNotifications::QuestNotificationType::Completed;
    shell->GetPopupsController().GetQuestNotifications().QueueTestNotification(
        quest, *quest->config->objectives.front(), type);
}

}  // namespace grix
