/*
 * Keeps labels in step with a localisation term, an installed system font and a maximum width.
 * Localize is driven by events: it looks its term up on enabling, on SetTerm and on onLocalize
 * while enabled. UseSystemFont and MaxTextWidth check every frame instead, and return early while
 * the values they remember still match.
 */
#include "ui/widgets/TextBehaviours.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/FontFace.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix {

void StringTermContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, term);
}

Localize& Localize::Of(engine::Label& label) {
    if (auto* existing = label.GetComponent<Localize>()) {
        return *existing;
    }
    return label.GetNode().AddComponent<Localize>();
}

void Localize::Describe(Archive& archive) {
    GRIX_FIELDS(archive, term);
}

void Localize::SetTerm(std::string_view newTerm) {
    term = newTerm;
    Refresh();
}

void Localize::OnEnable() {
    // Only a text on screen follows a change of language; one shown later looks its term up as it shows.
    Localization::onLocalize.Subscribe(this, &Localize::Refresh);
    Refresh();
}

void Localize::OnDisable() {
    Localization::onLocalize.Unsubscribe(this);
}

void Localize::Refresh() {
    // An empty term leaves the label's text alone, so a component that Of has just added changes
    // nothing until SetTerm gives it a term.
    if (term.empty()) {
        return;
    }
    if (auto* label = GetComponent<engine::Label>()) {
        label->SetText(LocalizationUtil::GetString(term));
    }
}

std::string UseSystemFont::ChooseFont(std::span<const std::string> installedNames) {
    if (installedNames.empty()) {
        return std::string(fontNames.front());
    }
    // The preferences form the outer loop, so their order decides and not that of the installed
    // list: with "Apple SD Gothic Neo" installed ahead of "Arial", the result is still "Arial".
    for (const std::string_view preferred : fontNames) {
        if (std::ranges::find(installedNames, preferred) != installedNames.end()) {
            return std::string(preferred);
        }
    }
    return installedNames.front();
}

void UseSystemFont::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text, fontSize);
}

void UseSystemFont::Refresh() {
    // `size` is the font size last applied. It starts at 0, so the default of 24 counts as a
    // change, and a later change of fontSize builds a new font.
    if (fontSize != size) {
        initialized = false;
    }
    if (initialized || !text) {
        return;
    }
    std::unique_ptr<engine::Font> made = engine::Font::FromInstalled(ChooseFont(engine::FontFace::InstalledNames()));
    engine::TextStyle style = text->Style();
    // The style takes a raw pointer, so this component has to own the font for as long as the
    // label draws with it.
    style.font = made.get();
    style.fontSize = static_cast<float>(fontSize);
    text->SetStyle(style);
    // The text lets go of the previous font only now.
    font = std::move(made);
    size = fontSize;
    initialized = true;
}

void MaxTextWidth::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxWidth);
}

void MaxTextWidth::OnStart() {
    layoutElement = GetComponent<engine::LayoutElement>();
    label = GetComponent<engine::Label>();
}

void MaxTextWidth::OnFrame() {
    // `measured` lets the first pass through even for an empty text, which would otherwise match
    // the empty currentString and never be sized.
    if (label == nullptr || (measured && label->Text() == currentString)) {
        return;
    }
    measured = true;
    currentString = label->Text();
    // With maxWidth 200, a text that wants 320 gets 200 and one that wants 150 keeps 150.
    const float width = std::min(maxWidth, label->PreferredLength(engine::Axis::Horizontal));
    if (layoutElement != nullptr) {
        layoutElement->SetPreferredWidth(width);
    } else {
        GetRect().SetSizeDelta({width, GetRect().SizeDelta().y});
    }
}

void LocalizedRandomText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, localizedKeys);
}

}  // namespace grix
