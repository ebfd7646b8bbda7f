/*
 * Checks the crossword document's text format end to end. A document built in memory is written
 * with crosswordText, read back with readCrosswordText through a ScriptedHost that records what it
 * is told, and then compared byte for byte and cell by cell. Other cases feed hand-made text, in
 * the tabbed record format or in the older one-line-per-row format, along with out-of-range,
 * truncated and randomly damaged input. They check what is kept, what is reported to the host and
 * that reading returns without crashing. The letter predicate given to each read decides which
 * bytes the old line format takes as letters.
 */
#include "documents/Kpoint.h"

#include "platform/Random.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Letter predicate passed to the reads: true only for A to Z and a to z.
bool asciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// A letter cell with no letter, as the writer emits it: a NUL byte between quotes, the layout
// numbers, then both border flags set to 1. The NUL is appended as a separate char because inside
// a string literal it would end the string.
std::string defaultLetterRecord() {
    return std::string("\r\n\tBOGSTAV\t\"") + '\0' + "\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1";
}

// A document that uses every part of the format.
Kpoint sampleDocument() {
    // The cells below are chosen so that every field has a value other than its default, and a
    // dropped or shifted field changes the round-trip bytes.
    Kpoint d(4, 3);
    d.setLetter(1, 1, 'A');
    d.setLetter(2, 1, ' ');
    d.setLetter(3, 1, static_cast<char>(0xC6));  // Æ
    // A byte above 0x7F inside a clue must come back unchanged.
    d.setClue(4, 1, "Rio de\xF1 Europa");
    // An empty clue is still a clue cell and must stay one after a read.
    d.setClue(1, 2, "");
    Felt& c = d.cell(2, 2);
    // The embedded newline has to survive writing; the LF and CRLF test later checks that it reads
    // back as part of the text.
    Kpoint::setClue(c, "dos\nlineas");
    // Each of the kLines layout lines gets distinct values, and defVaegt alternates, so a line
    // read into the wrong slot shows up.
    for (int l = 0; l < RelaFont::kLines; ++l) {
        c.layout.hoj[l] = 30.0 + l;
        c.layout.defVaegt[l] = l % 2 == 1;
        c.layout.vaegt[l] = 0.5 + l / 100.0;
        c.layout.op[l] = -0.25 * l;
    }
    // A border that is off is written as 0 in the cell's last two fields.
    c.rightBorder = false;
    Felt& b = d.cell(3, 3);
    Kpoint::setLetter(b, 'Z');
    b.layout.hoj[0] = 12.5;
    b.layout.defVaegt[0] = true;
    b.layout.vaegt[0] = 1.25;
    b.layout.op[0] = -3.0;
    // Only letter records carry extra; clue records have no such field.
    b.layout.extra = 7.75;
    b.bottomBorder = false;
    return d;
}

// A default document is 10 by 10, has no file name, holds letter cells with letter 0 and has no
// image tokens.
TEST(Kpoint, NewDocumentIsTenByTenUntitled) {
    Kpoint d;
    EXPECT_EQ(d.width(), 10);
    EXPECT_EQ(d.height(), 10);
    EXPECT_TRUE(d.untitled());
    EXPECT_EQ(d.letterOf(1, 1), 0);
    EXPECT_FALSE(d.isClue(10, 10));
    EXPECT_TRUE(d.imageTokens().empty());
}

// Pins the exact writer output. It starts with a "width TAB height" header, then each row has a
// BEGIN line with the zero-based row index, one record per cell, each starting with CRLF and a
// tab, and an END line. No line break follows the last END.
TEST(Kpoint, DefaultDocumentWritesTheExactBytes) {
    Kpoint d;
    std::string expected = "10\t10";
    for (int r = 0; r < 10; ++r) {
        expected += "\r\nBEGIN\t" + std::to_string(r);
        for (int x = 0; x < 10; ++x) expected += defaultLetterRecord();
        expected += "\r\nEND\t" + std::to_string(r);
    }
    EXPECT_EQ(d.crosswordText(), expected);
}

