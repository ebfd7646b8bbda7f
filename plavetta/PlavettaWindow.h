#pragma once
// PlavettaWindow: the stand-in designer's main window, titled "Plavetta".
// A list of the crosswords received (newest selected) beside a canvas that
// draws the selected one; the menu exports the shown crossword as SVG or PDF.
//
// The window owns its widgets; the DesignerServer is owned by main() and
// connected to addCrossword() and comeToFront(). A file that cannot be read
// stays in the list, and the canvas says why. GUI thread only.
#include <QMainWindow>
#include <QStringList>

class QListWidget;
class QLabel;

namespace bv {

class CrosswordCanvas;

class PlavettaWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlavettaWindow(QWidget* parent = nullptr);

    // Adds a received crossword to the list and shows it.
    void addCrossword(const QString& path);
    // Shows the window normally, raises it and asks for the focus.
    void comeToFront();

    QStringList crosswords() const;
    CrosswordCanvas* canvas() const { return canvas_; }
    QListWidget* list() const { return list_; }

    // Writes the shown crossword; false (with a reason) when none is shown or
    // the file cannot be written.
    bool exportShown(const QString& path, QString* error = nullptr);

private:
    void showSelected();
    void exportWithDialog(const QString& filter, const QString& suffix);

    QListWidget* list_;
    CrosswordCanvas* canvas_;
};

}  // namespace bv
