// The unit profile's two idol slots: the statues that show the worn idols and open each slot's equip and craft panel.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Bind.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

// Rebuilds both slots from nothing. The models and marks recorded in idolSlots are dealt with
// before the list is cleared, because its entries hold the pointers to them; the containers are
// emptied after that, so nothing of the last unit stays under the new statues.
void UnitProfileMenu::PopulateIdols() {
    for (UnitCardIdolSlot& slot : idolSlots) {
        if (slot.idol != nullptr) {
            slot.idol->Destroy();
        }
        // The empty mark belongs to the template: it only goes out.
        if (slot.effect != nullptr) {
            slot.effect->SetActive(false);
        }
    }
    idolSlots.clear();
    for (const Ref<Node>& container : idolSlotContainers) {
        RenderUtil::DestroyChildren(container.Get(), true);
    }
    PopulateIdol(IdolSlot::Left);
    PopulateIdol(IdolSlot::Right);
}

// Fills one slot: it decides whether the holder shows at all, places the statue, and then sets the
// empty mark, the frame colour and the red dot. The slot's value is the index into all the
// parallel lists; holders and containers are required, while the others may be shorter or have
// unset entries.
void UnitProfileMenu::PopulateIdol(IdolSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (index >= idolSlotHolders.size() || index >= idolSlotContainers.size()) {
        return;
    }
    Node& holder = *idolSlotHolders[index];
    // A hidden slot gets no entry in idolSlots, so a position in that list is not the slot's
    // number; the entry's own slot field tells which one it is.
    if (!IsUnitCollected() || menuState == MenuState::ShowUnitOnly) {
        holder.SetActive(false);
        return;
    }
    // This reference points into idolSlots, so nothing else may be appended there before the
    // method ends, as that could move the entries.
    UnitCardIdolSlot& shown = idolSlots.emplace_back(UnitCardIdolSlot{.slot = slot});
    const UserProgressionData& record = userProgression->userProgressionData;
    const int rank = unitConfig ? unitConfig->rank : 0;
    // Cheat mode counts as having candidates without asking the record. Otherwise one owned idol
    // among those the unit can wear in this slot at its rank is enough.
    bool hasCandidates = IsCheatMode();
    if (!hasCandidates) {
        std::vector<const ItemConfig*> candidates;
        record.units.GetAllEquipableIdolsForCreature(candidates, unit, slot, rank);
        hasCandidates =
            std::ranges::any_of(candidates, [&record](const ItemConfig* owned) { return record.items.HasItem(owned); });
    }
    const ItemConfig* idol = unitConfig ? unitConfig->GetIdol(slot) : nullptr;
    holder.SetActive(true);
    Node& container = *idolSlotContainers[index];
    if (idol != nullptr && idol->idol) {
        // The menu's own plate is preferred; when it is unset, the overload that takes the menu
        // setup is used in its place.
        const Node* plate = idolBlueprint ? idolBlueprint.Get() : nullptr;
        IdolModelWithRank* model =
            plate != nullptr
                ? IdolUtils::InstantiateIdolWithRank(*idol, container, plate, GetAssetBundleGroup(unit))
                : IdolUtils::InstantiateIdolWithRank(*idol, container, *menuSetup, GetAssetBundleGroup(unit));
        if (model != nullptr) {
            Node& node = model->GetNode();
            // The statue's placement is set outright in the container's space, replacing whatever
            // its blueprint brought, and the whole tree moves to the interface layer along with
            // it.
            node.SetLocalPosition(statueOffset);
            node.SetLocalScale(Vector3(statueSizeMultiplier));
            node.SetLocalRotation(Quaternion());
            RenderUtil::SetLayerRecursive(node, engine::Layers::kUi);
            shown.idol = &node;
        }
    }
    if (index < idolSlotEffects.size() && idolSlotEffects[index]) {
        // An idol whose model does not load leaves the slot looking empty.
        const bool showEmpty = shown.idol == nullptr && hasCandidates;
        idolSlotEffects[index]->SetActive(showEmpty);
        // Remembered only while lit, so that the next PopulateIdols knows which mark to put out.
        shown.effect = showEmpty ? idolSlotEffects[index].Get() : nullptr;
    }
    if (index < idolSlotFrames.size() && idolSlotFrames[index]) {
        // The colour follows the worn idol and not the statue, so a slot whose model failed to
        // load still has the filled frame.
        ColorUiMesh(*idolSlotFrames[index], idol != nullptr ? filledSlotColor : emptySlotColor);
    }
    if (index < idolSlotRedDots.size() && idolSlotRedDots[index]) {
        idolSlotRedDots[index]->InitIdolSlot(unit, slot);
        idolSlotRedDots[index]->UpdateAmount();
    }
}

