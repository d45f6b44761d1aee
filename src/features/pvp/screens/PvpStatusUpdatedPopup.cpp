/*
 * Shows the player how a place in a league changed. Show stores the call's values, sets the label
 * to the old place, switches the buff, reward and style parts on or off, and starts a routine that
 * waits for loading to end, counts to the new place and then updates the league indicators.
 * OnFrame keeps both countdowns current meanwhile. Places are 1-based in currentPosition and in
 * the texts but 0-based in the interval and league checks, so a hand-over between them adds or
 * takes 1. Back runs the caller's callback once and then Close, which stops the routine and
 * unloads the popup's bundle group.
 */
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

constexpr const char* kShowTrigger = "Show";
// The count starts half a second after loading ends and runs for one second, so the league
// indicators turn about 1.5 seconds after loading.
constexpr float kBeforeCountSeconds = 0.5f;
constexpr float kCountSeconds = 1.0f;
constexpr float kBuffCountUpDelay = 0.25f;

std::string TimeLeftUntil(DateTime end) {
    // An end that has already passed reads as zero time left, not as a negative span.
    return TimeStringUtil::GetPrimaryTimeLeft(std::max(end - TimeManager::ServerTimeUtc(), TimeSpan()));
}

/// The index i of the interval [list[i], list[i + 1]) that holds the position; -1 past the last boundary.
template <class Entry>
int IntervalIndex(const std::vector<Entry>& list, int64_t position) {
    // Adding to i instead of subtracting from size() keeps an empty list from wrapping around.
    // With boundaries 0, 10 and 50, position 9 gives 0, position 10 gives 1 and position 50 gives
    // -1.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].position <= position && position < list[i + 1].position) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void PvpStatusUpdatedPopup::StyleAsset::Describe(Archive& archive) {
    GRIX_FIELDS(archive, style, asset);
}

void PvpStatusUpdatedPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, animator, promotionalAssetRoot, styleAssets, buffGroup, rewardGroup, buffGroupBottomSingle,
                buffGroupBottomDouble, rewardGroupBottomSingle, rewardGroupBottomDouble, rewardContainer, buffRoot,
                buffTimeLeftText, rewardTimeText, buffTimeInfoText, positionText, positionIntervalText, textContainer,
                buffUpdateGroup, coinUpdateGroup, statusUpdateGroup, rewardUpdateGroup, leagueUpIndicator,
                leagueStayIndicator, leagueDownIndicator, buffChangedHighlight, rewardChangedHighlight, tooltipGroup,
                tooltip, buffIconBlueprint, itemIconTextBlueprint);
    GRIX_METHODS(archive, OnButtonPressed);
}

void PvpStatusUpdatedPopup::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                                 UserProgression& userProgression, const Universe& newUniverse) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    userProgressionData = &userProgression.userProgressionData;
    universe = &newUniverse;
    if (buffTimeInfoText) {
        StringReplaceParameters parameters;
        // The time is left blank because the countdown itself goes to buffTimeLeftText.
        parameters.AddParameter("time", std::string());
        buffTimeInfoText->SetText(LocalizationUtil::GetString("term:ui/buff_duration", parameters));
    }
    GetNode().SetActive(false);
}

