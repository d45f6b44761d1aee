#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "features/worldmap/logic/WorldMapCamera.h"
#include "features/worldmap/screens/WorldMapDragonIntro.h"
#include "presentation/world/WorldMapState.h"

namespace grix {

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class GameConfig;
class GameModesMenu;
class GameServices;
class GlobalMaterialWorldTransition;
struct LiveEventProgressionData;
class LocationMarkerDatabase;
class LocationMarkerHolder;
class MenuSetup;
class MenuSystems;
class WorldFtueTutorialManager;
class MovieOverlay;
class PlayerProfilesManager;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct LocationConfig;
struct QuestInstanceConfig;
struct StartEncounterContext;
struct Universe;

/// The colours of the location states, as the scene sets them.
struct LocationColors {
    Color worldCompletedColor{0.2f, 1, 0.2f, 1};
    Color locationCompletedColor{0.6f, 1, 0.6f, 1};
    Color locationUnlockedColor{1, 1, 1, 1};
    Color locationOpenColor{0, 0, 1, 1};
    Color locationLockedColor{0.5f, 0.5f, 0.5f, 1};
    Color locationCheatColor{0.5f, 0.5f, 0.5f, 1};
    Color locationClosedColor{1, 0, 0, 1};

    void Describe(Archive& archive);
};

/// Where the PvP and guild-boss entrances stand: early in the map for whichever of the two unlocks first.
struct WorldMapLocationMover {
    OptionalRef<Node> earlyPvpRoot;
    OptionalRef<Node> latePvpRoot;
    OptionalRef<Node> earlyGuildBossRoot;
    OptionalRef<Node> lateGuildBossRoot;
    std::string pvpLocation;
    std::string guildBossLocation;

    void Describe(Archive& archive);
    void UpdateLocations(const GameConfig& gameConfig) const;
};

/// The world-exit labels, driven by the world menu, and the objects shown only on the elite map.
class WorldMapTexts : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Animator> w1Exit;
    OptionalRef<engine::Animator> w2Exit;
    OptionalRef<engine::Animator> w3Exit;
    OptionalRef<engine::Animator> w4Exit;
    std::vector<Ref<Node>> eliteObjects;
};

/// The campaign world scene: the location markers of the map kept in step with the player record, the camera and
/// its gestures, the focus on the location to play, the taps on markers, chests and pictures, and the way into a
/// battle. One per loaded world scene, which every return from a battle loads anew; it registers as the loader's
/// world map while it lives. What must survive the reload is in the player record and `GlobalGameData`.
class WorldMap : public Component {
public:
    using OnPlayCallback = std::function<void(std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>)>;

    WorldMap();
    ~WorldMap() override;

    void Describe(Archive& archive) override;

    /// The camera is clamped into the map rectangle only while this is set; developers turn it off with F11.
    static inline bool lockScroll = true;
    /// Which campaign map is shown, the normal or the elite one; kept for the whole run where the world's effects
    /// read it too.
    static inline bool& isOnEliteMap = WorldMapState::isOnEliteMap;

    // Camera focus
    void FocusNextLocation();
    /// The next frame keeps the camera where a caller has just put it.
    void SetFocused() { focused = true; }
    void AutoFocus();
    void FocusLastPlayedLocation();
    /// The last location played is the main story's latest, won, and the next location follows it.
    bool LastPlayedWonTheFrontier() const;
    /// Nothing for an unknown location.
    void FocusLocation(const std::string& locationId, float zoom, float duration);
    /// False when there is no holder.
    bool FocusLocation(LocationMarkerHolder* holder, float zoom, float duration);
    void FocusLocation(const Vector3& markerPosition, float zoom, float duration);
    /// Centres the camera on the marker, at the height it has, when the marker lies outside the part of the view that
    /// the shell leaves clear (or, without the shell, at the view's very edge). False when it was clear already, or
    /// there is no marker.
    bool BringIntoView(const LocationMarkerHolder* holder);
    void ResetZoom();
    /// The camera height of a zoom level from 0 (closest) to 1.
    float GetPositionYForZoomLevel(float zoom) const;
    void SetZoom(float zoom);
    void SetPosition(const Vector3& point);
    void SetPositionWithTween(const Vector3& target, float duration);
    void FocusThing(const Vector3& point, float offsetY);
    void FocusThing2(const Vector3& point, float zoom);
    void ClampCamera();
    Vector3 GetClampedCameraPosition() const;
    Vector3 GetClampedCameraPosition(const Vector3& point) const;
    /// The rectangle the view must stay inside: the elite one on the elite map outside cheat mode.
    Rect GetMapArea() const;
    /// The camera's shape as the clamps need it, from its current state.
    WorldMapCameraView GetCameraView() const;

