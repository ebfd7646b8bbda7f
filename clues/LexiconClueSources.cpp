#include "clues/LexiconClueSources.h"

#include "lexicon/Encoding.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace bv {

namespace {

// The first letter in capitals ("¡adiós!" → "¡Adiós!").
std::string capitalised(const std::string& text) {
    size_t start = 0;
    if (text.rfind("\xC2\xA1", 0) == 0 || text.rfind("\xC2\xBF", 0) == 0) start = 2;  // ¡ ¿
    while (start < text.size() && (text[start] == '"' || text[start] == '\'' || text[start] == '(')) ++start;
    size_t n = start + 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return text.substr(0, start) + lex::upperUtf8(text.substr(start, n - start)) + text.substr(n);
}

void addOnce(std::vector<std::string>& v, std::string s) {
    if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(std::move(s));
}

}  // namespace

std::shared_ptr<ClueLanguage> ClueLanguage::load(const lex::LanguageSources& sources,
                                                 const std::string& shortWordsFile) {
    auto language = std::make_shared<ClueLanguage>();
    language->lexicon.open(sources, shortWordsFile);
    const lex::Thesaurus& th = language->lexicon.thesaurus();
    th.forEachHeadword([&](std::string_view head) {
        auto& spellings = language->byFolded[ClueSuggester::fold(head)];
        addOnce(spellings, std::string(head));
        if (head.find(' ') != std::string_view::npos) return;
        for (const lex::Thesaurus::Meaning& m : th.meaningsOf(head))
            for (std::string_view synonym : m.synonyms) {
                const std::string_view term = lex::Thesaurus::plainTerm(synonym);
                if (term.empty() || term.find(' ') != std::string_view::npos) continue;
                const std::string lower = lex::lowerUtf8(term);
                auto& heads = language->listedBy[lower];
                if (heads.size() < 64) addOnce(heads, std::string(head));
                if (heads.size() == 1) addOnce(language->byFolded[ClueSuggester::fold(lower)], lower);
            }
    });
    return language;
}

