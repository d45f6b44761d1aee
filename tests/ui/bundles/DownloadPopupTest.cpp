/*
 * Checks the question the download popup asks, built from a fixed name or from the groups'
 * translated names.
 */
#include <gtest/gtest.h>

#include "settings/DownloadGroupsConfig.h"
#include "ui/bundles/DownloadPopup.h"

namespace grix {
namespace {

TEST(DownloadPopup, NamesTheContentByItsFixedNameOrItsGroups) {
    // Group names are terms; any two of the English table serve.
    DownloadGroupConfig jotunheim{.groupName = "ui/yes"};
    DownloadGroupConfig pvp{.groupName = "ui/no"};
    DownloadGroupConfig unnamed{.groupName = ""};
    struct Case {
        std::vector<const DownloadGroupConfig*> groups;
        std::string fixedName;
        std::string expected;
    };
    // A fixed name is used as it stands and wins over the groups. A null group is passed over
    // together with its comma, so Yes, null, No reads "Yes, No". With no groups at all the
    // question becomes a general one.
    const Case cases[] = {
        {{&jotunheim}, "The winter event", "The winter event"},
        {{&jotunheim, &pvp}, "", "Download the content of Yes, No?"},
        {{&jotunheim, nullptr, &pvp}, "", "Download the content of Yes, No?"},
        {{&jotunheim, &unnamed}, "", "Download the content of Yes, ?"},
        {{}, "", "Download the new content?"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(DownloadPopup::GetContentString(each.groups, each.fixedName), each.expected);
    }
}

}  // namespace
}  // namespace grix
