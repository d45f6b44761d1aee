/*
 * Fills the part of the unit profile that tells a player what the next rank brings and what it
 * costs. Setup2 collects UnitRankUpEffect records in a fixed order and makes one line for each,
 * which then draws itself; if the layout has no rankUpGroup it hands over to Setup, which fills
 * one of two fixed groups. Both paths end with the price button and the hero stat gains. They also
 * set activeRankUpGroup, which GetXpRewardTransform reads later, so one of them has to run before
 * its answer fits the unit shown. UnitSeasonalInfo stands apart: it names the item needed to
 * collect a unit and keeps a callback for its button.
 */
#include "features/units/screens/UnitProfileMenuRankUpSection.h"

#include <array>

#include <fmt/format.h>

#include "base/Archive.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/HeroStatsData.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/IdolModels.h"

namespace grix {

namespace {

/// The unit rank that idols of each rarity need; none needs one at present.
constexpr std::array<std::pair<Rarity, int>, 4> kIdolRequiredRanks = {
    {{Rarity::Common, 0}, {Rarity::Rare, 0}, {Rarity::Epic, 0}, {Rarity::Legendary, 0}}};

// Gives the localization key of a rarity's lowercase name, used inside the idol slot sentence.
// Common has no case of its own and shares the default with any value not listed.
std::string RarityLowercaseTerm(Rarity rarity) {
    switch (rarity) {
        case Rarity::Rare:
            return "rarity/rare_lowercase";
        case Rarity::Epic:
            return "rarity/epic_lowercase";
        case Rarity::Legendary:
            return "rarity/legendary_lowercase";
        default:
            return "rarity/common_lowercase";
    }
}

// Returns the first skill, or null for an empty list, so callers must test the result before using
// it.
const SkillDefinition* First(const std::vector<const SkillDefinition*>& skills) {
    return skills.empty() ? nullptr : skills.front();
}

// Picks the idol whose picture stands for a rarity. A rarity without its own idol falls back to
// the generic one, and Legendary goes straight there through the default. The result is null when
// there are no standard items or the generic idol is unset too; the effect line then simply has no
// item to draw.
const Item* StandardIdol(const Universe& universe, Rarity rarity) {
    const StandardItems* items = universe.standardItems;
    if (items == nullptr) {
        return nullptr;
    }
    switch (rarity) {
        case Rarity::Common:
            return items->commonIdol != nullptr ? items->commonIdol : items->genericIdolItem;
        case Rarity::Rare:
            return items->rareIdol != nullptr ? items->rareIdol : items->genericIdolItem;
        case Rarity::Epic:
            return items->epicIdol != nullptr ? items->epicIdol : items->genericIdolItem;
        default:
            return items->genericIdolItem;
    }
}

// Switches a node on or off and does nothing for an unset reference, so a layout may leave out
// optional parts.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void RankUpGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, skillNameText, xpRewardText, thisRankUpText, nextRankUpText, unlockOrUpgradeText,
                skillIconRoot, xpRewardTransform, skillGroup);
}

void UnitProfileMenuRankUpEffect::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, description, iconContainer, icon);
}

// Draws one line, trying picture sources in order: the effect's own sprite, then an idol plate
// built from the item, then the item's icon. A blueprint, if there is one, is instantiated into
// the container at the end, unless the plate was built, since that path returns early.
void UnitProfileMenuRankUpEffect::Show(const UnitRankUpEffect& effect, const MenuSetup& menuSetup) {
    description->SetText(effect.description);
    const engine::Sprite* sprite = effect.icon;
    if (sprite == nullptr && effect.item != nullptr && iconContainer) {
        // An idol slot that the rank opens: an idol of the rarity at rank 1 on its plate, in place of an icon.
        if (IdolModelWithRank* plate =
                IdolUtils::InstantiateIdolWithRank(*effect.item, *iconContainer, 1, effect.itemRarity, false, false,
                                                   menuSetup, effect.iconBlueprintAssetBundleGroup)) {
            const RectTransform* area = iconContainer->FindRect();
            const RectTransform* own = plate->GetNode().FindRect();
            // Fits the plate to the container by width alone: a container 120 wide and a plate 80
            // wide give a scale of 1.5. The test for a positive width keeps the division from
            // dividing by zero; without both rectangles the plate keeps its scale.
            if (area != nullptr && own != nullptr && own->Size().x > 0) {
                plate->GetNode().SetLocalScale(area->Size().x / own->Size().x);
            }
            // The plate takes the place of the flat icon, so leaving the icon on would show two
            // pictures.
            if (icon) {
                icon->GetNode().SetActive(false);
            }
            return;
        }
        // Reached when no plate could be made; the item's plain icon is used instead.
        sprite = effect.item->icon.Get();
    } else if (sprite == nullptr && effect.item != nullptr) {
        sprite = effect.item->icon.Get();
    }
    // Without a picture of its own the line keeps its template's.
    if (icon && sprite != nullptr) {
        icon->SetSprite(sprite);
    }
    if (icon) {
        // The icon is hidden in one case only: there is no sprite and a blueprint will supply the
        // picture. With neither sprite nor blueprint it stays on and shows the template's picture.
        icon->GetNode().SetActive(sprite != nullptr || !effect.iconBlueprint.HasReference());
    }
    if (effect.iconBlueprint.HasReference()) {
        RenderUtil::InstantiateAsync(effect.iconBlueprint, effect.iconBlueprintAssetBundleGroup, iconContainer.Get(),
                                     true);
    }
}

void UnitProfileMenuRankUpSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, plusRankGroup, fullRankGroup, rankUpGroup, rankUpButton, rankUpHeader,
                rankUpEffectElementBlueprint, rankUpEffectRoot, heroHeaderText, hpIncreaseText, manaIncreaseText,
                spellPowerIncreaseText, wallPowerIncreaseText, colorBombIncreaseText, potencyIncreaseText,
                noHeroContributionsAvailable, heroStats);
}

std::string UnitProfileMenuRankUpSection::GetRankNameTerm(int rank) {
    // Rank names count from 1 while ranks count from 0, so rank 0 gives rank_01 and rank 5 gives
    // rank_06. Any rank outside 0 to 5 shares rank_07.
    const int number = rank >= 0 && rank <= 5 ? rank + 1 : 7;
    return fmt::format("term:creature_info/rank_{:02}", number);
}

bool UnitProfileMenuRankUpSection::HasIncreased(int hp, int mana, int spellPower, int wallPower, int colorBombPower,
                                                int potency) {
    // One positive difference is enough, and losses don't cancel it: 5 more health with 3 less
    // mana still counts as an increase.
    return hp > 0 || mana > 0 || spellPower > 0 || wallPower > 0 || colorBombPower > 0 || potency > 0;
}

void UnitProfileMenuRankUpSection::Setup2(const UnitTypeConfig& unit, UserProgression& userProgression,
                                          const GameConfig& gameConfig, const Universe& universe,
                                          const MenuSetup& menuSetup) {
    if (!rankUpGroup) {
        Setup(unit, userProgression, gameConfig);
        return;
    }
    const UnitProgressionData& units = userProgression.userProgressionData.units;
    const int rank = units.GetUnitRank(&unit);
    // The fixed groups and the list exclude each other. Clearing activeRankUpGroup as well makes
    // GetXpRewardTransform answer with the button's node while the list is shown.
    SetActive(plusRankGroup.root, false);
    SetActive(fullRankGroup.root, false);
    activeRankUpGroup = nullptr;
    rankUpGroup->SetActive(true);
    // The section can be set up again for another unit or rank, so both the old line nodes and the
    // stored effects go first; otherwise the new lines would be added to the old ones.
    if (rankUpEffectRoot) {
        RenderUtil::DestroyChildren(rankUpEffectRoot.Get(), true);
    }
    effects.clear();
    const std::string group = UnitProfileMenu::GetAssetBundleGroup(&unit);

    // What happens to the abilities.
    const UnitType* asset = unit.GetUnitAsset();
    const SkillDefinition* spell = asset != nullptr ? First(asset->spells) : nullptr;
    const SkillDefinition* attack = asset != nullptr ? First(asset->attacks) : nullptr;
    // Both skills must exist for any ability line, even the level line below, which names neither
    // of them.
    if (spell != nullptr && attack != nullptr) {
        // Leaving rank 0 opens the spell and leaving rank 1 opens the attack. Other ranks open
        // nothing new and can only raise the ability level limit.
        if (rank == 0 || rank == 1) {
            const SkillDefinition* opened = rank == 0 ? spell : attack;
            effects.push_back(
                {.description = LocalizationUtil::GetString2("term:creature_rank_up/creature_rank_up_unlock_ability")
                                    .Replace("ability_name", opened->GetDisplayName())
                                    .ToString(),
                 .iconBlueprint = opened->icon,
                 .iconBlueprintAssetBundleGroup = group});
        } else if (unit.GetMaxAbilityLevelForUnitRank(rank + 1) != unit.GetMaxAbilityLevelForUnitRank(rank)) {
            // Added only when the limit really changes: a limit of 4 at this rank and 6 at the
            // next gives the line, 4 and 4 gives none.
            effects.push_back({.description = LocalizationUtil::GetString("term:ui/elevation_level_next"),
                               .icon = menuSetup.elevationIcon});
        }
    }
    // Idol slots that the next rank opens.
    for (const auto& [rarity, required] : kIdolRequiredRanks) {
        // The table holds the rank at which a slot opens, so it is compared with the rank being
        // bought: an entry of 3 would match while the unit is at rank 2. The loop stops at the
        // first match, so there is at most one slot line and table order decides between equal
        // entries.
        if (required == rank + 1) {
            effects.push_back(
                {.description = LocalizationUtil::GetString2("term:creature_rank_up/creature_rank_up_slot_idols")
                                    .Replace("rarity", LocalizationUtil::GetString(RarityLowercaseTerm(rarity)))
                                    .ToString(),
                 .item = StandardIdol(universe, unit.rarity),
                 .itemRarity = unit.rarity});
            break;
        }
    }
    // The hero's experience.
    const int xp = units.GetRankUpXpRewardAtRank(&unit, rank);
    // The reward is looked up by the current rank, the one being left. A reward of zero adds no
    // line.
    if (xp > 0) {
        const StandardItems* standard = universe.standardItems;
        const Item* xpItem = standard != nullptr ? standard->xpItem : nullptr;
        effects.push_back(
            {.description = LocalizationUtil::GetString2("term:creature_rank_up/creature_rank_up_xp_reward")
                                .Replace("amount", xp)
                                .ToString(),
             .icon = xpItem != nullptr ? xpItem->icon.Get() : nullptr});
    }
    // The idol rank, always.
    effects.push_back(
        {.description = LocalizationUtil::GetString2("term:creature_rank_up/creature_rank_up_next_idol_rank")
                            .Replace("rank", rank + 1)
                            .ToString(),
         .item = StandardIdol(universe, unit.rarity),
         .itemRarity = unit.rarity});

    // Lines appear in the order the effects were added: ability, idol slot, experience, idol rank.
    // The last is added unconditionally, so the list is never empty here.
    if (rankUpEffectRoot && rankUpEffectElementBlueprint) {
        for (const UnitRankUpEffect& effect : effects) {
            auto* line = RenderUtil::InstantiateBlueprint<UnitProfileMenuRankUpEffect>(
                &rankUpEffectElementBlueprint->GetNode(), rankUpEffectRoot.Get());
            if (line != nullptr) {
                line->GetNode().SetActive(true);
                line->Show(effect, menuSetup);
            }
        }
    }
    if (rankUpHeader) {
        // Two texts are nested: the inner one turns the number into a rank phrase, which then
        // fills the rank placeholder of the header. At rank 2 the inner number is 3.
        rankUpHeader->SetText(
            LocalizationUtil::GetString2("term:creature_rank_up/creature_rank_up_header")
                .Replace("rank",
                         LocalizationUtil::GetString2("term:creature_info/rank").Replace("rank", rank + 1).ToString())
                .ToString());
    }
    SetupRankUpButton(unit, userProgression, gameConfig, rank);
    SetupHeroContribution(unit, userProgression, gameConfig);
}

