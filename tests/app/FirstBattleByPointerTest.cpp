#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "base/Tracked.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/board/Board.h"
#include "battle/board/UnitGrid.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/encounters/BattleConfigHelper.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/GameRounds.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"
#include "settings/GlobalGameData.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestSdkClient.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

constexpr const char* kFirstLocation = "world1_ms_0010";
constexpr float kFrame = 1.0f / 60;
/// A person's gestures come at least this far apart, so that two releases on one cell never make a double tap.
constexpr int kFramesBetweenGestures = 30;
constexpr int kDragFrames = 12;
/// Longer than any wait of a battle for the player: an enemy's turn with all its attacks.
constexpr int kMostFramesUntilInput = 60 * 60;
/// The first level allows 26 turns of at most a few actions each.
constexpr int kMostActions = 26 * 8;

/// Plays the player's side of a battle on screen as a person would, with the pointer alone, choosing each action as
/// the battle AI's search would: drags a unit from its column onto another, presses the hero's counter for
/// reinforcements, a spell's button on the HUD, or double-taps a unit to remove it.
class PointerPlayer {
public:
    explicit PointerPlayer(Main& main)
        : main(main),
          logic(Required(main.GetGameLogic())),
          board(logic.GetBoard(Side::Player)),
          camera(BattleCamera()),
          ai(Required(Required(Globals::GetDontCreate()).gameConfig->defaultAiConfig)),
          // One slice, searched at once when asked: the battle stands still while the player thinks.
          bot(ai, board, logic, false, 1) {}

    /// Steps frames until the battle takes the player's input on a board at rest, or is decided.
    bool AwaitTurn(const std::function<bool()>& decided) {
        for (int frame = 0; frame < kMostFramesUntilInput; ++frame) {
            if (decided() || logic.AcceptsUserInput(Side::Player, true)) {
                return true;
            }
            FrameLoop::Step(kFrame);
        }
        return false;
    }

    /// Chooses the next action and gives it with the pointer. Gives the action and whether the battle took it.
    std::pair<GameAction, bool> PlayOneAction() {
        const GameAction action = Think();
        const Taken before = Count();
        switch (action.type) {
            case GameActionType::Select: {
                const GameAction drop = Think();
                Require(drop.type == GameActionType::Drop, "a pick-up is followed by its drop");
                TestInput::Drag(PixelOf(action.target), PixelOf(ColumnCell(drop.target)), kDragFrames);
                break;
            }
            case GameActionType::Reinforce:
                TestInput::Click(PixelOf(ReinforceButton().Position()));
                break;
            case GameActionType::SkillActivate:
                TestInput::Click(SpellButtonCenter(action.value));
                break;
            case GameActionType::Delete:
                TestInput::Click(PixelOf(action.target));
                TestInput::Click(PixelOf(action.target));
                break;
            default:
                ADD_FAILURE() << "the search found no action while moves are left";
                return {action, false};
        }
        FrameLoop::StepFrames(kFramesBetweenGestures);
        const bool taken = Count() != before;
        if (!taken) {
            bot.OnActionRefused(action);
        }
        return {action, taken};
    }

private:
    /// What the battle counts of the player's actions; any change shows that it took one.
    struct Taken {
        int turn = 0;
        int movesUsed = 0;
        int spells = 0;
        int reinforcements = 0;
        bool operator==(const Taken&) const = default;
    };

    Taken Count() const {
        return {logic.GetTurn(), logic.GetMovesUsedThisTurn(), logic.gameStats.numSpells,
                logic.gameStats.numReinforcements};
    }

    /// The search runs at once when it is started; the next calls hand its plan over.
    GameAction Think() {
        while (!bot.StepCalculate()) {
        }
        return bot.GetNextAction().value_or(GameAction());
    }

    /// A drop on a full column aims behind it; the pointer only needs to be over the column.
    Vector2i ColumnCell(Vector2i cell) const { return {cell.x, std::min(cell.y, board.size().y - 1)}; }

    Vector2 PixelOf(Vector2i cell) const {
        const BoardView& view = Required(Required(main.GetGameViews()).GetBoardView(Side::Player));
        return PixelOf(Required(view.GetUnitSlotView(cell).GetSceneNode()).Position());
    }