// While a battle runs the slot's panel is not opened; the player gets a message that navigation is
// limited instead.
void UnitProfileMenu::SelectIdolSlot(IdolSlot slot) {
    if (Loader::IsInGame()) {
        ShowLimitedNavigationInfo();
        return;
    }
    OnOpenSlotItemEquipView(slot);
}

void UnitProfileMenu::ShowLimitedNavigationInfo() {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("ui/unit_profile_limited_navigation_info"), false, {}, {}, true,
                    "term:buttons/ok", "term:buttons/cancel");
    }
}

// Plays the cheer, the slot's effect and the text of gained stats for the slot last chosen in
// OnOpenSlotItemEquipView, then refreshes the profile. Each part is optional and skipped when its
// node or blueprint is missing, but the refresh at the end runs in every case.
engine::Routine UnitProfileMenu::AnimateNewlyEquippedIdol() {
    SwipeToClose* swipe = swipeToClose.Get();
    // Waits until the sheet has finished sliding in, so the animation does not start on a moving
    // sheet. Without a swipe component only the fixed delay applies.
    while (swipe != nullptr && swipe->IsOpening()) {
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(kAnimateIdolDelaySeconds);
    // Lowered after the waits, so during them the flag still says that the animation is due.
    animateNewlyEquippedIdol = false;
    const auto index = static_cast<std::size_t>(selectedIdolSlot);
    if (UnitViewDefinition* view = unitView->GetUnit()) {
        view->TriggerCheer();
        if (soundPlayer != nullptr) {
            soundPlayer->OnIdolEquip();
        }
        if (index < idolSlotHolders.size()) {
            Node& holder = *idolSlotHolders[index];
            if (engine::Animator* slotIn = holder.GetComponent<engine::Animator>()) {
                slotIn->SetTrigger("SlotIn");
            }
            if (slotIdolEffectBlueprint) {
                if (Node* effect = EffectPool::Get(slotIdolEffectBlueprint.Get())) {
                    effect->SetParent(&holder, Keep::Local);
                    effect->SetLocalPosition(Vector3(0));
                    effect->SetActive(true);
                    // The effect goes back to the pool instead of being destroyed, after the same
                    // time for which the stat text stays up.
                    EffectPool::Release(effect, kIdolStatIncreaseSeconds);
                }
            }
        }
    }
    // Read from the progression record here rather than from unitConfig, since the refresh through
    // UpdateUnit comes only at the end of this routine.
    const std::optional<UnitConfig> config =
        unit != nullptr ? UnitConfigFactory::CreateFromProgression(unit, userProgression->userProgressionData,
                                                                   *gameConfig, nullptr, true)
                        : std::nullopt;
    const ItemConfig* idol = config ? config->GetIdol(selectedIdolSlot) : nullptr;
    if (idol != nullptr && idol->idol && statIncreaseBlueprint && statIncreaseGroup) {
        if (Node* increase = RenderUtil::InstantiateBlueprint(statIncreaseBlueprint.Get(), statIncreaseGroup.Get())) {
            std::string text;
            // Each stat becomes one line of name and value, such as a name "Armor" with the text
            // "+12" giving "Armor +12". A modification without a stat shows its value alone.
            for (const UIUtils::ModifiedStat& stat : UIUtils::GetModifiedStats(idol->idol->GetStats(), *menuSetup)) {
                text += (stat.stat != nullptr ? stat.stat->GetDisplayName() + " " : std::string()) + stat.displayText +
                        "\n";
            }
            AddIdolHeroContributionStatText(*idol, text);
            if (engine::Label* label = increase->GetComponentInChildren<engine::Label>(true)) {
                label->SetText(text);
            }
            increase->SetActive(true);
            // The node removes itself after the delay, so the routine need not stay alive for it.
            increase->Destroy(kIdolStatIncreaseSeconds);
        }
    }
    UpdateUnit(false, true);
}

// Appends the idol's hero stats below the lines already in the text. Every link from the idol to
// its stats may be missing, in which case the text is left as it was.
void UnitProfileMenu::AddIdolHeroContributionStatText(const ItemConfig& idol, std::string& text) {
    if (!idol.idol || !idol.idol->unitModifier || !idol.idol->unitModifier->addStats ||
        !idol.idol->unitModifier->addStats->stats) {
        return;
    }
    const HeroStatsData& added = idol.idol->unitModifier->addStats->stats->heroStats;
    const std::pair<std::string_view, int> lines[] = {{"term:skill_hero/hp", added.health},
                                                      {"term:skill_hero/mana", added.maxMana},
                                                      {"term:skill_hero/spell_power", added.spellPower},
                                                      {"term:skill_hero/barrier", added.wallPower},
                                                      {"term:skill_hero/sun_burst", added.colorBombPower},
                                                      {"term:skill_hero/potency", added.potency}};
    for (const auto& [term, value] : lines) {
        // Stats the idol does not change get no line.
        if (value == 0) {
            continue;
        }
        text += LocalizationUtil::GetString(term);
        text += ": ";
        // The sign is written on its own and the number without it, so that gains show a plus: 20
        // gives "+20" and -15 gives "-15".
        text += value < 0 ? "-" : "+";
        text += std::to_string(value < 0 ? -value : value);
        text += "\n";
    }
}

void UnitProfileMenu::ColorUiMesh(Node& node, const Color& colour) {
    // With a mesh renderer every material it holds is tinted and the method stops there, so a
    // Graphic on the same node keeps its colour.
    if (engine::MeshRenderer* renderer = node.GetComponent<engine::MeshRenderer>()) {
        for (const std::shared_ptr<engine::Material>& material : renderer->materials) {
            if (material != nullptr) {
                material->SetColor("_Color", colour);
            }
        }
        return;
    }
    // A flat frame of the menus has no mesh: its image takes the colour.
    if (engine::Graphic* graphic = node.GetComponent<engine::Graphic>()) {
        graphic->SetColor(colour);
    }
}

// Opens the equip and craft panel for a slot. Taps are ignored while CanSwipe refuses, for units
// not collected, and when the panel does not exist.
void UnitProfileMenu::OnOpenSlotItemEquipView(IdolSlot idolSlot) {
    if (!CanSwipe() || unit == nullptr || !IsUnitCollected() || menuSystems->idolSlotItemEquipAndCraftView == nullptr) {
        return;
    }
    // AnimateNewlyEquippedIdol reads this slot later to know where to play its effect and which
    // idol's stats to list.
    selectedIdolSlot = idolSlot;
    // The panel may have to be downloaded first, and the member could name another unit by then,
    // so the callback keeps the unit that was tapped.
    const UnitTypeConfig* shown = unit;
    menuSystems->idolSlotItemEquipAndCraftView->ShowWhenDownloaded(
        Bind(this,
             [this, shown, idolSlot](IdolSlotEquipAndCraftView& view) {
                 ModalManager& modals = menuSystems->modalManager;
                 // The open modals are recorded before the panel shows, so that closing it can
                 // bring them back. The idol popup is taken out of the record, otherwise it would
                 // reappear together with the profile.
                 modals.StoreSnapshot();
                 if (IdolPopup* popup = menuSystems->GetIdolPopup(false)) {
                     modals.DeleteFromSnapShot(*popup);
                 }
                 view.Show(shown, idolSlot, Bind(this, [this](const UnitTypeConfig* closedFor) {
                               // A null unit means that the panel closed without a return to the
                               // profile: neither the modals nor the display are touched then.
                               if (closedFor != nullptr) {
                                   menuSystems->modalManager.RestoreSnapShot();
                                   UpdateUnit(false, true);
                               }
                           }));
             }),
        DownloadGroupId::IdolCrafting, *menuSystems);
}

}  // namespace grix
