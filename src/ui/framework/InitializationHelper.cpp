/*
 * Gathers builder functions in one process-wide list and turns that list into a helper's own
 * table, which then sets up components created at run time. A table is a snapshot: a folder has to
 * be added before Init or SetupBuilders runs to be part of it. Each component gets at most one
 * builder call, and a class without an entry is left untouched.
 */
#include "ui/framework/InitializationHelper.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "ui/framework/InitializationBuilders.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// The static is constructed on the first call, so code that registers during static initialisation
// finds the list ready.
std::vector<InitializationBuildersFunction>& FolderBuilders() {
    static std::vector<InitializationBuildersFunction> folders;
    return folders;
}

}  // namespace

void AddInitializationBuilders(InitializationBuildersFunction builders) {
    std::vector<InitializationBuildersFunction>& folders = FolderBuilders();
    if (std::ranges::find(folders, builders) == folders.end()) {
        folders.push_back(builders);
    }
}

void InitializationHelper::Init(MenuSystems& registry, const MenuReference& menuReference, AdsManager* ads) {
    menuSystems = &registry;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    menuSetup = menuReference.menuSetup;
    soundPlayer = menuReference.soundPlayer;
    settings = menuReference.settings;
    adsManager = ads;
    // Comes last because it copies the fields set above into the services that the builders
    // receive.
    SetupBuilders();
}

void InitializationHelper::SetupBuilders() {
    builders.clear();
    // This struct ends with the call, so a builder has to copy the pointers it needs and not keep
    // a reference to it.
    const InitializationServices services{.menuSystems = menuSystems,
                                          .userProgression = userProgression,
                                          .gameConfig = gameConfig,
                                          .universe = universe,
                                          .menuSetup = menuSetup,
                                          .soundPlayer = soundPlayer,
                                          .settings = settings,
                                          .adsManager = adsManager};
    for (const InitializationBuildersFunction folder : FolderBuilders()) {
        for (auto& [type, builder] : folder(services)) {
            // Assignment replaces an earlier entry, so when two folders name the same class the
            // one added later wins.
            builders[type] = std::move(builder);
        }
    }
}

void InitializationHelper::SetupInstance(Component& instance) const {
    // Taken through a reference, typeid yields the object's run-time class, not Component.
    const auto found = builders.find(std::type_index(typeid(instance)));
    if (found != builders.end()) {
        found->second(instance);
    }
}

void InitializationHelper::SetupInstance(engine::Object& instance) {
    if (auto* component = dynamic_cast<Component*>(&instance)) {
        SetupInstance(*component);
        return;
    }
    if (auto* node = dynamic_cast<Node*>(&instance)) {
        for (Component* component : node->GetComponentsInChildren<Component>(true)) {
            SetupInstance(*component);
        }
    }
}

}  // namespace grix
