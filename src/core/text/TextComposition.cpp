/*
 * Expands a template by rewriting it until a step changes nothing. Bracketed terms are replaced
 * one after another through the caller's translation, then the whole result is translated as a
 * term itself, and both are repeated because a translation may bring in new terms. Placeholder
 * replacement uses the same loop with parameter values instead of translations. Limits on steps,
 * passes and growth end a text that keeps changing.
 */
#include "core/text/TextComposition.h"

#include <optional>

#include <fmt/format.h>

#include "base/Strings.h"

namespace grix::TextComposition {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr int kMaxPasses = 20;

// A translation that holds its own term, or a value that holds its own placeholder, never settles, and doubles with
// each step if it holds two. Both limits lie far beyond any real text.
constexpr int kMaxSteps = 256;
constexpr size_t kMaxGrowth = 64 * 1024;

template <typename Step>
std::string RepeatUntilSettled(std::string_view start, Step step) {
    std::string text(start);
    // Growth is measured before a step, so the last one may still go beyond the limit. A text that
    // reaches a limit is returned as far as it got.
    for (int count = 0; count < kMaxSteps && text.size() <= start.size() + kMaxGrowth; ++count) {
        std::string next = step(text);
        if (next == text) {
            break;
        }
        text = std::move(next);
    }
    return text;
}

/// Splits "key&a=1&b=2" into the key, which is returned, and its parameters. Of two equal names the first counts.
std::string ParseInlineParameters(std::string_view term, StringReplaceParameters& inlined) {
    const std::vector<std::string> pieces = Split(term, '&');
    for (size_t index = 1; index < pieces.size(); ++index) {
        const std::string_view piece = pieces[index];
        const size_t equals = piece.find('=');
        if (equals == kNotFound || equals == 0) {
            continue;
        }

        const std::string_view name = piece.substr(0, equals);
        // AddParameter throws on a repeated name, so this test is what makes repeats harmless:
        // "times&count=3&count=4&x" returns "times" with count "3", and "x" is passed over for
        // want of a '='.
        if (!inlined.GetParameterValue(name)) {
            inlined.AddParameter(name, piece.substr(equals + 1));
        }
    }
    return pieces.front();
}

std::string GetStringWithInlinedParams(std::string_view term, const IStringReplaceParameters* parameters,
                                       const GetTranslationFunction& translate) {
    if (term.empty()) {
        return {};
    }
    if (!term.starts_with(kTermPrefix)) {
        // Without the prefix an '&' is ordinary text and goes to the translation with the rest.
        return translate(term, parameters);
    }

    term.remove_prefix(kTermPrefix.size());
    if (!ContainsText(term, "&")) {
        return translate(term, parameters);
    }

    StringReplaceParameters inlined;
    const std::string key = ParseInlineParameters(term, inlined);
    // The inline set comes first, so its texts win over the caller's. Both sets live only until
    // this function returns, so the translation must not keep the pointer.
    const CompositeStringReplaceParameters combined(&inlined, parameters);
    return translate(key, &combined);
}

// `start` lies just after the opening bracket, and inner pairs are skipped: for "[a [b] c]" and 1
// the result is 8, so the outer term is translated first, with its inner brackets still in it.
size_t FindClosingBracket(std::string_view text, size_t start) {
    int depth = 0;
    for (size_t index = start; index < text.size(); ++index) {
        if (text[index] == '[') {
            ++depth;
        } else if (text[index] == ']') {
            if (depth == 0) {
                return index;
            }
            --depth;
        }
    }
    return kNotFound;
}

std::string ReplaceNextTerm(std::string_view source, const IStringReplaceParameters* parameters,
                            const GetTranslationFunction& translate) {
    const size_t open = source.find('[');
    const size_t close = open == kNotFound ? kNotFound : FindClosingBracket(source, open + 1);
    // Returning the source unchanged is what ends the loop in ExpandAllTerms. A first bracket that
    // is never closed thus leaves later terms unexpanded too.
    if (close == kNotFound) {
        return std::string(source);
    }

    const std::string_view term = source.substr(open + 1, close - open - 1);
    // Replaces every occurrence of the same bracketed term, so "[a] and [a]" takes one step. An
    // empty "[]" vanishes.
    return Replace(source, fmt::format("[{}]", term), GetStringWithInlinedParams(term, parameters, translate));
}

std::string ExpandAllTerms(std::string_view text, const IStringReplaceParameters* parameters,
                           const GetTranslationFunction& translate) {
    return RepeatUntilSettled(text,
                              [&](std::string_view source) { return ReplaceNextTerm(source, parameters, translate); });
}

/// The name in the first placeholder; `text` is left holding what follows it.
std::optional<std::string_view> TakePlaceholder(std::string_view& text) {
    const size_t open = text.find('{');
    // With no '{' the search starts at npos and finds nothing, so the one test below covers both
    // missing braces. `text` is then left as it was.
    const size_t close = text.find('}', open);
    if (close == kNotFound) {
        return std::nullopt;
    }

    const std::string_view name = text.substr(open + 1, close - open - 1);
    text.remove_prefix(close + 1);
    return name;
}

std::string GetParameterizedString(std::string_view source, const IStringReplaceParameters& parameters) {
    std::string_view rest = source;
    const std::optional<std::string_view> name = TakePlaceholder(rest);
    const std::optional<std::string> value = name ? parameters.GetParameterValue(*name) : std::nullopt;
    // An unchanged result ends the caller's loop: if only b has a value, "{a} {b}" stays as it is.
    // A value may hold further placeholders, which later steps fill in.
    return value ? Replace(source, fmt::format("{{{}}}", *name), *value) : std::string(source);
}

}  // namespace

std::string GetCompositeText(std::string_view text, const IStringReplaceParameters* parameters,
                             const GetTranslationFunction& getTranslationFunction) {
    std::string translated(text);
    std::string expanded;
    // If "a" translates to "[b]", the next pass expands "[b]" and translates the result again. It
    // settles once the translation hands back its input.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        expanded = ExpandAllTerms(translated, parameters, getTranslationFunction);
        translated = GetStringWithInlinedParams(expanded, parameters, getTranslationFunction);
        if (translated == expanded || translated.size() > text.size() + kMaxGrowth) {
            break;
        }
    }
    // When settled, `expanded` equals `translated`; after a limit it is the text before the last
    // whole translation.
    return Replace(expanded, "\\n", "\n");
}

std::string ReplaceAllParameters(std::string_view text, const IStringReplaceParameters* parameters) {
    if (parameters == nullptr) {
        return std::string(text);
    }
    return RepeatUntilSettled(text,
                              [&](std::string_view source) { return GetParameterizedString(source, *parameters); });
}

std::vector<std::string> GetNumericParametersInString(std::string_view text,
                                                      const IStringReplaceParameters* parameters) {
    std::vector<std::string> names;
    // Each placeholder taken shortens `text`, so the loop ends. With a numeric n, "{n} {x} {n}"
    // gives n twice if x is no number.
    while (const std::optional<std::string_view> name = TakePlaceholder(text)) {
        if (parameters != nullptr && parameters->GetNumericParameterValue(*name)) {
            names.emplace_back(*name);
        }
    }
    return names;
}

}  // namespace grix::TextComposition
