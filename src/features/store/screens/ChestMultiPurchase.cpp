/*
 * Plays the opening of several bought chests in a scene of its own. LoadAndShow keeps rewards and
 * callbacks in one static record and holds the scene back until the backdrop is up; OnSceneLoaded
 * then moves the record into PlaySequence. Animation events drop and land the chests, after which
 * OpenChest, OnChestLootDone and RotateToChest take turns, with OnFrame moving the camera, until
 * ShowSummary adds up the loot and FinishSummary runs the close callback. A skip claims chests in
 * one go but stops at the first that unlocks a creature. An index means the same chest in
 * chestViews, rewardResults and chestContainers2.
 */
#include "features/store/screens/ChestMultiPurchase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/loot/LootResult.h"
#include "content/store/PurchaseContext.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/assets/SceneLoading.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/postgame/logic/LootSorter.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/logic/ProductProgression.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"

namespace grix {
namespace {

/// The sequence that waits for its scene: one at a time.
struct PendingShow : Tracked {
    MenuSystems* menuSystems = nullptr;
    ChestMultiPurchase::RewardResults rewards;
    std::function<void()> onClose;
    std::shared_ptr<engine::SceneLoad> load;
};

PendingShow& Pending() {
    // Made on first use and kept until the program ends, so its address can serve as the
    // subscriber key for the load's notification.
    static PendingShow pending;
    return pending;
}

SoundPlayer* SoundOf(MenuSystems* menuSystems) {
    // Null without menus; each caller tests the result before playing a sound.
    return menuSystems != nullptr ? menuSystems->menuReference.soundPlayer : nullptr;
}

/// The highest rarity of the creature stones in the loot, Common without any.
Rarity BestCreatureRarity(const LootResult* loot) {
    Rarity best = Rarity::Common;
    if (loot == nullptr) {
        return best;
    }
    for (const ItemAmountConfig& entry : loot->items) {
        // Other item types do not count, however rare: a chest with a legendary item and only rare
        // creature stones is Rare here. Rarities are compared by their index.
        if (entry.item != nullptr && entry.item->itemType == ItemType::CreatureStone &&
            RarityExtension::GetIndex(entry.item->rarity) > RarityExtension::GetIndex(best)) {
            best = entry.item->rarity;
        }
    }
    return best;
}

// Null when the reward has no chest result or the final chest has no loot. The pointer is borrowed
// from the reward's results and should not be kept beyond them.
const LootResult* FinalLootOf(const RewardResult& rewardResult) {
    const std::shared_ptr<ChestResult> final = ChestResult::GetFinalChestResult(rewardResult.chestResult);
    return final != nullptr ? final->GetFinalLoot() : nullptr;
}

/// Spherical interpolation of two vectors: the direction turns on the great circle, the length goes straight.
Vector3 SlerpVectors(const Vector3& from, const Vector3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of no length has no direction to turn from, so the values go straight. This is the
    // case for the first turn, which starts at zero angles.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return from + (to - from) * t;
    }
    const Vector3 fromDirection = from / fromLength;
    const Vector3 toDirection = to / toLength;
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos gives
    // no number.
    const float cosine = std::clamp(glm::dot(fromDirection, toDirection), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = fromLength + (toLength - fromLength) * t;
    // For nearly equal directions the sine below would be close to 0 and the division useless. The
    // camera angles set here differ only around the y axis, so turns between later chests come
    // through this branch and change only in length.
    if (angle < 1e-5f) {
        return (fromDirection + (toDirection - fromDirection) * t) * length;
    }
    const float sine = std::sin(angle);
    const Vector3 direction =
        fromDirection * (std::sin((1 - t) * angle) / sine) + toDirection * (std::sin(t * angle) / sine);
    return direction * length;
}

/// Each of the three angles in 0 to 360 degrees.
Vector3 Normalized(Vector3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 450 becomes 90.
        angles[axis] = std::fmod(angles[axis], 360.0f);
        if (angles[axis] < 0) {
            angles[axis] += 360.0f;
        }
        // An angle a hair below a full turn is the same as 0: -0.0001 would become 359.9999 and
        // look far from a target of 0, although the camera has arrived.
        if (angles[axis] > 359.9995f) {
            angles[axis] = 0;
        }
    }
    return angles;
}

}  // namespace

void MultiPurchaseChestContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestRoot, orbEffectRoot, discEffectRoot, canvasGroup);
}

void MultiPurchaseChestContainer::OnLateFrame() {
    if (canvasGroup == nullptr) {
        return;
    }
    // Fully seen facing the view, gone from about 75 degrees on.
    const Vector3 forward = GetNode().Rotation() * Vector3(0, 0, 1);
    // The z part of the forward direction is the cosine of the angle to the z axis. From 0.9 up,
    // within about 26 degrees, alpha is 1; 0.575 gives 0.5; 0.25 and less give 0.
    const float alpha = std::clamp((forward.z - 0.25f) / 0.65f, 0.0f, 1.0f);
    // Changes too small to see are not written, which leaves the canvas group alone while the
    // camera rests.
    if (std::abs(canvasGroup->Alpha() - alpha) > 1e-3f) {
        canvasGroup->SetAlpha(alpha);
    }
}

void ChestMultiPurchaseChestEventReceiver::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestMultiPurchaseMain);
    GRIX_METHODS(archive, StartChestDrop, ChestLand, EnableChestAnimator, StartCameraZoom, ZoomedInAndReady, OpenChest);
}

void ChestMultiPurchaseChestEventReceiver::StartChestDrop(int chest) {
    chestMultiPurchaseMain->OnStartChestDrop(chest);
}

void ChestMultiPurchaseChestEventReceiver::ChestLand(int chest) {
    chestMultiPurchaseMain->OnChestLand(chest);
}

void ChestMultiPurchaseChestEventReceiver::EnableChestAnimator(int chest) {
    chestMultiPurchaseMain->EnableChestAnimator(chest);
}

void ChestMultiPurchaseChestEventReceiver::StartCameraZoom() {
    chestMultiPurchaseMain->StartCameraZoom();
}

void ChestMultiPurchaseChestEventReceiver::ZoomedInAndReady() {
    chestMultiPurchaseMain->ZoomedInAndReady();
}

void ChestMultiPurchase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootOpeningMenuSetup, initialEffectRoot, chestContainers2, orbEffectBlueprints,
                discEffectBlueprints, chestContainerAnimator, cameraAnimator, cameraRotateParent, rotateCameraCurve);
    GRIX_METHODS(archive, OnSequenceReadyForFirstChestOpening);
}

// Loading.

void ChestMultiPurchase::LoadAndShow(MenuSystems& menuSystems, RewardResults rewards, std::function<void()> onClose,
                                     std::function<void()> onShow) {
    PendingShow& pending = Pending();
    // A second call replaces the first: the older load must no longer report, or OnSceneLoaded
    // would run for it with the new rewards.
    if (pending.load != nullptr) {
        pending.load->onCompleted.Unsubscribe(&pending);
    }
    // The record is filled before the load starts, because OnSceneLoaded takes everything it needs
    // from here.
    pending.menuSystems = &menuSystems;
    pending.rewards = std::move(rewards);
    pending.onClose = std::move(onClose);
    pending.load =
        SceneLoader::LoadSceneAsync(kSceneName, engine::LoadSceneMode::Additive, std::string(kAssetBundleGroup));
    // The scene may load now but not appear; activation is allowed only after the backdrop has
    // covered the screen.
    pending.load->SetActivationAllowed(false);
    pending.load->onCompleted.Subscribe(&pending, [] { OnSceneLoaded(); });
    if (SoundPlayer* sound = SoundOf(&menuSystems)) {
        sound->OnMultibuyTransitionStart();
    }
    PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop();
    auto shown = [show = std::move(onShow)] {
        if (show) {
            show();
        }
        // Reads the record again instead of capturing the load, since Reset may have cleared it
        // while the backdrop was coming up. The caller's onShow has run by then and could have
        // done so too.
        if (Pending().load != nullptr) {
            Pending().load->SetActivationAllowed(true);
        }
    };
    // Without a backdrop there is nothing to wait for, so the scene may activate at once.
    if (backdrop == nullptr) {
        shown();
        return;
    }
    backdrop->ShowModal(false, std::move(shown), std::nullopt, true, ModalGroup::Popups, kBackdropDepth);
}

