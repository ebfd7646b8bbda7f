#pragma once
// QtHost: the Host of the desktop program — Qt message boxes, questions, the
// one-line input dialog, file dialogs and the frame's status bar.
//
// Every call runs modally on the GUI thread and returns the user's answer.
// Texts are UTF-8 and shown as given. The file dialogs take their default
// extension, initial directory and flags from the dialog data registered for
// their filter (the program registers one data set per kind of file); an
// unregistered filter gets a plain dialog in the current directory.
//
// Ownership: the parent widget and the status sink are borrowed; the parent
// must outlive the host or be cleared with setParent(nullptr).
//
// Threads: called from another thread (a dictionary or a run working on a
// worker reports through the host it was made with), a call is carried over
// to the GUI thread with a blocking queued call and waits there for the
// user; the GUI thread must keep delivering events meanwhile (JobRunner
// does). The settings (setParent, setStatusSink, setFileDialogData) are for
// the GUI thread while no job runs.
#include "platform/Host.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace bv {

class QtHost : public Host {
public:
    // A file-dialog data set: what the dialogs of one kind of file start with.
    struct FileDialogData {
        std::string filter;      // "Name|*.ext|..." as the core passes it
        std::string defaultExt;  // without the dot; added to a name typed without one
        std::string initialDir;  // empty: the current directory
        bool fileMustExist = false;
        bool overwritePrompt = true;
    };

    explicit QtHost(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }
    // Where setStatusText (and the progress texts) go; the frame sets it.
    void setStatusSink(std::function<void(const QString&)> sink) { statusSink_ = std::move(sink); }
    // Adds or replaces the data set of `data.filter`.
    void setFileDialogData(const FileDialogData& data);
    const FileDialogData* fileDialogData(std::string_view filter) const;

    void report(std::string_view text, std::string_view caption, Icon icon) override;
    bool askYesNo(std::string_view text, std::string_view caption, Icon icon) override;
    bool askOkCancel(std::string_view text, std::string_view caption, Icon icon) override;
    std::optional<int> pollKey() override;
    void showProgress(std::string_view status, const std::vector<std::string>& rows) override;
    void showCounters(std::string_view counters, std::string_view attemptStart) override;
    void setStatusText(std::string_view text) override;
    std::optional<std::string> inputLine(std::string_view prompt, std::string_view caption,
                                         std::string_view initial) override;
    std::optional<std::string> chooseFile(std::string_view caption, std::string_view filter,
                                          bool forSaving) override;
    std::optional<std::string> chooseFileNamed(std::string_view caption, std::string_view filter, bool forSaving,
                                               std::string_view initialName) override;

    // The Yes/No box of askYesNo ("&Sí", "&No") over `parent`, for windows
    // that ask on their own (GUI thread); `defaultYes` picks the default button.
    static bool askYesNoBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
                            bool defaultYes);
    // "Name|*.ext|Other|*.*|" → the Qt name filters "Name (*.ext)", "Other (*.*)".
    static QStringList qtNameFilters(std::string_view filter);
    // `name` with ".ext" added when its file name has no extension.
    static QString withDefaultExtension(const QString& name, const std::string& ext);

private:
    std::optional<std::string> inputLineHere(std::string_view prompt, std::string_view caption,
                                             std::string_view initial);
    std::optional<std::string> chooseFileHere(std::string_view caption, std::string_view filter, bool forSaving,
                                              std::string_view initialName = {});

    QWidget* parent_;
    std::function<void(const QString&)> statusSink_;
    std::vector<FileDialogData> dialogData_;
};

}  // namespace bv
