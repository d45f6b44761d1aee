/*
 * Runs the world map from scene start to the jump into battle. Waking takes the shared services,
 * gathers the location marker holders and draws the paths between them; each later refresh
 * recalculates the location states first and then hands them to the holders. The frame update
 * starts the music, shows notices, focuses the camera once, and then handles camera movement,
 * input and timed refreshes while the map is visible. A tap goes from the touched node to its
 * marker holder and on to a game mode, a festival, a chest popup or the pre-game screen, whose
 * play callback closes the menus and loads the level. The service pointers may be null, so many
 * steps check them and quietly do less.
 */
#include "features/worldmap/screens/WorldMap.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/assets/SceneLoading.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/encounters/screens/CampaignQuestPopup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/worldmap/logic/LocationMarkerDatabase.h"
#include "features/worldmap/screens/CutScene.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerPlate.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/PlayerProfilesManager.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/scene/MovieOverlay.h"
#include "presentation/effects/behaviours/grading/GlobalMaterialWorldTransition.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/DownloadGroupId.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

namespace {

constexpr float kSyncWarningSeconds = 5;
constexpr float kQaErrorSeconds = 10;
constexpr float kMapSnapshotSeconds = 0.5f;
// The additive world scenes are loaded under this group name when the map has to load them itself.
constexpr std::string_view kWorldGroup = "world";
// The one sync warning that is kept out of the developer notification, even in a development
// build.
constexpr std::string_view kUnsupportedEventType = "UNSUPPORTED_EVENT_TYPE";

/// The location types whose last play is not where the camera returns to: the map shows their entrance, not a step.
bool IsModeLocation(LocationType type) {
    switch (type) {
        case LocationType::TreasureCaves:
        case LocationType::Bounty:
        case LocationType::Pvp:
        case LocationType::GuildBoss:
        case LocationType::Crusade:
        case LocationType::PvpTournament:
            return true;
        default:
            return false;
    }
}

}  // namespace

void LocationColors::Describe(Archive& archive) {
    GRIX_FIELDS(archive, worldCompletedColor, locationCompletedColor, locationUnlockedColor, locationOpenColor,
                locationLockedColor, locationCheatColor, locationClosedColor);
}

void WorldMapLocationMover::Describe(Archive& archive) {
    GRIX_FIELDS(archive, earlyPvpRoot, latePvpRoot, earlyGuildBossRoot, lateGuildBossRoot, pvpLocation,
                guildBossLocation);
}

// Places the two modes by the hero level that unlocks them: the lower one gets its early root, the
// other its late root. With PvP at level 5 and the guild boss at level 8, pvpFirst is true, so the
// early PvP and late guild boss roots go on and the other two go off. On a tie the guild boss
// takes the early place, as the comparison is strict.
void WorldMapLocationMover::UpdateLocations(const GameConfig& gameConfig) const {
    const LocationConfig* pvp = pvpLocation.empty() ? nullptr : gameConfig.GetLocation(pvpLocation, false);
    const LocationConfig* guildBoss =
        guildBossLocation.empty() ? nullptr : gameConfig.GetLocation(guildBossLocation, false);
    // Both locations are needed for a comparison. If either is unset or absent from the config,
    // all four roots keep the state they already had.
    if (pvp == nullptr || guildBoss == nullptr) {
        return;
    }
    const auto minimumHeroLevel = [](const LocationConfig& location) {
        // A location without unlock criteria counts as level 0, so it comes before one that asks
        // for any positive level.
        return location.unlockCriteria ? location.unlockCriteria->minHeroLevel : 0;
    };
    const bool pvpFirst = minimumHeroLevel(*pvp) < minimumHeroLevel(*guildBoss);
    // Each root is optional, so a scene may leave some of them unset.
    const auto set = [](const OptionalRef<Node>& node, bool active) {
        if (node) {
            node->SetActive(active);
        }
    };
    set(earlyPvpRoot, pvpFirst);
    set(lateGuildBossRoot, pvpFirst);
    set(latePvpRoot, !pvpFirst);
    set(earlyGuildBossRoot, !pvpFirst);
}

void WorldMapTexts::Describe(Archive& archive) {
    GRIX_FIELDS(archive, w1Exit, w2Exit, w3Exit, w4Exit, eliteObjects);
}

WorldMap::WorldMap() = default;
WorldMap::~WorldMap() = default;

void WorldMap::Describe(Archive& archive) {
    GRIX_FIELDS(archive, worldLocations, dungeonLocations, worldCamera, raycastableLayers, raycastDepth, locationColors,
                maxOutsideBoundsX, maxOutsideBoundsZ, bounceAmplitude, inertiaDuration, moveSensitivityX,
                moveSensitivityY, zoomOutY, zoomInY, mapArea, mapAreaElite, scrollZoomSpeed, pinchZoomSpeed,
                zoomInSpeed, tapDistance, doubleTapSpeed, dragonContainer, worldBossDragon, followWorldBossDragonTime,
                worldBossDragonCameraOffsetZ, dragonCamearaZoomY, worldMapSetup, worldMapTexts, locationMover, gmwt);
}

// Waking

void WorldMap::OnCreate() {
    // The order matters here: the services come first because the steps below read those pointers,
    // and CollectMarkers has to fill the marker list before BuildPath and UpdateLocations walk it.
    TakeServices();
    CreateDragon();
    if (userProgression != nullptr && gameServices != nullptr && gameConfig != nullptr &&
        gameServices->playerProfileService) {
        playerProfilesManager = std::make_unique<PlayerProfilesManager>(*gameServices->playerProfileService, *this,
                                                                        *userProgressionData, *gameConfig);
    }
    // The camera's own values are kept before anything changes them. SetCameraOnMap later sets the
    // culling mask to zero to hide the map and needs this copy to bring the layers back.
    defaultCameraZoom = worldCamera->GetNode().LocalPosition().y;
    defaultCameraFov = worldCamera->fieldOfView;
    defaultWorldCameraCullingMask = worldCamera->cullingMask;

    // A missing root is only reported. Without worldLocations the marker list stays empty, and the
    // loops over it then do nothing.
    if (!worldLocations || !dungeonLocations) {
        if (NotificationView* notifications = menuSystems ? menuSystems->NotificationView() : nullptr) {
            notifications->ShowQaErrorNotification(
                !worldLocations ? "worldLocations IS NULL" : "dungeonLocations IS NULL", kQaErrorSeconds);
        }
    }
    if (gameConfig != nullptr) {
        locationMover.UpdateLocations(*gameConfig);
    }
    CollectMarkers();

    if (soundPlayer != nullptr) {
        soundPlayer->SetInGame(false);
    }
    if (gameServices != nullptr && gameServices->playerProfileService) {
        gameServices->playerProfileService->UpdatePlayers();
    }
    BuildPath();
    // The awake flag holds back the player pictures: this first pass sets up the markers but
    // leaves playerProfilesManager alone until a later refresh.
    UpdateLocations(true);

    // If the loader has not started, nothing else has brought the world scenes in, so the map
    // loads them itself. Additive mode keeps the map's own scene in place beside them.
    if (!Loader::Started()) {
        for (const std::string& scene : Loader::worldScenes) {
            SceneLoader::LoadSceneAsync(scene, engine::LoadSceneMode::Additive, std::string(kWorldGroup));
        }
    }
    if (menuSystems != nullptr) {
        if (ConnectionStatusWidget* widget = menuSystems->ConnectionStatusWidget()) {
            widget->SetVisible(true);
        }
    }
}

