#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

/// Texts by language and term key. Localization holds two: the built-in one and the downloaded one.
class TermTable {
public:
    using Terms = std::map<std::string, std::string, std::less<>>;

    /// Null when the language lacks the term.
    const std::string* Find(std::string_view language, std::string_view key) const;

    /// Whether any language has the term.
    bool ContainsTerm(std::string_view key) const;
    const std::map<std::string, Terms, std::less<>>& Languages() const { return languages; }

    /// Adds the terms of a term file. A key that is already there is logged and keeps its text.
    void AddTermFile(std::string_view language, std::string_view fileName, std::string_view text);

    /// Replaces the whole table. The first row names the languages, the first column holds the keys, and an empty
    /// cell is no translation.
    void ImportCsv(std::string_view csv);
    void Clear() { languages.clear(); }

private:
    std::map<std::string, Terms, std::less<>> languages;
};

struct TermLine {
    std::string key;
    std::string text;
};

/// Reads lines of the form `key = text`, in order; assets/localization/README.md has the details. A malformed line is
/// logged and skipped.
std::vector<TermLine> ParseTermFile(std::string_view fileName, std::string_view text);

}  // namespace grix
