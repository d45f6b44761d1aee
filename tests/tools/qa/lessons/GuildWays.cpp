#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSection.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/events/GameEventService.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix::lessons {
namespace {

/// The coin of the guild's first store by rarity, the epic one.
const ItemConfig* EpicGuildCoin(const GameConfig& content) {
    return content.GetGameModeStoreSpecificCurrency(
        ProductDisplayLocationConfig::guildStoreIdsByRarity.at(Rarity::Epic));
}

/// The catalogue's guild challenge, which runs every week for four days; its first quarter prepares, the duels follow.
constexpr const char* kChallengeConfig = "eventconfig_guild_challenge";
constexpr int kRunHours = 96;
/// Far enough into a run that its duels have begun.
constexpr int kIntoTheDuelsHours = 25;
/// The level of the challenge's duels.
constexpr const char* kDuelLevel = "guild_challenge_1";

/// The guild's challenge as the device holds it now; null before it has met another guild.
GuildChallengeProgressionData* Challenge(UserProgression& progression) {
    const std::shared_ptr<LiveEventProgressionData> run =
        progression.userProgressionData.liveEvents.GetVisibleGuildChallengeEvent();
    return run != nullptr ? run->guildChallenge.get() : nullptr;
}

/// A run of the guild's challenge from `start`, in place of the week's, as developers start one; the device has heard
/// of it once this returns.
void RunTheChallengeFrom(ScreenSampleContext& context, DateTime start) {
    const auto started = std::make_shared<std::string>();
    context.progression.liveEventsProgression->Cheat_StartLiveEvent(
        kChallengeConfig, "", start, start + TimeSpan::FromHours(kRunHours),
        [started](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError& error) {
            *started = error || !answer ? "-" : answer->liveEventId;
        });
    if (!QaClient::StepUntil([&] { return !started->empty(); }, kPatience) || *started == "-") {
        throw std::runtime_error("the back end started no run of the challenge");
    }
    LiveEventsProgressionData& events = context.progression.userProgressionData.liveEvents;
    if (!QaClient::StepUntil([&] { return events.GetLiveEvent(*started, false) != nullptr; }, kPatience)) {
        throw std::runtime_error("the device did not hear of the run");
    }
}

/// A run of the challenge in its duels, which the player's guild fights against another guild, with that guild's
/// line-ups standing.
void InTheDuels(ScreenSampleContext& context) {
    RunTheChallengeFrom(context, TimeManager::ServerTimeUtc() - TimeSpan::FromHours(kIntoTheDuelsHours));
    const bool met = QaClient::StepUntil(
        [&] {
            const GuildChallengeProgressionData* challenge = Challenge(context.progression);
            return challenge != nullptr && challenge->currentPhase == GuildChallengePhase::Duels &&
                   !challenge->opponentTeam.bouts.empty() && challenge->opponentTeam.bouts.front() != nullptr &&
                   !challenge->opponentTeam.bouts.front()->encounters.empty();
        },
        kPatience);
    if (!met) {
        throw std::runtime_error("the guild met no other guild in the duels");
    }
}

/// The duel against the line-up of the other guild's bout, started and won on the battle road as a battle's end reports
/// a win; false when the back end refuses its start, as it does for a line-up that is already down.
bool WinADuel(ScreenSampleContext& context, const std::string& boutId, int lineup) {
    const std::string run =
        context.progression.userProgressionData.liveEvents.GetVisibleGuildChallengeEvent()->liveEventId;
    const std::string place = Required(context.content.standardLocations.guildChallenge).id;
    const std::string round = fmt::format("beaten-{}", lineup);
    GameEventService& events = context.progression.gameEventService;
    const auto answered = std::make_shared<std::optional<bool>>();
    events.SendGameEvent("START_LOCATION_3",
                         StartEncounterRequestDto{.locationId = place,
                                                  .encounterIndex = lineup,
                                                  .gameRoundId = round,
                                                  .encounterSetId = boutId,
                                                  .liveEventId = run},
                         {}, [answered](const std::string&, const MaybeError& error) { *answered = !error; });
    if (!QaClient::StepUntil([&] { return answered->has_value(); }, kPatience) || !**answered) {
        return false;
    }
    CompleteEncounterRequestDto won{.locationId = place, .gameRoundId = round};
    won.levelPlayData =
        LevelPlayDataDto{.levelId = kDuelLevel, .turnsPlayed = 1, .heroHpLeft = 20, .levelEndReason = "WIN"};
    answered->reset();
    // The developers' win, which the back end of the walks allows: a report of a duel won in one turn would claim more
    // than the line-up deals in it.
    events.SendGameEvent("COMPLETE_LOCATION_3", won, GameEventService::GameEventSettings(true),
                         [answered](const std::string&, const MaybeError& error) { *answered = !error; });
    if (!QaClient::StepUntil([&] { return answered->has_value(); }, kPatience) || !**answered) {
        throw std::runtime_error(fmt::format("the duel against line-up {} was not won", lineup));
    }
    return true;
}

/// The other guild's first member brought down in the duels: each of its line-ups still standing beaten in turn, as
/// the player's duels had done.
void AnOpponentBeaten(ScreenSampleContext& context) {
    InTheDuels(context);
    const GuildChallengeBoutData& bout = *Challenge(context.progression)->opponentTeam.bouts.front();
    const std::string boutId = bout.encounterSetId;
    const int lineups = static_cast<int>(bout.encounters.size());
    // The guild's own members may have brought some down already; a line-up down refuses its duel.
    for (int lineup = 0; lineup < lineups; ++lineup) {
        WinADuel(context, boutId, lineup);
    }
    const bool down = QaClient::StepUntil(
        [&] {
            const GuildChallengeProgressionData* challenge = Challenge(context.progression);
            const GuildChallengeBoutData* held =
                challenge != nullptr ? challenge->GetBoutDataForEncounterSetId(boutId) : nullptr;
            return held != nullptr && !held->HasUnfinishedEncountersLeft();
        },
        kPatience);
    if (!down) {
        throw std::runtime_error("the device does not hold the other guild's member as beaten");
    }
}

/// The lessons usually shown and those of the challenge's screen and bout, which a player who has fought its duels has
/// passed.
std::vector<FtueStep> WithTheChallengesFirstLessons() {
    return UsuallyShownAnd(
        {FtueStep::GuildChallenge_ActiveEventTutorialShown, FtueStep::GuildChallenge_BoutMenuTutorialShown});
}

/// A tap on the guild challenge's panel of the list of game modes, brought into view first, which opens the
/// challenge's screen.
std::string TapTheGuildChallenge(QaClient& client) {
    MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
    GameModesMenu* modes = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    const GuildChallengeSection* panel =
        modes != nullptr ? modes->GetNode().GetComponentInChildren<GuildChallengeSection>() : nullptr;
    if (panel == nullptr || !panel->GetNode().IsActiveInHierarchy()) {
        return "the list of game modes shows no guild challenge";
    }
    ScreenTour::ScrollIntoView(panel->GetNode());
    QaClient::StepSeconds(1);
    if (!ScreenTour::TapOn(panel->GetNode())) {
        return "the guild challenge's panel is not on the screen";
    }
    return "";
}

/// A tap on the card of the other guild's first member who still stands, on the challenge's screen, which opens its
/// bout.
std::string TapAnOpponent(QaClient& client) {
    const GuildChallengeMenu* screen = client.Menus().GetGuildChallengeMenu(false);
    const GuildChallengeOverviewMenu* overview =
        screen != nullptr && screen->IsOpen() ? screen->overviewMenu.Get() : nullptr;
    const Node* card =
        overview != nullptr ? overview->GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft() : nullptr;
    if (card == nullptr) {
        return "the challenge's screen shows no card of the other guild's members who stand";
    }
    if (!ScrollToAndTap(*card)) {
        return "the other guild's card is not on the screen";
    }
    return "";
}

/// The guild's lessons: its first visit, its store, its raid and its challenge.
const WaysOf kWays{
    {
        // The guild boss's place for a member of a guild in its raid's season: past the map's lesson, which has a
        // close, the player taps the place, and the raid's screen explains the boss, then the crystals around it.
        {.name = "the guild raid's menu",
         .lessons = {"guildBossTutorial", "guildBossMenuBossTutorial", "guildBossMenuCrystalTutorial"},
         .people = true,
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::GuildBossTutorialShown),
         .member = "guild000",
         .start = EveryModeOpen,
         .then = {[](QaClient& client) {
             return TapThePlace(client, client.Context().content.standardLocations.guildBoss);
         }}},
        // A member who holds the guild's crests and its epic coins: the guild screen lights its Shop, and the store
        // that the Shop opens tells what the crests buy.
        {.name = "the guild's store",
         .lessons = {"guildMenuStoreTutorial", "guildGameModeStoreTutorial"},
         .people = true,
         .member = "guild000",
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 10);
                 SampleData::GiveAtLeast(context, &Required(EpicGuildCoin(context.content)), 10);
             },
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); },
         // The store's lesson leaves in sight the store's title and what it speaks of: the coins, the tabs, the
         // stock's heading, and the first offer's goods and what is left of them, above the buy buttons that wait for
         // its OK.
         .screenUnder = [](MenuSystems& menus) -> const Node* {
             const GameModeStorePopup* store = MenuOf(menus.gameModeStorePopup, false);
             return store != nullptr && store->IsOpen() ? &store->GetNode() : nullptr;
         },
         .inSight = {"Header", "Coins", "Tabs", "SectionTitle", "Items", "Stock"}},
        // A member between two runs of the challenge, the next one known: its screen says what the challenge is.
        {.name = "the guild challenge between its runs",
         .lessons = {"guildChallenge_NoActiveEventTutorialShown"},
         .people = true,
         .member = "guild000",
         .start =
             [](ScreenSampleContext& context) {
                 RunTheChallengeFrom(context, TimeManager::ServerTimeUtc() + TimeSpan::FromDays(2));
             },
         .open = TapTheGuildChallenge},
        // A member whose guild fights a challenge: its screen says what to do, and the first bout that the player
        // opens, of a guild member who still stands, names whom to beat.
        {.name = "a guild challenge in its duels",
         .lessons = {"guildChallenge_ActiveEventTutorialShown", "guildChallenge_BoutMenuTutorialShown"},
         .people = true,
         .member = "guild000",
         .start = InTheDuels,
         .open = TapTheGuildChallenge,
         .then = {TapAnOpponent}},
        // A member who has beaten every line-up of a member of the other guild, back on the challenge's screen: it
        // points at the beaten one and sends the player on to the next.
        {.name = "an opponent beaten in the guild challenge",
         .lessons = {"guildChallenge_OpponentDefeatedTutorialShown"},
         .people = true,
         .shown = WithTheChallengesFirstLessons(),
         .member = "guild000",
         .start = AnOpponentBeaten,
         .open = TapTheGuildChallenge},
        // The guild, opened for the first time at the hero level that opens it: its introduction and the guild to join.
        {.name = "a first visit to the guild",
         .lessons = {"guildTutorial"},
         .people = true,
         .start = [](ScreenSampleContext& context) { SampleData::RaiseHeroLevel(context, 8); },
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); }},
    },
    {
        {"guildChallenge_ActiveEventSpectatorTutorialShown",
         "never due: the game answers no for every player, and a spectator is told of its watching by a message"},
    }};

}  // namespace
}  // namespace grix::lessons
