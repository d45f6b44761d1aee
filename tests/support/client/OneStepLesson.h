#pragma once

#include <memory>
#include <string>

namespace grix {

struct MetaTutorial;

/// A lesson of one step that says the text and offers its OK, as a designed lesson that stands over a screen does.
std::unique_ptr<MetaTutorial> OneStepLesson(const std::string& name, const std::string& text);

}  // namespace grix