// A clue record holds ten layout lines of four numbers each (hoj, defVaegt, vaegt, op). The first
// line has op 0 and the other nine have -0.1. The record ends with the two border flags and has no
// extra field after the layout.
TEST(Kpoint, ClueRecordLayout) {
    Kpoint d(1, 1);
    d.setClue(1, 1, "Sol");
    std::string expected = "1\t1\r\nBEGIN\t0\r\n\tLEDEORD\t\"Sol\"\t45.0000\t0\t0.360000\t0.00000";
    for (int l = 1; l < 10; ++l) expected += "\t45.0000\t0\t0.360000\t-0.100000";
    expected += "\t1\t1\r\nEND\t0";
    EXPECT_EQ(d.crosswordText(), expected);
}

TEST(Kpoint, WriteReadWriteGivesTheSameBytesAndCells) {
    Kpoint d = sampleDocument();
    // The writer regroups the image tokens, as the picture-section test shows, and the list read
    // back must still be equal.
    d.imageTokens() = {{"IMAGES"}, {"p"}, {"1"}, {"2"}, {"+3"}, {"4"}, {"5"}, {"6"}};
    std::string first = d.crosswordText();

    ScriptedHost host;
    Kpoint back;
    ASSERT_TRUE(back.readCrosswordText(first, host, asciiLetter));
    EXPECT_TRUE(host.messages.empty());
    // Writing again after the read must give the first bytes exactly, which covers every field and
    // not only the few compared in the loop below.
    EXPECT_EQ(back.crosswordText(), first);
    ASSERT_EQ(back.width(), 4);
    ASSERT_EQ(back.height(), 3);
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 3; ++y) {
            const Felt& a = d.cell(x, y);
            const Felt& b = back.cell(x, y);
            EXPECT_EQ(a.isClue, b.isClue) << x << "," << y;
            EXPECT_EQ(a.text, b.text) << x << "," << y;
            EXPECT_EQ(a.rightBorder, b.rightBorder);
            EXPECT_EQ(a.bottomBorder, b.bottomBorder);
            EXPECT_DOUBLE_EQ(a.layout.hoj[0], b.layout.hoj[0]);
            EXPECT_EQ(a.layout.defVaegt, b.layout.defVaegt);
            EXPECT_NEAR(a.layout.vaegt[9], b.layout.vaegt[9], 1e-9);
            EXPECT_NEAR(a.layout.op[9], b.layout.op[9], 1e-9);
        }
    // Cell (3,3) is the only cell whose extra was set.
    EXPECT_DOUBLE_EQ(back.cell(3, 3).layout.extra, 7.75);
    EXPECT_EQ(back.imageTokens(), d.imageTokens());
    // After a successful read the document no longer counts as untitled.
    EXPECT_FALSE(back.untitled());
}

TEST(Kpoint, ReadsLfAndCrlfAlike) {
    std::string crlf = sampleDocument().crosswordText();
    std::string lf;
    // Drops each CR that comes right before an LF, so the second copy ends its lines with a bare
    // LF.
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) lf += crlf[i];
    ScriptedHost host;
    Kpoint a, b;
    ASSERT_TRUE(a.readCrosswordText(crlf, host, asciiLetter));
    ASSERT_TRUE(b.readCrosswordText(lf, host, asciiLetter));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.cell(2, 2).text, "dos\nlineas");
}

