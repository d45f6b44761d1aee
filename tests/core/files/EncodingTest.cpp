/*
 * Checks the text and byte transformations used on files: removing JSON members by name, gzip in
 * memory and to disk, and MD5 digests.
 */
#include <gtest/gtest.h>

#include "core/files/Json.h"
#include "core/files/JsonStripper.h"
#include "core/files/Md5.h"
#include "core/files/ZipUtil.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

TEST(JsonStripper, RemovesMembersAlongAChainAtAnyDepth) {
    const char* json = R"({"id":1,"debugInfo":2,"user":{"name":"a","list":[{"guid":3,"idle":4,"debug":5}]}})";

    // The chain needs a user above the match, so guid goes while the outer id stays. The star in
    // debug* also takes debugInfo.
    EXPECT_EQ(JsonStripper::GetStrippedJson(json, {"user.*id", "debug*"}),
              R"({"id":1,"user":{"name":"a","list":[{"idle":4}]}})");
    EXPECT_EQ(JsonStripper::GetStrippedJson(json, {"*se*"}), R"({"id":1,"debugInfo":2})");
    // Names are taken literally here: user* does not match user, and debug leaves debugInfo alone.
    EXPECT_EQ(Json::GetStrippedJson(json, {"debug", "id", "name", "user*"}),
              R"({"debugInfo":2,"user":{"list":[{"guid":3,"idle":4}]}})");
    EXPECT_EQ(Json::GetStrippedJson("not json", {"id"}), "not json");
    EXPECT_EQ(Json::GetStrippedJson("", {"id"}), "");
}

TEST(ZipUtil, ExpandsWhatItCompressed) {
    std::string large;
    for (int number = 0; number < 20'000; ++number) {
        large += std::to_string(number * 7919);
    }

    for (const std::string& text : {std::string(), std::string("åäö"), large}) {
        const std::string compressed = ZipUtil::GzipCompress(text);
        EXPECT_TRUE(ZipUtil::SeemsToBeGzipContent(compressed));
        EXPECT_EQ(ZipUtil::GzipDecompress(compressed), text);
    }
    // A gzip header starts with the two bytes 1F 8B, so one byte is too few to tell.
    EXPECT_FALSE(ZipUtil::SeemsToBeGzipContent("\x1F"));
}

TEST(ZipUtil, DamagedDataThrowsAndLeavesTheFile) {
    const TempFolder folder;
    const std::string whole = ZipUtil::GzipCompress("content");
    ZipUtil::GzipDecompressToFile(folder / "new/file", whole);

    // Cutting one byte damages only the length field at the very end, so the content itself still
    // expands. The error must come before the old file is replaced.
    for (const std::string& damaged : {std::string(), std::string("plain"), whole.substr(0, whole.size() - 1)}) {
        EXPECT_THROW(ZipUtil::GzipDecompressToFile(folder / "new/file", damaged), std::runtime_error);
    }
    EXPECT_EQ(folder.Read("new/file"), "content");
}

TEST(Md5, GivesTheStandardDigestsInUpperCase) {
    EXPECT_EQ(Md5::CreateMd5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5::CreateMd5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The é is two bytes in UTF-8 but becomes a single question mark.
    EXPECT_EQ(Md5::CreateMd5Ascii("aé"), Md5::CreateMd5("a?"));
}

}  // namespace
}  // namespace grix
