#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class AudioSource;
class CanvasGroup;
}  // namespace grix::engine

namespace grix {

class LoaderData;

/// The first scene: keeps the screen awake, clears downloaded bundles when the stored clear version asks for it, shows
/// the maker's splash screens one after another with their fades and the jingle, then recompresses the bundles, loads
/// the root bundles and goes on to the loader.
class SplashScreen : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> root;
    OptionalRef<engine::AudioSource> brastovelJingle;
    OptionalRef<Node> startBg;
    OptionalRef<Node> startBgAndroid;
    /// One for each splash screen, shown in this order.
    std::vector<Ref<engine::CanvasGroup>> canvasGroups;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    float idleTime = 1.5f;
    /// The loading screens, of which the splash shows the app-start picture.
    const LoaderData* loaderData = nullptr;
    /// Receives the app-start picture once its bundle has loaded.
    OptionalRef<Node> titleScreenRoot;

    bool IsDone() const { return done; }
    bool IsBundleLoadingDone() const { return bundleLoadingDone; }
    int CurrentScreen() const { return currentScreen; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void End();
    void LoadLoaderOnceItsScreenIsThere();
    void ShowTitleScreen();

    float fade = 0;
    bool soundPlayed = false;
    bool fadingIn = true;
    int currentScreen = 0;
    float idleTimer = 0;
    bool done = false;
    bool bundleLoadingDone = false;
};

}  // namespace grix