    Vector2 PixelOf(Vector3 world) const {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    /// The battle scene's camera, through which the input looks at the boards.
    static const engine::Camera& BattleCamera() {
        for (const engine::Camera* camera : engine::Camera::All()) {
            if (camera->GetNode().Name() == "GameCamera") {
                return *camera;
            }
        }
        throw std::runtime_error("the battle scene has its camera");
    }

    static const Node& ReinforceButton() {
        const PlayerBaselineHero& hero = Required(engine::Scene::FindComponent<PlayerBaselineHero>());
        return Required(hero.GetNode().FindDescendant("ReinforceButton"));
    }

    static Vector2 SpellButtonCenter(int slot) {
        const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
        const Node& bar = Required(hud.GetNode().FindDescendant("PlayerSpells"));
        const Node& button = Required(bar.GetComponent<HeroSkillHud>()).GetButtons().at(slot)->GetNode();
        engine::Canvas& canvas = Required(button.GetComponentInParent<engine::Canvas>());
        return ScreenRectOf(button, Required(canvas.FindCamera())).Center();
    }

    Main& main;
    GameLogic& logic;
    Board& board;
    const engine::Camera& camera;
    const AiConfig& ai;
    TwoStepBot bot;
};

/// The battle again from its recording alone, without views, as the replay tools play it.
struct HeadlessReplay {
    explicit HeadlessReplay(std::shared_ptr<ReplayData> recording) {
        const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
        logic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe,
                                            *globals.gameConfig, *globals.settings);
        commander = std::make_unique<GameCommander>(*logic, &replayed);
        replayManager = std::make_unique<ReplayManager>(*commander, *logic, replayed);
        logic->gameEvents.onGameResultDecided2.Subscribe(&life, [this](ResultType decided, ResultReason) {
            result = decided;
            end = ReplayData::MakeSnapshot(*logic);
        });

        const auto encounter = BattleConfigHelper::CreateReplayEncounter(
            *recording, *globals.userProgressionData, *globals.gameConfig, *globals.universe, globals.menuSetup);
        round = GameRoundValues(*recording, encounter, false);
        round.battleConfig = recording->battleConfig->DeepCopy();
        logic->StartLevel(round.battleConfig, round.battleProgressionData);
        replayManager->OnStartLevel(round, true, false, {}, {});
        replayManager->StartReplay(std::move(recording));
        for (int tick = 0; tick < 60 * 60 * 30 && !result; ++tick) {
            logic->FixedUpdate();
            replayManager->FixedUpdate();
            logic->PostFixedUpdate();
        }
    }

    ~HeadlessReplay() {
        replayManager->Destroy();
        logic->Destroy();
    }

    Tracked life;
    ReplayData replayed;
    GameRoundValues round;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
    std::unique_ptr<ReplayManager> replayManager;
    std::optional<ResultType> result;
    std::optional<ReplayGameState> end;
};

/// A new player against the local back end on loopback, in this process, with the clock standing still but for the
/// frames, so that the client and the back end read one time.
class FirstBattleByPointer : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(startOfTest);
        server.Start();
        PrepareClientStartUp(server.Url());
        // The pointer's search runs at once, on the battle's thread, when it is asked.
        GlobalGameData::testMode = true;
    }

    int introTaps = 0;

    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    /// The player's state as the back end keeps it, read from its database.
    PlayerStateDto ServerRecord(const std::string& userId) const {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        return PlayerStates::Load(database, userId);
    }

    bool ServerHasOpenRound(const std::string& userId, const std::string& gameRoundId) const {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        return GameRounds(database, userId).Find(gameRoundId).has_value();
    }

    const DateTime startOfTest = engine::DeviceClock::UtcNow();
    TempFolder folder;
    LocalServer server{{.dataFolder = folder.Path(),
                        .integrityText = GameEvent::IntegrityText(),
                        .packageFolder = ProjectFolders::Build() / "package",
                        .pollLimit = std::chrono::seconds(2)}};
};

