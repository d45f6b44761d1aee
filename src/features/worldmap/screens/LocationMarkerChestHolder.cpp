/*
 * Stands a campaign quest's chest at the map place where the quest ends. The base and its effects
 * are built once at creation; each UpdateState call then walks the active quests, adds a chest
 * figure when one ends here, destroys it when none does, and drives the base's portal effects and
 * the collider from the location's own end quest. The result tells the caller whether some quest
 * makes the place tappable. The figure's node is the state that the methods share: SpawnChest and
 * HideChest act only on a figure that UpdateState has added.
 */
#include "features/worldmap/screens/LocationMarkerChestHolder.h"

#include "content/catalogue/Chest.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"

namespace grix {

namespace {

constexpr std::string_view kChestGroup = "world";
// The player's own portrait stands over the chest, facing the camera.
constexpr float kPictureTurn = 180;
constexpr float kPictureHeight = 5;

}  // namespace

void CampaignChestBase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, activeEffect, chestContainer);
}

// Only the blueprints go through the archive; the nodes, effects and flags made from them at run
// time stay out of it.
void LocationMarkerChestHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mapProfilePictureContainerBlueprint, chestBaseBlueprint, defaultChestBlueprint);
}

void LocationMarkerChestHolder::OnCreate() {
    CreateChestBase();
}

void LocationMarkerChestHolder::OnStart() {
    if (!m_collider) {
        m_collider = GetNode().GetComponent<engine::SphereCollider>();
    }
}

void LocationMarkerChestHolder::CreateChestBase() {
    // Both OnCreate and AddChest come through here, so an existing base is kept. Without a
    // blueprint no base is made, and AddChest hangs the figure directly under this node.
    if (campaignChestBase || !chestBaseBlueprint) {
        return;
    }
    campaignChestBase = &engine::Instantiate(*chestBaseBlueprint, &GetNode());
    chestBaseEffects = campaignChestBase->GetNode().GetComponentInChildren<Effects>(true);
    didPlayEffects = false;
}

bool LocationMarkerChestHolder::UpdateState(const LocationConfig& location, const LocationState& state,
                                            UserProgressionData& userProgressionData,
                                            const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests) {
    // Repeats the lookup of OnStart, so that a refresh that comes before the start still finds the
    // collider.
    if (!m_collider) {
        m_collider = GetNode().GetComponent<engine::SphereCollider>();
    }
    bool chestQuestHere = false;
    bool clickable = false;
    for (const std::shared_ptr<QuestInstanceConfig>& quest : activeQuests) {
        if (!quest || !quest->config) {
            continue;
        }
        if (quest->config->IsEndQuestLocation(&location)) {
            chestQuestHere = true;
            // A quest's reward without a chest look of its own still stands here as the map's own chest, and so
            // does one whose look is drawn for the screens (a template laid out in pixels), which the map would show
            // hundreds of units wide.
            const std::shared_ptr<const Reward> reward = userProgressionData.quests.GetReward(*quest, 0);
            const Chest* chest = reward ? RewardExtension::GetChestVisuals(*reward) : nullptr;
            // A figure that already stands is kept from refresh to refresh, so the first quest in
            // the list that ends here and yields a blueprint decides the look. Without this test
            // each refresh would add another figure.
            if (!chestSceneNode) {
                const bool hasOwnLook = chest != nullptr && chest->blueprintReference.HasReference();
                const Node* own = hasOwnLook ? chest->LoadBlueprint(std::string(kChestGroup)) : nullptr;
                const bool isForScreens = own != nullptr && own->FindRect() != nullptr;
                // A look that is referenced but loads as null leaves the blueprint null: no figure
                // is added, and the next refresh tries again.
                const Node* blueprint = !hasOwnLook || isForScreens ? defaultChestBlueprint.Get() : own;
                if (blueprint != nullptr) {
                    AddChest(*blueprint);
                }
            }
        }
        // Tested for every active quest, not just those that end here, because a quest that can
        // start at this place makes it tappable too.
        if (QuestsProgressionData::CanStartAtLocation(*quest, &location) ||
            userProgressionData.quests.CanClaimAtLocation(*quest, &location)) {
            clickable = true;
        }
    }
    if (!chestQuestHere && chestSceneNode) {
        chestSceneNode->Destroy();
        // Both pointers lead into the destroyed node, so they are cleared together; the null node
        // also lets a later quest add a new figure.
        chestSceneNode = nullptr;
        chestEffects = nullptr;
    }

    const std::shared_ptr<const QuestConfig>& endsHere = location.endsCampaignQuest;
    // The location names its quest, and the quest must name the location in return, before the
    // collider or the glow reacts.
    const bool endsQuestHere = endsHere != nullptr && endsHere->IsEndQuestLocation(&location);
    bool claimable = false;
    if (endsQuestHere && state.completed) {
        const QuestInstancePtr quest = userProgressionData.quests.GetQuestInstance(endsHere.get(), endsHere->id);
        claimable = quest && userProgressionData.quests.CanClaimAtLocation(*quest, &location);
    }
    if (chestBaseEffects) {
        // The flag keeps the repeated refreshes from restarting the effects while the reward
        // waits. Once it is no longer claimable the flag is cleared, so that a later claim plays
        // them again.
        if (claimable && !didPlayEffects) {
            chestBaseEffects->PlayEffectSingleton(kPortalOpenEffect);
            chestBaseEffects->PlayEffectSingleton(kPortalRayEffect);
            didPlayEffects = true;
        } else if (!claimable) {
            chestBaseEffects->KillEffect(kPortalOpenEffect);
            chestBaseEffects->KillEffect(kPortalRayEffect);
            didPlayEffects = false;
        }
    }
    if (m_collider) {
        m_collider->SetEnabled(endsQuestHere);
    }
    return clickable;
}

