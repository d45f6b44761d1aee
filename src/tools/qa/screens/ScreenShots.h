#pragma once

#include <filesystem>
#include <string>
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
        /// Only the samples whose name starts so; all when empty.
        std::string only;
    };

    ScreenShots(QaClient& client, Options options);

    /// The number of samples that could not be shown, that closed before their picture or that logged an error.
    int Run();

private:
    /// Empty when it went well, or why not.
    std::string Shoot(const ScreenSample& sample, glm::ivec2 size);
    void CloseAllButTheBase();

    QaClient& client;
    Options options;
    std::vector<const Node*> base;
};

}  // namespace grix
