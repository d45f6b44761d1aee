#pragma once

#include <map>
#include <ranges>

namespace grix::engine {

/// The components of one kind that are enabled now, in the order in which they were made. Each adds itself in
/// OnEnable and removes itself in OnDisable.
template <class T>
class Roster {
public:
    static void Add(T& member) { Members().emplace(member.InstanceId(), &member); }
    static void Remove(const T& member) { Members().erase(member.InstanceId()); }
    static auto All() { return std::views::values(Members()); }

private:
    static std::map<int, T*>& Members() {
        static std::map<int, T*> members;
        return members;
    }
};

}  // namespace grix::engine
