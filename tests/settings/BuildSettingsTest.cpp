/*
 * Puts one secret in both the environment and secrets.json and another in the file alone: the
 * exported value wins, the file fills the gap, and the serialized settings equal those of
 * untouched ones.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "settings/BuildSettings.h"

namespace grix {
namespace {

TEST(BuildSettings, TakeSecretsFromTheEnvironmentOrALocalFileAndNeverWriteThem) {
    SaveLoad::SaveString("secrets.json", R"({"GRIX_GCM_SENDER_ID":"filed", "GRIX_BUG_TRACKER_TOKEN":"filed"})");
    setenv("GRIX_GCM_SENDER_ID", "exported", 1);
    BuildSettings build;
    build.OnLoaded();
    unsetenv("GRIX_GCM_SENDER_ID");

    EXPECT_EQ(build.gcmSenderId, "exported");
    EXPECT_EQ(build.favroCredentials.favroToken, "filed");
    EXPECT_EQ(ToJson(build), ToJson(BuildSettings()));
}

}  // namespace
}  // namespace grix
