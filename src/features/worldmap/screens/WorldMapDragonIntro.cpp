// The dragon intro of a new player: the world-boss dragon flies across the map behind a black-framed overlay, and
// the camera then shows the first campaign chest and travels to the second location.

#include "features/worldmap/screens/WorldMapDragonIntro.h"

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/scene/MovieOverlay.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The late camera step repeats its placement so that the clamped height settles.
constexpr int kDragonCameraSettleSteps = 4;
/// The overlay fades in over the dragon between these times of the intro.
constexpr float kOverlayFadeInStart = 0.5f;
constexpr float kOverlayFadeInEnd = 2;
/// The intro animator's bool "Introb" holds until this time.
constexpr float kIntroBoolSeconds = 1;
/// How long after the flight the black overlay holds before the chest sequence.
constexpr float kChestSequenceAfterFlight = 0.5f;

}  // namespace

void WorldMapDragon::Describe(Archive& archive) {
    GRIX_FIELDS(archive, introAnimator, animator, dragonRoot);
}

void WorldMapSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, testNextChestSequence, nextChestDelay, nextChestCameraOffsetZ, nextChestCameraPositionBlend,
                nextChestCameraMoveDelay, nextChestCameraMoveDuration, nextChestCameraMoveCurve, profileMoveDuration,
                profileMoveCameraCurve);
}

// Without loaded progress there is no intro to follow.
bool WorldMap::ShouldFollowDragon() const {
    return userProgression != nullptr && userProgression->ftueProgression &&
           userProgression->ftueProgression->FollowDragon();
}

// The overlay keeps the intro going once the flight is over. With a flight of 10 seconds, the
// first half turns false at 10, yet the chest sequence goes on until the overlay is removed.
// IsGestureBlocked relies on this to hold back touches for the whole time.
bool WorldMap::FollowingDragon() const {
    return (followedDragonTime < followWorldBossDragonTime && ShouldFollowDragon()) || movieOverlay != nullptr;
}

// Steps through the intro by followedDragonTime, one call at a time. With a flight of 10 seconds
// and a timeToBlack of 1, the picture fades in after 0.5, fades to black from 9, and the chest
// sequence starts from 10.5, provided the overlay is black by then.
void WorldMap::UpdateDragonFtue() {
    if (!FollowingDragon()) {
        return;
    }
    // A null overlay is the sign that the intro has still to be set up.
    if (movieOverlay == nullptr) {
        if (menuSystems != nullptr) {
            if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
                worldMenu->Disable();
            }
            if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                topBar->Close();
            }
            if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
                navigation->Close();
            }
            const Node* blueprint = menuSetup != nullptr ? menuSetup->movieOverlayBlueprint.Get() : nullptr;
            if (blueprint != nullptr) {
                Node& overlayNode = engine::Instantiate(*blueprint, &*menuSystems->menuCanvas.screenCanvas);
                overlayNode.SetActive(true);
                movieOverlay = overlayNode.GetComponent<MovieOverlay>();
            }
        }
        if (movieOverlay != nullptr) {
            // Black hides the camera's jump below, and the later fade-in asks for a black overlay
            // before it starts.
            movieOverlay->SetBlack();
        }
        focused = true;
        if (gameConfig != nullptr) {
            FocusLocation(GetLocationMarker(gameConfig->standardLocations.firstLocation), 0, 0);
        }
        // Only the height is replaced here; x and z hold until FollowDragonCamera places the
        // camera by the dragon.
        Vector3 position = worldCamera->GetNode().Position();
        position.y = dragonCamearaZoomY;
        worldCamera->GetNode().SetPosition(position);
    }
    // Returning before the clock advances keeps the flight from passing unseen behind a loading
    // screen.
    if (Loader::IsLoading()) {
        return;
    }
    WorldMapDragon* dragon = worldBossDragon.Get();
    // The clock is still at zero only until the first time step is added below, so the triggers
    // are set once at the start of a flight and again after RestartDragonIntro.
    if (followedDragonTime <= 0.0001f && dragon != nullptr) {
        for (engine::Animator* animator : {dragon->introAnimator.Get(), dragon->animator.Get()}) {
            if (animator != nullptr) {
                animator->SetTrigger("Intro");
            }
        }
    }
    if (dragon != nullptr && dragon->introAnimator) {
        dragon->introAnimator->SetBool("Introb", followedDragonTime <= kIntroBoolSeconds);
    }
    // Idling keeps a running fade from being started again on each frame. The upper time limit
    // leaves alone the black that follows a longer flight.
    if (movieOverlay != nullptr && followedDragonTime > kOverlayFadeInStart && followedDragonTime < kOverlayFadeInEnd &&
        movieOverlay->Idling() && movieOverlay->IsBlack()) {
        movieOverlay->FadeIn();
    }
    followedDragonTime += engine::Time::Delta();
    // focusOnNextChest also marks that the chest sequence has been started, so the steps below are
    // skipped while it is set.
    if (movieOverlay == nullptr || focusOnNextChest) {
        return;
    }
    // This case is tested first because the time condition of the fade to black holds by now as
    // well.
    if (followedDragonTime >= followWorldBossDragonTime + kChestSequenceAfterFlight && movieOverlay->IsBlack()) {
        if (soundPlayer != nullptr) {
            soundPlayer->OnFtueDragonSequenceEnd();
        }
        movieOverlay->FadeIn();
        focusOnNextChest = true;
        // The camera must reach the next location before the routine starts, since the routine
        // saves that position as the one to return to.
        FocusNextLocation();
        chestSequence = StartRoutine(ShowNextChestSequence(), "ShowNextChestSequence");
    } else if (followedDragonTime >= followWorldBossDragonTime - movieOverlay->timeToBlack && movieOverlay->Idling() &&
               !movieOverlay->IsBlack()) {
        // Starting timeToBlack before the end lets the screen turn black as the flight ends, when
        // FollowDragonCamera lets go of the camera.
        movieOverlay->FadeToBlack();
    }
}