void ChestMultiPurchase::Reset() {
    PendingShow& pending = Pending();
    if (pending.load != nullptr) {
        // Unsubscribed before the load is let go, so that a load finishing later does not call
        // OnSceneLoaded.
        pending.load->onCompleted.Unsubscribe(&pending);
    }
    pending.load = nullptr;
    pending.rewards.clear();
    pending.onClose = nullptr;
    pending.menuSystems = nullptr;
}

void ChestMultiPurchase::OnSceneLoaded() {
    PendingShow& pending = Pending();
    MenuSystems* menus = pending.menuSystems;
    // The load raises this notification: it lives on until the notification is over.
    const std::shared_ptr<engine::SceneLoad> load = std::move(pending.load);
    pending.load = nullptr;
    // Nothing is pending, so there is no sequence to start.
    if (load == nullptr) {
        return;
    }
    load->onCompleted.Unsubscribe(&pending);
    engine::Scene* scene = load->GetScene();
    const std::vector<Node*> roots = scene != nullptr ? scene->Roots() : std::vector<Node*>{};
    // Only the first root of the scene is searched, so the component has to sit on it or below it.
    ChestMultiPurchase* main =
        roots.empty() ? nullptr : roots.front()->GetComponentInChildren<ChestMultiPurchase>(true);
    if (menus == nullptr) {
        return;
    }
    PostGameBackdrop* backdrop = menus->GetPostGameBackdrop();
    // Rewards and callback are moved out and the record emptied before anything is played, so that
    // a new LoadAndShow can fill it without touching this sequence.
    std::function<void()> onClose = std::move(pending.onClose);
    pending.onClose = nullptr;
    RewardResults rewards = std::move(pending.rewards);
    pending.rewards.clear();

    // The close: the backdrop covers the scene while it goes, and the player is given back what was under it.
    auto close = [menus, onClose = std::move(onClose)] {
        auto unload = [menus, onClose] {
            engine::SceneLoading::Unload(kSceneName);
            if (PostGameBackdrop* shown = menus->GetPostGameBackdrop(false)) {
                shown->Close();
            }
            if (onClose) {
                onClose();
            }
        };
        // The scene is unloaded from the backdrop's callback, not at once, so the player does not
        // see it vanish. Without a backdrop the unload runs directly, and the caller's onClose is
        // reached either way.
        if (PostGameBackdrop* cover = menus->GetPostGameBackdrop()) {
            cover->Show(false, std::move(unload), std::nullopt, true);
        } else {
            unload();
        }
    };

    if (main == nullptr || rewards.empty()) {
        // Nothing can be shown there: the purchase is in the inbox, where the ordinary loot screens find it.
        GrixLogger::LogError("The multi-buy scene cannot show {} chests", rewards.size());
        close();
        return;
    }
    if (backdrop != nullptr) {
        backdrop->Close();
    }
    // Init takes the menus and comes before PlaySequence, which clears the loot menu and plays its
    // sound through menuSystems.
    main->Init(*menus);
    UserProgression* progression = menus->menuReference.userProgression;
    main->PlaySequence(std::move(rewards), *menus->menuReference.gameConfig, progression->userProgressionData,
                       std::move(close));
}

// The sequence.

