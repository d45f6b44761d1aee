#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/items/ItemType.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSystems;
class RedDotCounter;
class RedDotCalculator;
struct IGameModesWithLockConfig;
struct ItemConfig;
struct LiveEventProgressionData;
struct Product;
struct QuestInstanceConfig;
struct Recipe;
struct TabButtonBarButtonConfig;
struct UnitTypeConfig;

/// The badge on a button, tab, card or icon that says something there wants attention. Bound to a location and, for
/// most locations, a target; it asks the red-dot rules for a count when asked, on the red-dot request or on its
/// interval, and shows a dot from its template: hidden at 0, red or green otherwise, with the count when wanted.
class RedDot : public Component {
public:
    GRIX_NESTED_ENUM(RedDotLocation, Guild, DailyReward, Collection, Unit, DailyQuests, Crafting, Hero, HeroEquipment,
                     Item, Recipe, Rune, Shard, Store, GameModeScreen, DailyQuestsAndRewards, GuildBossReward,
                     UnitIdolSlot, IdolsCollection, CreaturesCollection, Ability, Product, ProductDisplayLocation,
                     GameModesMenu, StoreTab, GuildChallenge, GuildChallengeChat, SpellSlot, Spell, SpellSlots,
                     SettingsButton, ReferralProgram, AdProductsPanel, QuestTab, QuestOverviewMenu, Quest,
                     BattlePassRewards, BattlePassTab, ProductWithProgression, None, Idol, EquipmentItemVariant,
                     EquipableIdolsTab, CraftableIdolsTab, HeroEquipmentItem, CraftableIdol);

    RedDot();
    ~RedDot() override;

    void Describe(Archive& archive) override;

    /// Takes the content and the menus on its first call, and counts.
    void Init();
    void Init(RedDotLocation newLocation, bool newShowNumber);
    void InitUnit(const UnitTypeConfig* newUnit);
    void InitSpellSlot(SpellSlotType newSpellSlot);
    /// The spells of every slot.
    void InitSpellSlots();
    void InitSpell(const ItemConfig* newItem);
    /// Keeps the location of the template.
    void InitIdolEquipCraftTab(const UnitTypeConfig* newUnit, IdolSlot newIdolSlot);
    void InitItem(const ItemConfig* newItem, bool newShowNumber);
    void InitIdol(const ItemConfig* newItem, const UnitTypeConfig* unitConfig);
    void InitQuestOverviewMenu();
    void InitHeroEquipmentSlot(EquipmentSlot slot);
    void InitHeroEquipmentItem(const ItemConfig* newItem);
    void InitHeroEquipmentVariant(const ItemConfig* newItem, int variantIndex);
    void InitRecipe(const grix::Recipe* newRecipe);
    void InitRune(const ItemConfig* newItem);
    void InitShard(const ItemConfig* newItem);
    void InitIdolSlot(const UnitTypeConfig* newUnit, IdolSlot slot);
    void InitAbility(const UnitTypeConfig* newUnit, UnitAbility newAbility);
    void InitProduct(std::shared_ptr<const grix::Product> newProduct);
    void InitProductWithProgression(std::shared_ptr<const grix::Product> newProduct);
    void InitProductDisplayLocations(std::vector<std::string> displayLocations);
    void InitGameModesMenu(const IGameModesWithLockConfig* config);
    void InitLiveEventGameModesMenu(const IGameModesWithLockConfig* config,
                                    std::shared_ptr<LiveEventProgressionData> newLiveEvent);
    void InitGuildChallengeGMS(std::shared_ptr<LiveEventProgressionData> newLiveEvent);
    void InitGuildChallengeChat();
    void InitSettingsButton();
    void InitReferralProgram();
    void InitQuest(std::shared_ptr<QuestInstanceConfig> quest);
    void InitTab(const TabButtonBarButtonConfig& config);
    void InitCraftableIdol(const ItemConfig* newItem);

    /// Counts now.
    void UpdateAmount();
    int GetAmount(bool& showGreenDot);
    void OnRequestRedDotUpdate() { update = true; }

    bool IsShowingDot() const { return dotObject && dotObject->IsActive(); }
    const Node* GetDotObject() const { return dotObject.Get(); }
    /// Has had its first frame, and so listens to the recount request until it is destroyed.
    bool HasStarted() const { return started; }

    RedDotLocation location = RedDotLocation::None;
    /// The dot's template, a RedDotCounter on its root.
    OptionalRef<Node> blueprint;
    /// When 1 or more, the dot also counts itself every that many seconds.
    int updateAfterSeconds = 0;
    /// Counts itself at the content's interval for offers.
    bool updateAfterSecondsFromGameConfig = false;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    int CountAt(RedDotCalculator& calculator, bool& green);

    const UnitTypeConfig* unit = nullptr;
    std::optional<SpellSlotType> spellSlot;
    const ItemConfig* item = nullptr;
    EquipmentSlot heroEquipmentSlot = EquipmentSlot::Body;
    int equipmentVariantIndex = 0;
    const grix::Recipe* recipe = nullptr;
    IdolSlot idolSlot = IdolSlot::Left;
    UnitAbility ability = UnitAbility::Attack;
    std::shared_ptr<const grix::Product> product;
    const IGameModesWithLockConfig* gameModesWithLockConfig = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<QuestInstanceConfig> questInstanceConfig;
    std::vector<std::string> productDisplayLocations;
    std::string tabId;

    bool showNumber = true;
    int amountLastUpdate = 0;
    bool showGreenDotLastUpdate = false;
    float lastUpdate = 0;
    bool update = false;
    bool inited = false;
    bool started = false;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    Ref<Node> dotObject;
    OptionalRef<RedDotCounter> redDotCounter;
};

/// The settings of a tab's badge, part of a tab button's configuration.
struct RedDotConfig {
    bool showNumber = true;
    RedDot::RedDotLocation location = RedDot::RedDotLocation::None;

    void Describe(Archive& archive);
};

/// Draws a dot on the dot template: red or green, with the count as a digit sprite when numbers are wanted.
class RedDotCounter : public Component {
public:
    /// The last digit sprite stands for that many and more.
    static constexpr int kMaxShownNumber = 10;

    void Describe(Archive& archive) override;

    void Show(int newAmount, bool showNumber, bool showGreenDot);
    void InitWithoutNumber();

    Ref<engine::UiImage> imageText;
    /// By count.
    std::vector<const engine::Sprite*> redDotNumbers;
    Ref<engine::UiImage> dotImage;
    const engine::Sprite* greenDotSprite = nullptr;
    const engine::Sprite* redDotSprite = nullptr;
};

namespace UIUtils {

/// Counts every badge under `root` now.
void UpdateAllRedDots(Node& root);

}  // namespace UIUtils
}  // namespace grix
