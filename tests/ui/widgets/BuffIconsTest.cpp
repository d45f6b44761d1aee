/*
 * Checks the icon rows that UIUtils builds for buffs, lineup restrictions and boosted creatures.
 * BuffLooks supplies a menu setup whose sprites and badge templates are all distinct, and the
 * helpers Icons and Names turn a filled row into strings that can be compared. Most tests describe
 * a buff or restriction, let UIUtils fill a node and compare the result, including its order. The
 * count-up test also steps time, since its popups appear one after another.
 */
#include <array>

#include <gtest/gtest.h>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/UnitType.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// Icons and badges that tell one another apart by name.
struct BuffLooks {
    // Builds a setup that points into this object's own sprites, attributes and stage nodes, so
    // the object has to outlive each use of menuSetup.
    BuffLooks() {
        // The position of each sprite matters: Icons finds a stat's name by the index of its
        // sprite, so this order and its list of names must change together.
        menuSetup.unitStatBlock.icon = &sprites[0];
        menuSetup.unitStatCrit.icon = &sprites[1];
        menuSetup.hpIcon = &sprites[2];
        menuSetup.manaIcon = &sprites[3];
        menuSetup.sunBurstIcon = &sprites[4];
        menuSetup.potencyIcon = &sprites[5];

        blueprint = &stage.ShowXml(R"(<StatIcon name="Blueprint"/>)");
        // The blueprint and the badges serve as templates to copy from and are themselves kept
        // inactive.
        blueprint->SetActive(false);
        for (const char* name :
             {"Common", "Rare", "Epic", "Tank", "Support", "Beast", "Warrior", "SmallCommon", "SmallEpic"}) {
            Node& badge = stage.ShowXml(fmt::format(R"(<Rect name="{}"/>)", name));
            badge.SetActive(false);
            badges.push_back(&badge);
        }
        // The indices follow the list of names in the loop above, for example badges[3] is "Tank"
        // and badges[8] is "SmallEpic". A name inserted in the middle shifts all those after it.
        attributes.rarityCommonBlueprint = badges[0];
        attributes.rarityRareBlueprint = badges[1];
        attributes.rarityEpicBlueprint = badges[2];
        attributes.roleTankSmallBlueprint = badges[3];
        attributes.roleSupportSmallBlueprint = badges[4];
        attributes.raceBeastBlueprint = badges[5];
        attributes.raceWarriorBlueprint = badges[6];
        attributes.rarityCommonSmallBlueprint = badges[7];
        attributes.rarityEpicSmallBlueprint = badges[8];
        menuSetup.unitAttributeMenuSetup = &attributes;
    }

    UiStage stage;
    /// Block, crit, hp, mana, sun-burst and potency.
    std::array<engine::Sprite, 6> sprites;
    std::vector<Node*> badges;
    UnitAttributeMenuSetup attributes;
    MenuSetup menuSetup;
    Node* blueprint = nullptr;
};

// Describes each child as its stat's name and its amount, such as "block +10%". Each child must
// carry a StatBuffIcon.
std::vector<std::string> Icons(const Node& root, const BuffLooks& looks) {
    constexpr const char* names[] = {"block", "crit", "hp", "mana", "sun", "potency"};
    std::vector<std::string> icons;
    for (int index = 0; index < root.ChildCount(); ++index) {
        const StatBuffIcon* icon = root.GetChild(index).GetComponent<StatBuffIcon>();
        // The distance from the first sprite is the index into names. This holds only for sprites
        // taken from looks.sprites; another pointer would give a meaningless index.
        const auto sprite = icon->icon->GetSprite() - looks.sprites.data();
        icons.push_back(fmt::format("{} {}", names[sprite], icon->amount->Text()));
    }
    return icons;
}

// Lists the children's names in order; a copied badge is recognised by the name of its template.
std::vector<std::string> Names(const Node& root) {
    std::vector<std::string> names;
    for (int index = 0; index < root.ChildCount(); ++index) {
        names.push_back(root.GetChild(index).Name());
    }
    return names;
}

TEST(BuffIcons, ARowHasAnIconForEachStatOfAtLeastOneInItsFixedOrder) {
    BuffLooks looks;
    Node& row = looks.stage.ShowXml(R"(<Row name="Row"/>)");
    SimpleBuffEffect buff;
    buff.unitBlockChance = 10;
    buff.hero.statChange.percentage.maxMana = 5;
    // A stat of 0 gets no icon, so health is missing from the expected row.
    buff.hero.statChange.absolute.health = 0;
    buff.hero.statChange.absolute.potency = 3;

    UIUtils::SetupBuffEffects(&buff, row, looks.menuSetup, *looks.blueprint);
    // A null buff adds nothing and also leaves the three icons already in the row.
    UIUtils::SetupBuffEffects(nullptr, row, looks.menuSetup, *looks.blueprint);

    // Chance and percentage stats read as "+10%", while the absolute potency is the bare "3".
    EXPECT_EQ(Icons(row, looks), (std::vector<std::string>{"block +10%", "mana +5%", "potency 3"}));
}