// Fills the fixed layout, where a rank step is shown by either the plus group or the full group,
// never both.
void UnitProfileMenuRankUpSection::Setup(const UnitTypeConfig& unit, UserProgression& userProgression,
                                         const GameConfig& gameConfig) {
    const UnitProgressionData& units = userProgression.userProgressionData.units;
    const int rank = units.GetUnitRank(&unit);
    // The plus group serves ranks 2, 4 and everything from 7 up; ranks 0, 1, 3, 5 and 6 use the
    // full group.
    const bool plus = rank == 2 || rank == 4 || rank >= 7;
    // Points at a member of this section, so it stays valid as long as the section does.
    activeRankUpGroup = plus ? &plusRankGroup : &fullRankGroup;
    SetActive(plusRankGroup.root, plus);
    SetActive(fullRankGroup.root, !plus);
    RankUpGroup& shown = *activeRankUpGroup;
    if (shown.thisRankUpText) {
        shown.thisRankUpText->SetText(LocalizationUtil::GetString(GetRankNameTerm(rank)));
    }
    // Only the plus group names a following rank. From rank 2 the value is 3, whose key ends in
    // rank_04; from rank 4 it is 5, whose key ends in rank_06.
    if (plus && shown.nextRankUpText) {
        const int next = rank < 2 ? 1 : (rank < 4 ? 3 : 5);
        shown.nextRankUpText->SetText(LocalizationUtil::GetString(GetRankNameTerm(next)));
    }
    // Rank 6 brings no skill to show, so the whole skill block is hidden, though its contents are
    // still filled below.
    SetActive(shown.skillGroup, rank != 6);
    const UnitType* asset = unit.GetUnitAsset();
    // A plus rank looks one step further on, so it shows the same skill as the full rank after it:
    // ranks 2 and 3 both start from 3, ranks 4 and 5 both from 5.
    const int from = plus ? rank + 1 : rank;
    // Maps a unit rank to an attack stage: 0 below rank 2, 1 for ranks 2 to 5, 2 from rank 6.
    const auto attackRank = [](int unitRank) { return unitRank < 2 ? 0 : (unitRank < 6 ? 1 : 2); };
    const SkillDefinition* skill = nullptr;
    if (asset != nullptr) {
        // The attack is shown when the step crosses a stage, otherwise the spell. From 1 to 2 the
        // stage goes from 0 to 1, and from 5 to 6 it goes from 1 to 2, so both show the attack;
        // from 3 to 4 it stays 1, so the spell is shown.
        skill = attackRank(from) != attackRank(from + 1) ? First(asset->attacks) : First(asset->spells);
    }
    if (skill != nullptr) {
        if (shown.skillIconRoot && skill->icon.HasReference()) {
            RenderUtil::InstantiateAsync(skill->icon, UnitProfileMenu::GetAssetBundleGroup(&unit),
                                         shown.skillIconRoot.Get(), true);
        }
        if (shown.skillNameText) {
            shown.skillNameText->SetText(skill->GetDisplayName());
        }
    }
    // Ranks 0 and 1 open abilities; from rank 2 on the wording changes to upgrades.
    if (shown.unlockOrUpgradeText) {
        shown.unlockOrUpgradeText->SetText(LocalizationUtil::GetString(rank > 1 ? "term:ui/creature_ability_upgrades"
                                                                                : "term:ui/creature_ability_unlocks"));
    }
    if (shown.xpRewardText) {
        shown.xpRewardText->SetText(std::to_string(units.GetRankUpXpRewardAtRank(&unit, rank)));
    }
    SetupRankUpButton(unit, userProgression, gameConfig, rank);
    SetupHeroContribution(unit, userProgression, gameConfig);
}

