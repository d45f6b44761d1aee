#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class Node;
}  // namespace engine

class BuildSettings;
class GameConfig;
class GameServices;
class IClientAPI;
class PlatformIntegrationTest;
class Settings;
class UserProgression;
class UserProgressionData;
struct Universe;

/// The driver of the integration-test scene: it builds the root suite over the view-less composition root, shows the
/// live status with its three markers, ticks the suites each frame and takes the developer keys (R runs, 1 to 3 switch
/// the back end's environment).
class PlatformMain : public Component {
public:
    PlatformMain();
    ~PlatformMain() override;

    void Describe(Archive& archive) override;

    /// Ignored while a run is going and for an environment that is not configured.
    void SwitchEnvironment(int index);
    /// The status text as the scene shows it.
    std::string BuildStatusText() const;

    Ref<engine::Label> text;
    Ref<engine::Node> spinner;
    Ref<engine::Node> success;
    Ref<engine::Node> fail;
    std::unique_ptr<PlatformIntegrationTest> platformIntegrationTest;
    GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    IClientAPI* clientApi = nullptr;
    Settings* settings = nullptr;
    GameServices* gameServices = nullptr;
    const BuildSettings* buildSettings = nullptr;
    const Universe* universe = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ReadKeys();
};

}  // namespace grix
