// plavetta: the designer. It answers the program's hand-off on the
// per-user local socket, lists the crosswords it receives, and is where their
// clues are written, saved and printed (PlavettaWindow).
//   plavetta [--record FILE] [crossword...]
// The record file (also PLAVETTA_RECORD) receives every request line; tests
// read it. A second copy hands its files to the running one and quits.
#include "plavetta/DesignerServer.h"
#include "plavetta/PlavettaWindow.h"
#include "platform/qt/QtTranslations.h"
#include "shell/DesignerProtocol.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTranslator>
#include <cstdio>

namespace {

// Passes the files to the designer that owns the socket, then asks it forward.
int handToRunning(const QString& socketPath, const QStringList& files) {
    QLocalSocket s;
    if (bv::DesignerProtocol::usesPrivateFolder() && !bv::DesignerProtocol::privateFolder(socketPath.toStdString(), false))
        return 1;
    s.connectToServer(socketPath);
    if (!s.waitForConnected(2000)) return 1;
    // The crossword paths go to a designer of this user only.
    if (std::string why; !bv::DesignerProtocol::peerIsSameUser(static_cast<int>(s.socketDescriptor()), &why)) {
        std::fprintf(stderr, "plavetta: %s: %s; nothing handed over\n", qPrintable(socketPath), why.c_str());
        return 1;
    }
    QStringList lines;
    for (const QString& f : files) lines << "PATH " + QFileInfo(f).absoluteFilePath();
    lines << QStringLiteral("FRONT");
    for (const QString& line : lines) {
        s.write(line.toUtf8() + "\n");
        s.flush();
        while (!s.canReadLine())
            if (!s.waitForReadyRead(5000)) return 1;
        s.readLine();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plavetta"));
    // Qt's own texts (file, print and message dialogs) in Spanish, as the
    // designer's own are.
    QTranslator qtTexts;
    bv::installSpanishQtTexts(qtTexts);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("The designer: write the clues of the crosswords Brisvane hands over, save and print them."));
    cl.addHelpOption();
    QCommandLineOption record(QStringLiteral("record"), QStringLiteral("Append every request to FILE."),
                              QStringLiteral("FILE"));
    cl.addOption(record);
    cl.addPositionalArgument(QStringLiteral("crossword"), QStringLiteral("Crossword files to show."));
    cl.process(app);

    const QString socketPath = QString::fromStdString(bv::DesignerProtocol::socketPath());
    bv::DesignerServer server;
    QString recordPath = cl.value(record);
    if (recordPath.isEmpty()) recordPath = qEnvironmentVariable("PLAVETTA_RECORD");
    if (!recordPath.isEmpty()) server.setRecordFile(QFileInfo(recordPath).absoluteFilePath());

    QString error;
    // Without a runtime directory the socket lives in a folder only this user
    // can enter; one that another user made first is never used.
    if (std::string why; bv::DesignerProtocol::usesPrivateFolder() &&
                         !bv::DesignerProtocol::privateFolder(socketPath.toStdString(), true, &why)) {
        std::fprintf(stderr, "plavetta: cannot listen on %s: %s\n", qPrintable(socketPath), why.c_str());
        return 1;
    }
    if (!server.listen(socketPath, &error)) {
        if (handToRunning(socketPath, cl.positionalArguments()) == 0) return 0;
        std::fprintf(stderr, "plavetta: cannot listen on %s: %s\n", qPrintable(socketPath), qPrintable(error));
        return 1;
    }

    bv::PlavettaWindow window;
    // Suggestions from the language's short-word list and thesaurus as well
    // ($BRISVANE_LANGUAGE, else Spanish).
    const QString language = qEnvironmentVariable("BRISVANE_LANGUAGE", QStringLiteral("9"));
    window.useLanguageSources(language.toStdString());
    QObject::connect(&server, &bv::DesignerServer::pathReceived, &window, &bv::PlavettaWindow::addCrossword);
    QObject::connect(&server, &bv::DesignerServer::frontRequested, &window, &bv::PlavettaWindow::comeToFront);
    for (const QString& f : cl.positionalArguments()) window.addCrossword(QFileInfo(f).absoluteFilePath());
    window.show();
    return app.exec();
}
