#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Node.h"

namespace grix::engine {

/// A set of root nodes that are loaded and unloaded together. Owned by the engine; see SceneLoading.h for loading one.
class Scene final : public Object {
public:
    /// A new empty scene. It is dormant, and not listed, until Activate.
    static Scene& Create(std::string name, std::string path = {});

    /// Where new root nodes go. There always is one.
    static Scene& Active();
    static void SetActive(Scene& scene);
    /// The nodes that survive scene changes.
    static Scene& Persistent();
    /// The loaded templates; never activated.
    static Scene& Templates();

    /// The activated scenes in order of activation, without the persistent one.
    static std::vector<Scene*> Loaded();
    /// An activated scene by name or by path.
    static Scene* Find(std::string_view nameOrPath);

    static inline StaticEvent<Scene&> onLoaded;
    static inline StaticEvent<Scene&> onUnloaded;

    const std::string& Name() const override { return name; }
    const std::string& Path() const { return path; }
    bool IsLoaded() const { return holder->activeInHierarchy; }

    std::vector<Node*> Roots() const { return holder->Children(); }
    Node& CreateRoot(std::string rootName);
    /// Makes the node a root of this scene, keeping its world placement.
    void MoveHere(Node& node);

    /// Brings the nodes to life. With `alone`, every other loaded scene is unloaded first and this one becomes the
    /// active scene.
    void Activate(bool alone = false);
    /// Destroys the scene and its nodes at once.
    void Unload();

    /// The components of that class or interface in the loaded scenes and among the persistent nodes. Slow.
    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false) {
        std::vector<T*> found;
        for (Scene* scene : Live()) {
            const std::vector<T*> inScene = scene->holder->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), inScene.begin(), inScene.end());
        }
        return found;
    }

    template <class T>
    static T* FindComponent(bool includeInactive = false) {
        const std::vector<T*> found = FindComponents<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    /// Unloads every scene, dormant ones too, and destroys the persistent nodes.
    static void UnloadAll();

private:
    friend class Node;
    friend class Cloner;

    Scene(std::string sceneName, std::string scenePath);
    static std::unique_ptr<Scene> Make(std::string name, std::string path);
    static std::vector<Scene*> Live();
    void DestroyRoots();

    std::string name;
    std::string path;
    std::unique_ptr<Node> holder;
};

}  // namespace grix::engine
