#pragma once
// Name: Danish "slet", delete + "dia(log)".
// Sletdia: the delete guide — the destination directory, the number of basic
// crosswords there in total and of each guide model, a button per model that
// deletes all of that model's crosswords after a yes/no question, and the
// file dialog on the directory ("Explora\ny borra", "Cambia dir.").
//
// Its transfer record is the destination directory; the guide never changes
// it. Counting and deleting are shell/DeleteGuide's. The counts are refreshed
// after every model button (also when the answer was no) and after the file
// dialog closes, since files may have been deleted there. GUI thread only.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace bv {

class Sletdia : public QDialog {
    Q_OBJECT
public:
    struct Record {
        std::string destination;
    };

    explicit Sletdia(const Record& record, QWidget* parent = nullptr);

    const Record& record() const { return record_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* modelButton(int index) const { return buttons_[static_cast<size_t>(index)]; }
    QPushButton* exploreButton() const { return explore_; }
    QPushButton* changeDirButton() const { return changeDir_; }

    // Counts again and fills the texts.
    void refresh();

private:
    void deleteModel(int index);
    void explore();

    Record record_;
    QLabel* dir_;
    QLabel* total_;
    std::array<QPushButton*, 6> buttons_{};
    QPushButton* explore_;
    QPushButton* changeDir_;
};

}  // namespace bv
