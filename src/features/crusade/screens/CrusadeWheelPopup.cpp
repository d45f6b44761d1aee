/*
 * Runs the spin popup of a crusade run from opening to closing. `Button_Spin` either spends a spin
 * the run holds or goes through a purchase, and both ways end in `Spin`, which has the outcome
 * drawn, saves it and starts `SpinSequence`. That routine is only the show: it flashes the icons,
 * waits for the claim tap and then presents a gain that the run for the most part already holds.
 * `Init` has to come before `Show`, and the `spinning` flag and the visibility of the buttons
 * decide what the player can do at each moment.
 */
#include "features/crusade/screens/CrusadeWheelPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/math/GlobalRandom.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/crusade/screens/CrusadeHealth.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

/// The template's effects of an outcome to claim and of nothing won.
constexpr const char* kWinEffect = "Win";
constexpr const char* kLoseEffect = "Lose";

/// The status term of each outcome after its spin.
const char* StatusTermOf(CrusadeSpinReward reward) {
    // Nothing leaves the switch by `break`, so the return below it serves both that outcome and a
    // value outside the enum.
    switch (reward) {
        case CrusadeSpinReward::HpRefill:
            return "term:crusade/crusade_wheel_hp_refill_status";
        case CrusadeSpinReward::SacrificerTimerReset:
            return "term:crusade/crusade_wheel_hel_attack_reset_status";
        case CrusadeSpinReward::CreatureBox:
            return "term:crusade/crusade_wheel_creature_box_status";
        case CrusadeSpinReward::Tombstone:
            return "term:crusade/crusade_wheel_tombstone_status";
        case CrusadeSpinReward::PlayPass:
            return "term:crusade/crusade_wheel_playpass_status";
        case CrusadeSpinReward::Nothing:
            break;
    }
    return "term:crusade/crusade_wheel_nothing_status";
}

// The term of an outcome's name. The play pass has none here, because callers take its name from
// its item config, and so it shares the empty string with Nothing.
const char* NameTermOf(CrusadeSpinReward reward) {
    switch (reward) {
        case CrusadeSpinReward::HpRefill:
            return "term:crusade/crusade_hp_refill_name";
        case CrusadeSpinReward::SacrificerTimerReset:
            return "term:crusade/crusade_hel_attack_reset_name";
        case CrusadeSpinReward::CreatureBox:
            return "term:crusade/crusade_creature_box_name";
        case CrusadeSpinReward::Tombstone:
            return "term:crusade/crusade_tombstone_name";
        default:
            return "";
    }
}

}  // namespace

void CrusadeWheelPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, spinAgainButton, closeButtonBlueprint, tapToSpinButton, tapToClaimButton, statusText,
                rewardNameText, creatureBoxChanceText, helTimerChanceText, hpRefillChanceText, tombstoneChanceText,
                playPassChanceText, playPassChanceGroup, playpassIcon1, playpassIcon2, wheelAnimator, effects,
                creatureBoxIcon, helTimerIcon, hpRefillIcon);
    GRIX_FIELDS(archive, tombstoneIcon, playPassIcon, iconFlipTimings, rewardDelay, resetDelay, betweenSpinsDelay,
                hpText, sacrificerTimers, boxTriggerIcon, hpIncreasedEffect, sacrificerDelayIncreasedEffect,
                tombstoneAddedEffect);
    GRIX_METHODS(archive, Button_Spin, Button_TapToSpin, Button_TapToClaim, Button_Done);
}

