#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"

namespace grix {

class ChestView;
class FastForwardController;
class GameConfig;
class ItemIcon;
class ItemInfo;
class MenuSetup;
class MenuSystems;
class PickableItem;
class SequenceBoard;
class Settings;
class SoundPlayer;
class UserProgressionData;

/// Reveals one item of a chest, or one draft: the item pops out of the chest into the shared item panel and is
/// presented by its kind; a draft lays its items out as cards on the pick board and waits for the player's pick. The
/// single item's panel and icon are made once per reward and reused.
class SpawnItemSequence : public Component {
public:
    /// The most items that a draft can offer: the pick board has anchors for one to six cards.
    static constexpr int kMostDraftItems = 6;

    /// Where the pick callback leaves the picked card's index.
    struct PickResult {
        int result = 0;
    };

    void Describe(Archive& archive) override;

    void Init(const LootOpeningMenuSetup& setup, const GameConfig& gameConfig,
              FastForwardController& fastForwardController, Settings* settings, LootOpeningMenu& lootOpeningMenu,
              MenuSystems& menuSystems, const MenuSetup& menuSetup, SoundPlayer* soundPlayer,
              UserProgressionData& userProgressionData, std::string assetBundleGroup);

    void PrebuildLootBlueprints();
    void Clear();
    /// Destroys the draft cards.
    void OnSkip();
    engine::Routine SpawnDraft(LootOpeningMenu::DraftableRewardItems chestDraft, std::shared_ptr<ChestView> fromChest,
                               std::function<void(const RewardItem&)> increasePickAmountCallback);
    engine::Routine SpawnItem(RewardItem rewardItem, std::shared_ptr<ChestView> fromChest, bool autoHideItem);
    engine::Routine HideItem(ItemInfo* itemInfo);
    void MoveLootContainerToLootTarget();
    void PlayLootRewardMiddleFX(const RewardItem& rewardItem, ItemInfo* itemInfo);

    static bool IsCurrency(const RewardItem& rewardItem);

    /// The cards of the draft on offer, in item order; empty between drafts.
    const std::vector<Ref<PickableItem>>& DraftCards() const { return draftCards; }

private:
    const LootOpeningMenuSetup::RarityBasedSetup& ShownRaritySetup(const RewardItem& rewardItem) const;
    std::pair<int, int> ConversionAmounts(const ItemConfig& item) const;
    engine::Routine ApplyRaritySetup(std::shared_ptr<ChestView> fromChest,
                                     LootOpeningMenuSetup::RarityBasedSetup raritySetup, bool isMaxedOut,
                                     bool lessDelayAndNoChestTrigger);
    engine::Routine SpawnItem_Currency(RewardItem rewardItem, ItemInfo* itemInfo, ItemIcon* icon, bool autoHideItem);
    engine::Routine SpawnItem_Other(RewardItem rewardItem, ItemInfo* itemInfo, bool autoHideItem);
    engine::Routine SpawnItem_UnlockedCreature(RewardItem rewardItem, ItemInfo* itemInfo, ItemIcon* icon);
    engine::Routine WaitForItemPicked(LootOpeningMenu::DraftableRewardItems chestDraft,
                                      std::vector<PickableItem*> picks, std::function<void(int)> onPicked);
    engine::Routine WaitForCounterSlideIn();
    std::vector<std::vector<Node*>> CollectPickAbleSequenceBoardAnchors() const;
    ItemIcon* GetNewItemIcon();
    ItemInfo* GetNewItemInfo();
    void PrebuildItemIcon();
    void PrebuildItemInfo();
    void ResetBackdrop(const LootOpeningMenuSetup::RarityBasedSetup& raritySetup);
    void EnableRotation(ItemIcon& icon, const ItemConfig& item) const;

    Ref<Node> lootSource;
    Ref<Node> lootContainer;
    Ref<Node> lootTarget;
    Ref<Node> lootTargetNoChest;
    Ref<Node> itemInfoBlueprint;
    Ref<SequenceBoard> pickableSequenceBoard;
    Ref<Node> pickableItemBlueprint;
    Ref<Node> pickableItemInfoBlueprint;
    Ref<Node> container;
    Ref<Node> pickFrom1stop;
    std::vector<Ref<Node>> pickFrom2stops;
    std::vector<Ref<Node>> pickFrom3stops;
    std::vector<Ref<Node>> pickFrom4stops;
    std::vector<Ref<Node>> pickFrom5stops;
    std::vector<Ref<Node>> pickFrom6stops;
    Ref<Node> picked;
    Ref<Node> notPicked;

    std::vector<Ref<ItemInfo>> itemInfoPool;
    std::vector<Ref<ItemIcon>> itemIconPool;
    std::vector<Ref<PickableItem>> draftCards;

    const LootOpeningMenuSetup* setup = nullptr;
    const GameConfig* gameConfig = nullptr;
    FastForwardController* fastForwardController = nullptr;
    Settings* settings = nullptr;
    LootOpeningMenu* lootOpeningMenu = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
