/*
 * Shows what each mastery level of one hero spell brings and lets the player craft the next one.
 * The popup hands the spell to its panel, whose Refresh() reads the stored progress and fills the
 * recipe and the top, and the top fills the table row by row. A finished craft runs back the other
 * way: the progression is raised, the table animates its highlight on the rows still drawn for the
 * old level, and only then does Refresh() draw the new state. Stored levels are 0-based indices
 * into the spell's level list, while the numbers on screen are one higher. Each Init() must run
 * before the matching Show().
 */
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/items/logic/ItemProgression.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/GrixLocalizationUtil.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

// A spell without a progress record counts as level 0, the first entry of its level list, which
// the table shows as level 1.
int LevelOf(const SpellProgressionData* progress) {
    return progress != nullptr ? progress->level : 0;
}

// A node without a Graphic keeps its look.
void Tint(Node& node, const Color& color) {
    if (auto* graphic = node.GetComponent<engine::Graphic>()) {
        graphic->SetColor(color);
    }
}

}  // namespace

// A row

void HeroSpellMasteryStatsComparisonTableRow::ColumnEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, text);
}

void HeroSpellMasteryStatsComparisonTableRow::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, neededAttunementLevelText, lockIcon, levelText, manaCostColumn, heroSpellpowerColumn,
                evolveColumn, attunementXpColumn, regularRowUnlockedBackground, regularRowCurrentBackground,
                regularRowLockedBackground, lastRowCurrentBackground, lastRowLockedBackground, currentBarColor,
                changedValueTextColor, changedValueTextMaterial, toChangeValueTextColor, toChangeValueTextMaterial,
                nonChangedValueTextColor, nonChangedValueTextMaterial);
}

// Both `level` and `currentLevel` are 1-based here, so `level == levelCount` marks the last row.
// An empty optional removes that cell from the row, while a 0 is written out as a value.
void HeroSpellMasteryStatsComparisonTableRow::Show(std::optional<int> manaCost, std::optional<int> spellPower,
                                                   std::optional<int> evolve, int attunementXpPerCast, int level,
                                                   int currentLevel, int levelCount, int attunementLevel,
                                                   int neededAttunementLevel) {
    const auto fill = [](ColumnEntry& column, std::optional<int> value, const std::string& suffix) {
        // The container goes on again as well as off, because the table reuses its rows for other
        // spells and levels.
        column.container->SetActive(value.has_value());
        if (value) {
            column.text->SetText(std::to_string(*value) + suffix);
        }
    };
    fill(manaCostColumn, manaCost, "");
    fill(heroSpellpowerColumn, spellPower, " %");
    fill(evolveColumn, evolve, "");
    attunementXpColumn.container->SetActive(true);
    attunementXpColumn.text->SetText("+" + std::to_string(attunementXpPerCast));
    levelText->SetText(std::to_string(level));
    neededAttunementLevelText->SetText(std::to_string(neededAttunementLevel));

    // Kept for CurrentBackground(), which has to pick between the regular and the last highlight
    // after this call.
    isLastLevel = level == levelCount;
    regularRowUnlockedBackground->SetActive(level < currentLevel);
    regularRowCurrentBackground->SetActive(level == currentLevel && !isLastLevel);
    regularRowLockedBackground->SetActive(!isLastLevel);
    lastRowCurrentBackground->SetActive(isLastLevel && level == currentLevel);
    lastRowLockedBackground->SetActive(isLastLevel);
    // The lock follows the attunement alone, not the mastery level: a row that needs 4 is locked
    // at attunement 3 and open at 4, even if the spell is still far below that row.
    lockIcon->SetActive(neededAttunementLevel > attunementLevel);
    // CraftSequence() may have slid a highlight onto another row and faded it to alpha 0. Since
    // rows are reused, both highlights go back to their own place and full colour here, or the
    // next highlight could appear displaced or invisible.
    for (Node* current : {regularRowCurrentBackground.Get(), lastRowCurrentBackground.Get()}) {
        current->SetLocalPosition(Vector3(0));
        Tint(*current, currentBarColor);
    }
}

