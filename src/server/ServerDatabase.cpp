/*
 * Wraps one SQLite connection: opens or makes the file, checks it, brings its tables up to date,
 * and then hands out prepared statements and nested transactions. Construction keeps a fixed
 * order: an existing file is checked before anything is written to it, then come the schema and
 * the columns and counts that older files lack. Single statements go through Prepare, which lends
 * a compiled one from the lists in `kept`; the Statement's destructor puts it back, so no
 * Statement may outlive the database. Failures to open, compile, bind or step come out as
 * std::runtime_error.
 */
#include "server/ServerDatabase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// Run at every start, so each statement has to pass over what is there already. IF NOT EXISTS
// leaves an existing table as it was: a column added to this text reaches new files only, and
// older ones need an ALTER in Ready as well. The tables with kept_for put it first in their keys,
// so that the same row can be held once for each value of it.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS users (
    user_id TEXT PRIMARY KEY,
    secret_salt TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    player TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    session_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS game_events (
    user_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    result TEXT NOT NULL,
    PRIMARY KEY (user_id, event_id)
);
CREATE TABLE IF NOT EXISTS game_rounds (
    user_id TEXT NOT NULL,
    game_round_id TEXT NOT NULL,
    round TEXT NOT NULL,
    PRIMARY KEY (user_id, game_round_id)
);
CREATE TABLE IF NOT EXISTS client_logs (
    id INTEGER PRIMARY KEY,
    user_id TEXT NOT NULL,
    received_on INTEGER NOT NULL,
    text TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tracking (
    id INTEGER PRIMARY KEY,
    received_on INTEGER NOT NULL,
    body TEXT NOT NULL,
    user_id TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS platform_links (
    platform TEXT NOT NULL,
    platform_user_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    PRIMARY KEY (platform, platform_user_id)
);
CREATE TABLE IF NOT EXISTS replays (
    replay_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    header TEXT NOT NULL,
    replay TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS kept_players (
    user_id TEXT PRIMARY KEY,
    player TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS shared_rows (
    kind TEXT NOT NULL,
    key TEXT NOT NULL,
    grp TEXT NOT NULL DEFAULT '',
    user_id TEXT NOT NULL DEFAULT '',
    other_user_id TEXT NOT NULL DEFAULT '',
    score INTEGER NOT NULL DEFAULT 0,
    value TEXT NOT NULL,
    changed_on INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, key)
);
CREATE INDEX IF NOT EXISTS shared_rows_ranked ON shared_rows (kind, grp, score, key);
CREATE INDEX IF NOT EXISTS shared_rows_by_user ON shared_rows (user_id);
CREATE INDEX IF NOT EXISTS shared_rows_by_other_user ON shared_rows (other_user_id);
CREATE TABLE IF NOT EXISTS kept_shared_rows (
    kept_for TEXT NOT NULL,
    kind TEXT NOT NULL,
    key TEXT NOT NULL,
    grp TEXT NOT NULL,
    user_id TEXT NOT NULL,
    other_user_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    value TEXT NOT NULL,
    changed_on INTEGER NOT NULL,
    PRIMARY KEY (kept_for, kind, key)
);
CREATE TABLE IF NOT EXISTS kept_bots (
    kept_for TEXT NOT NULL,
    user_id TEXT NOT NULL,
    player TEXT NOT NULL,
    PRIMARY KEY (kept_for, user_id)
);
CREATE TABLE IF NOT EXISTS channel_events (
    channel TEXT NOT NULL,
    seq INTEGER NOT NULL,
    event TEXT NOT NULL,
    PRIMARY KEY (channel, seq)
);
CREATE TABLE IF NOT EXISTS kept_channel_events (
    kept_for TEXT NOT NULL,
    channel TEXT NOT NULL,
    seq INTEGER NOT NULL,
    event TEXT NOT NULL,
    PRIMARY KEY (kept_for, channel, seq)
);
CREATE TABLE IF NOT EXISTS server_settings (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_templates (
    template_id TEXT PRIMARY KEY,
    description TEXT NOT NULL,
    last_updated_on INTEGER NOT NULL,
    hero_level INTEGER NOT NULL,
    player TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS bug_reports (
    card_id TEXT PRIMARY KEY,
    received_on INTEGER NOT NULL,
    name TEXT NOT NULL,
    widget_id TEXT NOT NULL,
    column_id TEXT NOT NULL,
    description TEXT NOT NULL,
    tags TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS bug_report_attachments (
    id INTEGER PRIMARY KEY,
    card_id TEXT NOT NULL,
    file_name TEXT NOT NULL,
    content_type TEXT NOT NULL,
    data TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS kept_game_rounds (
    user_id TEXT NOT NULL,
    game_round_id TEXT NOT NULL,
    round TEXT NOT NULL,
    PRIMARY KEY (user_id, game_round_id)
);
)";

// The triggers keep n equal to the number of shared_rows at each kind, grp and score. When the one
// record at score 10 moves to 12, the row for 10 drops to n = 0 and is deleted, and the row for 12
// is added with n = 1 or, if others stand there, raised by one. An update that sets none of these
// three columns does not fire the moved trigger.
constexpr std::string_view kScoreCounts = R"(
CREATE TABLE IF NOT EXISTS shared_scores (
    kind TEXT NOT NULL,
    grp TEXT NOT NULL,
    score INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (kind, grp, score)
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS shared_scores_added AFTER INSERT ON shared_rows BEGIN
    INSERT INTO shared_scores (kind, grp, score, n) VALUES (NEW.kind, NEW.grp, NEW.score, 1)
        ON CONFLICT (kind, grp, score) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER IF NOT EXISTS shared_scores_removed AFTER DELETE ON shared_rows BEGIN
    UPDATE shared_scores SET n = n - 1 WHERE kind = OLD.kind AND grp = OLD.grp AND score = OLD.score;
    DELETE FROM shared_scores WHERE kind = OLD.kind AND grp = OLD.grp AND score = OLD.score AND n <= 0;
END;
CREATE TRIGGER IF NOT EXISTS shared_scores_moved AFTER UPDATE OF kind, grp, score ON shared_rows BEGIN
    UPDATE shared_scores SET n = n - 1 WHERE kind = OLD.kind AND grp = OLD.grp AND score = OLD.score;
    DELETE FROM shared_scores WHERE kind = OLD.kind AND grp = OLD.grp AND score = OLD.score AND n <= 0;
    INSERT INTO shared_scores (kind, grp, score, n) VALUES (NEW.kind, NEW.grp, NEW.score, 1)
        ON CONFLICT (kind, grp, score) DO UPDATE SET n = n + 1;
END;
)";

// The message is that of the connection's latest failed call, so this has to run before any other
// call on the same connection.
[[noreturn]] void Fail(sqlite3* database, std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, database != nullptr ? sqlite3_errmsg(database) : "no memory"));
}

}  // namespace

// Leaves `idle` null, so the destructor finalises the statement instead of keeping it.
ServerDatabase::Statement::Statement(sqlite3* database, std::string_view sql) : database(database) {
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        Fail(database, "The statement cannot be prepared");
    }
}

// `idle` points at a list inside the database's `kept` map, which has to be there still when the
// destructor pushes the statement back.
ServerDatabase::Statement::Statement(sqlite3* database, sqlite3_stmt* statement, std::vector<sqlite3_stmt*>* idle)
    : database(database), statement(statement), idle(idle) {}

ServerDatabase::Statement::~Statement() {
    if (idle == nullptr) {
        sqlite3_finalize(statement);
        return;
    }
    // Ends a read left half way and lets go of its parameters, as finalising would.
    sqlite3_reset(statement);
    // A reset alone keeps the bound values: without this, the next user of the text would run with
    // the last one's value wherever it bound none.
    sqlite3_clear_bindings(statement);
    idle->push_back(statement);
}

ServerDatabase::Statement& ServerDatabase::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view may die before the
    // step. A view whose data pointer is null binds SQL NULL, not an empty text.
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(database, "A parameter cannot be bound");
    }
    return *this;
}

