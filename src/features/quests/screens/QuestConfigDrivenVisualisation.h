#pragma once

#include <memory>
#include <vector>

#include "content/quests/QuestParametersConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class Material;
class UiImage;
}  // namespace engine

/// A designed toggle of a quest view: the nodes it shows and the material it gives the luted images.
class ITypeToggle {
public:
    virtual ~ITypeToggle() = default;
    virtual std::vector<Ref<Node>> GetToggledSceneNodes() const = 0;
    virtual std::shared_ptr<engine::Material> GetLutMaterial() const = 0;
};

/// The toggle of one challenge level.
struct QuestChallengeLevelToggle : ITypeToggle {
    QuestChallengeLevel challengeLevel = QuestChallengeLevel::Easy;
    Ref<Node> locator;
    std::vector<Ref<Node>> locators;
    std::shared_ptr<engine::Material> lutMaterial;

    void Describe(Archive& archive);
    std::vector<Ref<Node>> GetToggledSceneNodes() const override;
    std::shared_ptr<engine::Material> GetLutMaterial() const override { return lutMaterial; }
};

/// The toggle of one reward level.
struct QuestRewardToggle : ITypeToggle {
    QuestRewardLevel rewardLevel = QuestRewardLevel::Low;
    Ref<Node> locator;
    std::vector<Ref<Node>> locators;
    std::shared_ptr<engine::Material> lutMaterial;

    void Describe(Archive& archive);
    std::vector<Ref<Node>> GetToggledSceneNodes() const override;
    std::shared_ptr<engine::Material> GetLutMaterial() const override { return lutMaterial; }
};

/// The reward toggles of one reward type.
struct QuestRewardToggleList {
    QuestRewardType rewardType = QuestRewardType::EconomyMix;
    std::vector<QuestRewardToggle> rewardLevelToggles;

    void Describe(Archive& archive);
};

/// Designed dressing of a quest view by the quest's challenge level, reward type and reward level.
class QuestConfigDrivenVisualisation : public Component {
public:
    struct Setup {
        QuestChallengeLevel challengeLevel = QuestChallengeLevel::Easy;
        QuestRewardType rewardType = QuestRewardType::EconomyMix;
        QuestRewardLevel rewardLevel = QuestRewardLevel::Low;
    };

    void Describe(Archive& archive) override;

    void ShowDefaults(const Setup& setup);
    /// Only when enabling: shows the toggle's nodes, then lutes the images with its material.
    void EnableToggles(bool enable, const ITypeToggle& typeToggle);
    void LutImages(const std::shared_ptr<engine::Material>& lutMaterial);
    bool hasLuting() const { return !lutImages.empty(); }
    /// The locators, then the locator when it is set, as a new list.
    static std::vector<Ref<Node>> GetToggledSceneNodesList(const std::vector<Ref<Node>>& locators,
                                                           const Ref<Node>& locator);

    std::vector<QuestChallengeLevelToggle> levelToggledElements;
    std::vector<QuestRewardToggleList> rewardToggleElementList;
    std::vector<Ref<engine::UiImage>> lutImages;
};

/// Fades a text to a designed alpha while it is enabled.
class FadeTextBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Label> textToFade;
    float fadeAmount = 0.5f;

protected:
    void OnEnable() override { SetAlpha(fadeAmount); }
    void OnDisable() override { SetAlpha(1); }

private:
    void SetAlpha(float alpha);
};

}  // namespace grix
