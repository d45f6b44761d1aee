#include <string>

#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/settings/StandardRecords.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A player holding some of each coin of the mode, which the store's link to the mode opens on the best store.
GameModeStorePopup& ShowStore(ScreenSampleContext& context, GameMode mode, const std::string& coinPrefix,
                              const std::string& storeId) {
    ItemProgressionData& items = context.progression.userProgressionData.items;
    int amount = 140;
    for (const char* rarity : {"epic", "legendary", "mythical"}) {
        if (const ItemConfig* coin = context.content.GetItem(coinPrefix + rarity, false)) {
            items.ConsumeAll(coin);
            items.AddItem(coin, amount);
            amount /= 2;
        }
    }
    GameModeStorePopup& popup = *MenuOf(context.menus.gameModeStorePopup, true);
    popup.Show(mode, storeId, nullptr);
    return popup;
}

/// The arena's epic store, its daily shards and gold for trophies, and under them the shards for arena medals.
const ScreenSampleRegistration gameModeStorePopup({.name = "GameModeStorePopup",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       SampleData::GiveAtLeast(
                                                           context, context.content.standardItems.pvpCurrency, 120);
                                                       return ShowStore(context, GameMode::Pvp, "currency_heroarena_",
                                                                        "game_mode_store_hero_arena_epic");
                                                   },
                                                   .settleSeconds = 1});

/// The arena's legendary store, its daily legendary shards and gold.
const ScreenSampleRegistration gameModeStorePopupLegendary({.name = "GameModeStorePopup.Legendary",
                                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                return ShowStore(
                                                                    context, GameMode::Pvp, "currency_heroarena_",
                                                                    "game_mode_store_hero_arena_legendary");
                                                            },
                                                            .settleSeconds = 1});

/// The guild's legendary store.
const ScreenSampleRegistration gameModeStorePopupGuildLegendary(
    {.name = "GameModeStorePopup.GuildLegendary",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowStore(context, GameMode::GuildBoss, "currency_guild_", "game_mode_store_guild_legendary");
     },
     .settleSeconds = 1});

/// The guild's epic store, which the guild screen's store button opens, with what the guild's crests buy under it;
/// with its lesson of the crests shown before, or showing at its first opening.
GameModeStorePopup& ShowGuildEpicStore(ScreenSampleContext& context, bool lesson) {
    if (lesson) {
        context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::GuildGameModeStoreTutorialShown);
    } else {
        context.progression.ftueProgression->SetStepCompleted(FtueStep::GuildGameModeStoreTutorialShown, false);
    }
    SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 150);
    return ShowStore(context, GameMode::GuildBoss, "currency_guild_", "game_mode_store_guild_epic");
}

/// The sample of a store that the show opens: with its lesson shown before, or showing, which settles a second later.
ScreenSample StoreSample(const char* name, GameModeStorePopup& (*show)(ScreenSampleContext&, bool), bool lesson) {
    return {.name = name,
            .show = [show, lesson](ScreenSampleContext& context) -> IMenuView& { return show(context, lesson); },
            .settleSeconds = lesson ? 2.0F : 1.0F};
}

const ScreenSampleRegistration gameModeStorePopupGuildEpic(StoreSample("GameModeStorePopup.GuildEpic",
                                                                       ShowGuildEpicStore, false));

const ScreenSampleRegistration gameModeStorePopupGuildEpicLesson(StoreSample("GameModeStorePopup.GuildEpicLesson",
                                                                             ShowGuildEpicStore, true));

/// The guild's mythical store.
const ScreenSampleRegistration gameModeStorePopupGuild({.name = "GameModeStorePopup.Guild",
                                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                            return ShowStore(context, GameMode::GuildBoss,
                                                                             "currency_guild_",
                                                                             "game_mode_store_guild_mythical");
                                                        },
                                                        .settleSeconds = 1});

/// The treasure caves' common store, which a cave's Shop opens, with what the coins found in its digs buy; with its
/// lesson of the stock shown before, or showing at its first opening.
GameModeStorePopup& ShowCaveStore(ScreenSampleContext& context, bool lesson) {
    if (lesson) {
        context.progression.userProgressionData.ftue.TempRemoveFtueStep(
            FtueStep::TreasureCavesGameModeStoreTutorialShown);
    } else {
        context.progression.ftueProgression->SetStepCompleted(FtueStep::TreasureCavesGameModeStoreTutorialShown, false);
    }
    SampleData::GiveAtLeast(context, context.content.GetItem("currency_treasurecaves_common", false), 70);
    GameModeStorePopup& popup = *MenuOf(context.menus.gameModeStorePopup, true);
    popup.Show(GameMode::DwarvenDwellings, "game_mode_store_treasurecaves_common", nullptr);
    return popup;
}

const ScreenSampleRegistration gameModeStorePopupTreasureCaves(StoreSample("GameModeStorePopup.TreasureCaves",
                                                                           ShowCaveStore, false));

const ScreenSampleRegistration gameModeStorePopupTreasureCavesLesson(
    StoreSample("GameModeStorePopup.TreasureCavesLesson", ShowCaveStore, true));

/// The hero challenge's epic store, which the tournament's store button opens: its daily shards and gold for the
/// challenges' medals, to a player who has had its lesson.
const ScreenSampleRegistration gameModeStorePopupHeroChallenge(
    {.name = "GameModeStorePopup.HeroChallenge",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         context.progression.ftueProgression->SetStepCompleted(FtueStep::GameModeStoreTutorialShown, false);
         return ShowStore(context, GameMode::HeroChallenge, "currency_herochallenge_",
                          "game_mode_store_herochallenge_epic");
     },
     .settleSeconds = 1});

// The tabs cost nothing: the tour switches to the next rarity and goes back with the back key.
const TourStepRegistration gameModeStorePopupTour({.screen = "GameModeStorePopup",
                                                   .mainAction = "Last",
                                                   .mainActionIsFree = true});

}  // namespace
}  // namespace grix
