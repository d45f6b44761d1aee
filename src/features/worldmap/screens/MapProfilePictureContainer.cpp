/*
 * Keeps the portraits of the players at one map place in a row, fans them out on a tap and folds
 * them back, and renders the local hero into a sprite for that player's own portrait. A portrait's
 * index in the group's list is its slot, and tweens carry its node from one pose to the other. The
 * group decides which portraits are active and whether taps go to its own collider or to theirs,
 * which the portraits ask again every frame. A build of the avatar only sets a frame counter; the
 * late frame step works it off by rendering the stage and copying the pixels.
 */
#include "features/worldmap/screens/MapProfilePictureContainer.h"

#include <cmath>

#include <fmt/format.h>

#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerLine.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progression/Globals.h"

namespace grix {

namespace {

// A portrait hides when its folded place lies this close to a plate in front of it.
constexpr float kOverlapSideways = 6;
// Held against the height and depth distances added together, not against each alone.
constexpr float kOverlapUpAndDeep = 25;

// Rounds by the current floating-point mode, by default to the even neighbour on a tie: 2.5 gives
// 2 and 3.5 gives 4. Used for the logged distances only, never for the overlap test.
long RoundHalfEven(float value) {
    return std::lrint(value);
}

// The hero's head stands this far below the map, out of reach of the map's camera, each portrait's stage beside
// the last one's.
constexpr float kHeroStageDepth = -2000;
constexpr float kHeroStageSpacing = 10;
// Places are handed out again after this many, so two stages share one only when at least fifteen
// others were made between them.
constexpr int kHeroStagePlaces = 16;
constexpr float kHeroCameraDistance = 10;
constexpr std::string_view kHeroPictureLayer = "HeroPortrait";
constexpr std::string_view kHeroAvatarGroup = "units_always";
// Drawn on the frame after a build and on the one after that, once the animation has posed it.
constexpr int kHeroFramesAfterBuild = 2;

// The counter is shared by all portraits and lasts for the whole run: 0, 1 and so on to 15, then 0
// again. It does not ask whether a place is still taken.
int NextHeroStagePlace() {
    static int next = 0;
    const int place = next;
    next = (next + 1) % kHeroStagePlaces;
    return place;
}

}  // namespace

// One portrait

void MapProfilePicture::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spriteRenderer, m_collider, meshFilter, mySelfMesh, animator, heroPictureSize, heroShownHeight,
                heroShownCenter);
}

// Keeps the profile twice: the pointer as an identity for RemoveProfile to compare, the copy for
// everything that is read later. The copy must be made before the first IsMe, which looks only at
// it.
void MapProfilePicture::Init(const BasicPlayerProfile& profile, MapProfilePictureContainer& owner) {
    basicPlayerProfile = &profile;
    shownProfile = profile;
    container = &owner;
    if (IsMe()) {
        if (meshFilter && mySelfMesh) {
            meshFilter->mesh = mySelfMesh;
        }
        if (animator) {
            animator->SetBool(kPlayerBool, true);
        }
        // Asks for the globals without making them; when they or the gear manager are absent, the
        // portrait stays with the avatar's sprite.
        const Globals* globals = Globals::GetDontCreate();
        if (globals != nullptr && globals->heroGearManager) {
            ShowHero(*globals->heroGearManager);
        }
    }
    // Sets the sprite now, so that the portrait need not wait for its first OnFrame.
    UpdatePlayerProfile();
}

// Builds the stage, camera, texture and avatar once; while the stage lives, a further call returns
// at once, whatever manager it brings.
void MapProfilePicture::ShowHero(HeroGearManager& manager) {
    if (heroStage) {
        return;
    }
    Node& stage = Node::Create(GetNode().Name() + "_HeroStage");
    // The stage is made without a parent, so this is a place in the world: place 3 stands at x 30,
    // y -2000.
    stage.SetPosition({static_cast<float>(NextHeroStagePlace()) * kHeroStageSpacing, kHeroStageDepth, 0});
    heroStage = &stage;

    // A size of zero or less from the data still gives a texture of one pixel.
    const int size = std::max(heroPictureSize, 1);
    heroPicture = std::make_shared<engine::RenderTexture>(size, size, true);
    heroPicture->SetName(GetNode().Name() + "_HeroPicture");

    Node& cameraNode = Node::Create("HeroCamera", &stage);
    // The camera stands 10 units before the avatar and sees from 0.1 to 20, which puts the avatar
    // in the middle of its range.
    cameraNode.SetLocalPosition({0, heroShownCenter, -kHeroCameraDistance});
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The camera takes half the visible height: 0.7 becomes 0.35, which around a centre of 1.98
    // shows the avatar from 1.63 to 2.33.
    camera.orthographicSize = heroShownHeight / 2;
    camera.nearClip = 0.1f;
    camera.farClip = 2 * kHeroCameraDistance;
    camera.cullingMask = engine::LayerMask{}.With(engine::Layers::FromName(kHeroPictureLayer));
    camera.clear = engine::CameraClear::Color;
    // Zero alpha keeps the picture transparent around the head.
    camera.backgroundColor = engine::Color(0, 0, 0, 0);
    camera.targetTexture = heroPicture;
    // It draws only when the avatar has been built again, not with every frame of the map.
    camera.SetEnabled(false);
    heroCamera = &camera;

    heroAvatar = manager.GetTopbarZozaz(stage, std::string(kHeroAvatarGroup));
    if (heroAvatar) {
        heroAvatar->onBuildCallback.Subscribe(this, [this](bool /*hasDlcParts*/) { DrawHeroSoon(); });
    }
    // Asked for here as well, because a build that ended before the subscription above would not
    // be reported to it.
    DrawHeroSoon();
}

