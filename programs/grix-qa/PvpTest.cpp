#include <string>

#include "battle/flow/GameLogic.h"
#include "common/Command.h"
#include "engine/scene/Node.h"
#include "presentation/battle/Main.h"
#include "progression/Loader.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/devscenes/PvpLoader.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// Before the loader has the duel's scene up.
constexpr float kLoadSeconds = 120;
/// Of game time for the duel's opening turns to run.
constexpr float kPlaySeconds = 10;

/// Starts a duel against a made-up opponent with the PvP test loader, as a developer scene does, without the arena's
/// screens: the opponent mirrors the player's arena line-up, and with --guild-challenge the duel stands between two
/// fortifications. Fails when the duel's battle does not come up or an error is logged.
class PvpTest : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--opponent-level", opponentLevel, "The made-up opponent's player level")
            ->check(CLI::Range(1, 100))
            ->capture_default_str();
        line.add_flag("--guild-challenge", guildChallenge,
                      "A guild-challenge duel, between the content's first defensive and offensive fortifications");
        line.add_option("--defensive-tier", defensiveTier, "With --guild-challenge: the defence's tier index")
            ->check(CLI::Range(0, 20))
            ->capture_default_str();
        line.add_option("--offensive-tier", offensiveTier, "With --guild-challenge: the attack's tier index")
            ->check(CLI::Range(0, 20))
            ->capture_default_str();
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        QaClient client({.startGame = true, .skipFirstBattles = true, .verbose = verbose});
        if (!client.Start() || !client.WaitForTheMap()) {
            return 1;
        }
        Node& holder = Node::Create("PvpLoader");
        holder.MakePersistent();
        PvpLoader& loader = holder.AddComponent<PvpLoader>();
        loader.opponentLevel = opponentLevel;
        loader.mirrorPlayerUnits = true;
        loader.guildChallenge = guildChallenge;
        loader.defensiveFortificationTier = defensiveTier;
        loader.offensiveFortificationTier = offensiveTier;

        const auto battleUp = [] {
            const Node* levelRoot = Node::FindInScenes("LevelRoot");
            const Main* main = levelRoot != nullptr ? levelRoot->GetComponentInChildren<Main>() : nullptr;
            return main != nullptr && main->GetGameLogic() != nullptr && !Loader::IsLoading();
        };
        if (!QaClient::StepUntil(battleUp, kLoadSeconds)) {
            client.Print("FAULT: the duel did not come up{}\n",
                         loader.Started() ? "" : " (the loader never started it)");
            return 1;
        }
        QaClient::StepSeconds(kPlaySeconds);
        const Main& main = *Node::FindInScenes("LevelRoot")->GetComponentInChildren<Main>();
        client.Print("{} duel against a level {} opponent is up: turn {}\n", guildChallenge ? "guild-challenge" : "PvP",
                     opponentLevel, main.GetGameLogic()->GetTurn());
        holder.Destroy();
        return client.ErrorCount() == 0 ? 0 : 1;
    }

private:
    int opponentLevel = 20;
    bool guildChallenge = false;
    int defensiveTier = 0;
    int offensiveTier = 0;
    bool verbose = false;
};

const SubCommand<PvpTest> pvpTest("pvp-test",
                                  "Starts a duel against a made-up opponent that mirrors the player's arena line-up "
                                  "with the PvP test loader, without the arena's screens or the back end, or with "
                                  "--guild-challenge a duel between two fortifications; fails when the duel does not "
                                  "come up or an error is logged");

}  // namespace
}  // namespace grix
