// The suggestion chain: order and tags of its sources, the rules that drop a
// suggestion, the fitting order, and a clue deleted from the memory.
#include "clues/ClueFit.h"
#include "clues/ClueMemory.h"
#include "clues/ClueSuggester.h"
#include "clues/MemoryClueSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace bv;
namespace fs = std::filesystem;

namespace {

// Wraps a fixed list of word/clue pairs as a source; the given name becomes the tag of its
// suggestions.
std::unique_ptr<ClueSource> table(std::string name, std::vector<std::pair<std::string, std::string>> rows) {
    return std::make_unique<TableClueSource>(std::move(name), std::move(rows));
}

// A tiny morphology: plural -s and feminine -a of a few words.
std::vector<std::string> fixtureLemmas(const std::string& word) {
    // Folding first lets the fixture match regardless of case and accents, so ATÓ in a clue
    // reaches the ATO entry.
    const std::string w = ClueSuggester::fold(word);
    static const std::vector<std::pair<std::string, std::string>> forms{
        {"CASAS", "CASA"}, {"CASITA", "CASA"}, {"ATADA", "ATAR"}, {"ATADO", "ATAR"}, {"ATO", "ATAR"},
        {"VIVIENDAS", "VIVIENDA"}, {"RIOS", "RIO"}};
    std::vector<std::string> out;
    for (const auto& [form, lemma] : forms)
        if (form == w) out.push_back(lemma);
    return out;
}

// Every call to clues throws, to show that the chain carries on without the failing source.
class ThrowingSource : public ClueSource {
public:
    std::string name() const override { return "roto"; }
    std::vector<std::string> clues(const std::string&) override { throw std::runtime_error("broken"); }
};

// A per-process temporary directory, removed on destruction, so each test's memory file is
// discarded.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("bv-suggest-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(ClueSuggester, SourcesInOrderWithTheirTagsAndMemoryNewestFirst) {
    TempDir dir;
    ClueMemory memory;
    ASSERT_TRUE(memory.open((dir.path / "clues.sqlite").string()));
    ASSERT_TRUE(memory.remember({{"ORO", "9", "Metal precioso", "a.ktd", "2020-01-01T00:00:00Z"},
                                 {"ORO", "9", "Lo que reluce", "b.ktd", "2024-01-01T00:00:00Z"}}));
    ClueSuggester chain;
    chain.add(std::make_unique<MemoryClueSource>(memory));
    chain.add(table("palabras cortas", {{"ORO", "Símbolo: Au"}, {"ORO", "Metal precioso"}}));
    chain.add(table("sinónimos", {{"oro", "Riqueza"}, {"PLATA", "Dinero"}}));
    // Memory comes first, newest of its two ORO clues first. The table's "Metal precioso" repeats
    // a memory clue and is dropped, keeping the memoria tag. The key "oro" still matches ORO, and
    // PLATA's row is ignored. The third field marks a fitting clue.
    const std::vector<ClueSuggestion> want{{"Lo que reluce", "memoria", true},
                                           {"Metal precioso", "memoria", true},
                                           {"Símbolo: Au", "palabras cortas", true},
                                           {"Riqueza", "sinónimos", true}};
    EXPECT_EQ(chain.suggest("ORO"), want);  // the repeated clue stays with the memory
    EXPECT_TRUE(chain.suggest("HIERRO").empty());
    EXPECT_TRUE(chain.suggest("").empty());
}

TEST(ClueSuggester, DeletedClueIsNoLongerOffered) {
    TempDir dir;
    ClueMemory memory;
    ASSERT_TRUE(memory.open((dir.path / "clues.sqlite").string()));
    // Two identical Oceano records under different crosswords, plus an accented variant.
    ASSERT_TRUE(memory.remember({{"MAR", "9", "Oceano", "a.ktd", ""},
                                 {"MAR", "9", "Oceano", "b.ktd", ""},
                                 {"MAR", "9", "Océano", "b.ktd", ""}}));
    size_t removed = 0;
    // forget matches the word regardless of case and removes every record with exactly that clue
    // text: both Oceano records go and the accented Océano stays.
    ASSERT_TRUE(memory.forget("mar", "Oceano", &removed));
    EXPECT_EQ(removed, 2u);
    ASSERT_EQ(memory.lookup("MAR").size(), 1u);
    EXPECT_EQ(memory.lookup("MAR")[0].clue, "Océano");
    // A clue that is not stored still succeeds, reporting 0 removed.
    ASSERT_TRUE(memory.forget("MAR", "no such clue", &removed));
    EXPECT_EQ(removed, 0u);
    ClueMemory closed;
    std::string why;
    // A memory that was never opened fails and fills in the reason.
    EXPECT_FALSE(closed.forget("MAR", "Océano", nullptr, &why));
    EXPECT_FALSE(why.empty());
}