void PvpStatusUpdatedPopup::Show(
    const std::string& promotionalAssetId, int64_t position, int64_t newPositionChange, int newOverPositionPromoted,
    int newUnderPositionDemoted, std::optional<SimpleBuffEffect> newBuffs,
    std::optional<SimpleBuffEffect> newBuffChange, DateTime newBuffEndTime,
    std::optional<std::vector<ItemAmountConfig>> rewards, std::optional<std::vector<ItemAmountConfig>> newRewardChange,
    DateTime newRewardEndTime, std::optional<std::vector<PvpPositionBuffConfigDto>> newPositionBuffs,
    std::optional<std::vector<PositionRewardProgressionData>> newPositionRewards, bool pvpCoins,
    std::function<void()> newOnBack, const std::string& uiTrackingId, Style style) {
    // A position of 4 with a change of -3 stores 5 as the current place, and 5 - (-3) gives 8 as
    // the old one. A negative change is a climb.
    currentPosition = position + 1;
    positionChange = newPositionChange;
    overPositionPromoted = newOverPositionPromoted;
    underPositionDemoted = newUnderPositionDemoted;
    buffs = std::move(newBuffs);
    buffChange = std::move(newBuffChange);
    buffEndTime = newBuffEndTime;
    rewardChange = std::move(newRewardChange);
    rewardEndTime = newRewardEndTime;
    positionBuffs = std::move(newPositionBuffs);
    positionRewards = std::move(newPositionRewards);
    onBack = std::move(newOnBack);

    UIUtils::SetupPromotionalAsset(promotionalAssetId, *promotionalAssetRoot, *universe, kAssetBundleGroup);
    SceneNodeExtensions::SetActiveNullSafe(tooltip.Get(), false);
    RenderUtil::DestroyChildren(textContainer.Get());

    // The popup opens with the old place and that place's league indicators; ShowChangeSequence
    // brings both up to date later. The extra 1 below turns the place back to 0-based.
    positionText->SetText(std::to_string(currentPosition - positionChange));
    RefreshLeagueUpIndicator(currentPosition - positionChange - 1);

    const bool hasBuffs = buffs && buffs->HasEffect();
    buffGroup->SetActive(hasBuffs);
    // Cleared even when no buffs follow, so that icons from an earlier Show do not remain.
    RenderUtil::DestroyChildren(buffRoot.Get(), true);
    if (hasBuffs) {
        UIUtils::SetupBuffEffects(&*buffs, *buffRoot, *menuSetup, *buffIconBlueprint);
    }
    SceneNodeExtensions::SetActiveNullSafe(buffChangedHighlight.Get(),
                                           hasBuffs && buffChange && buffChange->HasEffect());

    const bool hasRewards = rewards && !rewards->empty();
    rewardGroup->SetActive(hasRewards);
    if (hasRewards) {
        SetupRewards(*rewards);
    }
    SceneNodeExtensions::SetActiveNullSafe(rewardChangedHighlight.Get(),
                                           hasRewards && rewardChange && !rewardChange->empty());

    // At most one of these four shows: buffs alone, rewards alone with coins, both together, or
    // rewards alone without coins. With neither buffs nor rewards all four hide.
    SceneNodeExtensions::SetActiveNullSafe(buffUpdateGroup.Get(), hasBuffs && !hasRewards);
    SceneNodeExtensions::SetActiveNullSafe(coinUpdateGroup.Get(), hasRewards && !hasBuffs && pvpCoins);
    SceneNodeExtensions::SetActiveNullSafe(statusUpdateGroup.Get(), hasBuffs && hasRewards);
    SceneNodeExtensions::SetActiveNullSafe(rewardUpdateGroup.Get(), hasRewards && !hasBuffs && !pvpCoins);
    SceneNodeExtensions::SetActiveNullSafe(tooltipGroup.Get(), pvpCoins);
    const bool both = hasBuffs && hasRewards;
    SceneNodeExtensions::SetActiveNullSafe(buffGroupBottomDouble.Get(), both);
    SceneNodeExtensions::SetActiveNullSafe(rewardGroupBottomDouble.Get(), both);
    SceneNodeExtensions::SetActiveNullSafe(buffGroupBottomSingle.Get(), !both);
    SceneNodeExtensions::SetActiveNullSafe(rewardGroupBottomSingle.Get(), !both);

    UpdateTimeTexts();
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, uiTrackingId, kDepth, false, true, false, false, ModalGroup::GameModes);
    if (animator) {
        animator->SetTrigger(kShowTrigger);
    }

    int64_t low = 0;
    int64_t high = 0;
    GetInterval(position, low, high);
    // The 0-based first place of the next interval equals the 1-based last place of this one, so
    // only low gets 1 added. An interval from 10 to 20 reads "11 - 20", one from 2 to 3 reads "3",
    // and an open one from 50 reads "51 -".
    if (high == -1) {
        positionIntervalText->SetText(fmt::format("{} -", low + 1));
    } else if (high != low + 1) {
        positionIntervalText->SetText(fmt::format("{} - {}", low + 1, high));
    } else {
        positionIntervalText->SetText(std::to_string(low + 1));
    }

    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);
    // A routine still running from an earlier Show would write to the same label as the new one.
    changeSequence.Stop();
    changeSequence = StartRoutine(ShowChangeSequence(), "ShowChangeSequence");
    for (const StyleAsset& styleAsset : styleAssets) {
        SceneNodeExtensions::SetActiveNullSafe(styleAsset.asset.Get(), styleAsset.style == style);
    }
}

void PvpStatusUpdatedPopup::SetupRewards(const std::vector<ItemAmountConfig>& items) {
    RenderUtil::DestroyChildren(rewardContainer.Get(), true);
    rewardIcon = nullptr;
    for (const ItemAmountConfig& item : items) {
        // Entries without an item get no icon, so the container can hold fewer icons than the list
        // has entries.
        if (item.item == nullptr) {
            continue;
        }
        if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), rewardContainer.Get())) {
            icon->GetNode().SetActive(true);
            icon->Init(item.item->ToItemVisuals(), *menuSetup, kAssetBundleGroup, item.amount, false, false, true,
                       itemIconTextBlueprint.Get());
            rewardIcon = &icon->GetNode();
        }
    }
}

