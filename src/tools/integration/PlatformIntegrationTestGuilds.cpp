/*
 * Runs a player through guild life: joining, chatting, donating, leaving, founding a guild, then
 * bombing and fighting the guild boss. TestGuilds lays the steps out as one ordered list, and a
 * step ends when its callback gets an error or none. Donation and bomb are tried first to be
 * refused and later, after a day of time travel and a forced refresh, to be accepted;
 * JudgeExpected turns their answers into verdicts. The steps pass nothing to one another directly
 * but meet in userProgression and userProgressionData, so their order matters.
 */
#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/guild/logic/GuildDonationProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"

namespace grix {
namespace {

/// A guild with more members than this is taken to be full.
constexpr int kMostMembersToJoin = 19;
constexpr int64_t kOneDaySeconds = 86400;
constexpr int kGuildBossHpPercent = 50;

/// The one handler of a guild-state refresh, which answers its step once and then leaves the event.
struct RefreshWait : Tracked {
    // Taken over from the step, whose own callback is moved from and must not be used afterwards.
    TestCallback callback;
    // Set before the callback is called, so that the event and the early return can't both end the
    // step.
    bool answered = false;
};

/// Judges an answer that the step expected to be a refusal, or not.
void JudgeExpected(const TestCallback& callback, const MaybeError& error, bool expectFailure,
                   std::string_view unexpectedSuccess, std::string_view unexpectedFailure) {
    // Passes when expectation and outcome agree: a refusal was expected and an error came, or
    // neither.
    if (expectFailure == error.has_value()) {
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    if (expectFailure) {
        GrixLogger::LogError(unexpectedSuccess);
        IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", std::string(unexpectedSuccess)));
        return;
    }
    // Only an unexpected error gets this far, so error holds a value and may be dereferenced.
    const std::string line = fmt::format("{}{}", unexpectedFailure, error->GetErrorMessage());
    GrixLogger::LogError(line);
    IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", line));
}

}  // namespace

// The list has two halves: one in a guild that the player joins, one in a guild that the player
// creates. LeaveGuild stands between them, so the first guild is left before the second is
// founded.
void PlatformIntegrationTest::TestGuilds(TestCallback callback) {
    // TimeTravelOneDay has to stand between the steps that expect a refusal and those that expect
    // success, since the same donation and bomb are judged the opposite way on either side of it.
    IntegrationTestRunner::RunTests(
        {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress), Step("Wait2", &PlatformIntegrationTest::Wait2),
         Step("JoinGuild", &PlatformIntegrationTest::JoinGuild),
         Step("SendChatMessage", &PlatformIntegrationTest::SendChatMessage),
         Step("Wait2", &PlatformIntegrationTest::Wait2),
         Step("DonateToGuildExpectFailure", &PlatformIntegrationTest::DonateToGuildExpectFailure),
         Step("LeaveGuild", &PlatformIntegrationTest::LeaveGuild),
         Step("CreateGuild", &PlatformIntegrationTest::CreateGuild),
         Step("SendChatMessage", &PlatformIntegrationTest::SendChatMessage),
         Step("DonateToGuildExpectFailure", &PlatformIntegrationTest::DonateToGuildExpectFailure),
         Step("RefreshGuildStateIfNeeded", &PlatformIntegrationTest::RefreshGuildStateIfNeeded),
         Step("SetGuildBossEncounterHp", &PlatformIntegrationTest::SetGuildBossEncounterHp),
         Step("UseGuildBossBombExpectFailure", &PlatformIntegrationTest::UseGuildBossBombExpectFailure),
         Step("TimeTravelOneDay", &PlatformIntegrationTest::TimeTravelOneDay),
         Step("RefreshGuildState", &PlatformIntegrationTest::RefreshGuildState),
         Step("DonateToGuildExpectSuccess", &PlatformIntegrationTest::DonateToGuildExpectSuccess),
         Step("UseGuildBossBombExpectSuccess", &PlatformIntegrationTest::UseGuildBossBombExpectSuccess),
         Step("PlayGuildBossBattle", &PlatformIntegrationTest::PlayGuildBossBattle),
         Step("LeaveGuild", &PlatformIntegrationTest::LeaveGuild)},
        std::move(callback));
}

// Takes the first guild in the answer's order that isn't too full: with 25, 20 and 19 members, the
// third. A failed request, an empty list and a list of full guilds alike yield no id, after a line
// in the log.
void PlatformIntegrationTest::FindAGuildToJoin(std::function<void(std::optional<std::string>)> answer) {
    userProgression.guildProgression->ListGuilds(
        "", std::nullopt, std::nullopt, std::nullopt,
        [answer = std::move(answer)](std::optional<ListGuildsResponseDto> list, MaybeError error) {
            if (error || !list) {
                GrixLogger::LogError("ListGuilds failed: {}",
                                     error ? error->GetErrorMessage() : std::string("no answer"));
                answer(std::nullopt);
                return;
            }
            for (const GuildSearchResultDto& guild : list->guilds) {
                if (guild.numMembers <= kMostMembersToJoin) {
                    answer(guild.guildId);
                    return;
                }
            }
            GrixLogger::LogError("Failed to find a guild to join");
            answer(std::nullopt);
        });
}

// Two requests run in turn, the search and then the join, and the step ends on the second one's
// answer. A refused join fails the step, whereas a search without a result doesn't.
void PlatformIntegrationTest::JoinGuild(TestCallback callback) {
    GrixLogger::LogDebug("Find and join guild");
    FindAGuildToJoin(Bind(this, [this, callback](std::optional<std::string> guildId) {
        if (!guildId) {
            // The player stays outside any guild, which the next steps find out.
            Complete(callback, std::nullopt);
            return;
        }
        userProgression.guildProgression->JoinGuild(*guildId, [callback](const MaybeError& error) {
            if (error) {
                GrixLogger::LogError("Failed to join guild: {}", error->GetErrorMessage());
            }
            Complete(callback, error);
        });
    }));
}

// The return value says at once whether the message may be sent, and the step ends on that. An
// error in the later answer is only logged and can't fail the step.
void PlatformIntegrationTest::SendChatMessage(TestCallback callback) {
    const bool sent = userProgression.guildProgression->SendGuildChatMessage(
        "Hello", [](std::optional<SendGuildChatMessageResponseDto>, MaybeError error) {
            if (error) {
                GrixLogger::LogError("SendGuildChatMessage failed: {}", error->GetErrorMessage());
            }
        });
    if (!sent) {
        GrixLogger::LogError("Not allowed to send chat message");
        Complete(callback, Error("VALIDATION_ERROR", "Not allowed to send chat message"));
        return;
    }
    Complete(callback, std::nullopt);
}

void PlatformIntegrationTest::DonateToGuildExpectFailure(TestCallback callback) {
    DonateToGuild(std::move(callback), true);
}

void PlatformIntegrationTest::DonateToGuildExpectSuccess(TestCallback callback) {
    DonateToGuild(std::move(callback), false);
}

// Shared by both donation steps, which differ only in the verdict they expect. The gold is handed
// out in either case, before the donation is sent.
void PlatformIntegrationTest::DonateToGuild(TestCallback callback, bool expectFailure) {
    GrixLogger::LogDebug("DonateToGuild");
    if (const std::shared_ptr<const Product>& donation = gameConfig.standardProducts.guildDonationProduct) {
        const Cost cost = ProductExtension::GetCostForSmallestAmount(
            *donation, userProgressionData, ProductExtension::GetHeroLevel(userProgressionData));
        const ItemConfig* gold = gameConfig.standardItems.goldItem;
        // Only the parts paid in gold are covered. A cost of 100 gold and 5 of another item adds
        // 100 gold and leaves the other item to what the player has.
        for (const CostAmount& part : {cost.itemCost1, cost.itemCost2}) {
            if (part.IsItem(gold)) {
                userProgression.itemProgression->Cheat_AddItem(gold, part.amount, true);
            }
        }
    }
    userProgression.guildProgression->guildDonationProgression->DonateToGuild(
        Bind(this,
             [this, callback, expectFailure](const std::shared_ptr<RewardResult>& reward, const MaybeError& error) {
                 userProgression.inboxProgression->ClaimRewardResult(reward);
                 JudgeExpected(callback, error, expectFailure, "Didn't fail to donate first day",
                               "Failure donating to guild: ");
             }),
        false);
}

// An Ok result leaves the ending to the answer, while any other result ends the step here. The
// handler holds its own copy of the callback, so the original is still usable for the second way.
void PlatformIntegrationTest::LeaveGuild(TestCallback callback) {
    const GuildProgression::LeaveGuildResult result =
        userProgression.guildProgression->LeaveGuild([callback](const MaybeError& error) {
            if (error) {
                GrixLogger::LogError("Failed to leave guild: {}", error->GetErrorMessage());
            }
            Complete(callback, error);
        });
    if (result != GuildProgression::LeaveGuildResult::Ok) {
        // Refused before anything was sent: no answer will come.
        const std::string line = fmt::format("Failed to leave guild: {}", EnumName(result));
        GrixLogger::LogError(line);
        Complete(callback, Error("NOT_ALLOWED", line));
    }
}

// Adds gold for the founding price first, where there is a guild config to read it from. Then it
// ends as LeaveGuild does: Ok waits for the answer, anything else fails at once with the result's
// name in the error.
void PlatformIntegrationTest::CreateGuild(TestCallback callback) {
    if (gameConfig.guild != nullptr) {
        userProgression.itemProgression->Cheat_AddItem(gameConfig.standardItems.goldItem,
                                                       gameConfig.guild->createGuildCost, true);
    }
    const GuildProgression::CreateGuildResult result = userProgression.guildProgression->CreateGuild(
        "IntegrationTest", "Integration test created this guild", "guild_icon_1", "en", "SE", 0,
        [callback](const MaybeError& error) {
            if (error) {
                GrixLogger::LogError("Failed to create guild: {}", error->GetErrorMessage());
            }
            Complete(callback, error);
        });
    if (result != GuildProgression::CreateGuildResult::Ok) {
        const std::string line = fmt::format("Failed to create guild: {}", EnumName(result));
        GrixLogger::LogError(line);
        Complete(callback, Error("VALIDATION_ERROR", line));
    }
}

// Ends when onRefreshGuildState is raised, or at once when no refresh is needed.
void PlatformIntegrationTest::RefreshGuildStateIfNeeded(TestCallback callback) {
    GrixLogger::LogDebug("Refresh guild state if needed");
    GuildProgression& guilds = *userProgression.guildProgression;
    auto wait = std::make_shared<RefreshWait>();
    wait->callback = std::move(callback);
    // Subscribing comes before the call that may start the refresh, so an event raised during that
    // call isn't missed. The handler captures the shared pointer, which keeps the wait alive after
    // this method returns; its address is also the key for unsubscribing.
    guilds.onRefreshGuildState.Subscribe(wait.get(), [wait, &guilds] {
        if (wait->answered) {
            return;
        }
        wait->answered = true;
        guilds.onRefreshGuildState.Unsubscribe(wait.get());
        Complete(wait->callback, std::nullopt);
    });
    // Without a refresh there is no event to wait for, so the subscription is taken back. The flag
    // is still checked, because the event may have come during the call.
    if (!guilds.RefreshGuildStateIfNeeded()) {
        GrixLogger::LogDebug("No need to refresh guild state");
        guilds.onRefreshGuildState.Unsubscribe(wait.get());
        if (!wait->answered) {
            wait->answered = true;
            Complete(wait->callback, std::nullopt);
        }
    }
}

void PlatformIntegrationTest::RefreshGuildState(TestCallback callback) {
    // Flagging the need comes first, since the method called next may otherwise find nothing to
    // refresh and end at once.
    userProgression.guildProgression->SetRefreshNeeded();
    RefreshGuildStateIfNeeded(std::move(callback));
}

// Works on the Boss encounter, the same one that UseGuildBossBomb aims at and that
// PlayGuildBossBattle falls back on.
void PlatformIntegrationTest::SetGuildBossEncounterHp(TestCallback callback) {
    userProgression.guildBossProgression->Cheat_SetBossEncounterHp(
        GuildBossEncounterType::Boss, kGuildBossHpPercent, true,
        [callback](MaybeError error) { Complete(callback, error); });
}

void PlatformIntegrationTest::UseGuildBossBombExpectFailure(TestCallback callback) {
    UseGuildBossBomb(std::move(callback), true);
}

void PlatformIntegrationTest::UseGuildBossBombExpectSuccess(TestCallback callback) {
    UseGuildBossBomb(std::move(callback), false);
}

void PlatformIntegrationTest::UseGuildBossBomb(TestCallback callback, bool expectFailure) {
    GuildProgressionData& guild = userProgressionData.guild;
    const GuildBossEncounterProgressionData* boss = guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss);
    const std::optional<std::string> setId = guild.GetCurrentGuildBossSetId();
    // A missing boss fails the step even where a refusal is expected. Otherwise that step could
    // pass without a bomb having been requested.
    if (boss == nullptr) {
        GrixLogger::LogError("The guild has no current guild boss encounter");
        Complete(callback, Error("VALIDATION_ERROR", "The guild has no current guild boss encounter"));
        return;
    }
    userProgression.guildBossProgression->bombProgression.UseGuildBossBomb(
        boss->encounterId, setId.value_or(std::string()),
        [callback, expectFailure](std::optional<UseGuildBossBombResponseDto>, MaybeError error) {
            JudgeExpected(callback, error, expectFailure, "Expected failure to bomb (first day?).",
                          "Failure using bomb on guild boss: ");
        },
        false);
}

