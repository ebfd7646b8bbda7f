/*
 * Carries out the dictionary commands on a borrowed current BogPoint. File commands first check
 * the extension and whether the file reads whole, and only then touch the dictionary. Open, join
 * and new replace it by resetting the owning pointer and building a fresh one; add, subtract and
 * the word edits change it in place. Join sends the current words through an intermediate
 * dictionary file written by the filter, rebuilds from that file, and carries the old scores
 * across. Messages go through the Host; fileCommand, grep and setLanguage apply menu actions to
 * AppState's dictionary, language and random source.
 */
#include "shell/commands/DictionaryCommands.h"

#include "platform/Cp1252.h"
#include "shell/AppState.h"
#include "shell/PathName.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace bv {

namespace {

// The extension keeps its dot and runs from the last '.', so "a.b/c" gives ".b/c". A name with no
// dot gives an empty view, which matches no accepted extension.
std::string_view extensionOf(std::string_view path) {
    auto dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

// Cuts the word to kWordField (39) bytes. substr with a count past the end takes the whole word,
// so a shorter word passes unchanged.
std::string fieldText(std::string_view word) { return std::string(word.substr(0, DictionaryCommands::kWordField)); }

// The join trusts its intermediate file only when the filter wrote it: it
// exists and opens with the dictionary-file marker.
bool startsAsDicFile(const std::string& path) {
    // Only the first byte is checked. An empty file gets EOF from fgetc and fails like a missing
    // one.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int first = std::fgetc(f);
    std::fclose(f);
    return first == '=';
}

}  // namespace

bool DictionaryCommands::refuseUnreadable(const std::string& path, const Language& language, Host& host,
                                          bool wordsRequired) {
    const std::string problem = checkWordFile(language, path, wordsRequired);
    // An empty problem text means the file reads whole; any other text is shown ahead of
    // kKeptText.
    if (problem.empty()) return false;
    host.report(path + ": " + problem + "; " + std::string(kKeptText), kReadFailedCaption, Icon::Error);
    return true;
}

void DictionaryCommands::reportUnknownLetters(const LoadSummary& summary, const Language& language,
                                              const std::string& path, Host& host) {
    // A count of zero or below means the load met no such word.
    if (summary.unknown <= 0) return;
    std::string text = summary.firstUnknown;
    // With one word only that word is shown; from two on, the count, language number and path are
    // added, e.g. three words give "WORD (la primera de 3 palabras ...)".
    if (summary.unknown > 1)
        text += " (la primera de " + std::to_string(summary.unknown) + " palabras con letras que el idioma " +
                std::to_string(language.number()) + " no conoce, en " + PathName::forMessage(path) + ")";
    host.report(text, Language::kUnknownLetterCaption, Icon::Warning);
}

bool DictionaryCommands::readsExtension(std::string_view path) {
    std::string_view ext = extensionOf(path);
    // The comparison is exact, so ".Txt" or ".Dic" is refused.
    return ext == ".txt" || ext == ".TXT" || ext == ".dic" || ext == ".DIC";
}

bool DictionaryCommands::savesExtension(std::string_view path) {
    std::string_view ext = extensionOf(path);
    return ext == ".dic" || ext == ".DIC";
}

std::optional<std::string> DictionaryCommands::chooseFile(Host& host, std::string_view caption, bool forSaving,
                                                          std::string& fileName) {
    // fileName changes only when a file was chosen; a cancel keeps the current name.
    std::optional<std::string> chosen = host.chooseFile(caption, kFileFilter, forSaving);
    if (chosen) fileName = *chosen;
    return chosen;
}

bool DictionaryCommands::open(std::unique_ptr<BogPoint>& current, const std::string& path, const Language& language,
                              Host& host, LoadSummary* summary) {
    std::error_code ec;
    // file_size reports failure through ec instead of throwing. The same ec is reused by
    // is_regular_file, and either failure, or a path such as a directory, counts as missing.
    auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        host.report(path, kMissingFileCaption, Icon::Error);
        return false;
    }
    // A dictionary read in part would be saved in part over the user's file.
    if (readsExtension(path) && refuseUnreadable(path, language, host, false)) return false;
    // The capacity follows the file's byte count even for an extension that will not be read.
    const std::int64_t n = BogPoint::sizeForFile(static_cast<std::int64_t>(size));
    // The old dictionary is destroyed before the new one is built, so the two never exist at once.
    current.reset();
    current = std::make_unique<BogPoint>(n, language, host);
    // Any other extension leaves the new dictionary empty and still answers true.
    if (!readsExtension(path)) return true;
    // Without a summary of the caller's, the words the language cannot spell
    // are counted and reported once.
    LoadSummary own;
    // A quiet load holds back the per-word messages so that reportUnknownLetters can sum them up
    // afterwards. A caller's own summary is passed through instead, and that caller does the
    // reporting.
    own.quiet = true;
    loadWordFile(*current, path, summary ? summary : &own);
    if (!summary) reportUnknownLetters(own, language, path, host);
    return true;
}

