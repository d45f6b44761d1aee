#pragma once

namespace grix {

/// Registers `MenuOpen/<screen>` for every screen whose sample asks for it (`MenuOpenBenchmarkRegistration`). The
/// samples register as the program's statics are made, so this runs from `main`.
void RegisterMenuOpenBenchmarks();

}  // namespace grix
