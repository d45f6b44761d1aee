#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class ChestBoost;
class ChestView;
class GameConfig;
class MenuSetup;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct RewardModifierConfig;
struct RewardResult;

/// The boost information of a boosted chest on the loot opening screen: which of its items the active reward
/// modifiers boost, shown over the chest and then at the bottom of the screen, with the boost effects on the chest.
class LootOpeningChestBoostView : public Component {
public:
    /// More boosted items than this make no boost information.
    static constexpr int kMostBoostedItems = 3;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, Settings* settings, const GameConfig& gameConfig,
              UserProgression& userProgression, SoundPlayer* soundPlayer, std::string assetBundleGroup);
    void Hide();
    const std::vector<RewardModifierConfig>& GetRewardModifiersForChest(const RewardResult& rewardResult) const;
    /// From one to three boosted items among the loot-node items of the chest's reward.
    bool IsBoostedChest(const ChestView& chest) const;
    engine::Routine BoostInfoSequence(std::shared_ptr<ChestView> chest);
    /// The small widget that rides with the chest, and the large one at the bottom: each made once, then set up.
    void InitChestBoost(const std::vector<const ItemConfig*>& items,
                        const std::vector<RewardModifierConfig>& rewardModifiers);
    void InitChestBoostBig(const std::vector<const ItemConfig*>& items,
                           const std::vector<RewardModifierConfig>& rewardModifiers);
    /// The idle effect on a boosted chest, until it opens.
    void PlayChestBoostEffect(const ChestView& chest);
    void PlayBoostOpenEffect(const ChestView& chest);
    ChestBoost* GetChestBoost() const { return chestBoost.Get(); }
    ChestBoost* GetChestBoostBig() const { return chestBoostBig.Get(); }

    Ref<Node> chestBoostLocator;
    Ref<Node> chestBoostContainer;
    Ref<Node> chestBoostTarget;
    Ref<Node> chestBoostInfoLocator;

protected:
    void OnFrame() override;

private:
    void InitBoost(OptionalRef<ChestBoost>& boost, const Node* blueprint, Node& parent,
                   const std::vector<const ItemConfig*>& items, const std::vector<RewardModifierConfig>& modifiers);
    std::shared_ptr<ChestView> chest;
    OptionalRef<ChestBoost> chestBoost;
    OptionalRef<ChestBoost> chestBoostBig;
    bool boostInfoFollowsChest = false;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::string assetBundleGroup;
    /// The developer's pretended boost, while the setup asks for it.
    mutable std::vector<RewardModifierConfig> overrideModifiers;
    /// The setup's idle effect on a boosted chest until it opens.
    OptionalRef<Node> chestBoostIdleEffect;
};

}  // namespace grix
