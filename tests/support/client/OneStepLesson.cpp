/*
 * Builds a MetaTutorial with a single modal, whose dialog has a close button and one text part
 * without icons. The caller owns the result.
 */
#include "support/client/OneStepLesson.h"

#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"

namespace grix {

std::unique_ptr<MetaTutorial> OneStepLesson(const std::string& name, const std::string& text) {
    auto lesson = std::make_unique<MetaTutorial>();
    lesson->SetName(name);
    MetaTutorial::Modal modal;
    modal.dialog.closeButton = true;
    modal.dialog.parts.push_back(DialogPart{.text = text, .iconBlueprints = {}});
    lesson->modals.push_back(modal);
    return lesson;
}

}  // namespace grix
