/*
 * Drives a guild challenge section through its panel states by changing the player's guild, the
 * challenge's scores and the device clock, then checks the state it reports and the child it
 * leaves active. The shared fixture holds one progression, the menus built on it and a stage for
 * the section's layout. Challenge state arrives as JSON, parsed into the message type and handed
 * to the challenge progression. A change made after the section is set up is followed by
 * UpdateState before the section is checked.
 */
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeSection.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

const DateTime kStart = DateTime::FromUnixMilliseconds(1700000000000);

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// A challenge of the player's guild against another, an hour of preparation and a day of duels, with the guilds'
/// scores; each line-up is worth the back end's 60 points for its damage and 40 for its defeat.
std::string Challenge(const std::string& me, int ownScore = 0, int opponentScore = 0) {
    // This text goes in as an argument to the format call below, so its braces stay single, while
    // those in the format strings are doubled. The unit id is the one the fixture registers.
    const std::string units = R"({"hp": 100, "currentHp": 100, "duelDamageScore": 60, "duelBonus": 40,
                                  "units": [{"unitId": "unit_fox", "rank": 1}]})";
    const auto bout = [&](const std::string& userId) {
        return fmt::format(R"({{"encounterSetId": "set-{0}", "opponent": {{"userId": "{0}"}}, "encounters": [{1}]}})",
                           userId, units);
    };
    // The arguments fill the placeholders strictly in order: two phase ends, then the own score,
    // user id and bout, then the rival's score and bout. The two times stand inside quotes, so
    // they travel as strings of milliseconds.
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}}, "defensiveFortificationConfigId": "walls",
            "team1": {{"guildId": "guild-own", "score": {}, "teamMembers": [{{"userId": "{}"}}], "bouts": [{}]}},
            "team2": {{"guildId": "guild-rival", "score": {}, "teamMembers": [{{"userId": "rival"}}],
                      "bouts": [{}]}}}})",
        Ms(kStart + TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), ownScore, me, bout(me), opponentScore,
        bout("rival"));
}

class GuildChallengeSectionTest : public testing::Test {
protected:
    // The members, menus included, are already built when this body runs. The content is filled in
    // before Bind, and the fortification's key matches the config id named in the challenge's
    // JSON.
    GuildChallengeSectionTest() {
        engine::DeviceClock::Set(kStart);
        testProgression.Content().guild = std::make_unique<GuildConfig>();
        GuildChallengeConfig& config = testProgression.Content().guild->guildChallenge.emplace();
        config.fortifications["walls"].fortificationConfigId = "walls";
        testProgression.Test().AddUnit("unit_fox", UnitElement::RED);
        testProgression.Test().Bind();
    }

    /// The game-modes screen clears its sections as it lets them go, before the records can.
    ~GuildChallengeSectionTest() override {
        // A test that never called Section leaves the pointer null. The stage is a member, so it
        // still exists while this body runs.
        if (shown != nullptr) {
            shown->Clear();
        }
    }

    // Setup runs here, so the section's first state reflects whatever guild and challenge the test
    // arranged beforehand. Only the latest section is remembered for the destructor to clear.
    GuildChallengeSection& Section() {
        GuildChallengeSection& section =
            Required(stage.Show("ui/guildchallenge/guild_challenge_section.xml").GetComponent<GuildChallengeSection>());
        section.Init(menus.Menus().menuReference, "GameModesMenu");
        section.Setup();
        shown = &section;
        return section;
    }

    void JoinGuild() { JoinGuildInItsFirstSeason(made, 1000, kStart); }

    // The event goes into the list before Score is called, because Score refers to it by its id
    // alone. The two-day slot outlasts both the hour of preparation and the day of duels.
    std::shared_ptr<LiveEventProgressionData> StartChallenge() {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(2)};
        made.userProgressionData.liveEvents.liveEvents.push_back(event);
        Score(0, 0);
        return event;
    }

    /// The challenge's state anew, with these scores.
    void Score(int own, int opponent) {
        // The logged-in user's id is written into team1, which the JSON names as the player's own
        // team, so the player is a member of it with a bout to their name.
        const auto message =
            FromJson<GuildChallengeDto>(Challenge(made.clientApi.GetLoginUser().userId, own, opponent));
        made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &message);
    }

    // Checks each child of the toggle both ways: the named face must be active and every other one
    // inactive, so a face left on from an earlier state fails too.
    static bool Shows(GuildChallengeSection& section, const std::string& face) {
        for (Node* child : section.StateToggleBehaviour->GetNode().Children()) {
            if (child->IsActive() != (child->Name() == face)) {
                return false;
            }
        }
        return true;
    }

    // Declaration order matters: the reference below is bound to what this object makes, and the
    // menus take both that reference and this object's services and settings.
    TestProgression testProgression;
    UserProgression& made = testProgression.Make();
    TestMenus menus{made, MenuRootServices{.gameServices = testProgression.services.services.get()},
                    &testProgression.Test().settings};
    UiStage stage;
    GuildChallengeSection* shown = nullptr;
};

