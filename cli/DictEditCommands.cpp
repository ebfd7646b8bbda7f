// brisvane-cli dict: change a dictionary file with the dictionary commands.
//
//   dict add DIC FILE... (-o OUT.dic | --in-place)        add the words of word lists or dictionaries
//   dict subtract DIC FILE... (-o OUT.dic | --in-place)   remove the words the files hold
//   dict join DIC FILE (-o OUT.dic | --in-place)          keep only the words FILE also holds
//   dict new-word DIC WORD... (-o OUT.dic | --in-place)   store single words
//   dict remove-word DIC WORD... (-o OUT.dic | --in-place)
//   dict new --capacity N -o OUT.dic                      an empty dictionary for N words
//
// DIC is read as the Open command reads it (sized by the file). The result is
// written atomically, so an interrupted or failed save never damages DIC. An
// in-place change holds a lock on DIC from the read to the rename, so two
// changes of one dictionary at the same time both take effect, one after the
// other. Words the language cannot spell are never dropped silently (see
// LanguageOption.h). The join's intermediate file is a private temporary file
// beside the result, removed afterwards.
#include "cli/DictEditCommands.h"
#include "cli/LanguageOption.h"

#include "dictionary/BogPoint.h"
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace bv::cli {

namespace {

namespace fs = std::filesystem;

struct EditOptions {
    std::string dic;
    std::vector<std::string> files;
    std::vector<std::string> words;
    std::string output;
    bool inPlace = false;
    LanguageOption language;
    long long seed = -1;
    long long capacity = 0;
};

void fail(CliContext& ctx, const std::string& what) {
    std::fprintf(stderr, "brisvane-cli: %s\n", ConsoleHost::forTerminal(what).c_str());
    ctx.exitCode = 1;
}

// An exclusive lock on the file at `path` for the life of the object. The file
// is replaced by a rename when the holder saves, so a waiter that gets the lock
// checks that it still holds the file the path names, and starts again if not.
class DictionaryLock {
public:
    DictionaryLock() = default;
    DictionaryLock(const DictionaryLock&) = delete;
    DictionaryLock& operator=(const DictionaryLock&) = delete;
    ~DictionaryLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // False when the file cannot be opened (it is then reported by the reader).
    bool acquire(const std::string& path) {
        for (bool told = false;;) {
            // O_NONBLOCK: a FIFO under the name must not hold the command up.
            int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return false;
            struct stat kind {};
            if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
                ::close(fd);
                return false;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (!told) {
                    std::fprintf(stderr, "brisvane-cli: %s is being changed by another process; waiting\n",
                                 ConsoleHost::forTerminal(path).c_str());
                    told = true;
                }
                while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
                }
            }
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                held.st_dev == named.st_dev) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
        }
    }

private:
    int fd_ = -1;
};

void seedRandom(Random& random, long long seed) {
    if (seed >= 0)
        random.seed(static_cast<std::uint32_t>(seed));
    else
        random.seedFromClock();
}

// False (and the reason given) when `out` cannot be written: a device, a FIFO,
// a directory, a loop of links, a missing directory. Checked before any work.
bool checkOutput(CliContext& ctx, const std::string& out) {
    std::string reason;
    if (TextFile::checkTarget(out, &reason)) {
        // Temporary files of edits that were killed before their rename.
        TextFile::removeStaleTemporaries(fs::path(out).parent_path().string());
        return true;
    }
    fail(ctx, "cannot write " + out + ": " + reason + "; nothing written");
    return false;
}

// Where the result goes; empty (and the reason given) when the options do not say.
std::string target(CliContext& ctx, const EditOptions& o) {
    if (o.inPlace == !o.output.empty()) {
        fail(ctx, "give either -o OUT.dic or --in-place");
        return {};
    }
    std::string out = o.inPlace ? o.dic : o.output;
    if (!DictionaryCommands::savesExtension(out)) {
        fail(ctx, out + ": a dictionary is saved only under a name ending in .dic or .DIC");
        return {};
    }
    if (!checkOutput(ctx, out)) return {};
    return out;
}

// Saves through the safe-write path, so the target is whole or untouched, a
// symbolic link keeps its link and the file keeps its mode and owner.
bool saveAtomic(CliContext& ctx, const BogPoint& dict, const std::string& out, Random& random) {
    std::string reason;
    bool written = false;
    if (!saveDicFile(dict, out, random, reason, &written)) {
        // "nothing written" only when nothing was.
        fail(ctx, written ? sideFileFailure(out, reason) : "cannot write " + out + ": " + reason + "; nothing written");
        return false;
    }
    return true;
}