// Sets the counter instead of adding to it, so that two builds in quick succession still end with
// two draws after the later one.
void MapProfilePicture::DrawHeroSoon() {
    heroFramesToDraw = kHeroFramesAfterBuild;
}

void MapProfilePicture::DrawHero() {
    if (!heroStage || !heroCamera) {
        return;
    }
    // Parts that a build made since are on no layer of ours yet.
    const int layer = engine::Layers::FromName(kHeroPictureLayer);
    heroStage->Visit([layer](Node& node) { node.SetLayer(layer); });
    heroCamera->Render();
    // The portrait shows a copy of the picture with mip levels, which a render texture lacks: on the map it is drawn
    // at a third of its size, where the picture itself would shimmer.
    auto still = std::make_shared<engine::Texture>(heroPicture->ReadPixels());
    still->SetName(heroPicture->Name());
    // A new sprite is made for every draw, since the pixels were copied and do not follow the
    // render texture.
    heroSprite = std::make_shared<engine::Sprite>(std::move(still));
    heroDrawn = true;
    // The renderer holds a bare pointer to the sprite just replaced, so it must be given the new
    // one before anything is drawn.
    UpdatePlayerProfile();
}

// After a build the counter goes from 2 to 1 to 0 with one render and one pixel copy at each step;
// at 0 nothing is done until the next build.
void MapProfilePicture::OnLateFrame() {
    if (heroFramesToDraw <= 0) {
        return;
    }
    --heroFramesToDraw;
    DrawHero();
}

void MapProfilePicture::OnDestroy() {
    // The sprite belongs to this portrait while the renderer has only a bare pointer to it, so the
    // pointer is cleared before the sprite goes.
    if (spriteRenderer && spriteRenderer->sprite == heroSprite.get()) {
        spriteRenderer->sprite = nullptr;
    }
    if (heroStage) {
        // The stage is a root and not a child of the portrait, so it has to be destroyed here by
        // hand; its camera is below it and goes with it.
        heroStage->Destroy();
    }
    heroStage = nullptr;
    heroCamera = nullptr;
    heroAvatar = nullptr;
    heroPicture = nullptr;
}

void MapProfilePicture::OnEnable() {
    if (IsMe() && animator) {
        animator->SetBool(kPlayerBool, true);
    }
}

// Passing false folds with the short action time, not the slower one of the timer. A lone portrait
// can be tapped while folded, and then nothing happens.
void MapProfilePicture::Touch() {
    if (container != nullptr && container->IsFannedOut()) {
        container->FanIn(false);
    }
}

// The hero's picture wins over the avatar's sprite only once it has been drawn and while the
// avatar lives; until then the avatar's sprite stands in. With neither, the sprite's node is
// switched off.
void MapProfilePicture::UpdatePlayerProfile() {
    const engine::Sprite* sprite = shownProfile.avatar != nullptr ? shownProfile.avatar->sprite.Get() : nullptr;
    if (heroSprite != nullptr && heroAvatar && heroDrawn) {
        sprite = heroSprite.get();
    }
    spriteRenderer->sprite = sprite;
    spriteRenderer->GetNode().SetActive(sprite != nullptr);
}

void MapProfilePicture::OnFrame() {
    if (m_collider && container != nullptr) {
        m_collider->SetEnabled(container->CanTouchProfilePictures());
    }
    UpdatePlayerProfile();
}

// The group

void MapProfilePictureContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mapProfilePictureBlueprint, m_collider, easeType, easeTypeBack, position, standardOffset,
                scaleTo, rotation, tilt, animationActionTime, animationReturnTime, fanInTime);
}

// If either is null, IsValidPosition finds every position free, so no portrait is hidden for
// covering a plate.
void MapProfilePictureContainer::Init(WorldMap* map, LocationMarkerHolder* holder) {
    worldMap = map;
    locationMarkerHolder = holder;
}

