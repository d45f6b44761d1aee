/*
 * Applies a full player state through GameStateSynchronizer and compares the player's record
 * before and after, section by section, in its saved JSON form. A state is put together as text
 * from a table of hero sections, so a case can leave one out by its wire name. One test checks
 * that a complete state fills the record and that the file written by the sync loads back equal.
 * The other applies a complete state, then one that lacks a section, and checks which parts of the
 * record that changes.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Tracked.h"
#include "content/items/ItemConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "core/files/Json.h"
#include "engine/device/DeviceClock.h"
#include "messages/config/PvpConfigDto.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// A hero record in which every section that a full state carries is filled. Each section is one member, so that
/// a case can leave one out.
const std::vector<std::pair<std::string, std::string>> kRichHero = {
    {"name", R"("Rich")"},
    {"avatar", R"("owl")"},
    {"level", "4"},
    {"experienceOnLevel", "30"},
    {"numNameChanges", "1"},
    {"claimedStartState", "true"},
    {"lastUserChannelEventId", "12"},
    {"rtbf", R"({"state": "requested"})"},
    {"guildId", R"("g1")"},
    {"clientProperties", R"({"seen_intro": "true"})"},
    {"gameConfigState", R"({"gameConfigVersion": "v1", "variations": ["b"]})"},
    {"inventory", R"({"items": [{"itemId": "gold", "amount": 500}, {"itemId": "moon", "amount": 3}]})"},
    {"units", R"({"units": [{"unitId": "unit_fox", "rank": 2, "attackLevel": 1, "spellLevel": 1}]})"},
    {"spells", R"({"attunementLevel": 2, "attunementXp": 40, "spells": {"moon": {"level": 1}}})"},
    {"energy", R"({"currentAmount": 7, "lastUpdatedThreshold": "1699990000000"})"},
    {"inbox", R"({"items": [{"type": "Gift", "inboxItemId": "i1", "message": "hello",
        "rewardResult": {"otherItems": [{"itemId": "gold", "amount": 5}]}}]})"},
    {"ftue", R"({"completedSteps": ["FirstBattle"]})"},
    {"loyalty", R"({"tier": 2, "pointsOnTier": 10, "pointsToNextTier": 90})"},
    {"loot", R"({"rolls": {"roll1": {"numMisses": 3}}})"},
    {"referralState", R"({"referralCode": "ABC"})"},
    {"ads", R"({"viewCooldown": {"numActivations": 2, "lastActivatedOn": "1699990000000"}})"},
    {"scorePools", R"({"scorePools": [{"scorePoolId": "sp1", "contributors": [{"scoreContributorId": "me",
        "entries": [{"score": 5}]}]}]})"},
    {"debugData", R"({"noOffers": true, "autoMigrateOffers": true})"},
    {"equipment", R"({"equipmentInventory": [{"itemId": "hat", "receivedOn": 1690000000000}],
        "totalEquipmentLevel": 3})"},
    {"progress", R"({"gameModes": {"guild": {"numGuildChanges": 3, "guildRewards": [{"setId": "boss"}]},
        "pvp": {"rating": 50, "score": 7, "season": {"pvpSeasonConfigId": "s1", "season": 2,
            "seasonStartedOn": "1699000000000", "seasonEndOn": "1701000000000", "nextSeasonStartsOn": "1701100000000"}},
        "treasureHunts": {"treasureHunts": [{"treasureHuntProgressId": "h1", "tier": 2, "highestTier": 2}]}}})"},
    {"liveEvents", R"({"liveEvents": [{"liveEventId": "e1", "type": "Season", "startsOn": "1690000000000",
        "config": {}}]})"},
    {"quests", R"({"quests": [{"questId": "q1", "questStatus": "ACTIVE", "createdOn": "1699990000000",
        "objectives": [{"type": "PlayLocations", "playedLocations": 2}]}, {"questId": "q2", "questStatus": "CLAIMED",
        "timesClaimed": 1, "claimedOn": "1699980000000"}],
        "otherPlayerQuests": {"invite": {"playersCompleted": ["friend"]}}})"},
    {"products", R"({"products": [{"productId": "p1", "purchasedOnce": true, "unlockedOn": "1699990000000",
        "purchaseCooldown": {"numActivations": 1, "lastActivatedOn": "1699990000000"}}]})"},
    {"leaderboards", R"({"leaderboards": [{"leaderboardId": "lb1", "rewardSchedules": [{"rewardScheduleId": "rs1",
        "rank": 3, "score": 40, "numParticipants": 100, "mainSchedule": true}]}]})"},
    {"dynamicRewardSchedules", R"({"rewardSchedules": [{"rewardScheduleId": "daily", "period": {
        "startTime": "1699900000000", "lastClaimedOn": "1699990000000", "numClaimedRewards": 2, "schedulerId": "day",
        "rewards": [{"xp": 5}, {"xp": 10}]}}]})"},
    {"experiments", R"({"experiments": [{"experimentId": "x1", "groupIndex": 1, "acknowledged": true}]})"},
    {"cooldownPools", R"({"cooldownPools": [{"cooldownPoolId": "pool1", "cooldownPoolConfigId": "raids",
        "cooldowns": {"c1": {"numActivations": 2, "lastActivatedOn": "1699990000000"}}}]})"},
    {"buffs", R"({"buffs": [{"buffId": "double_xp", "numUsagesLeft": 2, "start": "1699900000000",
        "end": "1700100000000"}]})"},
};

// Writes the table as one JSON object, skipping the section named by the argument. The name must
// match a key of the table exactly; a misspelt one would leave nothing out and give the full hero.
std::string Hero(const std::string& without = "") {
    std::string hero = "{";
    for (const auto& [key, value] : kRichHero) {
        if (key != without) {
            // The text starts as a single brace, so a size above 1 means that a member is already
            // there and a comma is due. This holds whichever section is skipped: without name,
            // avatar comes first and gets no comma.
            hero += (hero.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
        }
    }
    return hero + "}";
}

// The time stamp is the same for all states, so two of them differ in nothing but the section left
// out.
std::string State(const std::string& without = "") {
    return R"({"timestamp": "1700000000000", "hero": )" + Hero(without) + "}";
}

/// The saved members of a record, by key, as they are written to disk.
JsonValue::Object Saved(const UserProgressionData& data) {
    // Members with default values are not written, so a section that was reset may be missing from
    // the result instead of being present and empty. Changed allows for both.
    return JsonValue::Parse(Json::SerializeIgnoreDefaults(data)).AsObject();
}

// Gives an empty text for a missing member. No JSON value is written as an empty text, so missing
// cannot be mistaken for present.
std::string MemberOf(const JsonValue::Object& saved, const std::string& key) {
    const JsonValue* member = saved.Find(key);
    return member != nullptr ? ToJson(*member) : "";
}

/// The members whose saved form differs between the two.
std::set<std::string> Changed(const JsonValue::Object& before, const JsonValue::Object& after) {
    std::set<std::string> changed;
    // Finds members that were added or altered; an added one has no text in before and so differs.
    // The loop after it is needed for those that vanished. From {a: 1, b: 2} to {a: 1, c: 3}, the
    // first loop gives c and the second b.
    for (const auto& [key, value] : after) {
        if (MemberOf(before, key) != ToJson(value)) {
            changed.insert(key);
        }
    }
    for (const auto& [key, value] : before) {
        if (after.Find(key) == nullptr) {
            changed.insert(key);
        }
    }
    return changed;
}

// Derives from Tracked so that the fixture itself can be the subscriber of the player's save
// event.
class FullStateRoundTrip : public testing::Test, public Tracked {
protected:
    FullStateRoundTrip() {
        // This is the same moment as the time stamp 1700000000000 that State sends, so dates in
        // the table such as 1699990000000 lie in the past and the buff that ends at 1700100000000
        // is still running.
        engine::DeviceClock::Set(DateTime(2023, 11, 14, 22, 13, 20));
        // The content has to know the ids that the hero table uses: the unit, the two items, the
        // season s1 and the cooldown pool raids. An id changed there must be changed here as well.
        test.AddUnit("unit_fox", UnitElement::RED);
        test.AddItem("moon", ItemType::HeroSpell).heroSpell.emplace().slotType = SpellSlotType::Moon;
        test.AddItem("hat", ItemType::Equipment);
        auto pvpConfig = std::make_shared<PvpConfigDto>();
        pvpConfig->seasonConfigs.emplace_back().pvpSeasonConfigId = "s1";
        test.content.pvpGameMode = std::make_unique<PvpGameModeConfig>();
        test.content.pvpGameMode->pvpGameModeConfig = pvpConfig;
        test.content.cooldownPools = std::make_unique<CooldownPoolsConfig>();
        test.content.cooldownPools->cooldownPools.emplace("raids", CooldownPoolConfig{});
        // Comes after the content is filled, so that the player is bound to the complete content.
        test.Bind();
        // Saving has to be allowed, as the restart test reads the file that the sync leaves
        // behind.
        test.player.neverSave = false;
        // A static member, so the name applies to the whole test process and not just to this
        // fixture.
        UserProgressionDataLoader::userProgressionFilename = "user_progression2.json";
        // Connects the player's save event to the loader, which does the actual writing.
        test.player.onSave.Subscribe(
            this, [](UserProgressionData& data, bool save) { UserProgressionDataLoader::Save(data, save); });
        // The test player starts out different from the state on purpose, so the comparison of
        // client and server is skipped for the first sync.
        sync.Debug_SetSkipNextDiscrepancyCheck();
    }

    // The synchronizer is declared last because it is built from the members above it.
    TestPlayer test;
    BuildSettings buildSettings;
    TestGameConfigUpdates gameConfigs;
    GameStateSynchronizer sync{
        buildSettings,        nullptr, test.content, test.player, gameConfigs.upgrades, gameConfigs.builtIn,
        gameConfigs.downloads};
};

TEST_F(FullStateRoundTrip, ARichStateFillsEverySectionAndReadsBackTheSameAfterARestart) {
    // The baseline has to be taken before the sync; what differs from it afterwards is what the
    // state filled.
    const JsonValue::Object fresh = Saved(test.player);
    ASSERT_TRUE(sync.SetProgression(State()));
    const JsonValue::Object synced = Saved(test.player);

    // These are the saved names, which can differ from the wire names in the hero table: inventory
    // is saved under items, spells under heroSpells and products under store.
    const std::set<std::string> filled = {"claimedStartState",
                                          "rtbf",
                                          "energy",
                                          "hero",
                                          "loot",
                                          "inbox",
                                          "ftue",
                                          "guild",
                                          "items",
                                          "units",
                                          "loyalty",
                                          "liveEvents",
                                          "heroSpells",
                                          "referral",
                                          "ads",
                                          "treasureHunt",
                                          "scorePools",
                                          "debug",
                                          "gameConfigData",
                                          "quests",
                                          "store",
                                          "leaderboards",
                                          "rewardSchedules",
                                          "experiment",
                                          "cooldownPools",
                                          "buffs"};
    const std::set<std::string> changed = Changed(fresh, synced);
    // Looks for missing changes only. A member that changed without being listed does not fail
    // here; the test for lacking sections compares complete sets instead.
    for (const std::string& key : filled) {
        EXPECT_TRUE(changed.contains(key)) << key << " was not filled: " << MemberOf(synced, key);
    }

    // A restart offline reads the file that the sync wrote.
    bool didCreate = true;
    // didCreate starts as true, so the false expected below must have been set by the loader. It
    // shows that the record was read from the file and not made anew.
    const std::unique_ptr<UserProgressionData> restarted = UserProgressionDataLoader::LoadAndValidate(didCreate);
    ASSERT_NE(restarted, nullptr);
    EXPECT_FALSE(didCreate);
    const JsonValue::Object loaded = Saved(*restarted);
    for (const auto& [key, value] : synced) {
        EXPECT_EQ(MemberOf(loaded, key), ToJson(value)) << key;
    }
    // The loop walks the synced members and would miss one that exists only in the loaded record;
    // equal sizes rule that out.
    EXPECT_EQ(loaded.size(), synced.size());
}

TEST_F(FullStateRoundTrip, AStateThatLacksASectionKeepsOrResetsWhatThatSectionHolds) {
    // Pairs the wire name of the section left out with the saved members expected to differ as a
    // result. An empty set means that the record keeps what the earlier state gave it.
    const struct {
        const char* lacking;
        std::set<std::string> reset;
    } cases[] = {
        {"name", {"hero"}},
        {"inventory", {"items"}},
        {"units", {}},
        // The hero's gear stays; the time stamps that the gear gave the item record go with the inventory.
        {"equipment", {"items"}},
        {"spells", {}},
        {"energy", {}},
        {"inbox", {"inbox"}},
        {"ftue", {"ftue"}},
        {"loyalty", {}},
        {"loot", {"loot"}},
        {"referralState", {}},
        {"ads", {}},
        {"scorePools", {"scorePools"}},
        {"debugData", {"debug"}},
        // Without progress no game-mode section runs; only the hero's guild-boss data is reset.
        {"progress", {"guild"}},
        {"liveEvents", {"liveEvents"}},
        {"rtbf", {"rtbf"}},
        {"guildId", {"guild"}},
        {"clientProperties", {"hero"}},
        {"claimedStartState", {"claimedStartState"}},
        {"gameConfigState", {"gameConfigData"}},
        // Quests, products, leaderboards, reward schedules and experiments are replaced only when they are sent.
        {"quests", {}},
        {"products", {}},
        {"leaderboards", {}},
        {"dynamicRewardSchedules", {}},
        {"experiments", {}},
        // Cooldown pools and buffs are emptied by a state that has none.
        {"cooldownPools", {"cooldownPools"}},
        {"buffs", {"buffs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lacking);
        // All cases share one player, so it is reset first; otherwise a case would start from what
        // the case before it left behind.
        test.player.Reset();
        // Needed before each of the two syncs: a request covers the next check only, and both
        // states differ from the record they meet.
        sync.Debug_SetSkipNextDiscrepancyCheck();
        ASSERT_TRUE(sync.SetProgression(State()));
        // The reference for the comparison is the filled record, not a fresh one, so a section
        // that is kept shows no difference.
        const JsonValue::Object rich = Saved(test.player);

        // The case without gameConfigState logs this error, which would otherwise be unexpected.
        TestLog::AllowErrors("GameConfigState is not set");
        sync.Debug_SetSkipNextDiscrepancyCheck();
        ASSERT_TRUE(sync.SetProgression(State(c.lacking)));
        // Compares whole sets, so a case fails both when a listed member was kept and when an
        // unlisted one was touched. Without guildId, for example, guild must differ and everything
        // else must be as before.
        EXPECT_EQ(Changed(rich, Saved(test.player)), c.reset);
    }
}

}  // namespace
}  // namespace grix
