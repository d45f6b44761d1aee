#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace QuitUtil {
inline bool isQuitting = false;
}

namespace Util {

/// Raised by QuitApplication. True means that the engine's quit notice will not come, so quit work must be done now.
inline StaticEvent<bool> onQuit;

// Hand these two to a component or an IRoutineStarter.
Routine RunAfter(float time, std::function<void()> function);
Routine RunAfterCondition(std::function<bool()> condition, std::function<void()> function);

/// Despite its name, `updateShaders` leaves the shader value alone when it is true; tweens of the scale rely on that.
void SetTimeScale(float timeScale, bool updateShaders = false);
/// Gives shaders the inverse of the time scale, so that their animations can keep real speed.
void SetShaderTimeScale();

/// Asks the engine to quit, or else ends the process at once.
void QuitApplication(bool androidUseApplicationQuit);

inline bool FloatEqual(float a, float b) {
    return std::abs(a - b) < 0.000001f;
}

template <class Type, class BaseType>
constexpr bool IsOfType() {
    return std::same_as<Type, BaseType> || std::derived_from<Type, BaseType>;
}

inline std::string& Prepend(std::string& sb, std::string_view content) {
    return sb.insert(0, content);
}

inline std::string& PrependLine(std::string& sb, std::string_view content) {
    return Prepend(sb, std::string(content) + "\n");
}

/// Appends; `to` is not cleared.
template <class T>
void CopyList(std::vector<T> from, std::vector<T>& to) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

/// Adds the counts of `b` to those of `a`.
template <class Map>
void MergeDictionary(Map& a, const Map& b) {
    for (const auto& [key, count] : b) {
        a[key] += count;
    }
}

template <class T>
void Swap(T& lhs, T& rhs) {
    std::swap(lhs, rhs);
}

template <class T>
void Swap(std::vector<T>& list, int index1, int index2) {
    std::swap(list.at(index1), list.at(index2));
}

/// Draws Next(count), Next(count - 1) and so on down to Next(2); replays depend on that order.
template <class T, class RandomIntGenerator>
void Shuffle(std::vector<T>& list, RandomIntGenerator& rng) {
    for (int left = static_cast<int>(list.size()); left > 1; --left) {
        Swap(list, rng.Next(left), left - 1);
    }
}

}  // namespace Util
}  // namespace grix
