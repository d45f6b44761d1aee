#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/LazyAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class BlueprintPlaceholderUtil;
class CutSceneTextPlayer;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
struct CutSceneDialog;

/// A cut scene between two worlds of the map: a picture of its own with timed dialogs over it, which ends when the
/// player has read the last or skips it.
class CutScene : public Component {
public:
    CutScene();
    ~CutScene() override;

    void Describe(Archive& archive) override;

    /// Plays the dialogs; `onDone` runs once the cut scene has ended. `trackingPrefix` names its dialogs in the funnel.
    void StartCutScene(std::function<void()> onDone, MenuSystems& menus, const MenuSetup& menuSetup,
                       SoundPlayer* sounds, HeroGearManager* gearManager, const std::string& trackingPrefix);
    void EndCutScene();

    bool IsPlaying() const { return playing; }
    CutSceneTextPlayer& GetTextPlayer() const { return *cutSceneTextPlayer; }

    /// Loaded as the cut scene starts, so that the menus' setup, which names the templates, needs no content.
    LazyAsset<CutSceneDialog> dialog;
    /// The picture behind the dialogs, whose asset group goes when the cut scene ends.
    OptionalRef<BlueprintPlaceholderUtil> backgroundPlaceholder;

protected:
    void OnFixedStep() override;

private:
    std::unique_ptr<CutSceneTextPlayer> cutSceneTextPlayer;
    std::function<void()> onDone;
    SoundPlayer* soundPlayer = nullptr;
    bool playing = false;
};

}  // namespace grix
