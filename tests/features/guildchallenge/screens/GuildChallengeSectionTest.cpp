#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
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
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

const DateTime kStart = DateTime::FromUnixMilliseconds(1700000000000);

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// A challenge of the player's guild against another, an hour of preparation and a day of duels.
std::string Challenge(const std::string& me) {
    const std::string units = R"({"hp": 100, "currentHp": 100, "units": [{"unitId": "unit_fox", "rank": 1}]})";
    const auto bout = [&](const std::string& userId) {
        return fmt::format(R"({{"encounterSetId": "set-{0}", "opponent": {{"userId": "{0}"}}, "encounters": [{1}]}})",
                           userId, units);
    };
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}}, "defensiveFortificationConfigId": "walls",
            "team1": {{"guildId": "guild-own", "teamMembers": [{{"userId": "{}"}}], "bouts": [{}]}},
            "team2": {{"guildId": "guild-rival", "teamMembers": [{{"userId": "rival"}}], "bouts": [{}]}}}})",
        Ms(kStart + TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), me, bout(me), bout("rival"));
}

class GuildChallengeSectionTest : public testing::Test {
protected:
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
        if (shown != nullptr) {
            shown->Clear();
        }
    }

    GuildChallengeSection& Section() {
        GuildChallengeSection& section =
            Required(stage.Show("ui/guildchallenge/guild_challenge_section.xml").GetComponent<GuildChallengeSection>());
        section.Init(menus.Menus().menuReference, "GameModesMenu");
        section.Setup();
        shown = &section;
        return section;
    }

    void JoinGuild() {
        GetGuildStateResponseDto answer;
        GuildStateDto& guild = answer.guild.emplace();
        guild.guildId = "guild-own";
        guild.guildSettings.emplace();
        guild.donations.emplace();
        guild.members = {GuildMemberDto{.userId = made.clientApi.GetLoginUser().userId, .role = "MEMBER"}};
        guild.challengeGameMode.emplace().rewards.emplace_back().scoreNeeded = 1000;
        guild.guildBossGameMode.emplace().season = GuildSeasonDto{
            .season = 1, .seasonStartedOn = Ms(kStart), .seasonEndsOn = Ms(kStart + TimeSpan::FromDays(14))};
        made.guildProgression->SetGuildState(answer, false);
    }

    std::shared_ptr<LiveEventProgressionData> StartChallenge() {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(2)};
        made.userProgressionData.liveEvents.liveEvents.push_back(event);
        const auto message = FromJson<GuildChallengeDto>(Challenge(made.clientApi.GetLoginUser().userId));
        made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &message);
        return event;
    }

    static bool Shows(GuildChallengeSection& section, const std::string& face) {
        for (Node* child : section.StateToggleBehaviour->GetNode().Children()) {
            if (child->IsActive() != (child->Name() == face)) {
                return false;
            }
        }
        return true;
    }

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
    TestLog::AllowErrors("No encounter cooldown exists");
    section.UpdateState();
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

    section.OnPhaseIVButtonClicked();
    section.UpdateState();
    EXPECT_TRUE(Shows(section, "Results"));
    section.Setup();
    EXPECT_TRUE(Shows(section, "Preparation"));
}

}  // namespace
}  // namespace grix
