/*
 * Pins two static lookups that take a location type as a plain int, and three steps of the cycle
 * of next hints. The lookups are checked against a table of location types and then against two
 * numbers outside it. Nothing is set up or shared, so either test can run alone.
 */
#include <gtest/gtest.h>

#include "content/world/LocationConfig.h"
#include "features/postgame/screens/PostGamePresenter.h"

namespace grix {
namespace {

TEST(PostGamePresenter, SortsEachLocationTypeIntoItsRoadsAfterTheBattle) {
    const struct {
        LocationType type;
        bool onlyContinue;
        bool defeatToMenu;
    } cases[] = {
        {LocationType::Campaign, false, false},
        {LocationType::CampaignBoss, false, false},
        {LocationType::TreasureCaves, true, true},
        {LocationType::Bounty, true, false},
        {LocationType::Pvp, false, false},
        {LocationType::GuildBoss, true, true},
        {LocationType::Crusade, false, true},
        {LocationType::RainbowEvent, false, false},
        {LocationType::BossArena, true, true},
        {LocationType::TreasureHuntEvent, true, true},
        {LocationType::TreasureCavesEvent, false, false},
        {LocationType::PvpTournament, false, false},
        {LocationType::GuildChallenge, true, true},
    };
    for (const auto& c : cases) {
        // Names the location type in a failure, since all rows go through the same two
        // expectations.
        SCOPED_TRACE(EnumName(c.type));
        // Neither answer follows from the other: Bounty is true only here, Crusade only in the
        // next check.
        EXPECT_EQ(PostGamePresenter::IsOnlyContinueType(static_cast<int>(c.type)), c.onlyContinue);
        EXPECT_EQ(PostGamePresenter::IsDefeatToMenuType(static_cast<int>(c.type)), c.defeatToMenu);
    }
    EXPECT_FALSE(PostGamePresenter::IsOnlyContinueType(14)) << "a type beyond the known ones belongs to neither";
    EXPECT_FALSE(PostGamePresenter::IsDefeatToMenuType(-1));
}

TEST(PostGamePresenter, TheDevelopersNextHintWrapsFromTheLastToTheFirst) {
    EXPECT_EQ(PostGamePresenter::GetNextHint(EgpProgression::Hint::TreasureCaves), EgpProgression::Hint::Raid);
    // CraftIdol leads to ChangeLineup and that one to TreasureCaves, the hint the first check
    // starts from, so the cycle closes.
    EXPECT_EQ(PostGamePresenter::GetNextHint(EgpProgression::Hint::CraftIdol), EgpProgression::Hint::ChangeLineup);
    EXPECT_EQ(PostGamePresenter::GetNextHint(EgpProgression::Hint::ChangeLineup), EgpProgression::Hint::TreasureCaves);
}

}  // namespace
}  // namespace grix
