/*
 * Builds the term tables from text files and answers lookups from them. LoadBuiltIn and Load both
 * collect file contents under the path below the localization folder, with forward slashes, and
 * hand them to Install, which refills the one Tables object. Lookups try the dynamic terms before
 * the main ones. A load or a change of language ends in Relocalize, so that listeners already see
 * the new state.
 */
#include "core/text/Localization.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/Require.h"
#include "core/files/ZTFileUtil.h"
#include "engine/assets/Assets.h"

namespace grix::Localization {
namespace {

constexpr const char* kLanguageList = "languages.txt";
constexpr std::string_view kTermFileExtension = ".txt";

// `current` must stay declared before `languages`, whose initialiser copies it. Before the first
// load the list therefore holds English alone, and CurrentLanguage already has an answer.
struct Tables {
    std::filesystem::path folder;
    Language current{std::string(kEnglish), "en"};
    std::vector<Language> languages{current};
    TermTable mainTerms;
    TermTable dynamicTerms;
};

/// Only ever counts up, and is only compared for a change.
std::uint64_t textsVersion = 0;

Tables& GetTables() {
    static Tables tables;
    return tables;
}

/// The contents of the text files, by their paths from the localization folder.
using TermFiles = std::map<std::string, std::string>;

void Install(const TermFiles& files, const std::filesystem::path& folder) {
    std::vector<Language> languages;
    if (const auto list = files.find(kLanguageList); list != files.end()) {
        for (const TermLine& line : ParseTermFile(list->first, list->second)) {
            languages.push_back({.name = line.key, .code = line.text});
        }
    }
    // Checked before the tables are touched, so a load that fails here leaves the earlier
    // languages and texts in place.
    if (languages.empty()) {
        throw std::runtime_error(fmt::format("localization/{} is missing or names no language", kLanguageList));
    }

    Tables& tables = GetTables();
    tables.folder = folder;
    // Has to be copied before the next line moves the list away.
    tables.current = languages.front();
    tables.languages = std::move(languages);
    // The dynamic terms are left alone, so downloaded texts outlive a load.
    tables.mainTerms.Clear();
    for (const Language& language : tables.languages) {
        for (const auto& [path, text] : files) {
            // The slash stops a language from taking the files of another whose name merely starts
            // the same: "Chinese/" does not match "Chinese Traditional/store.txt".
            if (path.starts_with(language.name + '/')) {
                tables.mainTerms.AddTermFile(language.name, path, text);
            }
        }
    }
    Relocalize();
}

}  // namespace

void Relocalize() {
    // Counted before the event, so that a listener asking for TextsVersion gets the new number.
    ++textsVersion;
    onLocalize();
}

std::uint64_t TextsVersion() {
    return textsVersion;
}

void LoadBuiltIn() {
    constexpr std::string_view kAssetFolder = "localization/";

    TermFiles files;
    for (const std::string& path : engine::Assets::List(kTermFileExtension)) {
        if (path.starts_with(kAssetFolder)) {
            // "localization/English/store.txt" is kept as "English/store.txt", the form that
            // Install compares with the language names.
            files[path.substr(kAssetFolder.size())] = Required(engine::Assets::ReadFile(path));
        }
    }
    Install(files, {});
}

void Load(const std::filesystem::path& folder) {
    TermFiles files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == kTermFileExtension) {
            // `generic_string` writes forward slashes on every platform, which the prefix test in
            // Install relies on.
            files[file.lexically_relative(folder).generic_string()] = ZTFileUtil::ReadAllText(file);
        }
    }
    Install(files, folder);
}

const std::filesystem::path& LoadedFolder() {
    return GetTables().folder;
}

const std::vector<Language>& GetAllLanguages() {
    return GetTables().languages;
}

const std::string& CurrentLanguage() {
    return GetTables().current.name;
}

const std::string& CurrentLanguageCode() {
    return GetTables().current.code;
}

bool SetCurrentLanguage(std::string_view name) {
    Tables& tables = GetTables();
    const auto language = std::ranges::find(tables.languages, name, &Language::name);
    if (language == tables.languages.end()) {
        return false;
    }

    // Choosing the current language again succeeds without raising `onLocalize`.
    if (tables.current.name != name) {
        tables.current = *language;
        Relocalize();
    }
    return true;
}

std::string GetTranslation(std::string_view key) {
    return GetTranslation(key, CurrentLanguage());
}

std::string GetTranslation(std::string_view key, std::string_view language) {
    const std::string* text = DynamicTerms().Find(language, key);
    if (text == nullptr) {
        text = MainTerms().Find(language, key);
    }
    return text == nullptr ? std::string() : *text;
}

std::string GetOverrideFont(std::string_view font) {
    // Fonts are ordinary terms: "title" is looked up as "font/title". There is no fall-back to
    // English here, so a language without the term keeps its font.
    return GetTranslation(fmt::format("font/{}", font));
}

const TermTable& MainTerms() {
    return GetTables().mainTerms;
}

// Handed out for writing. Whoever changes the table has to call Relocalize afterwards, as
// LocalizationUtil does.
TermTable& DynamicTerms() {
    return GetTables().dynamicTerms;
}

}  // namespace grix::Localization
