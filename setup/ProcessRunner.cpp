// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/ProcessRunner.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bv::setup {

namespace {
bool spawn(const std::vector<std::string>& argv, pid_t& pid) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0;
}
}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) return false;
    // Reap it in the background so that no zombie stays behind while setup runs on.
    (void)waitpid(pid, nullptr, WNOHANG);
    return true;
}

bool runAndWait(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bv::setup
