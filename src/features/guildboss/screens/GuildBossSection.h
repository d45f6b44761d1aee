#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"

namespace grix {

class BlueprintPlaceholderUtil;
class CooldownClockLock;
struct Encounter;
class GameConfig;
class GameModeLockedContent;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct GuildBossProgressionData;
struct GuildState;
struct Level;
struct Reward;
struct StartEncounterContext;
struct TimeUntilTimerReady;
struct Universe;

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

/// The guild boss raid's slot on the game-modes screen: the boss being fought with its HP and the set's progress, its
/// chest while the set's reward waits, the season's end and last results between seasons, the time until the
/// attempts reset and a clock while nothing can be played. A tap opens the raid.
class GuildBossSection : public GameModesMenuGameModeSection {
public:
    GRIX_NESTED_ENUM(State, InSeason = 0, NotInSeason = 1);

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    void Setup() override;
    void UpdateState() override;
    GameModeUnlockSequence* GetActiveGameModeUnlockSequence() override { return unlockSequence.Get(); }
    /// Lets the locked overlay say whether the raid is open to the player, then sets the section up.
    void SetupWithLockedContent();
    void OnClicked();
    /// Starts a fight of the raid from the section; the player comes back to the guild screen after it.
    void OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter);
    bool IsUnlocked() const { return isUnlocked; }

    /// Whether the raid can be played now; else `timeUntilCanPlay` is the wait.
    static bool CanPlayNow(TimeUntilTimerReady& timeUntilCanPlay, UserProgression& userProgression,
                           const GameConfig& gameConfig);

    Ref<engine::Label> hpProgressText;
    Ref<engine::Label> setProgressText;
    Ref<engine::Label> bossNameText;
    OptionalRef<engine::Label> resetText;
    OptionalRef<engine::Label> nextSeasonTimerText;
    Ref<engine::UiImage> hpProgressFill;
    OptionalRef<BlueprintPlaceholderUtil> cooldownClockHolder;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    Ref<Node> defeatedRoot;
    Ref<Node> inProgressRoot;
    Ref<Node> seasonEndedRoot;
    Ref<Node> noGuildRoot;
    Ref<Node> contentRoot;
    OptionalRef<Node> waitingForGuildState;
    OptionalRef<Node> seasonEndedChestText;
    OptionalRef<Node> seasonEndedNoChestText;
    OptionalRef<Node> chestLocator;
    OptionalRef<Node> stylesRoot;
    OptionalRef<Node> eventDecorationRoot;
    /// Where the boss's icon goes.
    OptionalRef<engine::UiImage> avatarLocator;
    /// The carousel of the creatures the running season boosts.
    OptionalRef<BlueprintPlaceholderUtil> boostedCreaturesView;
    OptionalRef<GameModeLockedContent> gameModeLockedContent;
    OptionalRef<engine::Button> goButton;
    std::string defaultStateLevel;
    std::string defaultStateTierVisualsId;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnGuildStateRefreshed();
    void OnBossEncounterStateUpdated(const GuildState& guildState);
    void SetupBoss(const std::string& levelId, const std::string& context);
    void ShowBossIcon(const Level* level);
    void ShowBoostedCreatures(const GuildBossProgressionData& boss);
    void SetDefaultState();
    void ShowHeaderStyle(const std::string& visualsId);
    /// The reward's chest at the chest locator, or none.
    void ShowChest(const Reward* reward);
    void Listen(bool on);

    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<CooldownClockLock> cooldownClock;
    IntervalScheduler scheduler{0.9F};
    State currentState = State::InSeason;
    std::string assetBundleGroup;
    bool isUnlocked = true;
    bool initialized = false;
    bool listening = false;
};

}  // namespace grix
