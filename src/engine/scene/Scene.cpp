/*
 * Keeps the table of scenes and takes each from dormant to loaded to destroyed. A scene's roots
 * are children of a hidden holder node, so switching the holder on or off wakes or silences them
 * together. Create lists a scene in `all`, Activate adds it to `loaded`, and Unload removes it
 * from both before destroying its nodes, because hooks may call back into these functions. The
 * persistent and template scenes are made on first use and stand outside both lists.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "base/Require.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Lifecycle.h"

namespace grix::engine {
namespace {

struct SceneTable {
    std::vector<std::unique_ptr<Scene>> all;
    std::vector<Scene*> loaded;
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templates;
};

// Never destroyed: components left at exit would outlive the statics they use.
SceneTable& GetSceneTable() {
    static SceneTable* const table = std::make_unique<SceneTable>().release();
    return *table;
}

}  // namespace

Scene::Scene(std::string sceneName, std::string scenePath)
    : name(std::move(sceneName)), path(std::move(scenePath)), holder(Node::MakeDetached({})) {
    holder->scene = this;
    // Inactive from the start, so nodes built under it stay dormant until Activate.
    holder->active = false;
}

std::unique_ptr<Scene> Scene::Make(std::string name, std::string path) {
    return std::unique_ptr<Scene>(new Scene(std::move(name), std::move(path)));
}

Scene& Scene::Create(std::string name, std::string path) {
    return *GetSceneTable().all.emplace_back(Make(std::move(name), std::move(path)));
}

Scene& Scene::Active() {
    SceneTable& table = GetSceneTable();
    // Empty at first and after the active scene was unloaded. The scene activated earliest among
    // those still loaded takes over, or a new "Untitled" one if there is none.
    if (table.active == nullptr) {
        if (table.loaded.empty()) {
            Create("Untitled").Activate();
        }
        table.active = table.loaded.front();
    }
    return *table.active;
}

void Scene::SetActive(Scene& scene) {
    Require(std::ranges::count(GetSceneTable().loaded, &scene) > 0, "Only a loaded scene can be the active one");
    GetSceneTable().active = &scene;
}

Scene& Scene::Persistent() {
    std::unique_ptr<Scene>& scene = GetSceneTable().persistent;
    if (scene == nullptr) {
        scene = Make("Persistent", {});
        // Switched on directly, so it raises no onLoaded and does not appear in Loaded.
        scene->holder->SetActive(true);
    }
    return *scene;
}

Scene& Scene::Templates() {
    std::unique_ptr<Scene>& scene = GetSceneTable().templates;
    if (scene == nullptr) {
        scene = Make("Templates", {});
    }
    return *scene;
}

std::vector<Scene*> Scene::Loaded() {
    return GetSceneTable().loaded;
}

std::vector<Scene*> Scene::Live() {
    std::vector<Scene*> scenes = Loaded();
    // Last, so FindComponent prefers a match in a loaded scene to a persistent one.
    scenes.push_back(&Persistent());
    return scenes;
}

Scene* Scene::Find(std::string_view nameOrPath) {
    for (Scene* scene : GetSceneTable().loaded) {
        if (scene->name == nameOrPath || scene->path == nameOrPath) {
            return scene;
        }
    }
    return nullptr;
}

Node& Scene::CreateRoot(std::string rootName) {
    return Node::Create(std::move(rootName), holder.get());
}

void Scene::MoveHere(Node& node) {
    node.SetParent(holder.get());
}

void Scene::Activate(bool alone) {
    // IsLoaded also rules out the persistent scene, whose holder is already active.
    Require(this != &Templates() && !IsLoaded(), "This scene cannot be activated");
    SceneTable& table = GetSceneTable();
    // A copy, since each Unload erases from table.loaded; taken before this scene is added, so it
    // does not unload itself.
    const std::vector<Scene*> others = table.loaded;
    table.loaded.push_back(this);
    if (alone) {
        // Set before the others go, so roots that their destroy hooks make in the active scene
        // land in this one.
        table.active = this;
        for (Scene* other : others) {
            other->Unload();
        }
        frameClock.sceneLoadTime = frameClock.scaledTime;
    }
    holder->SetActive(true);
    onLoaded(*this);
}

void Scene::Unload() {
    SceneTable& table = GetSceneTable();
    const auto place = std::ranges::find(table.all, this, &std::unique_ptr<Scene>::get);
    if (place == table.all.end()) {
        return;
    }
    // Ownership is handed over before the entry is erased, as erasing an owning entry would delete
    // the scene still in use below. With the entry gone, a nested Unload returns early.
    Lifecycle::Retire(std::move(*place));
    table.all.erase(place);
    const bool wasLoaded = std::erase(table.loaded, this) > 0;
    if (table.active == this) {
        table.active = nullptr;
    }

    DestroyRoots();
    holder->SetActive(false);
    if (wasLoaded) {
        onUnloaded(*this);
    }
    MarkDestroyed();
}

void Scene::DestroyRoots() {
    // Until none is left: a destroy hook may make new roots. One that is being destroyed further up the stack leaves
    // by itself.
    const auto isIntact = [](const std::unique_ptr<Node>& root) { return !root->beingDestroyed; };
    while (std::ranges::any_of(holder->children, isIntact)) {
        for (Node* root : Roots()) {
            // Roots gives a list made beforehand; a hook may since have moved a root elsewhere,
            // and that one is spared.
            if (root->parent == holder.get()) {
                root->DestroyNow();
            }
        }
    }
}

void Scene::UnloadAll() {
    SceneTable& table = GetSceneTable();
    // Destroying persistent nodes may create scenes again, hence the outer loop. The persistent
    // scene itself stays.
    do {
        while (!table.all.empty()) {
            table.all.back()->Unload();
        }
        Persistent().DestroyRoots();
    } while (!table.all.empty());
}

}  // namespace grix::engine