    // Markers
    LocationMarkerHolder* GetLocationMarker(const LocationConfig* location) const;
    static LocationMarkerHolder* GetLocationMarker(const std::vector<LocationMarkerHolder*>& markers,
                                                   const std::string& locationId);
    static LocationMarkerHolder* GetLocationMarker(const std::vector<LocationMarkerHolder*>& markers,
                                                   const LocationConfig* location);
    LocationMarkerHolder* GetNextLocationMarker() const;
    const std::vector<LocationMarkerHolder*>& GetWorldLocationMarkers() const { return worldLocationMarkers; }
    /// The player's facade that the map was shown with; null before.
    UserProgression* GetUserProgression() const { return userProgression; }
    void UpdateLocations(bool awake = false, bool forceRefresh = false);
    void BuildPath();

    // Taps
    void OnMouseDown(Node* node);
    void OnMouseUp(Node* node);
    void TouchLocationMarker(LocationMarkerHolder& holder);
    /// The festival grounds open on the festival's overview, or a teaser shows its start popup.
    void OpenFestivalGrounds(const std::shared_ptr<LiveEventProgressionData>& festival);
    void ShowPreGame(const LocationConfig& location);
    void ShowPreGameMenu(std::shared_ptr<Encounter> encounter, OnPlayCallback onPlay, std::function<void()> onAutoWin);
    void ShowCampaignChest(const LocationConfig& location);
    void OnQuestClaimed(const LocationConfig& location);

    // Leaving for a battle
    void OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter);
    static void LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter);

    // Visibility
    void SetVisible(bool value);
    void Hide() { SetVisible(false); }
    bool IsVisible() const { return visible; }
    void OnShowWorld() { OnShowWorld(isOnEliteMap); }
    void OnShowWorld(bool elite);
    static bool IsElite() { return isOnEliteMap; }
    bool IsShowingCutscene() const { return isShowingCutscene; }
    /// True while the dragon intro runs; the tutorials and the world menu's popups wait for it.
    bool FollowingDragon() const;
    /// Ends the dragon intro for good: its step is completed and saved, and the menus come back.
    void AbortFollowDragonOnMap();
    /// After a campaign chest was claimed: holds the camera between the next location and the chest of the next
    /// campaign quest until no popup is open, then spawns that chest.
    void TriggerFocusOnNextChest();
    bool FocusingOnNextChest() const { return focusOnNextChest; }
    engine::Camera* GetWorldCamera() const { return worldCamera.Get(); }
    /// The world menu's tutorial director; null without one.
    const WorldFtueTutorialManager* GetTutorialDirector() const;
    Node* GetAudioListenerCameraFollower() const;

    // Developer
    /// Completes the next level; `summonUnits` summons the units that become available.
    void CheatLevel(bool summonUnits = true);
    void CheatAllLevels();
    void CheatFirstTimeLevels(bool summonUnits);
    void OnResetButton();
    /// Raised after every developer level cheat.
    Event<> onCheatLevel;
    void UpdateGMC();

    // Scene
    Ref<Node> worldLocations;
    OptionalRef<Node> dungeonLocations;
    Ref<engine::Camera> worldCamera;
    engine::LayerMask raycastableLayers = engine::LayerMask::All();
    float raycastDepth = 500;
    LocationColors locationColors;
    float maxOutsideBoundsX = 15;
    float maxOutsideBoundsZ = 7;
    float bounceAmplitude = 25;
    float inertiaDuration = 1;
    float moveSensitivityX = 10;
    float moveSensitivityY = 10;
    float zoomOutY = 108.5f;
    float zoomInY = 53.2f;
    float scrollZoomSpeed = 5;
    float pinchZoomSpeed = 1;
    float zoomInSpeed = 5;
    /// The largest finger travel, in inches, that still counts as a tap.
    float tapDistance = 0.1f;
    /// Seconds after a release within which a new press is a double tap.
    float doubleTapSpeed = 0.2f;
    Rect mapArea{-60, -40, 120, 400};
    Rect mapAreaElite{-60, -40, 120, 400};
    OptionalRef<Node> dragonContainer;
    /// The dragon that the intro follows, made from the menu setup's dragon template under `dragonContainer` when the
    /// map wakes.
    OptionalRef<WorldMapDragon> worldBossDragon;
    /// Seconds of the intro flight.
    float followWorldBossDragonTime = 6;
    float worldBossDragonCameraOffsetZ = 0;
    /// The camera height during the intro.
    float dragonCamearaZoomY = 90;
    WorldMapSetup worldMapSetup;
    OptionalRef<WorldMapTexts> worldMapTexts;
    WorldMapLocationMover locationMover;
    /// The blend of the worlds' looks by the camera's depth, updated each frame.
    OptionalRef<GlobalMaterialWorldTransition> gmwt;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void UpdateChestFocus();
    void OnDestroy() override;

