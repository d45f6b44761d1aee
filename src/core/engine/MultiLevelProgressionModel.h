#pragma once

#include <vector>

namespace grix {

struct CurrentProgression {
    int progressOnLevel = 0;
    /// From 0.
    int level = 0;

    bool operator==(const CurrentProgression&) const = default;
};

/// Maps a running total onto a chain of levels of given sizes, for a progress bar that counts across them. A level
/// that does not exist throws.
class MultiLevelProgressionModel {
public:
    struct Level {
        int start = 0;
        int size = 0;
    };

    explicit MultiLevelProgressionModel(const std::vector<int>& levelSizes = {});

    bool HasLevelData() const { return !levels.empty(); }

    /// A total that exactly completes a level shows it full, or with `includeLevelUp` the next one empty. One beyond
    /// the last level stays on that level.
    CurrentProgression GetCurrentProgression(int totalProgression, bool includeLevelUp) const;
    CurrentProgression GetCurrentProgression(int progressionOnLevel, int level) const {
        return {progressionOnLevel, level};
    }
    /// Only a gain passes into the next level.
    CurrentProgression ChangeProgression(const CurrentProgression& currentProgression, int change,
                                         bool includeLevelUp) const;

    int GetTotalProgress(const CurrentProgression& currentProgression) const;
    int GetTotalProgress(const CurrentProgression& currentProgression, int level) const;
    int GetLevel(const CurrentProgression& currentProgression) const { return currentProgression.level; }
    int GetProgressOnLevel(const CurrentProgression& currentProgression) const {
        return currentProgression.progressOnLevel;
    }
    /// Levels below the current one are full, and those above it empty.
    int GetProgressOnLevel(const CurrentProgression& currentProgression, int level) const;
    int GetRemainingProgressOnLevel(const CurrentProgression& currentProgression) const;

    int GetLevelSize(int level) const { return levels.at(level).size; }
    int GetLevelSize(const CurrentProgression& currentProgression) const {
        return GetLevelSize(currentProgression.level);
    }
    int GetLevelStart(int level) const { return levels.at(level).start; }
    int GetLevelStart(const CurrentProgression& currentProgression) const {
        return GetLevelStart(currentProgression.level);
    }
    /// Moves the later levels along.
    void SetLevelSize(int level, int size);
    int GetTotalSize() const;

private:
    std::vector<Level> levels;
};

}  // namespace grix