TEST_F(GuildChallengeSectionTest, ShowsTheFaceThatFitsThePlayerTheGuildAndThePhase) {
    GuildChallengeSection& section = Section();
    EXPECT_EQ(section.CurrentState(), GuildGameModePanelState::NoGuild);
    EXPECT_TRUE(Shows(section, "NoGuild"));

    // Only the id is set, so the player counts as having a guild whose state has not arrived,
    // which differs from having no guild.
    made.userProgressionData.guild.guildId = "guild-own";
    section.UpdateState();
    EXPECT_EQ(section.CurrentState(), GuildGameModePanelState::NoConnection) << "the guild's state has not come";

    JoinGuild();
    section.UpdateState();
    EXPECT_EQ(section.CurrentState(), GuildGameModePanelState::NoChallenge);
    EXPECT_TRUE(Shows(section, "NoChallenge"));

    StartChallenge();
    section.UpdateState();
    EXPECT_EQ(section.CurrentState(), GuildGameModePanelState::PhaseIPreparation);
    EXPECT_TRUE(Shows(section, "Preparation"));

    // The section runs the challenge's own step: the preparation's end is seen from the game-modes screen alone.
    engine::DeviceClock::Advance(TimeSpan::FromHours(2));
    // Two hours in, the one-hour preparation is over and the duels, which end after a day, are
    // still on. The allowance precedes the update so that the error logged along the way does not
    // fail the test.
    TestLog::AllowErrors("No encounter cooldown exists");
    section.UpdateState();
    // Reads the phase from the progression itself, which shows that updating the section moved the
    // challenge on and did not merely swap the face.
    EXPECT_EQ(made.userProgressionData.liveEvents.GetLiveEvent("gc", false)->guildChallenge->GetState().phase,
              GuildChallengePhase::Duels);
    EXPECT_EQ(section.CurrentState(), GuildGameModePanelState::PhaseIIDuelLimitReached)
        << "an event without attempts to fight with";
    EXPECT_TRUE(Shows(section, "DuelLimit"));
}

TEST_F(GuildChallengeSectionTest, ADevelopersFaceHoldsUntilTheSectionIsSetUpAgain) {
    made.userProgressionData.guild.guildId = "guild-own";
    JoinGuild();
    StartChallenge();
    GuildChallengeSection& section = Section();
    ASSERT_EQ(section.CurrentState(), GuildGameModePanelState::PhaseIPreparation);

    // The clock has not moved, so the challenge is still in preparation; without the hold, the
    // update that follows would bring the Preparation face back.
    section.OnPhaseIVButtonClicked();
    section.UpdateState();
    EXPECT_TRUE(Shows(section, "Results"));
    section.Setup();
    EXPECT_TRUE(Shows(section, "Preparation"));
}

// The bar is the own guild's share of the tug of war, measured in duels of 100 points: the guild behind keeps a share
// in its own colour, where the tile at 1168 to 1896 had filled nothing and its rival's share was the empty bar's dark.
TEST_F(GuildChallengeSectionTest, TheDuelsScoreBarSplitsByTheLeadInDuelsInBothGuildsColours) {
    made.userProgressionData.guild.guildId = "guild-own";
    JoinGuild();
    StartChallenge();
    GuildChallengeSection& section = Section();
    engine::DeviceClock::Advance(TimeSpan::FromHours(2));
    TestLog::AllowErrors("No encounter cooldown exists");

    // The curve's keys about each lead: 7.28 duels behind lies between 8 (0.12) and 3 behind (0.28).
    const struct {
        int own;
        int opponent;
        // In ten-thousandths of the bar, so 1430 is a fill of 0.143.
        int share;
    } cases[] = {{1168, 1896, 1430}, {1896, 1168, 8570}, {900, 900, 5000}, {4000, 0, 9600}};
    // For 1168 to 1896 the lead is -728 points, or -7.28 duels, which is 0.72 of the 5 duels from
    // -8 to -3: 0.12 + 0.144 * 0.16 = 0.14304, rounded to 1430. The reverse score mirrors it at
    // 8570, a tie gives half, and 40 duels ahead still leaves the rival 400.
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", c.own, c.opponent));
        // Each pass sends the same challenge again with new scores, and the section shows them
        // once it is updated.
        Score(c.own, c.opponent);
        section.UpdateState();
        ASSERT_TRUE(Shows(section, "DuelLimit"));
        const GuildChallengeProgressWidget& widget =
            Required(Required(section.StateToggleBehaviour->GetNode().FindDescendant("DuelLimit"))
                         .GetComponentInChildren<GuildChallengeProgressWidget>());

        EXPECT_EQ(widget.ownScoreText->Text(), std::to_string(c.own));
        EXPECT_EQ(widget.GetScoreProgress().roundedProgress, c.share);
        const engine::UiImage& own = *widget.progressBar->progressImage;
        // The tolerance leaves room for a fill that was not rounded, such as 0.14304 against
        // 0.1430.
        EXPECT_NEAR(own.FillAmount(), c.share / 10000.0F, 1e-4);
        EXPECT_EQ(own.GetColor().ToHex(), Required(Color::Parse("#4fa8ff")).ToHex());
        // The rest of the bar, behind the own share, is the rival's.
        const Node& behind = Required(own.GetNode().Parent()->Children().front());
        const engine::UiImage& rival = Required(behind.GetComponent<engine::UiImage>());
        EXPECT_NE(&rival, &own);
        EXPECT_EQ(rival.GetColor().ToHex(), Required(Color::Parse("#ff6f66")).ToHex());
        // Both images cover the same rectangle, so the rival's colour shows wherever the own fill
        // stops: at 0.143 it takes the remaining 0.857.
        EXPECT_EQ(behind.GetRect().LocalRect(), own.GetNode().GetRect().LocalRect());
    }
}

}  // namespace
}  // namespace grix
