// Long work of the desktop program as jobs: keys during a run, the window
// answering while a job runs, cancelling, leaving the program during a run,
// drops refused. Through the real main window and the real worker threads.
#include "TestMain.h"
#include "anagram/AnagramSearch.h"
#include "anagram/AnagramSettings.h"
#include "app/AnaDialog.h"
#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "app/RunController.h"
#include "app/ShellCommands.h"
#include "app/TW4App.h"
#include "view/TW4Window.h"
#include "app/MenuTable.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/AppState.h"
#include "shell/AppDirectories.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

using namespace bv;

namespace {

// A basic crossword file of model 1 that is whole: the size line and ten rows of ten.
bool wholeModel1(const QString& path) {
    std::string bytes;
    if (!TextFile::read(path.toStdString(), bytes)) return false;
    const auto lines = TextFile::splitLines(bytes);
    if (lines.size() < 11 || lines[0] != "10\t10") return false;
    for (size_t i = 1; i <= 10; ++i)
        if (lines[i].size() != 10) return false;
    return true;
}

// English words that no Spanish sentence of the program holds.
const QRegularExpression kEnglish(QStringLiteral(
    "\\b(the|is|has|have|which|needs|route|model|does|not|lies|outside|cells?|words?|letters|score|least|stop|"
    "damaged|file|cannot|never|would|empty|belong|first|language|know)\\b"),
                                  QRegularExpression::CaseInsensitiveOption);

}  // namespace

Q_DECLARE_METATYPE(std::function<void(bv::AppState&)>)

class JobsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fillPollsLeaveOtherKeys_data();
    void fillPollsLeaveOtherKeys();
    void anyKeyDuringARunAsks_data();
    void anyKeyDuringARunAsks();
    void windowAnswersWhileAJobRuns();
    void cancelEndsAJob_data();
    void cancelEndsAJob();
    void aQuestionUpWhenTheBoxIsDue_data();
    void aQuestionUpWhenTheBoxIsDue();
    void runChecksSpeakSpanish_data();
    void runChecksSpeakSpanish();
    void cancelledAnagramSearchLeavesTheAnswersAlone();
    void finishedAnagramSearchReplacesTheAnswers();
    void leavingDuringARunStopsIt_data();
    void leavingDuringARunStopsIt();
    void dropsAreRefusedDuringARun();

private:
    void loadModel(const char* rule);
    void loadModel1() { loadModel("model1.skb"); }
    // Answers every message box: questions with No, messages with OK; keeps
    // "caption|text" of each.
    void answerBoxes();
    QStringList crosswords() const { return QDir(dest_).entryList(QDir::Files, QDir::Name); }

    QStringList boxes_;
    QList<QPointer<QMessageBox>> answered_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString dest_;
    std::unique_ptr<TW4App> app_;
    ShellCommands* commands_ = nullptr;
};
BV_REGISTER_TEST(JobsTest);

void JobsTest::init() {
    boxes_.clear();
    answered_.clear();
    dir_ = std::make_unique<QTemporaryDir>();
    dest_ = QDir(dir_->filePath("dest")).absolutePath();
    QVERIFY(QDir().mkpath(dest_));
    QFile reg(dir_->filePath("registry.ini"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/dic\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%3\n")
                  .arg(BV_BINARY_DIR, BV_SOURCE_DIR, dest_)
                  .toUtf8());
    reg.close();
    TW4App::Options o;
    o.paths.startDir = dir_->path().toStdString();
    o.paths.settingsPath = dir_->filePath("W5E.ini").toStdString();
    o.paths.registryPath = dir_->filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    o.show = false;
    app_ = std::make_unique<TW4App>(o);
    commands_ = app_->frame().findChild<ShellCommands*>();
    QVERIFY(commands_);
}

void JobsTest::cleanup() {
    app_.reset();
    dir_.reset();
}

void JobsTest::loadModel(const char* rule) {
    QVERIFY(loadRuleFile(app_->state(), app_->host(), std::string(rule)));
    QVERIFY(app_->state().document.width() > 0);
}

void JobsTest::answerBoxes() {
    auto* timer = new QTimer(app_.get());
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || answered_.contains(box)) return;
        answered_ << box;
        boxes_ << box->windowTitle() + "|" + box->text();
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else
            box->button(QMessageBox::Ok)->click();
    });
    timer->start();
}

