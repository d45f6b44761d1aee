/*
 * Shows the hint that follows a battle, made of three parts with text, icon and an optional
 * blueprint, together with offers from the store layout. Describe fills a table of hint sets, and
 * Show uses the hint's number as the index into it, fills the parts and populates the store
 * section. ShowTurnsRanOut then changes the advice of a hint already shown, so it has to come
 * after Show, which resets it. Buying an offer goes from the section's callback to OnPurchase,
 * which hands the popup's hide and unhide steps to the purchase flow.
 */
#include "features/postgame/screens/EndGameSwipe.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionBuilders.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

namespace {

/// The suffix of each hint's template values, in the order of the hints.
constexpr std::array<std::string_view, EndGameSwipe::kHintSets> kHintSuffixes = {
    "DD",       "Raid",       "Creature", "Heroic",   "FreeChest", "Pvp",
    "Bounties", "Underworld", "Ability",  "SlotIdol", "CraftIdol"};

}  // namespace

void EndGameSwipe::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, hintGroup, leftIcon, leftContainer, leftText, middleIcon, middleContainer, middleText,
                rightIcon, rightContainer, rightText, defaultHints, genericHint, lineupAdvice, turnsAdvice, turnsRanOut,
                storeSection, purchaseStatusView);
    // The position of a suffix is the index of its set, and Show picks the set by the hint's
    // number. A suffix moved within the list would therefore load its values into another hint's
    // set. The suffix at index 1, for example, fills hintSets[1] from names such as "hintIconRaid"
    // and "hintMiddleTextRaid".
    for (size_t index = 0; index < kHintSuffixes.size(); ++index) {
        const std::string suffix(kHintSuffixes[index]);
        HintSet& set = hintSets[index];
        archive.Field("hintIcon" + suffix, set.icon);
        archive.Field("hintText" + suffix, set.text);
        archive.Field("hintMiddleIcon" + suffix, set.middleIcon);
        archive.Field("hintMiddleText" + suffix, set.middleText);
        archive.Field("hintRightIcon" + suffix, set.rightIcon);
        archive.Field("hintRightText" + suffix, set.rightText);
        archive.Field("hintBlueprint" + suffix, set.blueprint);
        archive.Field("hintMiddleBlueprint" + suffix, set.middleBlueprint);
        archive.Field("hintRightBlueprint" + suffix, set.rightBlueprint);
    }
    GRIX_METHODS(archive, OnOk, OnCheatNextHint);
}

// Keeps plain pointers to its arguments, so they must outlive the popup's use. Those taken by
// reference are used without a check; the progression, sound and settings pointers may be null,
// and the parts that need them are then skipped.
void EndGameSwipe::Init(const SoundSetup* newSoundSetup, UserProgression* newUserProgression,
                        SoundPlayer* newSoundPlayer, MenuSystems& newMenuSystems, const GameConfig& newGameConfig,
                        const Universe* newUniverse, const MenuSetup& newMenuSetup, Settings* newSettings) {
    soundSetup = newSoundSetup;
    userProgression = newUserProgression;
    soundPlayer = newSoundPlayer;
    menuSystems = &newMenuSystems;
    gameConfig = &newGameConfig;
    universe = newUniverse;
    menuSetup = &newMenuSetup;
    settings = newSettings;
    // Without a progression the section is not set up, and Show keeps it hidden on the same
    // condition.
    if (storeSection && userProgression != nullptr) {
        storeSection->Init(*userProgression, newGameConfig, newMenuSystems);
        storeSection->Init(this, StoreSection::TimerSettings{.timerVisibility = TimerVisibility::DontShowTimer}, true);
    }
    if (purchaseStatusView) {
        purchaseStatusView->Init(newGameConfig, newMenuSystems, soundPlayer, this);
    }
}

