// SPDX-License-Identifier: GPL-3.0-or-later
// setup: the suite's installer. Without arguments it opens the wizard; with
// --unattended, --uninstall or --list-medium it works in the terminal (see
// UnattendedSetup.h). Installed as "UnInst.exe" it uninstalls the folder it
// lies in.
#include "setup/SetupEnvironment.h"
#include "setup/SetupLanguage.h"
#include "setup/UnattendedSetup.h"
#include "setup/qt/SetupWizard.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool uninstaller = std::filesystem::path(argv[0]).filename() == "UnInst.exe";
    if (uninstaller || bv::setup::wantsConsole(args))
        return bv::setup::runUnattended(argv[0], args, bv::setup::kBuiltSetupLanguage, std::cout, std::cerr);
    if (!args.empty()) {
        std::cerr << "setup: unknown argument '" << args[0] << "' (see setup --help)\n";
        return 2;
    }
    const auto has = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
    if (!has("DISPLAY") && !has("WAYLAND_DISPLAY") && !has("QT_QPA_PLATFORM")) {
        std::cerr << "setup: no display for the wizard; setup --unattended installs without windows "
                     "(setup --help)\n";
        return 2;
    }
    QApplication app(argc, argv);
    SetupWizard wizard(bv::setup::kBuiltSetupLanguage,
                       bv::setup::SetupEnvironment::fromSystem(bv::setup::executableDirectory()));
    QObject::connect(&wizard, &SetupWizard::ended, &app, [](int code) { QApplication::exit(code); });
    wizard.start();
    return app.exec();
}
