#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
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