// Caches plain pointers to objects that Globals holds; the map owns none of them and must not
// delete them. When there is no Globals, the members are left as they are, which is why the other
// methods test them before use.
void WorldMap::TakeServices() {
    Globals* globals = Globals::Get();
    if (globals == nullptr) {
        return;
    }
    settings = globals->settings;
    userProgression = globals->userProgression.get();
    userProgressionData = globals->userProgressionData.get();
    gameServices = globals->gameServices.get();
    menuSystems = globals->menuSystems.get();
    locationMarkerDatabase = globals->locationMarkerDatabase.get();
    gameConfig = globals->gameConfig.get();
    soundPlayer = globals->soundPlayer.Get();
    menuSetup = globals->menuSetup();
    universe = globals->universe;
}

// Puts the dragon under dragonContainer and points worldBossDragon at the new instance. When the
// references or the instance are missing, worldBossDragon keeps what the scene gave it.
void WorldMap::CreateDragon() {
    const AssetBundleBlueprintReferences* references =
        menuSetup != nullptr ? menuSetup->assetBundleBlueprintReferences : nullptr;
    if (references == nullptr) {
        return;
    }
    Node* dragon =
        RenderUtil::InstantiateBlueprint(references->dragonMap, GrixAssets::kAlwaysGroup, dragonContainer.Get());
    if (dragon != nullptr) {
        worldBossDragon = dragon->GetComponent<WorldMapDragon>();
    }
}

// Rebuilds the list from the nodes below worldLocations. Clearing it first keeps a repeated call
// from listing a holder twice.
void WorldMap::CollectMarkers() {
    worldLocationMarkers.clear();
    if (!worldLocations) {
        return;
    }
    for (LocationMarkerHolder* holder : worldLocations->GetComponentsInChildren<LocationMarkerHolder>(true)) {
        worldLocationMarkers.push_back(holder);
        // A holder joins the list even when the marker database is missing, but then it gets
        // neither Init nor an active location from here.
        if (locationMarkerDatabase != nullptr) {
            holder->Init(this, locationMarkerDatabase);
            if (userProgressionData != nullptr) {
                holder->UpdateActiveLocation(*userProgressionData, isOnEliteMap);
            }
        }
    }
}

void WorldMap::OnStart() {
    if (soundPlayer != nullptr && settings != nullptr) {
        soundPlayer->SetMusicEnabled(settings->GetMusicEnabled());
        soundPlayer->SetSoundEnabled(settings->GetSoundEnabled());
        if (const SoundSetup* soundSetup = Globals::Get()->soundSetup()) {
            soundPlayer->SetMixerSnapshot(soundSetup->mapAudioMixerSnapshot, kMapSnapshotSeconds);
        }
    }
    // Music does not start here: the flag waits for UpdateFrame, which plays the track once the
    // loader has finished and its fade is over.
    playMusicOnFadeInComplete = true;
    if (menuSystems != nullptr) {
        if (TopBar* topBar = menuSystems->TopBar()) {
            topBar->Show(this);
        }
        if (WorldMenu* worldMenu = menuSystems->WorldMenu()) {
            worldMenu->Show(this);
        }
    }
    GlobalEvents::RequestRedDotUpdate();

    // One update with the focus held back, so that the first regular frame focuses with everything in place.
    focused = true;
    UpdateFrame();
    focused = false;

    if (userProgression != nullptr) {
        userProgression->channelPoller->SetPollingEnabled(true);
    }
    // Made under the list of game modes, the map stays out of sight and out of hearing until the player goes to it.
    MainNavigationMenus* navigation =
        menuSystems != nullptr ? MenuOf(menuSystems->mainNavigationMenus, false) : nullptr;
    if (navigation != nullptr && navigation->IsInGMS()) {
        if (soundPlayer != nullptr) {
            soundPlayer->OnHideWorldMap();
        }
        visible = false;
        SetCameraOnMap(false);
    }
    // The map registers itself only at the end of its start. OnDestroy takes both entries back.
    Loader::worldMap = this;
    WorldMapState::audioListener = GetAudioListenerCameraFollower();
}

void WorldMap::OnDestroy() {
    if (menuSystems != nullptr) {
        if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false); worldMenu != nullptr) {
            worldMenu->ForgetWorldMap(this);
        }
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false); topBar != nullptr && topBar->topMenu) {
            topBar->topMenu->SetWorldMap(nullptr);
        }
    }
    // Cleared only while it still points to this map. If a newer map has registered before this
    // one is destroyed, its entry and its audio listener have to survive.
    if (Loader::worldMap == this) {
        Loader::worldMap = nullptr;
        WorldMapState::audioListener = nullptr;
    }
    // The dragon intro's black frame lies on the menus' canvas, which outlives the map: left there, it would cover
    // the next scene, and the next map would make another.
    if (movieOverlay != nullptr) {
        movieOverlay->GetNode().Destroy();
        movieOverlay = nullptr;
    }
}

// Each frame

void WorldMap::OnFrame() {
    UpdateFrame();
}

