// The desktop program's two menu tables and the command list of the help pages
// (tests/help/menu-commands.txt) name the same commands with the same texts,
// and every command the menus carry has its help page.
#include "app/MenuTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Listed {
    std::string menu;  // "simple", "complex" or "none"
    std::string text;
};

// id -> (menu, text) for every menu the id appears in.
std::multimap<int, Listed> readList() {
    std::multimap<int, Listed> list;
    std::ifstream in(fs::path(BV_SOURCE_DIR) / "tests" / "help" / "menu-commands.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("dialog", 0) == 0) continue;
        std::string f[4];
        size_t pos = 0;
        for (int i = 0; i < 4; ++i) {
            size_t tab = line.find('\t', pos);
            f[i] = line.substr(pos, i == 3 ? std::string::npos : tab - pos);
            pos = tab == std::string::npos ? line.size() : tab + 1;
        }
        // The list writes the tab of a shortcut column as "\t".
        for (size_t t; (t = f[3].find("\\t")) != std::string::npos;) f[3].replace(t, 2, "\t");
        list.insert({std::stoi(f[0]), {f[1], f[3]}});
    }
    return list;
}

// Menu texts end with blanks in a few places; the list keeps them trimmed.
std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

void checkMenu(std::span<const bv::MenuEntry> table, const std::string& menu,
               const std::multimap<int, Listed>& list) {
    int items = 0;
    for (const auto& e : table) {
        if (e.kind != bv::MenuKind::Item) continue;
        ++items;
        SCOPED_TRACE(menu + " " + std::to_string(e.id));
        bool found = false;
        auto [lo, hi] = list.equal_range(e.id);
        for (auto it = lo; it != hi; ++it)
            if (it->second.menu == menu) {
                found = true;
                EXPECT_EQ(trimmed(it->second.text), trimmed(e.text));
            }
        EXPECT_TRUE(found) << "menu item missing from the help command list";
        EXPECT_TRUE(fs::is_regular_file(fs::path(BV_SOURCE_DIR) / "data" / "help" / (std::to_string(e.id) + ".html")));
    }
    // And the other way round: the list names no item the menu lacks.
    int listed = 0;
    for (const auto& [id, l] : list) listed += l.menu == menu;
    EXPECT_EQ(items, listed);
}

}  // namespace

TEST(MenuHelp, SimpleMenuMatchesTheHelpCommandList) { checkMenu(bv::simpleMenuTable(), "simple", readList()); }

TEST(MenuHelp, ComplexMenuMatchesTheHelpCommandList) { checkMenu(bv::complexMenuTable(), "complex", readList()); }
