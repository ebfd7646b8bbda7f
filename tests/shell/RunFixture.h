#pragma once
// A small world for runs through the run API: an application state in a
// temporary directory, a dictionary of short English words and a 6 x 6 model
// that fills with them in a few attempts, with its automatic route.
#include "engine/Simpelarr.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/AppState.h"
#include "shell/RunCommands.h"
#include "tests/engine/TestWords.h"
#include "tests/shell/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bv::test {

struct RunFixture {
    static constexpr const char* kTwo =
        "AD AH AM AN AS AT AX BE BY DO GO HA HE HI IF IN IS IT ME MY NO OF OH ON OR OX SO TO UP US WE";
    // '#' a clue cell.
    static constexpr const char* kModel[] = {"#.#.#.", "....#.", "#..#..", ".#....", "...#.#", "#.#..."};

    TempDir dir;
    ScriptedHost host;
    std::unique_ptr<AppState> app;

    RunFixture() {
        TextFile::writeAtomic(dir / "registry.ini", "");
        app = std::make_unique<AppState>(host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"});
        app->language.setLanguage(Language::kSpanish, host);
        app->replaceDictionary(20000);
        for (const char* list : {kTwo, testwords::kThree, testwords::kFour}) {
            std::istringstream in{list};
            for (std::string w; in >> w;) app->dictionary->addWord(w);
        }
        app->document = Kpoint(6, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (kModel[y][x] == '#') app->document.setClue(x + 1, y + 1, "");
        // Timed returns every second (of work done, with a seed), so that no
        // attempt circles for long.
        app->params.procentBrug = 30;
        app->params.samlMax = 20;
        app->params.blandtMax = 200;
        app->params.AGrclille = 3;
        app->params.AGtidlille = 1;
        app->params.AGstortit = 2;
        app->params.AGantalrcstor = 1000;
        app->setSimpleMenu(false);
        makeAutoRoute(*app, host);
        host.clear();
    }

    // The names in `path`, sorted.
    static std::vector<std::string> names(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // True when `path` is a whole basic crossword of the model: its size line,
    // six rows of six, clue cells where the model has them, letters elsewhere.
    static bool wholeCrossword(const std::string& path) {
        std::string bytes;
        if (!TextFile::read(path, bytes)) return false;
        const std::vector<std::string> lines = TextFile::splitLines(bytes);
        if (lines.size() != 7 || lines[0] != "6\t6") return false;
        for (int y = 0; y < 6; ++y) {
            if (lines[static_cast<std::size_t>(y) + 1].size() != 6) return false;
            for (int x = 0; x < 6; ++x) {
                const char c = lines[static_cast<std::size_t>(y) + 1][static_cast<std::size_t>(x)];
                if ((kModel[y][x] == '#') != (c == BLOCK) || c == BLANK) return false;
            }
        }
        return true;
    }
};

}  // namespace bv::test