// Each header here has a side outside 1 to 50, is not two numbers, or is empty. The read must
// fail, leave the document equal to the copy taken before it and make exactly one report.
TEST(Kpoint, SizeOutsideOneToFiftyIsRefused) {
    for (const char* header : {"0\t5", "5\t0", "51\t10", "10\t51", "-3\t4", "abc", ""}) {
        ScriptedHost host;
        Kpoint d = sampleDocument();
        Kpoint before = d;
        EXPECT_FALSE(d.readCrosswordText(std::string(header) + "\r\nBEGIN\t0", host, asciiLetter)) << header;
        EXPECT_EQ(d, before) << header;
        ASSERT_EQ(host.reports().size(), 1u) << header;
        EXPECT_EQ(host.reports()[0].text, "Mucho|Extrano|Input|Interruptor");
        EXPECT_EQ(host.reports()[0].caption, "Advertencia");
    }
}

TEST(Kpoint, SameSizeKeepsTheUnreadLayoutLines) {
    Kpoint d(2, 1);
    d.cell(1, 1).layout.hoj[5] = 99.0;
    d.cell(1, 1).layout.op[9] = 2.0;
    ScriptedHost host;
    ASSERT_TRUE(d.readCrosswordText(Kpoint(2, 1).crosswordText(), host, asciiLetter));
    EXPECT_DOUBLE_EQ(d.cell(1, 1).layout.hoj[5], 99.0);
    EXPECT_DOUBLE_EQ(d.cell(1, 1).layout.op[9], 2.0);

    Kpoint other(3, 1);
    other.cell(1, 1).layout.hoj[5] = 99.0;
    ASSERT_TRUE(other.readCrosswordText(Kpoint(2, 1).crosswordText(), host, asciiLetter));
    // A different size rebuilds the grid, so hoj[5] is back to its default of 45.
    EXPECT_DOUBLE_EQ(other.cell(1, 1).layout.hoj[5], 45.0);  // new size: default cells
}

TEST(Kpoint, OldLineFormat) {
    ScriptedHost host;
    Kpoint d;
    // The literal is split after \x01 so that the C is not taken into the hex escape. The header
    // says 6 columns. In row 1, '+' and 0xA5 both give the letter 0xD8, 0xDB gives a letter cell
    // holding a space and '#' gives a clue. In row 2, 0x01 is a clue and columns 4 to 6, which the
    // line does not reach, are clues. The IMAGES line gives five tokens.
    std::string text = "6\t2\r\nAB+\xA5\xDB#\r\nz\x01" "C\r\nIMAGES\tq\t1\t2\t3\r\n";
    ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(d.width(), 6);
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    EXPECT_EQ(d.letterOf(2, 1), 'B');
    EXPECT_EQ(d.letterOf(3, 1), '\xD8');
    EXPECT_EQ(d.letterOf(4, 1), '\xD8');
    EXPECT_FALSE(d.isClue(5, 1));
    EXPECT_EQ(d.letterOf(5, 1), ' ');
    EXPECT_TRUE(d.isClue(6, 1));
    EXPECT_EQ(d.letterOf(1, 2), 'z');
    EXPECT_TRUE(d.isClue(2, 2));
    EXPECT_EQ(d.letterOf(3, 2), 'C');
    for (int x = 4; x <= 6; ++x) EXPECT_TRUE(d.isClue(x, 2)) << x;  // past the short line's end
    EXPECT_EQ(d.imageTokens().size(), 5u);
}

TEST(Kpoint, OldLineFormatReadsAtMost147BytesPerRow) {
    // A longer line is read in pieces, the rest counting as the next row.
    ScriptedHost host;
    Kpoint d;
    // The first 147 A's make row 1, of which only column 1 is used in this 2-wide grid. The
    // leftover "BC" becomes row 2, so the line "ZZ" is never read as a row.
    std::string text = "2\t2\n" + std::string(147, 'A') + "BC\nZZ\n";
    ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    EXPECT_EQ(d.letterOf(1, 2), 'B');
    EXPECT_EQ(d.letterOf(2, 2), 'C');
}