void ChestMultiPurchase::PlaySequence(RewardResults rewards, const GameConfig& config,
                                      const UserProgressionData& player, std::function<void()> newOnDone) {
    // An earlier run that skipped to the summary leaves this flag set; left so, OnChestLootDone
    // would ignore every chest.
    skipping = false;
    onDone = std::move(newOnDone);
    rewardResults = std::move(rewards);
    // Config and player are kept as addresses and read again at every skip check, so both have to
    // outlive the sequence.
    gameConfig = &config;
    userProgressionData = &player;
    activeRewardsState = std::make_unique<ActiveRewardsState>(rewardResults, config, player);

    if (menuSystems != nullptr) {
        // OpenChest hands the chest views to the loot menu, so the menu lets go of them before the
        // views of an earlier run are destroyed below.
        if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false)) {
            loot->ClearChests();
        }
    }
    for (const std::shared_ptr<ChestView>& view : chestViews) {
        view->Destroy();
    }
    chestViews.clear();

    Rarity highest = Rarity::Common;
    // Chests beyond the places in the ring get no view. The error is logged and the rest play on.
    const size_t count = std::min(rewardResults.size(), chestContainers2.size());
    if (rewardResults.size() > chestContainers2.size()) {
        GrixLogger::LogError("The multi-buy ring has {} places for {} chests", chestContainers2.size(),
                             rewardResults.size());
    }
    for (size_t index = 0; index < count; ++index) {
        const std::shared_ptr<RewardResult>& result = rewardResults[index];
        LootSorter::SortChestResult(result->chestResult.get());
        auto view = std::make_shared<ChestView>(chestContainers2[index]->chestRoot.Get(), *lootOpeningMenuSetup,
                                                result->chestResult, result, std::string(kAssetBundleGroup));
        // A result without a chest config still needs a model, so the default chest stands in.
        const ChestConfig* chest = result->chestResult != nullptr && result->chestResult->chest != nullptr
                                       ? result->chestResult->chest
                                       : config.standardChests.defaultChest;
        view->SpawnGraphics(chest);
        chestViews.push_back(std::move(view));
        const Rarity rarity = GetBestCreatureRarity(*result);
        if (RarityExtension::GetIndex(rarity) > RarityExtension::GetIndex(highest)) {
            highest = rarity;
        }
    }
    // Cut to the number of views, so that an index checked against one list is valid in the other.
    rewardResults.resize(count);
    // The opening effect takes the best creature rarity of all shown chests: with Common, Epic and
    // Rare chests it is the Epic one.
    ReplaceChildren(*initialEffectRoot, EffectOf(discEffectBlueprints, highest));

    // All turning state goes back to the first chest, which stands at angle 0. The scene's objects
    // are reused on a second run, so leftovers would bend the first turn.
    targetRotation = {};
    startRotation = {};
    animationTimePosition = 0;
    updateRotateCamera = false;
    fastForward = false;
    cameraRotateParent->SetLocalEulerAngles({});
    // Both animators are put in their hold state before the trigger is set, so that a repeated run
    // starts from the beginning. The camera gets its own trigger later, in StartCameraZoom.
    chestContainerAnimator->Play(kStartHoldState);
    cameraAnimator->Play(kStartHoldState);
    for (const std::shared_ptr<ChestView>& view : chestViews) {
        if (view->animator != nullptr) {
            // The chests stay still until the EnableChestAnimator event of each one.
            view->animator->SetEnabled(false);
        }
    }
    chestContainerAnimator->SetTrigger(kStartTrigger);
    if (SoundPlayer* sound = SoundOf(menuSystems)) {
        sound->OnMultibuySequenceEnter();
    }
}

Rarity ChestMultiPurchase::GetBestCreatureRarity(const RewardResult& rewardResult) {
    return BestCreatureRarity(FinalLootOf(rewardResult));
}

Rarity ChestMultiPurchase::BestRarityOf(int chestIndex) const {
    // An index outside the list counts as Common, so callers need no check for the rarity alone.
    if (chestIndex < 0 || static_cast<size_t>(chestIndex) >= rewardResults.size()) {
        return Rarity::Common;
    }
    return GetBestCreatureRarity(*rewardResults[chestIndex]);
}