// The fill's key polls take Esc and the digits only; any other key waits for
// the check between two crosswords, which takes whatever key came first.
void JobsTest::fillPollsLeaveOtherKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fillTakes");  // -1: nothing
    QTest::addColumn<int>("betweenTakes");
    QTest::newRow("x") << int(Qt::Key_X) << "x" << -1 << int(Qt::Key_X);
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << -1 << int(Qt::Key_F5);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "" << kKeyEsc << -1;
    QTest::newRow("5") << int(Qt::Key_5) << "5" << int('5') << -1;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << "0" << int('0') << -1;
}

void JobsTest::fillPollsLeaveOtherKeys() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, fillTakes);
    QFETCH(int, betweenTakes);
    JobRunner& jobs = commands_->jobs();
    std::atomic<bool> pressed{false};
    connect(&jobs, &JobRunner::started, this, [&] {
        QKeyEvent press(QEvent::KeyPress, qtKey, qtKey == Qt::Key_0 ? Qt::KeypadModifier : Qt::NoModifier, text);
        QApplication::sendEvent(app_->frame().view(), &press);
        pressed = true;
    });
    std::optional<int> fill, fillAgain, between;
    JobRunner::Options options;
    options.keysToJob = true;
    jobs.run(options, [&](Host& host, const std::atomic<bool>&) {
        fill = host.pollKey();
        fillAgain = host.pollKey();
        between = host.pollAnyKey();
    });
    QVERIFY(pressed);
    QCOMPARE(fill.value_or(-1), fillTakes);
    QVERIFY(!fillAgain);
    QCOMPARE(between.value_or(-1), betweenTakes);
}

// A key pressed in the window while the fill runs is not lost in the fill:
// the question comes between two crosswords; No ends the run.
void JobsTest::anyKeyDuringARunAsks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("x") << int(Qt::Key_X) << "x";
    QTest::newRow("a") << int(Qt::Key_A) << "a";
    QTest::newRow("space") << int(Qt::Key_Space) << " ";
    QTest::newRow("F5") << int(Qt::Key_F5) << "";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "";
}

void JobsTest::anyKeyDuringARunAsks() {
    QFETCH(int, key);
    QFETCH(QString, text);
    loadModel1();
    bool pressed = false;
    connect(&commands_->runs(), &RunController::crosswordSaved, this, [&](const QString&, int) {
        if (pressed) return;
        pressed = true;
        // After the worker goes on with the next crossword.
        QTimer::singleShot(0, this, [this, key, text] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(app_->frame().view(), &press);
        });
    });
    answerBoxes();
    commands_->build500Command();
    QVERIFY(pressed);
    QVERIFY2(!boxes_.isEmpty(), "no question");
    QCOMPARE(boxes_.first(),
             QStringLiteral("Quiere Ud. hacer más?.|Interrumpida la generación del crucigrama. Quiere Ud. continuar?."));
    QVERIFY(crosswords().size() < 500);
    for (const QString& f : crosswords()) QVERIFY2(wholeModel1(dest_ + "/" + f), qPrintable(f));
    QVERIFY(!commands_->runs().running());
}

// The window's events are delivered at least every 100 ms while a job runs
// (a 10 ms timer's ticks are measured), and the job's questions are asked on
// the window's thread.
void JobsTest::windowAnswersWhileAJobRuns() {
    JobRunner& jobs = commands_->jobs();
    QElapsedTimer clock;
    qint64 last = -1, longest = 0;
    int ticks = 0;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        if (last >= 0) longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    });
    answerBoxes();
    bool answer = true;
    clock.start();
    tick.start();
    const bool whole = jobs.run({}, [&](Host& host, const std::atomic<bool>&) {
        QThread::msleep(600);  // busy, as a long load is
        answer = host.askYesNo("¿Sigue?", "Trabajo", Icon::Question);
        QThread::msleep(600);
    });
    tick.stop();
    QVERIFY(whole);
    QVERIFY(!answer);  // answered No on the window's thread
    QCOMPARE(boxes_, QStringList{QStringLiteral("Trabajo|¿Sigue?")});
    QVERIFY2(ticks > 20, qPrintable(QString::number(ticks)));
    QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
}

// A cancellable job shows its progress box; Esc in the window or the box's
// "Cancelar" sets the stop flag, and the job ends.
// Ways of cancelling: the box's "Cancelar", Esc in the box, Esc in the
// window before the box shows.
enum CancelWay { ByButton, ByEscInBox, ByEscInWindow };

