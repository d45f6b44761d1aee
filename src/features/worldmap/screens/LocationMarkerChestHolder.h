#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class SphereCollider;
}

class CampaignChestBase;
class Effects;
class LocationMarkerHolder;
class MapProfilePictureContainer;
class UserProgressionData;
struct LocationConfig;
struct LocationState;
struct QuestInstanceConfig;

/// The base of a campaign chest's figure: its glow and where the chest stands.
class CampaignChestBase : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> activeEffect;
    Ref<Node> chestContainer;
};

/// The chest of the campaign quest that ends at a map place: shown while the quest runs, glowing once it can be
/// claimed, and tapped to open the quest's chest popup. Placed beside its holder in the scene.
class LocationMarkerChestHolder : public Component {
public:
    static constexpr std::string_view kSpawnTrigger = "Spawn";
    static constexpr std::string_view kMapSpawnEffect = "CT_MapSpawn";
    static constexpr std::string_view kPortalOpenEffect = "PortalOpen";
    static constexpr std::string_view kPortalRayEffect = "PortalRay";

    void Describe(Archive& archive) override;

    /// Whether the holder can be tapped.
    bool UpdateState(const LocationConfig& location, const LocationState& state,
                     UserProgressionData& userProgressionData,
                     const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests);
    void SpawnChest();
    void HideChest();
    Node* GetChestLocator() { return &GetNode(); }
    LocationMarkerHolder* GetLocationMarkerHolder() const { return locationMarkerHolder; }
    void SetLocationMarkerHolder(LocationMarkerHolder* holder) { locationMarkerHolder = holder; }
    MapProfilePictureContainer* GetOrCreateProfilePictureContainer();
    Node* GetChestSceneNode() const { return chestSceneNode.Get(); }

    OptionalRef<MapProfilePictureContainer> mapProfilePictureContainerBlueprint;
    OptionalRef<CampaignChestBase> chestBaseBlueprint;
    /// The figure of a campaign chest whose reward brings no chest look with a template of its own.
    OptionalRef<Node> defaultChestBlueprint;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CreateChestBase();
    void AddChest(const Node& blueprint);

    Ref<Effects> chestBaseEffects;
    Ref<Effects> chestEffects;
    Ref<Node> chestSceneNode;
    Ref<engine::SphereCollider> m_collider;
    Ref<MapProfilePictureContainer> mapProfilePictureContainer;
    Ref<CampaignChestBase> campaignChestBase;
    LocationMarkerHolder* locationMarkerHolder = nullptr;
    bool didPlayEffects = false;
};

}  // namespace grix
