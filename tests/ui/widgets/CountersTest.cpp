/*
 * Checks small counters: attempt pips with a refill clock, labels that write amounts, and a row of
 * lights. The pips take their state from cooldown data, where each activation uses up an attempt
 * until its duration has passed, so the tests place activations at or before the current time and
 * then show the data. Positions, colours and rebuilt rows are read after stepped frames, while the
 * plain amount labels are read right after the call.
 */
#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(AttemptsCounter, ShowsTheAttemptsThereCanBeAndCountsDownOnTheFirstUsedOne) {
    UiStage stage;
    AttemptsCounter& counter = stage.Get<AttemptsCounter>(stage.ShowXml(R"(<AttemptPips name="Pips"/>)").Name());
    counter.Init();
    Step();
    // Without Show it stays as Init left it.
    for (const AttemptsCounterAttempt& attempt : counter.attempts) {
        ASSERT_NE(attempt.cooldownClock, nullptr);
        EXPECT_FALSE(attempt.cooldownClock->GetNode().IsActive());
        EXPECT_FALSE(attempt.cooldownClockContainer->GetNode().IsActive());
        EXPECT_FLOAT_EQ(attempt.icon->GetColor().a, 1);
    }

    auto data = std::make_shared<GeneralCooldownData>();
    data->config = CooldownConfig{};
    data->config->duration = TimeSpan::FromHours(1);
    data->config->maxBufferedAttempts = 2;
    data->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
    ASSERT_EQ(data->GetMaxActivations(), 2);
    // The number left is read from the data rather than assumed, because this config doesn't say
    // how many attempts it starts with.
    const int remaining = data->GetNumActivationsRemaining(TimeManager::ServerTimeUtc());
    // At least one attempt must be used, or no pip would be refilling and the index below would
    // point past the two in use.
    ASSERT_LT(remaining, 2);
    counter.Show(data);
    Step();

    // The number left is also the index of the first used pip. With one left, pip 0 is opaque, pip
    // 1 is at half alpha with the clock running, and pip 2 is hidden because two attempts are the
    // most there can be.
    for (int index = 0; index < 3; ++index) {
        const AttemptsCounterAttempt& pip = counter.attempts[static_cast<std::size_t>(index)];
        EXPECT_EQ(pip.root->IsActive(), index < 2) << index;
        EXPECT_FLOAT_EQ(pip.icon->GetColor().a, index < remaining ? 1 : 0.5f) << index;
        EXPECT_EQ(pip.cooldownClock->GetNode().IsActive(), index == remaining) << index;
        EXPECT_EQ(pip.cooldownClockContainer->GetNode().IsActive(), index == remaining)
            << "only the refilling pip takes the clock's room: " << index;
    }
    EXPECT_FALSE(counter.attempts[static_cast<std::size_t>(remaining)].cooldownClock->timeLeftText->Text().empty());
}

// The swords read left to right, those left before those used, and the refill's clock stands after the last of them:
// a clock beside the first used sword parted the row, a spent sword standing after the countdown.
TEST(AttemptsCounter, TheRefillClockStandsAfterTheLastSword) {
    UiStage stage;
    AttemptsCounter& counter = stage.Get<AttemptsCounter>(stage.ShowXml(R"(<AttemptPips name="Pips"/>)").Name());
    counter.Init();
    auto data = std::make_shared<GeneralCooldownData>();
    data->config =
        CooldownConfig{.duration = TimeSpan::FromHours(4), .maxBufferedAttempts = 3, .startBufferedAttempts = 3};
    // Both uses lie well inside the four hours, so neither has refilled yet and one of three
    // attempts is left.
    data->ActivateCooldown(TimeManager::CurrentClientTimeUtc() - TimeSpan::FromMinutes(40));
    data->ActivateCooldown(TimeManager::CurrentClientTimeUtc() - TimeSpan::FromMinutes(20));
    ASSERT_EQ(data->GetNumActivationsRemaining(TimeManager::ServerTimeUtc()), 1);
    counter.Show(data);
    // Two frames pass before positions are read, so the layout has taken in the new state.
    Step();
    Step();

    // Corner 0 lies on the left edge and corner 2, diagonally opposite, on the right one.
    const auto leftOf = [](const Node& node) { return node.GetRect().WorldCorners()[0].x; };
    const auto rightOf = [](const Node& node) { return node.GetRect().WorldCorners()[2].x; };
    // Starts far to the left, so the first sword passes whatever its position.
    float swordsEnd = -1e9f;
    for (const AttemptsCounterAttempt& pip : counter.attempts) {
        ASSERT_TRUE(pip.root->IsActiveInHierarchy());
        // Half a unit of slack keeps rounding in the layout from failing swords that touch.
        EXPECT_GE(leftOf(pip.icon->GetNode()), swordsEnd - 0.5f) << "each sword after the one before";
        swordsEnd = rightOf(pip.icon->GetNode());
    }
    // Index 1 is the first used sword, as one attempt is left. Its clock must stand beyond the
    // third sword all the same, not beside its own.
    const Node& clock = counter.attempts.at(1).cooldownClockContainer->GetNode();
    ASSERT_TRUE(clock.IsActiveInHierarchy()) << "the first used sword's refill";
    EXPECT_GE(leftOf(clock), swordsEnd - 0.5f);

    // With every attempt left no clock runs, and the swords stand in the middle of the counter.
    auto full = std::make_shared<GeneralCooldownData>();
    full->config = data->config;
    counter.Show(full);
    Step();
    Step();
    const Node& first = counter.attempts.front().icon->GetNode();
    const Node& last = counter.attempts.back().icon->GetNode();
    // The middle of the row, from the first sword's left edge to the last one's right, must meet
    // the middle of the counter. Room still held for a hidden clock would push it aside.
    EXPECT_NEAR((leftOf(first) + rightOf(last)) / 2, (leftOf(counter.GetNode()) + rightOf(counter.GetNode())) / 2,
                0.5f);
}

