#include "clues/LexiconClueSources.h"

#include "lexicon/Encoding.h"

#include <algorithm>
#include <set>

namespace bv {

namespace {

std::string capitalised(const std::string& text) {
    size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return lex::upperUtf8(text.substr(0, n)) + text.substr(n);
}

void addOnce(std::vector<std::string>& v, std::string s) {
    if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(std::move(s));
}

}  // namespace

std::shared_ptr<ClueLanguage> ClueLanguage::load(const lex::LanguageSources& sources,
                                                 const std::string& shortWordsFile) {
    auto language = std::make_shared<ClueLanguage>();
    language->lexicon.open(sources, shortWordsFile);
    language->lexicon.thesaurus().forEachHeadword([&](std::string_view head) {
        auto& spellings = language->byFolded[ClueSuggester::fold(head)];
        addOnce(spellings, std::string(head));
    });
    return language;
}

std::vector<std::string> ClueLanguage::spellingsOf(const std::string& answer) const {
    std::vector<std::string> out{lex::lowerUtf8(answer)};
    const auto it = byFolded.find(ClueSuggester::fold(answer));
    if (it != byFolded.end())
        for (const std::string& s : it->second) addOnce(out, lex::lowerUtf8(s));
    return out;
}

std::vector<std::string> ClueLanguage::lemmasOf(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& s : spellingsOf(word))
        for (std::string& l : lexicon.morphology().lemmas(s)) addOnce(out, std::move(l));
    return out;
}

std::vector<std::string> ShortWordClueSource::clues(const std::string& answer) {
    const lex::ShortWords& list = language_->lexicon.shortWords();
    const lex::ShortWords::Entry* e = list.find(answer);
    if (!e) e = list.find(ClueSuggester::fold(answer));
    return e ? e->clues : std::vector<std::string>{};
}

std::vector<std::string> ThesaurusClueSource::clues(const std::string& answer) {
    const lex::Lexicon& lx = language_->lexicon;
    const lex::Thesaurus& th = lx.thesaurus();
    const lex::Morphology& mo = lx.morphology();
    struct Candidate {
        std::string text;
        int known;
    };
    std::vector<Candidate> found;
    std::set<std::string> seen{ClueSuggester::fold(answer)};
    for (const std::string& spelling : language_->spellingsOf(answer)) {
        // The headwords to take synonyms from: the spelling itself, then its
        // lemmas (the answer inflected).
        std::vector<std::pair<std::string, bool>> heads;
        if (th.hasHeadword(spelling)) heads.emplace_back(spelling, false);
        for (const std::string& lemma : mo.lemmas(spelling))
            if (lemma != spelling && th.hasHeadword(lemma)) heads.emplace_back(lemma, true);
        for (const auto& [head, inflected] : heads) {
            for (const lex::Thesaurus::Meaning& m : th.meaningsOf(head)) {
                for (std::string_view synonym : m.synonyms) {
                    std::string text(lex::Thesaurus::plainTerm(synonym));
                    if (text.empty() || text.find_first_of("()[]") != std::string::npos) continue;
                    const bool phrase = text.find(' ') != std::string::npos;
                    if (inflected) {
                        if (phrase) continue;
                        const auto forms = mo.generate(text, spelling);
                        if (forms.empty()) continue;
                        text = forms.front();
                    }
                    if (!seen.insert(ClueSuggester::fold(text)).second) continue;
                    found.push_back({capitalised(text), phrase ? 50 : lx.score(text)});
                }
            }
        }
    }
    // Words a solver knows first, the thesaurus's order otherwise.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.known > b.known; });
    std::vector<std::string> out;
    for (const Candidate& c : found) {
        if (out.size() == kMaxClues) break;
        out.push_back(c.text);
    }
    return out;
}

}  // namespace bv