void HeroSpellMasteryStatsComparisonTableRow::Write(ColumnEntry& column, ValueStyle style) {
    column.text->SetColor(style == ValueStyle::Changed    ? changedValueTextColor
                          : style == ValueStyle::ToChange ? toChangeValueTextColor
                                                          : nonChangedValueTextColor);
    const std::shared_ptr<engine::Material>& material = style == ValueStyle::Changed    ? changedValueTextMaterial
                                                        : style == ValueStyle::ToChange ? toChangeValueTextMaterial
                                                                                        : nonChangedValueTextMaterial;
    if (material != nullptr) {
        column.text->SetMaterial(material);
    }
}

// Without a `previous` every value counts as unchanged, which is the case for the first row shown.
// The attunement experience per cast is not compared and keeps its look.
void HeroSpellMasteryStatsComparisonTableRow::MarkChanges(const SpellStatsConfig* previous,
                                                          const SpellStatsConfig& stats, bool isCurrentLevel) {
    // The same difference is Changed on the current level's row and ToChange on any other row.
    const auto style = [&](bool changed) {
        return !changed ? ValueStyle::Unchanged : isCurrentLevel ? ValueStyle::Changed : ValueStyle::ToChange;
    };
    Write(heroSpellpowerColumn, style(previous != nullptr && previous->spellPowerPercent != stats.spellPowerPercent));
    Write(evolveColumn, style(previous != nullptr && previous->evolve != stats.evolve));
    Write(manaCostColumn, style(previous != nullptr && previous->manaCost != stats.manaCost));
}

// Reads the style back from the label's colour, as the row doesn't store it. A special colour
// equal to the unchanged one can't be told apart and reports Unchanged, so a row with all colours
// left at white gives Unchanged throughout. If the two special colours are equal, Changed wins
// because it is tested first.
HeroSpellMasteryStatsComparisonTableRow::ValueStyle HeroSpellMasteryStatsComparisonTableRow::StyleOf(
    const ColumnEntry& column) const {
    const Color& color = column.text->GetColor();
    if (color == changedValueTextColor && changedValueTextColor != nonChangedValueTextColor) {
        return ValueStyle::Changed;
    }
    if (color == toChangeValueTextColor && toChangeValueTextColor != nonChangedValueTextColor) {
        return ValueStyle::ToChange;
    }
    return ValueStyle::Unchanged;
}

// Valid after Show(), which sets `isLastLevel`. The node is returned whether or not it is active,
// so the table can also ask for the highlight of a row that is not current yet.
Node& HeroSpellMasteryStatsComparisonTableRow::CurrentBackground() const {
    return isLastLevel ? *lastRowCurrentBackground : *regularRowCurrentBackground;
}

// The table

void HeroSpellMasteryStatsComparisonTable::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rowsContainer, manaCostColumnHeader, heroSpellpowerColumnHeader, evolveColumnHeader,
                rowBlueprint, placeholderRow, levelUpPopUpText, levelUpHighlightAnimationDuration,
                levelUpDelayBeforeTextPopup, levelUpPopUpDuration);
}

void HeroSpellMasteryStatsComparisonTable::Init(SoundPlayer* newSoundPlayer) {
    soundPlayer = newSoundPlayer;
    // The blueprint serves only as the source of the copies and must not appear as a row itself.
    rowBlueprint->GetNode().SetActive(false);
}

