#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Event.h"
#include "core/text/StringReplaceParameters.h"

/// Every text that the player reads comes through here: a term key, with or without the prefix "term:", is looked up
/// in the current language and then in English. The English terms are the files in assets/localization/English/.
///
///     std::string title = LocalizationUtil::GetString("store/title");
///     std::string left = LocalizationUtil::GetString2("store/offers_left").Replace("count", 3);
///     std::string text = LocalizationUtil::GetCompositeText("[units/wolf] x{amount}").Replace("amount", 2);
///
/// A term that no language has gives the empty text, or the key itself with `allowUnlocalized`.
namespace grix::LocalizationUtil {

/// A term collecting its parameters. It is looked up each time it is turned into a string.
class StringProxy {
public:
    explicit StringProxy(std::string_view term = {}, bool allowUnlocalized = false);

    /// Each key may be given once. A number also chooses the plural form.
    StringProxy& Replace(std::string_view key, std::string_view value);
    StringProxy& Replace(std::string_view key, int numericValue);

    std::string ToString() const;
    operator std::string() const { return ToString(); }

private:
    std::string originalTerm;
    bool allowUnlocalized;
    std::optional<StringReplaceParameters> parameters;
};

/// A text that is already composed, collecting its parameters.
class StringProxyPreLocalized {
public:
    explicit StringProxyPreLocalized(std::string localizedString = {});

    StringProxyPreLocalized& Replace(std::string_view key, std::string_view value);
    StringProxyPreLocalized& Replace(std::string_view key, int numericValue);

    std::string ToString() const;
    operator std::string() const { return ToString(); }

private:
    std::string localizedString;
    std::optional<StringReplaceParameters> parameters;
};

/// Leaves all placeholders as they are written, the global ones too.
std::string GetString(std::string_view term, bool allowUnlocalized = false);

/// Chooses the plural form, then fills in `parameters` (which may be null) and the global ones.
std::string GetString(std::string_view term, const IStringReplaceParameters* parameters, bool allowUnlocalized = false);
std::string GetString(std::string_view term, const IStringReplaceParameters& parameters, bool allowUnlocalized = false);

StringProxy GetString2(std::string_view term, bool allowUnlocalized = false);

/// Composes a template (see TextComposition). Pieces that are not terms stay as they are written.
std::string GetCompositeText(std::string_view text, const IStringReplaceParameters* parameters);
std::string GetCompositeText(std::string_view text, const IStringReplaceParameters& parameters);
StringProxyPreLocalized GetCompositeText(std::string_view text);

/// The English text of a key.
std::string HandleUnlocalized(std::string_view term, bool allowUnlocalized = false);

/// For a text with "{count}" and a count of 1 this is the key plus "-count1", if the language has such a term.
std::string GetTermWithPluralSpecialization(std::string_view term, const IStringReplaceParameters* parameters);

/// Whether the current language has exactly this key.
bool HasTerm(std::string_view term);

/// One decimal: 0.256 is "25.6%" and 0.5 is "50.0%".
std::string GetPercentage(float percentage);

/// Up to two decimals: 0.1234 is "12.34%" and 0.5 is "50%".
std::string GetPercentage2(float percentage);

/// Swap the endings "_lowercase" and "_uppercase"; any other key is returned as it is.
std::string GetUppercaseTerm(std::string_view term);
std::string GetLowercaseTerm(std::string_view term);

/// Consulted in order after the caller's own parameters. The sets are borrowed: whoever adds one removes it again.
inline std::vector<const IStringReplaceParameters*> globalLocalizationParameters;

/// Replace or drop the downloaded translations, and refresh the texts on screen.
void UpdateTranslations(std::string_view csv);
void ClearDynamicTranslations();

/// Raised after the developer key has switched the language.
inline StaticEvent<> onLanguageChangedDebug;
void OnLanguageChangedDebug();

}  // namespace grix::LocalizationUtil

template <>
struct fmt::formatter<grix::LocalizationUtil::StringProxy> : fmt::formatter<std::string_view> {
    auto format(const grix::LocalizationUtil::StringProxy& proxy, format_context& context) const {
        return formatter<std::string_view>::format(proxy.ToString(), context);
    }
};

template <>
struct fmt::formatter<grix::LocalizationUtil::StringProxyPreLocalized> : fmt::formatter<std::string_view> {
    auto format(const grix::LocalizationUtil::StringProxyPreLocalized& proxy, format_context& context) const {
        return formatter<std::string_view>::format(proxy.ToString(), context);
    }
};
