#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace grix {

/// The back end's one SQLite file. Used from one thread only: the rules thread.
///
/// Its statements are compiled once and kept: a statement that is done with goes back, reset and unbound, to wait for
/// the next use of the same text, so that the rules spend no time parsing the SQL they run on every event.
class ServerDatabase {
public:
    /// One prepared statement; its parameters count from 1 and its columns from 0.
    class Statement {
    public:
        Statement(sqlite3* database, std::string_view sql);
        /// A statement compiled earlier, or compiled now, that goes back to `idle` when done with.
        Statement(sqlite3* database, sqlite3_stmt* statement, std::vector<sqlite3_stmt*>* idle);
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, int64_t number);
        /// Whether a row is there to read.
        bool Step();
        /// Ready to run again, with new parameters: for a statement run many times over.
        void Reset();
        std::string Text(int column) const;
        /// The same, without a copy: good until the statement steps again or is done with.
        std::string_view TextView(int column) const;
        int64_t Integer(int column) const;

    private:
        sqlite3* database;
        sqlite3_stmt* statement = nullptr;
        /// Where the statement waits for its next use; none for one that is finalised when done with.
        std::vector<sqlite3_stmt*>* idle = nullptr;
    };

    /// How many compiled statements wait for their next use at most: the back end's texts are a fixed set, but one
    /// made with a changing part would otherwise grow the store for ever.
    static constexpr size_t kMostKeptStatements = 512;

    /// Creates the file and its tables where they are missing. Throws std::runtime_error when it cannot, and for a file
    /// that is not sound: its reason names what SQLite's check found.
    explicit ServerDatabase(const std::filesystem::path& file);
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    ~ServerDatabase();

    Statement Prepare(std::string_view sql);
    /// Runs every statement of the text, of which there may be several.
    void Execute(std::string_view sql);

    /// Runs the work in one transaction: committed when it returns, rolled back when it throws. Within a transaction
    /// that is open already (the rules thread's group commit), it is a savepoint of that one: released when it
    /// returns, rolled back when it throws.
    template <typename Work>
    auto InTransaction(Work work) -> decltype(work()) {
        const bool nested = Begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                End(nested);
            } else {
                auto result = work();
                End(nested);
                return result;
            }
        } catch (...) {
            Undo(nested);
            throw;
        }
    }

    /// Whether a transaction is open.
    bool InOpenTransaction() const;

    /// From now on every commit fails and takes back what it held, as on a full disk, until told otherwise: SQLite's
    /// own commit hook, for tests of what the back end does when the disk refuses its writes.
    void RefuseCommits(bool refuse);

private:
    /// Opens a transaction, or a savepoint within the one open; says which.
    bool Begin();
    void End(bool nested);
    void Undo(bool nested);
    /// Runs a text of several statements, compiling each anew.
    void ExecuteAll(std::string_view sql);
    /// Readies an open file: its settings, a check that it is sound, its tables brought up to date.
    void Ready(const std::filesystem::path& file, bool missing, bool empty);
    /// Throws, naming what is wrong, unless SQLite finds the file sound.
    void Check(const std::filesystem::path& file);
    void Close();

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* database = nullptr;
    /// The compiled statements that wait for their next use, by their text.
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> kept;
    size_t keptCount = 0;
};

}  // namespace grix
