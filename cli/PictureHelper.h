#pragma once
// PictureHelper: the one place where the command line program draws. Drawing
// needs the Qt libraries (fonts, SVG, PDF, PNG), which cost several megabytes
// of memory in every process that maps them; so brisvane-cli links none of
// them and runs the drawing program brisvane-picture (picture/program) instead,
// only when a picture is asked for. Commands that draw (show --svg/--png/--pdf,
// and any later one) hand it their arguments through runPictureHelper.
//
// The program is looked for, in this order: $BRISVANE_PICTURE_HELPER; beside
// this program (the build tree); <libexecdir>/brisvane relative to this
// program's directory (an installation, as cmake/Install.cmake lays it out).
// Its output and messages go straight to this process's stdout and stderr.
//
// Failure: a missing or unstartable helper is reported on stderr and answers 1;
// otherwise the answer is the helper's exit status (1 when it died by a signal).
// Blocks until the helper ends. Call from the main thread.
#include <optional>
#include <string>
#include <vector>

namespace bv::cli {

// The helper program's path, or nullopt when this build or installation has none.
std::optional<std::string> pictureHelperPath();

// Runs the helper with `args` (its arguments, without the program name) and
// answers its exit status as described above.
int runPictureHelper(const std::vector<std::string>& args);

}  // namespace bv::cli
