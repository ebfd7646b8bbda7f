// Runs from the desktop program through the real main window, the worker
// thread and the real stand-in designer on its socket.
#include "TestMain.h"
#include "app/MainFrame.h"
#include "app/RunController.h"
#include "app/ShellCommands.h"
#include "app/TW4App.h"
#include "platform/TextFile.h"
#include "shell/AppDirectories.h"
#include "shell/RuleFileLoader.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace bv;

namespace {

// A basic crossword file of model 1 that is whole: the size line and ten rows of ten.
bool wholeModel1(const QString& path) {
    // A file that cannot be read counts as not whole, so the caller's check fails instead of
    // reading an empty buffer.
    std::string bytes;
    if (!TextFile::read(path.toStdString(), bytes)) return false;
    const auto lines = TextFile::splitLines(bytes);
    // At least eleven lines, and the first must be exactly the size line "10\t10". Lines after the
    // tenth row are not looked at, so trailing lines do not make the file fail.
    if (lines.size() < 11 || lines[0] != "10\t10") return false;
    for (size_t i = 1; i <= 10; ++i)
        if (lines[i].size() != 10) return false;
    return true;
}

}  // namespace

// Qt Test calls init before each private slot and cleanup after it, so every test gets its own
// temporary directory, designer process and TW4App, and nothing carries over between tests.
class RunsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void guideCancelChangesNothing();
    void countedRunHandsThreeToTheDesigner();
    void countedRunOfZeroBuildsNothing();
    void escAskedNoEndsTheRun();
    void keyBetweenCrosswordsYesGoesOn();

private:
    void loadModel1();
    void answerQuestions(bool yes);
    // Holds one "title|text" entry for each question that answerQuestions clicked, in the order
    // they were asked.
    QStringList asked_;
    // Holds the boxes already answered, as QPointers, so that a box that stays up after its click
    // is not answered a second time. A box that is deleted becomes null in this list.
    QList<QPointer<QMessageBox>> answered_;
    // Lists the crossword files in the destination that match x10_*.010, sorted by name.
    QStringList crosswords() const { return QDir(dest_).entryList({"x10_*.010"}, QDir::Files, QDir::Name); }
    // Returns the lines the designer wrote to record.txt. If the file was never created, the
    // result is empty, and blank lines are dropped.
    QStringList recorded() const {
        QFile f(dir_->filePath("record.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString dest_;
    std::unique_ptr<QProcess> designer_;
    std::unique_ptr<TW4App> app_;
    ShellCommands* commands_ = nullptr;
};
BV_REGISTER_TEST(RunsTest);

void RunsTest::init() {
    asked_.clear();
    answered_.clear();
    // A fresh temporary directory for each test means crossword files and the record from an
    // earlier test can never be counted again.
    dir_ = std::make_unique<QTemporaryDir>();
    dest_ = QDir(dir_->filePath("dest")).absolutePath();
    QVERIFY(QDir().mkpath(dest_));
    QFile reg(dir_->filePath("registry.ini"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    // Points the dictionary key at the build tree's dic, the model/route and template keys at the
    // source tree's data, and the save-place key at this test's dest_.
    reg.write(QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/dic\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%3\n")
                  .arg(BV_BINARY_DIR, BV_SOURCE_DIR, dest_)
                  .toUtf8());
    reg.close();

    // The designer, on the socket of this test's runtime directory.
    designer_ = std::make_unique<QProcess>();
    // The designer writes everything it is handed to record.txt in the temporary directory, and
    // recorded() reads it back.
    designer_->setProgram(QStringLiteral(BV_PLAVETTA));
    designer_->setArguments({"--record", dir_->filePath("record.txt")});
    designer_->start();
    QVERIFY(designer_->waitForStarted());
    // The program is started only after the designer's socket file exists under XDG_RUNTIME_DIR,
    // waiting for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/brisvane-designer"), 10000);

    TW4App::Options o;
    o.paths.startDir = dir_->path().toStdString();
    o.paths.settingsPath = dir_->filePath("W5E.ini").toStdString();
    o.paths.registryPath = dir_->filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    o.show = false;  // no first paint, so no guide
    app_ = std::make_unique<TW4App>(o);
    // The run commands are found as a child object of the main frame. Without them every test
    // below would fail, so init fails straight away.
    commands_ = app_->frame().findChild<ShellCommands*>();
    QVERIFY(commands_);
}

void RunsTest::loadModel1() {
    // The width check of 10 matches the ten-column rows that wholeModel1 requires of every
    // crossword the run saves.
    QVERIFY(loadRuleFile(app_->state(), app_->host(), std::string("model1.skb")));
    QCOMPARE(app_->state().document.width(), 10);
}

// Answers the next question of the run with `yes`, keeping its caption and text.
void RunsTest::answerQuestions(bool yes) {
    // The timer polls every 10 ms for a modal QMessageBox.
    auto* timer = new QTimer(app_.get());  // goes with the test's program
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer, yes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !answered_.contains(box)) {
            answered_ << box;  // a clicked box may stay up until the next events
            asked_ << box->windowTitle() + "|" + box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }
        // A tick that finds no run going deletes the timer. The first tick must therefore come
        // while the run is under way, or no question gets answered.
        if (!commands_->runs().running()) timer->deleteLater();
    });
    timer->start();
}

void RunsTest::cleanup() {
    // The app is destroyed first and the designer second. The directory goes last because both of
    // them write files inside it (settings, record.txt).
    app_.reset();
    if (designer_) {
        designer_->terminate();
        designer_->waitForFinished(5000);
        designer_.reset();
    }
    dir_.reset();
}

void RunsTest::countedRunHandsThreeToTheDesigner() {
    // The guide's choice: model 1, count 3.
    const std::string before = AppDirectories::currentDirectory();
    // The guide result packs the count 3 into the upper 16 bits and 102 into the lower: 3 × 65536
    // + 102 = 196710.
    QVERIFY(commands_->applyGuideResult(3 * 65536 + 102));
    QCOMPARE(app_->frame().windowTitle(), QStringLiteral("Brisvane - model1.skb"));
    // Waits up to 60 s for the worker thread to stop with exactly three crosswords saved.
    QTRY_VERIFY_WITH_TIMEOUT(!commands_->runs().running() && crosswords().size() == 3, 60000);
    // The run must leave the process's current directory as it found it.
    QCOMPARE(AppDirectories::currentDirectory(), before);

    const QStringList lines = recorded();
    // Three PATH lines, one per crossword in the order handed over, then one FRONT line. Four
    // lines in all.
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(lines[i].startsWith("PATH "), qPrintable(lines[i]));
        const QString path = lines[i].mid(5);
        // dest_ is compared in canonical form, so the directory of each reported path must resolve
        // to the same real directory.
        QCOMPARE(QFileInfo(path).dir().absolutePath(), QDir(dest_).canonicalPath());
        QVERIFY2(wholeModel1(path), qPrintable(path));
    }
    QCOMPARE(lines[3], QStringLiteral("FRONT"));
}

