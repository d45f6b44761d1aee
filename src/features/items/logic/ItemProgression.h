#pragma once

#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "content/items/GemTransmutationConfig.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgressionData;
struct CostAmount;
struct EquipmentSetConfig;
struct ItemAmountConfig;
struct ItemConfig;
struct Recipe;

/// Owned by UserProgression for the run. The item actions that must also reach the server: converting surplus creature
/// gems, unlocking a colour variant of an equipment item, claiming the appearances of a completed set, and the
/// developer operations that give or take items on both sides. Each changes the record at once and tells the server,
/// whose answer changes nothing here; the next full state brings the record in line.
class ItemProgression {
public:
    using ConvertResult = GemTransmutationConfig::ConvertResult;

    ItemProgression(UserProgressionData& userProgressionData, GameEventService& gameEventService,
                    const GameConfig& gameConfig);

    /// Per converted gem item; none when nothing was converted, and then nothing is sent.
    std::optional<OrderedMap<std::string, ConvertResult>> TransmuteInventory();
    /// The caller sees to it that the cost can be paid.
    void UnlockEquipmentVariant(const ItemConfig* item, int variantIndex);
    void ClaimEquipmentSetAppearances(const std::vector<const ItemConfig*>& claimableAppearances,
                                      const EquipmentSetConfig& equipmentSet);

    // Developer operations.

    /// Nothing for no item or an amount below 1. Saves at once.
    void Cheat_AddItem(const ItemConfig* item, int amount, bool sendGameEvent);
    void Cheat_AddItem(const ItemAmountConfig& itemAmount);
    /// Does not save; its callers do.
    void Cheat_AddItems(const std::vector<ItemAmountConfig>& itemAmounts, int multiplier);
    void Cheat_AddItems(const Recipe* recipe, int multiplier);
    /// Tops each item up to its amount, with the event.
    void Cheat_AddMissingItems(const std::vector<CostAmount>& costItems);
    /// False for no item, an amount below 1 or one that is not held.
    bool Cheat_TryDiscardItem(const ItemConfig* item, int amount);
    bool Cheat_DiscardAll(const ItemConfig* item);
    void Cheat_AddCurrencies();
    void Cheat_AddConversionCurrency();
    void Cheat_ClearCurrencies();
    /// Whether the developer currency operations touch this item.
    bool IsCheatItem(const ItemConfig* item, bool add) const;

    /// The mask bit of a variant: formed in 32 bits and widened with its sign, so index 31 sets the upper half too.
    static uint64_t VariantBit(int variantIndex);

private:
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;
};

}  // namespace grix
