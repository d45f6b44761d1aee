#pragma once

#include <string>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuStates.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class MenuSetup;
class MenuSystems;
class ProgressBar2;
struct GuildChallengeProgressionData;

/// The score of a guild challenge as a tug of war: both guilds' names, crests and scores, and a bar whose fill says
/// who leads by how many typical battles. On the challenge screen it counts up what changed since the player last
/// saw it (kept in the menus' state for the run); on the game-mode panel and the season-reset popup it shows the
/// present values at once.
class GuildChallengeProgressWidget : public Component {
public:
    static constexpr int maximumProgress = 10000;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, MenuSystems& menuSystems, bool animateScore);
    /// The average score one battle yields, which measures the lead; set before every Show.
    void Init2(int averageScoreToGetFromAnyBattle);
    void Show(const GuildChallengeProgressionData& guildChallengeProgressionData);
    void Show(const std::string& ownDisplayName, const std::string& ownGuildIconId, int ownScore,
              const std::string& opponentDisplayName, const std::string& opponentGuildIconId, int opponentScore,
              bool isOwnTeamWinning);

    void OnOpponentGuildInfoButtonClicked();
    void Cheat_HandleOnLeftProgressIncrease();
    void Cheat_HandleOnRightProgressIncrease();

    /// The bar's fill in ten-thousandths for these scores.
    int CalculateRoundedProgress(int ownScore, int opponentScore) const;
    const ScoreProgress& GetScoreProgress() const { return scoreProgress; }

    Ref<engine::Label> ownScoreText;
    Ref<engine::Label> enemyScoreText;
    Ref<engine::Label> ownNameText;
    Ref<engine::Label> enemyNameText;
    Ref<Node> ownGuildIconContainer;
    Ref<Node> enemyGuildIconContainer;
    OptionalRef<Node> ownWinIcon;
    OptionalRef<Node> opponentWinIcon;
    /// From the own guild's lead in battles to the bar's fill.
    engine::Curve progressInterpolationCurve;
    Ref<ProgressBar2> progressBar;
    /// Shown in developer sessions only.
    OptionalRef<Node> cheatButtons;

protected:
    void OnDisable() override { StopCounterRoutines(); }

private:
    void RefreshPlayer(const std::string& displayName, const std::string& guildIconId, int score,
                       engine::Label& scoreText, Node& guildIconContainer, engine::Label& nameText);
    void RefreshScore(int ownScore, int opponentScore, bool isOwnTeamWinning);
    void SetScoreToScoreProgress(const ScoreProgress& progress);
    void SetWinIcons(const ScoreProgress& progress);
    engine::Routine AnimateAfterLoading();
    void AnimateScore();
    void StopCounterRoutines();
    GuildChallengeMenuState* MenuState() const;

    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool animateScore = false;
    int averageScoreToGetFromAnyBattle = 0;
    /// Of the record last shown: the record itself is replaced whole by every challenge message.
    std::string opponentGuildId;
    ScoreProgress scoreProgress;
};

}  // namespace grix
