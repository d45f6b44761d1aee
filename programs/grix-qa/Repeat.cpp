/*
 * Starts a client, waits for the map, looks up the first level of one place and has the client's
 * root play it a given number of times, stepping until the repeater says that it no longer plays.
 * Declare binds the options to the fields that Run reads, so parsing comes before Run. The exit
 * code is 1 when the client does not reach the map, the place has no level, the series outlasts
 * its time or an error was logged.
 */
#include <memory>
#include <string>

#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "features/qatools/screens/LiveGameRepeater.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"

namespace grix {
namespace {

/// The longest a battle at eight ticks a step, with its load and teardown, is given.
constexpr float kSecondsPerBattle = 600;

/// Plays one place of the map again and again on screen with the live game repeater: the hard AI plays the player's
/// side at eight logic ticks a step, through the battle scene's load, battle and teardown each time.
class Repeat : public Command {
public:
    void Declare(CLI::App& line) override {
        // The default is taken from the field for the help text, so changing the field's initial
        // value changes both.
        line.add_option("--location", location, "The place of the map whose first battle is played")
            ->capture_default_str();
        line.add_option("--times", times, "How many battles in a row")
            ->check(CLI::Range(1, 1000))
            ->capture_default_str();
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        QaClient client({.startGame = true, .skipFirstBattles = true, .verbose = verbose});
        if (!client.Start() || !client.WaitForTheMap()) {
            return 1;
        }
        Globals& root = client.Root();
        const LocationConfig* place = root.gameConfig->GetLocation(location);
        // An unknown place and a place without a first level both give a null level here, so the
        // one check below covers both and a null place is not dereferenced.
        const Level* level = place != nullptr ? LocationConfigExtension::GetLevelAsset(*place, 0) : nullptr;
        if (level == nullptr) {
            client.Print("No battle at {}\n", location);
            return 1;
        }
        auto encounter = std::make_shared<Encounter>(place, level, 0);
        auto context =
            std::make_shared<StartEncounterContext>("", 0, 0, TimeManager::CurrentClientTimeUtc(),
                                                    std::vector<std::string>(), std::vector<BuffConfig>(), false);

        const ScreenTour::Counts before = ScreenTour::Counts::Now();
        root.StartRepeatedAutoGame(context, encounter, times);
        // The limit is for the series as a whole, not for one battle: with the default of 3 it is
        // 600 * 3 = 1800 seconds, and a slow battle may use up time that a quick one left.
        const bool over = QaClient::StepUntil([&root] { return !root.liveGameRepeater->IsPlaying(); },
                                              kSecondsPerBattle * static_cast<float>(times));
        if (!over) {
            client.Print("FAULT: the series stopped with {} battles left\n", root.liveGameRepeater->TimesLeft());
            return 1;
        }
        // The result of this wait is not used: after 60 seconds the counts are taken even if the
        // map is not back.
        QaClient::StepUntil([] { return QaClient::IsOnTheMap(); }, 60);
        const ScreenTour::Counts after = ScreenTour::Counts::Settled(5);
        client.Print("{} battles at {} played; before: {}, after: {}\n", times, location, before.Describe(),
                     after.Describe());
        // The two counts are printed for the reader and not compared, so at this point the logged
        // errors alone decide.
        return client.ErrorCount() == 0 ? 0 : 1;
    }

private:
    std::string location = "world1_ms_0040";
    int times = 3;
    bool verbose = false;
};

const SubCommand<Repeat> repeat("repeat",
                                "Plays one place of the map again and again on screen with the live game repeater, "
                                "the hard AI on the player's side at eight logic ticks a step, through each battle's "
                                "load and teardown; fails on an error logged or a series that stops");

}  // namespace
}  // namespace grix
