/*
 * Builds list tooltips out of copied blueprints, shows or hides a tooltip of a single text, and
 * pushes panels back onto the screen. An owner sets up the list first, which empties it, and then
 * adds group headers and rows in the order they should appear. Each addition goes through one
 * helper that copies a blueprint under a parent and switches the copy on. The single-text tooltip
 * and the screen keeper share no state with the list.
 */
#include "ui/widgets/popups/ToolTips.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/framework/MenuCanvas.h"

namespace grix {

namespace {

// Null when no copy could be made, so callers that use the result check it first. The copy is
// switched on because its blueprint may be inactive.
Node* Place(const Node& blueprint, Node& parent) {
    Node* made = RenderUtil::InstantiateBlueprint(&blueprint, &parent);
    if (made != nullptr) {
        made->SetActive(true);
    }
    return made;
}

/// How far [low, high] must move to lie within [screenLow, screenHigh], the high edge first.
float ShiftInside(float low, float high, float screenLow, float screenHigh) {
    // On a screen from 0 to 1000, a panel from 900 to 1100 gets -100 and one from -30 to 200 gets
    // 30.
    if (high > screenHigh) {
        return screenHigh - high;
    }
    if (low < screenLow) {
        return screenLow - low;
    }
    return 0;
}

}  // namespace

void ListToolTipElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, iconRoot, secondaryIconsRoot, creatureIconsRoot, iconLock, descriptionText, spellIconHolder,
                attackIconHolder);
}

void ListToolTipElement::SetIcon(const Node& blueprint) {
    Place(blueprint, *iconRoot);
}

// Icons add up over several calls, but the row has one description text, so the last call's
// description stays. It is written even when the row has no place for secondary icons.
void ListToolTipElement::AddSecondaryIcon(const Node& blueprint, std::string_view description) {
    if (Node* root = secondaryIconsRoot.Get()) {
        root->SetActive(true);
        Place(blueprint, *root);
    }
    SetDescription(description);
}

void ListToolTipElement::SetDescription(std::string_view description) {
    descriptionText->SetText(description);
}

void ListToolTip::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groupsRoot, headerText, subHeaderText, listElementBlueprint, groupBlueprint,
                groupHeaderBlueprint);
}

void ListToolTip::Setup(std::string_view headerLocaString, std::string_view subHeaderLocaString) {
    headerText->SetText(LocalizationUtil::GetString(headerLocaString));
    if (engine::Label* subHeader = subHeaderText.Get()) {
        subHeader->GetNode().SetActive(!subHeaderLocaString.empty());
        if (!subHeaderLocaString.empty()) {
            subHeader->SetText(LocalizationUtil::GetString(subHeaderLocaString));
        }
    }
    // At once, so that the groups that the owner adds next are counted from zero.
    RenderUtil::DestroyChildren(groupsRoot.Get(), true);
}

void ListToolTip::AddGroupHeader(std::string_view groupHeaderLocaString) {
    if (Node* header = Place(*groupHeaderBlueprint, *groupsRoot)) {
        if (auto* label = header->GetComponentInChildren<engine::Label>(true)) {
            label->SetText(LocalizationUtil::GetString(groupHeaderLocaString));
        }
    }
}

// Headers take up indices too: after Setup and one AddGroupHeader, index 0 is the header and index
// 1 makes the first group. An index past the end is not kept: 5 with two children makes a group at
// 2, and asking for 5 again makes another. If no group can be made, rows go straight under the
// root.
Node& ListToolTip::GetGroupRoot(int groupIndex) {
    if (groupIndex >= 0 && groupIndex < groupsRoot->ChildCount()) {
        return groupsRoot->GetChild(groupIndex);
    }
    Node* group = Place(*groupBlueprint, *groupsRoot);
    return group != nullptr ? *group : *groupsRoot;
}

ListToolTipElement* ListToolTip::AddGroupListElement(int groupIndex) {
    Node& group = GetGroupRoot(groupIndex);
    Node* made = Place(listElementBlueprint->GetNode(), group);
    return made != nullptr ? made->GetComponent<ListToolTipElement>() : nullptr;
}

ListToolTipElement* ListToolTip::AddGroupListElement(const Node& iconBlueprint, int groupIndex) {
    ListToolTipElement* element = AddGroupListElement(groupIndex);
    if (element != nullptr) {
        element->SetIcon(iconBlueprint);
    }
    return element;
}

void ListToolTip::AddGroupListElementSimple(const Node& iconBlueprint, std::string_view descriptionText,
                                            int groupIndex) {
    if (ListToolTipElement* element = AddGroupListElement(iconBlueprint, groupIndex)) {
        element->SetDescription(descriptionText);
    }
}

void ToolTipWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text, toolTipGroup, fadeGroup);
}

void ToolTipWidget::Setup(std::string_view newText, bool active) {
    text->SetText(newText);
    toolTipGroup->SetActive(active);
    if (Node* fade = fadeGroup.Get()) {
        fade->SetActive(active);
    }
}

void KeepOnScreen::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ignoreX, ignoreY);
}

void KeepOnScreen::OnLateFrame() {
    const auto* canvas = GetNode().GetComponentInParent<MenuCanvas>(true);
    if (canvas == nullptr || !canvas->screenCanvas) {
        return;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    const auto panel = GetRect().WorldCorners();
    const auto screen = canvas->screenCanvas->GetRect().WorldCorners();
    // Both sets of corners are in world space, so their differences can be added to the position
    // directly, wherever the panel's pivot lies.
    Vector3 position = GetNode().Position();
    if (!ignoreX) {
        position.x += ShiftInside(panel[0].x, panel[2].x, screen[0].x, screen[2].x);
    }
    if (!ignoreY) {
        position.y += ShiftInside(panel[0].y, panel[2].y, screen[0].y, screen[2].y);
    }
    GetNode().SetPosition(position);
}

}  // namespace grix