const Node* ChestMultiPurchase::EffectOf(const std::vector<Ref<Node>>& blueprints, Rarity rarity) const {
    // Poor and Uncommon have no effect of their own: they look like the nearest rarity below that has one.
    const int index = std::max(0, RarityExtension::GetIndex(rarity));
    if (blueprints.empty()) {
        return nullptr;
    }
    // An index past the end takes the last blueprint: with four of them, index 5 gives entry 3.
    // Only an empty list gives null.
    return blueprints[std::min<size_t>(static_cast<size_t>(index), blueprints.size() - 1)].Get();
}

void ChestMultiPurchase::ReplaceChildren(Node& root, const Node* blueprint) {
    // The old effect is removed even when there is no new one, so a missing blueprint leaves the
    // root empty.
    RenderUtil::DestroyChildren(&root, true);
    if (blueprint != nullptr) {
        engine::Instantiate(*blueprint, &root).SetActive(true);
    }
}

// Animation events.

void ChestMultiPurchase::OnStartChestDrop(int chest) {
    // The chest number comes from an animation event, and the animation may have more drops than
    // there are chests; events for empty places are ignored.
    if (chest < 0 || static_cast<size_t>(chest) >= chestViews.size()) {
        return;
    }
    PlayRarityEffects(chest);
}

void ChestMultiPurchase::PlayRarityEffects(int chest) {
    const Rarity rarity = BestRarityOf(chest);
    // Relies on the check in OnStartChestDrop: there are never more views than containers, so an
    // index valid for chestViews is valid here.
    MultiPurchaseChestContainer& container = *chestContainers2[chest];
    ReplaceChildren(*container.orbEffectRoot, EffectOf(orbEffectBlueprints, rarity));
    ReplaceChildren(*container.discEffectRoot, EffectOf(discEffectBlueprints, rarity));
    if (SoundPlayer* sound = SoundOf(menuSystems)) {
        sound->OnMultibuyRarityEffectSpawn(rarity);
    }
}

void ChestMultiPurchase::OnChestLand(int chest) {
    if (chest < 0 || static_cast<size_t>(chest) >= chestViews.size()) {
        return;
    }
    if (SoundPlayer* sound = SoundOf(menuSystems)) {
        sound->OnMultibuyChestLand(BestRarityOf(chest));
    }
}

void ChestMultiPurchase::EnableChestAnimator(int chest) {
    if (chest < 0 || static_cast<size_t>(chest) >= chestViews.size()) {
        return;
    }
    if (engine::Animator* animator = chestViews[chest]->animator.Get()) {
        animator->SetEnabled(true);
        // The animator keeps its state while its node is inactive, so a chest that is hidden for a
        // time does not fall back to its start.
        animator->SetKeepsStateWhenInactive(true);
    }
}

void ChestMultiPurchase::StartCameraZoom() {
    cameraAnimator->SetTrigger(kStartTrigger);
}

// Opening.

void ChestMultiPurchase::OpenChest(int chestIndex, bool fast) {
    if (chestIndex < 0 || static_cast<size_t>(chestIndex) >= chestViews.size() || menuSystems == nullptr) {
        return;
    }
    // The routine waits one frame, so it sets the button after the Show below, although it is
    // started first.
    StartRoutine(SetSkipButtonStateInOneFrame(chestIndex), "SkipButtonState");
    LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
    if (loot == nullptr) {
        return;
    }
    // The menu leaves a chest by one of two callbacks: done moves on to the next chest, skip
    // claims ahead. OnChestSkipped passes fast as true, OnChestLootDone as false.
    loot->Show(rewardResults[chestIndex], Bind(this, [this, chestIndex] { OnChestLootDone(chestIndex); }), false, true,
               ModalGroup::SlideUps, false, true, chestViews[chestIndex],
               Bind(this, [this, chestIndex] { OnChestSkipped(chestIndex); }), fast, false);
}

