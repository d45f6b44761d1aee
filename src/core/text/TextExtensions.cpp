/*
 * Puts texts on labels and on text meshes. A mesh first has its font checked against the
 * localization's override, while a label just receives its text.
 */
#include "core/text/TextExtensions.h"

#include <string>

#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/text/Font.h"
#include "engine/ui/canvas/Label.h"

namespace grix::TextExtensions {
namespace {

void ApplyOverrideFont(engine::TextMesh& text) {
    const std::string current = text.style.font == nullptr ? std::string() : engine::Assets::PathOf(*text.style.font);
    // The lookup starts from the font now in place, which may be an earlier override; a mesh
    // without a font asks with an empty path.
    const std::string wanted = Localization::GetOverrideFont(current);
    if (wanted.empty() || wanted == current) {
        return;
    }
    // If the font does not load, the mesh keeps the one it has.
    if (const auto* font = engine::Assets::Load<engine::Font>(wanted)) {
        text.style.font = font;
    }
}

}  // namespace

void Set(engine::Label& text, std::string_view value) {
    text.SetText(value);
}

void Set(engine::TextMesh& text, std::string_view value) {
    ApplyOverrideFont(text);
    text.text = value;
}

void SetAndTranslate(engine::Label& text, std::string_view locaId) {
    text.SetText(LocalizationUtil::GetString2(locaId, false).ToString());
}

void SetNullSafe(engine::Label* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

}  // namespace grix::TextExtensions