void JobsTest::cancelEndsAJob_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancelar") << int(ByButton);
    QTest::newRow("Esc in the box") << int(ByEscInBox);
    QTest::newRow("Esc in the window") << int(ByEscInWindow);
}

void JobsTest::cancelEndsAJob() {
    QFETCH(int, way);
    JobRunner& jobs = commands_->jobs();
    QPointer<QProgressDialog> shown;
    connect(&jobs, &JobRunner::progressShown, this, [&] {
        shown = app_->frame().findChild<QProgressDialog*>();
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Trabajo"));
        auto* cancel = shown->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
        if (way == ByButton) {
            cancel->click();
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(shown, &esc);
        }
    });
    if (way == ByEscInWindow)
        QTimer::singleShot(50, this, [this] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(app_->frame().view(), &esc);
        });
    JobRunner::Options options;
    options.caption = QStringLiteral("Trabajo");
    options.cancellable = true;
    options.progressAfter = std::chrono::milliseconds(way == ByEscInWindow ? 60000 : 50);
    bool sawStop = false;
    const bool whole = jobs.run(options, [&](Host&, const std::atomic<bool>& stop) {
        for (int i = 0; i < 1000 && !stop; ++i) QThread::msleep(10);
        sawStop = stop;
    });
    QVERIFY(shown.isNull());  // the box went with the job
    QVERIFY(!whole);
    QVERIFY(sawStop);
    QVERIFY(!jobs.running());
    QVERIFY(!jobs.leaving());
    QVERIFY(app_->frame().isEnabled());
}

// A question of the job that is up when the progress box is due: the box
// waits until it is answered (it would otherwise block the question while
// the question blocks it), the user's key reaches the question, and the job
// goes on and ends. The program's own host (the dictionary commands') and the
// job's host alike; closing the main window meanwhile ends the job too.
enum QuestionEnd { ByReturn, ByClosingTheWindow };

void JobsTest::aQuestionUpWhenTheBoxIsDue_data() {
    QTest::addColumn<bool>("programHost");
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<int>("end");
    QTest::newRow("job's host, Return") << false << true << int(ByReturn);
    QTest::newRow("program's host, Return") << true << false << int(ByReturn);
    QTest::newRow("program's host, window closed") << true << false << int(ByClosingTheWindow);
    QTest::newRow("job's host, window closed") << false << true << int(ByClosingTheWindow);
}

void JobsTest::aQuestionUpWhenTheBoxIsDue() {
    QFETCH(bool, programHost);
    QFETCH(bool, cancellable);
    QFETCH(int, end);
    MainFrame& frame = app_->frame();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    JobRunner& jobs = commands_->jobs();
    bool boxOverQuestion = false;
    int boxes = 0;
    connect(&jobs, &JobRunner::progressShown, this, [&] {
        ++boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) boxOverQuestion = true;
    });
    // The question stays up well past the box's time, then the user answers.
    QPointer<QMessageBox> question;
    bool boxWhileAsked = false;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!question) question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question && question->isVisible())
            for (auto* p : frame.findChildren<QProgressDialog*>())
                if (p->isVisible()) boxWhileAsked = true;
    });
    watch.start();
    QTimer::singleShot(400, this, [&] {
        QVERIFY(question);
        if (end == ByReturn) {
            question->activateWindow();
            QTest::keyClick(question->windowHandle(), Qt::Key_Return);
        } else {
            frame.close();
        }
    });
    // Nothing may hang the test: after 5 s the job is stopped.
    QTimer::singleShot(5000, &jobs, [&jobs] { jobs.requestStop(); });
    JobRunner::Options options;
    options.caption = QStringLiteral("Trabajo");
    options.cancellable = cancellable;
    options.progressAfter = std::chrono::milliseconds(50);
    bool answer = false;
    QElapsedTimer clock;
    clock.start();
    const bool whole = jobs.run(options, [&](Host& host, const std::atomic<bool>& stop) {
        Host& asking = programHost ? static_cast<Host&>(app_->host()) : host;
        answer = asking.askYesNo("El idioma y el juego de dibujos no vienen bien", "Trabajo", Icon::Question);
        for (int i = 0; i < 40 && !stop; ++i) QThread::msleep(10);
    });
    watch.stop();
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!boxWhileAsked);
    QVERIFY(!boxOverQuestion);
    QVERIFY(!jobs.running());
    if (end == ByReturn) {
        QVERIFY(whole);
        QVERIFY(answer);  // Return: the default button, "Sí"
        QCOMPARE(boxes, 1);  // shown once the question was answered
        QVERIFY(!jobs.leaving());
    } else {
        QVERIFY(!answer);
        QVERIFY(jobs.leaving());
        QTRY_VERIFY(!frame.isVisible());
    }
}

