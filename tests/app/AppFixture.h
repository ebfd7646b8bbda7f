#pragma once
// Test helpers for the desktop program: an installed world in a temporary
// directory (registry values, settings file, data directories, help pages) and
// an answerer for modal dialogs, so that tests drive the real message boxes
// and dialogs without blocking.
#include "app/MainFrame.h"
#include "app/TW4App.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bv::test {

// Answers each modal widget that comes up with the next handler of its queue
// (or closes it when the queue is empty) and records what it saw.
class ModalAnswerer : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    void push(Handler h) { handlers_.push_back(std::move(h)); }

    // Every modal seen: its title and, for message boxes, the text.
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    std::vector<Seen> seen;
    int pending() const { return static_cast<int>(handlers_.size()); }

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_ || !w->isVisible()) return;
        last_ = w;
        Seen s{w->windowTitle(), {}, QMessageBox::NoIcon};
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            s.text = box->text();
            s.icon = box->icon();
        }
        seen.push_back(s);
        QPointer<QWidget> guard(w);
        if (handlers_.empty()) {
            w->close();
        } else {
            Handler h = std::move(handlers_.front());
            handlers_.erase(handlers_.begin());
            h(w);
        }
        // A dialog shown again is a new modal even when Qt reuses the address.
        if (!guard || !guard->isVisible()) last_ = nullptr;
    }

    QTimer timer_;
    std::vector<Handler> handlers_;
    QWidget* last_ = nullptr;
};

// A temporary installed world and a TW4App started in it.
struct AppWorld {
    QTemporaryDir dir;
    QString root;

    AppWorld() {
        root = QDir(dir.path()).canonicalPath();
        QDir(root).mkpath(QStringLiteral("out"));
        QDir(root).mkpath(QStringLiteral("data"));
        QDir(root).mkpath(QStringLiteral("help"));
        // Every directory the installer records, so that start-up reports nothing.
        writeFile(QStringLiteral("registry.ini"),
                  QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%1/out\n"
                                 "[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/data\n"
                                 "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%1/data\n"
                                 "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%1/data\n"
                                 "[HKEY_CLASSES_ROOT\\w5.Application\\CDRom]\n@=/media/cdrom\n")
                      .arg(root));
        qputenv("BRISVANE_HELP_DIR", (root + QStringLiteral("/help")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/xdg")).toUtf8());
        qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/xdg-system")).toUtf8());
    }

    QString path(const QString& rel) const { return root + QLatin1Char('/') + rel; }
    std::string spath(const QString& rel) const { return path(rel).toStdString(); }

    void writeFile(const QString& rel, const QByteArray& bytes) const {
        QFile f(path(rel));
        QDir().mkpath(QFileInfo(f).absolutePath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    void writeFile(const QString& rel, const QString& text) const { writeFile(rel, text.toUtf8()); }

    // Start-up options that keep the program inside this world.
    TW4App::Options options(std::vector<std::string> args = {}) const {
        TW4App::Options o;
        o.args = std::move(args);
        o.paths.startDir = root.toStdString();
        o.paths.settingsPath = spath(QStringLiteral("W5E.ini"));
        o.paths.registryPath = spath(QStringLiteral("registry.ini"));
        o.programPath = "/opt/brisvane/bin/brisvane";
        return o;
    }
    std::unique_ptr<TW4App> start(std::vector<std::string> args = {}) const {
        return std::make_unique<TW4App>(options(std::move(args)));
    }
};

}  // namespace bv::test
