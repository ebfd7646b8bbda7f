/*
 * Judges how much a spelling looks like a real word of a language by combining several lexical
 * sources. open() loads the configured thesaurus, hunspell dictionary, bilingual dictd index,
 * training-text counts and short-word list, writing one note per source, and must run before
 * judge(). judge() asks the short-word list first, then ownScore(), which maps the sources that
 * know the word to a score tier. The score can then be raised through hunspell lemmas, whose
 * scores are memoised in lemmaCache_ under cacheMutex_.
 */
#include "lexicon/Lexicon.h"

#include "lexicon/Encoding.h"

#include <algorithm>

namespace bv::lex {
namespace {

// Terms containing a space, tab, hyphen, apostrophe or full stop are left out of the term sets.
bool hasBlank(std::string_view s) { return s.find_first_of(" \t-'.") != std::string_view::npos; }

// The loop extends n over continuation bytes. So for "élan", the two bytes of é are upper-cased
// and "lan" is appended.
std::string capitalise(const std::string& lower) {
    // Upper-cases the first character (one code point).
    std::size_t n = 1;
    while (n < lower.size() && (static_cast<unsigned char>(lower[n]) & 0xC0) == 0x80) ++n;
    return upperUtf8(lower.substr(0, n)) + lower.substr(n);
}

}  // namespace

void Lexicon::open(const LanguageSources& sources, const std::string& shortWordsFile) {
    notes_.clear();
    lowerTerms_.clear();
    capitalTerms_.clear();
    nounsCapitalised_ = sources.nounsCapitalised;
    std::string error;
    // Each note reads the error set by the load just before it and then clears it, so every load
    // must be noted before the next one runs.
    auto note = [&](const std::string& what, bool ok, const std::string& detail) {
        notes_.push_back(what + ": " + (ok ? detail : "left out (" + error + ")"));
        error.clear();
    };
    if (!sources.thesaurus.empty()) {
        const bool ok = thesaurus_.load(sources.thesaurus, &error);
        note("thesaurus", ok, sources.thesaurus + ", " + std::to_string(thesaurus_.size()) + " entries");
        // Without capitalised nouns, terms written with a capital go to capitalTerms_ in lower
        // case. With them, every term is stored as written in lowerTerms_.
        auto add = [&](std::string_view term) {
            if (term.empty() || hasBlank(term)) return;
            const std::string lower = lowerUtf8(term);
            if (lower == term || nounsCapitalised_)
                lowerTerms_.insert(nounsCapitalised_ ? std::string(term) : lower);
            else
                capitalTerms_.insert(lower);
        };
        thesaurus_.forEachHeadword(add);
        thesaurus_.forEachSynonym(add);
    }
    if (!sources.hunspellName.empty()) {
        const bool ok = morphology_.openNamed(sources.hunspellDir, sources.hunspellName, &error);
        note("hunspell", ok, sources.hunspellDir + "/" + sources.hunspellName + ".dic");
    }
    if (!sources.freedictIndex.empty()) {
        const bool ok = bilingual_.load(sources.freedictIndex, &error);
        note("bilingual dictionary", ok, sources.freedictIndex + ", " + std::to_string(bilingual_.headwords().size()) + " headwords");
    }
    if (!sources.trainingText.empty()) {
        const bool ok = counts_.load(sources.trainingText, &error);
        note("training text", ok, sources.trainingText + ", " + std::to_string(counts_.distinctWords()) + " words");
    }
    haveShortWords_ = false;
    if (!shortWordsFile.empty()) {
        haveShortWords_ = shortWords_.load(shortWordsFile, &error);
        note("short-word list", haveShortWords_, shortWordsFile + ", " + std::to_string(shortWords_.entries().size()) + " words");
        for (const std::string& p : shortWords_.problems()) notes_.push_back(shortWordsFile + ": " + p);
    }
    // Scores cached under the previous sources are dropped.
    std::lock_guard lock(cacheMutex_);
    lemmaCache_.clear();
}

int Lexicon::ownScore(const std::string& spelling, std::vector<std::string>* evidence, std::string* tier) const {
    auto say = [&](std::string line) {
        if (evidence) evidence->push_back(std::move(line));
    };
    const std::string lower = lowerUtf8(spelling);
    const bool capitalised = lower != spelling;
    // In languages that do not capitalise nouns, any capital ends the judgement, so "Paris" scores
    // as a name before any source is asked.
    if (capitalised && !nounsCapitalised_) {
        say("word list: written with a capital");
        if (tier) *tier = "name or abbreviation";
        return kNameOrAbbreviation;
    }
    const bool th = lowerTerms_.count(spelling) != 0;
    const bool thCapital = !th && capitalTerms_.count(lower) != 0;
    const bool fd = nounsCapitalised_ ? bilingual_.has(spelling) : bilingual_.hasExact(spelling);
    const TextCounts::Count count = counts_.countOf(spelling);
    // A word must appear at least twice in the training text to count; the lower-case count is
    // used unless nouns are capitalised.
    const bool tx = (nounsCapitalised_ ? count.all : count.lower) >= 2;
    const bool known = morphology_.isKnown(spelling);
    const bool entry = known && morphology_.isEntry(spelling);
    // Set when hunspell rejects the word as written but accepts it capitalised, for example
    // "paris" unknown but "Paris" known.
    const bool nameOnly = !known && !nounsCapitalised_ && morphology_.isKnown(capitalise(lower));
    if (th) say("thesaurus: a headword or synonym");
    if (thCapital) say("thesaurus: only written with a capital");
    if (fd) say("bilingual dictionary: a headword");
    if (count.all > 0)
        say("training text: " + std::to_string(count.all) + " times, " + std::to_string(count.lower) + " in lower case");
    if (morphology_.isOpen())
        say(entry ? "hunspell: an entry" : known ? "hunspell: built from affixes" : nameOnly ? "hunspell: only capitalised (a name)" : "hunspell: unknown");
    // Tiers are tried from the strongest down. First comes thesaurus plus dictionary or text; then
    // dictionary or text backed by hunspell, or with no hunspell open. After that come the
    // thesaurus alone, names, hunspell entries, and finally everything else.
    int score;
    if (th && (fd || tx)) score = kCommon;
    else if ((fd || tx) && (known || !morphology_.isOpen())) score = kInUse;
    else if (th) score = kThesaurusWord;
    else if (nameOnly || thCapital) score = kNameOrAbbreviation;
    else if (entry) score = kSpellerEntry;
    else score = kOtherWord;
    if (tier)
        for (const TierInfo& t : kTiers)
            if (t.score == score) *tier = std::string(t.name);
    return score;
}

int Lexicon::lemmaScore(const std::string& lemma) const {
    {
        std::lock_guard lock(cacheMutex_);
        auto it = lemmaCache_.find(lemma);
        if (it != lemmaCache_.end()) return it->second;
    }
    // The lock is released while scoring, so two threads may score the same lemma; emplace keeps
    // the first result.
    const int s = ownScore(lemma, nullptr, nullptr);
    std::lock_guard lock(cacheMutex_);
    lemmaCache_.emplace(lemma, s);
    return s;
}

Lexicon::Judgement Lexicon::judge(std::string_view spelling) const {
    Judgement j;
    const std::string word(spelling);
    if (haveShortWords_) {
        const ShortWords::Entry* e = shortWords_.find(word);
        if (!e) e = shortWords_.find(withoutAccents(word));  // the list spells "MIA" for "mía"
        if (e) {
            j.score = e->score;
            j.tier = "short-word list";
            j.evidence.push_back("short-word list: " + std::to_string(e->score) + " (\"" + e->clues.front() + "\")");
            return j;
        }
        // Words of at most kShortListRules code points are ruled by the list alone, so an unlisted
        // one is not accepted.
        if (utf8Length(word) <= kShortListRules) {
            j.score = kNameOrAbbreviation;
            j.tier = "name or abbreviation";
            j.evidence.push_back("short-word list: not listed (a short word it lacks is not accepted)");
            return j;
        }
    }
    j.score = ownScore(word, &j.evidence, &j.tier);
    // A capitalised word already judged a name gets no lift from its lemmas.
    if (j.score == kNameOrAbbreviation && lowerUtf8(word) != word && !nounsCapitalised_) return j;
    const std::string lower = lowerUtf8(word);
    for (const std::string& lemma : morphology_.lemmas(word)) {
        if (lemma == word || lemma == lower) continue;
        const int ls = lemmaScore(lemma);
        const int form = ls - kFormBelow;
        j.evidence.push_back("hunspell: a form of " + lemma + " (" + std::to_string(ls) + ")");
        // A lemma lends its score minus kFormBelow, but only if the lemma ranks above names and
        // the result beats the current score. Across several lemmas, the best result is kept.
        if (ls > kNameOrAbbreviation && form > j.score) {
            j.score = form;
            j.tier = "form of " + lemma;
        }
    }
    return j;
}

}  // namespace bv::lex
