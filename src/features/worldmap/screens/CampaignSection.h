#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class Effects;
class GameConfig;
class GameModesMenuWorldDownloadedContent;
class MenuSystems;
class PageIndicators;
class ScrollRectWithSnap;
struct Universe;
class UserProgression;
class UserProgressionData;

/// The campaign of the game-modes screen: the panel of the normal campaign with the current world's progress, the
/// elite campaign's panel or its lock with the hero level that opens it, a pager between the two with its page dots,
/// and, once for each player, the sequence that shows the elite campaign opening.
class CampaignSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgressionData& progressionData, MenuSystems& menus);
    /// Builds both panels; `onPressed(elite)` opens the normal or the elite map.
    void Setup(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
               const std::string& assetBundleGroup, std::function<void(bool)> onPressed);
    void Clear();
    /// Each frame, by the game-modes screen.
    void UpdatePageIndicators();
    void Focus(bool elite, bool instant);
    void SetEliteUnlocked(bool eliteUnlocked, int unlocksAtHeroLevel);
    /// Plays the elite campaign's opening as soon as nothing stands in its way.
    void UnlockEliteSequence() { unlockSequence = true; }

    bool IsUnlockSequenceRequested() const { return unlockSequence; }
    int NumPageIndicators() const { return numPageIndicators; }

    Ref<GameModesMenuWorldDownloadedContent> worldPanels;
    Ref<GameModesMenuWorldDownloadedContent> worldPanelsElite;
    Ref<ScrollRectWithSnap> scrollRect;
    OptionalRef<PageIndicators> pageIndicators;
    int numElementsPerRow = 1;
    Ref<Node> scrollContent;
    Ref<Node> eliteRoot;
    OptionalRef<Effects> eliteEffects;
    Ref<Node> eliteLockedRoot;
    Ref<engine::Label> eliteLockedText;

private:
    void OnFrame() override;
    engine::Routine PlayUnlockSequence();
    bool FocusedOnElite() const;

    int numPageIndicators = -1;
    bool unlockSequence = false;
    bool initialScrollSetWorkaround = true;
    bool eliteEnabled = true;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    OptionalRef<Node> activeDecorationRoot;
};

}  // namespace grix
