#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class GameConfig;
class MenuSetup;
class UserProgressionData;
struct MaterialCollection;
struct PromotionalAssets;
struct QuestConfig;
struct Universe;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// Makes the template of an id of a designed collection under a locator.
struct QuestAssetInstantiator {
    Ref<Node> locator;
    const PromotionalAssets* assetCollection = nullptr;
    std::string assetBundleGroup;

    void Describe(Archive& archive);
    void Init(const std::string& group) { assetBundleGroup = group; }
    /// An id the collection lacks leaves the locator as it is.
    void SpawnAsset(const std::string& id);
    /// The collection's template for the id, or null.
    Node* LoadBlueprint(const std::string& id, const std::string& group) const;
    void Reset();
    std::vector<std::string> DebugGetIconIds() const;
};

/// The icon, icon frame and border colour of a quest view, chosen by the ids of the quest's parameters.
class QuestConfigVisualisationSlots : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const std::string& assetBundleGroup);
    void Show(const QuestConfig& questConfig);
    void ShowIcon(const std::string& iconId) { questIconInstantiator.SpawnAsset(iconId); }
    void ShowIconFrame(const std::string& iconFrameId) { questIconFrameInstantiator.SpawnAsset(iconFrameId); }
    void LutImages(const QuestConfig& questConfig);
    /// Nothing for an empty id or one without a material.
    void LutImages(const std::string& lutId);
    void Reset();

    void DebugShowIconId(const std::string& id) { ShowIcon(id); }
    void DebugShowIconFrameId(const std::string& id) { ShowIconFrame(id); }
    void DebugShowBorderColorId(const std::string& id) { LutImages(id); }
    std::vector<std::string> DebugGetIconIds() const { return questIconInstantiator.DebugGetIconIds(); }
    std::vector<std::string> DebugGetIconFrameIds() const { return questIconFrameInstantiator.DebugGetIconIds(); }
    std::vector<std::string> DebugGetBorderColorIds() const;

    QuestAssetInstantiator questIconInstantiator;
    QuestAssetInstantiator questIconFrameInstantiator;
    OptionalRef<Node> iconLocator;
    std::vector<Ref<engine::UiImage>> lutImages;
    std::vector<Ref<Node>> lutImageLocators;
    const MaterialCollection* lutMaterials = nullptr;
};

/// The 2-D icon of the unit that a quest is about.
class CreatureIcon2DInstantiator : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& config) { gameConfig = &config; }
    void Show(const QuestConfig& questConfig);
    void Reset();

    Ref<Node> creatureIconLocator;
    std::vector<Ref<Node>> disableSceneNodes;

private:
    const GameConfig* gameConfig = nullptr;
};

/// The head that every view of a quest shows: header, icon, icon frame, border colour and the unit's icon.
class QuestElementLayout : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              const Universe* universe, const std::string& assetBundleGroup);
    void Show(const QuestInstancePtr& quest);
    void ShowHeader(const QuestInstancePtr& quest);
    void Reset();
    /// The generic head of the battle pass's VIP preview.
    void ShowForVipPreviewWidget();

    std::string iconId() const;
    std::string iconFrameId() const;
    std::string borderColorId() const;

    void DebugShowIconId(const std::string& id);
    void DebugShowIconFrameId(const std::string& id);
    void DebugShowBorderFrameId(const std::string& id);
    std::vector<std::string> DebugGetIconIds();
    std::vector<std::string> DebugGetIconFrameIds();
    std::vector<std::string> DebugGetBorderColorIds();
    int GetAmountOfIconIds() { return static_cast<int>(DebugGetIconIds().size()); }
    int DebugGetIconFrameIdsCount() { return static_cast<int>(DebugGetIconFrameIds().size()); }
    int DebugGetBorderColorIdsCount() { return static_cast<int>(DebugGetBorderColorIds().size()); }

    OptionalRef<engine::Label> headerText;
    OptionalRef<CreatureIcon2DInstantiator> creatureIcon2DInstantiator;

private:
    QuestConfigVisualisationSlots* Slots();

    Ref<QuestConfigVisualisationSlots> slots;
    std::shared_ptr<const QuestConfig> questConfig;
};

}  // namespace grix
