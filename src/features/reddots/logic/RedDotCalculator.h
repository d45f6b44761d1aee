#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/items/ItemType.h"
#include "content/units/UnitEnums.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct IGameModesWithLockConfig;
struct ItemConfig;
struct LiveEventProgressionData;
struct Product;
struct QuestInstanceConfig;
struct Recipe;
struct UnitTypeConfig;

/// The rules that count how many things want attention at a place of the menus, for the red-dot badges. It reads the
/// player record and the content and changes nothing but a product's seen mark. One per run; the headless variant
/// has no progression facade, and its rules that need one count 0.
///
/// A rule with `green` sets it when the dot should be drawn green; most clear it first, those that say so leave it.
class RedDotCalculator : public Tracked {
public:
    /// `userProgression` may be null.
    RedDotCalculator(UserProgression* userProgression, UserProgressionData& userProgressionData,
                     const GameConfig& gameConfig);
    ~RedDotCalculator();
    RedDotCalculator(const RedDotCalculator&) = delete;
    RedDotCalculator& operator=(const RedDotCalculator&) = delete;

    // Guild and social
    int Guild() const;
    int GuildBossReward() const;
    int GuildChallenge();
    int GuildChallengeChat() const;
    int ReferralProgram() const;
    int SettingsButton() const;

    // Rewards and quests
    int DailyReward(bool& green) const;
    int DailyQuests() const;
    int DailyQuestsAndRewards(bool& green) const;
    int IsShowingQuestRedDot(const QuestInstanceConfig* quest, bool& green) const;
    int Quest(const QuestInstanceConfig* quest, bool& green) const { return IsShowingQuestRedDot(quest, green); }
    int QuestDisplayLocation(const std::string& displayLocationId, bool& green) const;
    int QuestDisplayLocations(const std::vector<std::string>& displayLocationIds, bool& green) const;
    int QuestTab(std::string_view tabId, bool& green) const;
    int QuestOverviewMenu(bool& green) const;
    int BattlePassRewards(bool& green) const;
    int BattlePassTab(std::string_view tabId, bool& green) const;
    int BattlePassQuests(bool& green) const;

    // Units, idols and abilities
    int Unit(const UnitTypeConfig* unit, bool& green) const;
    int CreaturesCollection(bool& green) const;
    int Collection(bool& green) const { return CreaturesCollection(green); }
    int Shard(const ItemConfig* item) const;
    /// Whether the owned unit's next step, a rune slot or the rank-up itself, can be paid for now, missing gold
    /// bought with diamonds.
    bool CanRankUpUnit(const UnitTypeConfig* unit) const;
    int CreatureAbility(const UnitTypeConfig* unit, UnitAbility ability) const;
    int UnitIdolSlotEquip(const UnitTypeConfig* unit, IdolSlot slot, bool& green) const;
    int UnitIdolSlot(const UnitTypeConfig* unit, IdolSlot slot, bool& green) const {
        return UnitIdolSlotEquip(unit, slot, green);
    }
    int UnitIdolSlotCraft(const UnitTypeConfig* unit, IdolSlot slot, bool& green);
    int Idol(const ItemConfig* item, const UnitTypeConfig* selectedUnitTypeConfig, bool& green) const;
    int CraftableIdol(const ItemConfig* item, bool& green) const;
    int Item(const ItemConfig* item, bool& green) const;
    int IdolsCollection(bool& green) const;

    // Hero and hero spells
    int HeroSpell(const ItemConfig* item, std::optional<SpellSlotType> slot) const;
    int HeroSpells(std::optional<SpellSlotType> slot) const;
    /// Leaves `green` as it is.
    int HeroEquipment(EquipmentSlot slot, bool& green) const;
    int Hero(bool& green) const;
    /// Leaves `green` as it is when it counts 0.
    int HeroEquipmentVariant(const ItemConfig* item, int variantIndex, bool& green) const;
    /// Leaves `green` as it is.
    int HeroEquipmentVariants(const ItemConfig* item, bool& green) const;
    /// Leaves `green` as it is.
    int HeroEquipmentItem(const ItemConfig* item, bool& green) const;

    // Store and products
    /// Clears the seen mark of a product that was seen but cannot be bought, so that it counts once it can.
    int Product(const std::shared_ptr<const grix::Product>& product, bool& green) const;
    int ProductWithItemProgression(const std::shared_ptr<const grix::Product>& product, bool& green) const;
    int StoreTabs(const std::vector<std::string>& displayLocationIds, bool& green) const;
    int Store(bool& green) const;
    int StoreTab(std::string_view tabId, bool& green) const;
    /// 0 while it is already being counted: content that lists the panel among its own layout's red-dot locations
    /// adds nothing for it a second time.
    int AdProductsPanel() const;
    int GameModeStore(const std::vector<std::string>* displayLocationIds) const;

    // Game modes
    int GameModeScreen();
    int GameModeMenu(const IGameModesWithLockConfig* config, const LiveEventProgressionData* liveEvent) const;

    // These always count 0.
    int Crafting() const { return 0; }
    int Recipe(const grix::Recipe* /*recipe*/) const { return 0; }
    int Rune(const ItemConfig* /*item*/) const { return 0; }

private:
    /// Stands for the shards of a unit that has no shard item.
    static constexpr int kShardsWithoutShardItem = 999;
    static constexpr std::string_view kMainStore = "store_main";
    /// Real seconds for which the list of craftable idols serves every badge.
    static constexpr float kCraftableIdolsCacheSeconds = 1;

    bool IsAdProductsPanel(const std::string& displayLocationId) const;
    int CountBetterIdols(const std::vector<const ItemConfig*>& idols, const UnitTypeConfig& unit, bool& green) const;

    UserProgression* userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    float cacheTime = -2;
    /// The ad-products panel is being counted, which its layout's store tabs may ask for again.
    mutable bool countingAdProductsPanel = false;

    // Shared by every calculator.
    static inline std::vector<const ItemConfig*> itemConfigWorker;
    static inline std::vector<const ItemConfig*> craftableIdolsCache;
};

}  // namespace grix
