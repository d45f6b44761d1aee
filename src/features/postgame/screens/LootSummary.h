#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class FastForwardController;
class GameConfig;
class MenuSetup;
class MenuSystems;
class RewardItemHolder;
class RewardItemList;
class SoundPlayer;
struct LootItemsSize;
struct LootOpeningMenuSetup;
struct RewardItem;

/// Everything a chest gave, at once: the items in rows under an optional header, then in a second list the keys that
/// the shards of maxed-out units turned into. The icons pop in one by one and shrink away one by one.
class LootSummary : public Component {
public:
    void Describe(Archive& archive) override;

    /// The summary does not consult the fast-forward controller.
    void Init(const MenuSetup& menuSetup, const LootOpeningMenuSetup& lootOpeningMenuSetup, SoundPlayer* soundPlayer,
              FastForwardController* fastForwardController, MenuSystems& menuSystems, const GameConfig& gameConfig,
              std::string assetBundleGroup);

    engine::Routine Show(std::vector<RewardItem> items, std::vector<RewardItem> transmutedItems);
    engine::Routine AnimateOut();
    void Clear();

    void AddItemsToLootSummary(std::span<const RewardItem> items, std::span<const RewardItem> transmutedItems);
    engine::Routine LootSummaryAnimateIn();

    const std::vector<Ref<RewardItemHolder>>& GetLootSummaryItems() const { return lootSummaryItems; }

    Ref<Node> summaryTextTemplate;
    Ref<RewardItemList> summaryItems;
    const LootItemsSize* lootItemsSize = nullptr;
    /// A template with a `RewardItemList`.
    Ref<Node> transmutedItemsBlueprint;

private:
    std::vector<Ref<RewardItemHolder>> lootSummaryItems;
    /// The header over the items, while it is shown.
    Ref<Node> summaryHeader;
    const MenuSetup* menuSetup = nullptr;
    const LootOpeningMenuSetup* lootOpeningMenuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
