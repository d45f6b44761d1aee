#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Font;
class Label;
class LayoutElement;
}  // namespace grix::engine

namespace grix {

/// Holds one localisation term, for fields that keep their text by term.
struct StringTermContainer {
    std::string term;

    const std::string& GetTerm() const { return term; }
    void Describe(Archive& archive);
};

/// Shows a localisation term on the label of its node, and looks it up again whenever the language or the
/// translations change.
class Localize : public Component {
public:
    /// The one on the label's node, added when there is none.
    static Localize& Of(engine::Label& label);

    void Describe(Archive& archive) override;

    void SetTerm(std::string_view newTerm);
    const std::string& Term() const { return term; }

    std::string term;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};

/// Draws a text in a font of the operating system, for scripts that the game's own fonts lack.
class UseSystemFont : public Component {
public:
    /// In this order of preference.
    static constexpr std::array<std::string_view, 2> fontNames = {"Arial", "Apple SD Gothic Neo"};

    /// The first preferred font that is installed, else the first installed one, else "Arial".
    static std::string ChooseFont(std::span<const std::string> installedNames);

    void Describe(Archive& archive) override;

    OptionalRef<engine::Label> text;
    int fontSize = 24;

protected:
    void OnCreate() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    void Refresh();

    std::unique_ptr<engine::Font> font;
    int size = 0;
    bool initialized = false;
};

/// Caps the width that a text asks for: through its layout element, or else its own width.
class MaxTextWidth : public Component {
public:
    void Describe(Archive& archive) override;

    float maxWidth = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::LayoutElement* layoutElement = nullptr;
    engine::Label* label = nullptr;
    std::string currentString;
    bool measured = false;
};

/// Marks an input field whose typed characters the valid unicode ranges check.
class UnicodeInputValidator : public Component {};

/// Names the terms of which a text shows one at random, for designers.
class LocalizedRandomText : public Component {
public:
    void Describe(Archive& archive) override;

    std::vector<std::string> localizedKeys;
};

}  // namespace grix
