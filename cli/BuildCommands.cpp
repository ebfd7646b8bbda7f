// brisvane-cli build / show / model: basic crosswords from a rule file, showing
// crossword files as text, and making model files from grid pictures.
#include "cli/CliCommands.h"
#include "cli/ForcedOptions.h"
#include "cli/InterruptibleHost.h"
#include "cli/ParallelBuild.h"
#include "cli/PictureOptions.h"

#include "dictionary/Language.h"
#include "documents/Kpoint.h"
#include "documents/KpointModel.h"
#include "engine/GridPicture.h"
#include "engine/Route.h"
#include "engine/Simpelarr.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "shell/AnswerScores.h"
#include "shell/AppState.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunChecks.h"
#include "shell/RunCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace bv::cli {

namespace fs = std::filesystem;

namespace {

// The rows of a basic crossword file, or nullopt when `bytes` is not one.
std::optional<std::vector<std::string>> basicRows(const std::string& bytes) {
    std::vector<std::string> lines = TextFile::splitLines(bytes);
    if (lines.empty()) return std::nullopt;
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(lines[0].c_str(), "%d\t%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1) return std::nullopt;
    if (lines.size() < static_cast<std::size_t>(h) + 1) return std::nullopt;
    std::vector<std::string> rows(lines.begin() + 1, lines.begin() + 1 + h);
    for (const std::string& r : rows)
        if (r.size() != static_cast<std::size_t>(w)) return std::nullopt;
    return rows;
}

void printRows(const std::vector<std::string>& rows) {
    for (const std::string& r : rows) std::printf("%s\n", Cp1252::toUtf8(r).c_str());
}

// The scores of a saved crossword's answers: a run's running totals.
struct RunScores {
    int crosswords = 0;
    int lowest = 0;
    long long sum = 0;
    long long answers = 0;
    void add(const AnswerSummary& a) {
        if (a.scored == 0) return;
        lowest = crosswords++ == 0 ? a.lowest : std::min(lowest, a.lowest);
        sum += static_cast<long long>(a.mean * a.scored + 0.5);
        answers += a.scored;
    }
};

std::string scoreLine(int lowest, double mean) {
    char text[80];
    std::snprintf(text, sizeof text, "lowest score %d, mean score %.1f", lowest, mean);
    return text;
}

bool printBasicFile(const std::string& path, const AnswerSummary* scores) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) return false;
    auto rows = basicRows(bytes);
    if (!rows) return false;
    std::printf("%s\n", path.c_str());
    printRows(*rows);
    if (scores && scores->scored > 0) std::printf("%s\n", scoreLine(scores->lowest, scores->mean).c_str());
    std::printf("\n");
    return true;
}

// A run nobody watches that saves nothing for this long is stopped: every
// shipped model gives a crossword in well under a minute.
constexpr int kStallSeconds = 600;

struct BuildOptions {
    std::string rules;
    int count = 1;
    std::string out;
    std::optional<unsigned> seed;
    bool keepLetters = false;
    bool autoRoute = false;
    bool print = false;
    int maxAttempts = 0;
    ForcedOptions forced;  // --forced / --word-file: crosswords that hold given words
    int forcedAttemptLimit = 0;
    int jobs = 1;
    bool timings = false;
    int stallSeconds = -1;  // -1: the default, kStallSeconds when nobody watches
    std::string search;  // empty: the rule file's
    std::optional<int> minScore;  // none: the rule file's MinScore
};

// Seconds without a crossword after which the route search's run mentions the
// complete search.
constexpr int kHintAfterSeconds = 60;