// A null profile adds nothing, but the group is still switched off if it turns out empty.
void MapProfilePictureContainer::AddPlayerProfile(const BasicPlayerProfile* profile) {
    if (profile != nullptr) {
        AddProfilePicture(*profile);
    }
    UpdateActive();
}

void MapProfilePictureContainer::AddProfilePicture(const BasicPlayerProfile& profile) {
    for (const Ref<MapProfilePicture>& picture : profilePictures) {
        if (picture && picture->GetShownProfile().socialUser.userId == profile.socialUser.userId) {
            // A duplicate is only reported; its portrait is added all the same.
            ZTLogger::LogError("Duplicate players shown on location marker");
            break;
        }
    }
    MapProfilePicture& picture = engine::Instantiate(*mapProfilePictureBlueprint, &GetNode());
    picture.Init(profile, *this);
    // Starts at nothing, so that the scale tween of the fold below makes the portrait grow into
    // its slot.
    picture.GetNode().SetLocalScale(0);
    if (picture.animator) {
        // Only the player's own portrait keeps a running animator, which is why FoldGroup asks
        // whether one is enabled.
        picture.animator->SetEnabled(picture.IsMe());
    }
    if (picture.IsMe()) {
        // Taking the front moves all others up one slot, so the whole group folds again: with an
        // offset of 1.2, portraits at 0 and 1.2 go to 1.2 and 2.4. A portrait added at the end
        // moves nobody, and only it is folded.
        profilePictures.insert(profilePictures.begin(), &picture);
        FoldGroup(animationActionTime);
    } else {
        profilePictures.emplace_back(&picture);
        FoldOne(picture, static_cast<int>(profilePictures.size()) - 1, animationActionTime);
    }
    UpdateVisibleProfiles();
}

void MapProfilePictureContainer::RemoveProfile(const BasicPlayerProfile* profile) {
    for (auto it = profilePictures.begin(); it != profilePictures.end(); ++it) {
        // Compares addresses, not user ids, so the caller must pass the same object that was
        // added.
        if (*it && (*it)->GetBasicPlayerProfile() == profile) {
            (*it)->GetNode().Destroy();
            // Erasing makes the iterator invalid, so the loop must end here.
            profilePictures.erase(it);
            break;
        }
    }
    UpdateActive();
    UpdateVisibleProfiles();
}

void MapProfilePictureContainer::UpdateActive() {
    // References to destroyed portraits go first, so that the test for an empty group counts only
    // living ones.
    std::erase_if(profilePictures, [](const Ref<MapProfilePicture>& picture) { return !picture; });
    GetNode().SetActive(!profilePictures.empty());
}

void MapProfilePictureContainer::Touch() {
    FanOut();
}

// Does nothing on a folded group, so repeated calls do not start the tweens anew. The flag picks
// the timer's slower fold over the quick one of a tap.
void MapProfilePictureContainer::FanIn(bool autoFadeBack) {
    if (!fanOut) {
        return;
    }
    fanOut = false;
    FoldGroup(autoFadeBack ? animationReturnTime : animationActionTime);
}

// Slot 0 rests at the group's origin and each further one an offset on: slot 2 at 2.4 for an
// offset of 1.2.
void MapProfilePictureContainer::FoldOne(MapProfilePicture& picture, int slot, float duration) const {
    Node& node = picture.GetNode();
    Tweens::LocalRotation(node, engine::FromEuler(Vector3(tilt, 0, 0)), duration).Eased(easeTypeBack);
    Tweens::LocalPosition(node, standardOffset * static_cast<float>(slot), duration).Eased(easeTypeBack);
    Tweens::Scale(node, Vector3(1), duration).Eased(easeTypeBack);
}

void MapProfilePictureContainer::FoldGroup(float duration) {
    for (size_t i = 0; i < profilePictures.size(); ++i) {
        MapProfilePicture* picture = profilePictures[i].Get();
        if (picture == nullptr) {
            continue;
        }
        FoldOne(*picture, static_cast<int>(i), duration);
        if (picture->animator && picture->animator->IsEnabled()) {
            picture->animator->SetBool(MapProfilePicture::kFanBool, false);
        }
    }
}

void MapProfilePictureContainer::FanOut() {
    fanOut = true;
    timeToFanIn = fanInTime;
    // Portraits past the limit stay in their folded pose; UpdateVisibleProfiles hides them anyway,
    // save the player's own, which is first.
    const int count = std::min(maxProfilePictures, static_cast<int>(profilePictures.size()));
    for (int i = 0; i < count; ++i) {
        MapProfilePicture* picture = profilePictures[static_cast<size_t>(i)].Get();
        if (picture == nullptr) {
            continue;
        }
        Node& node = picture->GetNode();
        // Spreads the angles evenly about upright: with a rotation of 40, three portraits get -40,
        // 0 and 40, two get -20 and 20, and one gets 0.
        const float angle = rotation * (static_cast<float>(i) - static_cast<float>(count - 1) / 2);
        Tweens::LocalRotation(node, engine::FromEuler(Vector3(tilt, 0, angle)), animationActionTime).Eased(easeType);
        // All fanned portraits share this one position; only their angle sets them apart.
        Tweens::LocalPosition(node, position, animationActionTime).Eased(easeType);
        Tweens::Scale(node, Vector3(scaleTo), animationActionTime).Eased(easeType);
        if (picture->animator) {
            picture->animator->SetBool(MapProfilePicture::kFanBool, true);
        }
    }
}

