/*
 * Turns scene names into paths through a list that is loaded on first use, loads the bundle a
 * scene needs and starts the scene. SceneLoaderUtil builds on this to keep one additive scene at a
 * time: LoadScene stores a request, StartLoad makes it the running load, and OnLoaded marks it as
 * loaded and starts a request that came in meanwhile. LoadAllScenes skips the list and gives its
 * entries straight to the engine.
 */
#include "core/engine/SceneLoader.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "engine/assets/Assets.h"
#include "engine/device/StatusBar.h"
#include "engine/scene/ComponentTypes.h"

namespace grix {

void SceneList::SceneListEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, path, assetBundleName);
}

void SceneList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scenes);
}

namespace SceneLoader {
namespace {

struct LoadedList {
    const SceneList* scenes = nullptr;
    bool inited = false;
};

LoadedList& List() {
    static LoadedList list;
    return list;
}

/// Loaded once per run; a missing list is not looked for again.
const SceneList* Scenes() {
    LoadedList& list = List();
    if (!list.inited) {
        list.inited = true;
        list.scenes = engine::Resources::Load<SceneList>(SceneList::kResourceName);
        if (list.scenes == nullptr) {
            GrixLogger::LogError("Could not load scenes list");
        }
    }
    return list.scenes;
}

/// Null without a list, and with a logged error for a scene that the list lacks.
const SceneList::SceneListEntry* FindEntry(std::string_view sceneName) {
    const SceneList* scenes = Scenes();
    if (scenes == nullptr) {
        return nullptr;
    }
    for (const SceneList::SceneListEntry& entry : scenes->scenes) {
        // The first entry wins when a name occurs twice.
        if (entry.name == sceneName) {
            return &entry;
        }
    }
    GrixLogger::LogError("Scene \"{}\" not found in scenes list", sceneName);
    return nullptr;
}

}  // namespace

std::string GetScenePath(std::string_view sceneName, const std::string& assetBundleGroup) {
    const SceneList::SceneListEntry* entry = FindEntry(sceneName);
    if (entry == nullptr) {
        // Without an entry the name itself serves as the path, and no bundle is loaded.
        return std::string(sceneName);
    }
    if (entry->IsInBundle()) {
        // Asking for a path has this side effect: the bundle is loaded before the path is
        // returned, so the scene can be found when the engine is given it.
        GrixAssets::LoadAssetBundle(entry->assetBundleName, assetBundleGroup);
    }
    return entry->path;
}

std::string GetSceneAssetBundle(std::string_view sceneName) {
    const SceneList::SceneListEntry* entry = FindEntry(sceneName);
    return entry != nullptr ? entry->assetBundleName : std::string();
}

void LoadScene(std::string_view sceneName, const std::string& assetBundleGroup) {
    const std::string path = GetScenePath(sceneName, assetBundleGroup);
    GrixLogger::LogDebug(LogCategory::Loading, "Loading scene \"{}\" with path \"{}\"", sceneName, path);
    engine::SceneLoading::LoadNow(path, engine::LoadSceneMode::Single);
}

std::shared_ptr<engine::SceneLoad> LoadSceneAsync(std::string_view sceneName, engine::LoadSceneMode loadSceneMode,
                                                  const std::string& assetBundleGroup) {
    const std::string path = GetScenePath(sceneName, assetBundleGroup);
    GrixLogger::LogDebug(LogCategory::Loading, "Async Loading scene \"{}\" with path \"{}\"", sceneName, path);
    return engine::SceneLoading::Load(path, loadSceneMode);
}

void Reset() {
    // Clears the flag along with the pointer, so the next lookup loads the list again.
    List() = {};
}

}  // namespace SceneLoader

void SceneLoaderUtil::LoadScene(std::string scenePath, std::function<void()> onLoadDone) {
    // There is room for one waiting request, and a newer one replaces it together with its
    // callback. If B and then C are asked for while A loads, C follows A and B is not started.
    pendingScenePath = std::move(scenePath);
    pendingLoadDone = std::move(onLoadDone);
    hasPending = true;
    if (!isLoading) {
        StartLoad();
    }
}

void SceneLoaderUtil::StartLoad() {
    // The request is taken out whole before anything else happens, leaving the slot free for the
    // next one. Moved-from members have no certain value, hence the explicit clearing.
    const std::string path = std::move(pendingScenePath);
    std::function<void()> onLoadDone = std::move(pendingLoadDone);
    pendingScenePath.clear();
    pendingLoadDone = nullptr;
    hasPending = false;
    // A scene that is already loaded stays in place instead of being unloaded and loaded again.
    if (path == loadedScenePath) {
        return;
    }

    UnloadScene();
    // Set before the load begins, so that a request made from here on waits for OnLoaded.
    isLoading = true;
    runningLoadDone = std::move(onLoadDone);
    load = SceneLoader::LoadSceneAsync(path, engine::LoadSceneMode::Additive, kBundleGroup);
    load->SetActivationAllowed(true);
    // Has to be set before subscribing, because OnLoaded takes the loaded path from it.
    loadingScenePath = path;
    load->onCompleted.Subscribe(this, &SceneLoaderUtil::OnLoaded);
}

void SceneLoaderUtil::OnLoaded() {
    // Cleared before the callback runs, so a callback that asks for another scene starts it
    // directly. StartLoad then clears hasPending, and the check at the end does not start a second
    // load.
    isLoading = false;
    load = nullptr;
    loadedScenePath = std::move(loadingScenePath);
    loadingScenePath.clear();
    // Moved to a local because the callback may start a load that assigns runningLoadDone anew
    // while this function is still being called.
    std::function<void()> onLoadDone = std::move(runningLoadDone);
    runningLoadDone = nullptr;
    if (onLoadDone) {
        onLoadDone();
    }
    if (hasPending) {
        StartLoad();
    }
}

void SceneLoaderUtil::UnloadScene() {
    // An empty path means that no scene is loaded, which is also the case while a load is running.
    if (loadedScenePath.empty()) {
        return;
    }
    engine::SceneLoading::Unload(loadedScenePath);
    loadedScenePath.clear();
}

void LoadAllScenes::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scenes);
}

void LoadAllScenes::OnStart() {
    // Each load is started without waiting for the one before, and empty entries are passed over.
    for (const std::string& scene : scenes) {
        if (!scene.empty()) {
            engine::SceneLoading::Load(scene, engine::LoadSceneMode::Additive);
        }
    }
}

namespace IosStatusBar {

void ShowStatusBar(bool isShow, bool force) {
    engine::StatusBar::Show(isShow, force);
}

void SetStatusBarStyle(int style) {
    engine::StatusBar::SetStyle(style);
}

void SetStatusBarAnimation(int anim) {
    engine::StatusBar::SetAnimation(anim);
}

}  // namespace IosStatusBar

namespace GrixEditorUtil {

// Does nothing, so calls to it have no effect.
void SetDirty(const engine::Object* /*target*/) {}

}  // namespace GrixEditorUtil

}  // namespace grix
