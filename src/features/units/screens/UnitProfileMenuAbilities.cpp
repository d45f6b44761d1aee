#include <algorithm>

#include "base/Bind.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

namespace {

const SkillDefinition* First(const std::vector<const SkillDefinition*>& skills) {
    return skills.empty() ? nullptr : skills.front();
}

bool HasBoost(const UnitAbilityStats& added) {
    return added.level >= 1 || !added.IsZero();
}

}  // namespace

void UnitProfileMenu::PopulateSpells(int rank, bool inRankUp) {
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    const bool collected = IsUnitCollected();
    const UnitAbilityStats noBoost;
    const UnitAbilityStats& spellAdded = unitConfig ? unitConfig->addedSpellStats : noBoost;
    const UnitAbilityStats& attackAdded = unitConfig ? unitConfig->addedAttackStats : noBoost;

    const SkillDefinition* spell = asset != nullptr ? First(asset->spells) : nullptr;
    if (spell != nullptr) {
        const int effective = std::max(rank, spellAdded.level);
        AddAbilitySlot(spellSlot, spell, spellIconHolder, spellText, collected && rank > 0,
                       collected && spellAdded.level > 0, UnitCalculator::GetSpellRank(effective, spell),
                       UnitAbility::Spell, inRankUp && effective == 1);
    }
    const SkillDefinition* attack = asset != nullptr ? First(asset->attacks) : nullptr;
    if (attack != nullptr) {
        const int effective = std::max(rank, attackAdded.level);
        AddAbilitySlot(attackSlot, attack, attackIconHolder, attackText, collected && rank > 1,
                       collected && attackAdded.level > 1, UnitCalculator::GetAttackRank(effective, attack),
                       UnitAbility::Attack, inRankUp && effective == 2);
    }
    spellButton->GetNode().SetActive(spell != nullptr);
    attackButton->GetNode().SetActive(attack != nullptr);
    if (spellBoostHighlight) {
        spellBoostHighlight->SetActive(HasBoost(spellAdded));
    }
    if (attackBoostHighlight) {
        attackBoostHighlight->SetActive(HasBoost(attackAdded));
    }
}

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
        if (iconHolder->IsLocked() || !iconHolder->GetNode().IsActiveInHierarchy() || loadedGroupUnit != unit ||
            triggerUnlockEffect) {
            iconHolder->Init(skill->icon, GetAssetBundleGroup(unit));
        }
        iconHolder->ClearButtonListeners();
        iconHolder->AddButtonListener(Bind(this, [this, &slot] { OnAbilityClicked(slot); }));
        iconHolder->SetLocked(!open);
        if (triggerUnlockEffect || (unlockedWhenBoosted && !unlocked)) {
            iconHolder->SetUnlockOnEnable(true);
        }
    }
    if (levelText) {
        const UserProgressionData& record = userProgression->userProgressionData;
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

void UnitProfileMenu::OnAbilityClicked(const AbilitySlot& slot) {
    if (IsInSequence() || slot.skill == nullptr || unit == nullptr) {
        return;
    }
    bool forced = false;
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
    const int level = IsUnitCollected() ? record.units.GetAbilityLevel(unit, slot.ability) : 0;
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

AbilityCard2* UnitProfileMenu::GetAbilityCard() {
    if (abilityCard != nullptr) {
        return abilityCard;
    }
    Node* holder = abilityCardHolder ? abilityCardHolder.Get() : &GetNode();
    abilityCard = RenderUtil::InstantiateBlueprint<AbilityCard2>(menuSetup->abilityCard2.Get(), holder);
    if (abilityCard != nullptr) {
        abilityCard->Init(menuSystems->menuReference);
    }
    return abilityCard;
}

bool UnitProfileMenu::IsAbilityCardOpen() const {
    return abilityCard != nullptr && abilityCard->IsOpen();
}

void UnitProfileMenu::UpdateAbilityRedDots() {
    if (!spellRedDot || !attackRedDot) {
        return;
    }
    spellRedDot->UpdateAmount();
    attackRedDot->UpdateAmount();
}

}  // namespace grix
