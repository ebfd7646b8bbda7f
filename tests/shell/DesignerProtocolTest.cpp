// The designer link's request lines and socket name.
#include "shell/DesignerProtocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bv {
namespace {

// A runtime folder gets the socket name directly inside it, with no doubled slash when the folder
// ends in one. Without one, a subfolder of the temp folder named with the uid holds it.
TEST(DesignerProtocolTest, SocketPathInRuntimeDirElseTempWithUid) {
    EXPECT_EQ(DesignerProtocol::socketPath("/run/user/1000", "/tmp", 1000), "/run/user/1000/brisvane-designer");
    EXPECT_EQ(DesignerProtocol::socketPath("/run/user/1000/", "/tmp", 1000), "/run/user/1000/brisvane-designer");
    EXPECT_EQ(DesignerProtocol::socketPath("", "/var/tmp", 42), "/var/tmp/brisvane-42/brisvane-designer");
}

TEST(DesignerProtocolTest, PathRequestsRoundTripUpTo1999Characters) {
    // 1999 two-byte characters pass whole; one more is refused, not cut.
    std::string path = "/";
    for (int i = 0; i < 1998; ++i) path += "\xC3\xB1";
    const auto line = DesignerProtocol::pathRequest(path);
    ASSERT_TRUE(line);
    // parse accepts the request line ending in a line feed.
    const auto back = DesignerProtocol::parse(*line + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, DesignerRequest::Kind::Path);
    EXPECT_EQ(back->path, path);
    EXPECT_EQ(DesignerProtocol::answerTo(*back), "OK");
    // The 2000-character path is refused when building the request and when parsing it.
    EXPECT_FALSE(DesignerProtocol::pathRequest(path + "x"));
    EXPECT_FALSE(DesignerProtocol::parse("PATH " + path + "x"));
}

TEST(DesignerProtocolTest, RefusedPathsAndLines) {
    EXPECT_FALSE(DesignerProtocol::pathRequest(""));
    // A line feed inside the path would end the request line, and "FRONT" would read as a second
    // request.
    EXPECT_FALSE(DesignerProtocol::pathRequest("/tmp/a\nFRONT"));
    EXPECT_FALSE(DesignerProtocol::pathRequest("/tmp/a\rb"));
    // Each is refused: an empty line, PATH without a path, a lowercase command, FRONT with an
    // argument, and QUERY with extra characters.
    for (const char* line : {"", "PATH ", "PATH", "front", "FRONT x", "QUERY?"})
        EXPECT_FALSE(DesignerProtocol::parse(line)) << line;
    // A CRLF ending is accepted too.
    const auto q = DesignerProtocol::parse("QUERY\r\n");
    ASSERT_TRUE(q);
    EXPECT_EQ(DesignerProtocol::answerTo(*q), "2");
    ASSERT_TRUE(DesignerProtocol::parse("FRONT"));
}


// Without a runtime directory the socket's folder must be this user's alone:
// made 0700 when missing; a link, another mode or no folder is refused.
TEST(DesignerProtocolTest, TheSocketFolderMustBeThisUsersAlone) {
    namespace fs = std::filesystem;
    // The pid keeps parallel runs apart; anything left from an earlier run is removed first.
    const fs::path root = fs::temp_directory_path() / ("bv-sockdir-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const auto sock = [&](const char* dir) { return (root / dir / "brisvane-designer").string(); };
    std::string why;
    // With the create flag false, a missing folder is refused rather than made.
    EXPECT_FALSE(DesignerProtocol::privateFolder(sock("new"), false, &why)) << "not made unless asked";
    ASSERT_TRUE(DesignerProtocol::privateFolder(sock("new"), true, &why)) << why;
    struct stat st {};
    ASSERT_EQ(::lstat((root / "new").c_str(), &st), 0);
    // The 07777 mask keeps the permission and special bits, so the check demands exactly 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(DesignerProtocol::privateFolder(sock("new"), false, &why)) << why;

    fs::create_directory(root / "open");
    // Adding all rights for others makes the folder reachable by other users.
    fs::permissions(root / "open", fs::perms::owner_all | fs::perms::others_all);
    EXPECT_FALSE(DesignerProtocol::privateFolder(sock("open"), true, &why));
    EXPECT_NE(why.find("open to other users"), std::string::npos) << why;
    // The link points at the valid "new" folder and is still refused, so the link itself is judged
    // and not its target.
    fs::create_directory_symlink(root / "new", root / "link");
    EXPECT_FALSE(DesignerProtocol::privateFolder(sock("link"), true, &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    { std::FILE* f = std::fopen((root / "file").c_str(), "w"); if (f) std::fclose(f); }
    EXPECT_FALSE(DesignerProtocol::privateFolder(sock("file"), true, &why));
    EXPECT_NE(why.find("no folder"), std::string::npos) << why;
    // Giving a folder to another user with chown needs root.
    if (::geteuid() == 0) {
        fs::create_directory(root / "theirs");
        fs::permissions(root / "theirs", fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(::chown((root / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(DesignerProtocol::privateFolder(sock("theirs"), true, &why));
        EXPECT_NE(why.find("belongs to another user"), std::string::npos) << why;
    }
    fs::remove_all(root);
}

// SO_PEERCRED: the same user passes; another user's connection is told apart
// (run as a second user, nobody, when the tests run as root; else skipped).
TEST(DesignerProtocolTest, TheUserAtTheOtherEndIsChecked) {
    int pair[2];
    // Both ends belong to this process, so the peer is the same user.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::string why;
    EXPECT_TRUE(DesignerProtocol::peerIsSameUser(pair[0], &why)) << why;
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(DesignerProtocol::peerIsSameUser(-1, &why));

    // The child below can switch to another uid only when running as root.
    if (::geteuid() != 0) GTEST_SKIP() << "another user's connection needs the tests to run as root";
    const std::string path = "/tmp/bv-peer-" + std::to_string(::getpid());
    ::unlink(path.c_str());
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf cuts the path to fit sun_path and always ends it with a zero.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(server, 1), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Each failure in the child has its own exit code from 10 to 13, so the parent's status shows
    // which step failed.
    if (child == 0) {
        // The second user connects, and checks the listener in turn.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        const int c = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(11);
        std::string reason;
        if (DesignerProtocol::peerIsSameUser(c, &reason)) ::_exit(12);
        // Seen from the second user, the listener is root.
        if (reason.find("uid 0") == std::string::npos) ::_exit(13);
        char b;
        // Blocks until the parent closes its end, keeping the connection open while the parent
        // checks it.
        static_cast<void>(::read(c, &b, 1));
        ::_exit(0);
    }
    const int conn = ::accept(server, nullptr, nullptr);
    ASSERT_GE(conn, 0);
    EXPECT_FALSE(DesignerProtocol::peerIsSameUser(conn, &why));
    EXPECT_NE(why.find("another user (uid 65534)"), std::string::npos) << why;
    ::close(conn);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 means each of the child's checks passed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    ::close(server);
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace bv
