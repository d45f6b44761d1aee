#include "tools/qa/screens/SampleMapScene.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/engine/SceneLoader.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/Scene.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progression/Loader.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// Game time within which the map's scene and its worlds' grounds have loaded.
constexpr float kMapLoadSeconds = 30;
/// The map's own opening: its camera's flight to the player's step and its markers' first states.
constexpr float kMapSettleSeconds = 1.5f;

}  // namespace

WorldMap& SampleMapScene::Load() {
    SceneLoader::LoadScene("World", std::string(SceneLoaderUtil::kBundleGroup));
    std::vector<std::shared_ptr<engine::SceneLoad>> loads;
    for (const std::string& area : Loader::worldScenes) {
        loads.push_back(
            SceneLoader::LoadSceneAsync(area, engine::LoadSceneMode::Additive, SceneLoaderUtil::kBundleGroup));
    }
    const auto loaded = [&loads] {
        const bool areas =
            std::ranges::all_of(loads, [](const auto& load) { return load == nullptr || load->IsDone(); });
        return areas && engine::Scene::FindComponent<WorldMap>() != nullptr;
    };
    if (!QaClient::StepUntil(loaded, kMapLoadSeconds)) {
        throw std::runtime_error("the map's scenes did not load");
    }
    QaClient::StepSeconds(kMapSettleSeconds);
    // A step won since the map last showed sends the dragon on to the next one first, as on the way back from a battle.
    WorldMap& map = *engine::Scene::FindComponent<WorldMap>();
    QaClient::StepUntil([&map] { return !map.FollowingDragon() && !map.IsShowingCutscene(); }, kMapLoadSeconds);
    QaClient::StepSeconds(kMapSettleSeconds);
    return map;
}

void SampleMapScene::Leave() {
    SceneLoader::LoadScene("Empty", "loader");
    QaClient::StepSeconds(0.1f);
}

}  // namespace grix
