/*
 * Binds the route menu items to RouteCommands, each call passing the frame's AppState and QtHost.
 * Only make() adds a wait cursor around its command, and only edit() adds the editor overlay over
 * the frame's view.
 */
#include "app/RouteMenu.h"

#include "app/MainFrame.h"
#include "app/RouteEditorOverlay.h"
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"
#include "shell/commands/RouteCommands.h"
#include "view/TW4Window.h"

#include <QApplication>

namespace bv {

namespace {

// The wait cursor for the length of a scope.
struct WaitCursor {
    // on_ ties the restore in the destructor to the set in the constructor, so the override
    // cursors stay balanced however the scope is left.
    explicit WaitCursor(bool on) : on_(on) {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (on_) QApplication::restoreOverrideCursor();
    }
    bool on_;
};

}  // namespace

RouteMenu::RouteMenu(MainFrame& frame) : frame_(frame) {}

AppState& RouteMenu::app() { return frame_.app(); }
QtHost& RouteMenu::host() { return frame_.host(); }

void RouteMenu::make(bool waitCursor) {
    WaitCursor wait(waitCursor);
    RouteCommands::autoRoute(app(), host());
}

void RouteMenu::newRoute() { RouteCommands::newRoute(app(), host()); }
void RouteMenu::autoRoute() { make(true); }
void RouteMenu::optimise() { RouteCommands::optimise(app(), host()); }
void RouteMenu::save() { RouteCommands::save(app(), host()); }
void RouteMenu::load() { RouteCommands::load(app(), host()); }

void RouteMenu::edit() {
    // doc is a local that the overlay only borrows; it lives until edit() returns, and run()
    // returns only after the editor has finished.
    KpointModel doc = RouteCommands::editorModel(app());
    // The overlay removes itself after run() through deleteLater, so nothing here deletes it.
    auto* overlay = new RouteEditorOverlay(*frame_.view(), app().route, doc, host());
    overlay->run();
    // Focus goes back to the view, because the overlay held the keyboard.
    frame_.view()->setFocus();
}

void RouteMenu::check() { RouteCommands::check(app(), host()); }

}  // namespace bv
