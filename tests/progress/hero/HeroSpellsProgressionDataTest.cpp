/*
 * Tests how a hero's attunement rises with experience and unlocks spells. The fixture builds a
 * small content with one spell, initialises a player from it and counts the unlock and level-up
 * events. Normal experience goes through AddAttunementXp, which obeys the cap set by the hero's
 * level; the cheat methods write levels directly.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

class HeroSpells : public testing::Test, public Tracked {
protected:
    HeroSpells() {
        // Totals by level: level 2 is reached at 100, level 3 at 300 and level 4 at 600.
        content.playerAttunementXpTable->levelXp = {0, 0, 100, 300, 600};
        // Indexed by the hero's level: 1 allows attunement 2, as does 2, and 3 allows attunement
        // 3. Levels past the end use the last entry.
        content.playerAttunementLevelCapList = {1, 2, 2, 3};
        ItemConfig& moon = content.Add(content.items, "moon");
        moon.available = true;
        // Two entries mean mastery levels 0 and 1; the first one's minimum decides when the spell
        // unlocks.
        moon.heroSpell.emplace().levels = {SpellLevelConfig{.minAttunementLevel = 2}, SpellLevelConfig{}};
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        player.hero.level = 1;
        spells.onNewSpellsUnlocked.Subscribe(this, [this] { ++unlocks; });
        spells.onAttunementLevelUp.Subscribe(this, [this] { ++levelUps; });
    }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    HeroSpellsProgressionData& spells = player.heroSpells;
    int unlocks = 0;
    int levelUps = 0;
};

TEST_F(HeroSpells, TheHerosLevelCapsTheAttunement) {
    // 350 would reach level 3 with 50 over; level 2 is the cap, so those 50 and the level's own count for nothing.
    EXPECT_EQ(spells.AddAttunementXp(350, false), 300);
    EXPECT_EQ(spells.attunementLevel, 2);
    EXPECT_EQ(spells.attunementXp, 0);
    EXPECT_EQ(levelUps, 1);

    // The spell that needs attunement 2 came with the level.
    const ItemConfig* moon = content.GetItem("moon");
    EXPECT_TRUE(spells.IsUnlocked(moon));
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(spells.IsHeroSpellUnseen(moon));
    EXPECT_TRUE(spells.MarkHeroSpellAsSeen(moon));
    // Only the first call changes anything, and the result tells so.
    EXPECT_FALSE(spells.MarkHeroSpellAsSeen(moon));

    EXPECT_EQ(spells.GetMaxAttunementLevel(9), 3);
    // The first hero level whose cap exceeds the present 2 is 3.
    EXPECT_EQ(spells.GetHeroLevelNeededToReachNextAttunementLevel(), 3);
    player.hero.level = 3;
    // Level 3 costs 300 - 100 = 200 from here, and the raised cap now lets it through.
    spells.AddAttunementXp(300, false);
    EXPECT_EQ(spells.attunementLevel, 3);
    EXPECT_FALSE(spells.GetHeroLevelNeededToReachNextAttunementLevel().has_value());
    EXPECT_TRUE(spells.IsCurrentAttunementLevelMaximumConfiguredAttunementLevelForAnyHeroLevel());

    const std::string saved = ToJson(spells);
    HeroSpellsProgressionData loaded;
    ReadJson(saved, loaded);
    EXPECT_EQ(ToJson(loaded), saved);
    EXPECT_EQ(loaded.spells.at("moon").level, 0);

    // A reset goes back to level 1, not 0, and forgets the unlocked spells.
    spells.Reset(false);
    EXPECT_EQ(spells.attunementLevel, 1);
    EXPECT_TRUE(spells.spells.empty());
}

TEST_F(HeroSpells, ACheatSetsTheLevelWithoutTheCap) {
    // The hero's level 1 would cap this at 2. Three levels gained at once still raise a single
    // event.
    spells.CheatSetAttunementLevelIfPossible(4, 10);
    EXPECT_EQ(spells.attunementLevel, 4);
    EXPECT_EQ(spells.attunementXp, 10);
    EXPECT_EQ(levelUps, 1);
    // A negative level is ignored rather than clamped.
    spells.CheatSetAttunementLevelIfPossible(-1, 0);
    EXPECT_EQ(spells.attunementLevel, 4);

    const ItemConfig* moon = content.GetItem("moon");
    spells.CheatSetSpellMasteryLevelIfPossible(moon, 1);
    EXPECT_EQ(spells.GetSpell(moon)->level, 1);
    EXPECT_TRUE(spells.IsAtMaxLevel(moon));
    // Level 2 lies past the spell's two entries, so the call changes nothing.
    spells.CheatSetSpellMasteryLevelIfPossible(moon, 2);
    EXPECT_EQ(spells.GetSpell(moon)->level, 1);
}

}  // namespace
}  // namespace grix