int runBuild(const BuildOptions& o, CliContext& ctx) {
    // A rule file that cannot be read would load as an empty one and end in the
    // installation message; name the real problem instead.
    if (!TextFile::isReadableFile(o.rules)) {
        std::fprintf(stderr, "brisvane-cli: cannot read %s\n", ConsoleHost::forTerminal(o.rules).c_str());
        return 1;
    }
    // Random bytes, UTF-16 or a file without [Skabelon] would build from the
    // default files the user never named.
    if (const std::string problem = ruleFileProblem(o.rules); !problem.empty()) {
        std::fprintf(stderr, "brisvane-cli: %s: %s; nothing is built\n", ConsoleHost::forTerminal(o.rules).c_str(),
                     ConsoleHost::forTerminal(problem).c_str());
        return 1;
    }
    ConsoleHost& console = ctx.host;
    InterruptibleHost host(console);
    AppState app(host);
    const int problemsBefore = host.fileReports();
    if (!loadRuleFile(app, host, o.rules)) {
        if (std::string help = missingInstallationHelp(app.registry); !help.empty())
            std::fprintf(stderr, "brisvane-cli: %s\n", ConsoleHost::forTerminal(help).c_str());
        return 1;
    }
    // A model, route or parameter file whose reading had anything to say builds
    // crosswords from what survived, blank cells and garbled layouts included:
    // nobody is there to judge them, so nothing is built.
    if (host.fileReports() > problemsBefore) {
        std::fprintf(stderr, "brisvane-cli: %s: its files were read with the problems shown above; nothing is built\n",
                     ConsoleHost::forTerminal(o.rules).c_str());
        return 1;
    }

    if (ctx.verbose)
        std::fprintf(stderr,
                     "brisvane-cli: model %s, dictionary %s, route %s, parameters %s, language %d; registry store %s, "
                     "installation defaults %s\n",
                     ConsoleHost::forTerminal(app.document.modelFileName()).c_str(),
                     ConsoleHost::forTerminal(app.dictionaryFileName).c_str(),
                     ConsoleHost::forTerminal(app.routeFileName).c_str(),
                     ConsoleHost::forTerminal(app.parameterFileName).c_str(), app.languageCode(),
                     ConsoleHost::forTerminal(app.registry.path()).c_str(),
                     ConsoleHost::forTerminal(app.registry.systemPath()).c_str());

    if (o.seed) app.useSeed(*o.seed);
    else app.seedFromClock();

    // As a counted run does: a fresh route for the model, then its back-jump counts.
    if (o.autoRoute) makeAutoRoute(app, host);

    std::string outDir = o.out.empty() ? app.dirs.destination : o.out;
    if (outDir.empty()) outDir = ".";
    std::error_code ec;
    fs::create_directories(outDir, ec);
    outDir = fs::absolute(outDir, ec).lexically_normal().string();
    // What a killed run left half-written would otherwise stay for ever.
    TextFile::removeStaleTemporaries(outDir);

    // Checked once here as well, so that workers do not each say it.
    if (o.count > 0) {
        const bool routeSearch =
            !o.forced.wanted() &&
            (o.search.empty() ? app.searchMode : parseSearchMode(o.search).value_or(app.searchMode)) ==
                SearchMode::Route;
        const int floor = o.minScore.value_or(app.minScore);
        const std::unique_ptr<BogPoint> floored = floor > 0 ? app.dictionary->atLeast(floor) : nullptr;
        const std::unique_ptr<RunWorld> check = RunWorld::lend(app);
        if (std::string why = whyRunCannotSucceed(*check, routeSearch, floored.get(), floor); !why.empty()) {
            std::fprintf(stderr, "brisvane-cli: %s: cannot build: %s\n", ConsoleHost::forTerminal(o.rules).c_str(),
                         why.c_str());
            return 1;
        }
    }

    // One run (or one worker's share of a parallel run): `count` crosswords.
    auto runShare = [&](int count, std::optional<unsigned> seed, const std::string& who) -> WorkerResult {
        RunRequest request;
        request.kind = RunKind::Counted;
        request.count = count;
        request.keepLetters = o.keepLetters;
        request.saveDir = outDir;
        request.lowerPriority = true;
        request.maxAttempts = o.maxAttempts;
        request.stallSeconds = o.stallSeconds;
        if (!o.search.empty()) request.search = parseSearchMode(o.search);
        request.minScore = o.minScore;
        if (o.jobs > 1) {
            if (seed) {
                request.seed = seed;
            } else {
                app.seedRandom(static_cast<unsigned>(std::time(nullptr)) ^
                               (static_cast<unsigned>(::getpid()) * 2654435761u));
                // Each worker has a seed of its own; seeding again from the clock
                // at the first word-file draw would give every worker the same words.
                request.clockSeeding = false;
            }
        }
        if (o.forced.wanted()) {
            applyForcedOptions(o.forced, ctx.host.interactive(), app, request);
            request.maxAttempts = o.forcedAttemptLimit;
            if (o.seed) request.clockSeeding = false;
        }

        auto lastSaved = std::chrono::steady_clock::now();
        // Processor time as well: on a busy machine (and at the idle priority the
        // run takes) the wall time says little about the work of one fill.
        auto cpuNow = [] {
            timespec t{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
        };
        double lastCpu = cpuNow();
        double startCpu = lastCpu;
        // The answers' scores: shown with --print and summed up at the end, when
        // the dictionary holds scores.
        RunScores runScores;
        // The run's parts, lent to it until this share ends (the scores below
        // come from its dictionary).
        const std::unique_ptr<RunWorld> world = RunWorld::lend(app);
        const bool scoring = !world->dictionary().scores().empty();
        request.onSaved = [&](const std::string& path) {
            console.endLiveLine();
            if (o.timings) {
                // Time of this fill: from the previous save (or the start of the
                // batch, after loading) to this save, attempts and file included.
                const auto now = std::chrono::steady_clock::now();
                const double cpu = cpuNow();
                std::fprintf(stderr, "brisvane-cli: fill %d %.3f ms cpu %.3f ms%s\n", app.counters.savedCount.load(),
                             std::chrono::duration<double, std::milli>(now - lastSaved).count(), cpu - lastCpu,
                             who.c_str());
                lastSaved = now;
                lastCpu = cpu;
            }
            std::optional<AnswerSummary> scores;
            if (scoring) {
                std::string bytes;
                if (TextFile::read(path, bytes))
                    if (auto rows = basicRows(bytes)) scores = scoreAnswers(*rows, world->dictionary());
                if (scores) runScores.add(*scores);
            }
            if (o.print) {
                if (!printBasicFile(path, scores ? &*scores : nullptr)) std::printf("%s\n", path.c_str());
            } else {
                std::printf("%s\n", path.c_str());
            }
            std::fflush(stdout);
        };

        // The route search can stay stuck on a grid it cannot see through; after
        // a long stretch without a crossword, say once that the other mode exists
        // (the run goes on as asked).
        const SearchMode mode = request.search.value_or(world->searchMode());
        bool hinted = false;
        host.stopWhen = [&] {
            if (mode == SearchMode::Route && !hinted &&
                std::chrono::steady_clock::now() - lastSaved > std::chrono::seconds(kHintAfterSeconds)) {
                hinted = true;
                console.endLiveLine();
                std::fprintf(stderr,
                             "brisvane-cli: no crossword for %d s with the route search%s; dense grids fill "
                             "with --search complete (or Search=complete in the rule file)\n",
                             kHintAfterSeconds, who.c_str());
            }
            return false;
        };
        host.install();
        // Workers share the terminal: keys are read only by a single run (Ctrl-C
        // stops the workers).
        if (o.jobs <= 1) console.enableKeys();
        lastSaved = std::chrono::steady_clock::now();
        lastCpu = startCpu = cpuNow();
        const RunOutcome outcome = runGeneration(*world, host, request);
        host.stopWhen = nullptr;
        console.disableKeys();
        const bool interrupted = InterruptibleHost::interrupted();
        host.uninstall();
        console.endLiveLine();
        if (o.forced.wanted() && count > 0) explainForcedEnd(o.forced, outcome);
        if (outcome.end == RunEnd::Stalled || outcome.end == RunEnd::CannotSucceed)
            std::fprintf(stderr, "brisvane-cli: stopped%s: %s%s\n", who.c_str(), outcome.reason.c_str(),
                         outcome.end == RunEnd::Stalled ? " (--stall-seconds)" : "");

        if (!ctx.quiet) {
            std::string scoreText;
            if (runScores.crosswords > 0)
                scoreText = "; " + scoreLine(runScores.lowest, static_cast<double>(runScores.sum) /
                                                                   static_cast<double>(runScores.answers));
            std::fprintf(stderr, "brisvane-cli: %s%s: saved %d of %d crossword(s) in %s after %d attempt(s)%s\n",
                         interrupted ? "interrupted" : "done", who.c_str(), outcome.saved, count, outDir.c_str(),
                         outcome.attempts, scoreText.c_str());
        }
        if (o.timings) {
            long long visits = 0;
            for (const Vejstop& stop : world->route().stops()) visits += stop.visits;
            std::fprintf(stderr, "brisvane-cli: stop visits %lld, processor time %.3f ms%s\n", visits,
                         cpuNow() - startCpu, who.c_str());
        }
        if (interrupted) return WorkerResult{130, outcome.saved};
        return WorkerResult{outcome.saved >= count ? 0 : 1, outcome.saved};
    };

    if (o.jobs <= 1) return runShare(o.count, std::nullopt, "").exitCode;
    int saved = 0;
    const int code = runWorkers(o.jobs, o.count, o.seed, [&](const WorkerPlan& plan) {
        return runShare(plan.count, plan.seed, " (worker " + std::to_string(plan.index + 1) + ")");
    }, &saved);
    if (!ctx.quiet)
        std::fprintf(stderr, "brisvane-cli: %d workers saved %d of %d crossword(s) in %s\n",
                 o.count > 0 ? std::min(o.jobs, o.count) : o.jobs, saved, o.count, outDir.c_str());
    return code;
}

int runShow(const std::string& path, int languageNumber, ConsoleHost& host) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        std::fprintf(stderr, "brisvane-cli: cannot read %s\n", path.c_str());
        return 1;
    }
    if (auto rows = basicRows(bytes)) {
        printRows(*rows);
        return 0;
    }
    Language language;
    language.setLanguage(languageNumber, host);
    Kpoint doc;
    if (!doc.readCrosswordText(bytes, host, [&](unsigned char b) { return language.isLetter(b); })) return 1;
    std::vector<std::string> rows;
    for (int y = 1; y <= doc.height(); ++y) {
        std::string r;
        for (int x = 1; x <= doc.width(); ++x) {
            char c = doc.letterOf(x, y);
            r.push_back(doc.isClue(x, y) ? '#' : (c == 0 || c == ' ') ? '.' : c);
        }
        rows.push_back(r);
    }
    printRows(rows);
    return 0;
}

