#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class CostButton;
class GameConfig;
class MenuSetup;
class UserProgression;
struct Item;
struct ItemConfig;
struct UnitTypeConfig;
struct Universe;

/// One group of the older rank-up layout: what this rank-up does and what the next big one brings.
struct RankUpGroup {
    OptionalRef<Node> root;
    OptionalRef<engine::Label> skillNameText;
    OptionalRef<engine::Label> xpRewardText;
    OptionalRef<engine::Label> thisRankUpText;
    OptionalRef<engine::Label> nextRankUpText;
    OptionalRef<engine::Label> unlockOrUpgradeText;
    OptionalRef<Node> skillIconRoot;
    OptionalRef<Node> xpRewardTransform;
    OptionalRef<Node> skillGroup;

    void Describe(Archive& archive);
};

/// One line of what the next rank brings, with its picture: a sprite, a template to load, or an item's icon.
struct UnitRankUpEffect {
    std::string description;
    const engine::Sprite* icon = nullptr;
    AssetBundleBlueprintReference iconBlueprint;
    std::string iconBlueprintAssetBundleGroup;
    const Item* item = nullptr;
    Rarity itemRarity = Rarity::Common;
};

/// The widget of one such line.
class UnitProfileMenuRankUpEffect : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const UnitRankUpEffect& effect, const MenuSetup& menuSetup);

    Ref<engine::Label> description;
    Ref<Node> iconContainer;
    OptionalRef<engine::UiImage> icon;
};

/// The part of the unit profile that tells what the next rank brings (an ability opened or levels added, the idol
/// rank, the experience, the hero's stat increases) and holds the rank-up button with its gold price.
class UnitProfileMenuRankUpSection : public Component {
public:
    void Describe(Archive& archive) override;

    /// Fills the section for the player's rank of the unit.
    void Setup2(const UnitTypeConfig& unit, UserProgression& userProgression, const GameConfig& gameConfig,
                const Universe& universe, const MenuSetup& menuSetup);
    /// The same for the older layout of two groups.
    void Setup(const UnitTypeConfig& unit, UserProgression& userProgression, const GameConfig& gameConfig);
    /// Shown only while the unit can rank up; the button is marked affordable or not.
    void UpdateState(bool canRankUp, bool canAffordToRankUp);
    /// Where the experience reward of a rank-up flies from.
    Node* GetXpRewardTransform();
    static bool HasIncreased(int hp, int mana, int spellPower, int wallPower, int colorBombPower, int potency);
    /// "term:creature_info/rank_01" for rank 0, up to "_06"; "_07" for every other rank.
    static std::string GetRankNameTerm(int rank);

    /// The lines of the last Setup2, in order.
    const std::vector<UnitRankUpEffect>& Effects() const { return effects; }

    RankUpGroup plusRankGroup;
    RankUpGroup fullRankGroup;
    OptionalRef<Node> rankUpGroup;
    Ref<CostButton> rankUpButton;
    OptionalRef<engine::Label> rankUpHeader;
    OptionalRef<UnitProfileMenuRankUpEffect> rankUpEffectElementBlueprint;
    OptionalRef<Node> rankUpEffectRoot;
    OptionalRef<engine::Label> heroHeaderText;
    OptionalRef<engine::Label> hpIncreaseText;
    OptionalRef<engine::Label> manaIncreaseText;
    OptionalRef<engine::Label> spellPowerIncreaseText;
    OptionalRef<engine::Label> wallPowerIncreaseText;
    OptionalRef<engine::Label> colorBombIncreaseText;
    OptionalRef<engine::Label> potencyIncreaseText;
    OptionalRef<Node> noHeroContributionsAvailable;
    OptionalRef<Node> heroStats;

private:
    void SetupRankUpButton(const UnitTypeConfig& unit, UserProgression& userProgression, const GameConfig& gameConfig,
                           int rank);
    void SetupHeroContribution(const UnitTypeConfig& unit, UserProgression& userProgression,
                               const GameConfig& gameConfig);

    RankUpGroup* activeRankUpGroup = nullptr;
    std::vector<UnitRankUpEffect> effects;
};

/// The line that tells how a seasonal unit is obtained: collect an item, with a go-there button.
class UnitSeasonalInfo : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(bool show, const UnitTypeConfig* unitType, const ItemConfig* unlockItem, std::function<void()> onGoto);
    void OnGothereButtonClicked();

    OptionalRef<engine::UiImage> itemIcon;
    Ref<engine::Label> text;

private:
    std::function<void()> onGoto;
};

}  // namespace grix