void PvpStatusUpdatedPopup::UpdateTimeTexts() {
    // Both labels are written whether or not their groups are visible, so hidden parts need no
    // check.
    buffTimeLeftText->SetText(TimeLeftUntil(buffEndTime));
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeLeftUntil(rewardEndTime));
    rewardTimeText->SetText(LocalizationUtil::GetString("term:ui/hero_arena_more_coins_in", parameters));
}

void PvpStatusUpdatedPopup::OnFrame() {
    UpdateTimeTexts();
}

Routine PvpStatusUpdatedPopup::ShowChangeSequence() {
    co_await Wait::Until([] { return !Loader::IsLoading(); });
    co_await Wait::Seconds(kBeforeCountSeconds);
    // The places are narrowed from 64 bits to int here, so they have to fit into that range.
    UIUtils::ChangeText(*positionText, static_cast<int>(currentPosition - positionChange),
                        static_cast<int>(currentPosition), kCountSeconds, 0);
    co_await Wait::Seconds(kCountSeconds);
    // This comes after the wait for the count, so the indicators turn once the number has arrived.
    RefreshLeagueUpIndicator(currentPosition - 1);
    if (buffs) {
        co_await UIUtils::TriggerBuffCountUpEffects(buffs, buffRoot, menuSetup, buffChange, textContainer,
                                                    kBuffCountUpDelay);
    }
}

// Takes a 0-based position. With limits of 10 and 39, positions 0 to 9 show the move up, 10 to 39
// the stay, and 40 onward the move down. With both limits at -1 all three hide, the stay indicator
// included.
void PvpStatusUpdatedPopup::RefreshLeagueUpIndicator(int64_t position) {
    const bool noLimits = overPositionPromoted == -1 && underPositionDemoted == -1;
    const bool up = !noLimits && position < overPositionPromoted;
    const bool down = !noLimits && position > underPositionDemoted;
    SceneNodeExtensions::SetActiveNullSafe(leagueUpIndicator.Get(), up);
    SceneNodeExtensions::SetActiveNullSafe(leagueDownIndicator.Get(), down);
    SceneNodeExtensions::SetActiveNullSafe(leagueStayIndicator.Get(), !noLimits && !up && !down);
}

void PvpStatusUpdatedPopup::GetInterval(int64_t position, int64_t& low, int64_t& high) const {
    low = 0;
    high = 0;
    if (!positionRewards) {
        return;
    }
    // A static empty list lets buffList be a reference in both cases; with a temporary in its
    // place the buffs would be copied.
    static const std::vector<PvpPositionBuffConfigDto> kNoBuffs;
    const std::vector<PvpPositionBuffConfigDto>& buffList = positionBuffs ? *positionBuffs : kNoBuffs;
    const std::vector<PositionRewardProgressionData>& rewardList = *positionRewards;
    const int i = IntervalIndex(buffList, position);
    const int j = IntervalIndex(rewardList, position);

    // When just one list has an interval for the position, that list decides alone.
    if (i >= 0 && j < 0) {
        low = buffList[i].position;
        high = buffList[i + 1].position;
    } else if (j >= 0 && i < 0) {
        low = rewardList[j].position;
        high = rewardList[j + 1].position;
    } else if (i < 0 && j < 0) {
        // Past the last boundary of both lists: the interval is open.
        low = buffList.empty() ? 0 : buffList.back().position;
        // The later of the two last boundaries opens the interval: with buffs ending at 50 and
        // rewards at 100, position 120 gives a low of 100.
        if (!rewardList.empty()) {
            low = std::max<int64_t>(low, rewardList.back().position);
        }
        high = -1;
    } else if (rewardList[j + 1].position < buffList[i + 1].position) {
        // Both lists have an interval here, and the one that ends first is taken. For position 12,
        // rewards on 10 to 20 within buffs on 0 to 50 give 10 to 20. When both end at the same
        // boundary the buff's interval is used.
        low = rewardList[j].position;
        high = rewardList[j + 1].position;
    } else {
        low = buffList[i].position;
        high = buffList[i + 1].position;
    }
}

void PvpStatusUpdatedPopup::Back() {
    if (onBack) {
        // The callback is taken out of the member before it runs, so a second Back, or one made
        // from inside the callback, only closes the popup.
        std::function<void()> back = std::exchange(onBack, {});
        back();
    }
    Close();
}

void PvpStatusUpdatedPopup::OnModalBackButtonPressed(bool& consume) {
    // The back key is marked as handled and then takes the same path as the popup's button.
    consume = true;
    Back();
}

void PvpStatusUpdatedPopup::Close() {
    // Stopped first, so that the routine does not go on changing the labels of a hidden popup. A
    // direct Close leaves onBack uncalled.
    changeSequence.Stop();
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