TEST_F(FirstBattleByPointer, IsWonByThePointerCompletedAtTheBackEndAndReplayedHeadlessToTheSameEnd) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer(&introTaps)) << "a new player is led through the intro into the first battle";
    Main& main = Required(BattleDriver());
    EXPECT_GE(introTaps, 6) << "each of the intro's dialogs and the chest took a tap";
    GameLogic& logic = Required(main.GetGameLogic());
    ASSERT_EQ(Required(main.GetGameRoundValues().encounter.get()).location->id, kFirstLocation);
    const std::string gameRoundId = Required(main.GetGameRoundValues().startEncounterContext.get()).gameRoundId;
    const Globals& root = Required(Globals::GetDontCreate());
    const std::string userId = root.clientApi->GetLoginUser().userId;
    ASSERT_FALSE(userId.empty()) << "the back end has registered the player";

    // What the battle decided, and the completion as the client queued it to be sent.
    Tracked life;
    std::optional<ResultType> result;
    std::optional<ReplayGameState> end;
    logic.gameEvents.onGameResultDecided2.Subscribe(&life, [&](ResultType decided, ResultReason) {
        result = decided;
        end = ReplayData::MakeSnapshot(logic);
    });
    std::optional<GameEvent> completion;
    logic.gameEvents.onVictory.Subscribe(&life, [&] {
        for (const GameEvent& queued : root.clientApi->GetGameEventQueueProcessor().QueuedEvents()) {
            if (queued.gameEventType == "COMPLETE_LOCATION_3") {
                completion = queued;
            }
        }
    });

    PointerPlayer player(main);
    const auto decided = [&] { return result.has_value(); };
    std::map<GameActionType, int> taken;
    std::map<GameActionType, int> refused;
    for (int action = 0; action < kMostActions && !decided(); ++action) {
        ASSERT_TRUE(player.AwaitTurn(decided)) << "the battle waits for the player again";
        if (decided()) {
            break;
        }
        const auto [played, took] = player.PlayOneAction();
        ++(took ? taken : refused)[played.type];
        if (!took && played.type == GameActionType::SkillActivate) {
            // The search may try the sun spear when no enemy charges, and learns from the refusal.
            EXPECT_EQ(played.value, 0) << "only the sun spear can lack a target";
            EXPECT_FALSE(
                std::ranges::any_of(logic.GetBoard(Side::Enemy).unitGrid.GetAllUnits(), &Unit::IsChargingAttack))
                << "a spell was refused that had something to strike";
        }
    }
    ASSERT_EQ(result, ResultType::Victory) << "the first battle is won with the starting creatures";
    EXPECT_GT(taken[GameActionType::Select], 0);
    EXPECT_EQ(refused[GameActionType::Select], 0) << "every move of the search can be dragged on the board";
    EXPECT_EQ(refused[GameActionType::Reinforce], 0);
    EXPECT_EQ(refused[GameActionType::Delete], 0);

    // The back end completes the location, and its answer reaches the battle.
    const GameEndData& ended = Required(main.GetGameEndData().get());
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return ended.isLootReady; }, 60));
    const PlayerStateDto record = ServerRecord(userId);
    ASSERT_TRUE(record.hero && record.hero->progress);
    const std::vector<LocationPlayerStateDto>& locations = record.hero->progress->locations;
    const auto location =
        std::ranges::find(locations, std::string(kFirstLocation), &LocationPlayerStateDto::locationId);
    ASSERT_NE(location, locations.end());
    ASSERT_FALSE(location->encounters.empty());
    EXPECT_TRUE(location->encounters[0].completed);
    EXPECT_TRUE(location->encounters[0].completedOnce);
    EXPECT_FALSE(ServerHasOpenRound(userId, gameRoundId)) << "the battle's round is closed";

    // The completion reported the round, the win and how long it was played, from when the battle began.
    ASSERT_TRUE(completion.has_value());
    const auto request = FromJson<CompleteEncounterRequestDto>(completion->eventData.text);
    EXPECT_EQ(request.locationId, kFirstLocation);
    EXPECT_EQ(request.gameRoundId, gameRoundId);
    const LevelPlayDataDto& report = Required(request.levelPlayData ? &*request.levelPlayData : nullptr);
    EXPECT_EQ(report.levelEndReason, "WIN");
    EXPECT_EQ(report.secondsPlayed, ended.secondsToPlayMax15Minutes);
    EXPECT_GT(report.secondsPlayed, 0);
    EXPECT_GE(ended.gameStartServerTime, startOfTest);
    const DateTime sentOn = DateTime::FromUnixMilliseconds(std::stoll(completion->createdOn));
    EXPECT_LE(ended.gameStartServerTime, sentOn);
    const double secondsSinceStart = (sentOn - ended.gameStartServerTime).TotalSeconds();
    EXPECT_GE(secondsSinceStart, report.secondsPlayed);
    EXPECT_LT(secondsSinceStart, report.secondsPlayed + 5) << "the victory is sent as soon as it is decided";

    // The recording alone plays the same battle to the same end.
    const auto recording = ReplayManager::LoadReplayJson(*root.gameConfig, Required(root.universe),
                                                         Required(main.GetReplayManager()).GetReplayJson());
    ASSERT_NE(recording, nullptr);
    const HeadlessReplay replay(recording);
    EXPECT_FALSE(replay.replayManager->DidMoveFail());
    EXPECT_FALSE(replay.replayManager->DidSnapshotsFail());
    EXPECT_EQ(replay.result, ResultType::Victory);
    ASSERT_TRUE(end.has_value() && replay.end.has_value());
    EXPECT_TRUE(ReplayData::CompareSnapshots(*end, *replay.end));
}

}  // namespace
}  // namespace grix
