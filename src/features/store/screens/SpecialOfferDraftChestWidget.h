#pragma once

#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/widgets/rewards/RewardVisualConfig.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSetup;

/// The choices of a draft chest, one column at a time: its items with the top prize marked, a header that counts the
/// columns, and arrows that page through them. It pages by itself every 2 s unless the player paged within the last
/// 10 s.
class SpecialOfferDraftChestWidget : public Component {
public:
    static constexpr float kAutoSwitchSeconds = 2;
    static constexpr float kPauseSeconds = 10;

    void Describe(Archive& archive) override;

    void Setup(const std::vector<DraftColumn>& drafts, bool autoScroll, bool itemGrid, const MenuSetup& menuSetup,
               const std::string& assetBundleGroup);
    bool IsMultiDraft() const { return drafts.size() > 1; }
    int CurrentDraft() const { return currentDraft; }
    bool IsInSequence() const { return inSequence; }
    bool IsInterrupted() const { return interupted; }
    const std::string& HeaderText() const;

    void OnLeftButton();
    void OnRightButton();

    Ref<Node> itemsRoot;
    OptionalRef<Node> itemsGridRoot;
    OptionalRef<engine::Label> draftsText;
    OptionalRef<Node> multiDraftContent;
    float scaleDuration = 0.25f;
    float scaleDelay = 0.1f;
    engine::Curve scaleOutCurve;
    engine::Curve scaleInCurve;

protected:
    void OnFrame() override;

private:
    void SetDraft(int index);
    void Populate(int index);
    void Switch(int index);
    Routine SwitchSequence(bool skipScaleOut);
    Routine ScaleChildren(float to, engine::Curve curve);
    Node& Root() const;

    std::vector<DraftColumn> drafts;
    bool autoScroll = false;
    int currentDraft = 0;
    bool useGrid = false;
    bool inSequence = false;
    bool interupted = false;
    IntervalScheduler autoSwitchScheduler{kAutoSwitchSeconds};
    IntervalScheduler pauseScheduler{kPauseSeconds};
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    std::string headerText;
};

}  // namespace grix
