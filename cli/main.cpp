// brisvane-cli: the fill engine, dictionaries and anagrams from a terminal.
//
// Exit status: 0 success, 1 failure (including a failed write to standard
// output), 2 a command line that cannot be understood, 130 interrupted.
#include "cli/CliCommands.h"
#include "cli/HelpText.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef BV_VERSION
#define BV_VERSION "unknown"
#endif

namespace {
std::FILE* plainStderr = nullptr;
std::FILE* escapingStderr = nullptr;

// At the end the escaping stream is closed (its last held byte written, its
// state freed) and stderr is the plain stream again for whatever comes after.
void closeEscapingStderr() {
    if (escapingStderr == nullptr) return;
    std::FILE* f = escapingStderr;
    escapingStderr = nullptr;
    stderr = plainStderr;
    std::fclose(f);
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"brisvane-cli: build crosswords, maintain dictionaries and find anagrams"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "brisvane-cli " BV_VERSION);
    bv::cli::CliContext ctx;
    // Every message printed to stderr from here on has its control bytes and
    // escape sequences escaped (names of files, words and clues come from
    // outside); the Host keeps the plain stream, as it escapes by itself and
    // draws its live line with the terminal's own sequences.
    if (std::FILE* safe = bv::ConsoleHost::escapingStream(::fileno(stderr))) {
        plainStderr = stderr;
        escapingStderr = safe;
        stderr = safe;
        std::atexit(closeEscapingStderr);
    }
    app.add_flag("-q,--quiet", ctx.quiet, "Print errors only: no progress line and no summaries");
    app.add_flag("-v,--verbose", ctx.verbose, "Also say where settings came from (directories, language)");
    bv::cli::addRouteCommands(app, ctx);
    bv::cli::addDictCommands(app, ctx);
    bv::cli::addBuildCommands(app, ctx);
    bv::cli::addAnagramCommands(app, ctx);
    bv::cli::addFinishCommands(app, ctx);
    bv::cli::addHelpText(app);
    app.parse_complete_callback([&ctx] { ctx.host.setQuiet(ctx.quiet); });
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help, --version
    } catch (const CLI::ParseError& e) {
        // "A subcommand is required" for a word that is no command, or an
        // option the program does not have: name it as what it is.
        if (app.get_subcommands().empty() && argc > 1) {
            for (int i = 1; i < argc; ++i) {
                const std::string word = argv[i];
                if (word == "-q" || word == "--quiet" || word == "-v" || word == "--verbose") continue;
                std::string commands;
                for (const CLI::App* sub : app.get_subcommands({})) commands += (commands.empty() ? "" : ", ") + sub->get_name();
                std::fprintf(stderr, "brisvane-cli: unknown %s: %s (the commands are %s; see --help)\n",
                             word.starts_with('-') ? "option" : "command", word.c_str(), commands.c_str());
                return 2;
            }
        }
        app.exit(e);
        return 2;
    }
    // Output that never arrived is a failure, not a success (a full disk, a
    // closed pipe, /dev/full).
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "brisvane-cli: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    ctx.host.flushRepeats();
    return ctx.exitCode;
}
