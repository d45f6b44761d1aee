#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyElement.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class BountyLineDrawer;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
struct LiveEventProgressionData;
struct Universe;

/// One crime family of a bounty event: the event's name and the time until the family flees, its category and tier,
/// the boss's card over a middle and a bottom row of underlings, and the lines from each card down to the cards it
/// requires, drawn as done once those are caught. Rebuilt by every `Setup`.
class BountyMenuLiveEventContent : public Component {
public:
    static constexpr const char* menuAssetBundleGroup = "bounty-live-menu";

    /// One card of the family with the encounter it shows.
    struct BountyElementWrapper {
        BountyElement* element = nullptr;
        int encounterIndex = -1;
        std::vector<int> unlockedBy;
        bool completed = false;
    };

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const Universe& universe, Settings* settings,
              const MenuSetup& menuSetup, MenuSystems& menuSystems, const GameConfig& gameConfig);
    void Setup(std::shared_ptr<LiveEventProgressionData> liveEvent, const BountyProgression::Group& mob,
               BountyElement::OnPlayCallback onPlay);
    static std::string GetCategoryHeader(BountyProgression::Group::Category category);

    const BountyElementWrapper& GetBoss() const { return bossWrapper; }
    const std::vector<BountyElementWrapper>& GetMiddleElements() const { return middleElements; }
    const std::vector<BountyElementWrapper>& GetBottomElements() const { return bottomElements; }
    bool LinesLayouted() const { return linesLayouted; }

    Ref<Node> timerGroup;
    Ref<engine::Label> timerText;
    Ref<engine::Label> liveEventHeader;
    Ref<engine::Label> mobCategoryText;
    Ref<engine::Label> tierInfoText;
    Ref<BountyElement> bossElement;
    Ref<Node> underlingElementBlueprint;
    Ref<Node> underlingMiddleRow;
    Ref<Node> underlingBottomRow;
    Ref<BountyLineDrawer> lineDrawer;

protected:
    void OnFrame() override;

private:
    void UpdateTime();
    void SetupLines();
    void AddRow(const std::vector<int>& indices, Node& row, std::vector<BountyElementWrapper>& wrappers,
                const std::vector<std::shared_ptr<Encounter>>& encounters, const BountyElement::OnPlayCallback& onPlay);
    std::vector<int> RequiredOf(int encounterIndex) const;

    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<LiveEventProgressionData> activeEvent;
    IntervalScheduler updateTextScheduler{1.0f};
    BountyElementWrapper bossWrapper;
    std::vector<BountyElementWrapper> middleElements;
    std::vector<BountyElementWrapper> bottomElements;
    bool linesLayouted = false;
    int framesSinceSetup = 0;
};

}  // namespace grix
