#pragma once

namespace grix {

/// Lets templates name the chat widgets: the chat view, its lines and its input.
void RegisterChatScreens();

}  // namespace grix
