#pragma once

namespace grix {

/// The components that the guild challenge's templates name.
void RegisterGuildChallengeScreens();

}  // namespace grix