// Parameters can be bound only before the first step or after a Reset; SQLite refuses a bind on a
// statement that is under way, and that throws here.
ServerDatabase::Statement& ServerDatabase::Statement::Bind(int index, int64_t number) {
    if (sqlite3_bind_int64(statement, index, number) != SQLITE_OK) {
        Fail(database, "A parameter cannot be bound");
    }
    return *this;
}

// A write needs one call to take effect and answers false, as it has no row to give. A lock that
// outlasts the busy timeout throws like any other failure.
bool ServerDatabase::Statement::Step() {
    const int status = sqlite3_step(statement);
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status != SQLITE_DONE) {
        Fail(database, "The statement failed");
    }
    return false;
}

void ServerDatabase::Statement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string ServerDatabase::Statement::Text(int column) const {
    // The text is asked for before its length, since this call may convert the value and
    // sqlite3_column_bytes then counts the converted form. Going by that length keeps zero bytes
    // within the text; an SQL NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::string_view ServerDatabase::Statement::TextView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// An SQL NULL reads as 0, so a caller cannot tell the two apart here.
int64_t ServerDatabase::Statement::Integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

ServerDatabase::ServerDatabase(const std::filesystem::path& file) {
    std::error_code unknown;
    // Both states are read before the file is opened and given its tables, after which a new
    // database could no longer be told from an old one.
    const bool missing = !std::filesystem::exists(file, unknown);
    const bool empty = !missing && std::filesystem::file_size(file, unknown) == 0;
    if (sqlite3_open(file.string().c_str(), &database) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It holds the reason,
        // which is copied before the close frees it.
        sqlite3* failed = database;
        database = nullptr;
        const std::string reason = failed != nullptr ? sqlite3_errmsg(failed) : "no memory";
        sqlite3_close(failed);
        throw std::runtime_error(fmt::format("The database {} cannot be opened: {}", file.string(), reason));
    }
    try {
        Ready(file, missing, empty);
    } catch (...) {
        // No destructor runs for an object whose construction throws.
        Close();
        throw;
    }
}

void ServerDatabase::Ready(const std::filesystem::path& file, bool missing, bool empty) {
    // Set first, so that the statements below wait up to 5 seconds for another connection's lock
    // before they fail.
    sqlite3_busy_timeout(database, 5000);
    if (!missing && !empty) {
        Check(file);
    }
    Execute("PRAGMA journal_mode=WAL");
    // In WAL mode this syncs the log at every commit, so that a committed transaction outlasts a
    // power cut.
    Execute("PRAGMA synchronous=FULL");
    Execute(kSchema);
    // Databases made before tracking was kept by player.
    if (!Prepare("SELECT 1 FROM pragma_table_info('tracking') WHERE name = 'user_id'").Step()) {
        // SQLite adds a NOT NULL column only with a default that is not null, which the rows
        // already there then take. The query in the condition has been reset by now, so no read is
        // open as the table changes.
        Execute("ALTER TABLE tracking ADD COLUMN user_id TEXT NOT NULL DEFAULT ''");
    }
    // Databases made before the population: every user was a player with a secret.
    if (!Prepare("SELECT 1 FROM pragma_table_info('users') WHERE name = 'is_bot'").Step()) {
        // The schema text does not name this column, so a new file gets it here too.
        Execute("ALTER TABLE users ADD COLUMN is_bot INTEGER NOT NULL DEFAULT 0");
    }
    // How many shared records of each group stand at each score, kept by triggers within the writes' own
    // transactions: a place among 100,000 is then a sum over the scores above it rather than a count of the records.
    // A replaced record fires the delete trigger only with recursive triggers on.
    Execute("PRAGMA recursive_triggers = ON");
    // Asked before the next line creates the table, after which the answer would always be that it
    // is there.
    const bool countsMissing = !Prepare("SELECT 1 FROM sqlite_master WHERE name = 'shared_scores'").Step();
    Execute(kScoreCounts);
    if (countsMissing) {
        // The triggers count only the writes made after they exist, so records from before are
        // counted once here. In a new file there are none, and this adds nothing.
        Execute(
            "INSERT INTO shared_scores (kind, grp, score, n) SELECT kind, grp, score, COUNT(*) FROM shared_rows "
            "GROUP BY kind, grp, score");
    }
    // Stands after the ALTER above because it names user_id, which an older tracking table lacks
    // until then.
    Execute("CREATE INDEX IF NOT EXISTS tracking_by_user ON tracking (user_id, id)");
    Execute("CREATE INDEX IF NOT EXISTS client_logs_by_user ON client_logs (user_id, id)");
    if (empty) {
        // SQLite takes an empty file for a new database; whoever finds their players gone should learn why.
        ZTLogger::LogWarning("The database {} was an empty file; made a new, empty database there", file.string());
    } else if (missing) {
        ZTLogger::LogDebug("Made a new database at {}", file.string());
    }
}

void ServerDatabase::Check(const std::filesystem::path& file) {
    // A file damaged in its pages opens as a sound one does, and fails only where a request reads the damage, or as
    // the bots write there: it is checked whole before anyone is served from it. The quick check reads every page
    // and leaves out only the comparison of the indexes with their tables.
    constexpr int kReasonsShown = 5;
    std::vector<std::string> reasons;
    try {
        auto check = Prepare(fmt::format("PRAGMA quick_check({})", kReasonsShown));
        while (check.Step()) {
            reasons.push_back(check.Text(0));
        }
    } catch (const std::exception& fault) {
        // Damage can stop the check itself; the fault then replaces whatever findings had been
        // read.
        reasons = {fault.what()};
    }
    if (reasons.size() == 1 && reasons.front() == "ok") {
        return;
    }
    // Its lines, one finding each, but for the headings that name the database.
    std::string found;
    // One finding may hold several lines: "*** a\nb\nc" adds "b; c" to the message. With no line
    // break left, the end falls back to the text's size and the loop stops.
    for (const std::string& reason : reasons) {
        size_t start = 0;
        while (start < reason.size()) {
            const size_t end = std::min(reason.find('\n', start), reason.size());
            const std::string_view line = std::string_view(reason).substr(start, end - start);
            if (!line.empty() && !line.starts_with("***")) {
                found += fmt::format("{}{}", found.empty() ? "" : "; ", line);
            }
            start = end + 1;
        }
    }
    throw std::runtime_error(
        fmt::format("The database {} is damaged ({}): put back a copy of it, or move it away to "
                    "start with an empty one",
                    file.string(), found));
}

void ServerDatabase::RefuseCommits(bool refuse) {
    // Passing a null hook to SQLite removes the one set before, which lets commits through again.
    int (*hook)(void*) = nullptr;
    if (refuse) {
        // A hook that answers other than 0 turns the commit into a rollback, which the commit then reports.
        hook = [](void*) { return 1; };
    }
    sqlite3_commit_hook(database, hook, nullptr);
}

ServerDatabase::~ServerDatabase() {
    Close();
}

void ServerDatabase::Close() {
    // Idle statements are finalised first, since sqlite3_close refuses to close a connection that
    // still has any. One still lent out is not in these lists.
    for (auto& [text, statements] : kept) {
        for (sqlite3_stmt* statement : statements) {
            sqlite3_finalize(statement);
        }
    }
    kept.clear();
    sqlite3_close(database);
    database = nullptr;
}

ServerDatabase::Statement ServerDatabase::Prepare(std::string_view sql) {
    auto found = kept.find(sql);
    if (found != kept.end() && !found->second.empty()) {
        sqlite3_stmt* statement = found->second.back();
        found->second.pop_back();
        // The map keeps its elements in place as it grows, so the pointer to this list stays good
        // while other texts are added. The Statement is built straight into the caller's object,
        // as it cannot be copied, and so goes back just once.
        return Statement(database, statement, &found->second);
    }
    // Past the limit, a text not met before gets a statement that is finalised after use, while
    // known texts go on being kept.
    if (found == kept.end() && keptCount >= kMostKeptStatements) {
        return Statement(database, sql);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        Fail(database, "The statement cannot be prepared");
    }
    if (found == kept.end()) {
        found = kept.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
    }
    // Kept from now on: the same text in use twice at once has two statements.
    ++keptCount;
    return Statement(database, statement, &found->second);
}

bool ServerDatabase::InOpenTransaction() const {
    // SQLite is asked, rather than a flag kept, because some errors make it roll back the whole
    // transaction by itself.
    return sqlite3_get_autocommit(database) == 0;
}

bool ServerDatabase::Begin() {
    if (InOpenTransaction()) {
        // The one name serves at any depth, as SQLite takes the newest savepoint that bears it.
        Execute("SAVEPOINT work");
        return true;
    }
    // Takes the write lock now, so that a wait for it comes before the work and not at its first
    // write.
    Execute("BEGIN IMMEDIATE");
    return false;
}

void ServerDatabase::End(bool nested) {
    Execute(nested ? "RELEASE work" : "COMMIT");
}

void ServerDatabase::Undo(bool nested) {
    if (nested) {
        Execute("ROLLBACK TO work");
        // ROLLBACK TO undoes the work but leaves the savepoint open. Without the release, the
        // enclosing level's own RELEASE would end this one and leave its own standing.
        Execute("RELEASE work");
    } else {
        Execute("ROLLBACK");
    }
}

void ServerDatabase::Execute(std::string_view sql) {
    // A text of one statement, such as a savepoint's, is compiled once; a schema of many is run as it stands.
    const bool known = kept.contains(sql);
    if (!known) {
        sqlite3_stmt* first = nullptr;
        const char* tail = nullptr;
        // Compiled only to learn where the first statement ends. "COMMIT" leaves nothing after it
        // and goes through Prepare; "SELECT 1; SELECT 2" leaves a second statement and goes to
        // ExecuteAll, as does a text that does not compile, which fails there with SQLite's
        // reason.
        if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &first, &tail) == SQLITE_OK) {
            sqlite3_finalize(first);
        }
        const std::string_view rest(tail != nullptr ? tail : "", tail != nullptr ? sql.data() + sql.size() - tail : 0);
        const bool single = first != nullptr && rest.find_first_not_of(" \t\r\n;") == std::string_view::npos;
        if (!single) {
            ExecuteAll(sql);
            return;
        }
    }
    Statement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

void ServerDatabase::ExecuteAll(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a view does not promise. It compiles each
    // statement as its turn comes, so an index may name a table made earlier in the same text.
    // Outside a transaction, the statements before a failing one stay done.
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(database, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error(fmt::format("The database refused a statement: {}", reason));
    }
}

}  // namespace grix