void ChestMultiPurchase::OnChestLootDone(int chestIndex) {
    // While a skip is under way it decides where to go; a done notice from the chest being left
    // would start a second turn.
    if (skipping) {
        return;
    }
    const int last = static_cast<int>(chestViews.size()) - 1;
    // With ten chests the last index is 9, and its loot leads to the summary instead of another
    // turn.
    if (chestIndex >= last) {
        StartRoutine(ShowSummary(), "Summary");
        return;
    }
    if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false)) {
        loot->SetIntroSkipButtonVisible(true);
    }
    const int next = chestIndex + 1;
    StartRoutine(RotateToChest(next, Bind(this, [this, next] { OpenChest(next, false); })), "Rotate");
}

void ChestMultiPurchase::OnChestSkipped(int chestIndex) {
    // Set before SkipFrom, so that a done notice raised while chests are being claimed is already
    // ignored. It is cleared only just before the next chest opens.
    skipping = true;
    const int stop = SkipFrom(chestIndex);
    // A skip that stops at the last chest still opens it: only a skip past every chest goes to the summary.
    if (stop >= static_cast<int>(chestViews.size())) {
        StartRoutine(ShowSummary(), "Summary");
        return;
    }
    if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false)) {
        loot->SetIntroSkipButtonVisible(false);
    }
    // The stop may be the very chest that was skipped. The camera is then already there, the turn
    // ends on the next frame and the chest opens in its fast form.
    StartRoutine(RotateToChest(stop, Bind(this,
                                          [this, stop] {
                                              skipping = false;
                                              OpenChest(stop, true);
                                          })),
                 "Rotate");
}

// Claims chests from the given one on and returns the index of the first that has to be opened, or
// the number of chests if none has to. With five chests, a skip at 1 and an unlock in 3, chests 1
// and 2 are claimed and 3 is returned.
int ChestMultiPurchase::SkipFrom(int chestIndex) {
    const int count = static_cast<int>(chestViews.size());
    UserProgression* userProgression = menuSystems != nullptr ? menuSystems->menuReference.userProgression : nullptr;
    if (userProgression == nullptr) {
        // Without the player there is nobody to claim the chests for: the skip is refused and the chest stays to be
        // opened, rather than marked as opened while it is still waiting in the inbox.
        GrixLogger::LogError("The multi-buy cannot skip from chest {}: it has no player to claim the chests for",
                             chestIndex);
        return std::clamp(chestIndex, 0, count);
    }
    for (int index = std::max(0, chestIndex); index < count; ++index) {
        ChestView& view = *chestViews[index];
        view.lootSummaryItems.clear();
        std::vector<RewardItem> items;
        // Checked before the claim of this chest, because the test compares with what the player
        // owned before it. The call also fills the items that go into the view's summary.
        if (ChestContainsUnlock(index, items)) {
            return index;
        }
        view.lootSummaryItems.insert(view.lootSummaryItems.end(), items.begin(), items.end());
        view.AnimateClicked();
        userProgression->inboxProgression->ClaimRewardResult(view.rewardResult);
    }
    return count;
}

// Tells whether the chest gives enough stones to unlock a creature, and fills rewardItems with its
// contents as a second result. The list is emptied first and stays empty when there is no loot.
bool ChestMultiPurchase::ChestContainsUnlock(int chestIndex, std::vector<RewardItem>& rewardItems) {
    rewardItems.clear();
    if (chestIndex < 0 || static_cast<size_t>(chestIndex) >= rewardResults.size() || gameConfig == nullptr ||
        userProgressionData == nullptr) {
        return false;
    }
    // A state of its own for this one chest: the shared activeRewardsState is read for the summary
    // and must not take in a mere check.
    ActiveRewardsState chestState({rewardResults[chestIndex]}, *gameConfig, *userProgressionData);
    const std::shared_ptr<ChestResult> final = ChestResult::GetFinalChestResult(chestViews[chestIndex]->chestResult);
    const LootResult* loot = final != nullptr ? final->GetFinalLoot() : nullptr;
    if (loot == nullptr) {
        return false;
    }
    rewardItems = chestState.GetAllItemsInChest(loot->items);
    // Owned and new stones count together: 50 owned and 30 gained reach a need of 80, while 29
    // gained do not. A creature that is already unlocked does not stop a skip.
    return std::ranges::any_of(rewardItems, [](const RewardItem& item) {
        return item.item != nullptr && item.item->itemType == ItemType::CreatureStone && !item.creatureUnlocked &&
               item.amount + item.inventoryAmountBeforeCountUp >= item.needed;
    });
}

