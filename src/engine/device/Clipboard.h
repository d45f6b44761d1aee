#pragma once

#include <string>
#include <string_view>

/// The system clipboard's text. A program without a window has a clipboard of its own. Main thread only.
namespace grix::engine::Clipboard {

std::string GetText();
void SetText(std::string_view text);

}  // namespace grix::engine::Clipboard
