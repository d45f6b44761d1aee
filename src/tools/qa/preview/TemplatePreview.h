#pragma once

#include <span>
#include <string_view>

namespace grix {

namespace engine {
class Image;
class Node;
}  // namespace engine

/// What `grix-qa preview` knows of the templates that it draws alone: the screens that only the game can fill, and
/// what a picture that shows nothing looks like.
struct ShownOnlyByTheGame {
    /// The screen's class.
    std::string_view screen;
    /// What it draws.
    std::string_view shows;
    /// The sample of `grix-qa screens` that shows it; empty for one that shows only in play, in a moment that no
    /// sample holds (a card held down, a rank-up's announcement).
    std::string_view sample;
};

/// The screens whose every frame reads what the game hands them as it opens them, which a template alone does not
/// have: alone, they draw nothing.
std::span<const ShownOnlyByTheGame> ScreensShownOnlyByTheGame();

/// The first screen of the template that only the game can fill, if any.
const ShownOnlyByTheGame* FindShownOnlyByTheGame(const engine::Node& original);

/// Whether the template is a screen of its own: its root is a modal of the stack, which has something to show. A piece
/// of one (a row, a slot, a container that its screen fills) may draw nothing alone.
bool IsScreen(const engine::Node& original);

/// Whether every pixel of a picture has one colour: a preview that drew none of its template.
bool IsOneColour(const engine::Image& picture);

}  // namespace grix
