/*
 * Dresses a quest view from toggles set up in its data. ShowDefaults compares each toggle with the
 * quest's levels and type, and EnableToggles shows the nodes of those that match and hands their
 * material to the shared images. Nodes are only ever switched on here, never off. A separate small
 * component dims a text while it is enabled.
 */
#include "features/quests/screens/QuestConfigDrivenVisualisation.h"

#include "base/Archive.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

void QuestChallengeLevelToggle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, challengeLevel, locator, locators, lutMaterial);
}

std::vector<Ref<Node>> QuestChallengeLevelToggle::GetToggledSceneNodes() const {
    return QuestConfigDrivenVisualisation::GetToggledSceneNodesList(locators, locator);
}

void QuestRewardToggle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardLevel, locator, locators, lutMaterial);
}

std::vector<Ref<Node>> QuestRewardToggle::GetToggledSceneNodes() const {
    return QuestConfigDrivenVisualisation::GetToggledSceneNodesList(locators, locator);
}

void QuestRewardToggleList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardType, rewardLevelToggles);
}

void QuestConfigDrivenVisualisation::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, levelToggledElements, rewardToggleElementList, lutImages);
}

// Works on a copy, so adding the single node leaves the toggle's own list alone. Unset entries of
// the list are kept, and EnableToggles skips them.
std::vector<Ref<Node>> QuestConfigDrivenVisualisation::GetToggledSceneNodesList(const std::vector<Ref<Node>>& locators,
                                                                                const Ref<Node>& locator) {
    std::vector<Ref<Node>> nodes = locators;
    if (locator.Get() != nullptr) {
        nodes.push_back(locator);
    }
    return nodes;
}

// Level toggles go first, so where a matching reward toggle also has a material, the images end up
// with the reward's.
void QuestConfigDrivenVisualisation::ShowDefaults(const Setup& setup) {
    for (const QuestChallengeLevelToggle& toggle : levelToggledElements) {
        EnableToggles(toggle.challengeLevel == setup.challengeLevel, toggle);
    }
    for (const QuestRewardToggleList& list : rewardToggleElementList) {
        for (const QuestRewardToggle& toggle : list.rewardLevelToggles) {
            // Type and level must both match: a Low toggle in the list of another reward type
            // stays untouched.
            EnableToggles(toggle.rewardLevel == setup.rewardLevel && list.rewardType == setup.rewardType, toggle);
        }
    }
}

void QuestConfigDrivenVisualisation::EnableToggles(bool enable, const ITypeToggle& typeToggle) {
    if (!enable) {
        return;
    }
    for (const Ref<Node>& node : typeToggle.GetToggledSceneNodes()) {
        if (node.Get() != nullptr) {
            node->SetActive(true);
        }
    }
    if (hasLuting()) {
        LutImages(typeToggle.GetLutMaterial());
    }
}

void QuestConfigDrivenVisualisation::LutImages(const std::shared_ptr<engine::Material>& lutMaterial) {
    // A toggle without a material leaves the images with the one they have, perhaps from an
    // earlier toggle.
    if (lutMaterial == nullptr) {
        return;
    }
    for (const Ref<engine::UiImage>& image : lutImages) {
        if (image.Get() != nullptr) {
            image->SetMaterial(lutMaterial);
        }
    }
}

void FadeTextBehavior::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, textToFade, fadeAmount);
}

// Only the alpha changes. With the default fadeAmount the text goes to 0.5 on enabling and to 1 on
// disabling, whatever alpha it had before.
void FadeTextBehavior::SetAlpha(float alpha) {
    if (engine::Label* label = textToFade.Get()) {
        engine::Color color = label->GetColor();
        color.a = alpha;
        label->SetColor(color);
    }
}

}  // namespace grix
