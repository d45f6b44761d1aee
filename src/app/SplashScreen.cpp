#include "app/SplashScreen.h"

#include <algorithm>

#include "app/GrixAssetBundles.h"
#include "app/LoaderData.h"
#include "base/Archive.h"
#include "base/Bind.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/SceneLoader.h"
#include "core/logging/GrixLogger.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/ScreenSaver.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "settings/SplashScreenSettings.h"

namespace grix {
namespace {

/// The bundle of the loading screens, loaded first so that the app-start picture shows during the splash.
constexpr std::string_view kLoadingFirstBundle = "startup/loading";
const std::string kLoadingGroup = "loading";

}  // namespace

void SplashScreen::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, brastovelJingle, startBg, startBgAndroid, canvasGroups, fadeInTime, fadeOutTime,
                idleTime, loaderData, titleScreenRoot);
}

void SplashScreen::OnCreate() {
    engine::ScreenSaver::SetKeepAwake(true);
    engine::Application::SetTargetFrameRate(60);
    SplashScreenSettings& splashSettings = SplashScreenSettings::Load();
    if (Node* background = startBgAndroid.Get()) {
        background->SetActive(true);
    }
    if (Node* background = startBg.Get()) {
        background->SetActive(false);
    }
    done = false;
    soundPlayed = false;
    fade = 0;
    fadingIn = true;
    for (const Ref<engine::CanvasGroup>& group : canvasGroups) {
        group->SetAlpha(0);
    }
    Globals::InitLogManager();
    GrixLogger::LogDebug("SplashScreen");
    if (splashSettings.clearBundlesVersion != splashSettings.clearedBundlesVersion) {
        GrixLogger::LogDebug("Clearing all downloaded and optimized bundles");
        AssetBundleManager::DeleteAllDownloadedBundles();
        splashSettings.clearedBundlesVersion = splashSettings.clearBundlesVersion;
        splashSettings.Save();
    } else if (Globals::SettingsSingleton::Get().GetFeatureToggle(FeatureToggle::ClearDlcOnAppStart)) {
        AssetBundleManager::DeleteAllDownloadedBundles();
    }
    GrixAssetBundles::InitAssetBundles(true);
    GrixAssets::LoadAssetBundleAsync(std::string(kLoadingFirstBundle), kLoadingGroup, Bind(this, [this] {
                                         bundleLoadingDone = true;
                                         ShowTitleScreen();
                                     }));
}

void SplashScreen::ShowTitleScreen() {
    if (loaderData == nullptr) {
        return;
    }
    GrixAssets::LoadBlueprintAsync(loaderData->appStartLoadingScreenBlueprintWithoutText, kLoadingGroup,
                                   Bind(this, [this](Node* blueprint) {
                                       if (blueprint != nullptr && titleScreenRoot) {
                                           engine::Instantiate(*blueprint, titleScreenRoot.Get()).SetAsLastSibling();
                                       }
                                   }));
}

void SplashScreen::OnFrame() {
    // The composition root advances the asset loading queue once it exists; until then the splash does, or the root
    // bundles' loads beyond the pipeline's width would wait in the queue for good.
    if (GrixAssets::IsInitialized() && Globals::GetDontCreate() == nullptr) {
        GrixAssets::Update();
    }
    if (done || canvasGroups.empty()) {
        if (!done) {
            End();
        }
        return;
    }
    const float delta = engine::Time::Delta();
    if (idleTimer > 0) {
        if (!soundPlayed) {
            soundPlayed = true;
            if (engine::AudioSource* jingle = brastovelJingle.Get();
                jingle != nullptr && SplashScreenSettings::Load().soundEnabled) {
                jingle->Play();
            }
        }
        idleTimer -= delta;
        return;
    }
    fade += fadingIn ? delta / fadeInTime : -delta / fadeOutTime;
    fade = std::clamp(fade, 0.0f, 1.0f);
    engine::CanvasGroup& group = *canvasGroups[static_cast<size_t>(currentScreen)];
    group.SetAlpha(fade);
    if (fade > 0 && fade < 1) {
        return;
    }
    if (fade >= 1) {
        idleTimer = idleTime;
        if (Node* background = startBg.Get()) {
            background->SetActive(false);
        }
        if (Node* background = startBgAndroid.Get()) {
            background->SetActive(false);
        }
        if (currentScreen == static_cast<int>(canvasGroups.size()) - 1) {
            End();
        } else {
            fadingIn = false;
        }
        return;
    }
    group.GetNode().SetActive(false);
    ++currentScreen;
    canvasGroups[static_cast<size_t>(currentScreen)]->SetAlpha(0);
    fadingIn = true;
}

void SplashScreen::End() {
    done = true;
    GrixLogger::BeginLoad("AssetBundleManager.OptimizeBuiltInBundles()");
    AssetBundleManager::OptimizeBuiltInBundles(Bind(this, [this] {
        GrixLogger::EndLoad("AssetBundleManager.OptimizeBuiltInBundles()");
        GrixLogger::BeginLoad("AssetBundleManager.OptimizeDownloadedBundles()");
        AssetBundleManager::OptimizeDownloadedBundles(Bind(this, [this] {
            GrixLogger::EndLoad("AssetBundleManager.OptimizeDownloadedBundles()");
            GrixAssetBundles::LoadRootAssetBundlesAsync(true,
                                                        Bind(this, &SplashScreen::LoadLoaderOnceItsScreenIsThere));
        }));
    }));
}

void SplashScreen::LoadLoaderOnceItsScreenIsThere() {
    if (loaderData == nullptr) {
        SceneLoader::LoadScene("Loader", "loader");
        return;
    }
    // An aborted load leaves the splash as it is: without its loading screen the loader has nothing to show.
    GrixAssets::LoadBlueprintAsync(loaderData->appStartLoadingScreenBlueprint2, kLoadingGroup,
                                   [](Node*) { SceneLoader::LoadScene("Loader", "loader"); });
}

}  // namespace grix
