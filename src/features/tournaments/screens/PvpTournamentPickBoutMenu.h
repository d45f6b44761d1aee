/*
 * Declares the row for one opponent and the panel that builds and keeps those rows. The panel
 * hands each row its data and two callbacks, so a row needs no access to the tournament record:
 * one callback reports a press, the other refreshes the button every frame. The panel in turn
 * reports a finished pick to its owner through the refresh request given to Show.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
class UiImage;
}  // namespace engine

class CollectionStatusWidget;
class CostButton;
class ScoreRewardProgressBar;
class TierRewardListTooltip;
struct LiveEventProgressionData;

/// One opponent on offer between bouts: name, title, avatar, level, bout power and the most points to win, its
/// difficulty mark and colour, and the pick button.
class PvpTournamentPickableBoutElement : public Component {
public:
    // Serves twice in a row: once for the easiest and hardest groups, once for the colour. The two
    // are set apart and can differ when there aren't exactly three opponents.
    enum class Difficulty { Easiest = 0, Middle = 1, Hardest = 2 };

    void Describe(Archive& archive) override;

    // Call once after instantiation and before SetDifficulty. The menu systems and menu setup are
    // kept by address, the strings and callbacks by value.
    void Init(const std::string& playerName, const std::string& playerTitle, const std::string& avatarId,
              const std::string& playerId, int enemyLevel, int boutPower, int boutReward, bool isBoosted,
              Difficulty difficulty, std::function<void()> onPicked, const Universe& universe, MenuSystems& menuSystems,
              UserProgression& userProgression, const MenuSetup& menuSetup,
              std::function<void(CostButton&)> updateButton);
    void SetDifficulty(Difficulty difficulty);
    // Also called about once a second by the panel, since names can arrive after the row is drawn.
    void SetPlayerName(const std::string& playerName);
    void OnPickButtonPressed();
    void OnAvatarPressed();
    static std::string GetHeroLevelString(int level);

    OptionalRef<Node> avatarLocator;
    OptionalRef<engine::Label> playerName;
    OptionalRef<engine::Label> playerTitle;
    OptionalRef<engine::Label> boutPower;
    OptionalRef<engine::Label> boutReward;
    OptionalRef<engine::Label> enemyLevelText;
    OptionalRef<Node> easiestPickGroup;
    OptionalRef<Node> hardestPickGroup;
    OptionalRef<Node> powerIsBoostedGroup;
    Ref<CostButton> pickButtonBlueprint;
    // The images that SetDifficulty recolours; each reference must be set, as they are used
    // without a check.
    std::vector<Ref<engine::UiImage>> lutImages;

protected:
    void OnFrame() override;

private:
    std::function<void()> onPicked;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string playerId;
    std::string avatarId;
    // Run every frame with the pick button; may be empty, and the button is then left alone.
    std::function<void(CostButton&)> updateButton;
};

/// Between bouts: the opponents the back end offers, strongest first, each with its pick button, around the
/// player's bout power, win-streak bonus, place, the tournament's reward bar and the creatures tired out in this
/// tournament. Asks for opponents when the record has none. A part of the tournament screen.
class PvpTournamentPickBoutMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    // Safe to repeat with a new event: it rebuilds the rows and forgets the last pick. The refresh
    // request is called after a pick ends, with or without an error.
    void Show(int playerPower, std::shared_ptr<LiveEventProgressionData> liveEvent,
              std::function<void()> onRefreshRequest);
    // The index is the bout's opponentIndex from the record, not its place in the sorted list.
    void PickBout(std::shared_ptr<LiveEventProgressionData> liveEvent, int boutIndex);
    void ScrollToTop();
    void OnTierTooltipPressed();
    void OnTierTooltipClose();

    const std::vector<PvpTournamentPickableBoutElement*>& PickableBouts() const { return pickableBouts; }
    // Keeps its value after the selection ends, until the next Show sets it back to -1.
    int BoutBeingPicked() const { return boutBeingPicked; }

    Ref<Node> pickableBoutRoot;
    OptionalRef<engine::Label> boutPower;
    OptionalRef<engine::Label> streakText;
    OptionalRef<engine::Label> leaderboardPosition;
    Ref<Node> boutBlueprint;
    OptionalRef<ScoreRewardProgressBar> progressBar;
    OptionalRef<Node> allRewardsClaimedGroup;
    OptionalRef<Node> creatureWidgetLocator;
    OptionalRef<TierRewardListTooltip> tierRewardListTooltip;
    OptionalRef<engine::ScrollView> scrollRect;
    Ref<Node> content;
    Ref<Node> waitingForBouts;
    Ref<Node> noConnection;

protected:
    void OnFrame() override;

private:
    void UpdatePickableBouts();
    void UpdateScoreRewards();
    void UpdateMenuState();
    void UpdateCreatureWidget();
    void DestroyRows();

    MenuReference menuReference;
    std::string assetBundleGroup;
    OptionalRef<CollectionStatusWidget> creatureWidget;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    // Replaced only when Show goes on to draw the list, not while it waits for opponents.
    std::function<void()> onRefreshRequest;
    // Limits the state and name updates in OnFrame to about one a second.
    IntervalScheduler scheduler{1.0f};
    // Not owned: the rows live as children of pickableBoutRoot, and DestroyRows empties both
    // together.
    std::vector<PvpTournamentPickableBoutElement*> pickableBouts;
    int boutBeingPicked = -1;
    // Colours by row position, strongest first; later rows reuse the last entry, so the list must
    // not be empty.
    std::vector<PvpTournamentPickableBoutElement::Difficulty> difficulties = {
        PvpTournamentPickableBoutElement::Difficulty::Hardest, PvpTournamentPickableBoutElement::Difficulty::Middle,
        PvpTournamentPickableBoutElement::Difficulty::Easiest};
};

}  // namespace grix