// The music check and the notices run even while the map is hidden; everything after the
// visibility test waits until it is shown. The focus is set before SlideCamera and the input, so
// these start from the focused position.
void WorldMap::UpdateFrame() {
    // Without a loader there is no fade to wait for, and the music starts on the first update. The
    // flag is dropped before playing, so the track is started once per map start.
    if (playMusicOnFadeInComplete && (Loader::Get() == nullptr || Loader::IsLoadedAndFadedOut())) {
        playMusicOnFadeInComplete = false;
        if (soundPlayer != nullptr) {
            if (FollowingDragon()) {
                soundPlayer->OnFtueDragonSequenceBegin();
            } else {
                soundPlayer->PlayMapMusic();
            }
        }
    }
    UpdateNotices();
    if (!visible) {
        return;
    }
    // AutoFocus runs on the first visible update only. A map started out of sight therefore
    // focuses when the player first comes to it, not when it was made.
    if (!focused) {
        focused = true;
        AutoFocus();
    }
    SlideCamera();
    UpdateDeveloperKeys();
    // The timer is asked first, so it receives this frame's time even while the loader is busy;
    // the loading test then only decides whether the refresh is carried out.
    if (updateLocationTimer.IsScheduled(engine::Time::Delta()) && !Loader::IsLoading()) {
        UpdateLocations();
    }
    ProcessMouseInput();
    UpdateGMC();
    // The dragon sequence and the chest focus exclude each other, so that they do not both steer
    // the map in one frame.
    if (FollowingDragon()) {
        UpdateDragonFtue();
    } else {
        UpdateChestFocus();
    }
}

// Shows two kinds of server notice at most once each per map, with one flag for each. Once its
// flag is up, the corresponding question to gameServices is no longer asked.
void WorldMap::UpdateNotices() {
    if (gameServices == nullptr || menuSystems == nullptr) {
        return;
    }
    const std::string warning = didIPopTheSyncWarningNotificationAlready ? "" : gameServices->SyncWarningReceived();
    const BuildSettings* build = Globals::Get() != nullptr ? Globals::Get()->buildSettings() : nullptr;
    // The flag stays down for other build types and for the unsupported event type, so the
    // question is asked again next frame and a different warning that arrives later can still be
    // shown.
    if (!warning.empty() && build != nullptr && build->buildType == BuildType::Dev &&
        warning != kUnsupportedEventType) {
        didIPopTheSyncWarningNotificationAlready = true;
        if (NotificationView* notifications = menuSystems->NotificationView()) {
            notifications->ShowDevWarningNotification(
                "A sync warning was received from the server. Let someone know. ErrorType: " + warning,
                kSyncWarningSeconds);
        }
    }
    if (!didIPopTheUniverseUpdatedPopupAlready && gameServices->UniverseUpdated()) {
        didIPopTheUniverseUpdatedPopupAlready = true;
        if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString("term:system/system_new_content_version_available"), false, {}, {},
                        true, "term:buttons/ok");
        }
    }
}

void WorldMap::UpdateGMC() {
    if (gmwt) {
        gmwt->UpdateIfVisible();
    }
}

// Locations

void WorldMap::UpdateLocations(bool awake, bool forceRefresh) {
    // Brings every marker in line with the player's progress. It runs at waking, on the timer,
    // when the map becomes visible and when the elite map is switched on or off.
    if (userProgressionData == nullptr || gameConfig == nullptr || settings == nullptr) {
        return;
    }
    LocationStateResolver& resolver = userProgressionData->locationStateResolver;
    // This has to come first: the last reached location below is read from the resolver, and old
    // states would send an outdated position to the player's profile.
    resolver.RecalculateAllLocationStates();
    if (gameServices != nullptr && gameServices->playerProfileService) {
        gameServices->playerProfileService->UpdateMyPlayerProfile(
            resolver.GetLastReachedMainStoryLocation(isOnEliteMap));
    }

    const bool cheat = settings->IsCheatMode();
    const bool devLocations = settings->IsDevLocationsEnabled();
    const bool showNames = settings->GetShowWorldLocationNames();

    // Story quests are kept while in progress or completed; those in any other state are left out.
    // The list is rebuilt on each refresh and shared by all holders in the loop below.
    activeQuests.clear();
    for (const QuestInstancePtr& quest : userProgressionData->quests.GetAllQuests(QuestType::Story)) {
        const QuestState state = userProgressionData->quests.GetState(*quest);
        if (state == QuestState::InProgress || state == QuestState::Completed) {
            activeQuests.push_back(quest);
        }
    }

    for (LocationMarkerHolder* holder : worldLocationMarkers) {
        // A holder reports through this out parameter that its marker shows the level just won. If
        // several report, the last one in the list stays. If none does, justCompletedMarker keeps
        // its value from an earlier refresh.
        LocationMarker* justCompleted = nullptr;
        holder->Setup(*userProgressionData, *gameConfig, activeQuests, cheat, devLocations, showNames,
                      GlobalGameData::levelWasJustCompleted, justCompleted, menuSetup, isOnEliteMap, forceRefresh);
        if (justCompleted != nullptr) {
            justCompletedMarker = &justCompleted->GetNode();
        }
    }
    // Dropped only after the loop, so that every holder sees the same value, and so that the next
    // refresh does not treat the same win as new.
    GlobalGameData::levelWasJustCompleted = false;

    if (!awake && playerProfilesManager) {
        LocationMarker* marker = justCompletedMarker ? justCompletedMarker->GetComponent<LocationMarker>() : nullptr;
        playerProfilesManager->Update(marker);
    }
}

// Draws one line for each completed location that a step's unlock criteria ask for, from that
// earlier marker to this one. A step that needs two locations gets two lines, one from each.
void WorldMap::BuildPath() {
    if (gameConfig == nullptr) {
        return;
    }
    for (LocationMarkerHolder* holder : worldLocationMarkers) {
        const LocationConfig* location = holder->GetActiveLocation();
        const Location* asset = LocationConfigExtension::GetLocationAsset(location);
        // The flag on the asset hides the lines that lead here, and the line to a chest here as
        // well. Lines that go on from this location are still drawn, because they are made when
        // the loop reaches the later step.
        if (location == nullptr || (asset != nullptr && asset->hidePathToThisLocation)) {
            continue;
        }
        // A link to a campaign quest is not enough: the quest itself must confirm that this
        // location is its end.
        const auto endsQuestHere = [](const LocationConfig& candidate) {
            return candidate.endsCampaignQuest != nullptr &&
                   candidate.endsCampaignQuest->IsEndQuestLocation(&candidate);
        };
        if (endsQuestHere(*location)) {
            holder->AddLineToChest();
        }
        if (!location->unlockCriteria) {
            continue;
        }
        for (const LocationConfig* previous : location->unlockCriteria->completedLocations) {
            LocationMarkerHolder* from = GetLocationMarker(worldLocationMarkers, previous);
            // The earlier step may have no holder on this map, or a holder without a marker. In
            // both cases the line has no starting point and is left out.
            if (from == nullptr || !from->locationMarker) {
                continue;
            }
            from->AddLine(*holder, previous != nullptr && endsQuestHere(*previous));
        }
    }
}

LocationMarkerHolder* WorldMap::GetLocationMarker(const LocationConfig* location) const {
    return GetLocationMarker(worldLocationMarkers, location);
}