// Letters in the old format come from the predicate: with one that accepts only 'A', the 'B'
// becomes a clue cell.
TEST(Kpoint, OldLineFormatUsesTheLanguageLetters) {
    ScriptedHost host;
    Kpoint d;
    auto onlyA = [](unsigned char b) { return b == 'A'; };
    ASSERT_TRUE(d.readCrosswordText("2\t1\nAB\n", host, onlyA));
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    EXPECT_TRUE(d.isClue(2, 1));
}

TEST(Kpoint, PictureSectionKeepsItsTokensInOrder) {
    ScriptedHost host;
    Kpoint d(1, 1);
    // Here the tokens are separated by spaces, and eleven of them follow IMAGES. Only the first
    // eight tokens, counting IMAGES itself, are kept.
    std::string text = Kpoint(1, 1).crosswordText() + "\r\nIMAGES p 1 2 +3 4 5 6 7 8 9";
    ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
    std::vector<std::string> tokens;
    for (const Hale& h : d.imageTokens()) tokens.push_back(h.token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"IMAGES", "p", "1", "2", "+3", "4", "5", "6"}));
    std::string written = d.crosswordText();
    // The writer puts "IMAGES" and the next token on one line, then the remaining tokens in
    // tab-separated lines of three.
    EXPECT_EQ(written.substr(written.find("END\t0") + 5), "\r\nIMAGES\tp\r\n1\t2\t+3\r\n4\t5\t6");
    // Reading again empties the list first.
    ASSERT_TRUE(d.readCrosswordText(Kpoint(1, 1).crosswordText(), host, asciiLetter));
    EXPECT_TRUE(d.imageTokens().empty());
}

TEST(Kpoint, ClueStylesAreKeptAcrossReadsButNotWritten) {
    ScriptedHost host;
    Kpoint d(1, 1);
    std::string base = Kpoint(1, 1).crosswordText();
    ASSERT_TRUE(d.readCrosswordText(base + "\r\nKODEFELT 40.5 1 0.2 -0.5 3.0 2 7 9", host, asciiLetter));
    ASSERT_TRUE(d.readCrosswordText(base + "\nKODEFELT 41 0 0.3 0 0 1 1 1\nIMAGES x 1 2 3", host, asciiLetter));
    // Unlike the image list, clue styles are not cleared by a new read: one style from each read
    // gives two.
    ASSERT_EQ(d.clueStyles().size(), 2u);
    const KodeFelt& k = d.clueStyles()[0];
    EXPECT_DOUBLE_EQ(k.layout.hoj[0], 40.5);
    EXPECT_TRUE(k.layout.defVaegt[0]);
    EXPECT_DOUBLE_EQ(k.layout.vaegt[0], 0.2);
    EXPECT_DOUBLE_EQ(k.layout.op[0], -0.5);
    EXPECT_DOUBLE_EQ(k.layout.extra, 3.0);
    EXPECT_EQ(k.type, 2);
    EXPECT_EQ(k.column, 7);
    EXPECT_EQ(k.row, 9);
    EXPECT_EQ(d.imageTokens().size(), 5u);
    EXPECT_EQ(d.crosswordText().find("KODEFELT"), std::string::npos);
}

TEST(Kpoint, ClueTextsUpTo1999BytesAndLongerOnesCut) {
    ScriptedHost host;
    for (size_t len : {size_t{1999}, size_t{2500}}) {
        std::string clue(len, 'x');
        // The clue record is followed by ten layout lines and the border flags 0 and 1. The letter
        // record after it ends with 1 and 0, so both border fields are checked to be read from the
        // right place.
        std::string text = "2\t1\nBEGIN\t0\n\tLEDEORD\t\"" + clue + "\"";
        for (int l = 0; l < 10; ++l) text += "\t45.0000\t0\t0.360000\t-0.100000";
        text += "\t0\t1\n\tBOGSTAV\t\"Q\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t0\nEND\t0";
        Kpoint d;
        ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
        // A 2500-byte clue is cut to 1999 bytes, but the reader still finds its closing quote and
        // reads the rest of the record and the next cell correctly.
        EXPECT_EQ(d.cell(1, 1).text, std::string(1999, 'x')) << len;
        EXPECT_FALSE(d.cell(1, 1).rightBorder);
        EXPECT_EQ(d.letterOf(2, 1), 'Q');  // the rest of the file is read as before
        EXPECT_FALSE(d.cell(2, 1).bottomBorder);
        std::string written = d.crosswordText();
        EXPECT_NE(written.find("\"" + std::string(1999, 'x') + "\""), std::string::npos);
    }
    EXPECT_TRUE(host.messages.empty());
    Felt f;
    // setClue applies the same 1999-byte limit to text set in memory.
    Kpoint::setClue(f, std::string(3000, 'y'));
    EXPECT_EQ(f.text.size(), 1999u);
}

