#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"
#include "settings/SettingsData.h"
#include "ui/framework/WorldMenuScreen.h"

namespace grix {

class QaClient;
struct ScreenSample;
class UserProgressionData;

/// Shows each registered screen sample in a running client and saves its picture, one PNG a screen and size, named
/// after the sample and the size ("PreGameMenu_540x960.png").
class ScreenShots {
public:
    struct Options {
        std::filesystem::path outFolder;
        std::vector<glm::ivec2> sizes{{540, 960}, {768, 1024}};
        /// Only the samples whose name starts with one of these prefixes, apart by commas; all when empty.
        std::string only;
    };

    ScreenShots(QaClient& client, Options options);

    /// The number of samples that could not be shown, that closed before their picture, that logged an error or that
    /// started from a player who held other figures than the run's start, whose player held other figures at its
    /// picture than at the first size, or whose picture shows a lesson's panel or a toast misplaced or a text or an
    /// icon cut (`LayoutFaults`).
    int Run();

    /// The figures of the player that screens show and samples may change: the count of each item held, the hero's
    /// level and experience, each unit's rank, who stands in each line-up and the entries of the inbox.
    static std::map<std::string, int64_t> Holdings(const UserProgressionData& player);
    /// Each figure that differs from what was expected, told as "item X 5 where WHEN with 3"; empty when none does.
    static std::string HoldingsDiffer(const std::map<std::string, int64_t>& holdings,
                                      const std::map<std::string, int64_t>& expected, std::string_view when);

private:
    bool IsChosen(std::string_view name) const;
    /// Empty when it went well, or why not.
    std::string Shoot(const ScreenSample& sample, glm::ivec2 size);
    void CloseAllButTheBase();
    /// Keeps the back end's player as the run's set-up left it, which every sample then starts from, and notes what
    /// it holds. Empty when it is kept, else why not.
    std::string KeepTheStartPlayer();
    /// Puts the kept player back on the back end and gives the device its full state, so that each sample shows what
    /// it sets up itself on the run's one player, whatever the samples before it gave, took or unlocked. Empty once the
    /// state has arrived holding what the run started with, else why not.
    std::string StartFromTheKeptPlayer(const std::string& sampleName);
    /// Waits out what the client is sending, with any state that its answers bring, then asks for the full state and
    /// waits for it. Empty once it has arrived, else why not.
    std::string TakeTheBackEndsPlayer();
    /// What the device keeps of its own, beside the player that the back end puts back, and what one sample would
    /// leave for the next: the places played last, where the map's camera starts; the marks that a battle's start and
    /// end leave for the map; the lessons of the campaign's places closed in the run; the quests seen; the quests
    /// claimed by themselves whose toasts have not told of them yet.
    struct DeviceState {
        std::string latestPlayedLocation;
        std::string latestPlayedMainStoryLocation;
        bool startedLatestLocation = false;
        std::vector<int> viewedLocationTutorials;
        /// The screen that the shell's bar lights.
        WorldMenuScreen shellScreen = WorldMenuScreen::Play;
        /// The quests that the player has seen, whose red dots the quest button counts no more.
        OrderedSet<std::string> seenQuests;
    };
    DeviceState TheDevicesState(const UserProgressionData& player) const;
    /// Gives the device its own state as the run started, once the back end's player has arrived. The states of places
    /// that the map keeps from before a battle until it has shown what changed (a battle at the campaign's first step
    /// keeps the first two) are forgotten too: a sample's battle would leave a later sample's map showing a place as
    /// still to win.
    void PutTheDevicesStateBack();
    /// The map shows the players that the back end listed around the player when it was last asked, at most every
    /// half hour: asked for again at the sample's own time and for the run's start player, so that no earlier
    /// sample's progress or clock chooses them.
    std::string AskForThePlayersAround();
    /// Gives the next sample the shell as it first stood: its bar lights the screen it lit as the run started, the top
    /// bar shows no mode's counters and holds back none of its figures for a reward's fly-in, and the hero's looks are
    /// dressed as the back end's player wears them.
    void PutTheShellBack();
    /// Gives the device the settings that the run started with, where a sample changed them: a choice kept on the
    /// device, such as the guild's widened activity, is no part of the player that the back end puts back.
    void PutTheSettingsBack();
    /// Sets the player's game time, on the device and on the back end alike, to where it stood as the sample started
    /// at the first size, so that its countdowns read the same at every size: a developer's time travel, which only
    /// goes forward from the back end's own time, so the first size starts a lead ahead. Empty when set, else why not.
    std::string FixTheClock(const std::string& sampleName);
    /// The developers' time travel of the player, on the device at once and on the back end with the event it sends.
    void SetTheClock(int64_t offsetBySeconds);
    /// Sets the player's time travel back to what the run found, and waits for the back end to have it. Empty when it
    /// has, else why not.
    std::string PutTheClockBack(int64_t offsetBySeconds);
    /// The connection status's mark of a sync that the sample made is waited out: it belongs to no screen.
    void WaitForTheConnectionMark();
    /// What of the lessons' panels and the toasts on screen is cut or misplaced: a panel within the lessons' margin of
    /// the screen's edge or over the HUD's buttons, a toast's text cut short. Empty when nothing is.
    static std::string MisplacedPanels();
    /// The path of each active node down to a depth below the roots of the loaded scenes.
    static std::set<std::string> WhatShows();
    static void AddWhatShows(const Node& node, const std::string& parentPath, int depth, std::set<std::string>& shown);

    QaClient& client;
    Options options;
    std::vector<const Node*> base;
    /// Whether the back end keeps the run's start player; without it, each sample starts from what the samples
    /// before it left.
    bool startKept = false;
    /// What the player holds as the run starts, by figure: see `Holdings`.
    std::map<std::string, int64_t> startHoldings;
    /// The device's settings as the run starts, which every sample starts from.
    SettingsData startSettings;
    /// The device's own state as the run starts, which every sample starts from.
    DeviceState startDeviceState;
    /// What the player held as each sample's picture was taken at the first size, which every other size repeats.
    struct PicturedHoldings {
        glm::ivec2 size{};
        std::map<std::string, int64_t> holdings;
    };
    std::map<std::string, PicturedHoldings, std::less<>> pictured;
    /// The game time at which each sample started at the first size.
    std::map<std::string, DateTime, std::less<>> sampleStarts;
};

}  // namespace grix
