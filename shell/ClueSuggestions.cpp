/*
 * Builds the clue suggestion chain for a crossword and asks it for clues. Each language is loaded
 * at most once per process and then shared. That language feeds the chain's short-word and
 * thesaurus sources and its lemma lookup. suggestionWord turns each answer into the chain's word
 * form, and suggestContext gathers every answer's word. suggestMissing asks the chain only for the
 * answers that have a clue cell but no clue yet.
 */
#include "shell/ClueSuggestions.h"

#include "clues/LexiconClueSources.h"
#include "clues/MemoryClueSource.h"
#include "lexicon/Sources.h"
#include "platform/Cp1252.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace bv {

namespace {

namespace fs = std::filesystem;

// Guards the cache below, since clueLanguage may run on several threads. A language whose sources
// are not found is never cached, so it is looked up again on each call.
std::mutex languagesMutex;
std::map<int, std::shared_ptr<const ClueLanguage>> languages;  // loaded once per process

}  // namespace

std::string shortWordsDirectory() {
    // The environment variable wins when set and non-empty. Then comes the installed folder next
    // to the program, then the path fixed at build time.
    if (const char* env = std::getenv("BRISVANE_WORDS_DIR"); env && *env) return env;
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running program. If it cannot be read, the search
    // goes straight to the build-time folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path() / ".." / "share" / "brisvane" / "words";
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return BV_SOURCE_WORDS_DIR;
}

std::shared_ptr<const ClueLanguage> clueLanguage(int language, std::vector<std::string>* notes) {
    // The lock is held through the load, so two threads asking for the same new language load it
    // only once.
    const std::lock_guard lock(languagesMutex);
    auto it = languages.find(language);
    if (it == languages.end()) {
        const lex::LanguageSources sources = lex::sourcesFor(language);
        if (sources.language < 0) return nullptr;
        const std::string list = shortWordsDirectory() + "/" + sources.name + ".txt";
        // When the short-word list is missing, an empty path is passed and the language loads
        // without it.
        it = languages.emplace(language, ClueLanguage::load(sources, fs::exists(list) ? list : std::string())).first;
        // Notes come only from the call that loads the language. Later calls for the same language
        // add none.
        if (notes)
            for (const std::string& n : it->second->lexicon.notes())
                if (n.find("left out") != std::string::npos) notes->push_back(n);
    }
    return it->second;
}

ClueSuggester makeClueSuggester(const SuggestionSetup& setup, std::vector<std::string>* notes) {
    ClueSuggester chain;
    if (setup.memory) chain.add(std::make_unique<MemoryClueSource>(*setup.memory));
    if (!setup.languageSources) return chain;
    char* end = nullptr;
    const long number = std::strtol(setup.language.c_str(), &end, 10);
    // For example "9" passes. "9a" leaves end on 'a' and is refused, and "" is refused before
    // strtol's result is used.
    if (setup.language.empty() || *end) {
        if (notes) notes->push_back("language " + setup.language + ": no language number; suggestions from the memory only");
        return chain;
    }
    auto language = clueLanguage(static_cast<int>(number), notes);
    if (!language) {
        if (notes) notes->push_back("language " + setup.language + ": no thesaurus or short-word list");
        return chain;
    }
    // The order of adding sets the chain's order, so short words are offered before thesaurus
    // entries.
    chain.add(std::make_unique<ShortWordClueSource>(language));
    chain.add(std::make_unique<ThesaurusClueSource>(language));
    // The lambda holds the shared pointer, which keeps the language alive as long as the chain.
    chain.setLemmas([language](const std::string& word) { return language->lemmasOf(word); });
    return chain;
}

std::string suggestionWord(const Answer& answer) {
    // A word with a space gets no suggestion, and its empty result makes callers skip it.
    if (answer.word.find(' ') != std::string::npos) return {};
    return ClueMemory::normalWord(Cp1252::toUtf8(answer.word));
}

SuggestContext suggestContext(const AnswerList& list, size_t index) {
    SuggestContext c;
    for (const Answer& a : list.answers) {
        std::string w = suggestionWord(a);
        if (!w.empty()) c.answers.push_back(std::move(w));
    }
    if (index < list.answers.size() && list.answers[index].hasClueCell) {
        const Answer& a = list.answers[index];
        // The cell counts as shared when it serves more than one answer, for example a cell
        // clueing both an across and a down answer.
        c.sharedCell = list.servedBy(a.clueColumn, a.clueRow).size() > 1;
    }
    return c;
}

std::vector<SuggestedClue> suggestMissing(const ClueSuggester& chain, const AnswerList& list,
                                          const std::vector<std::string>& clues) {
    std::vector<SuggestedClue> out;
    // Every answer's word is the same for all answers, so the context is built once. Only
    // sharedCell is set again for each answer below.
    SuggestContext context = suggestContext(list, 0);
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        // An answer past the end of clues counts as having an empty clue.
        if (!a.hasClueCell || (i < clues.size() && !clues[i].empty())) continue;
        const std::string word = suggestionWord(a);
        if (word.empty()) continue;
        context.sharedCell = list.servedBy(a.clueColumn, a.clueRow).size() > 1;
        const auto found = chain.suggest(word, context);
        // Only the chain's first suggestion is kept, and an answer with none adds nothing to out.
        if (!found.empty()) out.push_back({i, found.front()});
    }
    return out;
}

}  // namespace bv