bool DictionaryCommands::add(BogPoint& current, const std::string& path, LoadSummary* summary) {
    if (!readsExtension(path)) return false;
    if (refuseUnreadable(path, current.language(), current.host(), false)) return false;
    LoadSummary own;
    own.quiet = true;
    // Unlike open, the command answers whatever loadWordFile answers.
    const bool read = loadWordFile(current, path, summary ? summary : &own);
    if (!summary) reportUnknownLetters(own, current.language(), path, current.host());
    return read;
}

bool DictionaryCommands::subtract(BogPoint& current, const std::string& path) {
    if (!readsExtension(path)) return false;
    if (refuseUnreadable(path, current.language(), current.host(), false)) return false;
    // subtractWordFile's outcome is not consulted; once the file passes the check the command
    // answers true.
    subtractWordFile(current, path);
    return true;
}

bool DictionaryCommands::join(std::unique_ptr<BogPoint>& current, const std::string& path, Random& random,
                              const std::string& joinFile) {
    if (!readsExtension(path)) return false;
    // A list without words would empty the dictionary.
    if (refuseUnreadable(path, current->language(), current->host(), true)) return false;
    // A stale intermediate file from an earlier join must never stand in for
    // this one, nor a cut-off one for a whole one: if the filter cannot write
    // it completely, the dictionary is kept.
    std::error_code ec;
    // A failed remove, such as no file being there, is only recorded in ec and ignored.
    std::filesystem::remove(joinFile, ec);
    std::filesystem::remove(WordScores::sideFileFor(joinFile), ec);
    if (!filterWordFile(*current, path, joinFile, random)) return false;
    // The filter's success alone is not enough: the file must also begin with '='.
    if (!startsAsDicFile(joinFile)) return false;

    // Language and Host are taken before the reset; they outlive the dictionary, so the new one is
    // built on the same objects.
    const Language& language = current->language();
    Host& host = current->host();
    // The kept words keep their scores; a scored list's own scores win.
    WordScores scores = std::move(current->scores());
    current.reset();
    current = std::make_unique<BogPoint>(kJoinSize, language, host);
    // A side file the old dictionary did not read stays protected.
    current->scores().takeHeldBack(scores);
    loadWordFile(*current, joinFile);
    if (!scores.empty()) {
        WordScores& kept = current->scores();
        // An old score is kept only when ordstribe for the word's length says the joined
        // dictionary matches it, so words dropped by the join lose their scores.
        scores.forEach([&](std::string_view codes, int score) {
            if (current->ordstribe(static_cast<int>(codes.size())).matchesPattern(std::string(codes).c_str()))
                kept.set(codes, score);
        });
    }
    LoadSummary listScores;
    listScores.scoresOnly = true;
    // The list is read a second time, only for its scores, after the old scores were laid in,
    // which is why its values overwrite them.
    loadWordFile(*current, path, &listScores);
    return true;
}

bool DictionaryCommands::save(const BogPoint& current, const std::string& path, Random& random) {
    // Any other extension answers false without a message.
    if (!savesExtension(path)) return false;
    return saveDicFile(current, path, random);
}

void DictionaryCommands::information(const BogPoint& current, Host& host) {
    host.report(current.statistics(), kInformationCaption, Icon::Information);
}

void DictionaryCommands::registerWord(BogPoint& current, std::string_view word) {
    std::string w = fieldText(word);
    if (w.empty()) return;
    current.addWord(w);
}

void DictionaryCommands::testWord(BogPoint& current, std::string_view word, Host& host) {
    std::string w = fieldText(word);
    if (w.empty()) return;
    // The message text is the same either way; only the caption tells found from missing.
    bool stored = current.hasWord(w);
    host.report(kTestText, stored ? kTestFoundCaption : kTestMissingCaption, Icon::Information);
}