private:
    /// The list of modes of the main navigation, whose mode screens the map's places open.
    GameModesMenu* PlayArea() const;
    friend struct WorldMapInput;

    void TakeServices();
    void CreateDragon();
    void CollectMarkers();
    void UpdateFrame();
    void UpdateNotices();
    void UpdateDeveloperKeys();
    bool DeveloperKeysAllowed() const;
    void AfterLevelCheat();
    /// False when no cut scene could be played.
    bool ShowNewWorldCutScene(int worldIndex);
    /// The map with the world menu, the top bar and the main navigation over it, hidden while a cut scene plays.
    void ShowWorldChrome(bool show);
    void SetCameraOnMap(bool show);
    std::shared_ptr<Encounter> BuildLiveEventEncounter(const LocationConfig& location) const;
    void PlaySmallButtonSound() const;
    /// Brings the step the player stands on into view beside the next one, when the view holds both.
    void FocusWithTheStandingStep(const LocationMarkerHolder& next);
    /// The part of the view that the shell's bars, header and sides leave clear, as shares of the view from its lower
    /// left corner; without the shell, the view less a rim.
    Rect GetClearViewArea() const;
    /// Where in that part a step that the next battle's lesson points at stands whole, the lesson's hand above it.
    Rect GetPointedStepArea(const Rect& clear) const;
    /// Moves the camera over the ground so that the marker shows at that point of the view.
    void SlideMarkerTo(const Vector3& marker, const Vector2& viewport);
    /// Slides the camera sideways so that no place's name in view runs off the screen's side, as long as the steps
    /// it shows stay in view, and answers whether it could; else leaves it where it was.
    bool SlideToShowNamesWhole(const Rect& clear, const std::function<bool()>& stepsInView);
    /// The step of the campaign's trail before this one, where the player stands while it is the next; none for the
    /// first.
    const LocationConfig* StepBefore(const LocationConfig* step) const;
    void FocusOn(const LocationConfig* location, const char* logLine);

    // Camera and gestures
    void SlideCamera();
    void ProcessMouseInput();
    void ReactToTouch(const struct ZTTouch& touch);
    void PinchToZoom();
    void Zoom(const Vector2& screenTarget, float delta, float minY, float maxY);
    bool IsPointerOverUIObject(const Vector2& position) const;
    Node* RayCastButtons(const Vector2& position) const;
    /// Drags and flicks take the camera out of the map no further than the allowed overshoot.
    Vector3 KeepWithinOvershoot(Vector3 position) const;
    bool IsInputBlockingMenuVisible() const;
    bool IsGestureBlocked() const;

    // Dragon intro
    bool ShouldFollowDragon() const;
    void UpdateDragonFtue();
    void FollowDragonCamera();
    Routine ShowNextChestSequence();
    Routine ShowWorldOnceScreensClose();
    void GiveMenusBack();
    /// Restarts the intro from its first frame.
    void RestartDragonIntro();

    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    GameServices* gameServices = nullptr;
    MenuSystems* menuSystems = nullptr;
    const LocationMarkerDatabase* locationMarkerDatabase = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;

    std::unique_ptr<PlayerProfilesManager> playerProfilesManager;
    std::vector<LocationMarkerHolder*> worldLocationMarkers;
    std::vector<std::shared_ptr<QuestInstanceConfig>> activeQuests;
    Ref<Node> justCompletedMarker;
    IntervalScheduler updateLocationTimer{1};
    bool visible = true;
    bool focused = false;
    bool firstFrameDone = false;
    bool playMusicOnFadeInComplete = false;
    bool isShowingCutscene = false;
    /// Seconds since the dragon intro began.
    float followedDragonTime = 0;
    /// The overlay while the dragon intro runs.
    MovieOverlay* movieOverlay = nullptr;
    RoutineHandle chestSequence;
    bool focusOnNextChest = false;
    /// The holder whose chest the chest focus waits to spawn.
    LocationMarkerHolder* nextChestLocationMarkerHolder = nullptr;
    bool didIPopTheUniverseUpdatedPopupAlready = false;
    bool didIPopTheSyncWarningNotificationAlready = false;
    Ref<Node> touchDownSceneNode;
    bool hasTouchDownSceneNode = false;
    /// The farthest the current touch has gone from where it began, in pixels.
    float touchTravel = 0;
    float defaultCameraZoom = 0;
    float defaultCameraFov = 0;
    engine::LayerMask defaultWorldCameraCullingMask = engine::LayerMask::All();

    // Gesture state
    Vector2 scrollVelocity{0};
    float timeTouchPhaseEnded = -1000;
    bool moveDeadZone = false;
    Vector2 moveDeadZonePosition{0};
    int zoomInOut = 0;
    Vector2 zoomInPosition{0};
    Tween currentMoveTween;
};

}  // namespace grix
