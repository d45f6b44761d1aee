#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/units/UnitConfig.h"
#include "core/engine/BlueprintInstancePool.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/units/screens/UnitCard.h"
#include "progress/guild/GuildChallengeProgressionData.h"

namespace grix {

namespace engine {
class Button;
class ClipPlayer;
class Label;
class LayoutElement;
class UiImage;
}  // namespace engine

class ChatElementAvatar;
class CopyRectTransform2;
class FilteredUnitView;
class GameConfig;
class GuildChallengeContestantElementPlaceholder;
class MenuSetup;
class MenuSystems;
class SegmentedProgressBar;
class UiTweenAnimation;
class UserProgression;
struct AvatarEntry;
struct UnitTypeConfig;
struct Universe;

/// What the overview shows of one contestant: its bout, whose side it is on, the phase, its avatar and offensive
/// fortification, and what a tap on its card does.
struct GuildChallengeContestantData {
    std::shared_ptr<GuildChallengeBoutData> boutData;
    bool isInOwnGuild = false;
    bool isMe = false;
    GuildChallengeState currentState;
    const AvatarEntry* avatarEntry = nullptr;
    std::string assetBundleGroup;
    std::function<void(const std::shared_ptr<GuildChallengeBoutData>&)> onClickedCallback;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    GuildChallengeFortificationData fortificationData;
};

/// What the overview last showed of a contestant's bout: the health of each line-up and who was attacking it, so
/// that a card counts down only what was lost since and flies in the attacker of a fight that began since.
struct ContestantDataLastSeen {
    std::vector<int> currentHealthPerBout;
    /// Empty when nobody was attacking.
    std::string attackerId;

    bool isCurrentlyFoughtAgainst() const { return !attackerId.empty(); }
    int SumCurrentHealthForAllEncounters() const;
    bool DidFightStartThisUpdate(const GuildChallengeContestantData& contestantData) const;
    void StoreData(const GuildChallengeContestantData& contestantData);
};

/// A contestant card or the placeholder that stands for one in the overview's columns.
class IGuildChallengeContestantElement : public IPoolableBlueprintInstance {
public:
    virtual void ChangeRenderingOfContent(bool render) = 0;
    virtual void ShowForContestant(const GuildChallengeContestantData& contestantData,
                                   const ContestantDataLastSeen* boutDataSeenBefore) = 0;
    virtual void Hide() = 0;
};

/// The card of one guild challenge contestant in the overview: avatar and name, the team power and creatures of the
/// line-up fought next, a health bar over all its line-ups, the points for beating the next one and its offensive
/// tier. Regular while it has line-ups with health, defeated once all are down, and hidden-faced for an opponent
/// before the duels. Two fighting avatars show while one of its line-ups is attacked. Cards come from a pool and are
/// lent to placeholders while those are in view.
class GuildChallengeContestantElement : public Component, public IGuildChallengeContestantElement {
public:
    struct Regular {
        OptionalRef<Node> container;
        OptionalRef<engine::Label> scorePoints;
        OptionalRef<FilteredUnitView> unitView;
        OptionalRef<CopyRectTransform2> copyRectTransform;
        OptionalRef<Node> darkOverlay;

        void Describe(Archive& archive);
    };
    struct EnemyPreparationPhase {
        OptionalRef<Node> container;
        OptionalRef<CopyRectTransform2> copyRectTransform;

        void Describe(Archive& archive);
    };
    struct Defeated {
        OptionalRef<Node> container;
        OptionalRef<Node> containerForeground;
        std::vector<Ref<Node>> containerOpponentGuild;
        std::vector<Ref<Node>> containerOwnGuild;
        OptionalRef<engine::Label> name;
        OptionalRef<CopyRectTransform2> copyRectTransform;

        void Describe(Archive& archive);
    };
    struct AnimatedAvatars {
        OptionalRef<Node> container;
        OptionalRef<engine::ClipPlayer> animation;
        OptionalRef<ChatElementAvatar> avatar1;
        OptionalRef<ChatElementAvatar> avatar2;

        void Describe(Archive& archive);
    };
    /// The colours of the line-up count's shields; the template's own.
    struct ShieldGroupColorSettings {
        Color ownActive = Color::White();
        Color ownInactive = Color::White();
        Color opponentActive = Color::White();
        Color opponentInactive = Color::White();

        void Describe(Archive& archive);
    };
    struct SharedBetweenRegularAndPreparation {
        OptionalRef<Node> container;
        OptionalRef<Node> containerOpponentGuild;
        OptionalRef<Node> containerOwnGuild;
        OptionalRef<Node> containerMeInOwnTeam;
        OptionalRef<Node> containerMeInOpponentTeam;
        OptionalRef<engine::Label> teamPower;
        OptionalRef<engine::Label> fortificationTierText;
        OptionalRef<engine::Label> name;
        ShieldGroupColorSettings lineUpCountGroupColorSettings;
        OptionalRef<SegmentedProgressBar> healthBar;
        std::vector<Ref<engine::UiImage>> coloredImages;
        Color colorOpponent = Color::White();
        Color colorOwn = Color::White();
        Color colorMeInOwnTeam = Color::White();
        Color colorMeInOpponentTeam = Color::White();
        OptionalRef<Node> healthLip;
        std::vector<Ref<Node>> healthLipAnchors;

