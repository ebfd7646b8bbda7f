// The help pages under data/help: every menu command and dialog has a page
// with real content, and every link between pages leads somewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kHelpDir = fs::path(BV_SOURCE_DIR) / "data" / "help";
const fs::path kCommandList = fs::path(BV_SOURCE_DIR) / "tests" / "help" / "menu-commands.txt";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The page names the command list asks for: "<id>.html" and "dialog-<Class>.html".
std::vector<std::string> requiredPages() {
    std::vector<std::string> pages;
    std::ifstream in(kCommandList);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string first = line.substr(0, line.find('\t'));
        if (first == "dialog")
            pages.push_back("dialog-" + line.substr(line.find('\t') + 1) + ".html");
        else
            pages.push_back(first + ".html");
    }
    return pages;
}

// The visible text of a page body, tags and the navigation links left out,
// with runs of white space folded to one blank.
std::string bodyText(const std::string& html) {
    std::string body = html;
    const auto h1 = body.find("<h1>");
    if (h1 != std::string::npos) body = body.substr(h1);
    const auto foot = body.rfind("<hr>");
    if (foot != std::string::npos) body = body.substr(0, foot);
    body = std::regex_replace(body, std::regex("<[^>]*>"), " ");
    body = std::regex_replace(body, std::regex("\\s+"), " ");
    return body;
}

std::vector<fs::path> allPages() {
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(kHelpDir))
        if (e.path().extension() == ".html") pages.push_back(e.path());
    return pages;
}

} // namespace

TEST(HelpPages, CommandListIsReadAndNamesEveryCommandOnce) {
    const auto pages = requiredPages();
    // Both menus hold 49 distinct commands between them, plus the menu-less help command and twelve dialogs.
    std::set<std::string> distinct(pages.begin(), pages.end());
    EXPECT_EQ(distinct.size(), 62u);
    EXPECT_TRUE(distinct.count("24310.html")); // the exit command stands in both menus
    EXPECT_TRUE(distinct.count("dialog-TSizeDialog.html"));
}

TEST(HelpPages, EveryCommandAndDialogHasAPageWithContent) {
    for (const auto& name : requiredPages()) {
        SCOPED_TRACE(name);
        const fs::path p = kHelpDir / name;
        ASSERT_TRUE(fs::is_regular_file(p));
        const std::string html = readAll(p);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(html.find("<h1>"), std::string::npos);
        // A title and one line are not a page: each says what the command does and asks.
        EXPECT_GT(bodyText(html).size(), 200u);
    }
}

TEST(HelpPages, ContentsPageLinksEveryCommandAndDialog) {
    const std::string index = readAll(kHelpDir / "index.html");
    for (const auto& name : requiredPages()) {
        if (name == "2002.html") continue; // no menu item carries it
        EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos) << name;
    }
}

TEST(HelpPages, EveryLinkResolvesAndNoPageRunsScripts) {
    const std::regex href("href=\"([^\"]*)\"");
    for (const auto& page : allPages()) {
        SCOPED_TRACE(page.filename().string());
        const std::string html = readAll(page);
        EXPECT_EQ(html.find("<script"), std::string::npos);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it) {
            std::string target = (*it)[1];
            if (target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
            target = target.substr(0, target.find('#'));
            if (target.empty()) continue;
            EXPECT_TRUE(fs::is_regular_file(kHelpDir / target)) << "broken link to " << target;
        }
    }
}

TEST(HelpPages, PagesAreValidUtf8) {
    for (const auto& page : allPages()) {
        const std::string s = readAll(page);
        size_t i = 0;
        bool ok = true;
        while (i < s.size() && ok) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            ok = n != 0 && i + n <= s.size();
            for (size_t k = 1; ok && k < n; ++k)
                ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            i += n;
        }
        EXPECT_TRUE(ok) << page.filename() << " at byte " << i;
    }
}
