#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class LootChestView;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct CrusadeProgressionData;
struct Reward;

/// The panel that rides above a crusade's progress bar: the next encounter's reward at the next divider, the current
/// set's chest where the set ends and the tier's final chest at the bar's end. Its layout operations place other
/// screens' moving panels along their bars too.
class CrusadeNextReward : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const MenuSetup& menuSetup,
              Node* segmentsRoot, std::string assetBundleGroup);
    void Show(std::shared_ptr<CrusadeProgressionData> crusade);
    void Refresh(int completed, int nextSet, int total, std::shared_ptr<const Reward> setReward,
                 std::shared_ptr<const Reward> tierReward, const std::string& assetBundleGroup);
    void Layout();

    /// Moves the panel to the divider of that index, when the bar has it.
    static void Layout(const Node* segmentsRoot, int targetRewardIndex, const Node* boundaries, Node& movingArrow,
                       Node& movingContent);
    /// The arrow points at `targetX`; the content stays inside the boundaries.
    static void LayoutMovingPanel(float targetX, const Node* boundaries, Node& movingArrow, Node& movingContent);
    /// Between the bar's first two dividers, by `xDelta` from 0 to 1.
    static void LayoutTH(const Node* segmentsRoot, float xDelta, const Node* boundaries, Node& movingArrow,
                         Node& movingContent);

    OptionalRef<Node> boundaries;
    Ref<Node> movingArrow;
    Ref<Node> movingContent;
    Ref<Node> nextSetReward;
    OptionalRef<Node> tierChestContainer;
    OptionalRef<Node> setChestContainer;
    /// The set's chest, animated, in the moving panel.
    OptionalRef<LootChestView> movingChestView;
    OptionalRef<Node> movingItemLocator;
    OptionalRef<Node> encounterRewardGroup;
    OptionalRef<Node> setRewardGroup;
    /// The template of a chest: a button with the chest's icon that previews what it holds.
    OptionalRef<Node> chestBlueprint;
    /// The button over the set's chest where the moving chest view draws it; else `chestBlueprint`.
    OptionalRef<Node> setChestBlueprint;

protected:
    void OnFrame() override;

private:
    void RefreshChestContainer(Node& container, const Node* blueprint, const std::shared_ptr<const Reward>& reward);
    void RefreshEncounterReward();
    void PreviewReward(const std::shared_ptr<const Reward>& reward);

    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::shared_ptr<CrusadeProgressionData> crusade;
    Node* progressBarSegmentsRoot = nullptr;
    int needslayout = 0;
    int completed = 0;
    int nextSet = 0;
    int total = 0;
    std::shared_ptr<const Reward> setReward;
    std::shared_ptr<const Reward> tierReward;
    std::shared_ptr<const Reward> encounterReward;
    std::string assetBundleGroup;
};

}  // namespace grix