// Keeps plain pointers to its arguments, which must therefore outlive the popup. `Show` uses
// `closeButton` and `menuSystems` without a check, so it cannot run before this.
void CrusadeWheelPopup::Init(UserProgression& progression, MenuSystems& menus, const GameConfig& config) {
    userProgression = &progression;
    menuSystems = &menus;
    gameConfig = &config;
    closeButton = closeButtonBlueprint.Get();
    // The order of the flashing; the play pass is the last, left out while it cannot be won.
    icons = {creatureBoxIcon.Get(), helTimerIcon.Get(), hpRefillIcon.Get(), tombstoneIcon.Get(), playPassIcon.Get()};
    const ItemConfig* pass = config.standardItems.crusadePlayPass;
    // With no pass configured, or no visuals for it, both icons keep the sprites they already
    // have.
    const Item* visuals = pass != nullptr ? pass->GetItemAsset() : nullptr;
    if (visuals != nullptr && playpassIcon1) {
        playpassIcon1->sprite = visuals->icon.Get();
    }
    if (visuals != nullptr && playpassIcon2) {
        playpassIcon2->SetSprite(visuals->icon.Get());
    }
}

// Without a run every chance reads 0, which also hides the play pass's chance and leaves its icon
// out of the flashing.
int CrusadeWheelPopup::ChanceOf(CrusadeSpinReward reward) const {
    return crusade != nullptr ? crusade->GetCurrentSpinChance(reward) : 0;
}

// Opens the popup in its state before the first spin. The lane is refreshed first, and the record
// handed in serves as the fallback when the refresh yields none; with a null lane the popup still
// opens, but `Button_Spin` does nothing.
void CrusadeWheelPopup::Show(std::function<void()> newOnBack, std::shared_ptr<CrusadeProgressionData> lane) {
    onBack = std::move(newOnBack);
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    // Each opening asks again for confirmation of its first purchase.
    firstPurchase = true;
    spinning = false;
    lastReward.reset();
    statusText->SetText(LocalizationUtil::GetString("term:crusade/crusade_wheel_first_status"));
    rewardNameText->SetText("");
    // Hidden until a spin sequence has run to its end. `OnModalBackButtonPressed` looks at the
    // same button, so the back button cannot leave earlier either.
    closeButton->SetActive(false);
    spinAgainButton->GetNode().SetActive(false);
    tapToSpinButton->SetActive(true);
    tapToClaimButton->SetActive(false);
    RefreshChanceTexts();
    menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), kModalDepth, false, Direction::Left,
                                            ModalGroup::Popups);
    RefreshInventory();
    // Paired with the `UnHide` in `Close`, which passes this same popup.
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->Hide(*this);
    }
}

// Brings health, timers and box icon in line with the run, and sets the values from which the next
// spin's gains are counted.
void CrusadeWheelPopup::RefreshInventory() {
    if (crusade == nullptr) {
        return;
    }
    RefreshHealth();
    previousAttackDelay = crusade->GetSacrificerAttackDelay();
    LightTimers(previousAttackDelay);
    Color color = boxTriggerIcon->GetColor();
    // The icon is opaque while the run has a creature box side quest and faded to a quarter
    // otherwise.
    color.a = crusade->creatureBoxSideQuest ? 1.0f : 0.25f;
    boxTriggerIcon->SetColor(color);
}

void CrusadeWheelPopup::RefreshHealth() {
    previousHP = crusade->GetHp();
    hpText->SetText(CrusadeHealth::Text(*crusade));
}

// Lights at most one timer, the one at index `delay - 1`; a delay beyond the row lights the last.
// With three timers, a delay of 2 lights the second, a delay of 5 the third, and a delay of 0
// none.
void CrusadeWheelPopup::LightTimers(int delay) {
    for (size_t index = 0; index < sacrificerTimers.size(); ++index) {
        const int node = static_cast<int>(index);
        const bool last = index + 1 == sacrificerTimers.size();
        sacrificerTimers[index]->SetActive(delay == node + 1 || (last && node < delay));
    }
}