void WorldMap::OnLateFrame() {
    if (visible && FollowingDragon()) {
        FollowDragonCamera();
    }
}

void WorldMap::FollowDragonCamera() {
    const WorldMapDragon* dragon = worldBossDragon.Get();
    // The camera is released when the flight's time is up, even though FollowingDragon may still
    // hold through the overlay; from then on the chest sequence moves it.
    if (Loader::IsLoading() || followedDragonTime < 0 || followedDragonTime >= followWorldBossDragonTime ||
        dragon == nullptr || !dragon->dragonRoot) {
        return;
    }
    Node& camera = worldCamera->GetNode();
    const Vector3 root = dragon->dragonRoot->Position();
    for (int step = 0; step < kDragonCameraSettleSteps; ++step) {
        const Vector3 forward = camera.Forward();
        const float height = camera.Position().y;
        // The way along z from the camera to where its view meets height zero, with the sign
        // turned. With a height of 80 and a forward of (0, -0.8, 0.6) it is -60, so for a root at
        // z 200 and no offset the camera stands at 140. A level view would divide by zero and gets
        // 0.
        const float depth = forward.y != 0 ? height / forward.y * forward.z : 0;
        camera.SetPosition(Vector3(root.x, dragonCamearaZoomY, root.z + worldBossDragonCameraOffsetZ + depth));
        // Clamping may change the height from which depth was worked out, so the next pass
        // computes it again from the clamped one.
        ClampCamera();
    }
}

