#pragma once
// DesignerProtocol: the local channel between the program and the designer.
//
// The designer owns a local socket named per user: "brisvane-designer" in
// $XDG_RUNTIME_DIR, or, without a runtime directory (su, cron, some ssh
// sessions), in a folder of its own in the temporary directory,
// "brisvane-<uid>/brisvane-designer", that only the user can enter (mode 0700,
// the user's own, no symbolic link): a folder there that is anything else is
// refused by both ends, never used. Both ends also check the user at the other
// end of a connection (peerIsSameUser) and drop another user's. A request is
// one UTF-8 line; the designer answers each with one line before the sender
// goes on:
//   PATH <path>   a basic crossword is waiting at <path>      -> "OK"
//   FRONT         come to the front                          -> "OK"
//   QUERY         the start-up question of the suite          -> "2"
// A path is at most kMaxPath characters (UTF-8 code points) and never holds a line break (it could not
// be told from the end of the request). Std C++ only; free functions, safe from
// any thread.
#include <optional>
#include <string>
#include <string_view>

namespace bv {

struct DesignerRequest {
    enum class Kind { Path, Front, Query };
    Kind kind = Kind::Query;
    std::string path;  // Kind::Path only
};

struct DesignerProtocol {
    static constexpr std::string_view kSocketName = "brisvane-designer";
    // Paths of up to 1999 characters pass whole; a longer one is refused
    // rather than cut, since a cut path would name another file.
    static constexpr std::size_t kMaxPath = 1999;
    // Characters (UTF-8 code points; a stray byte counts as one) in `text`.
    static std::size_t characters(std::string_view text);
    static constexpr std::string_view kOk = "OK";
    static constexpr std::string_view kQueryAnswer = "2";

    // The socket's full path from the runtime directory (may be empty), the
    // temporary directory and the user id.
    static std::string socketPath(std::string_view runtimeDir, std::string_view tempDir, unsigned uid);
    // The same from the environment of this process.
    static std::string socketPath();
    // True when the socket of this process lies in a folder of its own in the
    // temporary directory (no runtime directory), which privateFolder must
    // vouch for before the socket is made or reached.
    static bool usesPrivateFolder();
    // Checks the folder of `socketPath`: a directory (not a link) of this
    // user with no access for others. `create` makes it (0700) when missing.
    // False with the reason otherwise.
    static bool privateFolder(const std::string& socketPath, bool create, std::string* why = nullptr);
    // True when the process at the other end of the connected local socket
    // `fd` runs as this process's user (SO_PEERCRED); false with the reason.
    static bool peerIsSameUser(int fd, std::string* why = nullptr);

    // The request line without its line end; nullopt for a path that is empty,
    // too long or holds a line break.
    static std::optional<std::string> pathRequest(std::string_view path);
    static std::string frontRequest() { return "FRONT"; }
    static std::string queryRequest() { return "QUERY"; }

    // One received line (a CR before the line end is dropped by the caller or
    // here); nullopt for anything else.
    static std::optional<DesignerRequest> parse(std::string_view line);
    // The answer line for a request.
    static std::string_view answerTo(const DesignerRequest& request);
};

}  // namespace bv