struct ModelArgs {
    std::string picture, ktd, vej, skb, dic, par = "Default.par";
    int language = Language::kSpanish;
    bool force = false;
};

// A name beside the picture: its stem with `extension`.
std::string besidePicture(const std::string& picture, const char* extension) {
    return fs::path(picture).replace_extension(extension).string();
}

// How the rule file names a data file: by its bare name when both lie in one
// directory (the rule file then travels with them), else by its full path.
std::string nameFrom(const std::string& skb, const std::string& file) {
    std::error_code ec;
    const fs::path a = fs::absolute(skb, ec).parent_path(), b = fs::absolute(file, ec);
    return b.parent_path() == a ? b.filename().string() : b.string();
}

int runModel(ModelArgs m, CliContext& ctx) {
    ConsoleHost& host = ctx.host;
    std::string error;
    auto picture = GridPicture::readFile(m.picture, error);
    if (!picture) {
        std::fprintf(stderr, "brisvane-cli: %s: %s\n", ConsoleHost::forTerminal(m.picture).c_str(), error.c_str());
        return 1;
    }
    // With no names given the files go beside the picture; files already there
    // are not replaced unless --force says so.
    if (m.ktd.empty() && m.vej.empty()) {
        m.ktd = besidePicture(m.picture, ".ktd");
        m.vej = besidePicture(m.picture, ".vej");
        for (const std::string& f : {m.ktd, m.vej}) {
            std::error_code ec;
            if (!m.force && fs::exists(f, ec)) {
                std::fprintf(stderr, "brisvane-cli: %s exists; give --ktd/--vej, or --force to replace it\n",
                             ConsoleHost::forTerminal(f).c_str());
                return 1;
            }
        }
    }
    if (!m.skb.empty() && (m.ktd.empty() || m.vej.empty())) {
        std::fprintf(stderr, "brisvane-cli: a rule file (--skb) needs both the model and the route\n");
        return 2;
    }
    // The route is made before anything is written, and the two files are
    // written as a pair: when the route cannot be written, the model file is
    // put back as it was (or removed when it is new), so that no model is left
    // without its route.
    Route route;
    if (!m.vej.empty()) {
        Simpelarr work = picture->makeGrid(&host);
        if (!route.autoRoute(work) || !route.optimiseRoute(picture->makeGrid(&host))) return 1;
    }
    std::string oldKtd;
    const bool hadKtd = !m.ktd.empty() && TextFile::read(m.ktd, oldKtd);
    if (!m.ktd.empty()) {
        Kpoint doc(picture->width(), picture->height());
        for (int y = 1; y <= picture->height(); ++y)
            for (int x = 1; x <= picture->width(); ++x)
                if (picture->isClue(x - 1, y - 1)) doc.setClue(x, y, "");
        if (!doc.writeCrosswordFile(m.ktd, host)) return 1;
    }
    if (!m.vej.empty()) {
        std::string why;
        if (!TextFile::writeAtomic(m.vej, route.routeText(), &why)) {
            std::fprintf(stderr, "brisvane-cli: cannot write %s: %s\n", ConsoleHost::forTerminal(m.vej).c_str(),
                         why.c_str());
            if (!m.ktd.empty()) {
                std::error_code ec;
                const bool undone = hadKtd ? TextFile::writeAtomic(m.ktd, oldKtd) : fs::remove(m.ktd, ec);
                std::fprintf(stderr, undone ? "brisvane-cli: %s is left as it was\n"
                                            : "brisvane-cli: %s was written but has no route\n",
                             ConsoleHost::forTerminal(m.ktd).c_str());
            }
            return 1;
        }
    }
    if (!ctx.quiet) {
        if (!m.ktd.empty()) std::fprintf(stderr, "brisvane-cli: wrote %s\n", ConsoleHost::forTerminal(m.ktd).c_str());
        if (!m.vej.empty()) std::fprintf(stderr, "brisvane-cli: wrote %s\n", ConsoleHost::forTerminal(m.vej).c_str());
    }
    if (!m.skb.empty()) {
        std::error_code ec;
        if (!m.force && fs::exists(m.skb, ec)) {
            std::fprintf(stderr, "brisvane-cli: %s exists; --force replaces it\n", ConsoleHost::forTerminal(m.skb).c_str());
            return 1;
        }
        const std::string text = "[Skabelon]\r\nModel=" + nameFrom(m.skb, m.ktd) + "\r\nTrie=" + m.dic +
                                 "\r\nVej=" + nameFrom(m.skb, m.vej) + "\r\nParametre=" + m.par +
                                 "\r\nSprog=" + std::to_string(m.language) + "\r\n" + std::string(RuleFile::kSearchKey) +
                                 "=" + std::string(RuleFile::kNewModelSearch) + "\r\n";
        if (!TextFile::writeAtomic(m.skb, text)) {
            std::fprintf(stderr, "brisvane-cli: cannot write %s\n", ConsoleHost::forTerminal(m.skb).c_str());
            return 1;
        }
        if (!ctx.quiet) std::fprintf(stderr, "brisvane-cli: wrote %s\n", ConsoleHost::forTerminal(m.skb).c_str());
    }
    return 0;
}

}  // namespace