void UnitProfileMenuRankUpSection::SetupRankUpButton(const UnitTypeConfig& unit, UserProgression& userProgression,
                                                     const GameConfig& gameConfig, int rank) {
    const int price = userProgression.userProgressionData.units.GetRankUpGoldCostAtRank(&unit, rank);
    // The button receives both the price the player pays and the unit's standard price. Without a
    // cost table the two are equal.
    const int standardPrice =
        unit.unitRankCostReward != nullptr ? unit.unitRankCostReward->GetCostRewardAtRank(rank).rankUpGoldCost : price;
    rankUpButton->SetCost(price, standardPrice, "");
    rankUpButton->SetCustomText("");
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    const Item* goldAsset = gold != nullptr ? gold->GetItemAsset() : nullptr;
    rankUpButton->SetCostIcon(goldAsset != nullptr ? goldAsset->icon.Get() : nullptr);
}

// Shows how much the unit's contribution to the hero grows from its current rank to the next, one
// row per stat.
void UnitProfileMenuRankUpSection::SetupHeroContribution(const UnitTypeConfig& unit, UserProgression& userProgression,
                                                         const GameConfig& gameConfig) {
    const std::optional<UnitConfig> config =
        UnitConfigFactory::CreateFromProgression(&unit, userProgression.userProgressionData, gameConfig, nullptr, true);
    // The rank comes from a config built out of the player's progress; if none can be built, the
    // unit's starting rank is used.
    const int rank = config ? config->rank : unit.startRank;
    const HeroStatsData none;
    const HeroStatsData* now = unit.GetHeroStatIncreasesAtRank(rank);
    const HeroStatsData* next = unit.GetHeroStatIncreasesAtRank(rank + 1);
    // Either rank may have no stat record. A default-constructed one stands in, so the
    // subtractions below need no null tests.
    const HeroStatsData& before = now != nullptr ? *now : none;
    const HeroStatsData& after = next != nullptr ? *next : none;
    const auto write = [](OptionalRef<engine::Label>& text, int difference) {
        if (!text) {
            return;
        }
        // The label's parent is switched, not the label, so that everything in the row disappears
        // with it. A stat going from 10 to 25 shows "+ 15"; a difference of zero or less hides the
        // row.
        if (Node* row = text->GetNode().Parent()) {
            row->SetActive(difference > 0);
        }
        text->SetText(fmt::format("+ {}", difference));
    };
    const int hp = after.health - before.health;
    const int mana = after.maxMana - before.maxMana;
    const int spellPower = after.spellPower - before.spellPower;
    const int wallPower = after.wallPower - before.wallPower;
    const int colorBomb = after.colorBombPower - before.colorBombPower;
    const int potency = after.potency - before.potency;
    write(hpIncreaseText, hp);
    write(manaIncreaseText, mana);
    write(spellPowerIncreaseText, spellPower);
    write(wallPowerIncreaseText, wallPower);
    write(colorBombIncreaseText, colorBomb);
    write(potencyIncreaseText, potency);
    const bool increased = HasIncreased(hp, mana, spellPower, wallPower, colorBomb, potency);
    // Exactly one of the two is switched on: the stat block, or the notice that nothing is gained.
    SetActive(noHeroContributionsAvailable, !increased);
    SetActive(heroStats, increased);
}