// A group of one has nothing to fan out, so its portrait takes the taps directly.
bool MapProfilePictureContainer::CanTouchProfilePictures() const {
    return fanOut || profilePictures.size() < 2;
}

void MapProfilePictureContainer::OnFrame() {
    if (justCompletedMarker) {
        if (Node* locator = justCompletedMarker->GetActiveLineLocator()) {
            // Repeated every frame while the marker has a locator, so others made visible
            // meanwhile are hidden again.
            for (const Ref<MapProfilePicture>& picture : profilePictures) {
                if (picture && !picture->IsMe()) {
                    picture->GetNode().SetActive(false);
                }
            }
            if (GetNode().Parent() != locator) {
                // Keeps the local values through the change of parent; the local position is then
                // set below on every frame.
                GetNode().SetParent(locator, engine::Keep::Local);
            }
            // On a path to the next step the hero rides as high over it as a step holds it, so that at the path's end
            // it stands where that step shows it, above the step's number rather than on it; on the path to the
            // step's own chest it waits beside the chest.
            const LocationMarkerLine* path = justCompletedMarker->GetActiveLine();
            const bool toAStep = path != nullptr && !path->IsChestLine();
            GetNode().SetLocalPosition(Vector3(0, toAStep ? justCompletedMarker->profilePictureYOffset : 0, 0));
        }
    }
    if (fanOut) {
        timeToFanIn -= engine::Time::Delta();
        if (timeToFanIn <= 0) {
            FanIn(true);
        }
    }
    if (m_collider) {
        // The opposite of what the portraits' colliders get, so a tap reaches either the group or
        // its portraits.
        m_collider->SetEnabled(!CanTouchProfilePictures());
    }
}

void MapProfilePictureContainer::UpdateVisibleProfiles() {
    for (size_t i = 0; i < profilePictures.size(); ++i) {
        MapProfilePicture* picture = profilePictures[i].Get();
        if (picture == nullptr) {
            continue;
        }
        bool show = true;
        if (!picture->IsMe()) {
            // Tests the slot's resting place and not where a tween has the portrait now, so the
            // answer does not depend on a running animation. The player's own portrait is exempt
            // and stays shown.
            show = static_cast<int>(i) < maxProfilePictures && IsValidPosition(standardOffset * static_cast<float>(i));
        }
        if (picture->GetNode().IsActive() != show) {
            picture->GetNode().SetActive(show);
        }
    }
}

bool MapProfilePictureContainer::IsValidPosition(const Vector3& localPosition) const {
    const LocationConfig* own = locationMarkerHolder != nullptr ? locationMarkerHolder->GetActiveLocation() : nullptr;
    if (own == nullptr || worldMap == nullptr) {
        return true;
    }
    const Vector3 w = GetNode().TransformPoint(localPosition);
    for (LocationMarkerHolder* other : worldMap->GetWorldLocationMarkers()) {
        const LocationConfig* location = other->GetActiveLocation();
        // Passes over the group's own plate, any other holder showing the same location, places
        // outside the campaign and plates that cannot be clicked.
        if (other == locationMarkerHolder || location == nullptr || location->type != LocationType::Campaign ||
            location == own || !other->locationMarker || !other->locationMarker->GetCanClick()) {
            continue;
        }
        const Vector3 plate = other->locationMarker->GetPlatePosition();
        // Only plates at the portrait's own z or a greater one are measured.
        if (plate.z < w.z) {
            continue;
        }
        const Vector3 d = glm::abs(w - plate);
        // Both limits must be met: a portrait 5 to the side, 10 up and 14 deep from a plate is
        // hidden, since 10 + 14 is below 25, while one 6 to the side stays.
        if (d.x < kOverlapSideways && d.y + d.z < kOverlapUpAndDeep) {
            ZTLogger::LogWarning(
                "[WorldMap] Profile picture overlaps with level plate and will be hidden | markers: {}-{}, dist: "
                "{}.{}.{}, locations: {} {}",
                own->order, location->order, RoundHalfEven(d.x), RoundHalfEven(d.y), RoundHalfEven(d.z), own->id,
                location->id);
            return false;
        }
    }
    return true;
}

}  // namespace grix
