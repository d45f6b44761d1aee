/*
 * Runs one cut scene from start to end: it gives the loaded dialogs to a text player, advances
 * that player at the fixed step and reports back through a callback. The text player's callback, a
 * step that finds the text done and outside callers all meet in EndCutScene, where `playing` lets
 * the first one through.
 */
#include "features/worldmap/screens/CutScene.h"

#include "base/Bind.h"
#include "content/catalogue/CutSceneDialog.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Time.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {

CutScene::CutScene() : cutSceneTextPlayer(std::make_unique<CutSceneTextPlayer>()) {}

// Defined here because the unique_ptr needs the complete CutSceneTextPlayer to delete it.
CutScene::~CutScene() = default;

void CutScene::Describe(Archive& archive) {
    GRIX_FIELDS(archive, dialog, backgroundPlaceholder);
}

void CutScene::StartCutScene(std::function<void()> done, MenuSystems& menus, const MenuSetup& menuSetup,
                             SoundPlayer* sounds, HeroGearManager* gearManager, const std::string& trackingPrefix) {
    onDone = std::move(done);
    soundPlayer = sounds;
    cutSceneTextPlayer->Init(menus, menuSetup, gearManager, Bind(this, &CutScene::EndCutScene));
    const CutSceneDialog* dialogs = dialog.Get();
    cutSceneTextPlayer->SetupDialogs(dialogs != nullptr ? dialogs->dialogs : std::vector<IntroSetup::Dialog>{},
                                     trackingPrefix);
    // Set before the empty check below, since EndCutScene returns at once while this is false and
    // `onDone` would not run.
    playing = true;
    if (soundPlayer != nullptr) {
        soundPlayer->OnWorldCutscene();
    }
    if (dialogs == nullptr || dialogs->dialogs.empty()) {
        // Nothing to read: the cut scene is over at once.
        EndCutScene();
    }
}

void CutScene::OnFixedStep() {
    if (!playing) {
        return;
    }
    cutSceneTextPlayer->FixedUpdate(engine::Time::FixedDelta());
    if (cutSceneTextPlayer->IsDone()) {
        EndCutScene();
    }
}

void CutScene::EndCutScene() {
    if (!playing) {
        return;
    }
    playing = false;
    if (soundPlayer != nullptr) {
        soundPlayer->OnWorldCutsceneDone();
    }
    cutSceneTextPlayer->Close();
    if (BlueprintPlaceholderUtil* background = backgroundPlaceholder.Get()) {
        background->UnloadAssetGroup();
    }
    if (onDone) {
        // Moved out and cleared before the call, so a callback that starts this cut scene again
        // keeps the `onDone` it has just stored.
        std::function<void()> done = std::move(onDone);
        onDone = nullptr;
        done();
    }
}

}  // namespace grix
