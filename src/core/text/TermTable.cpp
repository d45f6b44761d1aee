/*
 * Fills a table of terms by language from two formats, line-based term files and a CSV sheet, and
 * looks terms up in it. Term files add to what is there and the first text of a key wins. A CSV
 * import starts from an empty table, and there the last row of a key wins.
 */
#include "core/text/TermTable.h"

#include <algorithm>
#include <utility>

#include "base/Strings.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

using Row = std::vector<std::string>;

/// A cell in double quotes may hold commas and line ends, and a quote written twice.
std::vector<Row> ParseCsv(std::string_view csv) {
    // Starting with one row of one empty cell keeps both back() calls valid, and gives the import
    // a header row even for empty input. A line end after the last row leaves such a row behind,
    // which the import skips for its empty key.
    std::vector<Row> rows(1, Row(1));
    bool quoted = false;
    for (size_t index = 0; index < csv.size(); ++index) {
        const char character = csv[index];
        std::string& cell = rows.back().back();
        // The doubled quote must be tested before the single one, which would close the cell. The
        // text "a ""b"", c",d gives the cells a "b", c and d.
        if (quoted && csv.substr(index, 2) == "\"\"") {
            cell += character;
            ++index;
        } else if (character == '"' && (quoted || cell.empty())) {
            quoted = !quoted;
        } else if (character == ',' && !quoted) {
            rows.back().emplace_back();
        } else if (character == '\n' && !quoted) {
            rows.emplace_back(1);
        } else if (character != '\r') {
            // Also takes a quote in the middle of an unquoted cell, as in 5" pipe. Carriage
            // returns are dropped, even within quotes.
            cell += character;
        }
    }
    return rows;
}

// Outer quotes let a text keep blanks at its ends, since the line is trimmed before this. The size
// test stops a lone quote from counting as both.
std::string Unescape(std::string_view text) {
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"')) {
        text = text.substr(1, text.size() - 2);
    }
    return Replace(text, "\\n", "\n");
}

}  // namespace

// The pointer leads into the map: adding term files leaves it valid, but Clear and ImportCsv do
// not.
const std::string* TermTable::Find(std::string_view language, std::string_view key) const {
    const auto terms = languages.find(language);
    if (terms == languages.end()) {
        return nullptr;
    }
    const auto term = terms->second.find(key);
    return term == terms->second.end() ? nullptr : &term->second;
}

bool TermTable::ContainsTerm(std::string_view key) const {
    return std::ranges::any_of(languages, [key](const auto& language) { return language.second.contains(key); });
}

void TermTable::AddTermFile(std::string_view language, std::string_view fileName, std::string_view text) {
    Terms& terms = languages[std::string(language)];
    for (TermLine& line : ParseTermFile(fileName, text)) {
        // try_emplace moves the text only if the key is new, and copies the key, which the log
        // line still needs.
        if (!terms.try_emplace(line.key, std::move(line.text)).second) {
            ZTLogger::LogError("{}: the term \"{}\" is already defined", fileName, line.key);
        }
    }
}

void TermTable::ImportCsv(std::string_view csv) {
    Clear();

    const std::vector<Row> rows = ParseCsv(csv);
    const Row& header = rows.front();
    for (size_t column = 1; column < header.size(); ++column) {
        Terms& terms = languages[Trim(header[column])];
        for (size_t index = 1; index < rows.size(); ++index) {
            const Row& row = rows[index];
            // Rows may be shorter than the header. With the header key,en,de the row hi,Hello,
            // adds "hi" to "en" only.
            if (column < row.size() && !row.front().empty() && !row[column].empty()) {
                terms[row.front()] = row[column];
            }
        }
    }
}

std::vector<TermLine> ParseTermFile(std::string_view fileName, std::string_view text) {
    std::vector<TermLine> terms;
    int lineNumber = 0;
    for (const std::string_view line : Split(text, '\n', SplitOptions::Trim)) {
        // Counted before the skips, so that the logged number takes in comment lines as well.
        ++lineNumber;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }

        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            ZTLogger::LogError("{}:{}: expected \"key = text\"", fileName, lineNumber);
            continue;
        }
        // Only the first '=' divides, so "a = b=c" gives the key "a" and the text "b=c". An empty
        // text after it is kept as a term.
        terms.push_back({Trim(line.substr(0, equals)), Unescape(TrimView(line.substr(equals + 1)))});
    }
    return terms;
}

}  // namespace grix