TEST(BuffIcons, ASingleBuffShowsItsFirstStatAndLeavesPercentageManaOut) {
    BuffLooks looks;
    looks.stage.ShowXml(R"(<Row name="One"><Icon name="OneIcon"/><Label name="OneAmount" text="old"/></Row>)");
    engine::UiImage& icon = looks.stage.Get<engine::UiImage>("OneIcon");
    engine::Label& amount = looks.stage.Get<engine::Label>("OneAmount");

    BuffEffectConfig manaOnly;
    manaOnly.heroBuffEffect.statChange.percentage.maxMana = 10;
    UIUtils::SetupBuffEffect(&manaOnly, icon, amount, looks.menuSetup);
    // Percentage mana alone counts as nothing to show, so the label keeps the text it had before.
    EXPECT_EQ(amount.Text(), "old");

    BuffEffectConfig hero;
    hero.heroBuffEffect.statChange.percentage.health = 20;
    // Both stats are set, but percentage health comes before absolute potency and is the one
    // shown.
    hero.heroBuffEffect.statChange.absolute.potency = 3;
    UIUtils::SetupBuffEffect(&hero, icon, amount, looks.menuSetup);
    EXPECT_EQ(icon.GetSprite(), looks.menuSetup.hpIcon);
    EXPECT_EQ(amount.Text(), "+20%");

    BuffEffectConfig crit;
    crit.units.emplace_back().addStats.emplace().stats.emplace().critChance = 15;
    // The crit chance given to units wins over the hero's health, although the 100 is larger than
    // the 15.
    crit.heroBuffEffect.statChange.absolute.health = 100;
    UIUtils::SetupBuffEffect(&crit, icon, amount, looks.menuSetup);
    EXPECT_EQ(icon.GetSprite(), looks.menuSetup.unitStatCrit.icon);
    EXPECT_EQ(amount.Text(), "+15%");
}

TEST(BuffIcons, TheCountUpPopsEachChangeAboveItsOwnIcon) {
    BuffLooks looks;
    // The column with its spacing puts the icons at different heights, so comparing y tells which
    // icon a popup belongs to.
    Node& row = looks.stage.ShowXml(R"(<Column name="Row" spacing="40"/>)");
    Node& texts = looks.stage.ShowXml(R"(<Node name="Texts"/>)");
    Node& text = looks.stage.ShowXml(R"(<Label name="Change"/>)");
    text.SetActive(false);
    looks.menuSetup.defaultTextPopupSetup.textBlueprint = &text;

    SimpleBuffEffect stats;
    // The row gets three icons: block at 0, mana at 1 and sun-burst at 2. There is none for
    // potency.
    stats.unitBlockChance = 10;
    stats.hero.statChange.percentage.maxMana = 5;
    stats.hero.statChange.absolute.colorBombPower = 7;
    SimpleBuffEffect change;
    change.unitBlockChance = 2;
    change.hero.statChange.percentage.maxMana = 1;
    change.hero.statChange.absolute.colorBombPower = 4;
    // The stats have no potency and so no icon for it, which means this change has nowhere to pop.
    change.hero.statChange.absolute.potency = 1;
    UIUtils::SetupBuffEffects(&stats, row, looks.menuSetup, *looks.blueprint);
    StepSeconds(0.1f);

    // A routine needs a component to run on; this label serves only as its host.
    Component& runner = looks.stage.Get<engine::Label>(looks.stage.ShowXml(R"(<Label name="Runner"/>)").Name());
    (void)runner.StartRoutine(
        UIUtils::TriggerBuffCountUpEffects(stats, Ref<Node>(&row), &looks.menuSetup, change, Ref<Node>(&texts), 0.5f));
    StepSeconds(0.1f);
    ASSERT_EQ(texts.ChildCount(), 1);
    EXPECT_EQ(texts.GetChild(0).GetComponent<engine::Label>()->Text(), "+2");
    EXPECT_FLOAT_EQ(texts.GetChild(0).Position().y,
                    row.GetChild(0).GetComponent<StatBuffIcon>()->amount->GetNode().Position().y);

    // By now 0.7 seconds have passed and the second popup is there. It belongs to icon 2: the mana
    // change at icon 1 brings no popup.
    StepSeconds(0.6f);
    ASSERT_EQ(texts.ChildCount(), 2);
    EXPECT_EQ(texts.GetChild(1).GetComponent<engine::Label>()->Text(), "+4");
    EXPECT_FLOAT_EQ(texts.GetChild(1).Position().y,
                    row.GetChild(2).GetComponent<StatBuffIcon>()->amount->GetNode().Position().y);
    // A further second adds nothing, so neither mana nor potency is merely late.
    StepSeconds(1);
    EXPECT_EQ(texts.ChildCount(), 2);
}