// Every check before a run, through "Generar sin respeto a la señal" on a
// 3 x 3 ring around one clue cell: the box says it in Spanish.
using Breaker = std::function<void(AppState&)>;

void JobsTest::runChecksSpeakSpanish_data() {
    QTest::addColumn<Breaker>("breakIt");
    QTest::addColumn<QString>("says");
    QTest::newRow("floor no word meets") << Breaker([](AppState& s) { s.minScore = 100; })
                                         << "tiene una puntuación de 100 o más";
    QTest::newRow("no word of a length") << Breaker([](AppState& s) { s.replaceDictionary(1000); })
                                         << "no tiene ninguna palabra de 3 letras";
    QTest::newRow("slot longer than any word") << Breaker([](AppState& s) {
        s.document = Kpoint(40, 3);  // rows of 40 letter cells: no word is that long
        s.document.setClue(1, 1, "");
    }) << "más larga que cualquier palabra";
    QTest::newRow("no clue cell") << Breaker([](AppState& s) { s.document = Kpoint(3, 3); }) << "ninguna casilla de pista";
    QTest::newRow("model too small") << Breaker([](AppState& s) { s.document = Kpoint(1, 3); }) << "de 2 a 40";
    QTest::newRow("damaged model") << Breaker([](AppState& s) {
        const std::string text = s.document.crosswordText();
        ScriptedHost quiet;
        s.document.readCrosswordText(text.substr(0, text.size() / 2), quiet, {});
    }) << "está dañado";
    QTest::newRow("stop outside the model") << Breaker([](AppState& s) { s.route.stops()[0].x = 5; })
                                            << "está fuera del modelo";
    QTest::newRow("stop on a clue cell") << Breaker([](AppState& s) {
        s.route.stops()[0].x = 1;
        s.route.stops()[0].y = 1;
    }) << "casilla de pista";
    QTest::newRow("stop with direction 7") << Breaker([](AppState& s) { s.route.stops()[0].ret = 7; })
                                           << "tiene la dirección 7";
    QTest::newRow("cell never filled") << Breaker([](AppState& s) {
        std::erase_if(s.route.stops(), [](const Vejstop& v) { return !v.isEndMarker() && !(v.x == 0 && v.y == 0); });
    }) << "nunca llena la casilla";
}

void JobsTest::runChecksSpeakSpanish() {
    QFETCH(Breaker, breakIt);
    QFETCH(QString, says);
    AppState& s = app_->state();
    s.document = Kpoint(3, 3);
    s.document.setClue(2, 2, "");
    s.replaceDictionary(1000);
    for (const char* w : {"SOL", "LAS", "SAL", "LOS", "OSA", "ASO", "ALA", "OLA"}) s.dictionary->addWord(w);
    QVERIFY(makeAutoRoute(s, app_->host()));
    breakIt(s);
    app_->frame().documentChanged();
    answerBoxes();
    QVERIFY(app_->frame().runCommand(cmd::kGenerateFresh));
    QTRY_VERIFY(!commands_->runs().running());
    QVERIFY2(!boxes_.isEmpty(), "no box");
    const QString shown = boxes_.join(QStringLiteral(" / "));
    QVERIFY2(shown.contains(says), qPrintable(shown));
    for (const QString& box : boxes_) {
        const auto english = kEnglish.match(box);
        QVERIFY2(!english.hasMatch(), qPrintable(QStringLiteral("English (\"%1\") in: %2").arg(english.captured(1), box)));
    }
    QVERIFY(QDir(dest_).entryList(QDir::Files).isEmpty());
}

