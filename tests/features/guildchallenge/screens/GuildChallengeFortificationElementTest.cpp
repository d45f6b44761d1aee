/*
 * Checks how guild challenge widgets turn points, a level or opt-in data into what the player
 * sees. The first tests call the fortification gauge's static functions on a small three-tier
 * ladder, so the tier arithmetic is checked without a scene. The later ones build nodes on a
 * UiStage, call the component's show or set method, then read its labels and active flags. Several
 * calls go to the same component in turn, so state left by an earlier call is part of what they
 * check.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/guilds/FortificationConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeLevelInfo.h"
#include "features/guildchallenge/screens/GuildChallengeOptInSwitch.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

/// Tiers of 0 to 99, 100 to 199 and 200 to 299.
FortificationConfig Ladder() {
    FortificationConfig config;
    // A tier holds just its lower bound, so this closes the last one: 299 - 200 + 1 gives it the
    // same width of 100 as the others.
    config.maxPoints = 299;
    for (int i = 0; i < 3; ++i) {
        config.tiers.push_back({.tierIndex = i, .minPoints = i * 100});
    }
    return config;
}

TEST(GuildChallengeFortificationElement, ShowsTheValueWithinItsTier) {
    const FortificationConfig config = Ladder();
    const struct {
        int value;
        int tier;
        // Above tier 0 the position counts from 1, so 250 gives 250 - 200 + 1 = 51 and a full tier
        // reads 100. Tier 0 counts from 0, so that no points read as 0.
        int position;
    } cases[] = {{250, 2, 51}, {100, 1, 1}, {199, 1, 100}, {0, 0, 0}, {99, 0, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GuildChallengeFortificationElement::PositionInTier(config, c.tier, c.value), c.position);
        EXPECT_EQ(GuildChallengeFortificationElement::TierDelta(config, c.tier), 100);
    }
}

TEST(GuildChallengeFortificationElement, CountsALossDownTierByTierInProportionToThePoints) {
    const std::vector<AnimationStep> steps =
        GuildChallengeFortificationElement::BuildLossSteps(Ladder(), -80, 0.8f, 250);

    // Fatal on a mismatch, because the lines below index both steps.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].startValue, 51);
    EXPECT_EQ(steps[0].endValue, 0);
    // The tier on which the step ends: emptying tier 2 lands on tier 1, and the second step stays
    // there.
    EXPECT_EQ(steps[0].secondaryValueEnd, 1);
    EXPECT_EQ(steps[1].startValue, 100);
    // 250 - 80 = 170, which is position 71 in tier 1.
    EXPECT_EQ(steps[1].endValue, 71);
    EXPECT_EQ(steps[1].secondaryValueEnd, 1);
    // Of the 80 points lost, 51 fall in tier 2 and 29 in tier 1, so the 0.8 seconds split into
    // 0.51 and 0.29.
    EXPECT_NEAR(steps[0].duration, 0.8f * 51 / 80, 1e-5);
    EXPECT_NEAR(steps[1].duration, 0.8f * 29 / 80, 1e-5);
}

TEST(GuildChallengeFortificationElement, RestsOnTheLowerTierWhenALossEndsOnItsBoundary) {
    const std::vector<AnimationStep> steps =
        GuildChallengeFortificationElement::BuildLossSteps(Ladder(), -51, 0.5f, 250);

    ASSERT_EQ(steps.size(), 2u);
    // 250 - 51 = 199, the top of tier 1. The first step uses up the whole loss, and this one
    // refills the bar for the lower tier without moving it, for a fixed 0.1 seconds as its share
    // of the points is zero.
    EXPECT_EQ(steps[1].startValue, 100);
    EXPECT_EQ(steps[1].endValue, 100);
    EXPECT_FLOAT_EQ(steps[1].duration, 0.1f);
    EXPECT_EQ(steps[1].secondaryValueEnd, 1);
}

TEST(GuildChallengeFortificationElement, StopsAtTierZeroAndAnimatesNoRiseOrEmptyLoss) {
    const std::vector<AnimationStep> toZero =
        GuildChallengeFortificationElement::BuildLossSteps(Ladder(), -250, 1.0f, 250);
    // Tiers 2 and 1 each give a step, and the second already ends on tier 0. The 99 points left to
    // lose there get no step.
    ASSERT_EQ(toZero.size(), 2u);
    EXPECT_EQ(toZero.back().secondaryValueEnd, 0);

    EXPECT_TRUE(GuildChallengeFortificationElement::BuildLossSteps(Ladder(), 20, 1.0f, 150).empty());
    EXPECT_TRUE(GuildChallengeFortificationElement::BuildLossSteps(Ladder(), 0, 1.0f, 150).empty());
    // A loss that begins inside tier 0 gives no steps either, though 50 falls to 30.
    EXPECT_TRUE(GuildChallengeFortificationElement::BuildLossSteps(Ladder(), -20, 1.0f, 50).empty());
}

TEST(GuildChallengeFortificationElement, ShowsTheTierAndPointsOfItsData) {
    UiStage stage;
    Node& node = stage.Show("ui/guildchallenge/fortification_element.xml");
    auto& gauge = Required(node.GetComponent<GuildChallengeFortificationElement>());
    const FortificationConfig config = Ladder();

    gauge.Show({.fortificationConfig = &config, .current = 250, .isOffensive = false, .isOwnTeam = true}, nullptr,
               false);
    EXPECT_EQ(gauge.progressBar->progressText->Text(), "51/100 ");
    EXPECT_EQ(gauge.headerText->Text(), "Defence tier 2");
    EXPECT_EQ(gauge.totalFortification->Text(), "250");

    // The same gauge is shown again, so the offensive header has to replace the tier text set
    // above.
    gauge.Show({.fortificationConfig = &config, .current = 40, .isOffensive = true}, nullptr, false);
    EXPECT_EQ(gauge.headerText->Text(), "Wyrms defeated");
    EXPECT_TRUE(gauge.destroyedGroup->IsActive());
}

TEST(GuildChallengeLevelInfo, MarksTheLevelAndIgnoresAnyOther) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<GuildChallengeLevelInfo with="Rect" easy="#Easy" medium="#Medium" hard="#Hard">
        <Node name="Easy" with="Rect"/><Node name="Medium" with="Rect"/><Node name="Hard" with="Rect"/>
      </GuildChallengeLevelInfo>)");
    auto& info = Required(node.GetComponent<GuildChallengeLevelInfo>());

    info.SetGuildChallengeLevel(1);
    // 3 and -1 lie just outside the levels on either side; neither may move or clear the mark that
    // 1 put on medium.
    info.SetGuildChallengeLevel(3);
    info.SetGuildChallengeLevel(-1);

    EXPECT_FALSE(info.easy->IsActive());
    EXPECT_TRUE(info.medium->IsActive());
    EXPECT_FALSE(info.hard->IsActive());
}

TEST(OptInElement, ShowsAMembersMarkOrAGuildsCount) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<OptInElement with="Rect" optedIn="#In" optedOut="#Out"
                                   numberOfMembersOptedInForChallenge="#Count">
        <Node name="In" with="Rect"/><Node name="Out" with="Rect"/><Label name="Count" text=""/>
      </OptInElement>)");
    auto& element = Required(node.GetComponent<OptInElement>());

    element.ShowForGuild(7, 12);
    EXPECT_EQ(element.numberOfMembersOptedInForChallenge->Text(), "7/12");

    // Follows the guild's count on purpose: the member's view has to hide the label that the call
    // before filled.
    element.ShowForPlayer(false);
    EXPECT_FALSE(element.numberOfMembersOptedInForChallenge->GetNode().IsActive());
    EXPECT_FALSE(element.optedIn->IsActive());
    EXPECT_TRUE(element.optedOut->IsActive());
}

}  // namespace
}  // namespace grix
