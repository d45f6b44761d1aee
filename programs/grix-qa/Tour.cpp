/*
 * Starts a client from the parsed options and then runs one of three plays: FirstTimeTour,
 * TourBattles or, when neither is asked for, ScreenTour. The first-time play begins right after
 * the start, while the other two wait until the map is reached. Each works on the same client, and
 * any result but 0 becomes exit code 1.
 */
#include <string>

#include "ScreenSize.h"
#include "common/Command.h"
#include "sdk/services/IServiceEndpointData.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "tools/qa/screens/TourBattles.h"

namespace grix {
namespace {

/// Plays the game from a fresh data folder by injected pointer events, round after round through every screen that
/// navigation reaches from the map.
class Tour : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--rounds", rounds,
                        "How many times the tour goes through the screens; from 4 on it checks for growth, comparing "
                        "the nodes, textures, subscriptions and live routines after the last round with those after "
                        "the one before it, once that one is two rounds past the last to reach a new screen")
            ->check(CLI::Range(2, 1000))
            ->capture_default_str();
        line.add_option("--depth", depth, "How many screens deep it follows navigation from the map")
            ->check(CLI::Range(1, 10))
            ->capture_default_str();
        line.add_option("--server", server, "The back end, as http://HOST:PORT; without it, a grix-server of its own")
            ->type_name("URL")
            ->check([](const std::string& url) {
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        // At least 2, because TourBattles compares the counts after the last battle with those
        // after the first; with a single battle there would be nothing to compare.
        line.add_option("--battles", battles,
                        "Instead of the screens, play this many battles in a row through the pre-game and post-game "
                        "screens")
            ->check(CLI::Range(2, 1000));
        // TourBattles searches the loaded scenes for an active node of exactly this name and taps
        // it. A name that is not shown on the map is thus found out during the run, as a fault,
        // and not while parsing.
        line.add_option("--location", location, "With --battles: the won place of the map whose battle is played")
            ->capture_default_str();
        // No other spelling passes the check, so Run can test for "fail" alone and take the rest
        // as success.
        line.add_option("--ads", ads,
                        "What the rewarded videos do: succeed (play through and reward) or fail (nothing is granted)")
            ->check(CLI::IsMember({"succeed", "fail"}))
            ->capture_default_str();
        line.add_flag("--first-time", firstTime,
                      "Instead of the screens, play a new player's first steps by taps: the intro, the first "
                      "battle's tutorial, the map's first tutorial and the first boss's intro");
        // This option and the two after it are passed to FirstTimeTour alone, so without
        // --first-time they are parsed but change nothing.
        line.add_option("--worlds", worlds,
                        "With --first-time: go on as the new player through the campaign of this many worlds, by "
                        "taps, the battles by a newcomer's moves, every lesson met followed where it points")
            ->check(CLI::Range(1, 5));
        line.add_option("--shots", shots,
                        "With --worlds: write a picture of the pre-game screen and the battle of each world's first "
                        "place and of each boss into this folder")
            ->type_name("FOLDER");
        line.add_option("--give-up-at", giveUpAt,
                        "With --worlds: give up the first battle at this place on its third turn, by the battle's "
                        "menu with a creature picked up, and play it again as after a loss")
            ->type_name("PLACE");
        // CheckSize goes through ParseSize, as Run does, so a size accepted here also gives Run a
        // value. "540" is refused because it has one side, and "0x960" because its shorter side is
        // not above zero.
        line.add_option("--size", size, "The device's screen in pixels, as WxH, as a phone's or a tablet's")
            ->capture_default_str()
            ->check(CheckSize);
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        // The --first-time flag turns two settings round at once: the first battles are no longer
        // skipped, and cheats are off. For the other two plays both are on.
        QaClient client({.server = server,
                         .startGame = true,
                         .skipFirstBattles = !firstTime,
                         // A new player's road is judged by the back end as a player's is.
                         .cheats = !firstTime,
                         .verbose = verbose,
                         .ads = ads == "fail" ? SimulatedPlatformServices::Fail : SimulatedPlatformServices::Succeed,
                         .screenSize = ParseSize(size)});
        if (!client.Start()) {
            return 1;
        }
        // Asked first, so --first-time wins when --battles is given as well. It also has to come
        // before the wait below, as this play starts with the intro and not on the map.
        if (firstTime) {
            return FirstTimeTour(client, {.worlds = worlds, .shots = shots, .giveUpAt = giveUpAt}).Run() == 0 ? 0 : 1;
        }
        // TourBattles gives up with a fault when the game is not on the map, so this wait must
        // come before it.
        if (!client.WaitForTheMap()) {
            return 1;
        }
        if (battles > 0) {
            // TourBattles returns its number of faults, which is reduced to 0 or 1: where an exit
            // status keeps only eight bits, 256 faults would otherwise read as 0.
            return TourBattles(client, {.battles = battles, .location = location}).Run() == 0 ? 0 : 1;
        }
        return ScreenTour(client, {.rounds = rounds, .maxDepth = depth}).Run() == 0 ? 0 : 1;
    }

private:
    int rounds = 5;
    int depth = 4;
    // Zero means that --battles was not given, which the option's range keeps apart from any value
    // typed.
    int battles = 0;
    // Read from a default-made Options, so that this command and TourBattles share one default
    // place.
    std::string location = TourBattles::Options().location;
    std::string server;
    std::string ads = "succeed";
    bool verbose = false;
    bool firstTime = false;
    int worlds = 0;
    std::string shots;
    std::string giveUpAt;
    std::string size = "540x960";
};

const SubCommand<Tour> tour("tour",
                            "Plays the game from a fresh data folder against the local back end by injected pointer "
                            "events: opens every screen that navigation reaches from the map, uses its main action "
                            "where that is free, and goes back, for a number of rounds, or plays battles in a row "
                            "through the pre-game and post-game screens; fails on an error logged, a button that "
                            "opens nothing, a screen the back key does not leave, and on growth between the second "
                            "and the last round");

}  // namespace
}  // namespace grix
