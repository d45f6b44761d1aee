#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class AutoSwitchChildren;
class BlueprintPlaceholderUtil;
class FestivalBossArenaPanelIcon;
struct FestivalBossArenaPhaseViewData;
struct LiveEventProgressionData;
struct UnitTypeConfig;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The creature that a festival phase boosts in its bonus battles, with a note when the running tournament features
/// it too.
class BoostedCreaturePanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    /// Hidden without a creature.
    void Show(const UnitTypeConfig* boostedCreature);

    Ref<Node> boostedGroup;
    Ref<Node> boostedUnitsRoot;
    Ref<engine::Label> boostedText;
    OptionalRef<Node> boostedInTournamentGroup;

private:
    MenuReference menuReference;
    std::string assetBundleGroup;
};

/// One world of a festival phase on the overview: its name and score, its bosses' rarity icons, a lock or the time
/// until the phase opens, and the button that opens the world in the boss arena.
class FestivalBossArenaPanel : public Component {
public:
    static constexpr float kLastHourInterval = 1;
    static constexpr float kInterval = 60;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent,
              std::shared_ptr<FestivalBossArenaPhaseViewData> phaseViewData, int worldIndex);
    void OnPressed();

    OptionalRef<Node> backgroundRoot;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<engine::Label> scoreText;
    Ref<AutoSwitchChildren> header;
    Ref<Node> primaryTextTemplate;
    Ref<Node> secondaryTextTemplate;
    Ref<Node> bossIconRoot;
    Ref<Node> bossIconTemplate;
    Ref<BlueprintPlaceholderUtil> bigBossIconPlaceholder;
    Ref<Node> lockedGroup;
    Ref<Node> panelButton;
    Ref<engine::Label> openingTimeText;
    Ref<Node> unlockedGroup;
    OptionalRef<Node> debugGroup;

protected:
    void OnFrame() override;

private:
    void ShowHeader();
    void ShowBackground();
    void ShowBossIcons();
    void UpdateOpeningTime();
    void ShowLockedContent();
    void AddHeaderText(const Node& textTemplate, const std::string& text);

    MenuReference menuReference;
    std::string assetBundleGroup;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<FestivalBossArenaPhaseViewData> phaseViewData;
    int phaseIndex = 0;
    int worldIndex = 0;
    /// The phase and world whose background stands in the background root.
    std::optional<std::pair<int, int>> backgroundShown;
    FestivalBossArenaPanelIcon* bigBossIcon = nullptr;
    IntervalScheduler updateTimeScheduler{kLastHourInterval};
};

/// The block of one festival phase on the overview: its name and score, a panel per world and its boosted creature.
class FestivalBossArenaPanelContainer : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    /// Shows the phase anew; the panels of its worlds are kept when it has as many worlds as it showed.
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, int phaseIndex);
    const std::vector<FestivalBossArenaPanel*>& Panels() const { return panels; }
    /// The phase shown last, −1 before the first show.
    int PhaseIndex() const { return phase; }

    Ref<Node> panelRoot;
    Ref<engine::Label> phaseText;
    Ref<engine::Label> totalScoreText;
    OptionalRef<BoostedCreaturePanel> boostedCreaturePanel;

private:
    MenuReference menuReference;
    std::string assetBundleGroup;
    std::vector<FestivalBossArenaPanel*> panels;
    int phase = -1;
};

}  // namespace grix
