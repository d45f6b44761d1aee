/*
 * Holds two independent components: a row of dots that marks the current page, and a clickable
 * text that goes to the clipboard. The dots are rebuilt by Setup and afterwards only their
 * highlights change, either from a page index or from a scroll position. The copying component
 * picks its text at the moment of the click and shows a confirmation for a short time.
 */
#include "ui/widgets/paging/PageIndicators.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "ui/widgets/animation/UiTweenAnimation.h"

namespace grix {

void PageIndicators::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pageIndicatorRoot, pageIndicatorBlueprint);
}

void PageIndicators::Setup(int pages) {
    numPages = pages;
    RenderUtil::DestroyChildren(pageIndicatorRoot.Get(), true);
    // A single page needs no dots, so the row stays empty and is hidden below.
    if (numPages > 1) {
        for (int page = 0; page < numPages; ++page) {
            // The dot's template stays hidden in the row's template; its copies show.
            if (Node* dot = RenderUtil::InstantiateBlueprint(pageIndicatorBlueprint.Get(), pageIndicatorRoot.Get())) {
                dot->SetActive(true);
            }
        }
    }
    // Set directly, because SetCurrentPage(0) would return early if page 0 was already current and
    // leave the new dots undrawn.
    currentPage = 0;
    ShowCurrentPage();
    pageIndicatorRoot->SetActive(numPages > 1);
}

void PageIndicators::SetCurrentPage(int index) {
    if (index != currentPage) {
        currentPage = index;
        ShowCurrentPage();
    }
}

// Takes a position from 0 to 1 and moves only when the page lies outside the band around it, so
// the dots don't flicker at a border. With 4 pages and threshold 0.05, position 0.27 spans pages 0
// to 1 and keeps page 0; at 0.31 both ends fall on page 1 and it switches.
void PageIndicators::SetCurrentPage(float position, float threshold) {
    if (numPages > 0) {
        // The cap of 0.999 keeps the end in range: with 4 pages, position 1 gives 3.996 and so
        // page 3, not 4.
        const float hi = std::max(0.0f, std::min(0.999f, position + threshold));
        const float lo = std::min(0.999f, std::max(0.0f, position - threshold));
        const float pageSize = 1.0f / static_cast<float>(numPages);
        const int highPage = static_cast<int>(std::floor(hi / pageSize));
        const int lowPage = static_cast<int>(std::floor(lo / pageSize));
        if (currentPage > highPage) {
            currentPage = highPage;
        } else if (currentPage < lowPage) {
            currentPage = lowPage;
        }
    }
    ShowCurrentPage();
}

void PageIndicators::ShowCurrentPage() {
    for (int index = 0; index < pageIndicatorRoot->ChildCount(); ++index) {
        Node& dot = pageIndicatorRoot->GetChild(index);
        if (dot.ChildCount() > 0) {
            // The first child of a dot is its highlight. The child index serves as the page
            // number, so the root must hold nothing but the dots.
            dot.GetChild(0).SetActive(index == currentPage);
        }
    }
}

void CopyTextToClipboard::Describe(Archive& archive) {
    GRIX_FIELDS(archive, confirmationMessage, textFieldToCopy, simpleTextFieldToCopy, onTextCopied);
    GRIX_METHODS(archive, OnTextClicked);
}

void CopyTextToClipboard::OnCreate() {
    if (confirmationMessage) {
        confirmationMessage->SetActive(false);
    }
    // The same preference as in TextToCopy, so the animations play on the label whose text is
    // copied.
    engine::Label* field = textFieldToCopy ? textFieldToCopy.Get() : simpleTextFieldToCopy.Get();
    if (field != nullptr) {
        for (UiTweenAnimation* animation : GetComponentsInChildren<UiTweenAnimation>(true)) {
            animation->OverwriteObjectToTween(field->GetNode());
        }
    }
}

void CopyTextToClipboard::Show(const std::string& guildTag) {
    GetNode().SetActive(true);
    textToCopy = guildTag;
}

std::string CopyTextToClipboard::TextToCopy() const {
    // A text given to Show wins over the labels; an empty one falls back to what they display.
    if (!textToCopy.empty()) {
        return textToCopy;
    }
    if (textFieldToCopy) {
        return textFieldToCopy->Text();
    }
    if (simpleTextFieldToCopy) {
        return simpleTextFieldToCopy->Text();
    }
    return {};
}

void CopyTextToClipboard::OnTextClicked() {
    engine::Clipboard::SetText(TextToCopy());
    onTextCopied();
    if (confirmationMessage) {
        confirmationMessage->SetActive(true);
        (void)StartRoutine(HideConfirmation());
    }
}

Routine CopyTextToClipboard::HideConfirmation() {
    co_await engine::Wait::Seconds(1.5f);
    // Tested again after the wait, as the click's own test is 1.5 seconds old by then.
    if (confirmationMessage) {
        confirmationMessage->SetActive(false);
    }
}

}  // namespace grix
