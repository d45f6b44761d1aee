#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class Effects;
class FestivalBossArenaPanelIcon;
class ProgressBar2;
class RewardContainer;
class UserProgressionData;
struct FestivalEventLastPlayedBossInfo;

namespace engine {
class Button;
class ClipPlayer;
class Label;
class UiImage;
}  // namespace engine

/// The creature that a bonus level boosts, as a small model.
class BoostedCreatureWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const Universe* universe);
    /// Hidden without a creature.
    void Setup(const UnitTypeConfig* boostedCreature, const std::string& assetBundleGroup);

    Ref<Node> content;
    Ref<Node> childrenRoot;

private:
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
};

/// A bonus level under a festival boss: its score and name, locked until it opens and the player owns the creatures
/// that it asks for, and the button that plays it.
class FestivalBossArenaBonusLevel : public Component {
public:
    using OnPlay = std::function<void(const std::shared_ptr<LiveEventEncounterProgressionData>&)>;

    void Describe(Archive& archive) override;

    void Setup(const FestivalBonusLevelViewData& bonusLevelData, const MenuSetup& menuSetup, const Universe* universe,
               const UserProgressionData& userProgressionData, OnPlay onPlay, const std::string& assetBundleGroup);
    void OnGoButtonPressed();
    /// The go button works only while the view semaphore is free.
    void UpdateButtonInteractablility(const ViewSemaphore& viewSemaphore);
    engine::Routine SlideIn(float duration);
    /// For developers: counts the score up by that much.
    void IncreaseScore(int addScore);
    bool IsPlayable() const { return bonusLevelData.isUnlocked && meetsRestrictions; }

    Ref<engine::Label> scoreText;
    Ref<engine::Label> nameText;
    Ref<engine::Button> goButton;
    Ref<Node> lockedGroup;
    OptionalRef<BoostedCreatureWidget> boostedCreatureWidget;
    OptionalRef<engine::ClipPlayer> animation;

private:
    FestivalBonusLevelViewData bonusLevelData;
    OnPlay onPlay;
    bool meetsRestrictions = false;
};

/// The bonus levels of a boss card: a teaser while some are locked, else the header and the levels, which slide in
/// one after another when the last of them has just opened.
class FestivalBossArenaBonusLevelContent : public Component {
public:
    static constexpr float kStepSeconds = 0.2F;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const Universe* universe, const UserProgressionData& userProgressionData,
              const Settings* settings, FestivalBossArenaBonusLevel::OnPlay onPlay,
              const std::string& assetBundleGroup);
    void SetupBonusLevels(const std::shared_ptr<const FestivalBossViewData>& festivalBossViewData);
    void ShowBonusLevels(bool showBonusLevels, bool showTeaser);
    engine::Routine SlideBonusLevels(std::function<void()> onDone, bool force);
    void UpdateButtonInteractability(const ViewSemaphore& viewSemaphore);
    bool IsTransitionPending() const { return transitionToUnlockedBonusLevels; }
    const std::vector<FestivalBossArenaBonusLevel*>& BonusLevels() const { return bonusLevels; }

    Ref<Node> levelRoot;
    Ref<Node> bonusLevelTemplate;
    Ref<Node> teaser;
    Ref<Node> header;
    float slideDuration = 0.3F;

protected:
    void OnFrame() override;

private:
    std::vector<FestivalBossArenaBonusLevel*> bonusLevels;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    FestivalBossArenaBonusLevel::OnPlay onPlay;
    std::string assetBundleGroup;
    std::shared_ptr<const FestivalBossViewData> cachedFestivalBossViewData;
    bool transitionToUnlockedBonusLevels = false;
};

/// One festival boss as a card on a world page of the boss arena: name and place, an icon per rarity level, the score,
/// the health and reward of the level fought now, a campaign lock, the go button and the bonus levels. It plays what
/// the page's result sequence asks of it: the score counting up, the next rarity, the bonus levels sliding in and its
/// own unlock.
class FestivalBossArenaOverviewElement : public Component {
public:
    using OnPlay = std::function<void(int viewIndex, const std::shared_ptr<LiveEventEncounterProgressionData>&)>;
    using FocusOn = std::function<void(Node&)>;

