#pragma once

#include <map>
#include <string>
#include <vector>

namespace grix {

class UserProgressionData;

/// What a player's record holds of the progress that the server keeps too: items and their unlocked variants, units,
/// the hero's level and experience, and location and quest progress, one line a thing, in an order of their own, so
/// that two records compare however their sections are ordered.
class ProgressSnapshot {
public:
    static ProgressSnapshot Of(const UserProgressionData& player);

    /// One text a thing that differs, as "what: before -> after"; empty when the two hold the same progress.
    std::vector<std::string> DifferencesTo(const ProgressSnapshot& after) const;

    bool IsEmpty() const { return lines.empty(); }

private:
    std::map<std::string, std::string> lines;
};

}  // namespace grix
