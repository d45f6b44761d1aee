#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/bounties/logic/BountyProgression.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BountyPortrait;
class CollectionLock;
class GameConfig;
class MenuSetup;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct LiveEventProgressionData;
struct LockConfig;

/// The panel of one crime family on the family overview: its boss's title and portrait, what the family still gives,
/// how many of it are caught, whether it is a preview or playable, and the lane's collection lock over it.
class BountyMobElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const BountyProgression::Group& mob,
               const std::vector<std::shared_ptr<Encounter>>& encounters, std::function<void()> onEnterButton,
               UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
               bool isPreview, bool isChief, const std::string& assetBundleGroup);
    void SetLockState(const LockConfig* lockConfig, bool isLocked, bool isBossCompleted, bool isCompleted,
                      bool canBeUnlocked);
    void OnEnterButton();
    void OnUnlockButton();
    void SetupAsBoss();

    static int GetNumEncounters(const BountyProgression::Group& mob);
    static bool IsEncounterCompleted(const Encounter& encounter, const UserProgressionData& userProgressionData);
    static int GetNumCompletedEncounters(const std::vector<int>* encounterIndices,
                                         const std::vector<std::shared_ptr<Encounter>>& encounters,
                                         const UserProgressionData& userProgressionData);
    static int GetNumCompletedEncounters(const BountyProgression::Group& mob,
                                         const std::vector<std::shared_ptr<Encounter>>& encounters,
                                         const UserProgressionData& userProgressionData);

    Ref<engine::Label> headerText;
    Ref<Node> lockedContent;
    Ref<Node> activeContent;
    Ref<Node> bossCompletedContent;
    Ref<Node> completedContent;
    Ref<Node> collectionLockRoot;
    Ref<Node> collectionLockFade;
    OptionalRef<engine::Button> unlockButtonBlueprint;
    Ref<engine::UiImage> rarityIcon;
    Ref<engine::Label> gemsCollectedText;
    Ref<engine::Label> mobProgressText;
    Ref<Node> lootGrid;
    /// The amounts' template of the loot's icons, when the icons' own would run into their pictures.
    OptionalRef<Node> lootAmountTextBlueprint;
    Ref<BountyPortrait> portrait;
    Ref<Node> lineAnchorTop;
    Ref<Node> lineAnchorBottom;
    OptionalRef<Node> cooldownClockHolder;
    Ref<engine::Button> playButton;
    Ref<engine::Label> playButtonText;
    Ref<Node> PreviewBg;
    Ref<Node> PlayableBg;
    std::vector<Ref<engine::UiImage>> lutImages;
    OptionalRef<engine::Label> debugText;

private:
    UserProgression* userProgression = nullptr;
    engine::Button* unlockButton = nullptr;
    CollectionLock* collectionLock = nullptr;
    std::function<void()> onEnterButton;
    const LockConfig* shownLock = nullptr;
};

}  // namespace grix
