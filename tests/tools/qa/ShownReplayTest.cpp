/*
 * Checks that showing a battle does not change it. Bots play each boss battle once without views
 * while it is recorded; the recording is then replayed with views, with effects switched off and
 * headless, and the result and the snapshots of each replay are compared with the played battle's.
 * A ContentBattle wires up one run and is used in a fixed order: construct it, call either
 * PlayByBots or Replay, then PlayToEnd once. The fixture prepares the engine and content and lends
 * its camera mover to the runs.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/board/Baseline.h"
#include "battle/board/Board.h"
#include "battle/board/baselines/LinkedToBossBaseline.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/math/GlobalRandom.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

// The headless globals are shared by the whole process, so they are reset afterwards to keep one
// test's state from reaching the next.
const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kTeamPower = 5000;
// Used twice: in the start context of every run, and for the process's random source before the
// bots play.
constexpr int kSeed = 21;
/// Of battle, at 60 ticks a second, for the bots to reach an end.
constexpr int kMaxTicks = 60 * 60 * 15;

// WithViews and WithoutEffects build the same views; the battle itself only asks whether it is
// Headless. The caller must switch the effects off before a WithoutEffects run.
enum class Shown { Headless, WithViews, WithoutEffects };

/// What one run of a battle went through: a snapshot at every start of a turn and at the end, and what it saw happen.
struct RunRecord {
    std::vector<ReplayGameState> snapshots;
    std::shared_ptr<ReplayData> recording;
    // Stays empty when the battle reaches the tick limit undecided.
    std::optional<ResultType> result;
    int skills = 0;
    int buffs = 0;
    bool bossSeen = false;
    bool linkSeen = false;
    bool moveFailed = false;
    bool snapshotsFailed = false;
};

/// One battle of the package's content, played by the simple bot on both sides or replayed from a recording, with
/// the battle's views or without, in the order within a tick of the battle scene.
class ContentBattle : public Tracked {
public:
    /// With `tagBoss`, the boss is tagged as one when it comes in, for a back line that links to it.
    ContentBattle(const Universe& universe, std::shared_ptr<Encounter> encounter, Shown shown, bool tagBoss,
                  GameCameraMover& mover) {
        const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
        logic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, universe,
                                            *globals.gameConfig, *globals.settings);
        auto context =
            std::make_shared<StartEncounterContext>("replayed", kSeed, 11, TimeManager::ServerTimeUtc(),
                                                    std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
        round = std::make_unique<GameRoundValues>(context, std::move(encounter), universe, *globals.userProgressionData,
                                                  *globals.gameConfig);
        round->battleConfig->battleUnlocks.SetAllUnlocked();
        // The commander and the replay manager are handed the bare object, so it has to exist
        // before them and outlive them. A replaying run also gets a fresh one here, apart from the
        // recording it replays.
        record.recording = std::make_shared<ReplayData>();
        commander = std::make_unique<GameCommander>(*logic, record.recording.get());
        replayManager = std::make_unique<ReplayManager>(*commander, *logic, *record.recording);

        GameEvents& events = logic->gameEvents;
        // Subscribed before StartLevel, so that units and turns which the start itself brings are
        // recorded too. The skill and buff counters are attached after it and count from there on.
        events.onGameResultDecided2.Subscribe(this,
                                              [this](ResultType decided, ResultReason) { record.result = decided; });
        events.onStartTurn.Subscribe(this, [this](Side, int, int) { Snapshot(); });
        events.onUnitSpawned.Subscribe(this, [this](Unit& unit) { units.push_back(&unit); });
        if (tagBoss) {
            events.onUnitSpawnedAndInitialized.Subscribe(this, [](Unit& unit) {
                if (IsBoss(unit)) {
                    unit.AddTag(UnitTags::Boss);
                }
            });
        }
        if (shown != Shown::Headless) {
            views = std::make_unique<GameViews>(
                Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")), *logic, nullptr, nullptr,
                mover, universe, *globals.tweakValues, *globals.gameConfig);
            views->SetGameRoundValues(*round);
        }
        logic->StartLevel(round->battleConfig, round->battleProgressionData);
        logic->skillHelper->onSkillCreated.Subscribe(this, [this] { ++record.skills; });
        logic->skillHelper->onBuffCreated.Subscribe(this, [this] { ++record.buffs; });
        replayManager->OnStartLevel(*round, true, false, {}, {});
        if (views) {
            views->OnStartLevel(nullptr, 0, nullptr);
        }
    }

    // Users go before what they use: the bots refer to the commander and the logic, and the views
    // and the replay manager refer to the logic, which is therefore destroyed last.
    ~ContentBattle() {
        bots.clear();
        if (views) {
            views->Destroy();
        }
        views.reset();
        replayManager->Destroy();
        logic->Destroy();
    }

    void PlayByBots() {
        for (const Side side : {Side::Player, Side::Enemy}) {
            auto& manager = bots.emplace_back(std::make_unique<BotManager>(*commander, *logic));
            manager->StartBot(std::make_unique<TestBot>(logic->GetBoard(side), logic->GetMatcher(), *logic), side);
        }
    }

    // No bots are started for a replay, so the bot loop in Tick has nothing to run and the moves
    // come from the replay manager.
    void Replay(std::shared_ptr<ReplayData> recording) { replayManager->StartReplay(std::move(recording)); }

    // Stops after the tick in which a result is decided, or after 54000 ticks, which is 15 minutes
    // of battle. The closing snapshot comes on top of those taken at turn starts: 12 turns give 13
    // snapshots. A second call would add another one, so call it once per battle.
    RunRecord PlayToEnd() {
        for (int tick = 0; tick < kMaxTicks && !record.result; ++tick) {
            Tick();
        }
        Snapshot();
        record.moveFailed = replayManager->DidMoveFail();
        record.snapshotsFailed = replayManager->DidSnapshotsFail();
        return record;
    }

private:
    static bool IsBoss(const Unit& unit) { return unit.type != nullptr && unit.type->data.id.starts_with("unit_boss"); }

    // The order is part of what is tested: the moves of the replay manager or the bots fall
    // between the logic's update and its post-update, and the views see the finished tick. The
    // engine steps a fixed sixtieth of a second, with or without views, so the machine's speed
    // does not enter into it.
    void Tick() {
        logic->FixedUpdate();
        replayManager->FixedUpdate();
        for (const std::unique_ptr<BotManager>& bot : bots) {
            bot->FixedUpdate();
        }
        logic->PostFixedUpdate();
        if (views) {
            views->FixedUpdate();
            views->Update();
        }
        engine::FrameLoop::Step(1.0f / 60);
        Observe();
    }

    // The flags stay set once seen. Units are asked again at every tick rather than when they
    // spawn, so one whose type is filled in later still counts. The links are read after the tick,
    // so one made and dropped within a single tick is not noticed.
    void Observe() {
        for (const Unit* unit : units) {
            record.bossSeen = record.bossSeen || IsBoss(*unit);
        }
        if (const Baseline* baseline = logic->GetBoard(Side::Enemy).baseline.get()) {
            record.linkSeen = record.linkSeen || !const_cast<Baseline&>(*baseline).GetLinkedUnits().empty();
        }
    }

    void Snapshot() { record.snapshots.push_back(ReplayData::MakeSnapshot(*logic)); }

    // Declared ahead of the members that refer to it: members are destroyed in reverse order, so
    // the logic object outlasts them.
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameRoundValues> round;
    std::unique_ptr<GameCommander> commander;
    std::unique_ptr<ReplayManager> replayManager;
    std::unique_ptr<GameViews> views;
    std::vector<std::unique_ptr<BotManager>> bots;
    std::vector<const Unit*> units;
    RunRecord record;
};

class ShownReplay : public testing::Test {
protected:
    ShownReplay() {
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        Localization::LoadBuiltIn();
        engine::Display::OpenOffscreen();
        // The mover needs a camera, which can only be made in the constructor's body, hence the
        // optional filled in here. Headless runs receive the mover too but leave it unused.
        cameraNode = &Node::Create("Camera");
        mover.emplace(&cameraNode->AddComponent<engine::Camera>(), Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1),
                      Vector3(0, 45, -28));
        // A search that finds nothing ends the turn.
        TestLog::AllowErrors("no possible moves");
    }

    // Finds the level's location, then walks its encounters to the first one that names the level,
    // skipping empty entries. Gives null when either search fails, which the test checks before it
    // goes on.
    std::shared_ptr<Encounter> EncounterOf(const std::string& levelId) const {
        const GameConfig& content = *HeadlessGlobals::GetHeadless().gameConfig;
        const LocationConfig* location = content.GetDevLocationFromLevel(levelId);
        if (location == nullptr) {
            return nullptr;
        }
        for (int index = 0; index < location->GetNumEncounters(); ++index) {
            const std::shared_ptr<const EncounterConfig> config = location->GetEncounterInData(index);
            if (config != nullptr && config->levelId == levelId) {
                return GameModeEncounters::MakeAt(*location, index, kTeamPower, content).encounter;
            }
        }
        return nullptr;
    }

    // A null recording means that bots play. The battle is torn down on return, but the returned
    // record shares ownership of its recording, so later runs can replay it.
    RunRecord Run(const Universe& universe, const std::shared_ptr<Encounter>& encounter, Shown shown, bool linked,
                  const std::shared_ptr<ReplayData>& recording) {
        ContentBattle battle(universe, encounter, shown, linked, *mover);
        if (recording) {
            battle.Replay(recording);
        } else {
            battle.PlayByBots();
        }
        return battle.PlayToEnd();
    }

    Node* cameraNode = nullptr;
    std::optional<GameCameraMover> mover;
};

TEST_F(ShownReplay, ABossBattleWithSkillsBuffsAndLinksIsTheSameWithViewsWithoutEffectsAndHeadless) {
    // Outlives the loop's level copies, which point at it.
    LinkedToBossBaselineDefinition linkedToBoss;
    const struct {
        const char* levelId;
        bool linked;
    } cases[] = {{"dev_boss_deep_kraken", false}, {"dev_boss_heart_eater", false}, {"dev_boss_forge_giant", true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelId);
        std::shared_ptr<Encounter> encounter = EncounterOf(c.levelId);
        ASSERT_NE(encounter, nullptr);
        // The back line that draws a link to the boss, on a copy of the level. The sample's bosses carry no tag, so
        // the battle gives it to them, the same in every run.
        Universe universe = *HeadlessGlobals::GetHeadless().universe;
        std::optional<Level> level;
        if (c.linked) {
            level.emplace(Required(encounter->level));
            // Gives the copy an id that differs from the original's. The copy is registered in
            // this case's own universe, so the shared one is left as it was, and the encounter is
            // redirected before any run reads it.
            level->data.id += "_linked";
            level->enemyBaseline = &linkedToBoss;
            universe.levels.push_back(&*level);
            encounter->level = &*level;
        }

        // The bots draw from the process's random source: seeded, the battle they play is the same every run.
        GlobalRandom::Initialize(kSeed);
        const RunRecord played = Run(universe, encounter, Shown::Headless, c.linked, nullptr);
        ASSERT_TRUE(played.result.has_value()) << "the bots ended the battle";
        // These checks keep the comparison meaningful: a battle without skills, buffs or a boss
        // could match in every replay and prove little. The link is checked both ways, expected in
        // the third case and ruled out in the first two.
        EXPECT_GT(played.skills, 0);
        EXPECT_GT(played.buffs, 0);
        EXPECT_TRUE(played.bossSeen);
        EXPECT_EQ(played.linkSeen, c.linked);

        std::vector<RunRecord> replays;
        // The random source is not seeded again, so a replay starts from whatever state the
        // earlier runs left and can match only if its course does not hang on that source.
        replays.push_back(Run(universe, encounter, Shown::WithViews, c.linked, played.recording));
        Settings settings;
        settings.SetFeatureToggle(Settings::FeatureToggle::DisableEffects, true);
        settings.UpdateCachedSettings();
        // Effects are switched off in two separate places, and both are undone after the run: the
        // pointer must not outlast the local settings, and the next case's first replay needs its
        // effects back.
        EffectsPlayer::settings = &settings;
        RenderUtil::disableEffects = true;
        replays.push_back(Run(universe, encounter, Shown::WithoutEffects, c.linked, played.recording));
        EffectsPlayer::settings = nullptr;
        RenderUtil::disableEffects = false;
        // Helps to place a failure: if this replay differs too, the recording does not reproduce
        // the battle; if only the earlier ones do, the views have influenced the logic.
        replays.push_back(Run(universe, encounter, Shown::Headless, c.linked, played.recording));

        for (size_t run = 0; run < replays.size(); ++run) {
            SCOPED_TRACE(run == 0 ? "with views" : run == 1 ? "without effects" : "headless");
            const RunRecord& replayed = replays[run];
            EXPECT_FALSE(replayed.moveFailed);
            EXPECT_FALSE(replayed.snapshotsFailed);
            EXPECT_EQ(replayed.result, played.result);
            // Must hold before the loop, which indexes both lists by the played battle's length.
            // The first index that differs tells at which turn the runs parted.
            ASSERT_EQ(replayed.snapshots.size(), played.snapshots.size());
            for (size_t i = 0; i < played.snapshots.size(); ++i) {
                EXPECT_TRUE(ReplayData::CompareSnapshots(played.snapshots[i], replayed.snapshots[i]))
                    << "snapshot " << i;
            }
        }
    }
}

}  // namespace
}  // namespace grix
