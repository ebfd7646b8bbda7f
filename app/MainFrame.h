#pragma once
// MainFrame: the program's one main window — caption, the menu bar built from
// the menu tables, the status bar with the menu hints, and the grid view as its
// client. It turns menu choices into commands, grid input into edits (through
// GridEditing), and opens the help window and the about box.
//
// Commands: every menu id has a handler in a table; a command without a
// handler is shown disabled. Handlers of other windows are added with
// setCommand (e.g. the model guide on 11852, runs, route and dictionary
// commands) and the menu is rebuilt with them enabled.
//
// Help: F1 opens the contents (or the page of the highlighted menu item, which
// is then not run); Shift+F1 starts context help, where the next menu choice
// opens its page instead of running; Esc ends it.
//
// Ownership: the AppState and the host are borrowed from TW4App and outlive the
// frame; the frame owns its widgets. GUI thread only.
#include "app/HelpWindow.h"
#include "app/MenuTable.h"
#include "shell/GridEditing.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QMenu;

namespace bv {

class AppState;

class QtHost;
class TW4Window;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(AppState& app, QtHost& host, QWidget* parent = nullptr);
    ~MainFrame() override;

    // A widget with this property set true takes every key itself: the
    // frame's F1 (help) and Esc (context help) leave its keys alone.
    static constexpr const char* kOwnKeysProperty = "bvOwnKeys";

    // The program's icon, drawn (a small model crossword).
    static QIcon programIcon();

    AppState& app() { return app_; }
    QtHost& host() { return host_; }
    TW4Window* view() const { return view_; }

    // Installs (or with an empty function removes) the handler of a command id
    // and rebuilds the menu so the item shows enabled (or disabled).
    void setCommand(int id, std::function<void()> handler);
    bool hasCommand(int id) const;
    // Runs a command as its menu item would; false when it has no handler, and
    // without running it while a run holds the AppState's parts (AppState::lent).
    bool runCommand(int id);
    // The action of `id` in the current menu bar (null when it is not there).
    QAction* action(int id) const;
    int menuResource() const { return menuResource_; }
    // The score floor's item: its table text with the floor in force,
    // "&Puntuación mínima de las palabras (60)...".
    static QString minScoreItemText(const QString& tableText, int floor);

    // The two menu switches and the edit-mode toggle.
    void showComplexMenu();
    void showSimpleMenu();
    void toggleEditMode();

    // Status text shown at once, even while the program is busy.
    void setStatusText(const QString& text);
    QString statusText() const;

    // Help: the page of a command id, or the contents for 0.
    void openHelp(int id = 0);
    // The help window opened last (the frame's, or one a dialog's F1 opened
    // over that dialog); null when none is open any more.
    HelpWindow* helpWindow() const { return lastHelp_; }
    bool contextHelpActive() const { return contextHelp_; }
    void startContextHelp();
    void endContextHelp();

    // A file dropped on the frame: the first becomes the current rule-file
    // name and the top of the recent list; it is not loaded.
    void acceptDroppedFiles(const QStringList& paths);

    // Called after the grid view's first paint; the model guide (11852) opens
    // when it has been installed.
    void openModelGuide();

    // Grid input as the view reports it; public so that other windows drawing
    // over the view can pass input on.
    void onCellPressed(Qt::MouseButton button, int col, int row);
    void onKeyPressed(int key, const QString& text);

    // The grid commands of the "Cruci&grama" popup.
    void sizeCommand();
    void zoomCommand();
    void rotateCommand();
    void clearCommand();
    // Model and rule-file commands.
    void openRuleCommand();
    // Loads the rule file `name` as "&Abrir..." does once a file is chosen.
    void openRuleFileNamed(const std::string& name);
    void saveRuleCommand();
    void saveRuleAsCommand();
    void loadRecentFile(int index);
    void readModelCommand();
    void writeModelCommand();
    void aboutCommand();

    // Beeps given so far (for tests and for a silent desktop).
    int beepCount() const { return beeps_; }
    Beep lastBeep() const { return lastBeep_; }
    // Whatever changed the document: the view is told and repainted.
    void documentChanged();

Q_SIGNALS:
    void beeped(int hertz, int milliseconds);
    // The cursor moved or the document changed (the candidates follow it).
    void gridChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void installOwnCommands();
    // The status bar's Caps Lock, Num Lock and Scroll Lock indicators, looked
    // at a few times a second (the lock keys may change in another window).
    void addKeyLockIndicators();
    void updateKeyLocks();
    void buildMenu();
    void beep(Beep b);
    GridCursor cursor() const;
    void setCursor(const GridCursor& c);
    int commandOfAction(QAction* a) const;

    AppState& app_;
    QtHost& host_;
    TW4Window* view_;
    HelpWindow* help_ = nullptr;
    QPointer<HelpWindow> lastHelp_;
    std::map<int, std::function<void()>> commands_;
    std::map<int, QAction*> actions_;
    std::vector<QPointer<QMenu>> popups_;
    int menuResource_ = kSimpleMenuResource;
    bool savedEditMode_ = false;
    bool contextHelp_ = false;
    bool guideOpened_ = false;
    std::array<QLabel*, 3> lockLabels_{};
    int beeps_ = 0;
    Beep lastBeep_ = Beep::None;
};

}  // namespace bv