void HeroSpellMasteryStatsComparisonTable::Show(const ItemConfig& spell, const SpellProgressionData* progress,
                                                int attunementLevel) {
    const std::vector<SpellLevelConfig>& levels = spell.heroSpell->levels;
    const int count = static_cast<int>(levels.size());
    const int current = LevelOf(progress);
    // A column is shown if at least one level has a value other than 0 in it. Evolve values of 0,
    // 0 and 3 keep the column for all rows, zeros included; 0, 0 and 0 drop it together with its
    // header.
    const auto any = [&](auto value) {
        return std::ranges::any_of(levels, [&](const SpellLevelConfig& level) { return value(level.stats) != 0; });
    };
    const bool showMana = any([](const SpellStatsConfig& stats) { return stats.manaCost; });
    const bool showPower = any([](const SpellStatsConfig& stats) { return stats.spellPowerPercent; });
    const bool showEvolve = any([](const SpellStatsConfig& stats) { return stats.evolve; });
    // The pairs hold pointers to the header fields, so the loop tests and switches the fields
    // themselves. A header that isn't set is passed over.
    for (auto [header, shown] :
         {std::pair{&manaCostColumnHeader, showMana}, std::pair{&heroSpellpowerColumnHeader, showPower},
          std::pair{&evolveColumnHeader, showEvolve}}) {
        if (*header) {
            (*header)->SetActive(shown);
        }
    }

    std::vector<int> indices;
    // `current` is an index, so the difference counts the levels from the current one to the end,
    // itself included. With 10 levels and index 2 it is 8, more than 5, and the rows become levels
    // 3, 4, 5 and 10 with the placeholder for the gap.
    const bool placeholder = count - current > MAX_ROWS;
    if (placeholder) {
        // At least six levels remain in this branch, so the four indices are distinct and within
        // the list, and the placeholder stands for two levels or more.
        indices = {current, current + 1, current + 2, count - 1};
    } else {
        for (int index = 0; index < count; ++index) {
            indices.push_back(index);
        }
    }
    // Rows are kept from one Show() to the next, and only the difference in number is created or
    // destroyed.
    while (rows.size() < indices.size()) {
        auto* row = RenderUtil::InstantiateBlueprint<HeroSpellMasteryStatsComparisonTableRow>(&rowBlueprint->GetNode(),
                                                                                              rowsContainer.Get());
        // The blueprint was switched off in Init(), so its copy has to be switched on.
        row->GetNode().SetActive(true);
        rows.push_back(row);
    }
    // Which rows go makes no difference to the content, as the loop below gives each remaining one
    // a new position and new values.
    while (rows.size() > indices.size()) {
        rows.front()->GetNode().Destroy();
        rows.erase(rows.begin());
    }

    // The two highlight pointers lead into rows that may just have been destroyed, so they are
    // cleared before the loop sets them again. On the highest level there is no next row;
    // `nextLevelElement` then stays null and CraftSequence() leaves out the movement.
    shownLevels.clear();
    currentLevelElement = nullptr;
    nextLevelElement = nullptr;
    nextLevelIsLastLevel = false;
    const SpellStatsConfig* previous = nullptr;
    for (std::size_t position = 0; position < indices.size(); ++position) {
        const int index = indices[position];
        const SpellLevelConfig& level = levels[index];
        HeroSpellMasteryStatsComparisonTableRow& row = *rows[position];
        row.GetNode().SetSiblingIndex(static_cast<int>(position));
        // Indices become 1-based numbers here. This call has to precede CurrentBackground() below,
        // whose choice depends on what it stores.
        row.Show(showMana ? std::optional(level.stats.manaCost) : std::nullopt,
                 showPower ? std::optional(level.stats.spellPowerPercent) : std::nullopt,
                 showEvolve ? std::optional(level.stats.evolve) : std::nullopt, level.usageAttunementXpGain, index + 1,
                 current + 1, count, attunementLevel, level.minAttunementLevel);
        row.MarkChanges(previous, level.stats, index == current);
        // The comparison is with the row drawn just above, not always with the level directly
        // before. With levels 3, 4, 5 and 10 shown, level 10 is marked against level 5 and so sums
        // up what the hidden levels change.
        previous = &level.stats;
        shownLevels.push_back(index + 1);
        if (index == current) {
            currentLevelElement = &row.CurrentBackground();
        } else if (index == current + 1) {
            nextLevelElement = &row.CurrentBackground();
            nextLevelIsLastLevel = index == count - 1;
        }
    }
    placeholderRow->SetActive(placeholder);
    if (placeholder) {
        // The rows hold the positions 0 to 3, so index 3 puts the placeholder before the last
        // level and pushes that row to 4.
        placeholderRow->SetSiblingIndex(static_cast<int>(indices.size()) - 1);
    }
    levelUpPopUpText->SetActive(false);
}

void HeroSpellMasteryStatsComparisonTable::StartCraftSequence(std::function<void()> onDone) {
    StartRoutine(CraftSequence(std::move(onDone)), "CraftSequence");
}

