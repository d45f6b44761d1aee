/*
 * Counts a short timer down by frame time, then loads the loader scene once; the done flag keeps
 * later frames from loading again.
 */
#include "app/SplashScreenLoading.h"

#include "base/Archive.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Time.h"

namespace grix {

void SplashScreenLoading::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timer);
}

void SplashScreenLoading::OnFrame() {
    if (done) {
        return;
    }
    if (timer > 0) {
        timer -= engine::Time::Delta();
        return;
    }
    done = true;
    SceneLoader::LoadScene("Loader", "loader");
}

}  // namespace grix