void UnitProfileMenuRankUpSection::UpdateState(bool canRankUp, bool canAffordToRankUp) {
    // The node is touched only when its state really changes, so repeated calls with the same
    // answer leave it alone.
    if (GetNode().IsActive() != canRankUp) {
        GetNode().SetActive(canRankUp);
    }
    // A hidden section keeps the button's last affordability; it is refreshed on the next call
    // that allows a rank up.
    if (canRankUp) {
        rankUpButton->SetCanAfford(canAffordToRankUp);
    }
}

// Gives the node that stands for the experience reward: the one in the fixed group last shown, or
// the button when the list is in use, nothing was set up yet, or the group has no such node. The
// result is never null.
Node* UnitProfileMenuRankUpSection::GetXpRewardTransform() {
    if (activeRankUpGroup != nullptr && activeRankUpGroup->xpRewardTransform) {
        return activeRankUpGroup->xpRewardTransform.Get();
    }
    return &rankUpButton->GetNode();
}

// Seasonal info

void UnitSeasonalInfo::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemIcon, text);
    GRIX_METHODS(archive, OnGothereButtonClicked);
}

void UnitSeasonalInfo::Show(bool show, const UnitTypeConfig* unitType, const ItemConfig* unlockItem,
                            std::function<void()> goTo) {
    // The callback is replaced on every call, even one that hides the panel, so an earlier unit's
    // target is not kept.
    onGoto = std::move(goTo);
    GetNode().SetActive(show);
    // When hidden, or without an item or unit to name, the icon and text stay as they were.
    if (!show || unlockItem == nullptr || unitType == nullptr) {
        return;
    }
    const Item* asset = unlockItem->GetItemAsset();
    if (itemIcon) {
        itemIcon->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
    }
    const UnitType* unitAsset = unitType->GetUnitAsset();
    // A unit without an asset has no display name, so its id is shown in the sentence instead.
    text->SetText(LocalizationUtil::GetString2("term:ui/get_items_to_collect_creature")
                      .Replace("item", unlockItem->GetDisplayName())
                      .Replace("creature", unitAsset != nullptr ? unitAsset->GetDisplayName() : unitType->id)
                      .ToString());
}

void UnitSeasonalInfo::OnGothereButtonClicked() {
    // Show may have been given an empty function, and calling an empty std::function throws, so a
    // click then does nothing.
    if (onGoto) {
        onGoto();
    }
}

}  // namespace grix
