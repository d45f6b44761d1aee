/*
 * Turns a scene's name or path into a live scene: finds the file, builds the scene dormant, then
 * activates it. LoadNow does all of this before it returns, while Load hands out a SceneLoad that
 * does it in a posted job. Such a load can rest between building and activating, until
 * SetActivationAllowed posts the step that finishes it.
 */
#include "engine/assets/SceneLoading.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/Jobs.h"

namespace grix::engine {
namespace {

Scene* BuildDormantScene(std::string_view nameOrPath) {
    const std::string path = SceneLoading::FindPath(nameOrPath);
    if (path.empty()) {
        EngineLog::Error(fmt::format("There is no scene {}", nameOrPath));
        return nullptr;
    }

    Scene& scene = Scene::Create(std::string(AssetPath::Stem(path)), path);
    try {
        TemplateBuilder(AssetStore::Get().ReadFile(path)).BuildScene(scene);
        return &scene;
    } catch (const std::exception& error) {
        EngineLog::Error(error.what());
        // The scene exists before its file is read, so a failed build has to unload what was made
        // so far.
        scene.Unload();
        return nullptr;
    }
}

}  // namespace

float SceneLoad::Progress() const {
    if (isDone) {
        return 1;
    }
    return scene ? kReadyProgress : 0;
}

void SceneLoad::SetActivationAllowed(bool allowed) {
    const bool wasAllowed = std::exchange(isActivationAllowed, allowed);
    // Before the scene is built, the step that Load posted is still to come and will see the new
    // flag.
    if (allowed && !wasAllowed && scene) {
        Continue();
    }
}

void SceneLoad::Continue() {
    // The captured pointer keeps the load alive until the job has run, even if the caller drops
    // it.
    Jobs::Post([self = shared_from_this()] { self->Advance(); });
}

void SceneLoad::Advance() {
    // Allowing, forbidding and allowing again before the next frame posts two steps; the second
    // must not activate or announce the scene again.
    if (isDone) {
        return;
    }
    if (!scene) {
        scene = BuildDormantScene(wanted);
    }
    if (scene) {
        if (!isActivationAllowed) {
            return;
        }
        scene->Activate(loadMode == LoadSceneMode::Single);
    }
    isDone = true;
    onCompleted();
}

std::string SceneLoading::FindPath(std::string_view nameOrPath) {
    if (AssetPath::IsScene(nameOrPath)) {
        return Assets::Exists(nameOrPath) ? std::string(nameOrPath) : std::string();
    }
    for (const std::string& path : Assets::List(AssetPath::kSceneSuffix)) {
        // "Shop" finds "ui/Shop.scene.xml", and the first one listed wins if several share the
        // name.
        if (AssetPath::Stem(path) == nameOrPath) {
            return path;
        }
    }
    return {};
}

std::shared_ptr<SceneLoad> SceneLoading::Load(std::string_view nameOrPath, LoadSceneMode mode) {
    const auto load = std::make_shared<SceneLoad>(std::string(nameOrPath), mode);
    load->Continue();
    return load;
}

Scene* SceneLoading::LoadNow(std::string_view nameOrPath, LoadSceneMode mode) {
    const Ref<Scene> scene = BuildDormantScene(nameOrPath);
    if (scene) {
        scene->Activate(mode == LoadSceneMode::Single);
    }
    return scene;
}

bool SceneLoading::Unload(std::string_view nameOrPath) {
    Scene* scene = Scene::Find(nameOrPath);
    if (scene != nullptr) {
        Jobs::Post(Bind(scene, &Scene::Unload));
    }
    return scene != nullptr;
}

}  // namespace grix::engine
