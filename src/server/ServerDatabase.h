#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace grix {

/// The back end's one SQLite file. Used from one thread only: the rules thread.
class ServerDatabase {
public:
    /// One prepared statement; its parameters count from 1 and its columns from 0.
    class Statement {
    public:
        Statement(sqlite3* database, std::string_view sql);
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
        int64_t Integer(int column) const;

    private:
        sqlite3* database;
        sqlite3_stmt* statement = nullptr;
    };

    /// Creates the file and its tables where they are missing. Throws std::runtime_error when it cannot.
    explicit ServerDatabase(const std::filesystem::path& file);
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    ~ServerDatabase();

    Statement Prepare(std::string_view sql) { return Statement(database, sql); }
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

private:
    /// Opens a transaction, or a savepoint within the one open; says which.
    bool Begin();
    void End(bool nested);
    void Undo(bool nested);

    sqlite3* database = nullptr;
};

}  // namespace grix
