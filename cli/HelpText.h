#pragma once
// The examples at the foot of every subcommand's --help (the manual page is
// made from --help, so they are the manual's examples too).
#include <CLI/CLI.hpp>

namespace bv::cli {

// Adds the examples to the subcommands registered so far.
void addHelpText(CLI::App& app);

}  // namespace bv::cli