// Writes the chances and the price for the next spin. `Show` calls it on opening and
// `SpinSequence` after each outcome, since a spin or a purchase can change both.
void CrusadeWheelPopup::RefreshChanceTexts() {
    const auto chanceText = [this](const std::string& name, CrusadeSpinReward reward) {
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", ChanceOf(reward));
        return name + ": " + LocalizationUtil::GetString("term:ui/to_percent", parameters);
    };
    hpRefillChanceText->SetText(
        chanceText(LocalizationUtil::GetString(NameTermOf(CrusadeSpinReward::HpRefill)), CrusadeSpinReward::HpRefill));
    tombstoneChanceText->SetText(chanceText(LocalizationUtil::GetString(NameTermOf(CrusadeSpinReward::Tombstone)),
                                            CrusadeSpinReward::Tombstone));
    creatureBoxChanceText->SetText(chanceText(LocalizationUtil::GetString(NameTermOf(CrusadeSpinReward::CreatureBox)),
                                              CrusadeSpinReward::CreatureBox));
    helTimerChanceText->SetText(
        chanceText(LocalizationUtil::GetString(NameTermOf(CrusadeSpinReward::SacrificerTimerReset)),
                   CrusadeSpinReward::SacrificerTimerReset));
    const ItemConfig* pass = gameConfig->standardItems.crusadePlayPass;
    const int passChance = ChanceOf(CrusadeSpinReward::PlayPass);
    playPassChanceText->SetText(
        chanceText(pass != nullptr ? pass->GetDisplayName() : std::string(), CrusadeSpinReward::PlayPass));
    // The pass's text is set even at a chance of 0, but its whole group is hidden then.
    playPassChanceGroup->SetActive(passChance > 0);
    // The price depends on the hero's level and on the store's count of activations for this
    // product, so it is read anew at each refresh. Without a product the button keeps the cost it
    // had.
    if (crusade != nullptr && crusade->crusadeConfig != nullptr && crusade->crusadeConfig->extraRewardProduct) {
        const Cost cost = crusade->crusadeConfig->extraRewardProduct->GetCost(
            userProgression->userProgressionData.hero.level,
            userProgression->userProgressionData.store.GetNumActivations(
                crusade->crusadeConfig->extraRewardProduct.get()),
            1);
        spinAgainButton->SetCost(cost.GetFirstCost().amount, 0, "");
    }
}

// Nothing has no icon. `SpinSequence` relies on the null: no entry of `icons` equals it, so the
// wheel ends dark.
Node* CrusadeWheelPopup::IconOf(CrusadeSpinReward reward) const {
    switch (reward) {
        case CrusadeSpinReward::HpRefill:
            return hpRefillIcon.Get();
        case CrusadeSpinReward::SacrificerTimerReset:
            return helTimerIcon.Get();
        case CrusadeSpinReward::CreatureBox:
            return creatureBoxIcon.Get();
        case CrusadeSpinReward::Tombstone:
            return tombstoneIcon.Get();
        case CrusadeSpinReward::PlayPass:
            return playPassIcon.Get();
        case CrusadeSpinReward::Nothing:
            break;
    }
    return nullptr;
}

// Spinning

void CrusadeWheelPopup::Button_Spin() {
    // The spin buttons and the navigation bot all come through here. `spinning` stays set until
    // the sequence ends, so a tap during the show cannot claim another spin.
    if (crusade == nullptr || spinning) {
        return;
    }
    // A spin the run still holds is used before any purchase is offered.
    if (crusade->GetNumSpins() >= 1) {
        Spin();
        return;
    }
    const std::shared_ptr<const Product> product =
        crusade->crusadeConfig != nullptr ? crusade->crusadeConfig->extraRewardProduct : nullptr;
    if (product == nullptr) {
        return;
    }
    ItemProgressionData& items = userProgression->userProgressionData.items;
    // Too few gems lead to the store instead. Its callback checks the balance again, because
    // returning from the store does not prove that enough was bought. The lambda holds its own
    // shared pointer to the product, since it runs after this method has returned. A purchase made
    // this way goes ahead without the confirmation below.
    if (!items.CanAffordFirstCostInProduct(product.get(), 1)) {
        StoreUtil::ShowDiamondStorePopup(
            PurchaseContext::Crusade,
            Bind(this,
                 [this, product] {
                     if (userProgression->userProgressionData.items.CanAffordFirstCostInProduct(product.get(), 1)) {
                         BuyExtraSpin();
                     }
                 }),
            *menuSystems, *userProgression);
        return;
    }
    // Only the first purchase of an opening is confirmed; `BuyExtraSpin` clears the flag, and
    // later ones go straight through.
    if (firstPurchase) {
        const Cost cost = product->GetCost(userProgression->userProgressionData.hero.level, 0, 1);
        StoreUtil::ConfirmPurchase(product, cost.GetFirstCost(), userProgression->userProgressionData.hero.level,
                                   Bind(this, [this] { BuyExtraSpin(); }), *menuSystems, *gameConfig, false);
        return;
    }
    BuyExtraSpin();
}

