#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/items/HeroSpellConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

class CraftWidget;
class Effects;
class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
struct ItemConfig;
struct SpellProgressionData;

/// One hero spell in a list of the spellbook: its icon with charges, name, mastery level, description, mana cost,
/// attunement experience per cast, an equip button and a background for locked, equipped or plain.
class HeroSpellbookItem : public Component {
public:
    using SpellAction = std::function<void(HeroSpellbookItem&)>;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const GameConfig& gameConfig, MenuSystems& menuSystems,
              UserProgression& userProgression, const Settings* settings, std::string assetBundleGroup);
    void Show(const ItemConfig* spellItem, SpellAction onCraft, SpellAction onEquip, std::optional<GameMode> gameMode,
              bool showRedDot, bool isEquipped, bool showEquipButton);
    void Refresh();
    void Clear();
    void OnEquip();
    /// Opens the mastery popup of the spell.
    void OnImprove();
    /// The mastery popup sends the player to find a material: the spellbook closes.
    void HandleOnFindItemCallback();
    /// The crafting widget crafted charges: the change rises from the icon's amount.
    void CraftHeroSpellTransition(int oldAmount, int newAmount);

    void HandleCheatMasteryLevelUp();
    void HandleCheatMasteryLevelDown();
    void HandleCheatAddCharge();
    void HandleCheatRemoveCharge();
    /// The spell is the standard spell of its slot.
    bool IsFallbackSpell() const;

    const ItemConfig* SpellItem() const { return spellItem; }
    const SpellProgressionData* ProgressionData() const { return spellProgressionData; }
    bool IsEquipped() const { return isEquipped; }
    bool EquipButtonShown() const;
    bool CanEquip() const;

    Ref<Node> itemIconContainer;
    Ref<engine::Label> spellName;
    Ref<engine::Label> spellLevel;
    Ref<engine::Label> lockedText;
    Ref<engine::Label> spellManaCost;
    Ref<engine::Label> spellAtunementXpPerCast;
    Ref<engine::Label> spellDescription;
    Ref<engine::Button> equipButton;
    Ref<engine::Label> equipButtonText;
    /// Opens the spell's mastery popup; the spell upgrade lesson points at it.
    OptionalRef<Node> improveButton;
    Ref<Node> statsGroup;
    Ref<Node> lockedSpellContainer;
    Ref<Node> buttonGroup;
    OptionalRef<Node> cannotCraftInfo;
    OptionalRef<Node> redDot;
    /// The backgrounds of the spells of one slot.
    struct SpellbookItemSlotVisuals {
        SpellSlotType spellSlotType = SpellSlotType::Sun;
        Ref<Node> buttonBackground;
        Ref<Node> noButtonBackground;
        Ref<Node> lockedBackground;
        Ref<Node> equippedBackground;

        void Describe(Archive& archive);
    };

    /// The backgrounds by the spell's slot; a slot without its own takes the four below.
    std::vector<SpellbookItemSlotVisuals> spellbookItemSlotVisuals;
    /// The parent of all backgrounds, one of which is shown.
    Ref<Node> backgrounds;
    Ref<Node> buttonBackground;
    Ref<Node> noButtonBackground;
    Ref<Node> lockedBackground;
    Ref<Node> equippedBackground;
    OptionalRef<CraftWidget> craftWidget;
    /// Shown only for a spell whose charges are crafted.
    std::vector<Ref<Node>> craftRelatedObjects;
    OptionalRef<Node> popupTextContainer;
    OptionalRef<Effects> effects;
    OptionalRef<Node> cheatGroup;

    static constexpr std::string_view startCraftEventSun = "StartCraftEventSun";
    static constexpr std::string_view startCraftEventMoon = "StartCraftEventMoon";

private:
    void RefreshEquipButtonText();
    void RefreshSpellLevel();
    /// The description, mana cost and attunement per cast of the mastery level held.
    void RefreshStats();
    void RefreshBackground(bool unlocked);
    bool HasCharges() const;
    bool IsUsable() const;

    const ItemConfig* spellItem = nullptr;
    const SpellProgressionData* spellProgressionData = nullptr;
    SpellAction onEquip;
    SpellAction onCraft;
    std::optional<GameMode> gameMode;
    bool showCrafting = false;
    bool isEquipped = false;
    OptionalRef<ItemIcon> itemIcon;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    const Settings* settings = nullptr;
};

}  // namespace grix
