/*
 * Chooses the level that replaces a location's own while the player has lessons pending. The
 * current overrider is reached through one shared pointer, which the constructor sets and the
 * destructor clears. The choice itself is a static function of location, universe and lessons, so
 * it also works without an overrider.
 */
#include "content/catalogue/LocationLevelOverrider.h"

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"

namespace grix {
namespace {

const LocationLevelOverrider* currentOverrider = nullptr;

int CountLessons(const LocationLevelOverride& candidate, const LocationLevelOverrider::PendingLessons& lessons) {
    // One point for each lesson that is both pending and taught. With walls and sunBurst pending,
    // a candidate for walls and large units scores 1, and one for walls and sunBurst scores 2.
    return static_cast<int>(candidate.ifLargeUnitTutorialNotCompleted && lessons.largeUnits) +
           static_cast<int>(candidate.ifWallTutorialNotCompleted && lessons.walls) +
           static_cast<int>(candidate.ifSunBurstTutorialNotCompleted && lessons.sunBurst);
}

}  // namespace

void LocationLevelOverride::Describe(Archive& archive) {
    GRIX_FIELDS(archive, location, overrideLevel);
    GRIX_FIELDS(archive, ifWallTutorialNotCompleted, ifLargeUnitTutorialNotCompleted, ifSunBurstTutorialNotCompleted);
}

void LocationLevelOverrides::Describe(Archive& archive) {
    GRIX_FIELDS(archive, overrides);
}

LocationLevelOverrider::LocationLevelOverrider(const Universe& universe,
                                               std::function<PendingLessons()> getPendingLessons)
    : universe(universe), getPendingLessons(std::move(getPendingLessons)) {
    currentOverrider = this;
}

LocationLevelOverrider::~LocationLevelOverrider() {
    // A newer overrider may have taken the place, and the end of an older one must not clear it.
    if (currentOverrider == this) {
        currentOverrider = nullptr;
    }
}

const LocationLevelOverrider* LocationLevelOverrider::Current() {
    return currentOverrider;
}

const LocationLevelOverride* LocationLevelOverrider::GetLevelOverride(const LocationConfig* location) const {
    // Asks for the lessons at each call, so a completed one stops counting at once. The function
    // is called unchecked and must not be empty.
    return GetLevelOverride(location, universe, getPendingLessons());
}

const LocationLevelOverride* LocationLevelOverrider::GetLevelOverride(const LocationConfig* location,
                                                                      const Universe& universe,
                                                                      const PendingLessons& lessons) {
    const LocationLevelOverrides* table = universe.GetLocationLevelOverrides();
    if (location == nullptr || table == nullptr) {
        return nullptr;
    }

    const LocationLevelOverride* best = nullptr;
    int bestScore = 0;
    for (const LocationLevelOverride& candidate : table->overrides) {
        if (candidate.location == nullptr || candidate.location->id != location->id) {
            continue;
        }
        // Starting from 0, the strict comparison shuts out candidates that teach nothing and keeps
        // the earlier of equals: scores 0, 1, 2, 2 select the third.
        if (const int score = CountLessons(candidate, lessons); score > bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace grix
