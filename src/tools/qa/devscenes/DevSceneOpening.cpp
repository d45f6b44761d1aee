#include "tools/qa/devscenes/DevSceneOpening.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Tracked.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Package.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/Main.h"
#include "progression/Loader.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr std::string_view kDevScenesFolder = "scenes/dev/";

/// A battle driver stands and its battle has started.
bool BattleRuns() {
    const Main* main = engine::Scene::FindComponent<Main>();
    return main != nullptr && main->GetGameLogic() != nullptr;
}

/// The scene that stands once the hand-over has landed: the loader's queue is idle and a scene other than the opened
/// one has come up last (the battle's own, the world's), a battle once it runs. Empty until then.
std::string Successor(const std::string& openedPath) {
    if (Loader::IsLoading()) {
        return {};
    }
    if (const Main* main = engine::Scene::FindComponent<Main>()) {
        return main->GetGameLogic() != nullptr ? main->GetNode().GetScene().Name() : std::string();
    }
    const std::vector<engine::Scene*> loaded = engine::Scene::Loaded();
    if (loaded.empty() || loaded.back()->Path() == openedPath) {
        return {};
    }
    return loaded.back()->Name();
}

}  // namespace

DevSceneOpening DevSceneOpening::Open(std::string_view scene, float limitSeconds) {
    DevSceneOpening opening;
    opening.scene = std::string(scene);
    const std::string path = engine::SceneLoading::FindPath(scene);
    if (path.empty()) {
        opening.outcome = Outcome::Unknown;
        return opening;
    }

    // A loader's scene can be replaced within the frames that activate it, before its load says that it is done.
    bool cameUp = false;
    Tracked listener;
    engine::Scene::onLoaded.Subscribe(
        &listener, [&cameUp, &path](engine::Scene& loaded) { cameUp = cameUp || loaded.Path() == path; });

    const auto load = engine::SceneLoading::Load(scene);
    const bool settled = QaClient::StepUntil(
        [&] {
            // A hand-over goes through the loader, which asks a new player's start-up questions first.
            QaClient::AnswerStartUpQuestions();
            if (!load->IsDone()) {
                return false;
            }
            if (load->GetScene() != nullptr) {
                return true;
            }
            opening.successor = cameUp ? Successor(path) : std::string();
            return !cameUp || !opening.successor.empty();
        },
        limitSeconds);

    if (!settled || !cameUp) {
        opening.outcome = Outcome::DidNotComeUp;
        opening.successor.clear();
    } else if (load->GetScene() != nullptr) {
        opening.outcome = Outcome::Up;
    } else {
        opening.outcome = Outcome::HandedOver;
        opening.battleRuns = BattleRuns();
    }
    return opening;
}

std::vector<std::string> DevSceneOpening::KnownScenes() {
    std::vector<std::string> names;
    for (const std::string& path : engine::Assets::List(engine::AssetPath::kSceneSuffix)) {
        if (path.starts_with(kDevScenesFolder)) {
            names.emplace_back(engine::AssetPath::Stem(path));
        }
    }
    std::ranges::sort(names);
    return names;
}

std::string DevSceneOpening::Describe() const {
    switch (outcome) {
        case Outcome::Unknown:
            return fmt::format("there is no scene {}; the developer scenes are: {}", scene,
                               fmt::join(KnownScenes(), ", "));
        case Outcome::DidNotComeUp:
            return fmt::format("the scene {} did not come up", scene);
        case Outcome::Up:
            return fmt::format("{} is up", scene);
        case Outcome::HandedOver:
            return fmt::format("{} came up and handed over to {}{}", scene, successor,
                               battleRuns ? ", whose battle runs" : "");
    }
    return {};
}

}  // namespace grix
