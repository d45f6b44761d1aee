#include <algorithm>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix::lessons {
namespace {

/// The guild's lessons: its first visit, its store, its raid and its challenge.
const WaysOf kWays{
    {
        // The guild boss's place for a member of a guild in its raid's season: past the map's lesson, which has a
        // close, the player taps the place, and the raid's screen explains the boss.
        {.name = "the guild raid's menu",
         .lessons = {"guildBossTutorial", "guildBossMenuBossTutorial"},
         .people = true,
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::GuildBossTutorialShown),
         .member = "guild000",
         .start = EveryModeOpen,
         .then = {[](QaClient& client) {
             return TapThePlace(client, client.Context().content.standardLocations.guildBoss);
         }}},
        // A member who holds the guild's coins: the guild screen lights its store.
        {.name = "the guild's store",
         .lessons = {"guildMenuStoreTutorial"},
         .people = true,
         .member = "guild000",
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 10);
             },
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); }},
        // The guild, opened for the first time at the hero level that opens it: its introduction and the guild to join.
        {.name = "a first visit to the guild",
         .lessons = {"guildTutorial"},
         .people = true,
         .start = [](ScreenSampleContext& context) { SampleData::RaiseHeroLevel(context, 8); },
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); }},
    },
    {
        {"guildChallenge_NoActiveEventTutorialShown", "the guild challenge's screen of a member, with no challenge"},
        {"guildChallenge_ActiveEventSpectatorTutorialShown", "never due: the spectator's lesson is not asked for"},
        {"guildChallenge_ActiveEventTutorialShown", "the guild challenge's screen of a member, in a challenge"},
        {"guildChallenge_BoutMenuTutorialShown", "a bout of the guild challenge, against an opponent not defeated"},
        {"guildChallenge_OpponentDefeatedTutorialShown", "the guild challenge's screen after an opponent's defeat"},
        {"guildBossMenuCrystalTutorial", "the guild raid's screen of a member, with crystals"},
        {"guildGameModeStoreTutorial",
         "the guild's coin store opened as the guild's display location: its stores by rarity, which the guild screen "
         "opens, show no lesson"},
    }};

}  // namespace
}  // namespace grix::lessons