TEST(ClueSuggester, DropsClueWithTheAnswerItsLemmaOrAnotherAnswer) {
    ClueSuggester chain;
    chain.setLemmas(fixtureLemmas);
    // The context holds the crossword's answers and whether the clue's cell is shared, false here.
    const SuggestContext crossword{{"CASAS", "ATADA", "RIO", "PERRO", "SOL"}, false};
    struct Case {
        const char* answer;
        const char* clue;
        bool allowed;
    } cases[] = {
        {"CASAS", "Viviendas", true},
        {"CASAS", "Las casas del pueblo", false},      // the answer as a word
        {"CASAS", "Casita de campo", false},           // a form of its lemma
        {"CASAS", "Casa grande", false},               // the lemma itself
        {"ATADA", "Sujeta", true},
        {"ATADA", "Lo que se ató", false},             // ATÓ shares the lemma ATAR
        {"ATADA", "Desatada al revés", false},         // the answer inside a word (4+ letters)
        {"ATADA", "Yo lo ato", false},                 // ATO shares the lemma ATAR
        {"SOL", "Astro rey", true},
        {"SOL", "Solución", true},                     // a 3-letter answer only as a whole word
        {"SOL", "Sol de verano", false},
        {"SOL", "Dónde está el perro", false},         // another answer of the crossword
        {"SOL", "Lugar de ríos", true},                // RIO has three letters: allowed
        {"SOL", "Perros y gatos", true},               // PERROS: no lemma known, not PERRO
        {"SOL", "Ambas atadas", true},
        {"ÁRBOL", "El arbol", false},                  // accents do not hide it
        {"NIÑO", "Un nino", false},
    };
    // A clue is rejected when one of its words folds to the answer or shares a lemma with it, when
    // a word contains an answer of four or more letters, or when a whole word equals another
    // answer of four or more letters.
    for (const Case& c : cases)
        EXPECT_EQ(chain.allowed(c.clue, c.answer, crossword), c.allowed) << c.answer << " / " << c.clue;
}

TEST(ClueSuggester, FittingSuggestionsComeFirstInTheirOrder) {
    ClueSuggester chain;
    chain.add(table("a", {{"MAR", "Extensión grandísima de agua salada que cubre la tierra"}, {"MAR", "Océano"}}));
    chain.add(table("b", {{"MAR", "Masa de agua salada"}, {"MAR", "Piélago"}}));
    // The long first clue does not fit, so the fitting ones lead in source order (Océano, Masa de
    // agua salada, Piélago) and the long one comes last with fits false.
    const auto s = chain.suggest("MAR");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].clue, "Océano");
    EXPECT_EQ(s[1].clue, "Masa de agua salada");
    EXPECT_EQ(s[2].clue, "Piélago");
    EXPECT_FALSE(s[3].fits);
    // A shared cell has half the room.
    const auto shared = chain.suggest("MAR", {{}, true});
    EXPECT_EQ(shared[0].clue, "Océano");
    EXPECT_EQ(shared[1].clue, "Piélago");
    EXPECT_FALSE(shared[2].fits);
    // A fitting function given by the print replaces the estimate.
    chain.setFits([](std::string_view clue, bool) { return clue.size() > 20; });
    EXPECT_FALSE(chain.suggest("MAR")[0].clue.starts_with("O"));
}

TEST(ClueSuggester, FailingSourceLeavesTheOthers) {
    ClueSuggester chain;
    chain.add(std::make_unique<ThrowingSource>());
    // Blanks around a clue are trimmed and an all-blank clue is dropped, so one suggestion is
    // left.
    chain.add(table("b", {{"MAR", "  Piélago \t"}, {"MAR", "   "}}));
    const auto s = chain.suggest("mar");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].clue, "Piélago");
}

TEST(ClueFit, LinesOfAClue) {
    struct Case {
        const char* clue;
        int lines;
    } cases[] = {{"", 0}, {"Océano", 1}, {"Masa de agua", 2}, {"Símbolo del oro", 2},
                 {"Desoxirribonucleico", 2}, {"Desoxirribonucleicos", 3}, {"a b c d e f g h i j k", 3}};
    // An empty clue takes 0 lines; "Desoxirribonucleico" (19 letters) takes 2 and its 20-letter
    // plural takes 3.
    for (const Case& c : cases) EXPECT_EQ(clueLines(c.clue), c.lines) << c.clue;
    EXPECT_TRUE(clueFitsCell("Masa de agua salada", false));
    // The same clue fits an unshared cell but not a shared one, which has half the room.
    EXPECT_FALSE(clueFitsCell("Masa de agua salada", true));
}

TEST(ClueSuggester, HostileClueTextsFromASource) {
    // A source (a memory imported from a CSV, a damaged list) may hand out anything.
    const std::string huge(200000, 'a');
    const std::vector<std::string> hostile{std::string("\xff\xfe\x80", 3), std::string("Mar\0adentro", 11),
                                           "\x1b[31mrojo\x07", huge, "MAR", "¿mar?", "m\xc3"};
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& h : hostile) rows.emplace_back("MAR", h);
    ClueSuggester chain;
    chain.add(table("x", rows));
    // Lemmas made of the word itself and the word doubled make more word forms count against a
    // clue.
    chain.setLemmas([](const std::string& w) { return std::vector<std::string>{w, w + w}; });
    // The context lists the huge string as another answer of the crossword, so it must not be
    // suggested.
    const auto s = chain.suggest("mar", {{"MAR", huge}, false});
    for (const auto& x : s) {
        // Every clue that survives must pass allowed again and contain no word MAR, whatever NUL
        // bytes, invalid UTF-8 or escape sequences it holds.
        EXPECT_TRUE(chain.allowed(x.clue, "MAR"));
        const auto words = ClueSuggester::wordsOf(x.clue);
        EXPECT_EQ(std::find(words.begin(), words.end(), "MAR"), words.end()) << x.clue;
    }
    EXPECT_FALSE(std::any_of(s.begin(), s.end(), [&](const ClueSuggestion& x) { return x.clue == huge; }));  // another answer
}