void JobsTest::cancelledAnagramSearchLeavesTheAnswersAlone() {
    loadModel1();
    const std::string output = dir_->filePath("anagram.txt").toStdString();
    QVERIFY(TextFile::writeAtomic(output, "old answers\n"));
    // Cancelled as soon as it starts: the search sees the stop flag.
    connect(&commands_->jobs(), &JobRunner::started, this, [this] { commands_->jobs().requestStop(); });
    const AnagramSettings settings = AnagramSettings::fromTexts("2", "20", "9", "5000");
    QVERIFY(!commands_->anagramSearch(AnaDialog::Standard, "aeiostrnlcdmup", "", "", settings, output));
    std::string bytes;
    QVERIFY(TextFile::read(output, bytes));
    QCOMPARE(bytes, std::string("old answers\n"));
    QVERIFY(!QFile::exists(QString::fromStdString(output + ".part")));
}

void JobsTest::finishedAnagramSearchReplacesTheAnswers() {
    loadModel1();
    const std::string output = dir_->filePath("anagram.txt").toStdString();
    QVERIFY(TextFile::writeAtomic(output, "old answers\n"));
    const AnagramSettings settings = AnagramSettings::fromTexts("2", "20", "3", "20");
    QVERIFY(commands_->anagramSearch(AnaDialog::Standard, "amor", "", "", settings, output));
    std::string bytes;
    QVERIFY(TextFile::read(output, bytes));
    QVERIFY(bytes != "old answers\n");
    QVERIFY(!bytes.empty());
    QVERIFY(!QFile::exists(QString::fromStdString(output + ".part")));
}

// Closing the window or the application quitting during a run stops it at
// once: no question, no message, only whole crosswords, the run's thread
// joined; a closed window closes once the run has ended.
void JobsTest::leavingDuringARunStopsIt_data() {
    QTest::addColumn<bool>("byClose");
    QTest::newRow("window closed") << true;
    QTest::newRow("application quits") << false;
}

void JobsTest::leavingDuringARunStopsIt() {
    QFETCH(bool, byClose);
    loadModel1();
    app_->frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->frame()));
    bool left = false;
    bool lentDuring = false;
    // A command as the dictionary commands are: it replaces the dictionary.
    constexpr int kReplaceDictionary = 99001;
    bool replaced = false;
    app_->frame().setCommand(kReplaceDictionary, [&] { replaced = app_->state().replaceDictionary(100); });
    connect(&commands_->runs(), &RunController::crosswordSaved, this, [&](const QString&, int) {
        if (left) return;
        left = true;
        // The run holds its parts; the GUI's state has none of them meanwhile,
        // and no command runs, even one called past the disabled menu.
        lentDuring = app_->state().lent() && app_->state().dictionary == nullptr &&
                     !app_->frame().runCommand(kReplaceDictionary);
        QTimer::singleShot(0, this, [this, byClose] {
            if (byClose)
                app_->frame().close();
            else
                QCoreApplication::exit(0);
        });
    });
    answerBoxes();
    const std::string before = AppDirectories::currentDirectory();
    commands_->build500Command();
    QVERIFY(left);
    QVERIFY(lentDuring);
    QVERIFY(!replaced);
    QVERIFY(!app_->state().lent());  // given back although the run was stopped
    QVERIFY(app_->state().dictionary != nullptr);
    QVERIFY(!commands_->runs().running());
    QVERIFY(commands_->jobs().leaving());
    QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.join(" / ")));  // nothing asked, nothing reported
    QVERIFY(!crosswords().isEmpty());
    for (const QString& f : crosswords()) QVERIFY2(wholeModel1(dest_ + "/" + f), qPrintable(f));
    QCOMPARE(AppDirectories::currentDirectory(), before);
    if (byClose) {
        QTRY_VERIFY(!app_->frame().isVisible());
    } else {
        // The application's loop was told to end; a run of it starts the
        // next tests afresh.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

void JobsTest::dropsAreRefusedDuringARun() {
    loadModel1();
    const std::string rule = app_->state().ruleFileName;
    const auto recent = app_->state().recentFiles.names();
    bool dropped = false, accepted = true;
    connect(&commands_->runs(), &RunController::crosswordSaved, this, [&](const QString&, int) {
        if (dropped) return;
        dropped = true;
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(dir_->filePath("other.skb"))});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&app_->frame(), &drop);
        accepted = drop.isAccepted();
        delete mime;
        commands_->runs().pushKey(kKeyEsc);
    });
    answerBoxes();
    commands_->build500Command();
    QVERIFY(dropped);
    QVERIFY(!accepted);
    QCOMPARE(app_->state().ruleFileName, rule);
    QCOMPARE(app_->state().recentFiles.names(), recent);
}

#include "JobsTest.moc"