std::vector<std::string> ClueLanguage::spellingsOf(const std::string& answer) const {
    const std::string lower = lex::lowerUtf8(answer);
    std::vector<std::string> out{lower};
    // Ñ is a letter of its own, not an N with an accent (AÑO is no ANO).
    const std::string enye = "\xC3\xB1";
    const bool hasEnye = lower.find(enye) != std::string::npos;
    const auto it = byFolded.find(ClueSuggester::fold(answer));
    if (it != byFolded.end())
        for (const std::string& s : it->second) {
            std::string l = lex::lowerUtf8(s);
            if ((l.find(enye) != std::string::npos) == hasEnye) addOnce(out, std::move(l));
        }
    // A form the grid wrote without its accent (ATO for ató): the spellings
    // with one accented vowel that hunspell knows.
    const lex::Morphology& mo = lexicon.morphology();
    if (mo.isOpen() && !mo.isKnown(lower)) {
        static const std::pair<char, const char*> accents[] = {
            {'a', "\xC3\xA1"}, {'e', "\xC3\xA9"}, {'i', "\xC3\xAD"}, {'o', "\xC3\xB3"}, {'u', "\xC3\xBA"}};
        for (size_t i = 0; i < lower.size(); ++i)
            for (const auto& [vowel, accented] : accents)
                if (lower[i] == vowel) {
                    // A final á is the voseo's imperative (CIA read as "ciá"), no form a grid means.
                    if (vowel == 'a' && i + 1 == lower.size()) continue;
                    std::string v = lower.substr(0, i) + accented + lower.substr(i + 1);
                    if (mo.isKnown(v)) addOnce(out, std::move(v));
                }
    }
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

namespace {

// Does the form agree with the answer it stands for: the same last letter,
// and where the lemma ends in -o, the same -a/-o before a final -s (BLANCAS
// takes "Nevadas", not "Nevados").
bool sameEnding(const std::string& answer, const std::string& form, const std::string& lemma) {
    const std::string a = ClueSuggester::fold(answer), f = ClueSuggester::fold(form), l = ClueSuggester::fold(lemma);
    if (a.size() < 2 || f.size() < 2 || l.empty() || a.back() != f.back()) return false;
    if (a.back() == 'S' && l.back() == 'O') {
        const char ga = a[a.size() - 2], gf = f[f.size() - 2];
        if ((ga == 'A' || ga == 'O') && gf != ga) return false;
    }
    return true;
}

// Does the word end in an accented vowel (a stressed final syllable: "complicá"
// is no form for LIA, "lía")?
bool endsAccented(const std::string& word) {
    static const char* const accented[] = {"\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA"};
    for (const char* a : accented)
        if (word.size() >= 2 && word.compare(word.size() - 2, 2, a) == 0) return true;
    return false;
}

}  // namespace

std::vector<std::string> ThesaurusClueSource::clues(const std::string& answer) {
    const lex::Lexicon& lx = language_->lexicon;
    const lex::Thesaurus& th = lx.thesaurus();
    const lex::Morphology& mo = lx.morphology();
    struct Candidate {
        std::string text;
        int listed;    // in how many of the answer's meanings
        int meaning;   // the first meaning that gave it (reverse look-ups last)
    };
    std::vector<Candidate> found;
    std::unordered_map<std::string, size_t> index;  // folded text → found
    const std::string self = ClueSuggester::fold(answer);
    int meaning = 0;
    constexpr int kReverse = 1 << 20;
    auto offer = [&](std::string text, int from) {
        const std::string key = ClueSuggester::fold(text);
        if (key.empty() || key == self) return;
        if (auto it = index.find(key); it != index.end()) {
            if (from != kReverse) ++found[it->second].listed;  // a headword listing the answer is no extra meaning
            return;
        }
        index.emplace(key, found.size());
        found.push_back({capitalised(text), 1, from});
    };
    for (const std::string& spelling : language_->spellingsOf(answer)) {
        // The headwords to take synonyms from: the spelling itself, then its
        // lemmas (the answer inflected).
        std::vector<std::pair<std::string, bool>> heads{{spelling, false}};
        for (const std::string& lemma : mo.lemmas(spelling))
            if (lemma != spelling) heads.emplace_back(lemma, true);
        for (const auto& [head, inflected] : heads) {
            std::vector<std::pair<std::string_view, int>> synonyms;
            for (const lex::Thesaurus::Meaning& m : th.meaningsOf(head)) {
                for (std::string_view synonym : m.synonyms) synonyms.emplace_back(synonym, meaning);
                ++meaning;
            }
            std::vector<std::string> reverse;
            if (auto it = language_->listedBy.find(head); it != language_->listedBy.end()) reverse = it->second;
            for (const std::string& r : reverse) synonyms.emplace_back(r, kReverse);
            for (const auto& [synonym, from] : synonyms) {
                std::string text(lex::Thesaurus::plainTerm(synonym));
                if (text.empty() || text.find_first_of("()[]") != std::string::npos) continue;
                const bool phrase = text.find(' ') != std::string::npos;
                if (inflected) {
                    if (phrase) continue;
                    std::string form;
                    for (const std::string& f : mo.generate(text, spelling))
                        if (sameEnding(answer, f, head) && endsAccented(f) == endsAccented(spelling)) {
                            form = f;
                            break;
                        }
                    if (form.empty()) continue;
                    text = form;
                }
                offer(std::move(text), from);
            }
        }
    }
    // Listed in more of the answer's meanings first; then the earlier
    // meaning (the thesaurus puts the main sense first) and the thesaurus's
    // order within it, which reads better than the words' scores.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.listed != b.listed) return a.listed > b.listed;
        return a.meaning < b.meaning;
    });
    std::vector<std::string> out;
    for (const Candidate& c : found) {
        if (out.size() == kMaxClues) break;
        out.push_back(c.text);
    }
    return out;
}

}  // namespace bv
