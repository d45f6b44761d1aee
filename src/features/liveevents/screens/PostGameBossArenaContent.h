#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class CollectionStatusWidget;
class Effects;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PostGameLeaderboardWidget;
class ProgressBar2;
class SoundEvent;
class SoundPlayer;
class UserProgression;
struct CompleteEncounterResponse;
struct Encounter;
struct EncounterEndData;
struct GameEndData;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The post-game menu's content after a boss-arena battle of a live event: the damage dealt and the boss's health
/// falling by it (not in score mode), the score and the best score counting up, the place on the event's
/// leaderboard, and the creatures that the battle exhausted for the event.
class PostGameBossArenaContent : public Component {
public:
    /// One row of a damage table: from this much damage dealt, the term shown.
    struct DamageToLocalizedString {
        int minDamage = 0;
        std::string text;

        void Describe(Archive& archive);
    };

    static constexpr float kSecondsPerPoint = 0.075f;
    static constexpr float kMaxCountSeconds = 1;
    static constexpr float kStepPause = 1;
    static constexpr float kBestScoreSeconds = 0.5f;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, const GameConfig& gameConfig,
              SoundPlayer* soundPlayer, MenuSystems& menuSystems);
    void Show(std::shared_ptr<const GameEndData> gameEndData);
    void OnEncounterCompletedWithResponse(const Encounter& encounter, const EncounterEndData& encounterEndData,
                                          const std::optional<CompleteEncounterResponse>& response);
    bool InSequence() const;
    void ReShow();
    void OnClose();
    /// The creature strip's header: so many exhausted of the player's creatures of those rarities (all without one).
    void SetNumExhausted(int numExhausted, const std::vector<Rarity>& rarities);
    /// The header and sub-header terms for a battle: the won or best-score ones, unless the damage tables say
    /// otherwise; empty for none.
    static std::pair<std::string, std::string> HeaderTerms(
        bool won, bool newBest, bool scoreMode, int damageDealt,
        const std::vector<DamageToLocalizedString>& headerStrings,
        const std::vector<DamageToLocalizedString>& subHeaderStrings);
    /// How long the health or score counts for an amount.
    static float CountSeconds(int amount);

    Node* gemLootRoot() const { return gemLoot.Get(); }
    Node* currencyLootRoot() const { return currencyLoot.Get(); }

    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> damageDealtText;
    OptionalRef<engine::Label> subText;
    OptionalRef<engine::Label> hpLeftProgressText;
    Ref<engine::Label> scoreText;
    Ref<engine::Label> highestScoreText;
    OptionalRef<engine::UiImage> headerGlow;
    OptionalRef<Node> smallBossIconLocator;
    OptionalRef<Node> hpModeRoot;
    OptionalRef<Node> creatureWidgetLocator;
    OptionalRef<Node> gemLoot;
    OptionalRef<Node> currencyLoot;
    OptionalRef<ProgressBar2> hpBar;
    OptionalRef<Effects> effects;
    OptionalRef<PostGameLeaderboardWidget> leaderboardWidget;
    const SoundEvent* countUpSoundEvent = nullptr;
    const SoundEvent* countUpEndSoundEvent = nullptr;
    std::vector<DamageToLocalizedString> headerStrings;
    std::vector<DamageToLocalizedString> subHeaderStrings;

protected:
    void OnDisable() override;

private:
    engine::Routine PostGameSequence(std::shared_ptr<const GameEndData> gameEndData);
    void CountUpText(engine::Label& text, int from, int to, float duration);
    void PlayCountUpSound();
    void StopCountUpSound();

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    OptionalRef<CollectionStatusWidget> creatureWidget;
    bool isSequenceRunning = false;
};

}  // namespace grix
