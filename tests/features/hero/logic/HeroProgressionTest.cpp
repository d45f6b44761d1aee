/*
 * Calls the hero's progression logic on a test player and checks both results of each call: the
 * change in the player's local data and the game event queued for the server. The fixture joins a
 * real event service to a test client, and the tests read the queue back through Sent and
 * LastData. Content has to be added and bound before the logic uses it. The cheat tests run
 * several cases on one fixture, so they set level and experience anew for each.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/device/DeviceClock.h"
#include "features/hero/logic/HeroProgression.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class HeroProgressionTest : public testing::Test, public Tracked {
protected:
    HeroProgressionTest() {
        // A fixed clock keeps the results independent of the day on which the tests run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // A hundred experience for each level.
        for (int level = 0; level <= 20; ++level) {
            // The entries are running totals, not steps: level 0 would give -100 and is raised to
            // 0, level 1 gives 0, level 3 gives 200 and level 4 gives 300. One level therefore
            // spans 100 points, which the expected numbers of the cheat tests rest on.
            test.content.playerLevelXpTable->levelXp.push_back(std::max(0, 100 * (level - 1)));
        }
        // The one price of 7 is what the wardrobe test expects to be taken from the gold.
        test.content.equipmentConfig->updateEquipmentSlotGoldCost = {7};
        test.Bind();
        hero.Reset();
        // Counts the notifications, so that a test can tell a refused change (0) from one that was
        // announced once (1).
        heroProgression.onHeroEquipmentChanged.Subscribe(this, [this] { changes++; });
    }

    // The tests keep the returned reference while they add more items, and later compare its
    // address with the worn item, so configs must not move once they are added.
    ItemConfig& AddGear(const std::string& id, EquipmentSlot slot) {
        ItemConfig& gear = test.AddItem(id, ItemType::Equipment);
        gear.equipment.emplace().slot = slot;
        return gear;
    }

    // The queue grows through the whole test. A test with several cases has to remember the size
    // before each one and look at the difference.
    const std::vector<GameEvent>& Sent() { return client.Api().GetGameEventQueueProcessor().QueuedEvents(); }
    // Reads the newest event, so at least one must have been queued before the call.
    JsonValue LastData() { return JsonValue::Parse(Sent().back().eventData.text); }

    // The order of these members matters, as each is built from earlier ones: hero refers into
    // test, client needs the address of backEnd, sender needs client, events needs sender and both
    // settings, and heroProgression needs events. Destruction runs the other way round.
    TestPlayer test;
    HeroProgressionData& hero = test.player.hero;
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService events{client.Api(),   sender, test.settings, buildSettings, RoutineStarter::Shared(),
                            serviceSettings};
    HeroProgression heroProgression{test.player, test.content, events};
    int changes = 0;
};

TEST_F(HeroProgressionTest, SingleGearIsWornOnlyWhenOwnedAndIsSentWithItsSlotName) {
    const ItemConfig& helmet = AddGear("helmet", EquipmentSlot::Head);
    const ItemConfig& spell = test.AddItem("spell", ItemType::HeroSpell);
    // The helmet and the spell came after the Bind in the constructor, so the content is bound
    // again before it is used.
    test.Bind();
    test.player.items.AddItem(&spell, 1);

    // Two different refusals: the helmet is equipment but not owned, the spell is owned but not
    // equipment. Neither may queue an event or announce a change.
    EXPECT_FALSE(heroProgression.ApplySingleEquipment(&helmet));
    EXPECT_FALSE(heroProgression.ApplySingleEquipment(&spell));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(changes, 0);

    test.player.items.AddItem(&helmet, 1);
    EXPECT_TRUE(heroProgression.ApplySingleEquipment(&helmet));
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Head), &helmet);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().back().gameEventType, "APPLY_EQUIPMENT");
    EXPECT_EQ(LastData(), JsonValue::Parse(R"({"equipmentSlot":"Head","itemId":"helmet"})"));
}

TEST_F(HeroProgressionTest, SwitchingWithoutAppearancesTellsTheServerToEmptyThemButNotTheMissingWeapon) {
    const ItemConfig& helmet = AddGear("helmet", EquipmentSlot::Head);
    const ItemConfig& hair = AddGear("hair", EquipmentSlot::Hair);
    const ItemConfig& sword = AddGear("sword", EquipmentSlot::Weapon);
    test.Bind();
    for (const ItemConfig* item : {&helmet, &hair, &sword}) {
        test.player.items.AddItem(item, 1);
    }
    // The sword is worn beforehand so that the outfit, which has no weapon, has something to take
    // off.
    hero.equipmentMap.SetEquipment(sword);
    hero.wardrobes["1"].SetEquipment(helmet, 2);
    hero.wardrobes["1"].SetEquipment(hair);

    // With false the outfit's hair is not put on, although wardrobe "1" holds it and the player
    // owns it.
    ASSERT_TRUE(heroProgression.SwitchWardrobeSlot("1", false));

    EXPECT_EQ(hero.currentWardrobeSlotId, "1");
    EXPECT_TRUE(test.player.IsSavePending()) << "the slot now worn is saved as well as its outfit";
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Head), &helmet);
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Hair), nullptr);
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Weapon), nullptr) << "a slot that the outfit lacks is emptied";
    EXPECT_EQ(Sent().back().gameEventType, "APPLY_EQUIPMENTS");
    // The five appearance slots are sent as empty strings, hair included. The weapon is emptied
    // locally too, but the event has no entry for it. The 2 under items is the number that
    // SetEquipment was given with the helmet.
    EXPECT_EQ(LastData(), JsonValue::Parse(R"({"wardrobeSlotId":"1",)"
                                           R"("equipments":{"Head":"helmet","Skin":"","SkinOverlay":"","Hair":"",)"
                                           R"("FaceOverlay":"","Eyes":""},"items":{"helmet":2}})"));
}

TEST_F(HeroProgressionTest, AWardrobeSaveThatCannotBeWornCostsNothing) {
    const ItemConfig& helmet = AddGear("helmet", EquipmentSlot::Head);
    const ItemConfig& hood = AddGear("hood", EquipmentSlot::Head);
    const ItemConfig& boots = AddGear("boots", EquipmentSlot::Feet);
    test.Bind();
    test.player.items.AddItem(&helmet, 1);
    test.player.items.AddItem(&hood, 1);
    hero.wardrobes["1"].SetEquipment(helmet);
    test.player.items.AddItem(&test.gold, 100);
    // Read after the gold was added, so the checks below compare with the real balance, whatever
    // the player started with.
    const int gold = test.player.items.GetAmountOf(&test.gold);

    EquipmentMap changed;
    changed.SetEquipment(hood);
    changed.SetEquipment(boots);
    // Announced before the call, because the error is logged during it. The boots are not owned,
    // and that refuses the whole change, the owned hood included, before any gold is spent.
    TestLog::ExpectError("Trying to equip item boots but player doesn't own the item.");
    EXPECT_FALSE(heroProgression.UpdateWardrobeSlot(changed, "1", "1"));
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gold), gold);
    EXPECT_TRUE(Sent().empty());

    // Without the boots the same map is accepted: 7 gold goes, the hood is worn at once, and one
    // event reports it. This first success is also the single event that the last check of the
    // test still counts.
    changed.ClearSlot(EquipmentSlot::Feet);
    ASSERT_TRUE(heroProgression.UpdateWardrobeSlot(changed, "1", "1"));
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gold), gold - 7);
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Head), &hood);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Sent().back().gameEventType, "UPDATE_WARDROBE_SLOT");
    EXPECT_EQ(LastData(), JsonValue::Parse(R"({"wardrobeSlotId":"1","sourceWardrobeSlotId":"1",)"
                                           R"("items":{"hood":0},"applyEquipment":true})"));

    // Without the gold nothing changes.
    test.player.items.ConsumeAll(&test.gold);
    // The helmet is owned and fits the slot of the hood, so the lack of gold is the one reason
    // left for a refusal.
    changed.SetEquipment(helmet);
    EXPECT_FALSE(heroProgression.UpdateWardrobeSlot(changed, "1", "1"));
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Head), &hood);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(HeroProgressionTest, ClientPropertiesAreKeptAndMirrored) {
    heroProgression.SetClientProperties({});
    EXPECT_TRUE(Sent().empty()) << "an empty map is not sent";

    // Typed values are kept as text: the number 3 reads back as "3" and the flag as "true". Each
    // call queues its own event, hence two.
    heroProgression.SetClientProperty(HeroClientProperties::NumReferralChildrenShown, std::optional<int>(3));
    heroProgression.SetClientProperty(HeroClientProperties::NumReferralChildNotificationsShown,
                                      std::optional<bool>(true));
    EXPECT_EQ(heroProgression.GetClientPropertyAsString("NumReferralChildrenShown"), "3");
    EXPECT_EQ(heroProgression.GetClientPropertyAsString("NumReferralChildNotificationsShown"), "true");
    EXPECT_EQ(heroProgression.GetClientPropertyAsString("absent"), "");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent().back().gameEventType, "SET_HERO_PROPERTY");

    // Two removals follow the two sets, which makes four events. The removed key then reads like
    // one that was never set.
    heroProgression.RemoveClientProperty(HeroClientProperties::NumReferralChildrenShown);
    heroProgression.RemoveClientProperties({});
    EXPECT_EQ(heroProgression.GetClientPropertyAsString("NumReferralChildrenShown"), "");
    ASSERT_EQ(Sent().size(), 4u) << "an empty list of removals is still sent";
    EXPECT_EQ(Sent().back().gameEventType, "REMOVE_HERO_PROPERTY");
}

TEST_F(HeroProgressionTest, LevelCheatsStopShortOfTheLevelUpOnlyWhenThereIsRoom) {
    // A level spans 100 points, and the almost variant aims at 80 of them. From 5 there is room,
    // so the hero stays on level 3 with 80. From 85 that would take experience away, so the hero
    // rises to level 4 with 0, just as without the flag.
    const struct {
        int xpOnLevel;
        bool almost;
        int level;
        int xp;
    } cases[] = {{5, true, 3, 80}, {85, true, 4, 0}, {5, false, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpOnLevel);
        hero.level = 3;
        hero.xpOnLevel = c.xpOnLevel;
        heroProgression.Cheat_LevelUp(c.almost);
        EXPECT_EQ(hero.level, c.level);
        EXPECT_EQ(hero.xpOnLevel, c.xp);
        // Each event of the cheat has to carry cheat data, whichever way the case went.
        EXPECT_TRUE(Sent().back().cheatData.has_value());
    }
}

TEST_F(HeroProgressionTest, LevelDownGoesToTheStartOfTheLevelBelowAsTheBackEndSetsItAndStopsAtLevelOne) {
    const struct {
        int level;
        int xpOnLevel;
        int levelAfter;
        size_t sent;
    } cases[] = {{3, 40, 2, 1}, {2, 0, 1, 1}, {1, 30, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Taken anew for each case, since events of the earlier cases are still in the queue.
        const size_t sentBefore = Sent().size();
        hero.level = c.level;
        hero.xpOnLevel = c.xpOnLevel;
        heroProgression.Cheat_LevelDown();
        EXPECT_EQ(hero.level, c.levelAfter);
        // At level 1 nothing is sent and the 30 points must stay. In the other cases the hero
        // starts the lower level at 0, so the 40 points of level 3 are gone.
        EXPECT_EQ(hero.xpOnLevel, c.sent > 0 ? 0 : c.xpOnLevel);
        ASSERT_EQ(Sent().size() - sentBefore, c.sent);
        if (c.sent > 0) {
            // Never a negative gain of experience, which the back end refuses.
            EXPECT_EQ(Sent().back().gameEventType, "CHEAT__SET_HERO_LEVEL");
            // Doubled braces are literal braces to fmt. The first case gives
            // {"level":2,"experienceOnLevel":0}.
            EXPECT_EQ(LastData(),
                      JsonValue::Parse(fmt::format(R"({{"level":{},"experienceOnLevel":0}})", c.levelAfter)));
        }
    }
}

TEST_F(HeroProgressionTest, LevelUpNextWinLeavesOnePointSoThatAnyWinLevelsUpAndNeverTakesExperience) {
    // The first places' wins give 10 points: a cheat that left more than that short levelled nothing up.
    const struct {
        int xpOnLevel;
        int xp;
        size_t sent;
    } cases[] = {{5, 99, 1}, {80, 99, 1}, {99, 99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpOnLevel);
        const size_t sentBefore = Sent().size();
        hero.level = 3;
        hero.xpOnLevel = c.xpOnLevel;
        // The goal is 99 of the level's 100 points: from 5 the hero gains 94, from 80 he gains 19.
        // At 99 nothing is left to add, so no event is sent, and one more point levels up in all
        // three cases.
        heroProgression.Cheat_LevelUpNextWin();
        EXPECT_EQ(hero.level, 3);
        EXPECT_EQ(hero.xpOnLevel, c.xp);
        EXPECT_TRUE(hero.WillLevelUp(1));
        EXPECT_EQ(Sent().size() - sentBefore, c.sent);
    }
}

}  // namespace
}  // namespace grix
