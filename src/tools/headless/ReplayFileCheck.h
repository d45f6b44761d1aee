#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/headless/ReplayValidator2.h"

namespace grix {

/// The check of one replay file: read, replayed, and judged strictly. It fails on an action that the battle refuses, a
/// snapshot that differs, a battle that does not end, a different score, and a file that cannot be read.
struct ReplayFileCheck {
    std::filesystem::path file;
    /// Why the file could not be read; empty when it was.
    std::string readError;
    ReplayValidator2::ValidationResult validation;
    bool moveFailed = false;
    bool snapshotsFailed = false;
    bool aborted = false;
    bool ranOutOfDrafts = false;
    /// Unset when the battle did not end.
    std::optional<bool> won;
    int score = 0;
    int recordedScore = 0;
    size_t actions = 0;

    /// Needs the headless root's content.
    static ReplayFileCheck Run(const std::filesystem::path& file);
    /// The same check of a replay already read, such as one fetched from the shared replays; `name` stands for the
    /// file in the verdict.
    static ReplayFileCheck Run(std::shared_ptr<ReplayData> replay, const std::string& name);

    bool Passed() const;
    /// One line: the verdict, with each reason of a failure.
    std::string Describe() const;
};

}  // namespace grix