struct Session {
    Language language;
    std::unique_ptr<BogPoint> dict;
    Random random;
    DictionaryLock lock;
};

// Reads DIC as Open does; words the language cannot take are counted, not
// reported one by one.
bool openDic(CliContext& ctx, const EditOptions& o, Session& s) {
    s.language.setLanguage(o.language.resolve(ctx), ctx.host);
    seedRandom(s.random, o.seed);
    if (!DictionaryCommands::readsExtension(o.dic)) {
        fail(ctx, o.dic + ": a dictionary is read only from a name ending in .dic, .DIC, .txt or .TXT");
        return false;
    }
    if (o.inPlace) s.lock.acquire(o.dic);
    // A dictionary that cannot be read whole is never the base of an edit:
    // saving what was read would replace its words by the few added.
    if (const std::string problem = checkWordFile(s.language, o.dic, false); !problem.empty()) {
        fail(ctx, o.dic + ": " + problem + "; nothing written");
        return false;
    }
    LoadSummary summary;
    summary.quiet = true;
    if (!DictionaryCommands::open(s.dict, o.dic, s.language, ctx.host, &summary) || !s.dict) {
        ctx.exitCode = 1;
        return false;
    }
    return !refuseLostWords(ctx, o.dic, summary, o.language, s.language.number(), true);
}

// Every input must give words: an edit from a list that gives none (unreadable,
// empty, in an encoding that is not read) would lose words by accident.
bool checkFiles(CliContext& ctx, const EditOptions& o, const std::vector<std::string>& files) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    for (const auto& f : files) {
        if (!DictionaryCommands::readsExtension(f)) {
            fail(ctx, f + ": only files ending in .txt, .TXT, .dic or .DIC are read");
            return false;
        }
        if (const std::string problem = checkWordFile(language, f, true); !problem.empty()) {
            fail(ctx, f + ": " + problem + "; nothing written");
            return false;
        }
    }
    return true;
}

void finish(CliContext& ctx, Session& s, const std::string& out, std::int64_t before) {
    if (!saveAtomic(ctx, *s.dict, out, s.random) || ctx.quiet) return;
    std::fprintf(stderr, "%s: %lld words (%+lld)\n", out.c_str(), static_cast<long long>(s.dict->wordCount()),
                 static_cast<long long>(s.dict->wordCount() - before));
}

// The join through an intermediate file of its own beside the result, so that
// neither the working directory nor a join running at the same time is touched.
bool joinPrivately(CliContext& ctx, Session& s, const std::string& file, const std::string& out) {
    fs::path dir = fs::path(out).parent_path();
    std::string tmpl = (dir.empty() ? fs::path(".") : dir).string() + "/.bv-join-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        fail(ctx, "cannot write in the directory of " + out);
        return false;
    }
    ::close(fd);
    const bool done = DictionaryCommands::join(s.dict, file, s.random, tmpl);
    std::error_code ec;
    fs::remove(tmpl, ec);
    fs::remove(WordScores::sideFileFor(tmpl), ec);
    return done;
}

void runFiles(CliContext& ctx, const EditOptions& o, const std::string& what) {
    std::string out = target(ctx, o);
    if (out.empty() || !checkFiles(ctx, o, o.files)) return;
    Session s;
    if (!openDic(ctx, o, s)) return;
    const std::int64_t before = s.dict->wordCount();
    for (const auto& f : o.files) {
        bool done = true;
        if (what == "add") {
            LoadSummary summary;
            summary.quiet = true;
            done = DictionaryCommands::add(*s.dict, f, &summary);
            if (done && refuseLostWords(ctx, f, summary, o.language, s.language.number(), true)) return;
        } else if (what == "subtract") {
            done = DictionaryCommands::subtract(*s.dict, f);
        } else {
            done = joinPrivately(ctx, s, f, out);
        }
        if (!done) {
            if (ctx.exitCode == 0) fail(ctx, f + ": cannot be read; nothing written");
            return;
        }
    }
    finish(ctx, s, out, before);
}

