#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringReplaceParameters.h"

/// Composes templates of plain words, bracketed terms and named parameters, such as
/// "[units/wolf] deals {damage} [term:words/times&count=3]". It knows nothing of languages: the caller supplies the
/// translation, which is also what fills in the parameters. `parameters` may be null everywhere.
namespace grix::TextComposition {

using GetTranslationFunction =
    std::function<std::string(std::string_view term, const IStringReplaceParameters* parameters)>;

/// Marks a term key. Only a key with this prefix can carry inline parameters.
inline constexpr std::string_view kTermPrefix = "term:";

/// Expands the bracketed terms and translates the whole, again and again until nothing changes. A backslash followed
/// by 'n' then becomes a line break.
std::string GetCompositeText(std::string_view text, const IStringReplaceParameters* parameters,
                             const GetTranslationFunction& getTranslationFunction);

/// Replaces the "{name}" placeholders from the left, and stops at the first one that has no value.
std::string ReplaceAllParameters(std::string_view text, const IStringReplaceParameters* parameters);

/// The placeholders that stand for numbers, in order of appearance, repeats included.
std::vector<std::string> GetNumericParametersInString(std::string_view text,
                                                      const IStringReplaceParameters* parameters);

}  // namespace grix::TextComposition
