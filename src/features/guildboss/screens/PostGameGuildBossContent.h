#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "ui/widgets/progress/AnimationStep.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
class ProgressBar2;
class UserProgression;
class UserProgressionData;
struct GameEndData;
struct PostGameMenuSetup;

/// The post-game menu's content after a guild raid battle: the damage dealt, a header chosen by it, and the boss's or
/// the crystal's health counting down in steps, one for each buff threshold crossed, with the crystal's buff popping
/// at each. Part of the post-game menu's template; it changes nothing in the player's progress.
class PostGameGuildBossContent : public Component {
public:
    /// One row of a damage table: from this much damage dealt, the term shown.
    struct DamageToLocalizedString {
        int minDamage = 0;
        std::string text;

        void Describe(Archive& archive);
    };

    static constexpr float kSecondsPerPoint = 0.075f;
    static constexpr float kMinStepSeconds = 0.1f;
    static constexpr float kBossStepCapSeconds = 2;
    /// Shared by a crystal's steps.
    static constexpr float kCrystalStepsSeconds = 3;
    static constexpr float kCrystalPopSeconds = 0.2f;
    static constexpr float kStartPause = 1;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, const PostGameMenuSetup& postGameMenuSetup);
    void Show(std::shared_ptr<const GameEndData> gameEndData, Node& postGameMenu);

    Node* guildBossGemLootRoot() const { return guildBossGemLoot.Get(); }
    Node* guildBossCurrencyLootRoot() const { return guildBossCurrencyLoot.Get(); }

    /// The thresholds, in their order, that the health passes from start to end (percentages in single precision).
    static std::vector<double> GetBuffThresholdsCrossed(int startHp, int endHp, int totalHp,
                                                        const std::vector<double>& buffThresholds);
    /// The legs of the health's count-down, one more than the thresholds crossed; `buffAt` gives the crystal's buff
    /// at a percentage of health.
    static std::vector<AnimationStep> GetHpSequenceSteps(bool isCrystal, const std::vector<double>& buffThresholds,
                                                         int totalHp, int startHp, int damageDealt,
                                                         const std::function<int(double)>& buffAt);
    std::vector<AnimationStep> GetHpSequenceSteps(GuildBossEncounterType encounterType,
                                                  const std::vector<double>& buffThresholds, int totalHp, int startHp,
                                                  int damageDealt) const;
    /// The last row of the table whose damage is reached; empty without one.
    static std::string TermForDamage(const std::vector<DamageToLocalizedString>& table, int damageDealt);

    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> damageDealtText;
    OptionalRef<engine::Label> subText;
    OptionalRef<engine::Label> hpLeftProgressText;
    OptionalRef<engine::Label> crystalBuffValue;
    OptionalRef<Node> crystalDamageRoot;
    OptionalRef<Node> bossDamageRoot;
    OptionalRef<Node> bossIconRoot;
    OptionalRef<Node> crystalIconRoot;
    OptionalRef<Node> crystalBuffRoot;
    OptionalRef<Node> crystalBuffChangeTextContainer;
    OptionalRef<Node> crystalRoot;
    OptionalRef<Node> dividerContainer;
    OptionalRef<Node> guildBossGemLoot;
    OptionalRef<Node> guildBossCurrencyLoot;
    OptionalRef<Node> bossIconGroup;
    OptionalRef<engine::UiImage> crystalBuffIcon;
    OptionalRef<Node> guildBossCrystalBlueprint;
    Ref<ProgressBar2> hpBar;
    OptionalRef<Node> invisibleDividerBlueprint;
    OptionalRef<Node> visibleDividerBlueprint;
    std::vector<DamageToLocalizedString> headerStrings;
    std::vector<DamageToLocalizedString> subHeaderStrings;

private:
    void UpdateHeaderTexts(const GameEndData& gameEndData, bool isBoss, int damageDealt, int enemyHpLeft,
                           GuildBossEncounterType encounterType, bool won);
    void GetBossHeaderStrings(const GameEndData& gameEndData, int damageDealt, bool won, std::string& header,
                              std::string& subHeader) const;
    void GetCrystalHeaderStrings(int damageDealt, int enemyHpLeft, GuildBossEncounterType encounterType,
                                 std::string& header, std::string& subHeader) const;
    void UpdateCrystalContent(bool isBoss, GuildBossEncounterType encounterType);
    void UpdateBossContent(const GameEndData& gameEndData, bool isBoss);
    engine::Routine HpSequence(std::shared_ptr<const GameEndData> gameEndData, int hpLeft, int damageDealt);
    void ScaleBuff(float scale, float seconds, bool up);

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const PostGameMenuSetup* postGameMenuSetup = nullptr;
};

}  // namespace grix
