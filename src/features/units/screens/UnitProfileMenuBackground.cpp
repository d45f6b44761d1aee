// The unit profile's stage around the model: the backdrop scene of the unit's rarity that turns with the model, the
// unit's own sounds, the download offer of a model not yet on the device, and the boost shine of the crystal.

#include <cmath>
#include <string>
#include <vector>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/UnitCardBackgroundConfig.h"
#include "presentation/sound/RuntimeAnimationSounds.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/DownloadUtils.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

// The unit's rarity picks an entry of kBackgroundSceneIndex, and that number picks the path in
// backgroundScenePath. A rarity beyond the table falls back to scene 0. With no unit, or with an
// index past the end of the path list, the result is empty, which LoadBackground takes as nothing
// to load.
std::string UnitProfileMenu::GetSceneRarityPath() const {
    if (unit == nullptr) {
        return {};
    }
    const auto rarity = static_cast<std::size_t>(unit->rarity);
    const int index = rarity < kBackgroundSceneIndex.size() ? kBackgroundSceneIndex[rarity] : 0;
    return index < static_cast<int>(backgroundScenePath.size()) ? backgroundScenePath[static_cast<size_t>(index)]
                                                                : std::string();
}

void UnitProfileMenu::LoadBackground() {
    const std::string path = GetSceneRarityPath();
    if (path.empty()) {
        return;
    }
    // HideMenu switches this group off but leaves the scene loaded, so it has to come on again
    // even when no load follows.
    if (backgroundGroup) {
        backgroundGroup->SetActive(true);
    }
    // With the scene of this path already in place there is nothing to fetch, yet LoadComplete
    // still runs, because the rank shown depends on the current unit and not on the scene. The
    // pointer is tested too, since DiscardUnitBackground clears it.
    if (menuSystems->unitProfileSceneLoader.LoadedScenePath() == path && cardBackgroundConfig != nullptr) {
        LoadComplete();
        return;
    }
    // A request made while another loads replaces it; only the last one's scene stays.
    menuSystems->unitProfileSceneLoader.LoadScene(path, Bind(this, [this] { LoadComplete(); }));
}

// Runs after a finished load and also directly for a scene already there. It looks the
// configuration up afresh each time, and if the scene has none the camera stays null, which turns
// UpdateBackgroundCamera into a no-op.
void UnitProfileMenu::LoadComplete() {
    cardBackgroundConfig = engine::Scene::FindComponent<UnitCardBackgroundConfig>(true);
    backgroundCamera = nullptr;
    if (cardBackgroundConfig == nullptr) {
        return;
    }
    backgroundCamera = cardBackgroundConfig->cameraRotationRoot.Get();
    // A rank of -1 tells the backdrop that the unit is not collected; the progression is asked
    // only for units the player has.
    const int rank = IsUnitCollected() ? userProgression->userProgressionData.units.GetUnitRank(unit) : -1;
    cardBackgroundConfig->Init(rank, backgroundImage.Get());
    // Lines the backdrop up with the model's present turn at once, without waiting for the next
    // turn.
    UpdateBackgroundCamera();
}

// The order matters: the configuration is closed while its scene still exists, then both pointers
// into that scene are dropped and the image lets go of its texture, and the unload comes last.
// After this LoadBackground has to load again, even for the same path.
void UnitProfileMenu::DiscardUnitBackground() {
    if (cardBackgroundConfig != nullptr) {
        cardBackgroundConfig->Close();
    }
    cardBackgroundConfig = nullptr;
    backgroundCamera = nullptr;
    if (backgroundImage) {
        backgroundImage->SetTexture(nullptr);
    }
    if (menuSystems != nullptr) {
        menuSystems->unitProfileSceneLoader.UnloadScene();
    }
}

// Puts the backdrop back to the unit's current rank before hiding it. The scene and the pointers
// into it are kept, so showing a unit with the same scene path needs no new load.
void UnitProfileMenu::HideMenu() {
    if (cardBackgroundConfig != nullptr) {
        const int rank = IsUnitCollected() ? userProgression->userProgressionData.units.GetUnitRank(unit) : -1;
        cardBackgroundConfig->Init(rank, backgroundImage.Get());
    }
    if (backgroundGroup) {
        backgroundGroup->SetActive(false);
    }
}

