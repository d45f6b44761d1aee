/*
 * Checks the lookups of MenuSetup, the table of colours, materials, terms, icons and ids that
 * menus draw on. Most tests fill in a few fields of a fresh setup and then ask for both a listed
 * and an unlisted key, since what comes back for a missing entry differs from lookup to lookup: a
 * default, null, an empty text, nullopt or an exception. The last test loads the game's own setup
 * from its asset instead.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "content/units/UnitStats.h"
#include "core/text/Localization.h"
#include "core/text/TermTable.h"
#include "engine/assets/Assets.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

const Color kRed(1, 0, 0);
const Color kGreen(0, 1, 0);
const Color kYellow(1, 1, 0);
const Color kPurple(1, 0, 1);

MenuSetup ColouredSetup() {
    MenuSetup setup;
    // Four glow colours are given and none of them is for BLUE, so asking for BLUE reaches the
    // white fallback.
    setup.unitGlowColors = {kRed, kGreen, kYellow, kPurple};
    setup.unitHeaderTextColorPurple = kPurple;
    setup.preGameUnitSlotFrameColorRed = kRed;
    return setup;
}

TEST(MenuSetup, ElementsWithoutAColourOfTheirOwnFallBackAsTheirTablesSay) {
    const MenuSetup setup = ColouredSetup();
    EXPECT_EQ(setup.GetUnitGlowColor(UnitElement::YELLOW), kYellow);
    EXPECT_EQ(setup.GetUnitGlowColor(UnitElement::BLUE), Color::White());
    EXPECT_EQ(setup.GetUnitColor(UnitElement::ALL), Color::White());
    // The fallback belongs to the table, not to the element: BLUE gives purple for header text and
    // red for slot frames, but white for the glow.
    EXPECT_EQ(setup.GetUnitHeaderTextColor(UnitElement::BLUE), kPurple);
    EXPECT_EQ(setup.GetPreGameUnitSlotFrameColor(UnitElement::BLUE), kRed);
    EXPECT_EQ(MenuSetup::GetUnitElementDisplayName(UnitElement::BLUE), "");
}

TEST(MenuSetup, PicksTheDifficultyBandThatTheDifferenceFallsInto) {
    MenuSetup setup;
    setup.encounterDifficultyColors = {{2, kGreen}, {0, kYellow}, {-2, kRed}};
    // A band applies when the difference is strictly greater than its number. So 5 is above 2 and
    // gives green, 2 is not above 2 but is above 0 and gives yellow, 0 gives red, and -2 is above
    // none of them and gives white.
    const std::pair<int, Color> cases[] = {{5, kGreen}, {2, kYellow}, {0, kRed}, {-2, Color::White()}};
    for (const auto& [difference, colour] : cases) {
        EXPECT_EQ(setup.GetEncounterDifficultyColor(difference), colour) << difference;
    }
}

TEST(MenuSetup, WritesHighlightColoursAsUpperCaseHexadecimal) {
    EXPECT_EQ(MenuSetup::ColorToHex(Color::White()), "FFFFFFFF");
    // Channels are scaled by 255 and cut, not rounded: 0.5 becomes 127.5 and then 7F, where
    // rounding would give 80, and 0.04 becomes 10.2 and then 0A, with its leading zero kept.
    EXPECT_EQ(MenuSetup::ColorToHex(Color(0.5f, 0.04f, 0, 1)), "7F0A00FF");
    MenuSetup setup;
    setup.preGameEligibleCreatureRaceHighlihgtColor = kRed;
    // kRed is built from three channels, so the final FF also shows that a colour without a given
    // alpha is opaque.
    EXPECT_TRUE(setup.GetHighlightedUnitRoleDisplayName(UnitRole::None).starts_with("<color=#FF0000FF>"));
}

TEST(MenuSetup, TheTermTablesHoldTheirDefaultKeys) {
    const MenuSetup setup;
    EXPECT_EQ(setup.unitRaceNamesLowercase[6], "term:creature_info/race_wights_lowercase");
    EXPECT_EQ(setup.rankTerms[11], "term:creature_info/rank_11");
    EXPECT_EQ(setup.itemCategoryTerm[12], "Idol");
    EXPECT_EQ(setup.itemCategoryTerm[2], "");
    EXPECT_EQ(MenuSetup::GetCraftingMaterialTypeName("item_material_unknown"), "");
}

TEST(MenuSetup, NamesEveryRankOfItsTableInEnglish) {
    const MenuSetup setup;
    EXPECT_EQ(setup.GetRankDisplayName(0), "Rank 0");
    EXPECT_EQ(setup.GetRankDisplayName(1), "Rank 1");
    // Runs over the table's own size, so a rank added later is covered too. A name that still
    // contains the key's path would mean that the term was shown instead of its translation.
    for (int rank = 0; rank < static_cast<int>(setup.rankTerms.size()); ++rank) {
        SCOPED_TRACE(rank);
        const std::string name = setup.GetRankDisplayName(rank);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find("creature_info/"), std::string::npos);
    }
}

/// A setup whose LUT materials are told apart by identity.
struct MaterialSetup {
    MenuSetup setup;

    MaterialSetup() {
        // Comparing shared pointers compares addresses. Left at null, the materials would all be
        // equal, and a lookup that returned the wrong one would still pass.
        for (std::shared_ptr<engine::Material>* material :
             {&setup.blackLutMaterial, &setup.ironLutMaterial, &setup.bronzeLutMaterial, &setup.goldLutMaterial,
              &setup.blueBackgroundMaterial, &setup.blueBackgroundLutMaterial}) {
            *material = std::make_shared<engine::Material>();
        }
        setup.pvpTournamentBackgroundTop = kPurple;
        setup.pvpTournamentBackgroundBottom = kRed;
    }
};

TEST(MenuSetup, PicksCrestMaterialsAndBackgroundsByCrestType) {
    const MaterialSetup materials;
    const MenuSetup& setup = materials.setup;
    // With the last argument true the black material is chosen even for a Mythical crest; the
    // calls below pass false and get a material by type and rarity.
    EXPECT_EQ(setup.GetCrestMaterial(CrestType::Normal, Rarity::Mythical, true), setup.blackLutMaterial);
    EXPECT_EQ(setup.GetCrestMaterial(CrestType::Bounty, Rarity::Common, false), setup.ironLutMaterial);
    EXPECT_EQ(setup.GetCrestMaterial(CrestType::Bounty, Rarity::Rare, false), setup.bronzeLutMaterial);
    EXPECT_EQ(setup.GetCrestMaterial(CrestType::Boss, Rarity::Common, false), setup.goldLutMaterial);
    // A Dungeon crest has no material of its own, and the lookup answers null instead of borrowing
    // another type's, so callers must expect null.
    EXPECT_EQ(setup.GetCrestMaterial(CrestType::Dungeon, Rarity::Rare, false), nullptr);

    // Both start as green, which no expected result uses, so white below proves that the call
    // wrote to both outputs even for a type without a gradient.
    Color top = kGreen;
    Color bottom = kGreen;
    setup.GetBackgroundGradient(CrestType::Dungeon, top, bottom);
    EXPECT_EQ(top, Color::White());
    EXPECT_EQ(bottom, Color::White());
    setup.GetBackgroundGradient(CrestType::Pvp, top, bottom);
    EXPECT_EQ(top, kPurple);
    EXPECT_EQ(bottom, kRed);
    EXPECT_EQ(setup.GetBackgroundMaterial(CrestType::Pvp), setup.blueBackgroundMaterial);
    // Pvp has a background material but no LUT material, while Elite has the LUT one, so the two
    // lookups must not be assumed to succeed together.
    EXPECT_EQ(setup.GetLUTMaterial(CrestType::Pvp), nullptr);
    EXPECT_EQ(setup.GetLUTMaterial(CrestType::Elite), setup.blueBackgroundLutMaterial);
}

TEST(MenuSetup, RarerTablesFallBackToTheirCommonOrRareEntry) {
    MenuSetup setup;
    Node& common = Node::Create("CommonGem");
    Node& epic = Node::Create("EpicGem");
    // Just the common and the epic blueprint are set. Epic finds its own, while Mythical above it
    // and Poor below it both end at the common one.
    setup.commonGemItemBlueprint = &common;
    setup.epicGemItemBlueprint = &epic;
    EXPECT_EQ(setup.GetGemItemRarityBlueprint(Rarity::Epic), &epic);
    EXPECT_EQ(setup.GetGemItemRarityBlueprint(Rarity::Mythical), &common);
    EXPECT_EQ(setup.GetGemItemRarityBlueprint(Rarity::Poor), &common);
    EXPECT_EQ(MenuSetup::GetCrusadeRarityString(Rarity::Common), MenuSetup::GetCrusadeRarityString(Rarity::Rare));
}

TEST(MenuSetup, GameModeIconsAndNames) {
    MenuSetup setup;
    std::vector<Node*> worlds;
    for (int world = 0; world < 5; ++world) {
        worlds.push_back(&Node::Create("World"));
        setup.campaignIcons.emplace_back(worlds.back());
    }
    // The level is a zero-based index that is held to the last icon: with five icons, 1 gives the
    // second and 99 gives the one at index 4.
    EXPECT_EQ(setup.GetGameModeIconBlueprint(GameMode::Campaign, 99), worlds[4]);
    EXPECT_EQ(setup.GetGameModeIconBlueprint(GameMode::Campaign, 1), worlds[1]);
    EXPECT_EQ(setup.GetGameModeIconBlueprint(GameMode::TreasureHunt, 0), nullptr);
    // These lookups throw for a key they do not hold, unlike the icon lookup above, which returns
    // null for a mode without an icon.
    EXPECT_THROW(MenuSetup::GetGameModeName(GameMode::BossArena), std::out_of_range);
    EXPECT_THROW(setup.GetUnitColorIcon(UnitElement::BLUE), std::out_of_range);
    EXPECT_THROW(setup.GetHeroStatDisplayable(static_cast<HeroStatsData::HeroStat>(17)), std::out_of_range);
}

TEST(MenuSetup, TheFirstUnitStatFollowsTheCardsOrder) {
    const MenuSetup setup;
    UnitStats stats;
    // Both stats are set and the smaller one is expected, so it is the card's order that decides
    // and not the size of the value.
    stats.critChance = 15;
    stats.strength = 40;
    UnitStat first;
    EXPECT_EQ(setup.GetFirstUnitStat(stats, first), &setup.unitStatCrit);
    EXPECT_EQ(first.type, UnitStatType::Critical);
    EXPECT_EQ(first.change, 15);

    // Stale values are put in first, to show that a call that finds no stat still overwrites the
    // output, with Strength and 0, besides returning null.
    first.change = 7;
    first.type = UnitStatType::Hold;
    EXPECT_EQ(setup.GetFirstUnitStat(UnitStats(), first), nullptr);
    EXPECT_EQ(first.type, UnitStatType::Strength);
    EXPECT_EQ(first.change, 0);
}

TEST(MenuSetup, FillsTheCrystalTextsAsTheirRulesSay) {
    // Two short terms are registered at run time, so the expected texts depend on the placeholders
    // filled in and not on the game's translations.
    Localization::DynamicTerms().AddTermFile(Localization::kEnglish, "crystals",
                                             "crystal/effect = {current} of {total}\ncrystal/left = {damage} to go\n");
    MenuSetup setup;
    setup.guildBossYellowCrystalCurrentEffect = "crystal/effect";
    setup.guildBossRedCrystalCurrentEffect = "crystal/effect";
    setup.guildBossBlueCrystalDescription = "crystal/left";

    // The same arguments and the same term give different totals: Yellow counts the current one on
    // top, 1 + 3 = 4, while Red takes the 3 as it stands.
    EXPECT_EQ(setup.GetGuildBossCrystalEffect(GuildBossEncounterType::Yellow, 1, 3), "1 of 4");
    EXPECT_EQ(setup.GetGuildBossCrystalEffect(GuildBossEncounterType::Red, 1, 3), "1 of 3");
    EXPECT_EQ(setup.GetGuildBossCrystalEffect(GuildBossEncounterType::Green, 1, 3), std::nullopt);
    EXPECT_EQ(setup.GetGuildBossCrystalEffect(GuildBossEncounterType::Boss, 1, 3), std::nullopt);
    // Halves go to the even neighbour: 2.5 is written as 2 and 3.5 as 4. Rounding halves up would
    // give 3 for the first.
    EXPECT_EQ(setup.GetGuildBossCrystalDescription(GuildBossEncounterType::Blue, 2.5), "2 to go");
    EXPECT_EQ(setup.GetGuildBossCrystalDescription(GuildBossEncounterType::Blue, 3.5), "4 to go");
    EXPECT_EQ(setup.GetGuildBossCrystalDescription(GuildBossEncounterType::Boss, 3.5), "");
}

TEST(MenuSetup, FindsCountriesByCodeWhateverTheCase) {
    MenuSetup setup;
    setup.countrySetup.defaultCountry.id = "WORLD";
    setup.countrySetup.regions = {{"Europe", {{"country/se", "SE", nullptr}, {"country/no", "NO", nullptr}}}};

    // The match ignores case, and the answer carries the spelling stored in the table, so "no"
    // comes back as "NO".
    EXPECT_EQ(setup.GetCountry("no").id, "NO");
    EXPECT_EQ(setup.GetValidCountryCode("se"), "SE");
    EXPECT_EQ(setup.GetCountry("").id, "WORLD");
    EXPECT_EQ(setup.GetCountry("FI").id, "WORLD");
    EXPECT_EQ(setup.GetCountry(std::nullopt).id, "WORLD");
    EXPECT_FALSE(setup.IsValidCountry("FI"));
    // GetCountry hides an unknown code behind the default country, whereas this one reports it as
    // nullopt, so it is the call that tells a real match from a fallback.
    EXPECT_EQ(setup.GetValidCountryCode("FI"), std::nullopt);
}

TEST(MenuSetup, LooksTitlesGuildIconsAndVisualsUpById) {
    MenuSetup setup;
    // One entry has an empty id on purpose: a search for "" would match it if empty ids were not
    // turned away before the table is searched.
    setup.pvpTitleVisuals = {{"", "title/nameless"}, {"champion", "title/champion"}};
    EXPECT_EQ(setup.GetPvpTitleVisuals(""), nullptr);
    EXPECT_EQ(setup.GetPvpTitleName(""), "");
    // The result points into the setup's own list, so it stays valid only as long as that vector
    // is not changed or destroyed.
    EXPECT_EQ(setup.GetPvpTitleVisuals("champion"), &setup.pvpTitleVisuals[1]);
    EXPECT_EQ(setup.GetPvpTitleName("unknown"), "");

    setup.guildConfiguration.guildIcons = {{.id = "wolf"}, {.id = "bear"}};
    setup.guildConfiguration.defaultGuildIcon.id = "shield";
    EXPECT_EQ(setup.GetGuildIcon("bear").id, "bear");
    EXPECT_EQ(setup.GetGuildIcon("owl").id, "shield");
    EXPECT_EQ(setup.GetGuildIconIndex("bear"), 1);
    // An unknown id gives index 0, which is also the index of "wolf", so the index alone cannot
    // tell whether the icon was found.
    EXPECT_EQ(setup.GetGuildIconIndex("owl"), 0);

    setup.pvpLeagueVisualsDefault.id = "bronze";
    setup.pvpLeagueVisuals = {{.id = "gold"}};
    EXPECT_EQ(setup.GetPvpLeagueVisuals("gold").id, "gold");
    EXPECT_EQ(setup.GetPvpLeagueVisuals("iron").id, "bronze");

    setup.prePostGameMenuVisualOverrides.visualOverrides = {{.id = "winter"}};
    EXPECT_NE(setup.GetPrePostGameMenuVisualOverride("winter"), nullptr);
    // Overrides have no default entry, so an unknown id gives null where guild icons and leagues
    // above give their default.
    EXPECT_EQ(setup.GetPrePostGameMenuVisualOverride("summer"), nullptr);
}

TEST(MenuSetup, TheGamesSetupNamesATemplateForEveryDeclaredMenu) {
    const MenuSetup& setup = *engine::Assets::Load<MenuSetup>("ui/menu_setup.json");
    ASSERT_NE(setup.canvas.Get(), nullptr);
    for (const AssetBundleBlueprintReference* reference :
         {&setup.gameHud, &setup.messagePopup, &setup.notificationView, &setup.quitPopup, &setup.updateClientPopup,
          &setup.downloadPopup}) {
        // Looks at whether a GUID is present, not at what it leads to.
        EXPECT_TRUE(reference->HasGuid());
    }
}

}  // namespace
}  // namespace grix
