/*
 * Fills the ability and stat areas of a unit's profile screen and answers taps on them.
 * PopulateSpells works out rank and unlock state for one spell and one attack and has
 * AddAbilitySlot record each in a slot; a later tap reads that slot and opens a shared ability
 * card created on first use. The stat methods work separately, deriving panel figures, tooltips,
 * colours and developer text from the same unit and unitConfig. PopulateSpells therefore has to
 * run again when the unit, its rank or its config changes, or taps act on the old slot contents.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Bind.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/UnitAbilityProgress.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/StatWidgets.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

namespace {

// Only the first skill of a list gets a slot. An empty list gives null, which PopulateSpells turns
// into a hidden button.
const SkillDefinition* First(const std::vector<const SkillDefinition*>& skills) {
    return skills.empty() ? nullptr : skills.front();
}

// A granted level of 1 or more counts as a boost by itself; below that, IsZero decides.
bool HasBoost(const UnitAbilityStats& added) {
    return added.level >= 1 || !added.IsZero();
}

}  // namespace

// Rank 0 leaves both abilities closed unless the config's added levels open them. Every unlock
// flag also requires the unit to be collected, while the ranks are worked out either way.
void UnitProfileMenu::PopulateSpells(int rank, bool inRankUp) {
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    const bool collected = IsUnitCollected();
    // The two references below may bind to this local, so it has to be declared first and live as
    // long as they do.
    const UnitAbilityStats noBoost;
    const UnitAbilityStats& spellAdded = unitConfig ? unitConfig->addedSpellStats : noBoost;
    const UnitAbilityStats& attackAdded = unitConfig ? unitConfig->addedAttackStats : noBoost;

    const SkillDefinition* spell = asset != nullptr ? First(asset->spells) : nullptr;
    if (spell != nullptr) {
        // The higher of the two values wins; they are not summed. Rank 0 with an added level of 1
        // gives 1, and rank 3 with an added level of 1 stays 3.
        const int effective = std::max(rank, spellAdded.level);
        AddAbilitySlot(spellSlot, spell, spellIconHolder, spellText, collected && rank > 0,
                       collected && spellAdded.level > 0, UnitCalculator::GetSpellRank(effective, spell),
                       UnitAbility::Spell, inRankUp && effective == 1);
    }
    const SkillDefinition* attack = asset != nullptr ? First(asset->attacks) : nullptr;
    if (attack != nullptr) {
        // The attack opens one rank later than the spell, at 2 instead of 1. With rank 1 and an
        // added level of 2, unlocked is false, unlockedWhenBoosted is true and effective is 2, so
        // a rank-up also triggers the unlock effect.
        const int effective = std::max(rank, attackAdded.level);
        AddAbilitySlot(attackSlot, attack, attackIconHolder, attackText, collected && rank > 1,
                       collected && attackAdded.level > 1, UnitCalculator::GetAttackRank(effective, attack),
                       UnitAbility::Attack, inRankUp && effective == 2);
    }
    // Runs even when the unit or its asset is null, in which case both buttons are hidden.
    spellButton->GetNode().SetActive(spell != nullptr);
    attackButton->GetNode().SetActive(attack != nullptr);
    if (spellBoostHighlight) {
        spellBoostHighlight->SetActive(HasBoost(spellAdded));
    }
    if (attackBoostHighlight) {
        attackBoostHighlight->SetActive(HasBoost(attackAdded));
    }
}

// The slot is kept by reference in the icon's listener, so callers must pass one that outlives the
// listener, as the menu's own spellSlot and attackSlot do.
void UnitProfileMenu::AddAbilitySlot(AbilitySlot& slot, const SkillDefinition* skill,
                                     OptionalRef<AbilityIconHolder>& iconHolder, OptionalRef<engine::Label>& levelText,
                                     bool unlocked, bool unlockedWhenBoosted, int rank, UnitAbility ability,
                                     bool triggerUnlockEffect) {
    slot = AbilitySlot{.unlocked = unlocked,
                       .unlockedWhenBoosted = unlockedWhenBoosted,
                       .skill = skill,
                       .rank = rank,
                       .ability = ability};
    const bool open = unlocked || unlockedWhenBoosted;
    if (iconHolder) {
        // Init is skipped when the icon is already unlocked, visible and set up for this unit and
        // no effect is due. IsLocked still reports the state left by the previous call here, so
        // this test must come before SetLocked.
        if (iconHolder->IsLocked() || !iconHolder->GetNode().IsActiveInHierarchy() || loadedGroupUnit != unit ||
            triggerUnlockEffect) {
            iconHolder->Init(skill->icon, GetAssetBundleGroup(unit));
        }
        // The holder is reused each time the menu is populated. Without clearing, listeners would
        // pile up and one tap would run OnAbilityClicked several times.
        iconHolder->ClearButtonListeners();
        // Capturing the slot by reference means a tap sees its contents at that moment, not those
        // from when the listener was added.
        iconHolder->AddButtonListener(Bind(this, [this, &slot] { OnAbilityClicked(slot); }));
        iconHolder->SetLocked(!open);
        // An ability that is open only through a boost requests the unlock on every call, not just
        // during a rank-up.
        if (triggerUnlockEffect || (unlockedWhenBoosted && !unlocked)) {
            iconHolder->SetUnlockOnEnable(true);
        }
    }
    if (levelText) {
        // Beside a progress row, which shows the level, the text only says that the ability is locked.
        const bool hasProgressRow =
            ability == UnitAbility::Spell ? static_cast<bool>(spellProgress) : static_cast<bool>(attackProgress);
        levelText->GetNode().SetActive(!open || !hasProgressRow);
        const UserProgressionData& record = userProgression->userProgressionData;
        // The number comes from the player's stored ability level, which is separate from the rank
        // kept in the slot.
        levelText->SetText(open ? LocalizationUtil::GetString2("term:ui/ability_card_subheader_level")
                                      .Replace("level", record.units.GetAbilityLevel(unit, ability))
                                      .ToString()
                                : LocalizationUtil::GetString("term:ui/ability_card_ability_locked"));
    }
}

void UnitProfileMenu::OnSpellButton() {
    OnAbilityClicked(spellSlot);
}

void UnitProfileMenu::OnAttackButton() {
    OnAbilityClicked(attackSlot);
}

// Shared by the two buttons and the icon listeners. Taps are ignored during a sequence, or when
// the slot has no skill or the menu has no unit.
void UnitProfileMenu::OnAbilityClicked(const AbilitySlot& abilitySlot) {
    const AbilitySlot& slot = abilitySlot;
    if (IsInSequence() || slot.skill == nullptr || unit == nullptr) {
        return;
    }
    bool forced = false;
    // An open tutorial popup is closed before the card appears. Only on this path can forced
    // become true, and then only if the unit's visuals are in the forced list.
    if (abilityTutorialPopup && abilityTutorialPopup->IsOpen()) {
        if (abilityHighlight) {
            abilityHighlight->SetActive(false);
        }
        CloseAbilityTutorialPopup();
        const std::vector<const UnitType*>& forcedUnits = userProgression->universe.GetForcedAbilityTutorialsUnits();
        forced = unit->visuals != nullptr && std::ranges::find(forcedUnits, unit->visuals) != forcedUnits.end();
    }
    AbilityCard2* card = GetAbilityCard();
    if (card == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    // A unit that is not collected shows its card at level 0, whatever the progression record
    // holds.
    const int level = IsUnitCollected() ? record.units.GetAbilityLevel(unit, slot.ability) : 0;
    // This is a copy, so filling in the fallback at the unit's start rank leaves the menu's
    // unitConfig untouched.
    std::optional<UnitConfig> config = unitConfig;
    if (!config) {
        config = UnitConfig::CreateFixed(unit, unit->startRank, 0, 0);
    }
    if (!config) {
        return;
    }
    card->Show(menuSetup->icon.Get(), slot.skill->icon, slot.skill, *config, this, forced, level, *userProgression,
               slot.ability, slot.unlocked, slot.unlockedWhenBoosted);
}

// The card is created on the first request and initialised once, then reused. If creation fails
// the pointer stays null, callers must cope with that, and the next request tries again.
AbilityCard2* UnitProfileMenu::GetAbilityCard() {
    if (abilityCard != nullptr) {
        return abilityCard;
    }
    // Without a dedicated holder the card is placed under the menu's own node.
    Node* holder = abilityCardHolder ? abilityCardHolder.Get() : &GetNode();
    abilityCard = RenderUtil::InstantiateBlueprint<AbilityCard2>(menuSetup->abilityCard2.Get(), holder);
    if (abilityCard != nullptr) {
        abilityCard->Init(menuSystems->menuReference);
    }
    return abilityCard;
}

// Reads the pointer directly instead of calling GetAbilityCard, so asking never creates a card.
bool UnitProfileMenu::IsAbilityCardOpen() const {
    return abilityCard != nullptr && abilityCard->IsOpen();
}

void UnitProfileMenu::UpdateAbilityRedDots() {
    // Both dots are needed; if one is missing, neither is updated.
    if (!spellRedDot || !attackRedDot) {
        return;
    }
    spellRedDot->UpdateAmount();
    attackRedDot->UpdateAmount();
}

// Stats

void UnitProfileMenu::UpdateHeroContributions() {
    HeroStatsPanel* panel = heroStatsPanel.Get();
    if (panel == nullptr || !unitConfig) {
        return;
    }
    // The figures are computed for the server time, encounter and progression at the moment of the
    // call, so they stay as they are until this is called again.
    panel->ShowHeroStats(StatsWithContributions::CreateHeroContributionStatsWithContribution(
        *unitConfig, TimeManager::ServerTimeUtc(), encounter, userProgression->userProgressionData, *menuSetup,
        userProgression->universe));
}

void UnitProfileMenu::OnStatsGroupPressed() {
    if (IsInSequence()) {
        return;
    }
    // Position 0 is the first page and 1 the second. The split at 0.5 matches SnapStatsPage, so
    // the tooltip belongs to the page the view settles on. Without a paged view, the first page is
    // assumed.
    const bool firstPage = statsPagedView ? statsPagedView->HorizontalPosition() < 0.5f : true;
    ToolTipWidget* shown = firstPage ? unitStatsToolTip.Get() : heroStatsToolTip.Get();
    ToolTipWidget* other = firstPage ? heroStatsToolTip.Get() : unitStatsToolTip.Get();
    // The other page's tooltip is hidden first, so the two are not left open together after a page
    // change.
    if (other != nullptr) {
        other->toolTipGroup->SetActive(false);
    }
    if (shown != nullptr) {
        // A second tap on the group puts the tooltip away again.
        shown->Setup(
            LocalizationUtil::GetString(firstPage ? "ui/unit_profile_stats_info" : "ui/unit_profile_hero_stats_info"),
            !shown->toolTipGroup->IsActive());
    }
}

// Each call moves the view only part of the way to the nearer page, so it must be called
// repeatedly to finish. During a drag it does nothing, leaving position and indicators alone.
void UnitProfileMenu::SnapStatsPage() {
    engine::ScrollView* pages = statsPagedView.Get();
    if (pages == nullptr || pages->IsDragging()) {
        return;
    }
    static constexpr float kSnapSpeed = 12;
    // Overscroll is clamped for the calculation only: 1.2 becomes 1, equals its target, and
    // nothing is written back to the view.
    const float position = std::clamp(pages->HorizontalPosition(), 0.0f, 1.0f);
    const float target = position < 0.5f ? 0.0f : 1.0f;
    if (std::abs(target - position) > 0.001f) {
        // Leftover scroll movement would otherwise work against the easing.
        pages->StopMovement();
        // The cap stops a long frame from overshooting. From position 0.3 with a delta of 0.016
        // the step is 0.192 and the new position about 0.242; from a delta of 1/12 second upwards
        // the view lands on the target at once.
        const float step = std::min(1.0f, kSnapSpeed * engine::Time::UnscaledDelta());
        pages->SetHorizontalPosition(position + (target - position) * step);
    } else if (position != target) {
        // Easing covers a fraction of the remaining distance and so only creeps closer. Within
        // 0.001 the exact value is set, after which no branch writes any more.
        pages->SetHorizontalPosition(target);
    }
    if (PageIndicators* indicators = statsPageIndicators.Get()) {
        // The indicator follows the target page, so it switches before the view has finished
        // moving.
        indicators->SetCurrentPage(target < 0.5f ? 0 : 1);
    }
}

// Elements other than red, green and yellow share the purple pair, so a new element would appear
// purple until it gets its own case.
Color UnitProfileMenu::GetStatNumberColor(UnitElement element, bool highlighted) const {
    switch (element) {
        case UnitElement::RED:
            return highlighted ? menuSetup->statChangedColorRed : menuSetup->statNumberNormalColorRed;
        case UnitElement::GREEN:
            return highlighted ? menuSetup->statChangedColorGreen : menuSetup->statNumberNormalColorGreen;
        case UnitElement::YELLOW:
            return highlighted ? menuSetup->statChangedColorYellow : menuSetup->statNumberNormalColorYellow;
        default:
            return highlighted ? menuSetup->statChangedColorPurple : menuSetup->statNumberNormalColorPurple;
    }
}

Color UnitProfileMenu::GetStatIconColor(UnitElement element, bool highlighted) const {
    switch (element) {
        case UnitElement::RED:
            return highlighted ? menuSetup->statIconChangedColorRed : menuSetup->statIconNormalColorRed;
        case UnitElement::GREEN:
            return highlighted ? menuSetup->statIconChangedColorGreen : menuSetup->statIconNormalColorGreen;
        case UnitElement::YELLOW:
            return highlighted ? menuSetup->statIconChangedColorYellow : menuSetup->statIconNormalColorYellow;
        default:
            return highlighted ? menuSetup->statIconChangedColorPurple : menuSetup->statIconNormalColorPurple;
    }
}

// Visibility is applied even without a unit, but the value and colours are then left as they were.
// forceGreen replaces only the colour choice and does not lift the need for a unit.
void UnitProfileMenu::SetStat(Node& statNode, int value, bool show, bool unlock, bool highlight, bool forceGreen) {
    statNode.SetActive(show);
    if (!show || unit == nullptr) {
        return;
    }
    const UnitElement element = forceGreen ? UnitElement::GREEN : unit->element;
    if (engine::Label* text = statNode.GetComponentInChildren<engine::Label>(true)) {
        text->SetText(std::to_string(value));
        text->SetColor(GetStatNumberColor(element, highlight));
    }
    // Icons keep the normal colour even when highlight is set; only the number changes colour.
    const Color iconColor = GetStatIconColor(element, false);
    for (engine::UiImage* image : statNode.GetComponentsInChildren<engine::UiImage>(true)) {
        image->SetColor(iconColor);
    }
    // The unlock sequence starts last, once the node is active and its text and colours are in
    // place. Nodes without a StatShowSequence just show the value.
    if (unlock) {
        if (StatShowSequence* sequence = statNode.GetComponent<StatShowSequence>()) {
            sequence->StartUnlock(IsSummoning());
        }
    }
}

namespace {

/// One line of the developer stats, left out while the value is the default.
void AddStat(std::string& text, std::string_view label, int value, int defaultValue) {
    // The default differs between callers, so a zero can be worth printing: with a default of 2, a
    // fuse of 0 appears as "Fuse: 0" and a fuse of 2 is left out.
    if (value != defaultValue) {
        text += label;
        text += std::to_string(value);
    }
}

/// Strength, crit chance, link bonus, growth, fuse and delay of one form.
void AddBlock(std::string& text, const UnitStats& stats) {
    AddStat(text, "\nStrength: ", stats.strength, 0);
    AddStat(text, "\nCrit Chance: ", stats.critChance, 0);
    AddStat(text, "\nLink Bonus: ", stats.linkedBonus, 0);
    AddStat(text, "\nGrowth: ", stats.growth, 0);
    AddStat(text, "\nFuse: ", stats.fuseBonus, 2);
    AddStat(text, "\nDelay: ", stats.attackDelay, 0);
}

}  // namespace

// Lists the values without buffs, form by form. A heading is written even when every line below it
// is left out, so a bare heading means that all listed values are at their defaults.
void UnitProfileMenu::SetStatDebugTexts() {
    if (!statsDebugText || !unitConfig) {
        return;
    }
    const UnitConfig& config = *unitConfig;
    std::string text = "<b>BASE</b>";
    const UnitStats base = UnitCalculator::GetStatsWithoutBuffs(config, UnitForm::Base);
    // Base strength is compared with 1, unlike the other forms, which use 0. Here a strength of 1
    // is left out and a strength of 0 is printed.
    AddStat(text, "\nStrength: ", base.strength, 1);
    AddStat(text, "\nGrowth: ", base.growth, 0);
    AddStat(text, "\nGrowth Ceiling: ", base.strengthCeiling, 0);

    text += "\n\n<b>ATTACKING</b>";
    const UnitStats column = UnitCalculator::GetStatsWithoutBuffs(config, UnitForm::Column);
    AddBlock(text, column);
    AddStat(text, "\nSpell: ", column.spellPower, 0);

    text += "\n\n<b>Wall</b>";
    const UnitStats wall = UnitCalculator::GetStatsWithoutBuffs(config, UnitForm::Wall);
    // The wall has its own lines instead of AddBlock: crit chance, link bonus and delay are not
    // listed, and the fuse default is 1. A fuse of 2 is therefore printed here but left out for
    // the other forms.
    AddStat(text, "\nStrength: ", wall.strength, 0);
    AddStat(text, "\nGrowth: ", wall.growth, 0);
    AddStat(text, "\nFuse: ", wall.fuseBonus, 1);
    AddStat(text, "\nSpell: ", wall.spellPower, 0);

    text += "\n\n<b>2x2</b>";
    const UnitStats large = UnitCalculator::GetStatsWithoutBuffs(config, UnitForm::Large2x2);
    AddBlock(text, large);
    AddStat(text, "\nSpell: ", large.spellPower, 0);

    text += "\n\n<b>T or L</b>";
    const UnitStats shape = UnitCalculator::GetStatsWithoutBuffs(config, UnitForm::TorL);
    AddBlock(text, shape);
    AddStat(text, "\nSpell: ", shape.spellPower, 0);
    // The label is written once with the complete text, replacing whatever an earlier call left
    // there.
    statsDebugText->SetText(text);
}

}  // namespace grix
