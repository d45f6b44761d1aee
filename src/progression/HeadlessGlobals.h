#pragma once

#include <memory>
#include <optional>
#include <string>

namespace grix {

class ActiveBuildSettings;
class RedDotCalculator;
class GameConfig;
class MenuSetupBase;
class Settings;
class UserProgressionData;
struct GameLogicConfig;
struct GlobalData;
struct TweakValues;
struct Universe;

/// The models that code which runs with or without the whole client needs: the global data, settings, content,
/// catalogue, player record, build settings and tuning. Built without a client, it loads them itself, with no server,
/// menus or sound.
class HeadlessGlobals {
public:
    /// What a running composition root shares: the headless root then holds these same objects, so that a content
    /// reload of the root is seen at once.
    struct RootModels {
        const GlobalData* globalData = nullptr;
        Settings* settings = nullptr;
        GameConfig* gameConfig = nullptr;
        const Universe* universe = nullptr;
        UserProgressionData* userProgressionData = nullptr;
        const ActiveBuildSettings* activeBuildSettings = nullptr;
        RedDotCalculator* redDotCalculator = nullptr;
        const MenuSetupBase* menuSetup = nullptr;
    };

    /// The shared root, built on first use and again once its global data is gone. A variation other than empty or
    /// "default" overrides the game config with that one.
    static HeadlessGlobals& GetHeadless(const std::optional<std::string>& forceGameConfigVariation = std::nullopt);
    /// Null before Get.
    static HeadlessGlobals* GetHeadlessDontCreate();
    /// Makes the shared root one over the models of a running composition root, in place of any earlier one.
    static HeadlessGlobals& ShareRoot(const RootModels& models);
    /// Drops the shared root, for the end of a test.
    static void Reset();

    HeadlessGlobals(const HeadlessGlobals&) = delete;
    HeadlessGlobals& operator=(const HeadlessGlobals&) = delete;
    ~HeadlessGlobals();

    const GameLogicConfig* gameLogicConfig() const;

    const GlobalData* globalData = nullptr;
    Settings* settings = nullptr;
    GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    const TweakValues* tweakValues = nullptr;
    /// The root's, or one of this root's own without progression facade.
    RedDotCalculator* redDotCalculator = nullptr;
    /// The running client's menu setup; null without views, where no menu setup is loaded.
    const MenuSetupBase* menuSetup = nullptr;

private:
    HeadlessGlobals() = default;
    void Load(const std::optional<std::string>& forceGameConfigVariation);

    std::unique_ptr<Settings> ownSettings;
    std::unique_ptr<GameConfig> ownGameConfig;
    std::unique_ptr<UserProgressionData> ownUserProgressionData;
    std::unique_ptr<RedDotCalculator> ownRedDotCalculator;
};

}  // namespace grix
