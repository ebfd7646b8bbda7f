// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UnattendedSetup: the installer without windows, for scripts and for
// installing on many machines — the same choices, space and program checks
// and copy job as the wizard, with progress and the questions (and the answer
// taken) printed to `out`, errors to `err`.
//
//   setup --unattended [--medium DIR] [--prefix DIR] [--folder NAME]
//         [--type brisvane|typical|compact|custom] [--group NAME]
//         [--no-quenby] [--no-brisvane] [--no-plavetta]
//         [--compact-quenby] [--compact-brisvane] [--compact-plavetta]
//         [--language CODE] [--overwrite]
//   setup --uninstall [DIR]
//
// Exit codes: 0 done, 1 the copy job stopped (message printed), 2 bad
// arguments or a failed check (not enough space, no program chosen),
// 3 uninstall refused. Single-threaded; never throws.
#include <iosfwd>
#include <string>
#include <vector>

namespace bv::setup {

// True when the arguments ask for a run without windows.
bool wantsConsole(const std::vector<std::string>& args);

// args without the program name; argv0 is the program's own path ("UnInst.exe"
// uninstalls the folder it lies in).
int runUnattended(const std::string& argv0, const std::vector<std::string>& args, int setupLanguage,
                  std::ostream& out, std::ostream& err);

}  // namespace bv::setup