TEST(RestrictionIcons, ShowRaritiesRacesAndRolesOfEverySlotAtOnce) {
    BuffLooks looks;
    Node& root = looks.stage.ShowXml(R"(<Row name="Root"/>)");
    LineupRestriction restriction;
    restriction.slotRestrictions.push_back({.eligibleUnitRarities = {Rarity::Epic}});
    restriction.slotRestrictions.push_back({.eligibleUnitRaces = {UnitRace::Beasts}});
    // This role applies to the whole lineup. With slot restrictions present only those are shown,
    // so no Tank badge is expected.
    restriction.eligibleUnitRoles = {UnitRole::Tank};

    UIUtils::PopulateRestrictionIcons(restriction, root, looks.menuSetup, false);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Epic", "Beast"}));

    // Cleared so that the next comparison sees only the badges of the second call.
    RenderUtil::DestroyChildren(&root, true);
    // Without slot restrictions the lineup's own lists are used. Poor shares the badge of Common,
    // and the last argument now selects the small badges.
    const LineupRestriction plain{.eligibleUnitRaces = {UnitRace::Wights},
                                  .eligibleUnitRarities = {Rarity::Poor, Rarity::Epic},
                                  .eligibleUnitRoles = {UnitRole::Damage}};
    UIUtils::PopulateRestrictionIcons(plain, root, looks.menuSetup, true);
    // The small badges that the setup lacks are left out; Damage falls to the one it has not either.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"SmallCommon", "SmallEpic"}));
}

TEST(BoostIcons, AModifiersUnitsStopAtTheFirstOfAnElementOutsideTheValidOnes) {
    BuffLooks looks;
    Node& root = looks.stage.ShowXml(R"(<Row name="Root"/>)");
    UnitType asset;
    GrixAssets::InitHeadless();
    // The units' icon is a stat buff icon, so the test can recognise a unit's entry by its
    // StatBuffIcon component.
    asset.unitIcon = AssetBundleBlueprintReference("ui/widgets/stat_buff_icon.xml");
    UnitTypeConfig red{.id = "red", .element = UnitElement::RED};
    UnitTypeConfig green{.id = "green", .element = UnitElement::GREEN};
    UnitTypeConfig purple{.id = "purple", .element = UnitElement::PURPLE};
    for (UnitTypeConfig* unit : {&red, &green, &purple}) {
        unit->visuals = &asset;
    }

    UnitStatModifier startsRed;
    startsRed.units = {&green, &red};
    UnitStatModifier tanks;
    tanks.unitRole = UnitRole::Tank;
    UnitStatModifier rarities;
    // Badges keep the order of this list, so Rare stands before Common.
    rarities.rarities = {Rarity::Rare, Rarity::Common};
    UnitStatModifier greenAndPurple;
    greenAndPurple.units = {&purple, &green};
    const std::vector<UnitStatModifier> modifiers = {startsRed, tanks, rarities, greenAndPurple};
    // Red is left out here, which is what the modifier with the red unit is tested against.
    const std::vector<UnitElement> valid = {UnitElement::GREEN, UnitElement::PURPLE};
    const LineupRestriction noPurple{.eligibleAndUnits = {&green}};

    UIUtils::PopulateBoostedCreatureIcons(modifiers, &noPurple, root, looks.menuSetup, valid);

    // Badges first; then the units that are valid and eligible, by colour.
    ASSERT_EQ(root.ChildCount(), 5);
    EXPECT_EQ(Names(root).at(0), "Tank");
    EXPECT_EQ(Names(root).at(1), "Rare");
    EXPECT_EQ(Names(root).at(2), "Common");
    EXPECT_NE(root.GetChild(3).GetComponent<StatBuffIcon>(), nullptr);
    EXPECT_NE(root.GetChild(4).GetComponent<StatBuffIcon>(), nullptr);

    // A required green shuts the other greens out.
    UnitTypeConfig otherGreen{.id = "other_green", .element = UnitElement::GREEN, .visuals = &asset};
    UnitStatModifier greens;
    // Two valid greens go in, but noPurple requires the unit green, so a single icon remains.
    greens.units = {&otherGreen, &green};
    const std::vector<UnitStatModifier> onlyGreens = {greens};
    RenderUtil::DestroyChildren(&root, true);
    UIUtils::PopulateBoostedCreatureIcons(onlyGreens, &noPurple, root, looks.menuSetup, valid);
    EXPECT_EQ(root.ChildCount(), 1);
}

}  // namespace
}  // namespace grix