Routine ChestMultiPurchase::SetSkipButtonStateInOneFrame(int chestIndex) {
    co_await Wait::NextFrame();
    std::vector<RewardItem> items;
    const bool unlocks = ChestContainsUnlock(chestIndex, items);
    if (menuSystems != nullptr) {
        if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false)) {
            // A chest with an unlock has no skip button, so that the player sees the creature
            // arrive.
            loot->SetIntroSkipButtonVisible(!unlocks);
        }
    }
}

// Turning.

Routine ChestMultiPurchase::RotateToChest(int chestIndex, std::function<void()> onRotateDone) {
    // The angle is counted from the first chest, not from the present one: chest 2 stands at twice
    // kDegreesPerChest. A skip over several chests is therefore one turn.
    targetRotation = Vector3(0, kDegreesPerChest * static_cast<float>(chestIndex), 0);
    updateRotateCamera = true;
    // OnFrame does the turning and clears the flag when the camera has arrived.
    co_await Wait::While([this] { return updateRotateCamera; });
    if (onRotateDone) {
        onRotateDone();
    }
}

void ChestMultiPurchase::OnFrame() {
    if (!updateRotateCamera) {
        return;
    }
    // Clicks count only during a turn, as the return above shows. One click triples the speed
    // until this turn ends: a frame of 0.1 seconds then moves the curve by 0.3.
    if (engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) {
        fastForward = true;
    }
    const Vector3 current = Normalized(cameraRotateParent->LocalEulerAngles());
    const Vector3 target = Normalized(targetRotation);
    const Vector3 difference = current - target;
    // Both sides are normalized first, since angles read back from the node may come in another
    // form, such as 270 for -90. The squared distance is compared, which saves the root.
    if (glm::dot(difference, difference) >= 1e-10f) {
        animationTimePosition += engine::Time::Delta() * (fastForward ? 3.0f : 1.0f);
        const float factor = rotateCameraCurve.Evaluate(animationTimePosition);
        cameraRotateParent->SetLocalEulerAngles(SlerpVectors(startRotation, targetRotation, factor));
        // The exact target is set once the curve reaches 1, so that no rounding rest is left. The
        // next frame then finds no difference and ends the turn below.
        if (factor >= 1) {
            cameraRotateParent->SetLocalEulerAngles(targetRotation);
        }
        return;
    }
    updateRotateCamera = false;
    fastForward = false;
    // The next turn starts from here, with the curve at time 0 again.
    startRotation = targetRotation;
    animationTimePosition = 0;
}

// Summary.

