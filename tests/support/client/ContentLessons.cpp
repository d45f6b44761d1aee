/*
 * Reads tutorial names straight from the content's JSON files. Each call opens and parses its file
 * anew, so a result holds no state that another call shares. ContentLessonFields keeps just the
 * first half of the pairs from ContentLessons, while ContentProgressLessons reads the catalogue
 * instead.
 */
#include "support/client/ContentLessons.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/JsonValue.h"
#include "support/ProjectFolders.h"

namespace grix {

std::vector<std::pair<std::string, std::string>> ContentLessons() {
    std::ifstream file(ProjectFolders::Source() / "assets/content/tutorials/meta_tutorials.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::pair<std::string, std::string>> lessons;
    const JsonValue set = JsonValue::Parse(text.str());
    for (const auto& [field, value] : set.AsObject()) {
        if (field != "$type") {
            const std::string path = value.AsText();
            // The asset follows the '@': "x@a/b.json" gives "a/b.json". Without an '@', npos + 1
            // wraps to 0 and the whole text is kept.
            lessons.emplace_back(field, path.substr(path.find('@') + 1));
        }
    }
    return lessons;
}

std::vector<std::string> ContentLessonFields() {
    std::vector<std::string> fields;
    for (const auto& [field, path] : ContentLessons()) {
        fields.push_back(field);
    }
    return fields;
}

std::vector<std::string> ContentProgressLessons() {
    std::ifstream file(ProjectFolders::Source() / "assets/content/catalogue/universe.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> lessons;
    const JsonValue universe = JsonValue::Parse(text.str());
    const JsonValue* unlocks = universe.Find("unlocks");
    const JsonValue* entries = unlocks != nullptr ? unlocks->Find("progressTutorials") : nullptr;
    // A catalogue without either level of the table gives an empty list.
    if (entries == nullptr) {
        return lessons;
    }
    for (const JsonValue& entry : entries->AsList()) {
        const JsonValue* popup = entry.Find("popup");
        if (popup != nullptr) {
            // The stem drops folders and extension, so "a/first.json" becomes "(first)".
            lessons.push_back("(" + std::filesystem::path(popup->AsText()).stem().string() + ")");
        }
    }
    return lessons;
}

}  // namespace grix