// Several holders can carry the same marker id, so the search runs through the whole list. The
// first match is a fallback, and each later match that is active in the hierarchy replaces it: of
// an inactive and then an active holder the active one is returned, of two inactive ones the
// first, of two active ones the last.
LocationMarkerHolder* WorldMap::GetLocationMarker(const std::vector<LocationMarkerHolder*>& markers,
                                                  const LocationConfig* location) {
    const Location* asset = LocationConfigExtension::GetLocationAsset(location);
    if (asset == nullptr || markers.empty()) {
        return nullptr;
    }
    LocationMarkerHolder* found = nullptr;
    for (LocationMarkerHolder* holder : markers) {
        if (holder->id != asset->locationMarkerId) {
            continue;
        }
        if (found == nullptr || holder->GetNode().IsActiveInHierarchy()) {
            found = holder;
        }
    }
    return found;
}

// This overload is static and cannot use the map's gameConfig member, so it takes the config from
// Globals. An id is resolved to its location first and then follows the same rules as above.
LocationMarkerHolder* WorldMap::GetLocationMarker(const std::vector<LocationMarkerHolder*>& markers,
                                                  const std::string& locationId) {
    Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || !globals->gameConfig) {
        return nullptr;
    }
    return GetLocationMarker(markers, globals->gameConfig->GetLocation(locationId, false));
}

// Finds the marker of the story step the player can do next. The loop does not stop at the first
// match, so the last suitable holder in list order wins. If no marker's state qualifies, the
// resolver's own next location is looked up among the holders; the result may still be null.
LocationMarkerHolder* WorldMap::GetNextLocationMarker() const {
    LocationMarkerHolder* next = nullptr;
    for (LocationMarkerHolder* holder : worldLocationMarkers) {
        const LocationConfig* location = holder->GetActiveLocation();
        if (location == nullptr || !holder->locationMarker) {
            continue;
        }
        const std::shared_ptr<const LocationState>& state = holder->locationMarker->GetLocationState();
        if (state && state->reached && state->canStart && !state->completed && location->IsMainStory()) {
            next = holder;
        }
    }
    if (next != nullptr || userProgressionData == nullptr) {
        return next;
    }
    const LocationConfig* nextLocation = userProgressionData->locationStateResolver.GetNextLocation();
    for (LocationMarkerHolder* holder : worldLocationMarkers) {
        if (nextLocation != nullptr && holder->GetActiveLocation() == nextLocation) {
            next = holder;
        }
    }
    return next;
}

// Focus

void WorldMap::AutoFocus() {
    // startedLatestLocation is set in TouchLocationMarker when the tapped step was the next one.
    // The next step is looked up afresh here, so a win moves the focus on to the new step while a
    // loss brings it back to the one just tried.
    if (GlobalGameData::startedLatestLocation || LastPlayedWonTheFrontier()) {
        FocusNextLocation();
    } else {
        FocusLastPlayedLocation();
    }
}

bool WorldMap::LastPlayedWonTheFrontier() const {
    if (userProgressionData == nullptr) {
        return false;
    }
    // A world opened afresh, as after a restart, has no start to go by: a last win on the frontier means that the
    // player stands at the step that it opened.
    const LocationsProgressionData& locations = userProgressionData->locations;
    const LocationConfig* story = locations.GetLatestPlayedMainStoryLocation();
    // The last play must have been the story step itself, and it must be won. Anything played
    // after it, such as a game mode, makes the two pointers differ and ends the check.
    if (story == nullptr || locations.GetLatestPlayedLocation() != story || !locations.IsLocationCompletedOnce(story)) {
        return false;
    }
    const LocationMarkerHolder* next = GetNextLocationMarker();
    // If step 7 was won last and the next marker carries step 8, this is true. After a replay of
    // step 3 the successor is step 4 while the marker still carries step 8, so it is false. A
    // marker from GetNextLocationMarker always has a location, so a story step without a successor
    // gives false too.
    return next != nullptr && next->GetActiveLocation() == story->GetNextMainStoryLocation();
}

void WorldMap::FocusNextLocation() {
    ZTLogger::Log("[WorldMap] Focus next location", ZTLogType::Log);
    LocationMarkerHolder* next = GetNextLocationMarker();
    // The camera goes to the next step alone first. FocusWithTheStandingStep may give up early,
    // and this is then the view that remains.
    if (!FocusLocation(next, 0, 0)) {
        FocusLastPlayedLocation();
        return;
    }
    FocusWithTheStandingStep(*next);
}

// Walks the worlds' lists in the order of the config and returns the location just ahead of the
// given one. The variable lives outside both loops, so the first step of a world yields the last
// step of the world before it. The very first step and a step that is not listed yield null.
const LocationConfig* WorldMap::StepBefore(const LocationConfig* step) const {
    if (gameConfig == nullptr || step == nullptr) {
        return nullptr;
    }
    const LocationConfig* before = nullptr;
    for (const auto& [world, locations] : gameConfig->worldLocations) {
        for (const LocationConfig* location : locations) {
            if (location == step) {
                return before;
            }
            before = location;
        }
    }
    return nullptr;
}

