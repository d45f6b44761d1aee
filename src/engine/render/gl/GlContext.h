#pragma once

#include <string>

struct SDL_Window;

/// The one window and OpenGL ES 3.0 context of the process. Once made they last until it exits, so nothing that was
/// uploaded is ever lost. Game code goes through Display.
namespace grix::engine::GlContext {

/// Without `visible` no display is needed. Does nothing when the context exists; throws when it cannot be made.
void Create(const std::string& title, int width, int height, bool visible);
bool Exists();

/// Null before Create.
SDL_Window* Window();

}  // namespace grix::engine::GlContext
