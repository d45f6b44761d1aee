/*
 * Seeds one random generator per instance and draws the number in each name from it.
 */
#include "services/NameGenerator.h"

#include "core/math/GlobalRandom.h"

namespace grix {

NameGenerator::NameGenerator() : random(SeedGenerator::GetSeed()) {}

std::string NameGenerator::GenerateRandomName() {
    return "PLAYER" + std::to_string(random.Next(10000, 100000));
}

}  // namespace grix