void LocationMarkerChestHolder::AddChest(const Node& blueprint) {
    CreateChestBase();
    Node* parent = campaignChestBase ? campaignChestBase->chestContainer.Get() : &GetNode();
    Node& chest = engine::Instantiate(blueprint, parent);
    chestSceneNode = &chest;
    if (engine::Animator* animator = chest.GetComponentInChildren<engine::Animator>()) {
        animator->SetTrigger(kSpawnTrigger);
    }
    RenderUtil::SetLayerRecursive(chest, engine::Layers::FromName("Default"));
    chestEffects = chest.GetComponentInChildren<Effects>(true);
    if (chestEffects) {
        chestEffects->PlayEffect(kMapSpawnEffect);
    }
}

// Shows a hidden figure again with the same trigger and effect that AddChest uses for a new one.
void LocationMarkerChestHolder::SpawnChest() {
    if (!chestSceneNode) {
        return;
    }
    chestSceneNode->SetActive(true);
    chestEffects = chestSceneNode->GetComponentInChildren<Effects>(true);
    if (engine::Animator* animator = chestSceneNode->GetComponentInChildren<engine::Animator>()) {
        animator->SetTrigger(kSpawnTrigger);
    }
    if (chestEffects) {
        chestEffects->PlayEffect(kMapSpawnEffect);
    }
}

// The figure is switched off, not destroyed, so UpdateState still counts it as standing and adds
// no second one.
void LocationMarkerChestHolder::HideChest() {
    if (chestSceneNode) {
        chestSceneNode->SetActive(false);
    }
}

// Built on the first request and reused afterwards; null when no blueprint is set, so callers must
// check.
MapProfilePictureContainer* LocationMarkerChestHolder::GetOrCreateProfilePictureContainer() {
    if (!mapProfilePictureContainer && mapProfilePictureContainerBlueprint) {
        mapProfilePictureContainer = &engine::Instantiate(*mapProfilePictureContainerBlueprint, &GetNode());
        Node& node = mapProfilePictureContainer->GetNode();
        node.SetLocalEulerAngles(Vector3(0, kPictureTurn, 0));
        node.SetLocalPosition(Vector3(0, kPictureHeight, 0));
    }
    return mapProfilePictureContainer.Get();
}

}  // namespace grix
