// The page furniture's side file: what it keeps, and damaged or hostile side
// files, which are refused with a reason or read without harm.
#include "documents/PageFurniture.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using bv::PageFurniture;

namespace {

// Builds a path inside a per-process temporary directory, creating the directory if needed. The
// last test removes the directory.
std::string scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("bv-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace

// Non-ASCII text and an '=' inside a value survive a write and a read. Writing a PageFurniture
// with all fields empty removes the side file instead of writing it, and reading a missing side
// file gives an empty value, not an error.
TEST(PageFurniture, WrittenAndReadBack) {
    const std::string side = PageFurniture::sidePath(scratch("x19_000.025.ktd"));
    EXPECT_EQ(side.substr(side.size() - 9), ".ktd.page");
    const PageFurniture f{"Autodefinido «verano»", "Ana Ruiz = Pérez", "Nº 112"};
    std::string why;
    ASSERT_TRUE(f.write(side, &why)) << why;
    const auto back = PageFurniture::read(side, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, f);
    ASSERT_TRUE(PageFurniture{}.write(side, &why)) << why;
    EXPECT_FALSE(std::filesystem::exists(side));
    EXPECT_EQ(*PageFurniture::read(side), PageFurniture{});  // missing: empty, no error
}

TEST(PageFurniture, HostileSideFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        PageFurniture want;
    };
    // 500 bytes, so the "long value cut" case can show that values are cut to 200 bytes.
    const std::string longTitle(500, 'a');
    const Case cases[] = {
        {"plain", "title=T\nauthor=A\nnumber=1\n", true, {"T", "A", "1"}},
        {"crlf and comments", "# c\r\ntitle=T\r\n\r\nnumber=2\r\n", true, {"T", "", "2"}},
        {"unknown keys and lines without '='", "colour=red\njunk\ntitle=T\n", true, {"T", "", ""}},
        {"control characters dropped", "title=a\x01" "b\x1b[31m\x7f" "c\n", true, {"ab[31mc", "", ""}},
        {"C1 control dropped", "author=x\xc2\x85y\n", true, {"", "xy", ""}},
        {"long value cut", "title=" + longTitle + "\n", true, {std::string(200, 'a'), "", ""}},
        {"blanks trimmed", "title=   T  \n", true, {"T", "", ""}},
        {"empty file", "", true, {}},
        {"not UTF-8", "title=\xff\xfe\n", false, {}},
        {"binary", std::string("\0\1\2\3title=x", 11), true, {}},
        {"too large", std::string(70 * 1024, 'x'), false, {}},
    };
    // parse must either give a value or fill in the reason. Only a case expected to succeed has
    // its fields compared.
    for (const Case& c : cases) {
        std::string why;
        const auto f = PageFurniture::parse(c.bytes, &why);
        EXPECT_EQ(f.has_value(), c.ok) << c.name << ": " << why;
        if (f && c.ok) {
            EXPECT_EQ(*f, c.want) << c.name;
        }
        if (!f) {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

TEST(PageFurniture, SideFilesThatAreNoFiles) {
    std::string why;
    // A directory with a side-file name must be refused on read, and writing empty furniture must
    // not remove it.
    const std::string dir = scratch("adir.ktd.page");
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(PageFurniture::read(dir, &why));
    EXPECT_FALSE(PageFurniture{}.write(dir, &why)) << "a directory is not removed";
    EXPECT_TRUE(std::filesystem::exists(dir));
    const std::string fifo = scratch("fifo.ktd.page");
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(PageFurniture::read(fifo, &why));  // refused, not waited on
    const PageFurniture titled{"T", "", ""};
    // A side file in a directory that does not exist cannot be written, and a reason is given.
    EXPECT_FALSE(titled.write("/nonexistent-dir/x.ktd.page", &why));
    EXPECT_FALSE(why.empty());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