// Raises the hero's level if need be, chooses an encounter, fields the creatures and plays.
// StartAndPlay takes over the callback, so this method ends the step itself only when there is no
// battle.
void PlatformIntegrationTest::PlayGuildBossBattle(TestCallback callback) {
    // The raid opens at a hero level of its own.
    const LocationConfig* raid = gameConfig.standardLocations.guildBoss;
    // No raid location, or one without criteria, gives 0 and so no raise. With a minimum of 12, a
    // hero at level 5 is raised to 12, while one at level 15 stays there.
    const int unlock = raid != nullptr && raid->unlockCriteria ? raid->unlockCriteria->minHeroLevel : 0;
    if (userProgressionData.hero.level < unlock) {
        userProgression.heroProgression->Cheat_SetHeroLevel(unlock);
    }
    // A crystal, whose battle is short, where the set has one; else the boss.
    GuildBossEncounterType type = GuildBossEncounterType::Boss;
    for (const GuildBossEncounterType crystal :
         {GuildBossEncounterType::Red, GuildBossEncounterType::Purple, GuildBossEncounterType::Green,
          GuildBossEncounterType::Blue, GuildBossEncounterType::Yellow}) {
        // The first crystal in the order above with health left is taken: with Red at 0 and Purple
        // at 300 the type becomes Purple. A crystal missing from the set comes back as null and is
        // passed over.
        const GuildBossEncounterProgressionData* data = userProgressionData.guild.GetCurrentGuildBossEncounter(crystal);
        if (data != nullptr && data->enemyHpLeft > 0) {
            type = crystal;
            break;
        }
    }
    const std::shared_ptr<Encounter> encounter = userProgression.guildBossProgression->CreateEncounter(universe, type);
    if (encounter == nullptr || encounter->level == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The guild's raid has no battle to fight"));
        return;
    }
    // The strongest creatures that the encounter lets in, as the raid's auto pick chooses them.
    PlayedBattle::FieldStrongest(*encounter, userProgressionData, gameConfig);
    StartAndPlay(encounter, callback);
}

// The step ends without waiting for anything. RefreshGuildState comes next in the list, so that
// the guild state is renewed before the steps that expect success.
void PlatformIntegrationTest::TimeTravelOneDay(TestCallback callback) {
    userProgression.debugProgression->TimeTravel(kOneDaySeconds);
    Complete(callback, std::nullopt);
}

}  // namespace grix
