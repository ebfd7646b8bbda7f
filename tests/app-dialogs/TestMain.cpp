/*
 * Runs several Qt Test classes in one program. Each test file's static Registrar adds a factory to
 * a shared list, and main creates each class in turn and runs it with QTest::qExec under a single
 * QApplication. An optional first argument picks one class by name. answerNextMessageBox lets a
 * test answer a modal box before it blocks.
 */
#include "TestMain.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace bv::test {

std::vector<std::function<QObject*()>>& registeredTests() {
    // A function-local static is built on first use, so registrars in other files can add to it
    // during static initialisation, whatever order those files are initialised in.
    static std::vector<std::function<QObject*()>> tests;
    return tests;
}

void answerNextMessageBox(int button) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The timer stops at the first modal box it finds, so each call answers one box only.
            timer->stop();
            timer->deleteLater();
            // If the box lacks the requested button, it is rejected instead.
            if (QAbstractButton* b = box->button(static_cast<QMessageBox::StandardButton>(button)))
                b->click();
            else
                box->reject();
        }
    });
    timer->start();
}

}  // namespace bv::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A first argument naming a test class runs that class alone (with the
    // remaining arguments), e.g. `test_app_dialogs RunsTest -v2`.
    QString only;
    // Example: "prog RunsTest -v2". argv[1] takes the program name and argv moves up one, so qExec
    // sees {prog, -v2} with argc 2.
    if (argc > 1 && argv[1][0] != '-') {
        only = QString::fromLocal8Bit(argv[1]);
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int failed = 0;
    for (const auto& make : bv::test::registeredTests()) {
        std::unique_ptr<QObject> t(make());
        // Classes that do not match are still constructed, and destroyed at once without running.
        if (!only.isEmpty() && only != QLatin1String(t->metaObject()->className())) continue;
        failed += QTest::qExec(t.get(), argc, argv);
    }
    // qExec returns the number of failed test functions. Any failure in any class makes the exit
    // status 1.
    return failed == 0 ? 0 : 1;
}
