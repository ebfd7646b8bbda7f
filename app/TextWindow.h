#pragma once
// TextWindow: a read-only window showing a text file — "anagram.txt" after an
// anagram search, or a basic crossword when no designer can be reached.
//
// The file is read once when the window opens; Windows-1252 files (the
// program's own data files) and UTF-8 files are both shown right. A file that
// cannot be read shows a line saying so instead. The window deletes itself
// when closed; GUI thread only.
#include <QWidget>

class QPlainTextEdit;

namespace bv {

class TextWindow : public QWidget {
    Q_OBJECT
public:
    explicit TextWindow(const QString& path, QWidget* parent = nullptr);

    // Opens a new window on `path` and shows it; nothing for an empty path.
    static TextWindow* showFile(const QString& path, QWidget* parent = nullptr);

    QString text() const;
    QString path() const { return path_; }

private:
    QString path_;
    QPlainTextEdit* view_;
};

}  // namespace bv
