/*
 * Checks that a game config message is accepted only if its body agrees with the digest it
 * carries, and that bad input leads to an empty result instead of an exception. Load is compared
 * with two checks, DoValidate and the stricter DoValidateJsonFast. The download address is tested
 * apart from them, as plain text.
 */
#include <gtest/gtest.h>

#include "content/loading/GameConfigLoader.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"

namespace grix {
namespace {

TEST(GameConfigLoader, ReadsTheMessageThatItsDigestNames) {
    const std::optional<GameConfigWrapperDto> message = GameConfigLoader::Load(SampleContent::Message());

    ASSERT_TRUE(message);
    ASSERT_TRUE(message->clientGameConfig);
    EXPECT_EQ(message->clientGameConfigVersion.size(), 32);
    EXPECT_TRUE(message->clientGameConfig->variations.empty());
    EXPECT_TRUE(GameConfigLoader::DoValidateJsonFast(SampleContent::Message()));
}

TEST(GameConfigLoader, RefusesAConfigWithOneCharacterChanged) {
    std::string damaged = SampleContent::Message();
    // The search starts at offset 100 to get past the head of the message, so the change hits the
    // config and not the digest.
    const size_t gold = damaged.find("\"currency_gold\"", 100);
    ASSERT_NE(gold, std::string::npos);
    // Swapping one letter for its capital keeps the length and the JSON syntax intact, so only the
    // digest can give the change away. The + 1 steps over the quote.
    damaged[gold + 1] = 'C';

    TestLog::ExpectError("Failed to validate game config");
    TestLog::ExpectError("Failed to load game config - Not valid");
    EXPECT_FALSE(GameConfigLoader::Load(damaged));
    EXPECT_FALSE(GameConfigLoader::DoValidateJsonFast(damaged));
}

TEST(GameConfigDownloadUrl, PutsTheVersionStraightAfterTheHostsFolder) {
    const std::string url = GameConfigDownloadUrl::GetUrl("0698E0C7D9AE1E218C7250FF0548515C");

    EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_TRUE(url.ends_with("/0698E0C7D9AE1E218C7250FF0548515C")) << url;
    EXPECT_EQ(url.find("//", 8), std::string::npos) << url;
}

TEST(GameConfigLoader, RefusesWhatIsNoMessageWithoutThrowing) {
    const char* texts[] = {
        "",
        "not json",
        R"({"clientGameConfigVersion":"D41D8CD98F00B204E9800998ECF8427E"})",
        R"({"clientGameConfigVersion":"D41D8CD98F00B204E9800998ECF8427E","clientGameConfig":null})",
        R"({"clientGameConfigVersion":"d41d8cd98f00b204e9800998ecf8427e","clientGameConfig":{}})",
        R"([1, 2])",
    };

    // The texts fail at different stages, so the messages aren't pinned down; what counts is that
    // Load returns nothing and doesn't throw.
    TestLog::AllowErrors("");
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GameConfigLoader::Load(text));
    }
}

TEST(GameConfigLoader, TheQuickCheckNeedsAWholeMessage) {
    // Well formed and true to its digest, but too short for the layout that the quick check relies on.
    const std::string small = R"({"clientGameConfigVersion":"99914B932BD37A50B983C5E7C90AE93B","clientGameConfig":{}})";

    EXPECT_TRUE(GameConfigLoader::DoValidate(small));
    EXPECT_FALSE(GameConfigLoader::DoValidateJsonFast(small));
}

}  // namespace
}  // namespace grix