void WorldMap::FocusWithTheStandingStep(const LocationMarkerHolder& next) {
    // A step's name plate reaches this share of the view's width to each side of its marker.
    constexpr Vector2 kPlateShare(0.15f, 0.04f);
    // From the closest, as far out as the map is still read at a glance.
    constexpr float kZoomsThatHoldTwoSteps[] = {0, 0.2f, 0.4f};
    // Without a separate earlier step that has a marker there are no two points to frame, and the
    // view set by FocusNextLocation stays.
    const LocationMarkerHolder* own = GetLocationMarker(StepBefore(next.GetActiveLocation()));
    if (own == nullptr || own == &next || !own->locationMarker || !next.locationMarker || !worldCamera) {
        return;
    }
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    Rect clear = shell != nullptr ? shell->GetClearViewArea() : Rect{};
    // If the menu is missing or gives an empty area, the middle of the screen is used, with a
    // tenth left free on every side.
    if (clear.IsEmpty()) {
        clear = Rect::FromMinMax(Vector2(0.1f), Vector2(0.9f));
    }
    // The area shrinks by the plate's reach, so a marker inside it has room for its plate. With
    // the fallback area the marker must lie between 0.25 and 0.75 across and between 0.14 and 0.86
    // up the view.
    const Rect inside = Rect::FromMinMax(clear.Min() + kPlateShare, clear.Max() - kPlateShare);
    const Vector3 ownPosition = own->locationMarker->GetNode().Position();
    const Vector3 nextPosition = next.locationMarker->GetNode().Position();
    const auto inView = [&](const Vector3& point) {
        // The depth test comes first because a point behind the camera could still project to
        // coordinates that look as if they were inside the view.
        const Vector3 viewport = worldCamera->WorldToViewportPoint(point);
        return viewport.z > 0 && inside.Contains(Vector2(viewport));
    };
    // Both steps between them in the middle, as close as the view holds them both with every name in it whole, else
    // as close as it holds them both; else the next one alone.
    const auto bothInView = [&] { return inView(ownPosition) && inView(nextPosition); };
    std::optional<float> closestHoldingBoth;
    // Suppose the steps do not fit at 0, fit at 0.2 with names cut at both sides, and fit at 0.4
    // with every name whole: the loop remembers 0.2 and then returns at 0.4. Had 0.4 also cut a
    // name for good, the view would go back to 0.2.
    for (const float zoom : kZoomsThatHoldTwoSteps) {
        // The duration of 0 is needed here: the checks that follow project points through the
        // camera, so it must already stand at the new place.
        FocusLocation((ownPosition + nextPosition) * 0.5f, zoom, 0);
        if (!bothInView()) {
            continue;
        }
        if (SlideToShowNamesWhole(clear, bothInView)) {
            return;
        }
        if (!closestHoldingBoth) {
            closestHoldingBoth = zoom;
        }
    }
    // The loop leaves the camera at the last zoom it tried, so the remembered one has to be set
    // again.
    if (closestHoldingBoth) {
        FocusLocation((ownPosition + nextPosition) * 0.5f, *closestHoldingBoth, 0);
        return;
    }
    FocusLocation(nextPosition, 0, 0);
    // The result is not needed here. If the names cannot be brought in whole, the slide puts the
    // camera back on the next step, which is the wanted view anyway.
    SlideToShowNamesWhole(clear, [&] { return inView(nextPosition); });
}

