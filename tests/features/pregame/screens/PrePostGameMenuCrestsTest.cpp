/*
 * Checks the crests shown before and after a fight, and the helpers that choose them: the material
 * a rarity gives, the names and portraits a crest fills in, the view mapped to a game mode, and
 * the crest type of a location or a visual override. Many tests build a small scene from inline
 * XML, where "#Name" attributes wire a component's fields to nodes, while others load the real
 * templates to check their wiring too. Crests are given the shared menu setup first and then an
 * encounter, a level or a guild. The last two tests need no scene and walk tables of cases.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/pregame/logic/CrestUtils.h"
#include "features/pregame/screens/LevelVisualOverrideAsset.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pregame/screens/PregameDownloadedContents.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/guild/GuildState.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

// Holds what the crest tests share: the stage their nodes stand on and the menu setup whose
// materials they compare against. Tests look nodes and components up on the stage by node name.
class PrePostGameMenuCrestsTest : public testing::Test {
protected:
    PrePostGameMenuCrestsTest() {
        // Runs before the menu setup is loaded and before a test's XML names client components in
        // its "with" attributes.
        RegisterClientTypes();
        menuSetup = &Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    }

    const MenuSetup* menuSetup = nullptr;
    UiStage stage;
};

TEST_F(PrePostGameMenuCrestsTest, AModeCrestColoursItsImagesByTheEncountersRarityAndEliteIsAlwaysBlack) {
    // The first node carries the bounty crest and the plain crest together, and its lutImages
    // attribute names the image to be coloured. The second carries a plain crest alone, for the
    // elite case.
    stage.ShowXml(R"(
      <Node name="Root">
        <Node name="Bounty" with="PrePostGameMenuBountyCrest PrePostGameMenuCrest" lutImages="#BountyImage">
          <Image name="BountyImage"/>
        </Node>
        <Node name="Colouring" with="PrePostGameMenuCrest" lutImages="#EliteImage">
          <Image name="EliteImage"/>
        </Node>
      </Node>)");
    auto& bounty = stage.Get<PrePostGameMenuBountyCrest>("Bounty");
    bounty.Init(*menuSetup);
    const auto& image = stage.Get<engine::UiImage>("BountyImage");
    Encounter encounter;

    // The tests of this fixture expect one material for each rarity: iron for Common, bronze for
    // Rare, silver for Epic and gold for Legendary.
    encounter.rarity = Rarity::Rare;
    bounty.Show(encounter);
    EXPECT_EQ(image.GetMaterial(), menuSetup->bronzeLutMaterial);
    encounter.rarity = Rarity::Common;
    // The same crest is shown again without a reset, so each Show has to replace the material of
    // the one before.
    bounty.Show(encounter);
    EXPECT_EQ(image.GetMaterial(), menuSetup->ironLutMaterial);
    // The encounter is still Common, which alone would give iron. Gold can only come from the
    // rarity passed in.
    bounty.Show(encounter, Rarity::Legendary, nullptr);
    EXPECT_EQ(image.GetMaterial(), menuSetup->goldLutMaterial) << "the given rarity colours it";

    auto& colouring = stage.Get<PrePostGameMenuCrest>("Colouring");
    colouring.Init(*menuSetup);
    // Rare would give bronze, as above. The last argument marks the crest as elite, and that wins
    // over the rarity.
    colouring.Show(CrestType::Bounty, Rarity::Rare, true);
    EXPECT_EQ(stage.Get<engine::UiImage>("EliteImage").GetMaterial(), menuSetup->blackLutMaterial);
}

// The bounty crest's own template: the villain's portrait in the ring of the lane's rarity, and the info button that
// puts the tooltip up and away again.
TEST_F(PrePostGameMenuCrestsTest, TheBountyCrestShowsTheVillainsPortraitInTheLanesRingAndItsInfoOnAPress) {
    // A root of known size, 112 by 112, so that its top edge can serve as the limit for the info
    // button at the end.
    stage.ShowXml(R"(<Node name="Root" with="Rect" size="112 112"/>)");
    Node& made = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pregame/crests/bounty_crest.xml")),
                                     &stage.Find("Root"));
    PrePostGameMenuBountyCrest& crest = Required(made.GetComponent<PrePostGameMenuBountyCrest>());
    crest.Init(*menuSetup);
    // Ends the test when the template leaves the tooltip unwired, since the next line dereferences
    // it.
    ASSERT_TRUE(crest.bountyTotalVillainTooltip);
    EXPECT_FALSE(crest.bountyTotalVillainTooltip->IsActive()) << "hidden until asked for";

    BountyVillain villain;
    // The crest gets a path to a portrait and not a ready node, so the child counted below has to
    // be made by Show.
    villain.portraitBlueprint = LazyBlueprint("ui/bounties/portraits/villain_sly_pip.xml");
    Encounter encounter;
    encounter.rarity = Rarity::Epic;
    encounter.bounty = std::make_shared<BountyEncounter>();
    encounter.bounty->villain = &villain;
    crest.Show(encounter);

    EXPECT_EQ(Required(crest.avatarRoot.Get()).Children().size(), 1u) << "the villain's portrait";
    // The ring is coloured by the encounter's rarity, Epic, and not by anything the villain
    // carries.
    EXPECT_EQ(stage.Get<engine::UiImage>("Ring").GetMaterial(), menuSetup->silverLutMaterial);

    // One button does both: the first press opens the tooltip and the second closes it. The
    // presses go through the stage, so the button's wiring in the template is tested as well.
    stage.Click("Info");
    EXPECT_TRUE(crest.bountyTotalVillainTooltip->IsActive());
    stage.Click("Info");
    EXPECT_FALSE(crest.bountyTotalVillainTooltip->IsActive());

    // The crest stands at the top of the screens' scrolling content, which clips what rises above it.
    EXPECT_LE(stage.ScreenRect("Info").Max().y, stage.ScreenRect("Root").Max().y)
        << "the info button rises above the crest";
}

TEST_F(PrePostGameMenuCrestsTest, ARainbowLevelShowsTheCrestOfItsTrollCountAndNamesTheTrollsItHasRoomFor) {
    // The crests are listed by size, with one avatar in the first and two in the second. The
    // position of a crest in the list thus stands for its number of trolls.
    stage.ShowXml(R"(
      <Node name="Root" with="RainbowCrests" crests="#One, #Two">
        <Node name="One" with="RainbowCrest" avatars="#OneA">
          <Node name="OneA" with="TrollAvatar" icon="#OneAIcon" TrollAvatar.name="#OneAName">
            <Node name="OneAIcon"/>
            <Label name="OneAName"/>
          </Node>
        </Node>
        <Node name="Two" with="RainbowCrest" avatars="#TwoA, #TwoB">
          <Node name="TwoA" with="TrollAvatar" icon="#TwoAIcon" TrollAvatar.name="#TwoAName">
            <Node name="TwoAIcon"/>
            <Label name="TwoAName"/>
          </Node>
          <Node name="TwoB" with="TrollAvatar" icon="#TwoBIcon" TrollAvatar.name="#TwoBName">
            <Node name="TwoBIcon"/>
            <Label name="TwoBName"/>
          </Node>
        </Node>
      </Node>)");
    Level level;
    // The names are terms.
    level.rainbowTrollNames = {"ui/pre_game_play", "ui/pre_game_raid", "ui/pre_game_back"};

    stage.Get<RainbowCrests>("Root").Setup(&level, *menuSetup);

    EXPECT_FALSE(stage.Find("One").IsActive());
    EXPECT_TRUE(stage.Find("Two").IsActive()) << "three trolls and two crests: the last crest";
    EXPECT_EQ(stage.Get<engine::Label>("TwoAName").Text(), "Play");
    EXPECT_EQ(stage.Get<engine::Label>("TwoBName").Text(), "Raid");
    EXPECT_EQ(stage.Get<engine::Label>("OneAName").Text(), "") << "a hidden crest is left alone";
}

TEST_F(PrePostGameMenuCrestsTest, AGuildBossCrestWithoutAGuildShowsTheDefaultNamesAndWithOneItsNameAndTheBoss) {
    stage.ShowXml(R"(
      <Node name="Root" with="PregameMenuGuildBossCrest" guildIconRoot="#GuildIcon" bossIconRoot="#BossIcon"
            guildName="#GuildName" bossName="#BossName">
        <Node name="GuildIcon"/>
        <Node name="BossIcon"/>
        <Label name="GuildName"/>
        <Label name="BossName"/>
      </Node>)");
    auto& crest = stage.Get<PregameMenuGuildBossCrest>("Root");
    crest.Init(*menuSetup);
    // A real level is loaded because the boss's name is later compared with the level's own
    // display name.
    const Level& level = Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json"));

    // The level is given but the guild is null. That is enough for both labels to fall back to
    // their defaults, the boss's name included.
    crest.Show(&level, nullptr);
    EXPECT_EQ(stage.Get<engine::Label>("GuildName").Text(), "The Guild");
    EXPECT_EQ(stage.Get<engine::Label>("BossName").Text(), "The Boss");

    // Declared before the guild that is built from it, so that it is destroyed after it.
    UserProgressionData player;
    GuildState guild(player, nullptr);
    guild.guildName = "Night Owls";
    crest.Show(&level, &guild);
    EXPECT_EQ(stage.Get<engine::Label>("GuildName").Text(), "Night Owls");
    EXPECT_EQ(stage.Get<engine::Label>("BossName").Text(), level.GetDisplayName());

    // Its founder's text, shown as typed.
    guild.guildName = "<color=red>x{boss}";
    crest.Show(&level, &guild);
    EXPECT_EQ(stage.Get<engine::Label>("GuildName").Text(), "<color=red>x{boss}");
    // Equal text alone would not show how the label draws it. This also checks that the label does
    // not read the angle brackets as markup.
    EXPECT_FALSE(stage.Get<engine::Label>("GuildName").Block().ReadsTags());
}

TEST_F(PrePostGameMenuCrestsTest, ATreasureHuntCrestShowsTheEnemysPower) {
    // Both crest components sit on the root here, so one Show has to fill the power text and
    // colour the image.
    stage.ShowXml(R"(
      <Node name="Root" with="TreasureHuntCrest PrePostGameMenuCrest" powerText="#Power" lutImages="#Image">
        <Label name="Power"/>
        <Image name="Image"/>
      </Node>)");
    auto& crest = stage.Get<TreasureHuntCrest>("Root");
    crest.Init(*menuSetup);
    Encounter encounter;
    encounter.power = 1234;
    encounter.rarity = Rarity::Epic;

    crest.Show(encounter);

    // Looks for the digits inside the text, so words around them are allowed, but the digits must
    // stand together: "1,234" would not pass.
    EXPECT_NE(stage.Get<engine::Label>("Power").Text().find("1234"), std::string::npos);
    EXPECT_EQ(stage.Get<engine::UiImage>("Image").GetMaterial(), menuSetup->silverLutMaterial);
}

TEST_F(PrePostGameMenuCrestsTest, TheEventCrestTemplatesShowTheHuntsPowerAndTheRiftsTrollsByName) {
    // The inline scenes above check the components, while this test checks that the shipped
    // templates wire the same fields. A reference left out of the XML would show up only here.
    auto& hunt = Required(stage.Show("ui/pregame/crests/treasure_hunt_crest.xml").GetComponent<TreasureHuntCrest>());
    hunt.Init(*menuSetup);
    Encounter encounter;
    encounter.power = 300;
    encounter.rarity = Rarity::Rare;
    hunt.Show(encounter);
    // The whole text is compared this time, so the word in front of the number is checked too.
    EXPECT_EQ(Required(hunt.powerText.Get()).Text(), "Power 300");

    auto& rift = Required(stage.Show("ui/pregame/crests/rainbow_crests.xml").GetComponent<RainbowCrests>());
    Level level;
    level.rainbowTrollNames = {"levels/rainbow_troll_grumble", "levels/rainbow_troll_bramble"};
    rift.Setup(&level, *menuSetup);

    // With three crests, two names select index 2 - 1 = 1. The size is asserted first because the
    // lines below index the list.
    ASSERT_EQ(rift.crests.size(), 3u);
    EXPECT_FALSE(rift.crests[0]->GetNode().IsActive());
    EXPECT_TRUE(rift.crests[1]->GetNode().IsActive()) << "the crest of two trolls";
    EXPECT_FALSE(rift.crests[2]->GetNode().IsActive());
    const RainbowCrest& two = *rift.crests[1];
    ASSERT_EQ(two.avatars.size(), 2u);
    EXPECT_EQ(Required(two.avatars[0]->name.Get()).Text(), "Grumble");
    EXPECT_EQ(Required(two.avatars[1]->name.Get()).Text(), "Bramble");
    EXPECT_EQ(Required(two.avatars[0]->icon.Get()).ChildCount(), 1) << "the menu setup's troll";
}

TEST_F(PrePostGameMenuCrestsTest, TheMappingGivesTheFirstContentOfAModeAndTheDeveloperViewShowsOnlyThatMode) {
    // Two entries share the id "Bounties" to show which one is returned. BountyB also leaves out
    // its crestLocator, so the scene holds a view with only one of the two locators.
    stage.ShowXml(R"(
      <Node name="Root" with="GameModeDLCContentMapping">
        <idListEntries>
          <item id="Bounties" value="#BountyA"/>
          <item id="Bounties" value="#BountyB"/>
          <item id="Pvp" value="#Pvp"/>
        </idListEntries>
        <Node name="BountyA" with="DynamicallyLoadedContentView" locator="#BountyALocator" crestLocator="#BountyACrest">
          <Node name="BountyALocator"/>
          <Node name="BountyACrest"/>
        </Node>
        <Node name="BountyB" with="DynamicallyLoadedContentView" locator="#BountyBLocator">
          <Node name="BountyBLocator"/>
        </Node>
        <Node name="Pvp" with="DynamicallyLoadedContentView" locator="#PvpLocator" crestLocator="#PvpCrest">
          <Node name="PvpLocator"/>
          <Node name="PvpCrest"/>
        </Node>
      </Node>)");
    PregameDownloadedContents contents;
    // The mapping arrives through Init, so a freshly made object has to report that it has none
    // yet.
    EXPECT_FALSE(contents.IsInitialised());
    contents.Init(stage.Get<GameModeDLCContentMapping>("Root"));

    EXPECT_TRUE(contents.IsInitialised());
    // Compares addresses, because the point is which of the two views comes back: the first one
    // listed, BountyA.
    EXPECT_EQ(contents.GetContentForGameMode(GameMode::Bounties), &stage.Get<DynamicallyLoadedContentView>("BountyA"));
    EXPECT_TRUE(contents.HasContentForGameMode(GameMode::Pvp));
    // A mode with no entry in the mapping is reported as having no content.
    EXPECT_FALSE(contents.HasContentForGameMode(GameMode::GuildBoss));

    // Both locators of a view follow the chosen mode: those of Pvp stay active and those of
    // BountyA are switched off.
    contents.DebugShowForGameMode(GameMode::Pvp);
    EXPECT_FALSE(stage.Find("BountyALocator").IsActive());
    EXPECT_FALSE(stage.Find("BountyACrest").IsActive());
    EXPECT_TRUE(stage.Find("PvpLocator").IsActive());
    EXPECT_TRUE(stage.Find("PvpCrest").IsActive());
}

// Maps a location's type, together with the index of the encounter, to a crest. The index matters
// for the guild boss in this table: encounter 0 gives the boss's crest, while encounter 3 gives
// the crystal one.
TEST(CrestUtils, EachLocationTypeHasItsCrest) {
    const struct {
        LocationType type;
        int encounterIndex;
        CrestType crest;
    } cases[] = {
        {LocationType::Campaign, 0, CrestType::Normal},
        {LocationType::CampaignElite, 0, CrestType::Elite},
        {LocationType::GuildBoss, 0, CrestType::GuildBoss},
        {LocationType::GuildBoss, 3, CrestType::GuildBossCrystal},
        {LocationType::PvpTournament, 0, CrestType::Pvp},
        {LocationType::TreasureCavesEvent, 0, CrestType::TreasureCaves},
        {LocationType::TreasureHuntEvent, 0, CrestType::TreasureHuntEvent},
    };
    for (const auto& [type, index, crest] : cases) {
        // Adds the type's name to a failure message, since the cases of the table share one check.
        SCOPED_TRACE(EnumName(type));
        LocationConfig location;
        location.type = type;
        EXPECT_EQ(CrestUtils::GetCrestType(&location, index), crest);
    }
}

TEST(LevelVisualOverrideAsset, ItsStyleGivesTheCrestTypeAndABossOnlyWhenItShowsOne) {
    const struct {
        CrestVisualOverrideStyle style;
        CrestType crest;
    } cases[] = {{CrestVisualOverrideStyle::Campaign, CrestType::Normal},
                 {CrestVisualOverrideStyle::EliteCampaign, CrestType::Elite},
                 {CrestVisualOverrideStyle::TreasureCaves, CrestType::TreasureCaves},
                 {CrestVisualOverrideStyle::BossArena, CrestType::BossArena}};
    for (const auto& [style, crest] : cases) {
        LevelVisualOverrideAsset visualOverride;
        visualOverride.crestStyle = style;
        EXPECT_EQ(visualOverride.GetCrestType(), crest) << EnumName(style);
    }

    // Nothing has been filled in here. Asking for the boss None has to give null.
    LevelVisualOverrideAssetBosses bosses;
    EXPECT_EQ(bosses.GetBossBlueprint(CampaignBoss::None), nullptr);
    LevelVisualOverrideAsset withoutFlag;
    withoutFlag.bossVisuals = CampaignBoss::Nidhogg;
    // Called by hand because this asset is made in code and not read from a file. The picked boss
    // is dropped in this step, so the order of assignment, OnLoaded and check matters.
    withoutFlag.OnLoaded();
    EXPECT_EQ(withoutFlag.bossVisuals, CampaignBoss::None) << "a boss picked without the flag is dropped";
    EXPECT_EQ(withoutFlag.GetBossBlueprint(), nullptr);
}

}  // namespace
}  // namespace grix
