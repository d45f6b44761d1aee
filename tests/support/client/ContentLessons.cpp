#include "support/client/ContentLessons.h"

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

}  // namespace grix