TEST(Kpoint, QuotesInCluesCannotBreakTheFile) {
    Kpoint d(2, 1);
    // The first clue goes through setClue; the second is set directly on the cell. Both come back
    // with each double quote turned into a single quote, so no quote inside the text can end the
    // field early.
    d.setClue(1, 1, "el \"rey\"");
    d.cell(2, 1).isClue = true;
    d.cell(2, 1).text = "a\"b";  // set directly, past setClue
    ScriptedHost host;
    Kpoint back;
    ASSERT_TRUE(back.readCrosswordText(d.crosswordText(), host, asciiLetter));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(back.cell(1, 1).text, "el 'rey'");
    EXPECT_EQ(back.cell(2, 1).text, "a'b");
}

// An exponent right after the digits counts (the writer puts one there for
// values from 1e6 and below 1e-4); an "e" without digits ends the number.
TEST(Kpoint, LenientNumbersOfClueCells) {
    struct Case {
        const char* field;
        double value;
    } cases[] = {{"12.5", 12.5}, {"-0.25", -0.25}, {"x-7", -7.0}, {"1.2.3", 1.23},
                 {".5", 0.5},   {"3e2", 300.0},   {"3e", 3.0},   {"2E-1", 0.2}};
    for (const auto& c : cases) {
        std::string text = std::string("1\t1\nBEGIN 0\n LEDEORD \"t\" ") + c.field;
        for (int i = 0; i < 39; ++i) text += " 1";
        text += " 0 0\nEND 0";
        Kpoint d(1, 1);
        ScriptedHost host;
        ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
        EXPECT_DOUBLE_EQ(d.cell(1, 1).layout.hoj[0], c.value) << c.field;
    }
}

TEST(Kpoint, UnknownCellKindIsReportedAndReadingGoesOn) {
    // The unknown FOO record still uses up column 1, so the BOGSTAV record that follows lands in
    // column 2.
    std::string text = "2\t1\nBEGIN\t0\n\tFOO\n\tBOGSTAV\t\"K\"\t45.0\t0\t0.36\t0\t0\t1\t1\nEND\t0";
    Kpoint d;
    ScriptedHost host;
    ASSERT_TRUE(d.readCrosswordText(text, host, asciiLetter));
    ASSERT_EQ(host.reports().size(), 1u);
    // The report names the unknown kind and gives its length in bytes.
    EXPECT_EQ(host.reports()[0].text, ">>FOO<< strlen 3");
    EXPECT_EQ(host.reports()[0].caption, "Error en Kpoint");
    EXPECT_EQ(d.letterOf(2, 1), 'K');
}

TEST(Kpoint, TruncatedFilesKeepWhatWasRead) {
    std::string full = sampleDocument().crosswordText();
    // Cuts the text at every seventh byte; only returning without a crash is checked here.
    for (size_t cut = 0; cut <= full.size(); cut += 7) {
        Kpoint d;
        ScriptedHost host;
        d.readCrosswordText(full.substr(0, cut), host, asciiLetter);  // must not crash
    }
    Kpoint d;
    ScriptedHost host;
    // Cut just before the first END: the read still succeeds, row 1's letter is kept, and cell
    // (3,3), which was never read, keeps letter 0.
    ASSERT_TRUE(d.readCrosswordText(full.substr(0, full.find("END\t0")), host, asciiLetter));
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    EXPECT_EQ(d.letterOf(3, 3), 0);
}

