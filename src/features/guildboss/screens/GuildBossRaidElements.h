#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "ui/widgets/icons/GuildBossCrystal.h"

namespace grix {

class BoosterOverviewButton;
class ProgressBar2;
class Settings;
struct Universe;

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

/// One encounter of the active set, the boss or a crystal: its hit points, the buttons that fight it or open its
/// chest, and the avatars of the members fighting it now.
class GuildBossEncounterElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Universe* universe, const Settings* settings);
    /// The fight counts as running for an hour from its latest start.
    void SetActiveFightStartTime(std::optional<DateTime> startedOn,
                                 const std::vector<std::pair<std::string, DateTime>>& contributorAvatarIds);
    void SetActiveFightAvatars(const std::vector<std::pair<std::string, DateTime>>& contributorAvatarIds);
    void ActiveFightEffects();

    void OnSliderChanged(float value);
    void OnTouchRelease();
    void OnPlayButton();
    void OnOpenButton();

    std::function<void(float)> onSliderChanged;
    std::function<void(float)> onSliderReleased;
    std::function<void()> onPlayButton;
    std::function<void()> onOpenButton;

    OptionalRef<engine::Label> sliderValueText;
    OptionalRef<Node> slider;
    float sliderValue = 1;
    Ref<ProgressBar2> hpBar;
    OptionalRef<Node> visibleDividerBlueprint;
    OptionalRef<Node> invisibleDividerBlueprint;
    OptionalRef<Node> dividerContainer;
    OptionalRef<Node> crystalRoot;
    OptionalRef<Node> crystalBlueprint;
    OptionalRef<engine::UiImage> buffIcon;
    Ref<Node> activeGroup;
    Ref<Node> unusedGroup;
    Ref<Node> completedGroup;
    OptionalRef<engine::Button> playButton;
    OptionalRef<engine::Button> openButton;
    OptionalRef<Node> openButtonSpinner;
    OptionalRef<Node> openButtonNoConnection;
    OptionalRef<Node> activeFightGroup;
    OptionalRef<Node> avatarLocator;
    OptionalRef<Node> avatarBlueprint;
    OptionalRef<Node> activeFightEffectLocator;
    OptionalRef<Node> activeFightEffectBlueprint;

protected:
    void OnFrame() override;

private:
    const Universe* universe = nullptr;
    const Settings* settings = nullptr;
    std::optional<DateTime> activeFightEndsOn;
    std::vector<std::pair<Ref<Node>, DateTime>> avatars;
    IntervalScheduler updateTimeScheduler{1};
};

/// One set of a tier: its boss not reached yet, being fought with its crystals, or beaten.
class GuildBossSetElement : public Component {
public:
    GRIX_NESTED_ENUM(State, NotReached = 0, Active = 1, Completed = 2);

    void Describe(Archive& archive) override;

    /// The settings whose cheat mode shows the developers' button.
    void Init(const Settings* newSettings) { settings = newSettings; }
    void SetState(State state);
    State GetState() const { return state; }
    void SetHeader(const std::string& text);
    /// The beam colour of a crystal; the purple one for every other type.
    Color GetColor(GuildBossEncounterType type) const;

    void OnCheatButton();
    void OnChestButton();
    void OnPlayerBuffButton();
    void OnGuildBuffButton();

    std::function<void()> onCheatButton;
    std::function<void()> onChestButton;
    std::function<void()> onPlayerBuffButton;
    std::function<void()> onGuildBuffButton;

    Ref<Node> notReachedGroup;
    Ref<Node> activeGroup;
    Ref<Node> completedGroup;
    std::vector<Ref<engine::Label>> headerTexts;
    OptionalRef<Node> cheatButton;
    OptionalRef<Node> tutorialHighlight;
    OptionalRef<Node> chestContainer;
    OptionalRef<Node> notReachedBossAvatarLocator;
    OptionalRef<engine::Label> lockedText;
    OptionalRef<Node> completedBossAvatarLocator;
    std::vector<Ref<Node>> crystalSlots;
    Ref<GuildBossEncounterElement> bossElement;
    OptionalRef<Node> activeChestContainer;
    OptionalRef<Node> activeBossAvatarLocator;
    OptionalRef<Node> recentActivityList;
    OptionalRef<Node> notUnlockedRoot;
    OptionalRef<engine::Label> notUnlockedText;
    std::vector<Ref<Node>> crystalElementBeams;
    Color redBeam = Color::White();
    Color blueBeam = Color::White();
    Color yellowBeam = Color::White();
    Color greenBeam = Color::White();
    Color purpleBeam = Color::White();
    OptionalRef<Node> playerBuffsRoot;
    OptionalRef<Node> guildBuffRoot;
    /// The card of one guild buff, which the raid puts under `guildBuffRoot`.
    OptionalRef<Node> buffCardBlueprint;
    OptionalRef<BoosterOverviewButton> boosterOverviewButton;
    OptionalRef<engine::Button> chestInfoButton;
    OptionalRef<engine::Button> playerBuffsButton;
    OptionalRef<engine::Button> guildBuffsButton;

protected:
    void OnFrame() override;

private:
    const Settings* settings = nullptr;
    State state = State::NotReached;
};

/// The header of a tier (dungeon) in the raid's tier strip: its name in one of its styles.
class GuildBossTierElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetStyle(int styleIndex);
    void SetName(const std::string& name);
    void SetSelected(bool selected);
    void OnPressed();

    std::function<void()> onPressed;
    Ref<engine::Label> nameText;
    Ref<Node> stylesRoot;
    OptionalRef<Node> selectedGroup;
};

/// One guild's row of the guild-boss season's board.
class GuildBossLeaderboardElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetOnClicked(std::function<void()> action) { onClicked = std::move(action); }
    void OnClicked();
    void SetIsYou(bool isYou);
    /// The dungeon reached among the looks, and a run indicator for each completed round of them all.
    void SetDungeon(int dungeonIndex);
    void SetPosition(int position);

    OptionalRef<engine::Label> positionText;
    OptionalRef<engine::Label> guildNameText;
    OptionalRef<engine::Label> bossScoreText;
    OptionalRef<engine::Label> crystalScoreText;
    OptionalRef<engine::Label> guildProgressText;
    OptionalRef<Node> guildIconLocator;
    OptionalRef<Node> youHighlight;
    std::vector<Ref<Node>> dungeonRoots;
    std::vector<Ref<Node>> runIndicators;
    std::vector<Ref<Node>> positionRoots;

private:
    std::function<void()> onClicked;
};

}  // namespace grix
