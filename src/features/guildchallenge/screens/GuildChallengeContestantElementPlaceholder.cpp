/*
 * Keeps one contestant's data and sizes its slot in the layout, while the card that draws it is
 * borrowed from a pool and given back as the slot scrolls. ShowForContestant stores the data and
 * refreshes a card already held; HandleOnVisibilityChanged borrows one on entering view and
 * returns it on leaving. Both go through UpdateInstanceIfNecessary, which fills a new card from
 * the stored data, so Init must have supplied the pool before a card can appear. Calls about
 * avatars are passed on to the held card and do nothing without one.
 */
#include "features/guildchallenge/screens/GuildChallengeContestantElementPlaceholder.h"

#include "base/Archive.h"
#include "core/engine/BlueprintInstancePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {

void GuildChallengeContestantElementPlaceholder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, layoutElement, instanceContainer, blueprint, scrollRectElementCuller);
    GRIX_METHODS(archive, HandleOnVisibilityChanged);
}

void GuildChallengeContestantElementPlaceholder::Init(BlueprintInstancePool& instancePool) {
    pool = &instancePool;
    rectTransform = GetNode().FindRect();
}

void GuildChallengeContestantElementPlaceholder::InitialiseContestant(const GuildChallengeBoutData& /*bout*/,
                                                                      bool /*isInOwnGuild*/,
                                                                      const GuildChallengeState& /*state*/) {
    if (scrollRectElementCuller) {
        scrollRectElementCuller->AttachToOwner();
    }
    GetNode().SetActive(true);
}

void GuildChallengeContestantElementPlaceholder::ShowForContestant(const GuildChallengeContestantData& data,
                                                                   const ContestantDataLastSeen* seen) {
    // The size is worked out by the blueprint rather than by a borrowed card, so the slot has its
    // proper size in the column even while out of view.
    if (blueprint && data.boutData != nullptr) {
        blueprint->CopyContestantRectTransform(*data.boutData, data.isInOwnGuild, data.currentState,
                                               layoutElement.Get(), rectTransform);
    }
    // Both arguments are copied because a card may be borrowed long after this call, when the
    // caller's `seen` may be gone.
    contestantData = data;
    boutDataSeenBefore = seen != nullptr ? std::optional<ContestantDataLastSeen>(*seen) : std::nullopt;
    UpdateInstanceIfNecessary(false);
}

void GuildChallengeContestantElementPlaceholder::UpdateInstanceIfNecessary(bool create) {
    if (!instance && !create) {
        return;
    }
    if (!instance) {
        if (pool == nullptr || !blueprint) {
            return;
        }
        GuildChallengeContestantElement& made =
            pool->GetInstance(*blueprint, instanceContainer.Get(), lastInstance.Get());
        // Centred on the placeholder, and as wide as it: the column decides a card's width, its state its height.
        if (RectTransform* rect = made.GetNode().FindRect()) {
            // The horizontal anchors span the container, so a size delta of 0 means full width: in
            // a container 400 wide the card is 400 wide. The vertical anchors coincide, so there
            // the delta is the height itself and is kept.
            rect->SetAnchors({0, 0.5f}, {1, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta({0, rect->SizeDelta().y});
        }
        instance = made;
    }
    if (contestantData) {
        instance->ShowForContestant(*contestantData, boutDataSeenBefore ? &*boutDataSeenBefore : nullptr);
    }
    // Applied on every update, since a change made while no card was held reached only the
    // `render` flag.
    instance->ChangeRenderingOfContent(render);
}

void GuildChallengeContestantElementPlaceholder::HandleOnVisibilityChanged(bool isVisible) {
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    if (isVisible && !instance) {
        UpdateInstanceIfNecessary(true);
    } else if (!isVisible && instance) {
        ReturnInstance();
    }
}

void GuildChallengeContestantElementPlaceholder::ReturnInstance() {
    if (!instance) {
        return;
    }
    // The reference is taken first because `instance` is emptied before the pool gets the card,
    // and the card is still needed for unloading afterwards.
    GuildChallengeContestantElement& returned = *instance;
    lastInstance = instance;
    instance = {};
    if (pool != nullptr && blueprint) {
        pool->Return(*blueprint, returned);
    }
    returned.UnloadAssetBundleGroup();
}

// The stored data stays, so coming into view again borrows a card and shows the same contestant.
void GuildChallengeContestantElementPlaceholder::Hide() {
    ReturnInstance();
}

void GuildChallengeContestantElementPlaceholder::HandleOnWasReturnedToPool() {
    ReturnInstance();
    if (scrollRectElementCuller) {
        scrollRectElementCuller->DetachFromOwner();
    }
}

void GuildChallengeContestantElementPlaceholder::ChangeRenderingOfContent(bool newRender) {
    if (render == newRender) {
        return;
    }
    render = newRender;
    if (instance) {
        instance->ChangeRenderingOfContent(render);
    }
}

// Answers from the stored data, so it works without a card; false before any contestant was shown.
bool GuildChallengeContestantElementPlaceholder::IsContestantWithUnfinishedEncountersLeft() const {
    return contestantData && contestantData->boutData != nullptr &&
           contestantData->boutData->HasUnfinishedEncountersLeft();
}

RectTransform* GuildChallengeContestantElementPlaceholder::GetStingerTarget() const {
    return instance ? instance->stingerTarget.Get() : nullptr;
}

Vector3 GuildChallengeContestantElementPlaceholder::GetAnimatingAvatarTargetPosition() const {
    if (!instance || !instance->animatedAvatars.container) {
        return Vector3{0, 0, 0};
    }
    return instance->animatedAvatars.container->Position();
}

void GuildChallengeContestantElementPlaceholder::AnimateAvatarTo(
    GuildChallengeContestantElementPlaceholder& defendingBoutElement) {
    if (instance && defendingBoutElement.instance) {
        instance->AnimateAvatarTo(defendingBoutElement, false);
    }
}

// Nothing is remembered here: a card borrowed later takes its state from ShowForContestant alone.
void GuildChallengeContestantElementPlaceholder::ShowAvatar(bool show, const AvatarEntry* avatarEntry) {
    if (instance) {
        instance->ShowAvatar(show, avatarEntry);
    }
}

void GuildChallengeContestantElementPlaceholder::ShowFightingAvatars(const AvatarEntry* attacker) {
    ShowAvatar(true, attacker);
}

void GuildChallengeContestantElementPlaceholder::HideFightingAvatars(const AvatarEntry* attacker) {
    ShowAvatar(false, attacker);
}

}  // namespace grix
