#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A big win: twelve rewards, more creature stones than the stone row holds and an item row of materials.
constexpr size_t kRewards = 12;
constexpr size_t kStones = 6;

/// With `toRankUp`, the stones of an owned creature may reach its next rank.
std::shared_ptr<RewardResult> TwelveRewards(ScreenSampleContext& context, bool toRankUp) {
    std::vector<ItemAmountConfig> items;
    for (const ItemAmountConfig& reward : SampleData::Rewards(context)) {
        if (reward.item != nullptr && reward.item->itemType != ItemType::CreatureStone) {
            items.push_back(reward);
        }
    }
    // Stones that count into their creature's bar and stay short of what it needs next: of a creature that is owned,
    // short of its next rank, or of one whose stones are owned, short of summoning it. The first stones of a new
    // creature, or enough to summon one, would reveal it on its profile over this screen, and enough for a rank would
    // end the walk in the prompt to rank it up, which the picture is not of.
    SampleData::StartUnits(context);
    const UserProgressionData& player = context.progression.userProgressionData;
    int amount = 3;
    for (const ItemConfig* stone : context.content.GetItemsOfType(ItemType::CreatureStone)) {
        if (items.size() >= kStones + 2) {
            break;
        }
        const UnitTypeConfig* creature = stone->gem ? stone->gem->unlocks : nullptr;
        if (creature == nullptr) {
            continue;
        }
        const int owned = player.items.GetAmountOf(stone);
        const bool collected = player.units.HasCollectedUnit(creature);
        const int shortOf = collected ? player.units.GetShardsNeededForUpgrade(creature, stone)
                                      : (owned > 0 ? stone->gem->numGemsToUnlockUnit : 0);
        const int given = collected && toRankUp ? amount : std::min(amount, shortOf - owned - 1);
        if (given >= 1) {
            items.emplace_back(stone, given);
            ++amount;
        }
    }
    for (const ItemConfig* item : context.content.GetItemsOfTypes(
             {ItemType::Materials, ItemType::AbilityDust, ItemType::SpellDust, ItemType::IdolCoreMaterial})) {
        if (items.size() >= kRewards) {
            break;
        }
        items.emplace_back(item, 5);
    }
    if (items.size() < kRewards) {
        throw std::runtime_error("the sample content has fewer than twelve kinds of reward");
    }
    auto reward = std::make_shared<RewardResult>();
    reward->lootResult.items = items;
    reward->everything.items = std::move(items);
    return reward;
}

/// The first location won, with twelve rewards revealed one by one into their rows; with `spellLesson`, the walk ends
/// in the lesson of the hero's spells that the first win after they open gives, with `toRankUp` its stones may take a
/// creature to its next rank, and with `spellsCast` both spells were cast in it while the disk waits for the hero.
IMenuView& ShowWin(ScreenSampleContext& context, bool spellLesson, bool toRankUp = false, bool spellsCast = false) {
    // The experience that an earlier showing left to the top bar is dropped, as its continue would have.
    InboxProgressionData& inbox = context.progression.userProgressionData.inbox;
    if (inbox.PeekDelayedXp() > 0) {
        inbox.ConsumeDelayedXp(inbox.PeekDelayedXp());
    }
    // The hero's spells are open, whatever the screens before this one gave, so that the row of spells cast shows;
    // their lesson, which a first win after that place gives over this screen, has been seen unless it is shown.
    SampleData::HeroSpells(context);
    if (!spellLesson) {
        context.progression.ftueProgression->SetHeroSpellPostGameTutorialShown();
    }
    PostGameMenu& menu = *context.menus.GetPostGameMenu();
    std::shared_ptr<GameEndData> won =
        SampleData::WonBattle(context, SampleData::CampaignEncounter(context, SampleData::Location(context)));
    // The battle's experience shows in the menu rather than a level-up over it, whatever level the screens before
    // this one gave: less of it, or the hero's level afresh when even a point would level it up.
    HeroProgressionData& hero = context.progression.userProgressionData.hero;
    if (hero.WillLevelUp(1)) {
        context.progression.heroProgression->Cheat_SetHeroLevel(hero.level);
    }
    while (won->xpGained > 1 && hero.WillLevelUp(won->xpGained)) {
        --won->xpGained;
    }
    won->rewardResult = TwelveRewards(context, toRankUp);
    if (spellsCast) {
        SampleData::DiskWaitsForTheHero(context);
        SampleData::CastHeroSpells(context, *won);
    }
    // The battle's answer credits the stones before the menu shows them, which counts each bar up from what the
    // player held before them.
    for (const ItemAmountConfig& reward : won->rewardResult->everything.items) {
        if (reward.item != nullptr && reward.item->itemType == ItemType::CreatureStone) {
            context.progression.itemProgression->Cheat_AddItem(reward.item, reward.amount, true);
        }
    }
    menu.ShowCampaign(std::move(won), false, {});
    return menu;
}

IMenuView& ShowTwelveRewards(ScreenSampleContext& context) {
    return ShowWin(context, false);
}

const ScreenSampleRegistration postGameMenu({.name = "PostGameMenu", .show = ShowTwelveRewards, .settleSeconds = 15});

/// The same win with both spells cast, whose attunement counts into the disk's tile beside the wait for the hero's
/// next level: the whole row of spells stands between the line-up and the rewards.
const ScreenSampleRegistration spellsCast({.name = "PostGameMenu.SpellsCast",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               return ShowWin(context, false, false, true);
                                           },
                                           .settleSeconds = 15});

/// The same win where the hero's spells have just opened: their lesson stands clear of the rewards.
const ScreenSampleRegistration heroSpellLesson({.name = "PostGameMenu.HeroSpellLesson",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return ShowWin(context, true);
                                                },
                                                .settleSeconds = 15});

/// The same win, where a creature of the rank-up lesson has the stones and the gold for its next rank: the walk ends
/// in the prompt that leads to its profile, whose guide stands over the line-up, clear of the rewards and of the top
/// bar.
IMenuView& ShowStonesPrompt(ScreenSampleContext& context) {
    SampleData::StartUnits(context);
    UserProgressionData& player = context.progression.userProgressionData;
    const auto topUp = [&](const ItemConfig* item, int amount) {
        const int held = item != nullptr ? player.items.GetAmountOf(item) : amount;
        if (held < amount) {
            context.progression.itemProgression->Cheat_AddItem(item, amount - held, true);
        }
    };
    topUp(context.content.standardItems.goldItem, 10000);
    for (const UnitType* asset : context.client.universe->GetRankUpTutorialUnits()) {
        const UnitTypeConfig* unit = asset != nullptr ? context.content.GetUnit(asset->data.id, false) : nullptr;
        if (unit != nullptr && unit->gem != nullptr && player.units.HasCollectedUnit(unit) &&
            !player.units.HasRankedUpUnit(unit)) {
            topUp(unit->gem, 100);
        }
    }
    return ShowWin(context, false, true);
}

const ScreenSampleRegistration stonesPrompt({.name = "PostGameMenu.StonesPrompt",
                                             .show = ShowStonesPrompt,
                                             .settleSeconds = 15});

const MenuOpenBenchmarkRegistration postGameMenuOpenBenchmark({.screen = "PostGameMenu"});

}  // namespace
}  // namespace grix
