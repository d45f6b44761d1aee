/*
 * Turns a term key into the text to show. The forms of GetString strip the prefix, choose a plural
 * key when they take parameters, translate, and fill in the placeholders last, since these stand
 * in the translated text. The proxies gather parameters through chained Replace calls and give the
 * finished text in ToString. GetCompositeText passes TextComposition a callback into GetString for
 * the terms of a template. Downloaded translations go into the dynamic terms of Localization,
 * followed by a Relocalize.
 */
#include "core/text/LocalizationUtil.h"

#include <algorithm>
#include <utility>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/text/Localization.h"
#include "core/text/TextComposition.h"

namespace grix::LocalizationUtil {
namespace {

constexpr std::string_view kLowercaseEnding = "_lowercase";
constexpr std::string_view kUppercaseEnding = "_uppercase";

// Creates the set on the first Replace. An optional that is still empty means that no parameter
// was given, and ToString then leaves the placeholders as they are.
StringReplaceParameters& Started(std::optional<StringReplaceParameters>& parameters) {
    return parameters ? *parameters : parameters.emplace();
}

std::string Translate(const std::string& key, bool allowUnlocalized) {
    // With `disableTranslations` the key stands in for its text, so the fall-back to English is
    // not reached unless the key is empty.
    const std::string text = Localization::switches.disableTranslations ? key : Localization::GetTranslation(key);
    return text.empty() ? HandleUnlocalized(key, allowUnlocalized) : text;
}

/// The endings worth trying on a key, the most specific first.
std::vector<std::string> PluralEndings(std::string_view text, const IStringReplaceParameters* parameters) {
    std::vector<std::string> suffixes;
    // The names come from the translated text, so a number whose placeholder is not in that text
    // has no say in the plural form. `parameters` is dereferenced for every name found, so a null
    // set must yield no names.
    for (const std::string& name : TextComposition::GetNumericParametersInString(text, parameters)) {
        suffixes.push_back(fmt::format("-{}{}", name, parameters->GetNumericParameterValue(name).value()));
    }

    switch (suffixes.size()) {
        case 1:
            return suffixes;
        case 2:
            // For a = 1 and b = 2 this tries "-a1-b2", "-b2-a1", "-a1" and "-b2": a term made for
            // both numbers, in either order, beats one made for a single number.
            return {suffixes[0] + suffixes[1], suffixes[1] + suffixes[0], suffixes[0], suffixes[1]};
        // Without a number there is nothing to choose, and for three or more no combinations are
        // tried; the plain key is used.
        default:
            return {};
    }
}

std::string SwapEnding(std::string_view term, std::string_view from, std::string_view to) {
    return term.ends_with(from) ? Replace(term, from, to) : std::string(term);
}

}  // namespace

StringProxy::StringProxy(std::string_view term, bool allowUnlocalized)
    : originalTerm(term), allowUnlocalized(allowUnlocalized) {}

StringProxy& StringProxy::Replace(std::string_view key, std::string_view value) {
    Started(parameters).AddParameter(key, value);
    return *this;
}

StringProxy& StringProxy::Replace(std::string_view key, int numericValue) {
    Started(parameters).AddParameter(key, numericValue);
    return *this;
}

std::string StringProxy::ToString() const {
    // Only the form with parameters looks for a plural term and fills in the global parameters.
    return parameters ? GetString(originalTerm, *parameters, allowUnlocalized)
                      : GetString(originalTerm, allowUnlocalized);
}

StringProxyPreLocalized::StringProxyPreLocalized(std::string localizedString)
    : localizedString(std::move(localizedString)) {}

StringProxyPreLocalized& StringProxyPreLocalized::Replace(std::string_view key, std::string_view value) {
    Started(parameters).AddParameter(key, value);
    return *this;
}

StringProxyPreLocalized& StringProxyPreLocalized::Replace(std::string_view key, int numericValue) {
    Started(parameters).AddParameter(key, numericValue);
    return *this;
}

std::string StringProxyPreLocalized::ToString() const {
    // The text was composed before these parameters arrived, so a number given here fills its
    // placeholder but can no longer choose a plural form.
    return parameters ? TextComposition::ReplaceAllParameters(localizedString, &*parameters) : localizedString;
}

std::string GetString(std::string_view term, bool allowUnlocalized) {
    // Tested ahead of the fall-backs, so `allowUnlocalized` does not bring the key back while the
    // switch is on.
    if (term.empty() || Localization::switches.disableLocalization) {
        return {};
    }
    return Translate(RemovePrefix(term, TextComposition::kTermPrefix), allowUnlocalized);
}

std::string GetString(std::string_view term, const IStringReplaceParameters* parameters, bool allowUnlocalized) {
    if (term.empty() || Localization::switches.disableLocalization) {
        return {};
    }

    // The plural form is settled before the translation, so Translate may receive
    // "store/offers_left-count1", and with `disableTranslations` that longer key is what shows.
    const std::string key =
        GetTermWithPluralSpecialization(RemovePrefix(term, TextComposition::kTermPrefix), parameters);
    const CompositeStringReplaceParameters allParameters(parameters, globalLocalizationParameters);
    return TextComposition::ReplaceAllParameters(Translate(key, allowUnlocalized), &allParameters);
}

std::string GetString(std::string_view term, const IStringReplaceParameters& parameters, bool allowUnlocalized) {
    return GetString(term, &parameters, allowUnlocalized);
}

StringProxy GetString2(std::string_view term, bool allowUnlocalized) {
    return StringProxy(term, allowUnlocalized);
}

std::string GetCompositeText(std::string_view text, const IStringReplaceParameters* parameters) {
    const auto translate = [](std::string_view term, const IStringReplaceParameters* termParameters) {
        // The `true` makes GetString return the name of an unknown term, which is how such a piece
        // survives in the composed text.
        return GetString(term, termParameters, true);
    };
    return TextComposition::GetCompositeText(text, parameters, translate);
}

std::string GetCompositeText(std::string_view text, const IStringReplaceParameters& parameters) {
    return GetCompositeText(text, &parameters);
}

StringProxyPreLocalized GetCompositeText(std::string_view text) {
    return StringProxyPreLocalized(GetCompositeText(text, nullptr));
}

// Expects the key without "term:", as the callers that go through Translate pass it; with
// `allowUnlocalized` the player would see exactly this key.
std::string HandleUnlocalized(std::string_view term, bool allowUnlocalized) {
    const std::string english = Localization::GetTranslation(term, Localization::kEnglish);
    return english.empty() && allowUnlocalized ? std::string(term) : english;
}

std::string GetTermWithPluralSpecialization(std::string_view term, const IStringReplaceParameters* parameters) {
    const std::string key(term);
    // The first ending that the current language has wins. A plural form that exists only in
    // English is not chosen, because HasTerm does not look there.
    for (const std::string& ending : PluralEndings(Localization::GetTranslation(key), parameters)) {
        if (HasTerm(key + ending)) {
            return key + ending;
        }
    }
    return key;
}

bool HasTerm(std::string_view term) {
    // A term whose text is empty counts as missing, just as it does in Translate.
    return !Localization::GetTranslation(term).empty();
}

std::string GetPercentage(float percentage) {
    // The percent sign in the pattern also multiplies by 100, so callers pass a fraction and not a
    // number from 0 to 100.
    return FormatNumber(percentage, "#,0.0%");
}

std::string GetPercentage2(float percentage) {
    return FormatNumber(percentage, "#,0.##%");
}

std::string GetUppercaseTerm(std::string_view term) {
    return SwapEnding(term, kLowercaseEnding, kUppercaseEnding);
}

std::string GetLowercaseTerm(std::string_view term) {
    return SwapEnding(term, kUppercaseEnding, kLowercaseEnding);
}

void UpdateTranslations(std::string_view csv) {
    // Imported before the event is raised, so that listeners looking their texts up again already
    // find the new ones.
    Localization::DynamicTerms().ImportCsv(csv);
    Localization::Relocalize();
}

void ClearDynamicTranslations() {
    Localization::DynamicTerms().Clear();
    Localization::Relocalize();
}

void OnLanguageChangedDebug() {
    onLanguageChangedDebug();
}

}  // namespace grix::LocalizationUtil
