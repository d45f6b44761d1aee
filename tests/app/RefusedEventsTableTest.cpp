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
#include "base/Strings.h"
#include "sdk/web/Error.h"
#include "support/ProjectFolders.h"

namespace grix {
namespace {

namespace fs = std::filesystem;
using Telling = RefusedActionNotifier::Telling;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The text of the first argument of the call whose opening parenthesis is at `open`.
std::string FirstArgument(const std::string& text, size_t open) {
    int depth = 0;
    bool quoted = false;
    for (size_t at = open + 1; at < text.size(); ++at) {
        const char letter = text[at];
        if (quoted) {
            if (letter == '\\') {
                ++at;
            } else if (letter == '"') {
                quoted = false;
            }
            continue;
        }
        if (letter == '"') {
            quoted = true;
        } else if (letter == '(' || letter == '<' || letter == '{' || letter == '[') {
            ++depth;
        } else if (letter == '>' && depth > 0 && text[at - 1] != '-') {
            --depth;
        } else if (letter == ')' || letter == '}' || letter == ']') {
            if (depth == 0) {
                return text.substr(open + 1, at - open - 1);
            }
            --depth;
        } else if (letter == ',' && depth == 0) {
            return text.substr(open + 1, at - open - 1);
        }
    }
    return text.substr(open + 1);
}

/// Every event type that the device sends, and the calls that send one whose type cannot be read here. Each call of
/// a sender of game events, player events or the SDK's login messages, in any file of the client, names its type as
/// a text (or as one of the texts of a choice), or passes on the type that its own caller gave.
struct Sent {
    std::set<std::string> types;
    std::vector<std::string> unreadable;
};

/// The names that the senders' names begin with, to pass over the files that call none at once.
constexpr std::string_view kSenders[] = {"SendGameEvent", "SendPlayerEvent", "SendTypedPlayerEvent",
                                         "SendEmptyPlayerEvent", "SendLoginMessage"};

Sent SentTypes() {
    const fs::path source = ProjectFolders::Source() / "src";
    const std::regex sender(
        R"re(\b(SendGameEvent2?|SendPlayerEvent(EmptyRequest|EmptyResponse|Json)?|SendTypedPlayerEvent|SendEmptyPlayerEvent|SendLoginMessage)\s*(<[^;(){}]*>)?\s*\()re");
    const std::regex quoted(R"re("([A-Z][A-Z0-9_]*)")re");
    // What a sender passes on: the type its caller gave, or the event or address that already holds one.
    const std::regex passedOn(R"re(^[\w:\s&<>(]*\b(gameEventType|playerEventType|type|gameEvent|url)\)?$)re");
    Sent sent;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path& path = entry.path();
        const std::string relative = fs::relative(path, source).generic_string();
        if (relative.starts_with("server/") || (path.extension() != ".cpp" && path.extension() != ".h")) {
            continue;
        }
        const std::string text = Read(path);
        if (std::ranges::none_of(kSenders,
                                 [&](std::string_view name) { return text.find(name) != std::string::npos; })) {
            continue;
        }
        for (std::sregex_iterator call(text.begin(), text.end(), sender), end; call != end; ++call) {
            const size_t open = static_cast<size_t>(call->position() + call->length()) - 1;
            const std::string argument = Trim(FirstArgument(text, open));
            bool named = false;
            for (std::sregex_iterator match(argument.begin(), argument.end(), quoted), last; match != last; ++match) {
                sent.types.insert((*match)[1]);
                named = true;
            }
            if (!named && !std::regex_match(argument, passedOn)) {
                sent.unreadable.push_back(relative + ": " + (*call)[1].str() + "(" + argument);
            }
        }
    }
    return sent;
}

/// How a refusal cell of the table says that the notifier meets the refusal: by its first words.
Telling TellingIn(std::string cell) {
    cell = Trim(cell);
    const auto says = [&](std::string_view words) {
        return cell.starts_with(words) &&
               (cell.size() == words.size() || cell[words.size()] == ';' || cell[words.size()] == ',');
    };
    if (says("told, record fetched")) {
        return Telling::ToldRecordFetched;
    }
    if (says("told, and the guild fetched again")) {
        return Telling::ToldGuildFetched;
    }
    return says("told") ? Telling::Told : Telling::None;
}

const char* NameOf(Telling telling) {
    switch (telling) {
        case Telling::None:
            return "not told by the notifier";
        case Telling::Told:
            return "\"told\"";
        case Telling::ToldRecordFetched:
            return "\"told, record fetched\"";
        case Telling::ToldGuildFetched:
            return "\"told, and the guild fetched again\"";
    }
    return "";
}

/// The section "Refusals on the device" of docs/server.md: its text, and for each type that a row's first cell
/// names, how many rows name it and the row's last cell.
struct Table {
    std::string section;
    std::map<std::string, int> rows;
    std::map<std::string, std::string> refusal;
};

Table ReadTable() {
    const std::string page = Read(ProjectFolders::Source() / "docs" / "server.md");
    const size_t start = page.find("\n## Refusals on the device\n");
    EXPECT_NE(start, std::string::npos) << "docs/server.md has the section";
    const size_t end = page.find("\n## ", start + 1);
    Table table;
    table.section = page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::istringstream section(table.section);
    const std::regex quoted(R"re("([A-Z][A-Z0-9_]*)")re");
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

// The docs' table names every event that the device sends, once, and none that it no longer sends; and each row
// begins its refusal with how the notifier meets it ("told", "told, record fetched", "told, and the guild fetched
// again"), or with other words where the notifier leaves it to another.
TEST(RefusedEventsTable, NamesEveryEventThatTheDeviceSendsOnceWithHowItsRefusalIsMet) {
    const Sent sent = SentTypes();
    for (const std::string& call : sent.unreadable) {
        ADD_FAILURE() << call << " sends an event whose type is no text that this table can check";
    }
    for (const char* type : {"UPDATE_LINEUP_2", "CONNECT", "GET_PLAYER_2", "TEST__UNKNOWN_EVENT"}) {
        ASSERT_TRUE(sent.types.contains(type)) << type << ": the sending files are read";
    }
    const Table table = ReadTable();

    for (const std::string& type : sent.types) {
        if (!table.rows.contains(type)) {
            ADD_FAILURE() << type << " is sent but has no row in docs/server.md";
            continue;
        }
        const Telling told = RefusedActionNotifier::TellingOf(type);
        const Telling written = TellingIn(table.refusal.at(type));
        EXPECT_EQ(written, told) << type << "'s refusal is " << NameOf(told) << ", but its row begins as "
                                 << NameOf(written) << ":" << table.refusal.at(type);
    }
    for (const auto& [type, rows] : table.rows) {
        EXPECT_TRUE(sent.types.contains(type)) << type << " has a row but is no longer sent";
        EXPECT_EQ(rows, 1) << type << " has more than one row";
    }
}

// The refusals that the notifier passes over by their code, whatever their type, are the section's to name too.
TEST(RefusedEventsTable, NamesTheRefusalCodesThatAreMetApartFromTheirType) {
    const Table table = ReadTable();
    for (const std::string& code :
         {std::string("\"") + ErrorCodes::aged_message + "\"", std::string("\"not_served\"")}) {
        EXPECT_NE(table.section.find(code), std::string::npos) << code << " is not in the section";
    }
}

}  // namespace
}  // namespace grix