// Reads the run and its config without checks, relying on `Button_Spin` having found both. The
// confirmation flag is cleared before the result is known, so a retry after a failed purchase is
// not confirmed again.
void CrusadeWheelPopup::BuyExtraSpin() {
    firstPurchase = false;
    spinAgainButton->EnableSpinner(true);
    const std::shared_ptr<const Product> product = crusade->crusadeConfig->extraRewardProduct;
    // The spin starts from the callback, once the purchase has gone through. On an error only the
    // spinner is switched off, and the button stays there for another try.
    userProgression->productProgression->PurchaseProduct(
        product, false, PurchaseContext::Crusade, 1, nullptr, "",
        Bind(this, [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            spinAgainButton->EnableSpinner(false);
            if (!error) {
                Spin();
            }
        }));
}

// Claims one spin and starts its show. `ClaimSpin` writes the outcome into `reward`; when it
// refuses, the method returns before it has touched a button, `lastReward` or the save.
void CrusadeWheelPopup::Spin() {
    CrusadeSpinReward reward = CrusadeSpinReward::Nothing;
    if (!userProgression->crusadeProgression->ClaimSpin(crusade->crusadeProgressId, reward, false)) {
        return;
    }
    tapToSpinButton->SetActive(false);
    spinAgainButton->GetNode().SetActive(false);
    lastReward = reward;
    // The top bar hears of the pass now, before the save and the show; the matching
    // `TriggerReward` follows in `SpinSequence` after the claim tap.
    if (reward == CrusadeSpinReward::PlayPass) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false); topBar != nullptr) {
            if (const ItemConfig* pass = gameConfig->standardItems.crusadePlayPass) {
                if (const Item* visuals = pass->GetItemAsset()) {
                    topBar->WillTriggerReward(*visuals, 1);
                }
            }
        }
    }
    // Saved before the show begins, so the drawn outcome does not depend on the animation being
    // watched to its end. `Close` may stop the routine at any wait.
    userProgression->userProgressionData.SaveNow(true);
    StartRoutine(SpinSequence(reward));
}

