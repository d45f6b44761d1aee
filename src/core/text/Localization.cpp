#include "core/text/Localization.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/files/ZTFileUtil.h"

namespace grix::Localization {
namespace {

struct Tables {
    std::filesystem::path folder;
    Language current{std::string(kEnglish), "en"};
    std::vector<Language> languages{current};
    TermTable mainTerms;
    TermTable dynamicTerms;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

void AddTermFiles(TermTable& terms, const std::filesystem::path& folder, const std::string& language) {
    for (const std::filesystem::path& file : ZTFileUtil::ListFiles(folder / language)) {
        if (file.extension() == ".txt") {
            terms.AddTermFile(language, file.lexically_relative(folder).string(), ZTFileUtil::ReadAllText(file));
        }
    }
}

}  // namespace

void Load(const std::filesystem::path& folder) {
    constexpr const char* kLanguageList = "languages.txt";

    std::vector<Language> languages;
    TermTable terms;
    for (const auto& [name, code] : ParseTermFile(kLanguageList, ZTFileUtil::ReadAllText(folder / kLanguageList))) {
        languages.push_back({name, code});
        AddTermFiles(terms, folder, name);
    }
    if (languages.empty()) {
        throw std::runtime_error(fmt::format("{} names no language", (folder / kLanguageList).string()));
    }

    Tables& tables = GetTables();
    tables.folder = folder;
    tables.current = languages.front();
    tables.languages = std::move(languages);
    tables.mainTerms = std::move(terms);
    onLocalize();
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

    if (tables.current.name != name) {
        tables.current = *language;
        onLocalize();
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
    return GetTranslation(fmt::format("font/{}", font));
}

const TermTable& MainTerms() {
    return GetTables().mainTerms;
}

TermTable& DynamicTerms() {
    return GetTables().dynamicTerms;
}

}  // namespace grix::Localization
