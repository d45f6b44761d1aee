#pragma once

#include <string_view>

namespace grix::engine {
class Label;
class TextMesh;
}  // namespace grix::engine

/// The text setters that screens use.
namespace grix::TextExtensions {

void Set(engine::Label& text, std::string_view value);
/// Swaps in the font that the current language wants for the mesh's font, then sets the text.
void Set(engine::TextMesh& text, std::string_view value);
/// The translation of `locaId`, without parameters.
void SetAndTranslate(engine::Label& text, std::string_view locaId);
/// Nothing when there is no label.
void SetNullSafe(engine::Label* text, std::string_view value);

}  // namespace grix::TextExtensions
