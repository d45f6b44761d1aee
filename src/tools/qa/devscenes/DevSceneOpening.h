#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

/// A developer scene opened by name in place of the game's first scene, over a running client, and how it came up.
/// Some scenes stand and run (the store test, the unit playground); the developer loaders hand over at once to what
/// they start (a battle, the world, the intro), which replaces them: such a scene came up once its successor stands,
/// and a battle once it runs.
struct DevSceneOpening {
    enum class Outcome {
        /// No scene has that name.
        Unknown,
        /// The scene could not be loaded, or it handed over to nothing that came up in time.
        DidNotComeUp,
        /// The scene stands.
        Up,
        /// The scene came up and the scene that it loaded has replaced it.
        HandedOver,
    };

    /// Opens the scene and steps the frames until it stands, or has handed over and its successor stands, or
    /// `limitSeconds` of real time have passed.
    static DevSceneOpening Open(std::string_view scene, float limitSeconds);

    /// The names of the developer scenes of the package, sorted.
    static std::vector<std::string> KnownScenes();

    /// It stands, or it handed over and its successor stands.
    bool CameUp() const { return outcome == Outcome::Up || outcome == Outcome::HandedOver; }
    /// One line for the console.
    std::string Describe() const;

    std::string scene;
    Outcome outcome = Outcome::DidNotComeUp;
    /// The scene that took over, with HandedOver.
    std::string successor;
    /// With HandedOver: the successor is a battle, and it runs.
    bool battleRuns = false;
};

}  // namespace grix
