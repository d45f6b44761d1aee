#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/postgame/screens/LootOpeningMenu.h"

namespace grix {

class ChestView;
class FastForwardController;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class SpawnItemSequence;
class UserProgression;
struct ItemAmountConfig;
struct LootOpeningMenuSetup;

/// Reveals the contents of one chest in a fixed order of rarity bands and item types, item by item and draft by
/// draft, booking each revealed item into the showing's rewards state, from which the chest's summary is taken.
class SpawnItemsSequence : public Component {
public:
    /// One reveal pass: the items of a rarity band, of some types or of any.
    struct SpawnOrderElement {
        Rarity rarity = Rarity::Common;
        std::optional<std::vector<ItemType>> itemTypes;
    };

    static const std::vector<ItemType>& IdolMaterialTypes();
    static const std::vector<SpawnOrderElement>& SpawnOrder();
    /// The type is among `itemTypes`, or there are none; a legendary item only in the legendary band, a mythical one
    /// only in the mythical band, any other item in every band.
    static bool ItemMatchesTypeAndRarity(const ItemConfig& item, const std::optional<std::vector<ItemType>>& itemTypes,
                                         Rarity rarity);

    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, Settings* settings, const MenuSetup& menuSetup,
              UserProgression& userProgression, const LootOpeningMenuSetup& setup,
              FastForwardController& fastForwardController, MenuSystems& menuSystems, SoundPlayer* soundPlayer,
              LootOpeningMenu& lootOpeningMenu, std::string assetBundleGroup);
    /// A new rewards state for the showing's list.
    void CalculateStartAmounts(const LootOpeningMenu::RewardList& rewardResults);
    /// Reveals one chest, taking what it reveals out of the two lists.
    engine::Routine SpawnItemSequences(std::shared_ptr<ChestView> chest, std::vector<ItemAmountConfig> chestItems,
                                       std::vector<ChestDraft*> chestDrafts, bool autoHideItem);
    std::vector<RewardItem> GetLootSummaryItems(bool consume);
    std::vector<RewardItem> GetTransmutedItems();

    SpawnItemSequence& GetSpawnItemSequence() const { return *spawnItemSequence; }
    ActiveRewardsState* GetActiveRewardsState() const { return activeRewardsState.get(); }

private:
    engine::Routine SpawnItemsAndDrafts(std::shared_ptr<ChestView> chest, std::vector<ItemAmountConfig>* chestItems,
                                        std::vector<ChestDraft*>* chestDrafts, SpawnOrderElement pass,
                                        bool autoHideItem);
    engine::Routine SpawnItems(std::shared_ptr<ChestView> chest, std::vector<RewardItem> rewardItems,
                               bool autoHideItem);
    engine::Routine SpawnDrafts(std::shared_ptr<ChestView> chest,
                                std::vector<LootOpeningMenu::DraftableRewardItems> drafts);
    engine::Routine SpawnTestItem(std::shared_ptr<ChestView> chest);
    std::vector<RewardItem> GetAndConsumeSpecificTypeInChest(std::vector<ItemAmountConfig>& chestItems,
                                                             const SpawnOrderElement& pass);
    std::optional<LootOpeningMenu::DraftableRewardItems> GetAndConsumeSpecificDraftableTypeInChest(
        std::vector<ChestDraft*>& chestDrafts, const SpawnOrderElement& pass);

    Ref<SpawnItemSequence> spawnItemSequence;

    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    FastForwardController* fastForwardController = nullptr;
    LootOpeningMenu* lootOpeningMenu = nullptr;
    std::unique_ptr<ActiveRewardsState> activeRewardsState;
};

}  // namespace grix