TEST(Kpoint, DamagedInputNeverCrashes) {
    std::string base = sampleDocument().crosswordText();
    // The fixed seed makes the 300 rounds the same on every run.
    Random rnd(7);
    // Characters used by the format's syntax, plus NUL and 0xFF, are written over six random
    // positions in each round.
    const char junk[] = {'"', '\t', '\n', ' ', '-', '.', '9', 'B', 'E', '\0', '\xFF'};
    for (int round = 0; round < 300; ++round) {
        std::string text = base;
        for (int i = 0; i < 6; ++i) {
            size_t at = static_cast<size_t>(rnd.below(static_cast<int>(text.size())));
            text[at] = junk[rnd.below(sizeof junk)];
        }
        Kpoint d;
        ScriptedHost host;
        d.readCrosswordText(text, host, asciiLetter);
        // Whatever the damage, the width must stay between 1 and kMaxSide.
        EXPECT_GE(d.width(), 1);
        EXPECT_LE(d.width(), Kpoint::kMaxSide);
    }
}

// Resizing keeps the cells in the overlap at the top left, and every new cell equals a default
// Felt.
TEST(Kpoint, ResizeKeepsTheTopLeftPart) {
    Kpoint d(3, 3);
    d.setLetter(1, 1, 'A');
    d.setLetter(3, 3, 'C');
    d.setClue(2, 3, "x");
    d.resize(5, 2);
    EXPECT_EQ(d.width(), 5);
    EXPECT_EQ(d.height(), 2);
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    EXPECT_EQ(d.cell(5, 2), Felt{});
    d.resize(2, 4);
    EXPECT_EQ(d.letterOf(1, 1), 'A');
    // The clue at (2,3) was dropped when the height went down to 2, so growing back gives a
    // default cell there, not the old clue.
    EXPECT_EQ(d.cell(2, 3), Felt{});
    EXPECT_EQ(d.cell(2, 4), Felt{});
}

TEST(Kpoint, FilesOnDisk) {
    // The process id in the directory name keeps runs that happen at the same time from sharing
    // files.
    fs::path dir = fs::temp_directory_path() / ("bv-ktd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ScriptedHost host;
    Kpoint d = sampleDocument();
    std::string name = (dir / "a.ktd").string();
    // Writing to a file clears the untitled state, and the bytes on disk are exactly
    // crosswordText.
    ASSERT_TRUE(d.writeCrosswordFile(name, host));
    EXPECT_FALSE(d.untitled());
    std::string bytes;
    ASSERT_TRUE(TextFile::read(name, bytes));
    EXPECT_EQ(bytes, d.crosswordText());
    Kpoint back;
    ASSERT_TRUE(back.readCrosswordFile(name, host, asciiLetter));
    EXPECT_EQ(back.modelFileName(), name);
    EXPECT_TRUE(host.messages.empty());

    std::string missing = (dir / "nada.ktd").string();
    Kpoint before = back;
    // Reading a missing file fails and leaves the document as it was.
    EXPECT_FALSE(back.readCrosswordFile(missing, host, asciiLetter));
    EXPECT_EQ(back, before);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, missing + ": No such file or directory");  // the name and the reason
    EXPECT_EQ(host.reports()[0].caption, "Error");
    EXPECT_EQ(host.reports()[0].icon, Icon::Error);

    std::string bad = (dir / "no" / "b.ktd").string();
    // Writing into a directory that does not exist fails and adds a second report.
    EXPECT_FALSE(d.writeCrosswordFile(bad, host));
    ASSERT_EQ(host.reports().size(), 2u);
    EXPECT_EQ(host.reports()[1].text, "No se puede abrir " + bad);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bv