Routine ChestMultiPurchase::ShowSummary() {
    LootOpeningMenu* loot = menuSystems != nullptr ? menuSystems->GetLootOpeningMenu() : nullptr;
    if (loot != nullptr) {
        loot->SetIntroSkipButtonVisible(false);
    }
    // The routine is started from a callback of the loot menu; the wait lets that callback return
    // before the same menu is asked to show the summary.
    co_await Wait::NextFrame();

    // Every item once, where it first appears, with the sum of its amounts over all chests.
    std::vector<ItemAmountConfig> totals;
    for (const std::shared_ptr<ChestView>& view : chestViews) {
        const std::shared_ptr<ChestResult> final = ChestResult::GetFinalChestResult(view->chestResult);
        const LootResult* chestLoot = final != nullptr ? final->GetFinalLoot() : nullptr;
        if (chestLoot == nullptr) {
            continue;
        }
        for (const ItemAmountConfig& entry : chestLoot->items) {
            // Entries match by the same config object or by the same id. A stone with 5 in one
            // chest and 10 in another ends as one entry of 15. The entries are copies, so the loot
            // of the chests is not changed.
            auto same = std::ranges::find_if(totals, [&](const ItemAmountConfig& total) {
                return total.item == entry.item ||
                       (total.item != nullptr && entry.item != nullptr && total.item->id == entry.item->id);
            });
            if (same == totals.end()) {
                totals.push_back(entry);
            } else {
                same->amount += entry.amount;
            }
        }
    }
    // Called for its effect on the state, as the result is dropped; it has to come before the
    // summary and the transmuted items are read.
    activeRewardsState->GetAllItemsInChest(totals);
    std::vector<RewardItem> summary = activeRewardsState->GetLootSummaryItems(true);
    std::vector<RewardItem> transmuted = activeRewardsState->GetTransmutedItems();
    LootSorter::SortRewardItems(summary);
    // Without a loot menu nobody would report the end of the summary, so the sequence is finished
    // here.
    if (loot == nullptr) {
        FinishSummary();
        co_return;
    }
    loot->ShowSummary(std::move(summary), std::move(transmuted), Bind(this, [this] { FinishSummary(); }));
    loot->AddToModalManager(ModalGroup::Popups);
}

void ChestMultiPurchase::FinishSummary() {
    if (SoundPlayer* sound = SoundOf(menuSystems)) {
        sound->OnMultibuySequenceExit();
    }
    // The callback is taken out before it is called, so a second FinishSummary cannot close the
    // scene twice.
    if (std::function<void()> done = std::exchange(onDone, nullptr)) {
        done();
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void ChestMultiPurchase::OnDestroy() {
    for (const std::shared_ptr<ChestView>& view : chestViews) {
        // Destroyed explicitly, because the views are shared with the loot menu and clearing the
        // list alone might not end them.
        view->Destroy();
    }
    chestViews.clear();
}

// Testers.

void ChestMultiPurchaseTester::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestMultiPurchaseMain);
}

void ChestMultiPurchaseTester::OnCreate() {
    // May be null when no globals have been made; OnFrame checks for that before each use.
    globals = Globals::GetDontCreate();
}

void ChestMultiPurchaseTester::OnFrame() {
    // The space key does nothing until player progression and config are there.
    if (globals == nullptr || globals->userProgression == nullptr || globals->gameConfig == nullptr ||
        !engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        return;
    }
    const GameConfig& config = *globals->gameConfig;
    const UserProgressionData* player = globals->userProgressionData.get();
    globals->userProgression->productProgression->PurchaseProductMulti(
        config.standardProducts.mainChestProduct, true, PurchaseContext::Store, 10, nullptr, {},
        Bind(this, [this, &config, player](const ProductProgression::RewardResults& results, const MaybeError& error) {
            if (error || player == nullptr) {
                GrixLogger::LogError("The test purchase of ten chests failed");
                return;
            }
            // Plays in the scene already open. The close callback is empty, so the scene stays and
            // the test can be repeated.
            chestMultiPurchaseMain->PlaySequence(results, config, *player, [] {});
        }));
}

void ChestMultiPurchaseTransitionTester::Describe(Archive& archive) {
    GRIX_FIELDS(archive, transitionBlueprint, transitionAnimator);
    GRIX_METHODS(archive, StartTransition, StartOffTranstion, Restart);
}

void ChestMultiPurchaseTransitionTester::StartTransition() {
    transitionBlueprint->SetActive(true);
}

void ChestMultiPurchaseTransitionTester::StartOffTranstion() {
    transitionAnimator->SetTrigger("off");
}

void ChestMultiPurchaseTransitionTester::Restart() {
    // Turned off first, so that StartTransition switches on a node that is off, and not one
    // already showing.
    transitionBlueprint->SetActive(false);
    StartTransition();
}

}  // namespace grix