// Works on the highlights that the last Show() recorded, so it must start before the table is
// drawn for the new level: "current" is the level just left and "next" the one just reached.
// Without both of them only the sound and the text play.
Routine HeroSpellMasteryStatsComparisonTable::CraftSequence(std::function<void()> onDone) {
    if (soundPlayer != nullptr) {
        soundPlayer->OnHeroAbilityLevelUp();
    }
    const float duration = levelUpHighlightAnimationDuration;
    if (currentLevelElement != nullptr && nextLevelElement != nullptr) {
        currentLevelElement->SetActive(false);
        nextLevelElement->SetActive(true);
        // Read before the highlight is moved below, since this is the place it has to come back
        // to.
        const Vector3 target = nextLevelElement->Position();
        // The last row has a highlight of its own, so one bar can't simply pass for the other. The
        // old one is switched on again and slides to the last row while fading out, and the new
        // one fades in where it stands.
        if (nextLevelIsLastLevel) {
            currentLevelElement->SetActive(true);
            if (auto* graphic = currentLevelElement->GetComponent<engine::Graphic>()) {
                Color clear = graphic->GetColor();
                clear.a = 0;
                engine::Tweens::Property(*graphic, &engine::Graphic::GetColor, &engine::Graphic::SetColor, clear,
                                         duration)
                    .Eased(engine::Ease::ExpoOut);
            }
            if (auto* graphic = nextLevelElement->GetComponent<engine::Graphic>()) {
                // The full colour is saved before the alpha is set to 0, because the tween needs
                // it as its end value.
                const Color shown = graphic->GetColor();
                Color clear = shown;
                clear.a = 0;
                graphic->SetColor(clear);
                engine::Tweens::Property(*graphic, &engine::Graphic::GetColor, &engine::Graphic::SetColor, shown,
                                         duration)
                    .Eased(engine::Ease::ExpoOut);
            }
            engine::Tweens::Position(*currentLevelElement, target, duration).Eased(engine::Ease::ExpoOut);
        } else {
            // The new row's highlight starts on the old row and slides home, which looks like a
            // single bar moving down.
            nextLevelElement->SetPosition(currentLevelElement->Position());
            engine::Tweens::Position(*nextLevelElement, target, duration).Eased(engine::Ease::ExpoOut);
        }
    }
    // The tweens run on during these waits, so the text appears while the highlight may still be
    // moving.
    co_await engine::Wait::Seconds(levelUpDelayBeforeTextPopup);
    levelUpPopUpText->SetActive(true);
    co_await engine::Wait::Seconds(levelUpPopUpDuration);
    levelUpPopUpText->SetActive(false);
    // `onDone` must wait for the longer of the two, as a redraw would reset the highlights in the
    // middle of the slide. With the defaults the text takes 0.2 + 0.8 = 1 second and outlasts the
    // 0.4 of the highlight, so nothing is added; a highlight of 1.5 seconds would add 0.5.
    const float waited = levelUpDelayBeforeTextPopup + levelUpPopUpDuration;
    if (duration > waited) {
        co_await engine::Wait::Seconds(duration - waited);
    }
    if (onDone) {
        onDone();
    }
}

// The top

void HeroSpellMasteryImprovementTop::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, statsComparisonTable, spellNameText, manaCostText, spellDescriptionText, itemIconContainer);
}

void HeroSpellMasteryImprovementTop::Init(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                                          std::string newAssetBundleGroup, SoundPlayer* soundPlayer) {
    // Only the addresses are kept, so the setup and the progression must outlive this component.
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    assetBundleGroup = std::move(newAssetBundleGroup);
    statsComparisonTable->Init(soundPlayer);
}