// A routine spread over many frames: it jumps to the chest, lets it appear, travels back, moves on
// to the second location and then returns the menus. A missing chest location skips only the
// chest's part.
Routine WorldMap::ShowNextChestSequence() {
    // Held by reference, so testNextChestSequence is read afresh at the end of each round and
    // clearing it ends the repetition.
    const WorldMapSetup& setup = worldMapSetup;
    Node& camera = worldCamera->GetNode();
    const StandardLocations* standard = universe != nullptr ? universe->GetStandardLocations() : nullptr;
    LocationMarkerHolder* chestLocation =
        standard != nullptr && standard->firstChestLocation != nullptr
            ? GetLocationMarker(worldLocationMarkers, standard->firstChestLocation->id)
            : nullptr;
    LocationMarkerChestHolder* chest =
        chestLocation != nullptr ? chestLocation->locationMarkerChestHolder.Get() : nullptr;
    // First the position the camera had at the start, later the one at the second location, from
    // which a repeated round sets out.
    Vector3 saved = camera.Position();
    do {
        if (chestLocation != nullptr) {
            const Node* locator = chestLocation->GetChestLocator();
            const Vector3 chestPosition =
                locator != nullptr ? locator->Position() : chestLocation->GetNode().Position();
            const float blend = setup.nextChestCameraPositionBlend;
            // A blend of 0.75 between a chest at x 100 and a saved x of 20 gives 80; a blend of 1
            // aims at the chest itself.
            FocusThing(blend * chestPosition + (1 - blend) * saved, 0);
            Vector3 position = camera.Position();
            // The same offset lifts the camera and moves it back: 10 adds 10 to y and takes 10
            // from z. It is set on the node directly, after FocusThing has clamped, so the map's
            // bounds do not take it off again.
            position.y += setup.nextChestCameraOffsetZ;
            position.z -= setup.nextChestCameraOffsetZ;
            camera.SetPosition(position);
        }
        if (chest != nullptr) {
            chest->HideChest();
        }
        co_await Wait::Seconds(setup.nextChestDelay);
        if (chest != nullptr) {
            chest->SpawnChest();
        }
        co_await Wait::Seconds(setup.nextChestCameraMoveDelay);
        // An earlier move is stopped first, as two tweens would both write the camera's position.
        currentMoveTween.Stop();
        currentMoveTween =
            Tweens::Position(camera, saved, setup.nextChestCameraMoveDuration).Eased(setup.nextChestCameraMoveCurve);
        co_await Wait::Seconds(setup.nextChestCameraMoveDuration);

        // The first two steps show their saved states until here; from now on their markers show what changed.
        if (userProgressionData != nullptr && gameConfig != nullptr) {
            LocationStateResolver& resolver = userProgressionData->locationStateResolver;
            resolver.RemoveSavedStateForLocation(gameConfig->standardLocations.firstLocation);
            resolver.RemoveSavedStateForLocation(gameConfig->standardLocations.secondLocation);
            UpdateLocations();
        }
        // FocusLocation without a duration moves the camera at once, which serves here to find the
        // target. The camera is put back before the next wait, so the jump is not seen and the
        // tween starts from where it stood.
        const Vector3 before = camera.Position();
        if (gameConfig != nullptr) {
            FocusLocation(GetLocationMarker(gameConfig->standardLocations.secondLocation), 0, 0);
        }
        saved = camera.Position();
        camera.SetPosition(before);
        currentMoveTween.Stop();
        currentMoveTween =
            Tweens::Position(camera, saved, setup.profileMoveDuration).Eased(setup.profileMoveCameraCurve);
        co_await Wait::Seconds(setup.profileMoveDuration);
    } while (setup.testNextChestSequence);

    if (movieOverlay != nullptr) {
        movieOverlay->TransitionOut();
        MovieOverlay* overlay = movieOverlay;
        // The overlay must have finished its transition before AbortFollowDragonOnMap destroys it.
        co_await Wait::Until([overlay] { return overlay->IsDone(); });
        AbortFollowDragonOnMap();
    } else {
        GiveMenusBack();
    }
    FocusNextLocation();
    // Cleared at the end, so that UpdateChestFocus does not take up the chest again.
    focusOnNextChest = false;
}

// Undoes what UpdateDragonFtue did to the same three menus when it set up the intro.
void WorldMap::GiveMenusBack() {
    if (menuSystems == nullptr) {
        return;
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->Show(this);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Show(this);
    }
    if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
        navigation->Show();
    }
}

void WorldMap::AbortFollowDragonOnMap() {
    if (userProgression != nullptr && userProgression->ftueProgression) {
        userProgression->ftueProgression->SetStepCompleted(FtueStep::FollowedDragonOnMap, true);
    }
    if (movieOverlay != nullptr) {
        movieOverlay->GetNode().Destroy();
        // FollowingDragon tests this pointer, so leaving it set would keep the intro going and the
        // gestures blocked.
        movieOverlay = nullptr;
    }
    GiveMenusBack();
}

void WorldMap::RestartDragonIntro() {
    // The routine is stopped before the overlay goes, because it may be waiting on that overlay.
    chestSequence.Stop();
    focusOnNextChest = false;
    // At zero the next update sets up a new overlay and triggers the animators again.
    followedDragonTime = 0;
    if (movieOverlay != nullptr) {
        movieOverlay->GetNode().Destroy();
        movieOverlay = nullptr;
    }
}

}  // namespace grix
