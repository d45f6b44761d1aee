#include "core/engine/MultiLevelProgressionModel.h"

#include <iterator>

namespace grix {

MultiLevelProgressionModel::MultiLevelProgressionModel(const std::vector<int>& levelSizes) {
    for (const int size : levelSizes) {
        levels.push_back({GetTotalSize(), size});
    }
}

CurrentProgression MultiLevelProgressionModel::GetCurrentProgression(int totalProgression, bool includeLevelUp) const {
    const int compared = includeLevelUp ? totalProgression : totalProgression - 1;
    int level = 0;
    while (level + 1 < std::ssize(levels) && compared >= levels[level + 1].start) {
        ++level;
    }
    return {totalProgression - (HasLevelData() ? levels[level].start : 0), level};
}

CurrentProgression MultiLevelProgressionModel::ChangeProgression(const CurrentProgression& currentProgression,
                                                                 int change, bool includeLevelUp) const {
    return GetCurrentProgression(GetTotalProgress(currentProgression) + change, includeLevelUp && change > 0);
}

int MultiLevelProgressionModel::GetTotalProgress(const CurrentProgression& currentProgression) const {
    return GetLevelStart(currentProgression) + currentProgression.progressOnLevel;
}

int MultiLevelProgressionModel::GetTotalProgress(const CurrentProgression& currentProgression, int level) const {
    return GetLevelStart(level) + GetProgressOnLevel(currentProgression, level);
}

int MultiLevelProgressionModel::GetProgressOnLevel(const CurrentProgression& currentProgression, int level) const {
    if (level < currentProgression.level) {
        return GetLevelSize(level);
    }
    return level == currentProgression.level ? currentProgression.progressOnLevel : 0;
}

int MultiLevelProgressionModel::GetRemainingProgressOnLevel(const CurrentProgression& currentProgression) const {
    return GetLevelSize(currentProgression) - currentProgression.progressOnLevel;
}

void MultiLevelProgressionModel::SetLevelSize(int level, int size) {
    if (!HasLevelData()) {
        return;
    }
    levels.at(level).size = size;
    for (std::size_t later = level + 1; later < levels.size(); ++later) {
        levels[later].start = levels[later - 1].start + levels[later - 1].size;
    }
}

int MultiLevelProgressionModel::GetTotalSize() const {
    return HasLevelData() ? levels.back().start + levels.back().size : 0;
}

}  // namespace grix
