/*
 * Implements the line protocol and the socket placement that let the program talk to the designer.
 * The socket's path comes from the environment. When there is no runtime directory, privateFolder
 * must approve the per-user folder before the socket is used, and peerIsSameUser vets each
 * connection. pathRequest, frontRequest and queryRequest form the sender's lines. parse reads a
 * received line into a request, and answerTo gives the single reply line.
 */
#include "shell/DesignerProtocol.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv {

std::string DesignerProtocol::socketPath(std::string_view runtimeDir, std::string_view tempDir, unsigned uid) {
    std::string dir(runtimeDir);
    std::string name(kSocketName);
    // For example, an empty runtime directory, tempDir "/tmp/" and uid 1000 give
    // "/tmp/brisvane-1000/brisvane-designer".
    if (dir.empty()) {
        dir = tempDir.empty() ? std::string("/tmp") : std::string(tempDir);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        dir += "/brisvane-" + std::to_string(uid);
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/" + name;
}

bool DesignerProtocol::usesPrivateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty value counts as unset, just as socketPath treats an empty runtime directory.
    return !runtime || !*runtime;
}

bool DesignerProtocol::privateFolder(const std::string& socketPath, bool create, std::string* why) {
    const std::string dir = std::filesystem::path(socketPath).parent_path().string();
    auto fail = [&](const std::string& reason) {
        if (why) *why = "the folder " + dir + " " + reason;
        return false;
    };
    struct stat st {};
    // lstat does not follow links, so a symbolic link in the folder's place is seen as a link and
    // refused below.
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || !create) return fail(std::string("cannot be used: ") + std::strerror(errno));
        // EEXIST is accepted because another process may make the folder in between. The second
        // lstat then checks whatever is there now.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(std::string("cannot be made: ") + std::strerror(errno));
        if (::lstat(dir.c_str(), &st) != 0) return fail(std::string("cannot be used: ") + std::strerror(errno));
    }
    if (S_ISLNK(st.st_mode)) return fail("is a symbolic link, not a folder of this user's");
    if (!S_ISDIR(st.st_mode)) return fail("is no folder");
    // The owner must be the user of this process.
    if (st.st_uid != ::getuid())
        return fail("belongs to another user (uid " + std::to_string(st.st_uid) + "); it is not used");
    // 077 covers every group and other permission bit, so even read access for others fails.
    if ((st.st_mode & 077) != 0) return fail("is open to other users; it is not used");
    return true;
}

bool DesignerProtocol::peerIsSameUser(int fd, std::string* why) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // A short credential length is treated like a failed call.
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) {
        if (why) *why = std::string("the user at the other end cannot be told: ") + std::strerror(errno);
        return false;
    }
    if (cred.uid != ::getuid()) {
        if (why) *why = "the other end runs as another user (uid " + std::to_string(cred.uid) + ")";
        return false;
    }
    return true;
}

std::string DesignerProtocol::socketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    // When the temporary directory cannot be found, /tmp is used.
    return socketPath(runtime ? runtime : "", ec ? std::string("/tmp") : temp, static_cast<unsigned>(getuid()));
}

std::size_t DesignerProtocol::characters(std::string_view text) {
    std::size_t n = 0;
    // Only UTF-8 continuation bytes (10xxxxxx) are left out, so "ñ" (two bytes) counts as 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::optional<std::string> DesignerProtocol::pathRequest(std::string_view path) {
    // A line break is refused because the receiver would read it as the end of the request.
    if (path.empty() || characters(path) > kMaxPath || path.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    return "PATH " + std::string(path);
}

std::optional<DesignerRequest> DesignerProtocol::parse(std::string_view line) {
    // One LF is stripped, then one CR, so lines ending in either "\n" or "\r\n" parse the same.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "FRONT") return DesignerRequest{DesignerRequest::Kind::Front, {}};
    if (line == "QUERY") return DesignerRequest{DesignerRequest::Kind::Query, {}};
    // "PATH " with nothing after it is refused by the size check. The path keeps any other spaces
    // as they stand.
    if (line.rfind("PATH ", 0) == 0 && line.size() > 5 && characters(line.substr(5)) <= kMaxPath)
        return DesignerRequest{DesignerRequest::Kind::Path, std::string(line.substr(5))};
    return std::nullopt;
}

std::string_view DesignerProtocol::answerTo(const DesignerRequest& request) {
    // Every kind but Query is answered "OK".
    return request.kind == DesignerRequest::Kind::Query ? kQueryAnswer : kOk;
}

}  // namespace bv
