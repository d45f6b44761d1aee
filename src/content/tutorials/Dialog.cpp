/*
 * Builds the data of tutorial popups, resolves their texts and names the fields that each type
 * hands to an Archive.
 */
#include "content/tutorials/Dialog.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

std::optional<std::string> DialogPart::GetDialogText(const IStringReplaceParameters* parameters) const {
    // Tested first, so that a missing term comes back as no value and the caller can tell it from
    // a real text.
    if (!LocalizationUtil::HasTerm(text)) {
        return std::nullopt;
    }
    return LocalizationUtil::GetString(text, parameters);
}

void DialogPart::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text, iconBlueprints);
}

// Starts from a default Highlight, so whatever isn't assigned here keeps its default. A field
// added to the struct is not copied until it gets a line here.
Highlight Highlight::Copy() const {
    Highlight copy;
    copy.position = position;
    copy.size = size;
    copy.startScale = startScale;
    copy.falloff = falloff;
    return copy;
}

void Highlight::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, size, startScale, falloff, anchors, anchorToObject, inputBlockerOffsetMin,
                inputBlockerOffsetMax, appearDelay);
}

void TutorialArrow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, icon, position, size, anchors, anchorToHighlight, anchorHighlightIndex, rotation,
                appearDuration, appearDelay, separateArrowStart, arrowStartPosition, arrowStartAnchor, offsetAlongAxis);
}

Dialog::Dialog(const std::string& text, Vector3 newPosition, bool newCloseButton)
    : position(newPosition), closeButton(newCloseButton) {
    // Only the text is set, so the part starts without icons.
    parts.push_back(DialogPart{.text = text});
}

void Dialog::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, anchors, closeButton, hideRizaredi, talkingCharacter, avoidCollisionWithHighlight,
                minVerticalDistanceFromHighlight, parts, highlights, arrows);
}

}  // namespace grix
