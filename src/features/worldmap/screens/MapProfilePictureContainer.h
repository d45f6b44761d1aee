#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/PlayerProfileService.h"

namespace grix {

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
class Mesh;
class RenderTexture;
class SphereCollider;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class HeroGearCustomization;
class HeroGearManager;
class LocationMarker;
class LocationMarkerHolder;
class MapProfilePictureContainer;
class WorldMap;

/// One player's portrait on the map. Its collider takes taps only while its group lets portraits be touched. The
/// player's own portrait shows the hero's head as worn now, drawn into a picture of its own after every build of the
/// avatar, which follows each change of the hero's equipment; other players show their avatar's sprite.
class MapProfilePicture : public Component {
public:
    static constexpr std::string_view kPlayerBool = "Player";
    static constexpr std::string_view kFanBool = "Fan";

    void Describe(Archive& archive) override;

    void Init(const BasicPlayerProfile& profile, MapProfilePictureContainer& owner);
    /// Shows the local hero's head through the given manager in place of the avatar's sprite. Init does it with the
    /// game's manager for the player's own portrait.
    void ShowHero(HeroGearManager& manager);
    /// Folds a fanned group.
    void Touch();
    void UpdatePlayerProfile();
    /// The profile object that the picture was made for; only compared, never read, since the profile service may
    /// have replaced it.
    const BasicPlayerProfile* GetBasicPlayerProfile() const { return basicPlayerProfile; }
    /// What the picture shows of it, copied when it was made.
    const BasicPlayerProfile& GetShownProfile() const { return shownProfile; }
    bool IsMe() const { return shownProfile.socialUser.me; }
    /// The hero's head, once drawn; null for other players' portraits.
    const std::shared_ptr<engine::RenderTexture>& HeroPicture() const { return heroPicture; }
    HeroGearCustomization* HeroAvatar() const { return heroAvatar.Get(); }

    Ref<engine::SpriteRenderer> spriteRenderer;
    OptionalRef<engine::SphereCollider> m_collider;
    OptionalRef<engine::MeshRenderer> meshFilter;
    std::shared_ptr<engine::Mesh> mySelfMesh;
    OptionalRef<engine::Animator> animator;
    /// The picture of the hero's head, in pixels each way.
    int heroPictureSize = 128;
    /// The height of the avatar, in its own units, that fills the picture, and the height at its centre.
    float heroShownHeight = 0.7f;
    float heroShownCenter = 1.98f;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void DrawHeroSoon();
    void DrawHero();

    const BasicPlayerProfile* basicPlayerProfile = nullptr;
    BasicPlayerProfile shownProfile;
    MapProfilePictureContainer* container = nullptr;

    /// The hero's head stands on a stage of its own, a root far below the map, where only the portrait's camera sees
    /// it; the portrait owns both.
    Ref<Node> heroStage;
    Ref<engine::Camera> heroCamera;
    Ref<HeroGearCustomization> heroAvatar;
    std::shared_ptr<engine::RenderTexture> heroPicture;
    std::shared_ptr<engine::Sprite> heroSprite;
    /// Frames still to draw after a build: the first one after it may show the pose before the animation's.
    int heroFramesToDraw = 0;
    bool heroDrawn = false;
};

/// The portraits of the players at one map place. Folded they stand in a short row; a tap fans them out, and a
/// tap, another group's tap or a timer folds them again. Others' portraits that would cover a neighbouring plate
/// are hidden. Made by a location marker or a chest holder, which own its node.
class MapProfilePictureContainer : public Component {
public:
    static constexpr int maxProfilePictures = 5;

    void Describe(Archive& archive) override;

    /// The chest's group has neither a map nor a holder.
    void Init(WorldMap* worldMap, LocationMarkerHolder* locationMarkerHolder);
    void AddPlayerProfile(const BasicPlayerProfile* basicPlayerProfile);
    void RemoveProfile(const BasicPlayerProfile* basicPlayerProfile);
    void Touch();
    void FanIn(bool autoFadeBack);
    void PlayerFollowPath(LocationMarker* marker) { justCompletedMarker = marker; }
    bool CanTouchProfilePictures() const;
    void UpdateVisibleProfiles();
    bool IsFannedOut() const { return fanOut; }
    const std::vector<Ref<MapProfilePicture>>& GetProfilePictures() const { return profilePictures; }
    /// Whether a portrait folded at that local position leaves every clickable campaign plate in front of it free.
    bool IsValidPosition(const Vector3& localPosition) const;

    Ref<MapProfilePicture> mapProfilePictureBlueprint;
    OptionalRef<engine::SphereCollider> m_collider;
    engine::Ease easeType = engine::Ease::ExpoInOut;
    engine::Ease easeTypeBack = engine::Ease::ExpoInOut;
    Vector3 position{0, 3, 0};
    Vector3 standardOffset{1.2f, 0, 0};
    float scaleTo = 1.5f;
    float rotation = 40;
    float tilt = -22;
    float animationActionTime = 0.3f;
    float animationReturnTime = 0.5f;
    float fanInTime = 2;

protected:
    void OnFrame() override;

private:
    void AddProfilePicture(const BasicPlayerProfile& profile);
    void FanOut();
    void FoldGroup(float duration);
    void FoldOne(MapProfilePicture& picture, int slot, float duration) const;
    void UpdateActive();

    /// The player's own portrait, when present, first.
    std::vector<Ref<MapProfilePicture>> profilePictures;
    bool fanOut = false;
    float timeToFanIn = 0;
    WorldMap* worldMap = nullptr;
    LocationMarkerHolder* locationMarkerHolder = nullptr;
    /// A plain pointer: the marker outlives its own portraits, and the chest's group lives beside it.
    LocationMarker* justCompletedMarker = nullptr;
};

}  // namespace grix
