#pragma once

#include <cstdint>
#include <map>
#include <ranges>

namespace grix::engine {

/// The components of one kind that are enabled now, in the order in which they were made. Each adds itself in
/// OnEnable and removes itself in OnDisable.
template <class T>
class Roster {
public:
    static void Add(T& member) {
        Members().emplace(member.InstanceId(), &member);
        ++Changes();
    }
    static void Remove(const T& member) {
        Members().erase(member.InstanceId());
        ++Changes();
    }
    static auto All() { return std::views::values(Members()); }
    /// Changes whenever a member comes or goes.
    static std::uint64_t Version() { return Changes(); }

private:
    static std::uint64_t& Changes() {
        static std::uint64_t changes = 0;
        return changes;
    }
    static std::map<int, T*>& Members() {
        static std::map<int, T*> members;
        return members;
    }
};

}  // namespace grix::engine