void HeroSpellMasteryImprovementTop::Show(const ItemConfig& spell, const SpellProgressionData* progress) {
    UserProgressionData& record = userProgression->userProgressionData;
    // The icon is created on the first call and afterwards only filled again for the spell at
    // hand.
    if (!itemIcon) {
        itemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), itemIconContainer.Get());
        itemIcon->GetNode().SetActive(true);
    }
    ItemIconExtensions::InitForHeroSpell(*itemIcon, spell, *menuSetup, record, assetBundleGroup);
    spellNameText->SetText(spell.GetDisplayName());
    // The result may be null; the description is then empty and the mana cost reads 0.
    const SpellLevelConfig* level = spell.heroSpell->GetSpellLevelConfig(LevelOf(progress));
    spellDescriptionText->SetText(
        level != nullptr ? GrixLocalizationUtil::HeroSpells::HeroSpellDescription(spell, level->stats, *menuSetup)
                         : std::string());
    manaCostText->SetText(LocalizationUtil::GetString2("term:disk_attunement/spell_mana_cost")
                              .Replace("cost", level != nullptr ? level->stats.manaCost : 0)
                              .ToString());
    statsComparisonTable->Show(spell, progress, record.heroSpells.attunementLevel);
}

// The recipe of the next level

void HeroSpellCrafting::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, craftWidget, diskLevelNotReachedInfo);
    GRIX_METHODS(archive, CheatAddCraftMaterials);
}

void HeroSpellCrafting::Init(const MenuReference& menuReference, std::string assetBundleGroup,
                             std::function<void(int, int)> onCraftDoneCallback) {
    userProgression = menuReference.userProgression;
    craftWidget->Init(menuReference, std::move(assetBundleGroup), std::move(onCraftDoneCallback), false, {});
}

// Without a required level the recipe counts as reached. If 4 is required and the attunement is 3,
// the info line appears and the widget receives both the refusal and its text; at 4 the line is
// hidden and the text passed on is empty.
void HeroSpellCrafting::Show(const Recipe* newRecipe, std::optional<int> requiredAttunementLevel,
                             std::function<bool()> craftCallback, std::function<void()> newRefreshCallback) {
    // Kept for CheatAddCraftMaterials(), which adds the materials of the recipe last shown.
    recipe = newRecipe;
    refreshCallback = std::move(newRefreshCallback);
    const bool reached = !requiredAttunementLevel.has_value() ||
                         userProgression->userProgressionData.heroSpells.attunementLevel >= *requiredAttunementLevel;
    std::string notReached;
    if (!reached) {
        notReached = LocalizationUtil::GetString2("term:disk_attunement/requires_disk_level_header")
                         .Replace("level", *requiredAttunementLevel)
                         .ToString();
        diskLevelNotReachedInfo->SetText(notReached);
    }
    diskLevelNotReachedInfo->GetNode().SetActive(!reached);
    // A press on Craft says it too: the line above is easily missed.
    craftWidget->ShowSpellImprovement(recipe, reached, std::move(craftCallback), notReached);
}

void HeroSpellCrafting::Clear() {
    craftWidget->Clear();
}

void HeroSpellCrafting::CheatAddCraftMaterials() {
    // Nothing to add until Show() has supplied a recipe.
    if (recipe == nullptr) {
        return;
    }
    userProgression->itemProgression->Cheat_AddItems(recipe, CraftWidget::kCheatCraftMultiplier);
    if (refreshCallback) {
        refreshCallback();
    }
    // The added items can change what the red dots should announce, so they are asked to update
    // too.
    GlobalEvents::RequestRedDotUpdate();
}

// The panel

void HeroSpellMasteryImprovementPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, Top, Crafting, maxCraftingReachedGroup, hideWhenMaxLevelReached);
}

void HeroSpellMasteryImprovementPanel::Init(const MenuReference& menuReference, const std::string& assetBundleGroup) {
    userProgression = menuReference.userProgression;
    soundPlayer = menuReference.soundPlayer;
    Top->Init(*menuReference.menuSetup, *userProgression, assetBundleGroup, soundPlayer);
    Crafting->Init(menuReference, assetBundleGroup, Bind(this, [this](int, int) { OnCraftDoneCallback(); }));
}

// Only stores the spell and the callbacks; Refresh() does the drawing. The spell is kept by
// address and has to stay alive while the panel may refresh.
void HeroSpellMasteryImprovementPanel::Setup(const ItemConfig& spell, std::function<void()> newRefreshSpellBook,
                                             std::function<void()> newOnFindItemCallback) {
    heroSpellItem = &spell;
    refreshSpellBook = std::move(newRefreshSpellBook);
    onFindItemCallback = std::move(newOnFindItemCallback);
}

