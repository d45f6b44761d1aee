#pragma once

#include <functional>
#include <string>

#include "sdk/web/Error.h"

namespace grix {

class MenuSystems;

/// What the guild's and the challenge's chats tell the player when the back end did not take a line: why, and a
/// way to send it again.
namespace ChatSendFailure {

/// The back end's refusal of a line from a member who speaks more often than the chat allows.
inline constexpr const char* kTooManyLines = "too_many_lines";

/// The text that tells the player why the line was not sent.
std::string Text(const Error& error);

/// The message popup with that text, a retry that runs `retry`, and a cancel.
void Show(MenuSystems& menus, const Error& error, std::function<void()> retry);

}  // namespace ChatSendFailure

}  // namespace grix
