#include <csignal>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "support/TestHook.h"

int main(int argc, char** argv) {
    // No test needs a display or a sound device, or may see the player's own files.
    const grix::TempFolder home;
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    // Nor may a result depend on where the machine stands.
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "en_US", 1);
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");

    // A test that writes to a peer which has hung up, as the hostile-input suite does on purpose, sees the write fail
    // rather than the whole program end.
    std::signal(SIGPIPE, SIG_IGN);

    testing::InitGoogleMock(&argc, argv);
    grix::TestHook::InstallAll();
    return RUN_ALL_TESTS();
}
