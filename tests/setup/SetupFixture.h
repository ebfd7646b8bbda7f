#pragma once
// A distribution medium, an installation prefix, a home with its menu and font
// folders and a registry store, all in a fresh temporary directory removed at
// the end; and a prompter that answers the overwrite questions from a script
// and records everything it was shown.
#include "setup/CopyJob.h"
#include "setup/SetupEnvironment.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace setuptest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

class RecordingPrompter : public bv::setup::CopyPrompter {
public:
    std::deque<bool> answers;  // scripted answers; a question beyond them fails the test
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<int> positions;

    bool askYesNo(const std::string& q) override {
        questions.push_back(q);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << q;
            return false;
        }
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMessage(const std::string& caption, const std::string& text) override {
        messages.push_back(caption + "|" + text);
    }
    void progress(int position, const std::string&) override { positions.push_back(position); }
};

class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        base = fs::temp_directory_path() / ("bv-setup-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(base);
        medium = base / "medium";
        for (const auto& f : bv::setup::mediumFiles()) writeFile(medium / f, "medium file " + f + "\n");
        // The settings templates end in their section, as the real ones do.
        for (const char* t : {"w5e.in_", "w5dk.in_", "w5de.in_", "w5us.in_"}) writeFile(medium / t, "[Opsat]\r\n");
        writeFile(medium / "Es/Magasin/leeme.txt", "store\n");
        writeFile(medium / "Skabelon/Model1.skb", "[Skabelon]\n");
        writeFile(medium / "Walk/Model1.ktd", "ktd\n");
        env.sourceDir = medium.string() + "/";
        env.programsDir = (base / "home/applications").string() + "/";
        env.fontsDir = (base / "home/fonts").string() + "/";
        env.desktopDirectoriesDir = (base / "home/desktop-directories").string() + "/";
        env.mergedMenusDir = (base / "home/menus").string() + "/";
        env.registryPath = (base / "home/registry.ini").string();
        env.refreshFontCache = false;
        fs::create_directories(env.programsDir);
    }
    void TearDown() override { fs::remove_all(base); }

    // Brisvane alone in Spanish into <base>/prefix/Tornquil, group "Crucigrama".
    bv::setup::InstallChoices brisvaneOnly() {
        bv::setup::InstallChoices c;
        c.chooseBrisvaneOnly(bv::setup::kSpanish);
        bv::setup::setDestination(c, (base / "prefix").string(), "Tornquil");
        c.programsDir = env.programsDir;
        c.groupName = "Crucigrama";
        return c;
    }
    std::string root() const { return (base / "prefix/Tornquil").string() + "/"; }

    fs::path base, medium;
    bv::setup::SetupEnvironment env;
    RecordingPrompter ui;
};

}  // namespace setuptest
