#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Material;
class Label;
}  // namespace engine

class CraftWidget;
class ItemIcon;
class SoundPlayer;
struct ItemConfig;
struct Recipe;
struct SpellProgressionData;
struct SpellStatsConfig;

/// One level of a spell in the table of its levels: the attunement it needs, its number, and its mana cost, spell
/// power, evolve and attunement per cast, with the current level and the last one drawn apart.
class HeroSpellMasteryStatsComparisonTableRow : public Component {
public:
    /// One column's cell.
    struct ColumnEntry {
        Ref<Node> container;
        Ref<engine::Label> text;
        void Describe(Archive& archive);
    };
    /// How a value is written: it changed on the current level, it changes on another level, or neither.
    enum class ValueStyle { Changed, ToChange, Unchanged };

    void Describe(Archive& archive) override;

    void Show(std::optional<int> manaCost, std::optional<int> spellPower, std::optional<int> evolve,
              int attunementXpPerCast, int level, int currentLevel, int levelCount, int attunementLevel,
              int neededAttunementLevel);
    /// The values that differ from the level before, in the style of the row.
    void MarkChanges(const SpellStatsConfig* previous, const SpellStatsConfig& stats, bool isCurrentLevel);
    /// The highlight of this row as the current level.
    Node& CurrentBackground() const;
    ValueStyle StyleOf(const ColumnEntry& column) const;

    Ref<engine::Label> neededAttunementLevelText;
    Ref<Node> lockIcon;
    Ref<engine::Label> levelText;
    ColumnEntry manaCostColumn;
    ColumnEntry heroSpellpowerColumn;
    ColumnEntry evolveColumn;
    ColumnEntry attunementXpColumn;
    Ref<Node> regularRowUnlockedBackground;
    Ref<Node> regularRowCurrentBackground;
    Ref<Node> regularRowLockedBackground;
    Ref<Node> lastRowCurrentBackground;
    Ref<Node> lastRowLockedBackground;
    Color currentBarColor = Color::White();
    Color changedValueTextColor = Color::White();
    std::shared_ptr<engine::Material> changedValueTextMaterial;
    Color toChangeValueTextColor = Color::White();
    std::shared_ptr<engine::Material> toChangeValueTextMaterial;
    Color nonChangedValueTextColor = Color::White();
    /// A style without its own material keeps the label's.
    std::shared_ptr<engine::Material> nonChangedValueTextMaterial;

private:
    void Write(ColumnEntry& column, ValueStyle style);

    bool isLastLevel = false;
};

/// The levels of a spell: the current one, the next ones and the last, with what each changes.
class HeroSpellMasteryStatsComparisonTable : public Component {
public:
    static constexpr int MAX_ROWS = 5;

    void Describe(Archive& archive) override;

    void Init(SoundPlayer* soundPlayer);
    void Show(const ItemConfig& spell, const SpellProgressionData* progress, int attunementLevel);
    /// The highlight moves from the level just left to the new one, then `onDone`.
    void StartCraftSequence(std::function<void()> onDone);
    /// The 1-based levels shown, in order.
    std::vector<int> ShownLevels() const { return shownLevels; }
    bool PlaceholderShown() const { return placeholderRow->IsActive(); }

    Ref<Node> rowsContainer;
    OptionalRef<Node> manaCostColumnHeader;
    OptionalRef<Node> heroSpellpowerColumnHeader;
    OptionalRef<Node> evolveColumnHeader;
    Ref<HeroSpellMasteryStatsComparisonTableRow> rowBlueprint;
    Ref<Node> placeholderRow;
    Ref<Node> levelUpPopUpText;
    float levelUpHighlightAnimationDuration = 0.4f;
    float levelUpDelayBeforeTextPopup = 0.2f;
    float levelUpPopUpDuration = 0.8f;

private:
    Routine CraftSequence(std::function<void()> onDone);

    SoundPlayer* soundPlayer = nullptr;
    Node* currentLevelElement = nullptr;
    Node* nextLevelElement = nullptr;
    bool nextLevelIsLastLevel = false;
    std::vector<HeroSpellMasteryStatsComparisonTableRow*> rows;
    std::vector<int> shownLevels;
};

/// The top of the mastery popup: the spell's icon, name, description and mana cost, and the table of its levels.
class HeroSpellMasteryImprovementTop : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, std::string assetBundleGroup,
              SoundPlayer* soundPlayer);
    void Show(const ItemConfig& spell, const SpellProgressionData* progress);

    Ref<HeroSpellMasteryStatsComparisonTable> statsComparisonTable;
    Ref<engine::Label> spellNameText;
    Ref<engine::Label> manaCostText;
    Ref<engine::Label> spellDescriptionText;
    Ref<Node> itemIconContainer;

private:
    const MenuSetup* menuSetup = nullptr;
    OptionalRef<ItemIcon> itemIcon;
    UserProgression* userProgression = nullptr;
    std::string assetBundleGroup;
};

/// The recipe of a spell's next mastery level, blocked while the attunement is too low for it.
class HeroSpellCrafting : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::string assetBundleGroup,
              std::function<void(int, int)> onCraftDoneCallback);
    void Show(const Recipe* recipe, std::optional<int> requiredAttunementLevel, std::function<bool()> craftCallback,
              std::function<void()> refreshCallback);
    void Clear();
    void CheatAddCraftMaterials();

    Ref<CraftWidget> craftWidget;
    Ref<engine::Label> diskLevelNotReachedInfo;

private:
    UserProgression* userProgression = nullptr;
    const Recipe* recipe = nullptr;
    std::function<void()> refreshCallback;
};

/// The mastery popup's content for one spell: the top and, below the highest level, the next level's recipe.
class HeroSpellMasteryImprovementPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Setup(const ItemConfig& spell, std::function<void()> refreshSpellBook,
               std::function<void()> onFindItemCallback);
    void Refresh();
    void Clear() { Crafting->Clear(); }

    Ref<HeroSpellMasteryImprovementTop> Top;
    Ref<HeroSpellCrafting> Crafting;
    Ref<Node> maxCraftingReachedGroup;
    std::vector<Ref<Node>> hideWhenMaxLevelReached;

private:
    bool CraftCallback();
    void OnCraftDoneCallback();
    void FullRefresh();

    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const ItemConfig* heroSpellItem = nullptr;
    std::function<void()> refreshSpellBook;
    std::function<void()> onFindItemCallback;
};

/// Raises a hero spell's mastery by one level for its recipe, showing what each level brings.
class HeroSpellMasteryImprovementPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "HeroSpellMasteryImprovementPopup";
    static constexpr std::string_view assetBundleGroup = "HeroSpellMasteryImprovementPopup";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(const ItemConfig& heroSpellItem, std::function<void()> refreshSpellBook,
              std::function<void()> onFindItemCallback);
    void Close() override;
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    bool IsOpen() const override { return IsOpen(false); }

    Ref<HeroSpellMasteryImprovementPanel> improvementPanel;

private:
    MenuReference menu;
    std::function<void()> onFindItemCallback;
};

}  // namespace grix