// Does nothing until Setup() has named a spell. The progress is looked up anew on each call, so a
// level gained in between shows up.
void HeroSpellMasteryImprovementPanel::Refresh() {
    if (heroSpellItem == nullptr) {
        return;
    }
    const SpellProgressionData* heroSpellProgressionData =
        userProgression->userProgressionData.heroSpells.GetSpell(heroSpellItem);
    const int level = LevelOf(heroSpellProgressionData);
    // The highest index, not the number of levels: with 5 levels it is 4, and a spell at index 4
    // shows the group for the finished spell instead of the recipe.
    const int max = static_cast<int>(heroSpellItem->heroSpell->levels.size()) - 1;
    maxCraftingReachedGroup->SetActive(level >= max);
    for (const Ref<Node>& node : hideWhenMaxLevelReached) {
        node->SetActive(level < max);
    }
    if (level < max) {
        // The recipe and the attunement it needs are stored with the level to be reached, not the
        // one being left. The test above keeps `level + 1` inside the list.
        const SpellLevelConfig& next = heroSpellItem->heroSpell->levels[level + 1];
        Crafting->Show(
            next.upgradeRecipe, next.minAttunementLevel, [this] { return CraftCallback(); },
            Bind(this, [this] { FullRefresh(); }));
    }
    Top->Show(*heroSpellItem, heroSpellProgressionData);
}

// Handed to the craft widget, which gets the progression's answer on whether the level was raised.
bool HeroSpellMasteryImprovementPanel::CraftCallback() {
    return userProgression->heroSpellsProgression->LevelUpHeroSpell(heroSpellItem);
}

void HeroSpellMasteryImprovementPanel::OnCraftDoneCallback() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnHeroAbilityLevelUp();
    }
    if (refreshSpellBook) {
        refreshSpellBook();
    }
    // The spell book is already up to date at this point, but the panel waits for the end of the
    // sequence. An earlier Refresh() would replace the recorded highlights and leave no step from
    // the old level to the new one.
    Top->statsComparisonTable->StartCraftSequence(Bind(this, [this] { Refresh(); }));
}

// Used after materials were added by the cheat: no level has changed, so both views are redrawn at
// once without the sequence.
void HeroSpellMasteryImprovementPanel::FullRefresh() {
    Refresh();
    if (refreshSpellBook) {
        refreshSpellBook();
    }
}

// The popup

void HeroSpellMasteryImprovementPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, improvementPanel);
    GRIX_METHODS(archive, Close);
}

void HeroSpellMasteryImprovementPopup::Init(const MenuReference& menuReference) {
    menu = menuReference;
    saveInSnapShot = false;
    improvementPanel->Init(menuReference, std::string(assetBundleGroup));
    // Starts hidden, which also makes a Close() before the first Show() return at once.
    GetNode().SetActive(false);
}

void HeroSpellMasteryImprovementPopup::Show(const ItemConfig& heroSpellItem, std::function<void()> refreshSpellBook,
                                            std::function<void()> newOnFindItemCallback) {
    onFindItemCallback = std::move(newOnFindItemCallback);
    improvementPanel->Setup(heroSpellItem, std::move(refreshSpellBook), Bind(this, [this] {
                                const std::function<void()> find = onFindItemCallback;
                                Close();
                                if (find) {
                                    find();
                                }
                            }));
    GetNode().SetActive(true);
    // Needs the spell from Setup() above, and fills the panel before the popup is handed to the
    // modal manager.
    improvementPanel->Refresh();
    menu.menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                        ModalGroup::Popups);
}

void HeroSpellMasteryImprovementPopup::Close() {
    // A repeated call ends here, so the clearing and the unloading below run once per opening.
    if (!GetNode().IsActive()) {
        return;
    }
    improvementPanel->Clear();
    GetNode().SetActive(false);
    // Called with the node already inactive, so the stack is updated for a popup that is closed.
    menu.menuSystems->modalManager.UpdateModalStack();
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

}  // namespace grix