void EndGameSwipe::Show(EgpProgression::Hint hint, std::function<void()> okCallback,
                        std::function<void()> cheatCallback) {
    onOk = std::move(okCallback);
    // An empty callback is replaced by one that does nothing, because OnCheatNextHint calls it
    // without a test and calling an empty std::function throws.
    onCheatNextHint = cheatCallback ? std::move(cheatCallback) : [] {};
    hintGroup->SetActive(true);
    // The popup is reused, so the state left by the last hint is reset before the new one is
    // filled in.
    ShowTheAdviceOfTurnsRanOut(false);
    defaultHints->SetActive(true);
    genericHint->SetActive(false);
    // ShowPart only adds to a container; without this, the pieces of the last hint would stay
    // beside the new ones.
    RenderUtil::DestroyChildren(leftContainer.Get());
    RenderUtil::DestroyChildren(middleContainer.Get());
    RenderUtil::DestroyChildren(rightContainer.Get());

    const int index = static_cast<int>(hint);
    // Hints numbered from 0 up to, but not including, kHintSets have a set of their own.
    // ChangeLineup gets to its branch only with a number outside that range; it has no three parts
    // and swaps them for the generic hint.
    if (index >= 0 && index < kHintSets) {
        const HintSet& set = hintSets[static_cast<size_t>(index)];
        ShowPart(set.icon, set.text, set.blueprint, *leftIcon, *leftText, *leftContainer);
        ShowPart(set.middleIcon, set.middleText, set.middleBlueprint, *middleIcon, *middleText, *middleContainer);
        ShowPart(set.rightIcon, set.rightText, set.rightBlueprint, *rightIcon, *rightText, *rightContainer);
    } else if (hint == EgpProgression::Hint::ChangeLineup) {
        defaultHints->SetActive(false);
        genericHint->SetActive(true);
    }
    // The offers of the layout's first section; without them the hint shows alone.
    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(StoreLayoutConfig::endGameHintPopup);
    // Null if the layout is missing, has no tabs, or has a first tab without sections. Otherwise
    // it points into the config, and nothing is copied.
    const StoreSectionConfig* first =
        layout != nullptr && !layout->tabs.empty() && !layout->tabs.front().sections.empty()
            ? &layout->tabs.front().sections.front()
            : nullptr;
    if (storeSection) {
        // Set both ways on each showing, so a section left visible by an earlier hint is hidden
        // when there is nothing to offer.
        storeSection->GetNode().SetActive(first != nullptr && userProgression != nullptr);
        if (first != nullptr && userProgression != nullptr) {
            StoreUtil::PopulateStoreSection(
                *storeSection, *first,
                Bind(this, [this](const std::shared_ptr<const Product>& product,
                                  StoreSpecialOffer& element) { OnPurchase(product, element); }),
                *gameConfig, userProgression->userProgressionData, std::string(kTrackingId),
                std::string(kAssetBundleGroup));
        }
    }

    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        soundPlayer->PlaySoundEvent(soundSetup->endgameJingle, false);
    }
}

void EndGameSwipe::ShowTurnsRanOut() {
    ShowTheAdviceOfTurnsRanOut(true);
}

// The two pieces of advice exclude each other: true shows the line and the turns advice and hides
// the lineup advice, false does the reverse. Each node is optional and is checked on its own.
void EndGameSwipe::ShowTheAdviceOfTurnsRanOut(bool ranOut) {
    if (Node* line = turnsRanOut.Get()) {
        line->SetActive(ranOut);
    }
    if (Node* advice = lineupAdvice.Get()) {
        advice->SetActive(!ranOut);
    }
    if (Node* advice = turnsAdvice.Get()) {
        advice->SetActive(ranOut);
    }
}

// Text and icon are replaced, while the blueprint is added to whatever the container holds, so the
// caller clears the container first. A part without a blueprint leaves it empty.
void EndGameSwipe::ShowPart(const engine::Sprite* sprite, const std::string& term, const OptionalRef<Node>& blueprint,
                            engine::UiImage& icon, engine::Label& text, Node& container) {
    text.SetText(LocalizationUtil::GetString(term));
    icon.SetSprite(sprite);
    if (blueprint) {
        RenderUtil::InstantiateBlueprint(blueprint.Get(), &container);
    }
}

void EndGameSwipe::OnOk() {
    // A copy is called, so the callback may show the next hint, which overwrites onOk, without
    // destroying the function that is running. The member is kept, and the popup does not close
    // itself here: that is up to the callback.
    if (std::function<void()> callback = onOk) {
        callback();
    }
}

void EndGameSwipe::OnCheatNextHint() {
    // Without settings this counts as not being in cheat mode, and the tap does nothing.
    if (settings == nullptr || !settings->IsCheatMode()) {
        return;
    }
    // Copied for the same reason as in OnOk: showing another hint replaces the member during the
    // call.
    std::function<void()> callback = onCheatNextHint;
    callback();
}

void EndGameSwipe::Close() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnPopupClose();
    }
    GetNode().SetActive(false);
}

void EndGameSwipe::OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& elementView) {
    // The purchase call below dereferences the progression.
    if (userProgression == nullptr) {
        return;
    }
    // The status is shown at the locator of the element that was tapped. The popup hides whether
    // or not something was bought, as the flag is ignored, and onShow brings it back.
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::EndGame,
                                       .purchaseStatusLocator = elementView.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this, [this](bool /*didPurchase*/) { HideModal(); }),
                                       .onShow = Bind(this, [this] { UnHideModal(); }),
                                       .onRefreshProduct = {}},
                                      *gameConfig, universe, *userProgression, *menuSystems, nullptr, soundPlayer,
                                      std::string(kTrackingId));
}

void EndGameSwipe::OnFrame() {
    // Whatever speed the battle ran at, the hint is read at normal speed.
    Util::SetTimeScale(1, false);
}

void EndGameSwipe::OnDisable() {
    // Done here and not in Close, so the group used for the offers is also released when the node
    // is deactivated in another way.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    AModal::OnDisable();
}

}  // namespace grix