void runWords(CliContext& ctx, const EditOptions& o, bool adding) {
    std::string out = target(ctx, o);
    if (out.empty()) return;
    Session s;
    if (!openDic(ctx, o, s)) return;
    const std::int64_t before = s.dict->wordCount();
    for (const auto& w : o.words) {
        std::string word = Cp1252::fromUtf8(w);
        if (adding)
            DictionaryCommands::registerWord(*s.dict, word);
        else
            DictionaryCommands::deleteWord(*s.dict, word);
    }
    finish(ctx, s, out, before);
}

void runNew(CliContext& ctx, const EditOptions& o) {
    if (!DictionaryCommands::savesExtension(o.output)) {
        fail(ctx, o.output + ": a dictionary is saved only under a name ending in .dic or .DIC");
        return;
    }
    if (!checkOutput(ctx, o.output)) return;
    // A number typed here is not cut to the dialog's seven digits.
    if (o.capacity < DictionaryCommands::kNewSizeLow || o.capacity > DictionaryCommands::kNewSizeHigh) {
        ctx.host.report(DictionaryCommands::rangeMessage(), DictionaryCommands::kRangeCaption, Icon::Error);
        ctx.exitCode = 1;
        return;
    }
    Session s;
    s.language.setLanguage(o.language.resolve(ctx), ctx.host);
    seedRandom(s.random, o.seed);
    if (!DictionaryCommands::newDictionary(s.dict, std::to_string(o.capacity), s.language, ctx.host)) {
        ctx.exitCode = 1;
        return;
    }
    finish(ctx, s, o.output, 0);
}

CLI::App* dictCommand(CLI::App& app) {
    try {
        return app.get_subcommand("dict");
    } catch (const CLI::OptionNotFound&) {
        CLI::App* dict = app.add_subcommand("dict", "Dictionary files: build, question and change them");
        dict->require_subcommand(1);
        return dict;
    }
}

void common(CLI::App* cmd, EditOptions& o, bool output) {
    addLanguageOptions(*cmd, o.language, output);
    cmd->add_option("--seed", o.seed, "Seed of the random filler of the saved file (default: the clock)");
    if (output) {
        auto* out = cmd->add_option("-o,--output", o.output, "Dictionary file to write (.dic or .DIC)");
        auto* in = cmd->add_flag("--in-place", o.inPlace, "Replace DIC itself (atomically)");
        out->excludes(in);
    }
}

}  // namespace

void addDictEditCommands(CLI::App& app, CliContext& ctx) {
    CLI::App* dict = dictCommand(app);
    auto o = std::make_shared<EditOptions>();

    struct FileCommand {
        const char* name;
        const char* help;
    };
    for (const FileCommand& fc :
         {FileCommand{"add", "Add the words of word lists or dictionary files to a dictionary"},
          FileCommand{"subtract", "Remove from a dictionary the words that files hold"},
          FileCommand{"join", "Keep only the words that a file also holds"}}) {
        CLI::App* cmd = dict->add_subcommand(fc.name, fc.help);
        cmd->add_option("DIC", o->dic, "Dictionary to change (.dic, .DIC, .txt or .TXT)")->required();
        auto* files = cmd->add_option("FILE", o->files, "Word list or dictionary file")->required();
        if (std::string(fc.name) == "join") files->expected(1);
        common(cmd, *o, true);
        std::string what = fc.name;
        cmd->callback([&ctx, o, what] { runFiles(ctx, *o, what); });
    }

    CLI::App* newWord = dict->add_subcommand("new-word", "Store single words in a dictionary");
    newWord->add_option("DIC", o->dic, "Dictionary to change")->required();
    newWord->add_option("WORD", o->words, "Words (UTF-8)")->required();
    common(newWord, *o, true);
    newWord->callback([&ctx, o] { runWords(ctx, *o, true); });

    CLI::App* removeWord = dict->add_subcommand("remove-word", "Remove single words from a dictionary");
    removeWord->add_option("DIC", o->dic, "Dictionary to change")->required();
    removeWord->add_option("WORD", o->words, "Words (UTF-8)")->required();
    common(removeWord, *o, true);
    removeWord->callback([&ctx, o] { runWords(ctx, *o, false); });

    CLI::App* fresh = dict->add_subcommand("new", "Write an empty dictionary with room for N words");
    fresh->add_option("--capacity", o->capacity, "Words to make room for (1000 to 2000000)")->required();
    fresh->add_option("-o,--output", o->output, "Dictionary file to write (.dic or .DIC)")->required();
    common(fresh, *o, false);
    fresh->callback([&ctx, o] { runNew(ctx, *o); });
}

}  // namespace bv::cli
