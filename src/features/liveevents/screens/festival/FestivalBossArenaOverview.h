#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class BoostedCreatureWidget;
class FestivalBossArenaOverviewElement;
class PanelSection;
class SubsectionScroller;
struct FestivalBossArenaPhaseViewData;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

/// One world of a festival phase in the boss arena: a ladder of four boss cards, the big boss on top. A battle
/// launched from a card is remembered, and when the player is back the page replays what it changed, one step at a
/// time under the view semaphore: the boss's score, the festival score and place, the reward popups, the boss's next
/// rarity and bonus levels, the next boss's unlock and the chest popup.
class FestivalBossArenaOverviewMenu : public Component {
public:
    static constexpr const char* assetBundleGroup = "FestivalBossArenaOverviewMenu";
    static constexpr int kElements = 4;
    static constexpr float kFocusSeconds = 0.5F;
    static constexpr float kScrollSeconds = 1;
    static constexpr float kScrollDelay = 0.5F;
    static constexpr float kLoadingDelay = 1;

    /// data index → view index, 0 being the top card.
    static int DataToView(int dataIndex) { return kElements - (dataIndex % kElements) - 1; }
    static int ViewToData(int viewIndex, int worldIndex) { return kElements - 1 - viewIndex + kElements * worldIndex; }

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(std::shared_ptr<FestivalBossArenaPhaseViewData> phaseViewData, int worldIndex,
              std::shared_ptr<LiveEventProgressionData> festivalEvent);
    void ManualUpdate();
    void Close();
    bool IsFirstBossUnlocked() const;
    bool IsFirstBossDefeatedAndNextUnlocked() const;
    void ScrollToActiveElement();
    void FocusOn(Node& node) { FocusOn(node, kFocusSeconds); }
    void FocusOn(Node& node, float duration);
    void OnBossPressed(int viewIndex, const std::shared_ptr<LiveEventEncounterProgressionData>& encounter);

    const std::vector<FestivalBossArenaOverviewElement*>& Elements() const { return bossElements; }
    int ActiveElementIndex() const { return activeElementIndex; }
    bool IsReplaying() const { return lastPlayedBossInfo.has_value(); }
    int WorldIndex() const { return worldIndex; }

    OptionalRef<PanelSection> panelSection;
    Ref<Node> elementRoot;
    Ref<Node> elementTemplate;
    Ref<engine::ScrollView> scrollView;
    Ref<engine::Label> worldScoreText;
    Ref<engine::Label> headerText;
    OptionalRef<BoostedCreatureWidget> boostedCreatureWidget;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void SetupMenu(const std::shared_ptr<FestivalBossArenaPhaseViewData>& data);
    void RunSequenceStep(ViewSemaphore& semaphore);
    void TryNextElement(ViewSemaphore& semaphore);
    void StoreLastPlayed(int viewIndex);
    engine::Routine DelayedScroll();
    FestivalEventState& State() const;
    FestivalBossArenaOverviewElement* ElementAt(int viewIndex) const;

    MenuReference menuReference;
    std::vector<FestivalBossArenaOverviewElement*> bossElements;
    std::shared_ptr<FestivalBossArenaPhaseViewData> cachedPhaseViewData;
    std::shared_ptr<LiveEventProgressionData> festivalEvent;
    float sequenceDelay = 0;
    bool transitionToUnlocked = false;
    int activeElementIndex = 0;
    int worldIndex = 0;
    std::optional<int> lastPlayedElementIndex;
    std::optional<FestivalEventLastPlayedBossInfo> lastPlayedBossInfo;
    bool scrollPending = false;
};

/// The boss arena of one festival phase: a page per world, paged sideways by the world switcher.
class FestivalBossArenaOverviewContainer : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(std::shared_ptr<FestivalBossArenaPhaseViewData> phaseViewData, int worldIndex,
              std::shared_ptr<LiveEventProgressionData> mainEvent);
    void ManualUpdate();
    void Close();
    bool IsFirstBossOnCurrentMenuUnlocked() const;
    bool IsFirstBossOnCurrentMenuDefeatedAndNextUnlocked() const;
    FestivalBossArenaOverviewMenu* CurrentPage() const;
    const std::vector<FestivalBossArenaOverviewMenu*>& Pages() const { return menues; }

    Ref<Node> elementRoot;
    Ref<SubsectionScroller> worldSwitcher;
    Ref<Node> content;
    Ref<Node> viewport;
    Ref<Node> pageTemplate;

protected:
    void OnFrame() override;

private:
    void OnScrolled(int world);

    MenuReference menuReference;
    std::vector<FestivalBossArenaOverviewMenu*> menues;
    std::shared_ptr<FestivalBossArenaPhaseViewData> phaseViewData;
    int currentWorldIndex = 0;
    std::shared_ptr<LiveEventProgressionData> mainEvent;
    bool doUpdate = false;
};

}  // namespace grix
