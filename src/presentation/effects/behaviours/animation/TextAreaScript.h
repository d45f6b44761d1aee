#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

/// A long text kept on a template for the editor.
class TextAreaScript : public Component {
public:
    std::string longString;

    void Describe(Archive& archive) override;
};

}  // namespace grix