void DictionaryCommands::deleteWord(BogPoint& current, std::string_view word) {
    std::string w = fieldText(word);
    if (w.empty()) return;
    // Removal is tried only for a stored word, so an absent word changes nothing.
    if (current.hasWord(w)) current.removeWord(w);
}

std::int64_t DictionaryCommands::readNumber(std::string_view entry) {
    std::size_t i = 0;
    while (i < entry.size() && (entry[i] == ' ' || entry[i] == '\t')) ++i;
    std::int64_t n = 0;
    // Digits stop being taken once n reaches kNewSizeHigh*10 (20000000), so a long digit run
    // cannot overflow and still lands out of range; "  12345abc" gives 12345.
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && n < kNewSizeHigh * 10; ++i)
        n = n * 10 + (entry[i] - '0');
    return n;
}

std::string DictionaryCommands::rangeMessage() {
    // snprintf with sizeof text truncates rather than writing past the 160 bytes.
    char text[160];
    std::snprintf(text, sizeof text, "El valor de %s debe ser entre %d y %d", std::string(kRangeName).c_str(),
                  static_cast<int>(kNewSizeLow), static_cast<int>(kNewSizeHigh));
    return text;
}

bool DictionaryCommands::newDictionary(std::unique_ptr<BogPoint>& current, std::string_view entry,
                                       const Language& language, Host& host) {
    // Only the first kNewSizeField (7) characters are read, enough for 2000000.
    std::int64_t n = readNumber(entry.substr(0, kNewSizeField));
    if (n < kNewSizeLow || n > kNewSizeHigh) {
        host.report(rangeMessage(), kRangeCaption, Icon::Error);
        return false;
    }
    current.reset();
    current = std::make_unique<BogPoint>(n, language, host);
    host.report(kNewDoneText, kNewDoneCaption, Icon::Information);
    return true;
}

bool DictionaryCommands::newDictionary(std::unique_ptr<BogPoint>& current, const Language& language, Host& host) {
    // The entry starts at kNewInitial and afterwards repeats what was typed, cut to 7 characters,
    // so a rejected value comes back for correcting. Only a cancel leaves the loop.
    std::string entry(kNewInitial);
    for (;;) {
        std::optional<std::string> typed = host.inputLine(kNewPrompt, kNewTitle, entry);
        if (!typed) return false;
        entry = typed->substr(0, kNewSizeField);
        if (newDictionary(current, entry, language, host)) return true;
    }
}

bool DictionaryCommands::fileCommand(FileCommand command, AppState& app, const std::string& path, Host& host) {
    switch (command) {
    case FileCommand::Open:
        // Only Open passes the language and Host. The others use those held by the current
        // dictionary, and Join uses the default kJoinFile.
        return open(app.dictionary, path, app.language, host);
    case FileCommand::Add:
        return add(*app.dictionary, path);
    case FileCommand::Subtract:
        return subtract(*app.dictionary, path);
    case FileCommand::Join:
        return join(app.dictionary, path, app.random);
    case FileCommand::Save:
        return save(*app.dictionary, path, app.random);
    }
    // Reached only for a value outside the enum.
    return false;
}

void DictionaryCommands::grep(AppState& app, std::string& lastPattern, Host& host) {
    // The last pattern is kept as Windows-1252 bytes and shown as UTF-8; the typed text is
    // converted back.
    const auto typed = host.inputLine(kGrepPrompt, kGrepCaption, Cp1252::toUtf8(lastPattern));
    if (!typed) return;
    std::string pattern = Cp1252::fromUtf8(*typed).substr(0, 29);
    // It is remembered even when its length then stops the search, so the next prompt offers it
    // again.
    lastPattern = pattern;
    // A 1-byte pattern, or one of 26 to 29 bytes, ends the command without any message.
    if (pattern.size() < 2 || pattern.size() > 25) return;
    const std::string found = app.dictionary->grepText(app.rotor, pattern);
    host.report(Cp1252::toUtf8(found), kGrepCaption, Icon::None);
}

void DictionaryCommands::setLanguage(AppState& app, int number, Host& host) { app.language.setLanguage(number, host); }

}  // namespace bv
