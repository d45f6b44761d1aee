#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "engine/assets/Asset.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/Component.h"

namespace grix {

/// Where each scene is and which bundle carries it. There is one, in the built-in resources.
struct SceneList : engine::DataAsset {
    static constexpr std::string_view kResourceName = "SceneList";

    struct SceneListEntry {
        std::string name;
        /// The engine's path of the scene.
        std::string path;
        /// Empty for a scene that the app is built with.
        std::string assetBundleName;

        bool IsInBundle() const { return !assetBundleName.empty(); }

        void Describe(Archive& archive);
    };

    std::vector<SceneListEntry> scenes;

    void Describe(Archive& archive) override;
};

/// Loads a scene by name, after the bundle that carries it. A scene that the list does not know loads by its name, so
/// a scene built into the app loads without a list.
namespace SceneLoader {

/// Loads the scene's bundle into the group first.
std::string GetScenePath(std::string_view sceneName, const std::string& assetBundleGroup);
/// The bundle that carries the scene; empty when none does or the scene is unknown.
std::string GetSceneAssetBundle(std::string_view sceneName);
/// Replaces every scene but the persistent nodes, before it returns.
void LoadScene(std::string_view sceneName, const std::string& assetBundleGroup);
std::shared_ptr<engine::SceneLoad> LoadSceneAsync(std::string_view sceneName, engine::LoadSceneMode loadSceneMode,
                                                  const std::string& assetBundleGroup);

/// Forgets the list, for the end of a test.
void Reset();

}  // namespace SceneLoader

/// Keeps one additional scene loaded for a menu. A request made while another loads waits, and a later one replaces
/// it.
class SceneLoaderUtil : public Tracked {
public:
    static inline const std::string kBundleGroup = "dynamic_scenes";

    /// `onLoadDone` is not called when that scene is loaded already.
    void LoadScene(std::string scenePath, std::function<void()> onLoadDone);
    void UnloadScene();

    bool IsLoading() const { return isLoading; }
    const std::string& LoadedScenePath() const { return loadedScenePath; }

private:
    void StartLoad();
    void OnLoaded();

    std::string pendingScenePath;
    std::function<void()> pendingLoadDone;
    std::string loadingScenePath;
    std::function<void()> runningLoadDone;
    bool hasPending = false;
    bool isLoading = false;
    std::string loadedScenePath;
    std::shared_ptr<engine::SceneLoad> load;
};

/// Adds its scenes, in their order, when it starts.
class LoadAllScenes : public Component {
public:
    std::vector<std::string> scenes;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

/// The status bar of the other mobile platform; this one has nothing to control.
namespace IosStatusBar {
void ShowStatusBar(bool isShow, bool force);
void SetStatusBarStyle(int style);
void SetStatusBarAnimation(int anim);
}  // namespace IosStatusBar

/// Marks an object changed for the development editor, which this app does not have.
namespace GrixEditorUtil {
void SetDirty(const engine::Object* target);
}  // namespace GrixEditorUtil

}  // namespace grix
