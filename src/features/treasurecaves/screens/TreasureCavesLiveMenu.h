#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/MultiLevelProgressionModel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class TreasureCavesSet;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;
struct UnitTypeConfig;
struct Universe;

/// The screen of a treasure-caves live event: one panel per cave of the event, first at the bottom, the finds
/// collected since the player last looked counted into the current cave's bar, its rest until the next fight, the
/// time until the event ends, and the next fight. After the last cave the event starts again at the first.
class TreasureCavesLiveMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    static constexpr std::string_view uiTrackingId = "TreasureCavesLiveMenu";
    static constexpr std::string_view assetBundleGroup = "treasure-caves-live-menu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, Settings* settings,
              const MenuSetup& menuSetup, const Universe& universe, const GameConfig& gameConfig);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, std::function<void()> onClose);
    void Back();
    void OnBackButton() { Back(); }
    void OnPlayButton();
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    int GetVisibleItemAmountOnSet() const { return lastSeenCollectableItemAmountOnSet; }
    int GetVisibleEncounterIndex() const { return lastSeenEncounterIndex; }
    int GetVisibleSetIndex() const { return lastSeenEncounterIndex; }
    const std::vector<TreasureCavesSet*>& GetSets() const { return sets; }

    /// The finds to count in since the last look: what the event holds now beyond what was seen, or, once it has
    /// wrapped back to its first cave, what the seen cave and those before it still lacked.
    static int GetUnclaimedItemAmount(int totalNow, int lastSeenTotal, int lastSeenEncounterIndex, int encounterIndex,
                                      int neededUpToLastSeen);

    void CheatSetSet(int setIndex);
    void OnIncreaseGemsButton();
    void OnDecreaseGemsButton();

    Ref<Node> tierRoot;
    Ref<Node> tierBlueprint;
    Ref<Node> setBlueprint;
    /// The id of the unit type whose loot the set panels show as their pot.
    std::string potUnitType;
    Ref<Node> backButton;
    Ref<engine::ScrollView> scrollRect;
    Ref<engine::Label> eventEndsInText;
    OptionalRef<engine::Label> tooltipText;
    Ref<Node> increaseGemsButton;
    Ref<Node> decreaseGemsButton;

protected:
    void OnFrame() override;

private:
    void Populate();
    void Refresh();
    void ClaimCollectedItems();
    LevelProgression GetLevelProgression() const;
    engine::Routine ShowRewardSequence();
    engine::Routine FocusOnCurrentSet();
    std::shared_ptr<LiveEventProgressionData> CurrentEvent() const;
    bool IsCheatMode() const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onClose;
    MultiLevelProgressionModel progressionModel;
    std::vector<TreasureCavesSet*> sets;
    int lastSeenCollectableItemAmountOnSet = -1;
    int lastSeenTotalCollectableItemAmount = -1;
    int lastSeenEncounterIndex = -1;
};

}  // namespace grix