// Moves the camera sideways until no readable name is cut by the left or right edge. It returns
// true with the camera in its new place, or false with the camera back where it started. The
// callback guards the caller's steps: a slide that pushes them out of view ends the attempt.
bool WorldMap::SlideToShowNamesWhole(const Rect& clear, const std::function<bool()>& stepsInView) {
    // The names read in the view: from the bottom bar up to just under the header, a little above the clear area.
    constexpr float kUnderTheHeaderShare = 0.05f;
    // A few slides settle it: each brings the names it cut whole, and one more may bring another to the edge.
    constexpr int kSlides = 3;
    // A name brought in stands this share of the view from the edge.
    constexpr float kEdgeShare = 0.02f;
    Node& camera = worldCamera->GetNode();
    const Vector3 start = camera.Position();
    // Each pass measures before it slides, so success is only reported by a pass that finds
    // nothing cut. With three passes, at most two slides can come before a true result.
    for (int slide = 0; slide < kSlides; ++slide) {
        float right = 0;
        float left = 0;
        for (const LocationMarkerHolder* holder : worldLocationMarkers) {
            if (!holder->locationTextPlate || !holder->locationTextPlate->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            const engine::SpriteRenderer& plate = *holder->locationTextPlate;
            // The plate's width is laid out along the world's x axis, and its two ends are
            // projected separately to see where they fall in the view.
            const Vector3 half(plate.size.x / 2, 0, 0);
            const Vector3 centre = plate.GetNode().Position();
            const Vector3 low = worldCamera->WorldToViewportPoint(centre - half);
            const Vector3 high = worldCamera->WorldToViewportPoint(centre + half);
            const bool read = low.z > 0 && low.y >= clear.Min().y && low.y <= clear.Max().y + kUnderTheHeaderShare;
            // Names outside the readable band do not count, even if an edge cuts them. The width
            // test also keeps the division below from meeting a zero or negative span.
            if (!read || high.x <= low.x) {
                continue;
            }
            // Converts a share of the view into world units at this plate's depth. A plate 2 units
            // wide that spans 0.85 to 1.05 covers 0.2 of the view, which makes 10 units per view;
            // it sticks out by 0.05, so with the edge share of 0.02 the camera has to move 0.7
            // units to the right.
            const float unitsPerView = plate.size.x / (high.x - low.x);
            // Only names that cross an edge count; one that lies wholly outside is not pulled in.
            // The largest need on each side is kept, so a single slide serves all the names cut
            // there.
            if (low.x < 1 && high.x > 1) {
                right = std::max(right, (high.x - 1 + kEdgeShare) * unitsPerView);
            } else if (low.x < 0 && high.x > 0) {
                left = std::max(left, (kEdgeShare - low.x) * unitsPerView);
            }
        }
        if (right == 0 && left == 0) {
            return true;
        }
        // Names cut at both sides cannot all be whole: the view is left as it was.
        if (right > 0 && left > 0) {
            break;
        }
        // At most one side is non-zero at this point. The camera moves towards the cut name: to
        // the right for one cut at the right edge, to the left otherwise.
        SetPosition(camera.Position() + Vector3(right > 0 ? right : -left, 0, 0));
        if (!stepsInView()) {
            break;
        }
    }
    // Reached when the names cannot all be whole, when a slide lost the steps, or when the passes
    // ran out. The starting position is restored so that the caller can go on from a known view.
    SetPosition(start);
    return false;
}

// Chooses between the last story step and the last location of any kind. With neither, the map
// opens at the first location; with only one, it goes to that one.
void WorldMap::FocusLastPlayedLocation() {
    if (userProgressionData == nullptr || gameConfig == nullptr) {
        return;
    }
    const LocationsProgressionData& locations = userProgressionData->locations;
    const LocationConfig* story = locations.GetLatestPlayedMainStoryLocation();
    const LocationConfig* last = locations.GetLatestPlayedLocation();
    if (story == nullptr && last == nullptr) {
        FocusOn(gameConfig->standardLocations.firstLocation, "[WorldMap] Focus first location");
        return;
    }
    if (story == nullptr) {
        FocusOn(last, "[WorldMap] Focus last played location");
        return;
    }
    if (last == nullptr) {
        FocusOn(story, "[WorldMap] Focus last played story location");
        return;
    }
    const std::shared_ptr<const LocationState> state =
        userProgressionData->locationStateResolver.GetLocationState(last);
    // The last location wins only if it is no mode location and can still be started. A PvP match,
    // or a place that has closed since, sends the camera to the story step instead.
    if (!IsModeLocation(last->type) && state && state->canStart) {
        FocusOn(last, "[WorldMap] Focus last played location");
    } else {
        FocusOn(story, "[WorldMap] Focus last played story location");
    }
}

void WorldMap::FocusOn(const LocationConfig* location, const char* logLine) {
    ZTLogger::Log(logLine, ZTLogType::Log);
    // The result is ignored: if the location has no marker on this map, the camera stays where it
    // is.
    FocusLocation(GetLocationMarker(location), 0, 0);
}

void WorldMap::FocusLocation(const std::string& locationId, float zoom, float duration) {
    FocusLocation(GetLocationMarker(worldLocationMarkers, locationId), zoom, duration);
}

// Returns false without moving the camera when there is no marker to aim at, which lets
// FocusNextLocation fall back to the last played location.
bool WorldMap::FocusLocation(LocationMarkerHolder* holder, float zoom, float duration) {
    if (holder == nullptr || !holder->locationMarker) {
        return false;
    }
    FocusLocation(holder->locationMarker->GetNode().Position(), zoom, duration);
    return true;
}

// Taps

void WorldMap::OnMouseDown(Node* node) {
    // A press on a profile picture is left to OnMouseUp. Any other press, including one that hits
    // nothing, counts as a touch outside the pictures.
    if (node != nullptr && node->GetComponentInParent<MapProfilePicture>() != nullptr) {
        return;
    }
    if (playerProfilesManager) {
        playerProfilesManager->TouchOutside();
    }
}

// Finds out what was tapped by looking for known components on the node or its parents, in a fixed
// order: profile pictures, location plates, then chests. The first match ends the search.
void WorldMap::OnMouseUp(Node* node) {
    if (node == nullptr || FollowingDragon()) {
        return;
    }
    const WorldFtueTutorialManager* director = GetTutorialDirector();
    const bool tutorialBlocks = director != nullptr && director->IsInputBlockedByTutorial();
    if (!tutorialBlocks) {
        if (MapProfilePicture* picture = node->GetComponentInParent<MapProfilePicture>()) {
            PlaySmallButtonSound();
            picture->Touch();
            if (PlayerProfileMenu* profileMenu =
                    menuSystems != nullptr ? menuSystems->GetPlayerProfileMenu() : nullptr) {
                profileMenu->Show(picture->GetShownProfile(), "map", {});
            }
            return;
        }
        if (MapProfilePictureContainer* container = node->GetComponent<MapProfilePictureContainer>()) {
            PlaySmallButtonSound();
            if (playerProfilesManager) {
                playerProfilesManager->Touch(*container);
            }
            return;
        }
    }
    // Plates are handled even while the tutorial blocks input, because the tutorial may want one
    // particular location tapped. TouchLocationMarker makes that finer decision.
    if (LocationMarkerPlate* plate = node->GetComponentInParent<LocationMarkerPlate>()) {
        if (LocationMarker* marker = plate->GetLocationMarker(); marker != nullptr && marker->GetHolder() != nullptr) {
            TouchLocationMarker(*marker->GetHolder());
        }
        return;
    }
    if (LocationMarkerSmallStandardPlate* plate = node->GetComponentInParent<LocationMarkerSmallStandardPlate>()) {
        if (LocationMarker* marker = plate->GetLocationMarker(); marker != nullptr && marker->GetHolder() != nullptr) {
            TouchLocationMarker(*marker->GetHolder());
        }
        return;
    }
    if (tutorialBlocks) {
        return;
    }
    if (LocationMarkerChestHolder* chest = node->GetComponentInParent<LocationMarkerChestHolder>()) {
        PlaySmallButtonSound();
        LocationMarkerHolder* holder = chest->GetLocationMarkerHolder();
        const LocationConfig* location = holder != nullptr ? holder->GetActiveLocation() : nullptr;
        // The popup is kept from bounty and PvP locations and from those without a level asset at
        // index 0. The button sound has already played by then.
        if (location != nullptr && location->type != LocationType::Bounty && location->type != LocationType::Pvp &&
            LocationConfigExtension::GetLevelAsset(*location, 0) != nullptr) {
            ShowCampaignChest(*location);
        }
    }
}

const WorldFtueTutorialManager* WorldMap::GetTutorialDirector() const {
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
}

void WorldMap::TouchLocationMarker(LocationMarkerHolder& holder) {
    const LocationConfig* location = holder.GetActiveLocation();
    // A holder without an active location is logged under its own marker id.
    const std::string id = location != nullptr ? location->id : holder.id;
    ZTLogger::Log("TouchLocationMarker(" + id + ")", ZTLogType::Log);
    // The tutorial blocks taps in general but can let single locations through. This comes before
    // the button sound, so a refused tap stays silent.
    if (const WorldFtueTutorialManager* director = GetTutorialDirector();
        director != nullptr && director->IsInputBlockedByTutorial() && !director->CanClickLocation(location)) {
        ZTLogger::Log("Prevented user from tapping " + id +
                          " due to tutorial: " + std::string(EnumName(director->GetTutorialState())),
                      ZTLogType::Warning);
        return;
    }
    PlaySmallButtonSound();

    // Checked before the test for a missing location, since the festival branch works from the
    // holder's event and needs no location.
    if (holder.IsFestivalGrounds()) {
        OpenFestivalGrounds(holder.GetFestivalEvent());
        return;
    }
    if (location == nullptr) {
        return;
    }
    switch (location->type) {
        case LocationType::TreasureCaves:
        case LocationType::Bounty:
        case LocationType::Pvp:
        case LocationType::GuildBoss:
        case LocationType::Crusade:
            // From the map itself, which the mode's screen comes back to when it closes.
            if (GameModesMenu* play = PlayArea()) {
                play->ToGameMode(location->GetGameMode());
            }
            return;
        // A tap on the boss arena plays the button sound and opens nothing.
        case LocationType::BossArena:
            return;
        default:
            break;
    }
    const bool timedEvent =
        location->type == LocationType::RainbowEvent || location->type == LocationType::TreasureHuntEvent;
    // Ordinary locations need a level at index 0. The two timed events are let through without
    // one, because their battle comes from the live event instead.
    if (LocationConfigExtension::GetLevelAsset(*location, 0) == nullptr && !timedEvent) {
        return;
    }
    ShowPreGame(*location);
    LocationMarkerHolder* next = GetNextLocationMarker();
    // Compares the tapped location with the step the player is due to do next. AutoFocus reads the
    // flag when it chooses between the next and the last played location.
    GlobalGameData::startedLatestLocation = next != nullptr && next->GetActiveLocation() == location;
}

void WorldMap::OpenFestivalGrounds(const std::shared_ptr<LiveEventProgressionData>& festival) {
    if (festival == nullptr || menuSystems == nullptr) {
        return;
    }
    // A teaser opens its start popup through the world menu, while a running festival goes to the
    // event overview in the play area. The teaser is tested first, so it decides if both tests
    // hold.
    if (festival->IsFestivalTeaserEvent()) {
        if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
            shell->GetPopupsController().TriggerStartPopup(*festival);
        }
    } else if (festival->IsFestivalEvent()) {
        if (GameModesMenu* play = PlayArea()) {
            play->ToEventOverview(festival);
        }
    }
}

