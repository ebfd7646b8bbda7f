/*
 * Finds the drawing program and runs it as a child process with this process's environment and
 * standard streams. It then waits for the child and turns how it ended into an exit status. The
 * path is looked for in the same order the header gives.
 */
#include "cli/PictureHelper.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bv::cli {

namespace {
constexpr const char* kHelperName = "brisvane-picture";
}

std::optional<std::string> pictureHelperPath() {
    namespace fs = std::filesystem;
    // A path from the environment is used as it is, without the executable check the other
    // candidates get.
    if (const char* p = std::getenv("BRISVANE_PICTURE_HELPER"); p != nullptr && *p != '\0') return std::string(p);
#ifdef BV_HAVE_PICTURE_HELPER
    std::error_code ec;
    // /proc/self/exe gives the path of the running program, so the candidates do not depend on the
    // current directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    for (const fs::path& candidate :
         {self.parent_path() / kHelperName, self.parent_path() / BV_PICTURE_HELPER_REL / kHelperName}) {
        // The first executable candidate wins, and lexically_normal removes the ".." parts of the
        // relative directory.
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
    }
#endif
    return std::nullopt;
}

int runPictureHelper(const std::vector<std::string>& args) {
    const auto helper = pictureHelperPath();
    if (!helper) {
        std::fprintf(stderr, "brisvane-cli: the drawing program %s is not installed\n", kHelperName);
        return 1;
    }
    std::vector<std::string> all;
    all.reserve(args.size() + 1);
    all.push_back(*helper);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // posix_spawn needs non-const char pointers, and `all` must stay alive until the spawn has
    // been made.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child writes to the same file descriptors, so anything still buffered here would show up
    // after its output.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = 0;
    if (const int e = posix_spawn(&pid, helper->c_str(), nullptr, nullptr, argv.data(), environ); e != 0) {
        std::fprintf(stderr, "brisvane-cli: cannot run %s: %s\n", helper->c_str(), std::strerror(e));
        return 1;
    }
    int status = 0;
    // waitpid is tried again when a signal handled by this process cuts it short.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "brisvane-cli: lost the drawing program: %s\n", std::strerror(errno));
            return 1;
        }
    }
    // A normal exit passes the helper's own status on unchanged.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    std::fprintf(stderr, "brisvane-cli: the drawing program ended by signal %d\n", WTERMSIG(status));
    return 1;
}

}  // namespace bv::cli
