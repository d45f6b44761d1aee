#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "core/text/TermTable.h"

/// The languages and their term tables. Screens ask LocalizationUtil for their texts; this is for start-up, the
/// settings and the tools. Main thread only.
namespace grix::Localization {

inline constexpr std::string_view kEnglish = "English";

struct Language {
    std::string name;
    std::string code;
};

/// Debug switches, kept up to date by Settings.
struct Switches {
    /// Every lookup gives the empty text.
    bool disableLocalization = false;
    /// Term keys are shown instead of their texts.
    bool disableTranslations = false;
    /// Stat values go without their colour markup.
    bool fadeLocalizedText = false;
};

inline Switches switches;

/// Raised when texts on screen should be looked up again.
inline StaticEvent<> onLocalize;
/// Raises `onLocalize`, and counts it.
void Relocalize();
/// How often the texts have changed: a text that code wrote under another count may be out of date.
std::uint64_t TextsVersion();

/// Reads the languages of assets/localization/ from the mounted package, and switches to the first of them. Throws when
/// there is none.
void LoadBuiltIn();

/// The same from a folder on disk, for tests and tools.
void Load(const std::filesystem::path& folder);
const std::filesystem::path& LoadedFolder();

/// The default language comes first.
const std::vector<Language>& GetAllLanguages();
const std::string& CurrentLanguage();
const std::string& CurrentLanguageCode();

/// False, and nothing changes, when there is no language of that name.
bool SetCurrentLanguage(std::string_view name);

/// A downloaded text wins over the built-in one. Empty when the language lacks the term.
std::string GetTranslation(std::string_view key);
std::string GetTranslation(std::string_view key, std::string_view language);

/// The font that the current language wants in place of `font`; empty when `font` will do.
std::string GetOverrideFont(std::string_view font);

const TermTable& MainTerms();
TermTable& DynamicTerms();

}  // namespace grix::Localization
