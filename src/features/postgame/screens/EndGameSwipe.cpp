#include "features/postgame/screens/EndGameSwipe.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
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
                rightIcon, rightContainer, rightText, defaultHints, genericHint);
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
    // TODO(StoreSection): the store section owned by this modal (no timers, dynamic products) and its purchase
    // status view.
}

void EndGameSwipe::Show(EgpProgression::Hint hint, std::function<void()> okCallback,
                        std::function<void()> cheatCallback) {
    onOk = std::move(okCallback);
    onCheatNextHint = cheatCallback ? std::move(cheatCallback) : [] {};
    hintGroup->SetActive(true);
    defaultHints->SetActive(true);
    genericHint->SetActive(false);
    RenderUtil::DestroyChildren(leftContainer.Get());
    RenderUtil::DestroyChildren(middleContainer.Get());
    RenderUtil::DestroyChildren(rightContainer.Get());

    const int index = static_cast<int>(hint);
    if (index >= 0 && index < kHintSets) {
        const HintSet& set = hintSets[static_cast<size_t>(index)];
        ShowPart(set.icon, set.text, set.blueprint, *leftIcon, *leftText, *leftContainer);
        ShowPart(set.middleIcon, set.middleText, set.middleBlueprint, *middleIcon, *middleText, *middleContainer);
        ShowPart(set.rightIcon, set.rightText, set.rightBlueprint, *rightIcon, *rightText, *rightContainer);
    } else if (hint == EgpProgression::Hint::ChangeLineup) {
        defaultHints->SetActive(false);
        genericHint->SetActive(true);
    }
    // TODO(StoreSection): the offers of the store layout "end_game_hint_popup", from its first tab's first section,
    // bought through OnPurchase with the tracking id and asset bundle group of this screen.

    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        soundPlayer->PlaySoundEvent(soundSetup->endgameJingle, false);
    }
}

void EndGameSwipe::ShowPart(const engine::Sprite* sprite, const std::string& term, const OptionalRef<Node>& blueprint,
                            engine::UiImage& icon, engine::Label& text, Node& container) {
    text.SetText(LocalizationUtil::GetString(term));
    icon.SetSprite(sprite);
    if (blueprint) {
        RenderUtil::InstantiateBlueprint(blueprint.Get(), &container);
    }
}

void EndGameSwipe::OnOk() {
    if (std::function<void()> callback = onOk) {
        callback();
    }
}

void EndGameSwipe::OnCheatNextHint() {
    if (settings == nullptr || !settings->IsCheatMode()) {
        return;
    }
    std::function<void()> callback = onCheatNextHint;
    callback();
}

void EndGameSwipe::Close() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnPopupClose();
    }
    GetNode().SetActive(false);
}

void EndGameSwipe::OnFrame() {
    // Whatever speed the battle ran at, the hint is read at normal speed.
    Util::SetTimeScale(1, false);
}

void EndGameSwipe::OnDisable() {
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    AModal::OnDisable();
}

}  // namespace grix
