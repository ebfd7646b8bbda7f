// The designer link's request lines and socket name.
#include "shell/DesignerProtocol.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(DesignerProtocolTest, SocketPathInRuntimeDirElseTempWithUid) {
    EXPECT_EQ(DesignerProtocol::socketPath("/run/user/1000", "/tmp", 1000), "/run/user/1000/brisvane-designer");
    EXPECT_EQ(DesignerProtocol::socketPath("/run/user/1000/", "/tmp", 1000), "/run/user/1000/brisvane-designer");
    EXPECT_EQ(DesignerProtocol::socketPath("", "/var/tmp", 42), "/var/tmp/brisvane-designer-42");
}

TEST(DesignerProtocolTest, PathRequestsRoundTripUpTo1999Characters) {
    // 1999 two-byte characters pass whole; one more is refused, not cut.
    std::string path = "/";
    for (int i = 0; i < 1998; ++i) path += "\xC3\xB1";
    const auto line = DesignerProtocol::pathRequest(path);
    ASSERT_TRUE(line);
    const auto back = DesignerProtocol::parse(*line + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, DesignerRequest::Kind::Path);
    EXPECT_EQ(back->path, path);
    EXPECT_EQ(DesignerProtocol::answerTo(*back), "OK");
    EXPECT_FALSE(DesignerProtocol::pathRequest(path + "x"));
    EXPECT_FALSE(DesignerProtocol::parse("PATH " + path + "x"));
}

TEST(DesignerProtocolTest, RefusedPathsAndLines) {
    EXPECT_FALSE(DesignerProtocol::pathRequest(""));
    EXPECT_FALSE(DesignerProtocol::pathRequest("/tmp/a\nFRONT"));
    EXPECT_FALSE(DesignerProtocol::pathRequest("/tmp/a\rb"));
    for (const char* line : {"", "PATH ", "PATH", "front", "FRONT x", "QUERY?"})
        EXPECT_FALSE(DesignerProtocol::parse(line)) << line;
    const auto q = DesignerProtocol::parse("QUERY\r\n");
    ASSERT_TRUE(q);
    EXPECT_EQ(DesignerProtocol::answerTo(*q), "2");
    ASSERT_TRUE(DesignerProtocol::parse("FRONT"));
}

}  // namespace
}  // namespace bv