void UnitProfileMenu::UpdateBackgroundCamera() {
    if (backgroundCamera == nullptr) {
        return;
    }
    // The remainder keeps the sign of the angle, so negative yaws are lifted into the range from 0
    // to 360. A model yaw of -30 becomes 330, and the camera gets 1 - 330 = -329, the same heading
    // as 31: it turns against the model, one degree off.
    float yaw = std::fmod(engine::ToEuler(modelRoot->LocalRotation()).y, 360.0f);
    if (yaw < 0) {
        yaw += 360;
    }
    backgroundCamera->SetLocalRotation(engine::FromEuler(Vector3(0, 1 - yaw, 0)));
}

void UnitProfileMenu::InitRuntimeSounds(const std::string& assetBundleGroup) {
    // Cleared before any check, so that the jingle of the unit shown before does not stay when
    // this one has no sounds or they fail to load.
    rankupJingle = nullptr;
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    if (unitView->GetUnit() == nullptr || asset == nullptr || !asset->runtimeAnimationSounds.HasReference()) {
        return;
    }
    // The sounds arrive later through the callback; until then rankupJingle stays null, and code
    // that plays it must reckon with that.
    GrixAssets::LoadAssetAsync<RuntimeAnimationSounds>(asset->runtimeAnimationSounds, assetBundleGroup,
                                                       Bind(this, [this](RuntimeAnimationSounds* sounds) {
                                                           if (sounds == nullptr) {
                                                               return;
                                                           }
                                                           rankupJingle = sounds->rankupJingle;
                                                           if (soundPlayer != nullptr) {
                                                               soundPlayer->InitUnitRuntimeSoundEvents(sounds);
                                                           }
                                                       }));
}

void UnitProfileMenu::ResetRuntimeSoundEvents() {
    if (unit != nullptr && unitView->GetUnit() != nullptr && soundPlayer != nullptr) {
        soundPlayer->StopPlayingIngameSfx();
    }
}

void UnitProfileMenu::OnDownloadButton() {
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    if (asset == nullptr) {
        return;
    }
    // This one bundle, taken from the Poor blueprint whatever the unit's rarity, merely decides
    // whether there is still something to fetch. The popup is then given the pending bundles of
    // the whole PlayerUnits group.
    const std::string bundle = asset->GetUnitBlueprint(Rarity::Poor).AssetBundleName();
    if (AssetBundleDownloader::GetPendingAssetBundles({bundle}, true).empty()) {
        return;
    }
    std::vector<const ZTAssetBundleInfo*> pending;
    std::vector<const DownloadGroupConfig*> groups;
    DownloadUtils::HasThingsToDownload({DownloadGroupId::PlayerUnits}, pending, groups);
    DownloadPopup* popup = menuSystems->GetDownloadPopup();
    if (popup == nullptr) {
        return;
    }
    // The offer gives way to the loading display after the popup was found. Without a popup the
    // method has already left, and the offer stays on screen for another try.
    if (downloadGroup) {
        downloadGroup->SetActive(false);
    }
    if (loadingGroup) {
        loadingGroup->SetActive(true);
    }
    popup->Show(pending,
                Bind(this,
                     [this] {
                         // The download can end after the player has left the profile, so the
                         // model is created only while the menu is still open.
                         if (IsOpen()) {
                             InstantiateUnit(nullptr);
                         }
                     }),
                groups, LocalizationUtil::GetString("ui/download_content_units"), false, nullptr, true, {});
}

void UnitProfileMenu::PlayCrystalBoostEffect() {
    const BoostedRewardSetup* boost = menuSetup->boostedRewardSetup;
    const Node* blueprint = boost != nullptr ? boost->boostUnitCrystalEffect.Get() : nullptr;
    // A layout without a crystal of its own shows the shine at the model's root instead.
    Node* parent = crystalRoot ? crystalRoot.Get() : modelRoot.Get();
    if (blueprint == nullptr) {
        return;
    }
    Node* effect = EffectPool::Get(blueprint);
    if (effect == nullptr) {
        return;
    }
    effect->SetParent(parent, Keep::Local);
    // A pooled node may still carry the place and size of its last use, so both are taken from the
    // blueprint again after parenting. It is switched on last, once its layer and sorting fit the
    // new parent.
    effect->SetLocalPosition(blueprint->LocalPosition());
    effect->SetLocalScale(blueprint->LocalScale());
    RenderUtil::SetLayerRecursive(*effect, engine::Layers::kUi);
    UIUtils::InheritSortingLayer(*effect, true);
    effect->SetActive(true);
}

}  // namespace grix