TEST(Counters, WriteTheirAmounts) {
    UiStage stage;
    stage.ShowXml(R"(<Column name="Counters">
                       <AttemptsLeft name="Left"/>
                       <AmountCheck name="Check"/>
                       <Comparison name="Compare"/>
                     </Column>)");

    // A negative number of attempts is written as 0, and 90 minutes as hours, minutes and seconds.
    stage.Get<AttemptsWidget>("Left").Show(
        {.attemptsLeft = -2, .maxAttempts = 5, .timeUntilNextAttempt = TimeSpan::FromMinutes(90)});
    EXPECT_EQ(stage.Get<engine::Label>("Attempts").Text(), "0/5");
    EXPECT_EQ(stage.Get<engine::Label>("TimerText").Text(), "01:30:00");

    AmountWithCheckmark& check = stage.Get<AmountWithCheckmark>("Check");
    // Below, at and above the goal of 3. Reaching it is enough for the mark, and an amount beyond
    // it is written as it is, "4/3", not cut down to the goal.
    const std::pair<int, bool> amounts[] = {{2, false}, {3, true}, {4, true}};
    for (const auto& [current, done] : amounts) {
        check.Setup(current, 3);
        EXPECT_EQ(stage.Get<engine::Label>("Amount").Text(), fmt::format("{}/3", current));
        EXPECT_EQ(stage.Find("Done").IsActive(), done);
    }

    ComparisonText& compare = stage.Get<ComparisonText>("Compare");
    compare.SetText("-40", UIUtils::ComparisonState::Worse);
    EXPECT_FALSE(stage.Find("Better").IsActive());
    EXPECT_TRUE(stage.Find("Worse").IsActive());
    EXPECT_EQ(stage.Get<engine::Label>("Worse").Text(), "-40");
    // A value that matches no state shows neither Worse nor Same and writes no text, so the hidden
    // label keeps its "-40".
    compare.SetText("0", static_cast<UIUtils::ComparisonState>(7));
    EXPECT_FALSE(stage.Find("Worse").IsActive());
    EXPECT_FALSE(stage.Find("Same").IsActive());
    EXPECT_EQ(stage.Get<engine::Label>("Worse").Text(), "-40");
}

TEST(CounterList, RebuildsItsLightsLitFirst) {
    UiStage stage;
    CounterList& list = stage.Get<CounterList>(stage.ShowXml(R"(<CounterLights name="Goals"/>)").Name());
    Node& lights = stage.Find("Lights");
    // Reads the row back as flags, true where a light has the colour of the Lit template. The
    // order of the children is the order of the lights.
    auto colours = [&] {
        std::vector<bool> lit;
        for (Node* light : lights.Children()) {
            lit.push_back(light->GetComponent<engine::UiImage>()->GetColor() ==
                          stage.Get<engine::UiImage>("Lit").GetColor());
        }
        return lit;
    };
    // Leaves two lights for the next Setup to clear. If that one merely added its five, seven
    // would be read.
    list.Setup(1, 2);
    Step();
    list.Setup(2, 5);
    Step();
    EXPECT_EQ(colours(), (std::vector<bool>{true, true, false, false, false}));
    for (const Node* light : lights.Children()) {
        EXPECT_TRUE(light->IsActiveInHierarchy()) << "the templates wait hidden, the lights show";
    }
    // More done than the goal asks for gives five lights, each of them lit: the row isn't cut to
    // 3, and no unlit ones are added.
    list.Setup(5, 3);
    Step();
    EXPECT_EQ(colours(), (std::vector<bool>(5, true)));
}

}  // namespace
}  // namespace grix