// The show of an outcome already drawn: flashing, result, claim tap, gain, reset. With the default
// timings the flashing takes 1.71 seconds and `rewardDelay` adds 0.6, so the result is named after
// about 2.3 seconds.
engine::Routine CrusadeWheelPopup::SpinSequence(CrusadeSpinReward reward) {
    spinning = true;
    statusText->SetText(LocalizationUtil::GetString("term:crusade/crusade_wheel_spinning_status"));
    if (wheelAnimator) {
        wheelAnimator->SetTrigger("Spin");
    }
    closeButton->SetActive(false);
    tapToSpinButton->SetActive(false);
    spinAgainButton->GetNode().SetActive(false);
    // Dropping one from the count leaves out the play pass because `Init` puts its icon last: of
    // five icons, the first four flash. Reordering `icons` would leave out the wrong one.
    const int count = static_cast<int>(icons.size()) - (ChanceOf(CrusadeSpinReward::PlayPass) == 0 ? 1 : 0);
    for (size_t step = 0; step < iconFlipTimings.size(); ++step) {
        co_await engine::Wait::Seconds(iconFlipTimings[step]);
        // Drawn from the process-wide source: the flashing is only a show, the outcome is drawn already.
        const int lit = step + 1 == iconFlipTimings.size() ? count : GlobalRandom::Next(0, count + 1);
        // An index equal to `count` matches no icon. The last step uses that to turn all flashing
        // icons dark before the result: with a count of 4, the indices 0 to 3 never equal 4.
        for (int index = 0; index < count; ++index) {
            icons[static_cast<size_t>(index)]->SetActive(index == lit);
        }
    }
    // Goes over all the icons and not just the first `count`, so the outcome's icon lights up even
    // if it took no part in the flashing.
    for (Node* icon : icons) {
        icon->SetActive(icon == IconOf(reward));
    }
    co_await engine::Wait::Seconds(rewardDelay);

    // For Nothing the name stays empty, as `Show` or the end of the last sequence left it.
    if (reward != CrusadeSpinReward::Nothing) {
        const ItemConfig* pass = gameConfig->standardItems.crusadePlayPass;
        rewardNameText->SetText(reward == CrusadeSpinReward::PlayPass
                                    ? (pass != nullptr ? pass->GetDisplayName() : std::string())
                                    : LocalizationUtil::GetString(NameTermOf(reward)));
    }
    statusText->SetText(LocalizationUtil::GetString(StatusTermOf(reward)));
    // The flag is raised before the claim button appears, and `Button_TapToClaim` lowers it to
    // release the wait below.
    waitingForClaim = reward != CrusadeSpinReward::Nothing;
    tapToClaimButton->SetActive(waitingForClaim);
    if (effects) {
        effects->PlayEffect(waitingForClaim ? kWinEffect : kLoseEffect);
    }

    if (reward != CrusadeSpinReward::Nothing) {
        // There is no time limit. The close button is hidden meanwhile, so the popup stays until
        // the claim tap or a direct call of `Close`.
        co_await engine::Wait::Until([this] { return !waitingForClaim; });
        tapToClaimButton->SetActive(false);
        switch (reward) {
            case CrusadeSpinReward::HpRefill:
                // The run already holds the refill, so the gain is the present health less the
                // last one shown: from 40 to 100 shows "+60". The effect must come before
                // `RefreshHealth`, which moves the starting value and would turn the gain into
                // "+0".
                SpawnEffect(hpIncreasedEffect, &hpText->GetNode(), "+" + std::to_string(crusade->GetHp() - previousHP));
                RefreshHealth();
                break;
            case CrusadeSpinReward::SacrificerTimerReset:
                // The effect hangs on the parent of the first timer, so an empty list has no place
                // for it. As with health, the difference is taken before the stored delay moves:
                // from 1 to 3 shows "+2".
                if (!sacrificerTimers.empty()) {
                    SpawnEffect(sacrificerDelayIncreasedEffect, sacrificerTimers.front()->Parent(),
                                "+" + std::to_string(crusade->GetSacrificerAttackDelay() - previousAttackDelay));
                }
                previousAttackDelay = crusade->GetSacrificerAttackDelay();
                LightTimers(previousAttackDelay);
                break;
            case CrusadeSpinReward::CreatureBox:
                // Unlike the other outcomes, the box still needs a choice: `ClaimCreatureBoxes`
                // runs only from the picker's callback. The routine does not wait for it, so the
                // wheel resets behind the picker and the callback has to refresh the health
                // itself. Empty slots are left out of the lineup handed over.
                if (UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu()) {
                    std::vector<UnitConfig> lineup;
                    for (std::optional<UnitConfig>& unit : crusade->GetUnitConfigs()) {
                        if (unit) {
                            lineup.push_back(std::move(*unit));
                        }
                    }
                    picker->ShowDraftToCollection(
                        1, 2,
                        Bind(this,
                             [this](const std::vector<UnitConfig>& drafted) {
                                 userProgression->crusadeProgression->ClaimCreatureBoxes(
                                     crusade->crusadeProgressId, UnitDraftMenu::DraftedIds(drafted));
                                 // The drafted creature fills its slot, and its share
                                 // of health the maximum.
                                 RefreshHealth();
                             }),
                        lineup, crusade->sacrificedUnits, crusade, UnitElement::ALL, true, true);
                }
                break;
            case CrusadeSpinReward::Tombstone: {
                SpawnEffect(tombstoneAddedEffect, &boxTriggerIcon->GetNode(), "");
                // Sets the full opacity that `RefreshInventory` gives to a run with a box side
                // quest, without reading the run again.
                Color color = boxTriggerIcon->GetColor();
                color.a = 1;
                boxTriggerIcon->SetColor(color);
                break;
            }
            case CrusadeSpinReward::PlayPass:
                // Completes the announcement made in `Spin`, under the same conditions: a top bar,
                // a configured pass and its visuals. The reward starts from the pass's icon on the
                // wheel.
                if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                    const ItemConfig* pass = gameConfig->standardItems.crusadePlayPass;
                    if (const Item* visuals = pass != nullptr ? pass->GetItemAsset() : nullptr) {
                        topBar->TriggerReward(*visuals, 1, playPassIcon->Position());
                    }
                }
                break;
            case CrusadeSpinReward::Nothing:
                break;
        }
    } else {
        // With nothing to claim, a fixed pause takes the place of the tap.
        co_await engine::Wait::Seconds(resetDelay);
    }

    if (wheelAnimator) {
        wheelAnimator->SetTrigger("Reset");
    }
    rewardNameText->SetText("");
    statusText->SetText(LocalizationUtil::GetString("term:crusade/crusade_wheel_spin_again_status"));
    RefreshChanceTexts();
    co_await engine::Wait::Seconds(betweenSpinsDelay);
    // Both buttons return in the same step in which `spinning` is cleared, with no wait between,
    // so a visible button is not refused by the check in `Button_Spin`. `tapToSpinButton` stays
    // hidden, as it serves only the first spin of an opening.
    spinAgainButton->GetNode().SetActive(true);
    closeButton->SetActive(true);
    spinning = false;
}

