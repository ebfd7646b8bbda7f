#pragma once
// Name: T (class prefix of the original's window library) + Danish "tvang", force: forced words.
// TTvangDialog: "Generar con palabras obligatorias" — the forced words (a
// multi-line field), the check box "Usar minima", the number of words to draw
// from a word file and that file's path, with "Explorar", "Ayuda", OK and
// "Cancelar".
//
// The dialog edits only its transfer record (shell/commands/TvangDialogRecord.h); the
// owner passes in what "Explorar" and "Ayuda" do. Fields are limited to the
// record's room. GUI thread only.
#include "shell/commands/TvangDialogRecord.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace bv {

class TTvangDialog : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        // Answers the record with the chosen path, or nothing when cancelled.
        std::function<bool(TvangDialogRecord&)> browse;
        std::function<void()> help;
    };

    TTvangDialog(const TvangDialogRecord& record, Actions actions, QWidget* parent = nullptr);

    TvangDialogRecord record() const;
    QPlainTextEdit* wordsField() const { return words_; }
    QCheckBox* useWordFileBox() const { return useFile_; }
    QLineEdit* countField() const { return count_; }
    QLineEdit* pathField() const { return path_; }

private:
    Actions actions_;
    QPlainTextEdit* words_;
    QCheckBox* useFile_;
    QLineEdit* count_;
    QLineEdit* path_;
};

}  // namespace bv
