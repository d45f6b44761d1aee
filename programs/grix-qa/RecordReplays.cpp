/*
 * Plays a fixed list of battles, bot against bot, and keeps each one's replay as a JSON file. Run
 * makes the output folder and then takes one of two paths: with --intro it records a single battle
 * cut short at a given turn, otherwise it works through the list from AllRecordings, narrowed by
 * --only. Both recorders report back with a string that is empty on success. The exit status is 0
 * only when no recorder gave a problem and the run itself counted no errors.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "base/Json.h"
#include "battle/definitions/IntroSetup.h"
#include "battle/replay/ReplayData.h"
#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/files/Json.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"
#include "tools/headless/ReplayFileCheck.h"

namespace grix {
namespace {

constexpr int kTeamPower = 1500;
// Two minutes, given to TestPlay as the limit of each battle by both recorders.
constexpr int kTimeoutMs = 120000;

/// A battle to record: the file's name and where it is fought.
struct Recording {
    // Serves both as the file's name without ".json" and as the name that --only is compared with,
    // so it must be unique in the list.
    std::string name;
    // Read only when locationId is empty; a recording with a location is found by that and
    // encounterIndex alone.
    GameMode mode{};
    /// Empty for a mode's own location.
    std::string locationId;
    int encounterIndex = 0;
};

/// Each game mode at its own level, and each boss and mini boss of the campaign in the first battle of its place, which
/// its marker starts, and of the proving ground at its level.
std::vector<Recording> AllRecordings() {
    std::vector<Recording> recordings;
    for (const GameMode mode : {GameMode::Campaign, GameMode::Bounties, GameMode::Pvp, GameMode::Crusade,
                                GameMode::GuildBoss, GameMode::HeroChallenge, GameMode::TeamChallenge,
                                GameMode::BossArena, GameMode::DwarvenDwellings, GameMode::TreasureHunt}) {
        // The enumerator's own name goes into the file name, as in mode_Campaign, so renaming an
        // enumerator also renames its replay and what --only must be given.
        recordings.push_back({fmt::format("mode_{}", EnumName(mode)), mode, {}, 0});
    }
    // The last four share one location and differ only in their index there. Reordering that
    // location's encounters would record other battles under these names.
    const struct {
        const char* name;
        const char* locationId;
        int encounterIndex;
    } bosses[] = {
        {"boss_world1", "world1_ms_0060", 0},
        {"boss_world2", "world2_ms_0060", 0},
        {"miniboss_world3", "world3_ms_0030", 0},
        {"boss_world3", "world3_ms_0060", 0},
        {"miniboss_world4", "world4_ms_0030", 0},
        {"boss_draugr", "world4_ms_0060", 0},
        {"miniboss_world5", "world5_ms_0030", 0},
        {"boss_jotar", "world5_ms_0060", 0},
        {"boss_heart_eater", "location_integration_tests", 1},
        {"boss_devourer", "location_integration_tests", 2},
        {"boss_forge_giant", "location_integration_tests", 3},
        {"boss_deep_kraken", "location_integration_tests", 4},
    };
    for (const auto& boss : bosses) {
        recordings.push_back({boss.name, GameMode::Campaign, boss.locationId, boss.encounterIndex});
    }
    return recordings;
}

/// Plays each kept battle anew with the hard bots, at playback's pace and with its snapshots, checks that it replays
/// the same, and writes it to the folder of kept replays.
class RecordReplays : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--out", folder, "The folder of the kept replays")->default_val("tests/replays");
        line.add_option("--intro", introFile,
                        "Records only the intro's battle, up to the player's turn after the dragon's, into this "
                        "replay asset");
        line.add_option("--only", only,
                        "Records only the kept battles of these names (mode_Campaign, boss_world1, ...)");
    }

    int Run() override {
        // The content has to be confirmed before anything below, since gameConfig and universe are
        // dereferenced without a check of their own.
        const HeadlessRun run("record-replays");
        if (!run.HasContent()) {
            return 1;
        }
        const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
        const GameConfig& content = *globals.gameConfig;
        const AiConfig* hard = content.GetAiConfig(BotType::Hard);
        if (hard == nullptr) {
            fmt::print(stderr, "the package has no hard bot\n");
            return 1;
        }
        // With an error code the call reports failure instead of throwing. The code is tested
        // rather than the returned bool, which is also false when the folder already exists.
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            fmt::print(stderr, "cannot make {}: {}\n", folder, failure.message());
            return 1;
        }

        if (!introFile.empty()) {
            const std::string problem = RecordIntro(content, *globals.universe, *hard);
            if (!problem.empty()) {
                fmt::print("failed: {}\n", problem);
            }
            return problem.empty() && run.Errors() == 0 ? 0 : 1;
        }
        std::vector<Recording> recordings = AllRecordings();
        if (!only.empty()) {
            // Names must match whole, not by prefix. An unknown name goes unnoticed as long as
            // another one matches; only an empty list stops the run.
            std::erase_if(recordings, [this](const Recording& recording) {
                return std::ranges::find(only, recording.name) == only.end();
            });
            if (recordings.empty()) {
                fmt::print(stderr, "no kept battle has those names\n");
                return 1;
            }
        }
        int failed = 0;
        for (size_t index = 0; index < recordings.size(); ++index) {
            const Recording& recording = recordings[index];
            fmt::print("[{}/{}] {}\n", index + 1, recordings.size(), recording.name);
            std::fflush(stdout);
            // A failed battle is counted and the loop goes on, so one run shows every problem.
            const std::string problem = Record(recording, content, *globals.universe, *hard);
            if (!problem.empty()) {
                fmt::print("failed: {}\n", problem);
                ++failed;
            }
        }
        // failed grows at most once per recording, so the unsigned subtraction cannot wrap: 22
        // recordings with 3 failures print 19 recorded.
        fmt::print("{} replays: {} recorded, {} failed\n", recordings.size(), recordings.size() - failed, failed);
        return failed == 0 && run.Errors() == 0 ? 0 : 1;
    }

private:
    /// Empty when the battle was recorded and written; otherwise why not.
    std::string Record(const Recording& recording, const GameConfig& content, const Universe& universe,
                       const AiConfig& hard) const {
        // Stays as constructed when the location is unknown, so the one check of the encounter
        // below covers that case as well as a battle that could not be made.
        BotEncounter battle;
        if (recording.locationId.empty()) {
            battle = GameModeEncounters::Make(recording.mode, kTeamPower, content, universe);
        } else if (const LocationConfig* location = content.GetLocation(recording.locationId, false)) {
            battle = GameModeEncounters::MakeAt(*location, recording.encounterIndex, kTeamPower, content);
        }
        if (battle.encounter == nullptr) {
            return "the content has no such battle";
        }

        BotLevelTester tester;
        tester.SetSliceCount(2);
        tester.SetSaveSnapshots(true);
        tester.SetUnderTutorial(true);
        const LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, kTimeoutMs, hard, hard);
        // A replay alone is not enough here: without a result the battle was cut off, and its
        // recording would be incomplete.
        if (result.gameResult == nullptr || result.replay == nullptr) {
            return "the battle did not end";
        }
        const std::filesystem::path file = std::filesystem::path(folder) / (recording.name + ".json");
        if (!Json::SerializeToDiskIgnoreDefaults(file, *result.replay)) {
            return fmt::format("cannot write {}", file.string());
        }
        // What is kept must replay as a reader of the file would.
        const ReplayFileCheck check = ReplayFileCheck::Run(file);
        // Printed whether or not the check passed, so the reason stands above the failure. A file
        // that fails the check is not removed here.
        fmt::print("{}\n", check.Describe());
        return check.Passed() ? std::string() : "it does not replay the same";
    }

    /// The intro plays a battle at the first world's third place, recorded until the turn after the dragon's, which
    /// the intro's own pauses stretch over its dialogs.
    std::string RecordIntro(const GameConfig& content, const Universe& universe, const AiConfig& hard) const {
        const LocationConfig* location = content.GetLocation(kIntroLocation, false);
        if (location == nullptr) {
            return "the content has no intro location";
        }
        BotEncounter battle = GameModeEncounters::MakeAt(*location, 0, kTeamPower, content);
        if (battle.encounter == nullptr) {
            return "the content has no intro battle";
        }
        // Without an intro setup the dragon's turn is taken as 2, which makes the recording stop
        // at the player's turn 3.
        const int dragonTurn = universe.introSetup != nullptr ? universe.introSetup->dragonTriggerTurn : 2;
        BotLevelTester tester;
        tester.SetSliceCount(2);
        tester.SetSaveSnapshots(false);
        tester.SetStopAtPlayerTurn(dragonTurn + 1);
        tester.SetIntro(true);
        const LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, kTimeoutMs, hard, hard);
        // Unlike in Record, a missing game result is no failure, because this battle is meant to
        // stop before its end.
        if (result.replay == nullptr) {
            return "nothing was recorded";
        }
        const std::string replay = Json::SerializeIgnoreDefaults(*result.replay);
        // The replay is embedded as a quoted string, not as a nested object: {"a":1} becomes
        // "{\"a\":1}". The doubled braces are fmt's escape for single ones.
        const std::string asset =
            fmt::format("{{\"$type\": \"ReplayDataAsset\", \"replayJsonData\": {}}}\n", QuoteJson(replay));
        if (!Json::WriteToDisk(introFile, asset)) {
            return fmt::format("cannot write {}", introFile);
        }
        fmt::print("the intro's battle, {} turns, is in {}\n", result.endTurn, introFile);
        return {};
    }

    static constexpr const char* kIntroLocation = "world1_ms_0030";

    std::string folder;
    std::string introFile;
    // Empty means the whole list is recorded; ignored with --intro.
    std::vector<std::string> only;
};

const SubCommand<RecordReplays> recordReplays(
    "record-replays", "Records anew the kept battles of each game mode and each boss, with their snapshots");

}  // namespace
}  // namespace grix
