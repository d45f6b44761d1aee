#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/scene/Scene.h"

namespace grix::engine {

enum class LoadSceneMode {
    /// Replaces every loaded scene; persistent nodes stay.
    Single,
    Additive,
};

/// A scene on its way. It is built at the start of the next frame and activated then too, unless activation is held.
class SceneLoad : public std::enable_shared_from_this<SceneLoad> {
public:
    /// The progress of a scene that is built and waits to be activated.
    static constexpr float kReadyProgress = 0.9f;

    SceneLoad(std::string nameOrPath, LoadSceneMode mode) : wanted(std::move(nameOrPath)), loadMode(mode) {}

    float Progress() const;
    /// Also when the scene could not be loaded; the error has been logged then, and there is no scene.
    bool IsDone() const { return isDone; }
    Scene* GetScene() const { return scene; }

    bool IsActivationAllowed() const { return isActivationAllowed; }
    /// A held scene that is let go comes to life at the start of the next frame.
    void SetActivationAllowed(bool allowed);

    /// Takes the next step at the start of the next frame. SceneLoading calls it.
    void Continue();

    Event<> onCompleted;

private:
    void Advance();

    std::string wanted;
    LoadSceneMode loadMode;
    Ref<Scene> scene;
    bool isActivationAllowed = true;
    bool isDone = false;
};

/// A scene is a file "Name.scene.xml" anywhere in assets/, with its root nodes inside <Scene>. It is asked for by that
/// name or by its path.
namespace SceneLoading {

/// Empty when there is no such scene.
std::string FindPath(std::string_view nameOrPath);

/// Safe from a component of a scene that is being replaced, since nothing happens before the next frame.
std::shared_ptr<SceneLoad> Load(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);

/// Loads and activates before it returns. Null, with a logged error, when the scene cannot be loaded.
Scene* LoadNow(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);

/// Unloads the scene at the start of the next frame. False when no such scene is loaded.
bool Unload(std::string_view nameOrPath);

}  // namespace SceneLoading
}  // namespace grix::engine
