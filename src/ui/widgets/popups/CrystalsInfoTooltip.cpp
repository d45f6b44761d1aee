/*
 * Builds one row for each crystal and lays the list out over two passes. Show stores the menu
 * setup, activates the node and fills the list, then starts the routine that hides and reveals it.
 * The setup must be stored first, because PopulateList hands it to each row.
 */
#include "ui/widgets/popups/CrystalsInfoTooltip.h"

#include "base/Archive.h"
#include "base/Require.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/icons/GuildBossCrystal.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void CrystalInfoItem::Describe(Archive& archive) {
    GRIX_FIELDS(archive, nameText, effectText, buffIcon, crystalRoot, crystalBlueprint);
}

void CrystalInfoItem::Setup(const MenuSetup& menuSetup, const GuildBossCrystalData& data) {
    const GuildBossEncounterType type = data.crystalEncounterType;
    nameText->SetText(menuSetup.GetGuildBossCrystalName(type));
    // A crystal without an effect text gets an empty line, which clears what an earlier Setup
    // wrote.
    effectText->SetText(
        menuSetup.GetGuildBossCrystalEffect(type, data.buffStrength, data.maxBuffStrength).value_or(""));
    buffIcon->SetSprite(menuSetup.GetGuildBossCrystalBuffIcon(type));
    if (crystalRoot && crystalBlueprint) {
        // The old crystal goes first, so a repeated Setup does not stack a second one under the
        // root.
        RenderUtil::DestroyChildren(&crystalRoot->GetNode(), true);
        Node* crystal = RenderUtil::InstantiateBlueprint(crystalBlueprint.Get(), &crystalRoot->GetNode());
        if (auto* model = crystal != nullptr ? crystal->GetComponentInChildren<GuildBossCrystal>(true) : nullptr) {
            model->Setup(data.damage, type);
        }
    }
}

void CrystalsInfoTooltip::Describe(Archive& archive) {
    GRIX_FIELDS(archive, listRoot, listItemBlueprint);
}

void CrystalsInfoTooltip::Show(const MenuSetup& setup, const std::vector<GuildBossCrystalData>& crystals) {
    menuSetup = &setup;
    GetNode().SetActive(true);
    PopulateList(crystals);
    (void)StartRoutine(ShowRoutine());
}

void CrystalsInfoTooltip::PopulateList(const std::vector<GuildBossCrystalData>& crystals) {
    // PopulateList can be called on its own to refresh the rows, but only after a Show has stored
    // the setup.
    Require(menuSetup != nullptr, "the tooltip is shown before its list is filled");
    Node& list = listRoot->GetNode();
    RenderUtil::DestroyChildren(&list, true);
    for (const GuildBossCrystalData& crystal : crystals) {
        Instantiate(*listItemBlueprint, &list).Setup(*menuSetup, crystal);
    }
    UIUtils::RefreshUI(GetNode());
}

Routine CrystalsInfoTooltip::ShowRoutine() {
    Node& list = listRoot->GetNode();
    // Hidden until the end of the frame, so the rows are not seen before their layout has settled.
    list.SetActive(false);
    UIUtils::RefreshUI(GetNode());
    co_await engine::Wait::EndOfFrame();
    list.SetActive(true);
    UIUtils::RefreshUI(GetNode());
}

}  // namespace grix
