#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/modes/PvpConfig.h"
#include "engine/assets/Assets.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "messages/config/PvpConfigDto.h"
#include "support/logic/SampleContent.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

// The back end names the look of league N "league_N": every league of the sample's season, the legend league at the
// top too, has a look of its own with its name, emblem and colours, so that none falls back to the lowest league's.
TEST(PvpLeagueStyle, EveryLeagueOfTheSampleSeasonHasALookOfItsOwn) {
    GameConfig content;
    SampleContent::Load(content);
    const PvpSeasonConfig& season = content.pvpGameMode->pvpGameModeConfig->seasonConfigs.at(0);
    ASSERT_EQ(season.leagues.size(), 6U) << "the legend league stands at index 5";
    const MenuSetup& setup = *engine::Assets::Load<MenuSetup>("ui/menu_setup.json");

    std::set<std::string> names;
    std::set<std::string> frames;
    for (int league = 0; league < static_cast<int>(season.leagues.size()); ++league) {
        SCOPED_TRACE(league);
        const std::string id = fmt::format("league_{}", league);
        const PvpLeagueVisuals look = setup.GetPvpLeagueVisuals(id);
        EXPECT_EQ(look.id, id);
        EXPECT_TRUE(look.emblemBlueprint);
        const std::string name = PvpLeagueStyle::GetLeagueName(id, league, setup);
        EXPECT_EQ(name.find("pvp/"), std::string::npos) << name;
        names.insert(name);
        frames.insert(look.palette.frame.ToHex());
    }
    EXPECT_EQ(names.size(), season.leagues.size());
    EXPECT_EQ(frames.size(), season.leagues.size());
    EXPECT_EQ(PvpLeagueStyle::GetLeagueName("league_5", 5, setup), "Legend League");
}

}  // namespace
}  // namespace grix
