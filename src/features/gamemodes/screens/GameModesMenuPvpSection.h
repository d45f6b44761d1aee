#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
class FlipContent;
class GameConfig;
class GameModeUnlockSequence;
class GameModesMenuPvpTournamentSection;
class MenuSetup;
class SegmentedProgressBar;
class Settings;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;
struct PvpEncounterProgressionData;
struct Universe;

/// One panel of the arena on the game-modes screen: the player's league and place in it with the hint of a move up or
/// down, the season's score over the league's tiers with the last tier's reward, and the clock while the next duel
/// waits. Until the league is known it shows its waiting face in the first league's look and asks for the arena's data.
/// A tap opens the arena.
class GameModesMenuPvpSubSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, Settings* settings,
              const MenuSetup& menuSetup, const std::string& assetBundleGroup, MenuSystems& menuSystems);
    void Setup();
    void UpdatePvpProgress();
    void UpdateCooldownState();
    void SetCooldownState(bool canPlay, bool canPlayWithPasses, TimeSpan timeUntilPlayable);
    void OnGetPvpEncounters(bool success, const std::vector<PvpEncounterProgressionData>* pvpEncounters,
                            const std::string* encounterSetId);
    void OnButtonPressed();
    GameModeUnlockSequence* GetUnlockSequence() const { return unlockSequence.Get(); }
    bool HasState() const { return hasState; }

    Ref<engine::Label> leagueName;
    Ref<engine::Label> positionText;
    Ref<engine::Label> ratingText;
    Ref<Node> noStateGroup;
    Ref<Node> hasStateGroup;
    OptionalRef<Node> leagueUpIndicator;
    OptionalRef<Node> leagueStayIndicator;
    OptionalRef<Node> leagueDownIndicator;
    OptionalRef<Node> positionRoot;
    Ref<SegmentedProgressBar> progressBar;
    Ref<Node> finalTierRewardChestLocator;
    Ref<Node> finalTierRewardItemLocator;
    Ref<Node> finalTierRewardGroup;
    Ref<BlueprintPlaceholderUtil> cooldownClockLockHolder;
    OptionalRef<Node> canPlayWithPassesGroup;
    OptionalRef<engine::UiImage> playPassIcon;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    // Kept by the template for its own look; no step here reads them.
    OptionalRef<engine::Label> unlockText;
    OptionalRef<Node> pvpButton;
    OptionalRef<Node> lockedRoot;
    OptionalRef<Node> unlockedRoot;
    std::vector<Ref<Node>> mirrorObjects;
    OptionalRef<FlipContent> flipIfNeeded;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void RequestPvpData();
    void ShowFinalTierReward();
    void StyleAsLeague(const std::string& visualsId, bool boostedSeason);
    void StyleAsCurrentLeague();

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    MenuSystems* menuSystems = nullptr;
    OptionalRef<CooldownClockLock> cooldownClockLock;
    bool hasState = false;
    std::optional<GeneralCooldownData> cooldownData;
};

/// The arena's slot on the game-modes screen: one wide panel of the arena, or while a tournament runs, a small panel
/// of the arena beside the tournament's own panel, made from the event's template.
class GameModesMenuPvpSection : public GameModesMenuGameModeSection {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    void Setup() override;
    /// Keeps the layout to the tournament of now: a new one replaces the old panel, the same one is kept.
    void UpdateState() override;
    GameModeUnlockSequence* GetActiveGameModeUnlockSequence() override;
    bool HasEvent() const;
    /// Whether the tournament panel shows this event.
    bool IsCurrentEvent(const std::shared_ptr<LiveEventProgressionData>& liveEvent) const;
    GameModesMenuPvpTournamentSection* GetTournamentSection() const { return smallTournamentSection.Get(); }

    /// The bundle group of the tournament panels' templates, which stay loaded.
    static constexpr const char* kTournamentTemplateGroup = "always";

    Ref<GameModesMenuPvpSubSection> normalSection;
    Ref<GameModesMenuPvpSubSection> smallNormalSection;
    Ref<Node> normalPanelGroup;
    Ref<Node> splitPanelGroup;
    Ref<Node> tournamentContainer;
    OptionalRef<Node> eventDecorationRoot;

private:
    void ForgetTournament();

    OptionalRef<GameModesMenuPvpTournamentSection> smallTournamentSection;
    MenuReference menuReference;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
