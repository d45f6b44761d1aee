#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class QaClient;
struct ScreenSample;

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

    /// The number of samples that could not be shown, that closed before their picture or that logged an error.
    int Run();

private:
    bool IsChosen(std::string_view name) const;
    /// Empty when it went well, or why not.
    std::string Shoot(const ScreenSample& sample, glm::ivec2 size);
    void CloseAllButTheBase();
    /// Gives the device the back end's player before each sample, so that each sample shows what it sets up itself,
    /// not what an earlier sample set up on the device alone. Empty once the state has arrived, else why not.
    std::string TakeTheBackEndsPlayer();
    /// The connection status's mark of a sync that the sample made is waited out: it belongs to no screen.
    void WaitForTheConnectionMark();
    /// The path of each active node down to a depth below the roots of the loaded scenes.
    static std::set<std::string> WhatShows();
    static void AddWhatShows(const Node& node, const std::string& parentPath, int depth, std::set<std::string>& shown);

    /// The hero as the run starts, which each sample starts from.
    struct StartHero {
        int level = 1;
        int xpOnLevel = 0;
    };

    QaClient& client;
    Options options;
    std::vector<const Node*> base;
    std::optional<StartHero> startHero;
};

}  // namespace grix
