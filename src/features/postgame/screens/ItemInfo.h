#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/units/UnitElement.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"

namespace grix {

namespace engine {
class Animator;
class AnimatorController;
class Label;
}  // namespace engine

class Effects;
class FastForwardController;
class GameConfig;
class ItemIcon;
class LootOpeningMenu;
class MenuSetup;
class SoundEventPlayer;
class UiTweenAnimation;
class UnitProgressBar;

/// The panel of one revealed item on the loot opening screen: the icon flies out of the chest into it, with the
/// item's name and amount, a material's type, a creature's shard progress or the key conversion of a maxed-out one,
/// and the gear level-up of equipment. The spawn sequences reuse one panel for the single items of a reward and make
/// one per card of a draft.
class ItemInfo : public Component {
public:
    static constexpr std::string_view kStartEffect = "CT_Loot_LootOpeningMenu_Start";
    static constexpr std::string_view kMiddleEffect = "CT_Loot_LootOpeningMenu_Middle";
    static constexpr std::string_view kEndEffect = "CT_Loot_LootOpeningMenu_End";
    static constexpr std::string_view kBoostedEffect = "CT_Loot_LootOpeningMenu_Middle_Boosted";
    static constexpr std::string_view kGearLevelUpEffect = "CT_Loot_LootOpeningMenu_EquipmentUpgrade";

    void Describe(Archive& archive) override;

    void Init(ItemIcon& itemIcon, const MenuSetup& menuSetup, const RewardItem& item, const LootOpeningMenuSetup& setup,
              const LootOpeningMenuSetup::RarityBasedSetup& raritySetup, FastForwardController& fastForwardController,
              LootOpeningMenu& lootOpeningMenu, const GameConfig& gameConfig, std::string assetBundleGroup);
    /// Makes a reused panel ready for the next item.
    void SetToVanillaState();
    /// Name, amount, a material's type, a creature's bar and the maxed mark.
    void Show(bool maxed, int gemsPerTransmutation, int keysPerTransmutation);
    /// Flies the icon from `iconRoot` to `position`; answers the flight's seconds.
    float AnimateAppearance(const Node& iconRoot, const Vector3& position, bool worldSpace);
    void SetupAsPickItem(bool maxed);
    void SetProgress(int progress, int amountNeeded);
    /// Nothing, and no `onDone`, without a bar.
    void CountUpUnitProgress(int fromAmount, int toAmount, int amountNeeded, float duration, float delay,
                             FastForwardController* fastForwardController, std::function<void()> onDone);
    void SetupConversionItem(const ItemConfig* item);
    void ShowConversionItem(int amount, int multiplier);
    void HideArrow();
    /// Empty for a single piece of equipment; "+" only with `showPlus`.
    void SetAmount(int amount, bool transmute, bool showPlus);
    void HideAmount();
    void HideName();
    void HideProgressBar();
    void TriggerItemAnimation(std::string_view trigger);
    void PlayEffect(std::string_view name);
    void PlayLootOpeningStartEffect() { PlayEffect(kStartEffect); }
    void PlayLootOpeningMiddleEffect() { PlayEffect(kMiddleEffect); }
    void PlayLootOpeningEndEffect() { PlayEffect(kEndEffect); }
    engine::Routine AnimateHideItem();
    void TriggerGearLevelUpSequence(int newTotalEquipmentLevel, int previousTotalEquipmentLevel);

    bool IsAnimating() const { return isAnimating; }
    const RewardItem& GetRewardItem() const { return rewardItem; }

    OptionalRef<UnitProgressBar> unitProgressBar;
    Ref<Node> itemIconLocator;

private:
    void SetupProgressBar(bool unit, UnitElement element);
    void SetSubHeader(const std::string& text);
    /// The icon's pop-up as it flies to its place, and its hide before it goes.
    void AnimatePopup();
    void TriggerLootHideAnimation();
    void MoveTo(Node& node, const Vector3& to, float time, const engine::Curve& easeCurve, bool worldSpace);
    engine::Routine PlayLootOpeningGearLevelUpSequence(int newTotalEquipmentLevel);

    Ref<engine::Label> itemName;
    Ref<engine::Label> subHeader;
    Ref<engine::Label> itemAmount;
    Ref<engine::Label> itemAmountTransmutation;
    OptionalRef<engine::Animator> itemNameAnimator;
    OptionalRef<engine::Animator> itemAmountAnimator;
    OptionalRef<engine::Animator> itemIconAnimator;
    const engine::AnimatorController* commonController = nullptr;
    const engine::AnimatorController* rareController = nullptr;
    const engine::AnimatorController* epicController = nullptr;
    const engine::AnimatorController* legendaryController = nullptr;
    Ref<Node> maxedGroup;
    OptionalRef<Node> conversionGroup;
    Ref<Node> conversionArrow;
    Ref<Node> conversionItemRoot;
    Ref<engine::Label> conversionItemAmount;
    Ref<engine::Label> conversionItemMultiplier;
    Ref<Node> unitProgressBarBlueprint;
    Ref<Node> unitProgressConversionBarBlueprint;
    Ref<Node> unitProgressBarLocator;
    Ref<Node> conversionItemAndAmount;
    Ref<Node> conversionItemAndAmountLocator;
    Ref<Node> gearLevelIncreasedGroup;
    OptionalRef<UiTweenAnimation> gearLevelGroupInTween;
    OptionalRef<UiTweenAnimation> gearLevelChangeTween;
    Ref<engine::Label> gearLevelIncreasedText;
    Ref<engine::Label> gearLevelText;
    OptionalRef<SoundEventPlayer> gearLevelAppearSoundEventPlayer;
    OptionalRef<SoundEventPlayer> gearLevelIncreasedSoundEventPlayer;

    OptionalRef<ItemIcon> itemIcon;
    RewardItem rewardItem;
    const ItemConfig* itemConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const LootOpeningMenuSetup* setup = nullptr;
    LootOpeningMenuSetup::RarityBasedSetup raritySetup;
    FastForwardController* fastForwardController = nullptr;
    LootOpeningMenu* lootOpeningMenu = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    bool isAnimating = false;
    OptionalRef<Effects> effects;
    Vector3 conversionItemAndAmountLocalPosition{};
};

}  // namespace grix