GameModesMenu* WorldMap::PlayArea() const {
    MainNavigationMenus* navigation =
        menuSystems != nullptr ? MenuOf(menuSystems->mainNavigationMenus, false) : nullptr;
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

void WorldMap::ShowPreGame(const LocationConfig& location) {
    if (userProgressionData == nullptr) {
        return;
    }
    std::shared_ptr<Encounter> encounter;
    if (location.type == LocationType::RainbowEvent || location.type == LocationType::TreasureHuntEvent) {
        // The event's battles need the treasure caves' bundles: once they are down, the screen is asked for again.
        const LocationConfig* waiting = &location;
        // The callback keeps a pointer to the location, not a copy, so the location has to outlive
        // the download. When called again, the method passes through the same check and goes on
        // once there is nothing left to wait for.
        if (menuSystems != nullptr &&
            UIUtils::WaitForDownload(DownloadGroupId::TreasureCaves,
                                     Bind(this, [this, waiting] { ShowPreGame(*waiting); }), {}, *menuSystems)) {
            return;
        }
        encounter = BuildLiveEventEncounter(location);
        if (!encounter) {
            return;
        }
    } else {
        encounter = EncounterUtil::CreateCampaignEncounterFromProgress(location, *userProgressionData);
    }
    if (encounter) {
        ShowPreGameMenu(encounter, {}, {});
    }
}

// Expects userProgressionData to be set, which ShowPreGame checks before calling. A live event
// that has started and has encounters gives its first one. In cheat mode the location's own level
// stands in when no such event is running; otherwise the result is null and no screen opens.
std::shared_ptr<Encounter> WorldMap::BuildLiveEventEncounter(const LocationConfig& location) const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData->liveEvents.GetActiveLiveEventOnLocation(&location);
    if (liveEvent && liveEvent->IsActiveAndStarted() && !liveEvent->encounters.empty()) {
        return userProgressionData->liveEvents.CreateEncounter(liveEvent.get(), 0);
    }
    if (settings != nullptr && settings->IsCheatMode() && LocationConfigExtension::GetLevelAsset(location, 0)) {
        return EncounterUtil::CreateCampaignEncounter(location, 0);
    }
    return nullptr;
}

void WorldMap::PlaySmallButtonSound() const {
    Globals* globals = Globals::GetDontCreate();
    const SoundSetup* soundSetup = globals != nullptr ? globals->soundSetup() : nullptr;
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        soundPlayer->PlaySoundEvent(soundSetup->smallButtonSoundEvent, false);
    }
}

void WorldMap::ShowPreGameMenu(std::shared_ptr<Encounter> encounter, OnPlayCallback onPlay,
                               std::function<void()> onAutoWin) {
    PreGameMenu* preGame = menuSystems != nullptr ? menuSystems->GetPreGameMenu() : nullptr;
    if (preGame == nullptr || !encounter) {
        return;
    }
    preGame->Show(std::move(encounter),
                  Bind(this,
                       [this, onPlay = std::move(onPlay)](std::shared_ptr<StartEncounterContext> context,
                                                          std::shared_ptr<Encounter> started) {
                           // The map's own handler comes first and starts the level load; the
                           // caller's callback follows. Both receive shared pointers by copy, so
                           // the second still finds them valid after the first has passed its own
                           // on.
                           OnPlay(context, started);
                           if (onPlay) {
                               onPlay(context, started);
                           }
                       }),
                  // Leaving the screen is a return to the map, which shows what has come to wait for it.
                  Bind(this, [this] { OnShowWorld(); }), std::move(onAutoWin), false, false);
}

void WorldMap::ShowCampaignChest(const LocationConfig& location) {
    if (menuSystems == nullptr || userProgression == nullptr) {
        return;
    }
    // The callback holds only this pointer while the popup is open, so the location must stay
    // alive until the chest is claimed.
    const LocationConfig* claimedAt = &location;
    CampaignQuestPopup::TryShowChestPopup(location, Bind(this, [this, claimedAt] { OnQuestClaimed(*claimedAt); }),
                                          *userProgression, *menuSystems, gameServices, "world");
}

void WorldMap::OnQuestClaimed(const LocationConfig& location) {
    (void)location;
    // Runs before the early returns, so the focus on the next chest is asked for even when the
    // inbox has no reward to present.
    TriggerFocusOnNextChest();
    if (menuSystems == nullptr || userProgression == nullptr) {
        return;
    }
    // The newest result is asked for because the claim has just been made; older inbox entries are
    // left for other paths.
    std::shared_ptr<RewardResult> reward =
        userProgression->userProgressionData.inbox.GetNextRewardResult(InboxOrder::Newest);
    if (reward == nullptr) {
        return;
    }
    MenuSystems* menus = menuSystems;
    WorldLootPresenter::Show(*menus, std::move(reward),
                             Bind(this,
                                  [this, menus] {
                                      // The loot screen is ended first, then the map's node is
                                      // switched back on, and only then does the routine start on
                                      // it. The last callback below had switched the node off when
                                      // the loot appeared.
                                      WorldLootPresenter::Hide(*menus);
                                      GetNode().SetActive(true);
                                      StartRoutine(ShowWorldOnceScreensClose(), "ShowWorldOnceScreensClose");
                                  }),
                             Bind(this, [this] { GetNode().SetActive(false); }), true, true, ModalGroup::SlideUps);
}

Routine WorldMap::ShowWorldOnceScreensClose() {
    // The map is on screen again: what waited for it, as the chest's experience held back from its opening and the
    // level-up that it brings, shows now rather than at the next visit, once the loot's backdrop has faded.
    co_await engine::Wait::While([this] { return menuSystems->modalManager.IsModalVisible(nullptr, false); });
    OnShowWorld();
}

// Leaving for a battle

void WorldMap::OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
    LoadLevel(std::move(context), std::move(encounter));
}

