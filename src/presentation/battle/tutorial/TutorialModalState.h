#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "engine/scene/Ref.h"

namespace grix {

class FtueTrackingService;
class GameLogic;
class GameViews;
class HeroGearManager;
class IStringReplaceParameters;
class MenuSetup;
class MenuSystems;
class MoveHint;
class SoundPlayer;
class TutorialContainer;
class TutorialPopup;
struct AiConfig;
class SoundSetup;
struct TweakValues;

/// What the parts of one in-battle tutorial share: where they are shown, what they report to and what they read.
struct TutorialParts {
    TutorialContainer* container = nullptr;
    FtueTrackingService* ftueTrackingService = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const SoundSetup* soundSetup = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const TweakValues* tweakValues = nullptr;
    GameLogic* gameLogic = nullptr;
    GameViews* gameViews = nullptr;
    /// The battle HUD's tutorial container, where the popups go.
    Node* canvas = nullptr;
    const IStringReplaceParameters* textParameters = nullptr;
    const AiConfig* aiConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    /// Where the battle HUD is, whose elements a highlight may name.
    MenuSystems* menuSystems = nullptr;
};

/// One part of an in-battle tutorial: its popup, its optional template, the three markers of the moves it asks for
/// and the unit statuses it enlarges.
class TutorialModalState {
public:
    static constexpr int kMarkers = 3;

    /// `forcedMoves` is the tutorial's own copy of the designed moves, which the markers complete as they show them.
    TutorialModalState(const Tutorial::TutorialPart& part, std::vector<ForcedMove>& forcedMoves,
                       const TutorialParts& parts);
    TutorialModalState(const TutorialModalState&) = delete;
    TutorialModalState& operator=(const TutorialModalState&) = delete;
    ~TutorialModalState();

    void Show(std::function<void()> closeCallback);
    void ShowDelayed();
    void Close();
    void Dismiss();
    void Hide();
    void SetActive(bool isActive);
    void Update();
    void UpdateForcedMove();
    /// None while the part pauses the game, or when no designed move is due at its turn and move.
    const std::vector<ForcedMove*>* GetForcedMoves();
    void OnInvalidMove();
    void Destroy();

    const Tutorial::TutorialPart& Part() const { return tutorialPart; }
    bool IsOpen() const { return open; }
    void SetOpen(bool isOpen) { open = isOpen; }
    bool IsActive() const { return active; }
    bool IsShowingForcedMove() const { return showingForcedMove; }
    bool HasCloseButton() const { return tutorialPart.dialog.closeButton; }
    const std::string& TutorialDialogId() const { return tutorialDialogId; }
    void SetTutorialDialogId(std::string id) { tutorialDialogId = std::move(id); }
    TutorialPopup* Popup() const { return tutorialPopup.Get(); }
    MoveHint& Marker(int index) const { return *moveHints.at(static_cast<size_t>(index)); }
    float ButtonDelay() const { return buttonDelay; }
    /// The name given to the popup's node, for debugging.
    static std::string DebugName(const Tutorial::TutorialPart& part);

private:
    void CreatePopup();
    void ZoomStatuses(bool zoomed);
    /// Puts each highlight that names an element of the HUD (its `anchorToObject`) on that element's middle, where
    /// the HUD's layout has it now.
    void PlaceAnchoredHighlights();

    bool open = true;
    bool active = false;
    const Tutorial::TutorialPart& tutorialPart;
    std::vector<ForcedMove>& forcedMoves;
    TutorialParts parts;
    std::string tutorialDialogId;
    std::function<void()> onClose;
    float buttonDelay = 1;
    OptionalRef<TutorialPopup> tutorialPopup;
    OptionalRef<Node> sceneNode;
    std::array<std::unique_ptr<MoveHint>, kMarkers> moveHints;
    bool showingForcedMove = false;
    std::vector<ForcedMove*> forcedMovesWorker;
    /// The HUD's elements that the highlights name, by highlight, once found.
    std::vector<Ref<Node>> highlightAnchors;
};

}  // namespace grix