        void Describe(Archive& archive);
    };
    /// The creatures shown, so that the same line-up shown again loads nothing.
    struct CachedUnitsData {
        std::vector<const UnitTypeConfig*> units;
        std::vector<UnitConfig> unitConfigs;
        std::optional<UnitCardConfig> unitViewConfig;
        bool unitBundlesLoaded = false;
        int totalEquipmentLevel = 0;
        /// The unit view still holds the cards of `units`, made under this asset group; empty when it holds none.
        /// Unloading hides them, and the same line-up shown again shows them without making them anew.
        std::string unitCardsGroup;

        void Clear();
    };

    void Describe(Archive& archive) override;

    void Init(const Universe& universe, const MenuSetup& menuSetup, UserProgression& userProgression,
              const GameConfig& gameConfig, MenuSystems& menuSystems);
    void ShowForContestant(const GuildChallengeContestantData& contestantData,
                           const ContestantDataLastSeen* boutDataSeenBefore) override;
    void ShowAvatar(bool showFightingAvatarAnimation, const AvatarEntry* attackerAvatarEntry);
    /// Flies a copy of this card's avatar to the target's fighting avatars, while the challenge screen is open.
    void AnimateAvatarTo(GuildChallengeContestantElementPlaceholder& placeholder, bool isDebug);
    /// Gives the layout the size of the state that the contestant's card would show.
    void CopyContestantRectTransform(const GuildChallengeBoutData& bout, bool isInOwnGuild,
                                     const GuildChallengeState& currentState, engine::LayoutElement* layoutElement,
                                     RectTransform* rectTransform) const;
    int GetTeamPower() const;
    bool IsInitialised() const { return universe != nullptr; }
    void ChangeRenderingOfContent(bool render) override;
    void Hide() override;
    void HandleOnWasReturnedToPool() override;
    void UnloadAssetBundleGroup();

    void HandleOnClick();
    void Button_Avatar();

    /// The state that a contestant's card takes: the opponent's hidden face before the duels, else regular while a
    /// line-up has health, else defeated.
    static bool IsEnemyPreparation(bool isInOwnGuild, GuildChallengePhase phase);

    const std::shared_ptr<GuildChallengeBoutData>& ShownBout() const { return boutData; }
    bool HasFlyingAvatar() const { return static_cast<bool>(copyOfAvatar); }

    Regular regularContainer;
    EnemyPreparationPhase enemyPreparationPhaseContainer;
    Defeated defeatedContainer;
    AnimatedAvatars animatedAvatars;
    SharedBetweenRegularAndPreparation sharedBetweenRegularAndPreparation;
    OptionalRef<ChatElementAvatar> avatar;
    OptionalRef<RectTransform> stingerTarget;
    OptionalRef<UiTweenAnimation> avatarTweenAnimation;
    OptionalRef<engine::Button> button;
    bool testAvatarAnimation = false;
    OptionalRef<Node> avatarAnimationTarget;

protected:
    void OnDisable() override;

private:
    void ShowAsRegular(const GuildChallengeBoutData& bout, bool isInOwnGuild, bool isMe,
                       const GuildChallengeState& state, const ContestantDataLastSeen* seen);
    void ShowAsDefeated(const GuildChallengeBoutData& bout, bool isInOwnGuild);
    void ShowAsEnemyPreparation(const GuildChallengeBoutData& bout);
    void UpdateHealthBar(const GuildChallengeBoutData& bout, const ContestantDataLastSeen* seen);
    void PopulateUnits();
    /// The cached line-up: the cards the view still holds when they are of it, else made anew.
    void ShowUnits();
    void ClearUnitView();
    void ColorImages(const Color& color);
    void SetButtonEnabled(bool enabled);
    const AvatarEntry* AttackerAvatar(const GuildChallengeBoutData& bout) const;
    std::string LoggedInUserId() const;
    void OnAvatarMovedComplete(GuildChallengeContestantElementPlaceholder* target, bool isDebug);
    void DropAvatarCopy();
    engine::Routine DelayedHideFightingAvatars(Ref<GuildChallengeContestantElementPlaceholder> target);

    const Universe* universe = nullptr;
    std::function<void(const std::shared_ptr<GuildChallengeBoutData>&)> onClickedCallback;
    std::shared_ptr<GuildChallengeBoutData> boutData;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    CachedUnitsData cachedUnitsData;
    bool isMe = false;
    Vector3 initialScrollPosition{};
    OptionalRef<Node> copyOfAvatar;
    const AvatarEntry* avatarEntry = nullptr;
    std::optional<GuildChallengeContestantData> contestantData;
    /// The health and total that the bar's running count ends at; a card hidden before it ends shows them at once.
    std::optional<std::pair<int, int>> healthCountEnd;
};

}  // namespace grix
