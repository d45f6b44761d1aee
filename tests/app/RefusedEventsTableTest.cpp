#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RefusedActionNotifier.h"
#include "support/ProjectFolders.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Every event type that the device sends: each upper-case text of the files that send the game events, the player
/// events and the SDK's login messages is one.
std::set<std::string> SentTypes() {
    const fs::path source = ProjectFolders::Source() / "src";
    std::vector<fs::path> files = {source / "services" / "PlayerEventService.cpp"};
    for (const fs::path& folder : {source / "services" / "events", source / "sdk" / "services"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".cpp") {
                files.push_back(entry.path());
            }
        }
    }
    const std::regex quoted(R"re("([A-Z][A-Z0-9_]*)")re");
    std::set<std::string> types;
    for (const fs::path& file : files) {
        const std::string text = Read(file);
        for (std::sregex_iterator match(text.begin(), text.end(), quoted), end; match != end; ++match) {
            types.insert((*match)[1]);
        }
    }
    return types;
}

/// The table of docs/server.md's "Refusals on the device": for each type that a row's first cell names, how many rows
/// name it and the row's last cell.
struct Table {
    std::map<std::string, int> rows;
    std::map<std::string, std::string> refusal;
};

Table ReadTable() {
    const std::string page = Read(ProjectFolders::Source() / "docs" / "server.md");
    const size_t start = page.find("\n## Refusals on the device\n");
    EXPECT_NE(start, std::string::npos) << "docs/server.md has the section";
    const size_t end = page.find("\n## ", start + 1);
    std::istringstream section(page.substr(start, end == std::string::npos ? std::string::npos : end - start));
    const std::regex quoted(R"re("([A-Z][A-Z0-9_]*)")re");
    Table table;
    for (std::string line; std::getline(section, line);) {
        if (!line.starts_with("| \"")) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(cell);
        }
        EXPECT_EQ(cells.size(), 3u) << line;
        if (cells.size() != 3) {
            continue;
        }
        for (std::sregex_iterator match(cells[0].begin(), cells[0].end(), quoted), last; match != last; ++match) {
            ++table.rows[(*match)[1]];
            table.refusal[(*match)[1]] = cells[2];
        }
    }
    return table;
}

// The docs' table names every event that the device sends, once, and none that it no longer sends; and each whose
// refusal the notifier tells says so.
TEST(RefusedEventsTable, NamesEveryEventThatTheDeviceSendsOnceWithHowItsRefusalIsMet) {
    const std::set<std::string> sent = SentTypes();
    ASSERT_TRUE(sent.contains("UPDATE_LINEUP_2")) << "the sending files are read";
    ASSERT_TRUE(sent.contains("CONNECT"));
    const Table table = ReadTable();

    for (const std::string& type : sent) {
        EXPECT_TRUE(table.rows.contains(type)) << type << " is sent but has no row in docs/server.md";
        if (!RefusedActionNotifier::NoticeOf(type).empty() && table.refusal.contains(type)) {
            EXPECT_NE(table.refusal.at(type).find("told"), std::string::npos)
                << type << "'s refusal is told, as its row should say";
        }
    }
    for (const auto& [type, rows] : table.rows) {
        EXPECT_TRUE(sent.contains(type)) << type << " has a row but is no longer sent";
        EXPECT_EQ(rows, 1) << type << " has more than one row";
    }
}

}  // namespace
}  // namespace grix