void RunsTest::guideCancelChangesNothing() {
    const QString caption = app_->frame().windowTitle();
    // QDialog::Rejected is 0. That result loads no rule file and starts no run, so
    // applyGuideResult returns false.
    QVERIFY(!commands_->applyGuideResult(QDialog::Rejected));
    QCOMPARE(app_->frame().windowTitle(), caption);
    QVERIFY(app_->state().route.empty());
    QVERIFY(app_->state().ruleFileName.empty());
    // Lets queued events run for 50 ms, so that a run started by a posted event would show up in
    // the check below.
    QTest::qWait(50);
    QVERIFY(!commands_->runs().running());
    QVERIFY(crosswords().isEmpty());
}

void RunsTest::countedRunOfZeroBuildsNothing() {
    loadModel1();
    // A count of zero must write no crossword and send nothing to the designer.
    commands_->runCounted(0);
    QVERIFY(crosswords().isEmpty());
    QVERIFY(recorded().isEmpty());
    QCOMPARE(app_->frame().statusText(), QString());
    QVERIFY(!app_->state().route.empty());  // the automatic route was made all the same
}

void RunsTest::escAskedNoEndsTheRun() {
    loadModel1();
    const std::string before = AppDirectories::currentDirectory();
    // Esc is queued the moment the run starts, so the first crossword is interrupted.
    // answerQuestions(false) then answers No to the question that follows.
    connect(&commands_->runs(), &RunController::runStarted, this, [this] { commands_->runs().pushKey(kKeyEsc); });
    answerQuestions(false);
    commands_->runCounted(3);
    // Exactly one question is asked, and it is the interruption question.
    QCOMPARE(asked_, QStringList{"Quiere Ud. hacer más?.|Interrumpida la generación del crucigrama. Quiere Ud. continuar?."});
    QVERIFY(crosswords().size() < 3);
    // Nothing but whole crosswords is left in the destination.
    for (const QString& f : QDir(dest_).entryList(QDir::Files)) QVERIFY2(wholeModel1(dest_ + "/" + f), qPrintable(f));
    QCOMPARE(AppDirectories::currentDirectory(), before);
    QVERIFY(!commands_->runs().running());
}

void RunsTest::keyBetweenCrosswordsYesGoesOn() {
    loadModel1();
    // A key is pushed right after the first crossword is saved, so the question comes between
    // crosswords. Answering Yes lets the run go on to all three.
    connect(&commands_->runs(), &RunController::crosswordSaved, this, [this](const QString&, int saved) {
        if (saved == 1) commands_->runs().pushKey(Qt::Key_A);
    });
    answerQuestions(true);
    commands_->runCounted(3);
    // On failure, every question asked is printed, joined with " / ".
    QVERIFY2(asked_.size() == 1, qPrintable(asked_.join(" / ")));
    QCOMPARE(crosswords().size(), 3);
    const QStringList lines = recorded();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.last(), QStringLiteral("FRONT"));
}

#include "RunsTest.moc"
