/*
 * Connects the engine's atlas requests to GrixAssets: Init subscribes RequestAtlas, which loads
 * and answers before it returns.
 */
#include "core/assets/AtlasLoader.h"

#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"

namespace grix::AtlasLoader {

void Init() {
    static Tracked subscriber;
    // Any existing subscriber counts, not just this one.
    const bool initialized = engine::SpriteAtlas::onRequested.HasSubscribers();
    if (initialized) {
        return;
    }
    GrixLogger::AddBreadcrumb("AtlasLoader.Init");
    engine::RegisterDataAssets<engine::SpriteAtlas>();
    engine::SpriteAtlas::onRequested.Subscribe(&subscriber, &RequestAtlas);
}

void RequestAtlas(const std::string& tag, const engine::SpriteAtlas::Callback& callback) {
    GrixLogger::LogDebug("Atlas with tag \"{}\" requested!", tag);
    // The tag serves as the asset's name in the bundle. A miss reaches the callback as null.
    callback(GrixAssets::LoadAsset<engine::SpriteAtlas>(RuntimeAssetBundleReference{"atlases", tag},
                                                        GrixAssets::kAlwaysGroup));
}

}  // namespace grix::AtlasLoader