// Puts a short-lived copy of a template effect under `parent`. An effect the template does not
// supply is skipped, and so is the text when the copy has no label.
void CrusadeWheelPopup::SpawnEffect(const OptionalRef<Node>& effect, Node* parent, const std::string& text) {
    if (!effect || parent == nullptr) {
        return;
    }
    if (Node* spawned = RenderUtil::InstantiateBlueprint(effect.Get(), parent)) {
        spawned->SetActive(true);
        if (auto* label = spawned->GetComponentInChildren<engine::Label>()) {
            label->SetText(text);
        }
        // Shown for a while, and gone by the time the next spin can show its gain: gains never pile up.
        spawned->Destroy(kEffectSeconds);
    }
}

// Leaving

bool CrusadeWheelPopup::DebugNavigate_Proceed() {
    // After the first spin this button stays hidden and `spinAgainButton` is not looked at, so the
    // bot goes on to claim and then close, and buys no spins. False means that the popup is
    // waiting for nothing the bot can press, as during the flashing.
    if (tapToSpinButton->IsActive()) {
        Button_Spin();
        return true;
    }
    if (tapToClaimButton->IsActive()) {
        Button_TapToClaim();
        return true;
    }
    if (closeButton->IsActive()) {
        Back();
        return true;
    }
    return false;
}

void CrusadeWheelPopup::OnModalBackButtonPressed(bool& consume) {
    // The press is consumed even when it does nothing, so that it is not passed on during a spin.
    consume = true;
    if (closeButton->IsActive()) {
        Back();
    }
}

// The callback is taken out and cleared before it is called, so that it runs at most once and can
// open the popup again with a new one, which clearing afterwards would wipe. Closing first means
// that it finds the popup already closed.
void CrusadeWheelPopup::Back() {
    std::function<void()> back = std::move(onBack);
    onBack = nullptr;
    Close();
    if (back) {
        back();
    }
}

// Closes without calling `onBack`; only `Back` does that.
void CrusadeWheelPopup::Close() {
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->UnHide(*this);
    }
    // Stopping the routine skips its last lines, so `spinning` has to be cleared here, or the next
    // opening would refuse to spin.
    StopAllRoutines();
    spinning = false;
    GetNode().SetActive(false);
}

}  // namespace grix
