#include <algorithm>
#include <string>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "engine/scene/Node.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix::lessons {
namespace {

/// The coin of the guild's first store by rarity, the epic one.
const ItemConfig* EpicGuildCoin(const GameConfig& content) {
    return content.GetGameModeStoreSpecificCurrency(
        ProductDisplayLocationConfig::guildStoreIdsByRarity.at(Rarity::Epic));
}

/// A tap on the guild screen's Shop, which opens the guild's coin store.
std::string TapTheGuildsShop(QaClient& client) {
    const GuildMenu* guild = client.Menus().GetGuildMenu(false);
    const GameModeStoreButton* shop = guild != nullptr && guild->IsOpen() ? guild->shopButton.Get() : nullptr;
    if (shop == nullptr || !TapOn(shop->GetNode())) {
        return "the guild screen's Shop is not on the screen";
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
         .then = {TapTheGuildsShop}},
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
    }};

}  // namespace
}  // namespace grix::lessons
