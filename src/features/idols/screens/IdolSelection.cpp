/*
 * Wraps the filter controls of the idol lists and reads them afresh on each query, so no second
 * copy of the choice can drift from what is on screen. The rarity is tied to its place in the
 * dropdown: SetupRarityOptions sets the order of the options and SelectedRarity converts the index
 * back, so the two have to change together.
 */
#include "features/idols/screens/IdolSelection.h"

#include <cmath>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/inputs/SelectableToggle.h"

namespace grix {

void IdolSelection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, raritySelection, ascendingToggle, ascendingToggleImage, tankToggle, attackerToggle,
                supporterToggle, sunToggle, moonToggle);
}

void IdolSelection::OnCreate() {
    ascendingToggle->onValueChanged.Subscribe(this, [this](bool isOn) { RefreshRankOrderToggle(isOn); });
}

void IdolSelection::Init(const MenuSetup& menuSetup) {
    SetupRarityOptions(menuSetup);
    RefreshRankOrderToggle(false);
}

void IdolSelection::SetupRarityOptions(const MenuSetup& /*menuSetup*/) {
    std::vector<std::string> options{LocalizationUtil::GetString("collection/rarity_selection_all")};
    for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}) {
        options.push_back(MenuSetup::GetRarityDisplayName(rarity));
    }
    raritySelection->SetOptions(std::move(options));
}

void IdolSelection::RefreshRankOrderToggle(bool /*isOn*/) {
    const Vector3 angles = ascendingToggleImage->LocalEulerAngles();
    const auto positive = [](float degrees) { return degrees < 0 ? std::fmod(degrees, 360.f) + 360.f : degrees; };
    // The flip mirrors the angle it finds and ignores the toggle's state, so two calls cancel out.
    // A z of 90 becomes -90; read back as -90 or 270, it counts as 270 and is set to -270, which
    // points the same way as 90.
    ascendingToggleImage->SetLocalEulerAngles({positive(angles.x), positive(angles.y), -positive(angles.z)});
}

void IdolSelection::Reset() {
    raritySelection->SetValue(0);
    ascendingToggle->SetOn(true);
    for (SelectableToggle* toggle : {&*attackerToggle, &*tankToggle, &*supporterToggle, &*sunToggle, &*moonToggle}) {
        toggle->SetIsOn(true);
    }
}

Rarity IdolSelection::SelectedRarity() const {
    const int index = raritySelection->Value();
    // Indexes 0 and 1 are used as they are, and from 2 on one is added to step over uncommon,
    // which the dropdown leaves out: option 2, rare, gives value 3, and option 5, mythical, gives
    // 6.
    return static_cast<Rarity>(index <= 1 ? index : index + 1);
}

bool IdolSelection::isAscendingRank() const {
    return ascendingToggle->IsOn();
}

bool IdolSelection::showAttacker() const {
    return attackerToggle->IsOn();
}

bool IdolSelection::showDefender() const {
    return tankToggle->IsOn();
}

bool IdolSelection::showSupporter() const {
    return supporterToggle->IsOn();
}

bool IdolSelection::showSun() const {
    return sunToggle->IsOn();
}

bool IdolSelection::showMoon() const {
    return moonToggle->IsOn();
}

}  // namespace grix