namespace {
// A count of 0 or more. CLI11's own check would name its range up to the
// largest double (a 300-digit number); this one says what is wanted.
CLI::Validator zeroOrMore() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (value.starts_with('-')) return "must be 0 or more, not " + value;
            return {};
        },
        "NONNEGATIVE");
}

}  // namespace

void addBuildCommands(CLI::App& app, CliContext& ctx) {
    auto opts = std::make_shared<BuildOptions>();
    CLI::App* build = app.add_subcommand("build", "Build basic crosswords from a rule file (.skb)");
    build->add_option("rules", opts->rules, "Rule file (.skb)")->required();
    build->add_option("-n,--count", opts->count, "Number of crosswords to save")
        ->check(zeroOrMore())
        ->capture_default_str();
    build->add_option("--out", opts->out,
                      "Save directory (default: the rule file's DestDir, else Gemmested of the settings file, "
                      "else the installation's save directory, else the current directory)");
    build->add_option("--seed", opts->seed, "Seed of the random source (default: from the clock)");
    build->add_flag("--keep-letters", opts->keepLetters, "Keep the model's letters (no seed letters)");
    build->add_flag("--auto-route", opts->autoRoute, "Build the route automatically first, as counted runs do");
    build->add_flag("--print", opts->print, "Print each crossword as text to stdout");
    build->add_option("--max-attempts", opts->maxAttempts, "Stop after this many fill attempts (0: no limit)")
        ->check(zeroOrMore());
    build->add_option("-j,--jobs", opts->jobs, "Worker processes building at the same time (default 1)")
        ->check(CLI::Range(1, 64));
    build->add_flag("--timings", opts->timings, "Report the time of each fill on stderr");
    build->add_option("--stall-seconds", opts->stallSeconds,
                      "Stop when no crossword was saved for this many seconds (0: never; default: " +
                          std::to_string(kStallSeconds) + " when stdin is no terminal, never at a terminal)")
        ->check(zeroOrMore());
    build->add_option("--search", opts->search,
                      "Search that fills the grids: route (walks the route) or complete (for dense grids); "
                      "default: the rule file's Search key, else route")
        ->check(CLI::IsMember({"route", "complete"}, CLI::ignore_case));
    build->add_option("--min-score", opts->minScore,
                      "Place no word scored below this (0-100; forced words and the model's letters excepted); "
                      "default: the rule file's MinScore key, else 0")
        ->check(CLI::Range(0, 100));
    addForcedOptions(*build, opts->forced);
    build->callback([opts, build, &ctx] {
        opts->forcedAttemptLimit = forcedAttemptLimit(*build, opts->maxAttempts, ctx.host.interactive());
        if (opts->stallSeconds < 0) opts->stallSeconds = ctx.host.interactive() ? 0 : kStallSeconds;
        ctx.exitCode = runBuild(*opts, ctx);
    });

    auto showPath = std::make_shared<std::string>();
    auto showLanguage = std::make_shared<int>(9);
    CLI::App* show = app.add_subcommand("show", "Print a basic crossword file or a crossword file (.ktd) as text, or draw it (SVG, PNG, PDF)");
    show->add_option("file", *showPath, "Basic crossword or .ktd file")->required();
    show->add_option("--language", *showLanguage, "Language number for .ktd letters (default 9, Spanish)");
    auto pictures = std::make_shared<PictureRequest>();
    addPictureOptions(*show, *pictures);
    show->callback([showPath, showLanguage, pictures, &ctx] {
        ctx.exitCode = pictures->wanted() ? writePictures(*showPath, *showLanguage, *pictures)
                                          : runShow(*showPath, *showLanguage, ctx.host);
    });

    auto m = std::make_shared<ModelArgs>();
    CLI::App* model = app.add_subcommand(
        "model", "Make a crossword file (.ktd), its route (.vej) and optionally a rule file (.skb) from a grid picture");
    model->add_option("picture", m->picture, "Grid picture: one line per row, '#' = clue cell")->required();
    model->add_option("--ktd", m->ktd, "Crossword file to write (default: beside the picture, as NAME.ktd)");
    model->add_option("--vej", m->vej, "Route file to write, automatic and optimised (default: beside the picture, as NAME.vej)");
    model->add_option("--skb", m->skb, "Also write a rule file that builds from the two (with the complete search)");
    model->add_option("--dic", m->dic, "The rule file's dictionary")->capture_default_str();
    m->dic = "spanish.dic";
    model->add_option("--par", m->par, "The rule file's parameter file")->capture_default_str();
    model->add_option("--language", m->language, "The rule file's language number")
        ->check(CLI::Range(0, 10))
        ->capture_default_str();
    model->add_flag("--force", m->force, "Replace files that exist (the default names only; named files are always written)");
    model->callback([m, &ctx] { ctx.exitCode = runModel(*m, ctx); });
}

}  // namespace bv::cli