    static constexpr float kCountUpDelay = 0.5F;
    static constexpr float kCountUpSecondsPerPoint = 0.2F;
    static constexpr float kCountUpMaxSeconds = 1;
    static constexpr float kReleaseAfterCountUp = 0.5F;
    static constexpr float kReleaseAfterNextBoss = 1;
    static constexpr float kUnlockStepSeconds = 0.5F;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, OnPlay onPlay, FocusOn focusOn, const std::string& assetBundleGroup);
    void Setup(std::shared_ptr<const FestivalBossViewData> festivalBossViewData,
               const FestivalEventLastPlayedBossInfo* lastPlayedBossInfo, int bossIndex, bool isBeingUnlocked);
    void SetupActiveElementContent(bool isActiveElement, bool animate);
    void TryCountUpScore(ViewSemaphore& viewSemaphore);
    void TryUnlockNextBoss(ViewSemaphore& viewSemaphore);
    void TryUnlock(std::function<void()> onDone);
    void UpdateButtonInteractability(const ViewSemaphore& viewSemaphore);
    void OnPlayButtonPressed();
    void SetupDebugContent(bool isDebug);
    const std::shared_ptr<const FestivalBossViewData>& GetBossViewData() const { return cachedFestivalBossViewData; }
    bool ShowsUnlockedContent() const;
    bool IsCountUpPending() const { return lastScoreCountedUpTo != newScore; }
    bool IsNextBossPending() const { return transitionToNextBoss; }
    bool IsUnlockPending() const { return transitionToUnlocked; }
    bool IsActiveMarked() const;
    int GetIndex() const { return index; }

    // For developers.
    void Unlock();
    void Lock();
    void IncreaseScore(int addScore);
    void UnlockNextBoss();
    void OnUnlockBonusLevels();
    void TryCountUpScoreWithDebugOverwrite(ViewSemaphore& viewSemaphore, int overridenScore);

    Ref<Node> bigBossGroup;
    OptionalRef<engine::Label> bigBossNameText;
    OptionalRef<Node> bigBossModelRoot;
    Ref<Node> iconRoot;
    Ref<Node> iconTemplate;
    Ref<engine::Label> locationNameText;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<Node> unlockedGroup;
    Ref<engine::Label> currentScoreText;
    Ref<Node> lockedGroup;
    OptionalRef<engine::ClipPlayer> scoreAttentionAnimation;
    OptionalRef<engine::ClipPlayer> unlockAttentionAnimation;
    Ref<engine::Button> goButton;
    Ref<Node> replayGroup;
    Ref<Node> undefeatedGroup;
    Ref<ProgressBar2> hpBar;
    Ref<Node> rewardRoot;
    OptionalRef<Effects> effectPlayer;
    Ref<FestivalBossArenaBonusLevelContent> bonusLevelContent;
    Ref<Node> activeElementGroup;
    OptionalRef<engine::ClipPlayer> arrowAttentionAnimation;
    OptionalRef<Node> arrowToTop;
    Ref<Node> campaignLockGroup;
    OptionalRef<engine::Label> campaignLockText;
    OptionalRef<engine::Label> campaignLockWorldText;
    /// What the first locked rarity of the boss asks for, beside its score.
    OptionalRef<engine::Label> lockRequirementText;
    OptionalRef<Node> debugGroup;

protected:
    void OnDisable() override;

private:
    void SetupSharedInfo(const FestivalBossViewData& shownBoss);
    void SetupUnlockedContent(const FestivalEventLastPlayedBossInfo* lastPlayedBossInfo, bool isBeingUnlocked);
    void SetupUndefeatedContent(const FestivalBossViewData& shownBoss);
    void SetupCampaignLock();
    void Redraw();
    void CountUp(std::function<void()> onDone);
    engine::Routine UnlockRoutine(std::function<void()> onDone);
    FestivalBossViewData& MutableBoss() const;

    std::map<Rarity, FestivalBossArenaPanelIcon*> bossIcons;
    RewardContainer* rewardContainer = nullptr;
    int index = 0;
    std::shared_ptr<const FestivalBossViewData> cachedFestivalBossViewData;
    int newScore = -1;
    int lastScoreCountedUpTo = -1;
    bool transitionToUnlocked = false;
    bool transitionToNextBoss = false;
    OnPlay onPlay;
    FocusOn focusOn;
    MenuReference menuReference;
    std::string assetBundleGroup;
};

/// The header of a world of the boss arena.
class FestivalBossArenaOverviewWorldElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const FestivalBossArenaPhaseViewData& phaseViewData, int worldIndex);

    Ref<engine::Label> headerText;
};

}  // namespace grix
