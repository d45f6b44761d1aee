#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"

namespace grix {

namespace engine {
class LayoutElement;
}  // namespace engine

class BlueprintInstancePool;
class ScrollRectCullableElement2;

/// Stands in the overview's columns for one contestant card: it takes the size of the card's state and borrows a real
/// card from the shared pool only while it is in view of the scrolled list.
class GuildChallengeContestantElementPlaceholder : public Component, public IGuildChallengeContestantElement {
public:
    void Describe(Archive& archive) override;

    void Init(BlueprintInstancePool& instancePool);
    void InitialiseContestant(const GuildChallengeBoutData& bout, bool isInOwnGuild, const GuildChallengeState& state);
    void ShowForContestant(const GuildChallengeContestantData& contestantData,
                           const ContestantDataLastSeen* boutDataSeenBefore) override;
    void ChangeRenderingOfContent(bool render) override;
    void Hide() override;
    void HandleOnWasReturnedToPool() override;
    /// The list's culler tells it when it scrolls in and out of view.
    void HandleOnVisibilityChanged(bool isVisible);

    bool HasInstance() const { return static_cast<bool>(instance); }
    bool IsContestantWithUnfinishedEncountersLeft() const;
    RectTransform* GetStingerTarget() const;
    Vector3 GetAnimatingAvatarTargetPosition() const;
    GuildChallengeContestantElement* Instance() const { return instance.Get(); }

    /// Only while both have their cards.
    void AnimateAvatarTo(GuildChallengeContestantElementPlaceholder& defendingBoutElement);
    void ShowAvatar(bool show, const AvatarEntry* avatarEntry);
    void ShowFightingAvatars(const AvatarEntry* attacker);
    void HideFightingAvatars(const AvatarEntry* attacker);

    OptionalRef<engine::LayoutElement> layoutElement;
    OptionalRef<Node> instanceContainer;
    OptionalRef<GuildChallengeContestantElement> blueprint;
    OptionalRef<ScrollRectCullableElement2> scrollRectElementCuller;

private:
    void UpdateInstanceIfNecessary(bool create);
    void ReturnInstance();

    RectTransform* rectTransform = nullptr;
    std::optional<GuildChallengeContestantData> contestantData;
    std::optional<ContestantDataLastSeen> boutDataSeenBefore;
    BlueprintInstancePool* pool = nullptr;
    OptionalRef<GuildChallengeContestantElement> instance;
    /// The card last returned, asked for again so that it comes back with the creatures it already shows.
    OptionalRef<GuildChallengeContestantElement> lastInstance;
    bool render = true;
};

}  // namespace grix