// Clears the screen for a battle and hands over to Main. It works from Globals instead of the
// map's own members, and does nothing without an encounter.
void WorldMap::LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
    Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || !encounter) {
        return;
    }
    if (globals->soundPlayer) {
        globals->soundPlayer->StopPlaying(SoundCategory::Music);
    }
    if (MenuSystems* menus = globals->menuSystems.get()) {
        if (WorldMenu* worldMenu = MenuOf(menus->worldMenu, false)) {
            worldMenu->Close();
        }
        if (MainNavigationMenus* navigation = MenuOf(menus->mainNavigationMenus, false)) {
            navigation->Close();
        }
        if (TopBar* topBar = MenuOf(menus->topBar, false)) {
            topBar->Close();
        }
        menus->CloseAllGameModeScreens();
        // Quests and the hero profile are closed only if they exist and are open.
        if (QuestOverviewMenu* quests = menus->GetQuestOverviewMenu(false); quests != nullptr && quests->IsOpen()) {
            quests->Close();
        }
        if (HeroProfileMenu* hero = menus->GetHeroProfileMenu(false); hero != nullptr && hero->IsOpen()) {
            hero->Close();
        }
        menus->CloseAllMiscMenus();
    }
    // Equipment that the encounter already brings is kept. Otherwise the hero's current equipment
    // is filled in as a copy, so the battle does not share the map held in the progression data.
    if (!encounter->playerEquipment && globals->userProgressionData) {
        encounter->playerEquipment = globals->userProgressionData->hero.GetEquipmentMapCopy();
    }
    Main::LoadLevel2(std::move(context), std::move(encounter));
}

// Visibility

void WorldMap::SetVisible(bool value) {
    // Keeps the old value so that the sound, the top bar and the refresh react only to a real
    // change; a repeated call with the same value does not run them again.
    const bool wasVisible = visible;
    visible = value;
    if (value && !wasVisible) {
        if (menuSystems != nullptr) {
            if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                topBar->SetContext(TopBarContext::Campaign, Rarity::Poor);
            }
        }
        if (userProgression != nullptr && settings != nullptr) {
            const int cutScene = userProgression->ftueProgression->ShowWorldCutScene(
                {FtueStep::ShowWorld2CutScene, FtueStep::ShowWorld3CutScene, FtueStep::ShowWorld4CutScene,
                 FtueStep::ShowWorld5CutScene},
                settings->IsForceShowCutScenesVisible());
            // An index of -1 means that no cut scene is due. ShowNewWorldCutScene can also refuse,
            // and then the map is shown in the ordinary way.
            if (cutScene != -1 && ShowNewWorldCutScene(cutScene)) {
                return;
            }
        }
        if (soundPlayer != nullptr) {
            soundPlayer->OnShowWorldMap();
        }
        UpdateLocations();
    } else if (!value && wasVisible && soundPlayer != nullptr) {
        soundPlayer->OnHideWorldMap();
    }
    SetCameraOnMap(value);
}

void WorldMap::SetCameraOnMap(bool show) {
    // An empty mask stops the camera from drawing any layer while its node stays as it is. The
    // audio follower is switched along with it, so the map is heard only when it is seen.
    worldCamera->cullingMask = show ? defaultWorldCameraCullingMask : engine::LayerMask{0};
    if (Node* follower = GetAudioListenerCameraFollower()) {
        follower->SetActive(show);
    }
}

Node* WorldMap::GetAudioListenerCameraFollower() const {
    // Found by its node name, so the scene's node has to keep exactly this name; callers must be
    // ready for a null result.
    return worldCamera->GetNode().FindDescendant("AudioListenerCameraFollower");
}

// The index counts from the second world: 0 stands for world 2, as the list of steps in SetVisible
// and the +2 in the log line show. It returns false, with nothing left on the canvas, if the index
// is out of range or the blueprint has no CutScene.
bool WorldMap::ShowNewWorldCutScene(int worldIndex) {
    if (menuSystems == nullptr || menuSetup == nullptr || worldIndex < 0 ||
        worldIndex >= static_cast<int>(menuSetup->worldCutSceneBlueprints.size())) {
        return false;
    }
    Node* instance = RenderUtil::InstantiateBlueprint(menuSetup->worldCutSceneBlueprints[worldIndex].Get(),
                                                      menuSystems->menuCanvas.safeCanvas.Get());
    CutScene* cutScene = instance != nullptr ? instance->GetComponent<CutScene>() : nullptr;
    if (cutScene == nullptr) {
        GrixLogger::LogError("The cut scene of world {} has no template", worldIndex + 2);
        // The node may already sit on the menus' canvas even though it has no CutScene, so it is
        // removed before giving up.
        if (instance != nullptr) {
            instance->Destroy();
        }
        return false;
    }
    ShowWorldChrome(false);
    isShowingCutscene = true;
    // A checked reference instead of a plain pointer: the node may already be gone when the cut
    // scene reports its end, and it is destroyed only if it still exists.
    Ref<Node> shown = instance;
    cutScene->StartCutScene(Bind(this,
                                 [this, shown] {
                                     if (Node* done = shown.Get()) {
                                         done->Destroy();
                                     }
                                     ShowWorldChrome(true);
                                     isShowingCutscene = false;
                                 }),
                            *menuSystems, *menuSetup, soundPlayer, nullptr,
                            fmt::format("world_cut_scene_{}_", worldIndex));
    return true;
}

// Hides or restores the navigation, the top bar, the world menu and the map's own node together.
// It uses menuSystems without a check, so callers must have made sure of it.
void WorldMap::ShowWorldChrome(bool show) {
    if (Node* navigation = MenuOf(menuSystems->mainNavigationMenus, false) != nullptr
                               ? &MenuOf(menuSystems->mainNavigationMenus, false)->GetNode()
                               : nullptr) {
        navigation->SetActive(show);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        if (show) {
            topBar->Show(this);
        } else {
            topBar->Close();
        }
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->SetEnabled(show);
    }
    GetNode().SetActive(show);
}

void WorldMap::OnShowWorld(bool elite) {
    if (elite != isOnEliteMap) {
        // The flag has to change before the refresh, because UpdateLocations passes it to the
        // holders and to the search for the last reached location. The forced refresh makes the
        // holders take up the other map, and all of this is skipped when the map stays the same.
        isOnEliteMap = elite;
        UpdateLocations(false, true);
        if (menuSystems != nullptr) {
            if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
                worldMenu->UpdateChestProgress(elite);
            }
        }
        if (worldMapTexts) {
            for (const Ref<Node>& node : worldMapTexts->eliteObjects) {
                if (node) {
                    node->SetActive(elite);
                }
            }
        }
    }
    if (userProgression != nullptr && userProgression->ftueProgression->BackToMapAfterCollectionTutorial()) {
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackBackToMapAfterCollectionTutorial();
        }
    }
    if (menuSystems != nullptr) {
        if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
            // Comes last and on every call, whether or not the map changed, so that waiting popups
            // meet a map that is already up to date.
            worldMenu->GetPopupsController().OnShowWorld();
        }
    }
}

}  // namespace grix
