// brisvane: the desktop program.
#include "app/TW4App.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    // Called once, right after the QApplication exists, as the handlers need.
    bv::TW4App::quitOnTerminationSignals();
    bv::TW4App::Options options;
    // Unlike tests, the program opens the model guide and refreshes desktop caches.
    options.modelGuideAtStart = true;
    options.refreshDesktopCaches = true;
    for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
    bv::TW4App app(options);
    return QApplication::exec();
}
