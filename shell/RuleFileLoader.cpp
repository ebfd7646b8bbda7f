#include "shell/RuleFileLoader.h"

#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "shell/PathName.h"

#include <filesystem>
#include <sys/stat.h>

namespace bv {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWaitText = "Registra el diccionario  - Espera por favor";
// The CD prompt repeats while the user answers OK; a host that always answers
// OK (a batch run) must not spin for ever.
constexpr int kMaxDiscPrompts = 100;

bool hasOrdinaryFile(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? std::string(".") : dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) return true;
    return false;
}

// Where a rule file named without a directory is found: the current directory,
// then the start directory, then the models directory the installer recorded.
std::string findRuleFile(const AppState& app, const std::string& name) {
    std::string n = PathName::native(name);
    if (PathName::readable(n) || n.find('/') != std::string::npos) return n;
    std::vector<std::string> dirs{app.dirs.start};
    if (app.settings.has(Settings::kSkabelon)) dirs.push_back(app.settings.get(Settings::kSkabelon, ""));
    if (auto v = app.registry.value(RegistryRoot::ClassesRoot, kRegSkabelon)) dirs.push_back(*v);
    for (const auto& d : dirs) {
        if (d.empty()) continue;
        std::string c = PathName::join(d, n);
        if (PathName::readable(c)) return c;
    }
    return n;
}

// The data-file fallback: the name itself when it opens; else (our addition)
// the name beside the rule file; else the name inside the installed directory
// of its kind. nullopt when no such directory is recorded (reported).
std::optional<std::string> resolveDataFile(AppState& app, Host& host, const std::string& given,
                                           std::string_view subkey, std::string_view settingsKey) {
    std::string name = PathName::native(given);
    if (PathName::readable(name)) return name;
    // A name that is there but cannot be read (a device, a FIFO, a directory,
    // no permission) is named with the reason before another file is looked for.
    struct stat st {};
    if (!name.empty() && ::lstat(name.c_str(), &st) == 0) {
        std::string bytes, reason;
        TextFile::read(name, bytes, &reason, 1);
        host.report(PathName::forMessage(name) + ": cannot be read: " + reason + "; it is looked for elsewhere",
                    "Reglas del juego", Icon::Warning);
    }
    if (!PathName::isRooted(name)) {
        std::string beside = PathName::join(PathName::directoryOf(app.ruleProfile.path()), name);
        if (!PathName::directoryOf(app.ruleProfile.path()).empty() && PathName::readable(beside)) return beside;
    }
    std::string installed = readRegistryDefault(app.registry, subkey, host);
    if (installed.empty()) {
        host.report(kInstallErrorText, "Error", Icon::Error);
        return std::nullopt;
    }
    std::string dataDir = app.settings.get(settingsKey, installed);
    locateDataFile(name, dataDir, app.registry, host);
    return name;
}

}  // namespace

void locateDataFile(std::string& name, const std::string& dataDir, const RegistryStore& registry, Host& host) {
    std::string dir = PathName::native(dataDir);
    for (int round = 0; !hasOrdinaryFile(dir); ++round) {
        std::string cd = PathName::native(readRegistryDefault(registry, kRegCDRom, host));
        bool onDisc = !cd.empty() && dir.starts_with(cd);
        if (!onDisc) {
            host.askOkCancel(kInstallErrorText, "Error", Icon::Error);
            return;
        }
        if (round >= kMaxDiscPrompts ||
            !host.askOkCancel("Coloca el crucigrama en el CD-ROM en el disco de ordenador",
                              "Echa de menos información", Icon::Warning))
            return;
    }
    if (!PathName::isRooted(name)) {
        name = PathName::join(dir, name);
        return;
    }
    std::string base = PathName::baseName(name);
    if (base.empty()) {
        host.report("No puede encontrar el archivo en esta biblioteca.", PathName::forMessage(name), Icon::Error);
        return;
    }
    name = PathName::join(dir, base);
}

std::string minScoreStatusText(int floor) { return "Puntuación mínima en vigor: " + std::to_string(floor); }

std::string ruleFileProblem(const std::string& path) {
    std::string bytes, reason;
    if (!TextFile::read(path, bytes, &reason)) return "cannot be read: " + reason;
    if (IniProfile(path).hasSection(RuleFile::kSection)) return {};
    std::string problem = "is no rule file: it has no [" + std::string(RuleFile::kSection) + "] section";
    const std::string_view head = std::string_view(bytes).substr(0, 2);
    if (head == "\xFF\xFE" || head == "\xFE\xFF")
        problem += " (it is UTF-16 text; rule files are plain text)";
    else if (bytes.substr(0, 256).find('\0') != std::string::npos)
        problem += " (it holds zero bytes: it is no text file)";
    return problem;
}

namespace {

// A rule file that cannot be read or has no [Skabelon] section reads as one
// without keys: the load goes on with the default files. Say so, and why,
// before the messages about those files come.
void reportFallbacks(const RuleFile& rules, Host& host) {
    if (rules.path().empty()) return;
    const std::string problem = ruleFileProblem(rules.path());
    if (problem.empty()) return;
    host.report(PathName::forMessage(rules.path()) + ": " + problem + "; the default files are used: " +
                    std::string(RuleFile::kDefaultModel) + ", " + std::string(RuleFile::kDefaultTrie) + ", " +
                    std::string(RuleFile::kDefaultVej) + ", " + std::string(RuleFile::kDefaultParametre),
                "Reglas del juego", Icon::Warning);
}

}  // namespace

bool loadRuleFile(AppState& app, Host& host, const std::optional<std::string>& name) {
    if (app.lent()) return false;
    if (name) app.ruleFileName = *name;
    app.ruleProfile = RuleFile(findRuleFile(app, app.ruleFileName));
    const RuleFile& rules = app.ruleProfile;
    reportFallbacks(rules, host);

    auto model = resolveDataFile(app, host, rules.model(), kRegSkabelon, Settings::kSkabelon);
    if (!model) return false;
    const Language& language = app.language;
    app.document.readCrosswordFile(*model, host, [&language](unsigned char b) { return language.isLetter(b); });
    app.document.setModelFileName(*model);

    app.language.setLanguage(rules.sprog(), host);

    auto trie = resolveDataFile(app, host, rules.trie(), kRegDictionary, Settings::kDictionary);
    if (!trie) return false;
    // A dictionary that cannot be read whole is not loaded: the one before
    // stays, under its own name, so that nothing saves a part of this file
    // over it (and the next load tries it again).
    if (*trie != app.dictionaryFileName &&
        !DictionaryCommands::refuseUnreadable(*trie, app.language, host, false)) {
        host.setStatusText(kWaitText);
        app.replaceDictionary(BogPoint::kRuleFileSize);
        // Words with letters the language does not know are counted and named
        // once: a dictionary of another language, or no dictionary at all
        // (random bytes), would otherwise bring the message once per word.
        LoadSummary summary;
        summary.quiet = true;
        loadWordFile(*app.dictionary, *trie, &summary);
        DictionaryCommands::reportUnknownLetters(summary, app.language, *trie, host);
        host.setStatusText("");
        app.dictionaryFileName = *trie;
    }

    auto vej = resolveDataFile(app, host, rules.vej(), kRegModelOgVej, Settings::kModelOgVej);
    if (!vej) return false;
    app.route.readRoute(*vej);
    app.routeFileName = *vej;

    auto par = resolveDataFile(app, host, rules.parametre(), kRegModelOgVej, Settings::kParametre);
    if (!par) return false;
    app.params.readParameters(*par, host);
    app.parameterFileName = *par;

    const std::string search = rules.search();
    if (auto mode = parseSearchMode(search)) {
        app.searchMode = *mode;
    } else {
        app.searchMode = SearchMode::Route;
        host.report("La clave Search de las reglas del juego tiene un valor desconocido: \"" + Cp1252::toUtf8(search) +
                        "\" (se usa route; los valores son route y complete)",
                    "Reglas del juego", Icon::Warning);
    }

    // The floor is the rule file's when it has the key; without it the floor
    // the user set stays, and the status bar says which one is in force.
    if (rules.hasMinScore()) {
        app.minScore = 0;
        std::string why;
        if (auto floor = WordScores::parseScore(rules.minScore(), &why)) {
            app.minScore = *floor;
        } else {
            host.report("La clave MinScore de las reglas del juego tiene un valor erróneo: \"" +
                            Cp1252::toUtf8(rules.minScore()) + "\" (" + why + "; se usa 0, los valores son 0 a 100)",
                        "Reglas del juego", Icon::Warning);
        }
    } else if (app.minScore > 0) {
        host.setStatusText(minScoreStatusText(app.minScore));
    }

    // The rule file's DestDir, else the settings' Gemmested, else the installer's.
    if (rules.hasDestDir())
        app.dirs.destination = PathName::native(rules.destDir(""));
    else
        app.dirs.destination = app.settings.getOr(Settings::kGemmested, kRegGemmested, app.registry, host);

    if (app.loadCount != 0) app.recentFiles.add(app.ruleFileName);
    ++app.loadCount;
    return true;
}

std::optional<std::string> openRuleFile(AppState& app, Host& host) {
    if (app.lent()) return std::nullopt;
    app.ruleFileName.clear();
    auto chosen = host.chooseFile("Abrir", RuleFile::kFilter, false);
    if (!chosen || chosen->empty()) return std::nullopt;
    loadRuleFile(app, host, *chosen);
    return chosen;
}

bool saveRuleFile(AppState& app, Host& host) {
    if (app.ruleFileName.size() < 2) return saveRuleFileAs(app, host);
    RuleFile::Names names{app.document.modelFileName(), app.dictionaryFileName, app.routeFileName,
                          app.parameterFileName, app.dirs.destination, app.languageCode()};
    std::string path = PathName::native(app.ruleFileName);
    // The route search needs no key; a file that names a search gets the current one.
    std::string_view search;
    if (app.searchMode != SearchMode::Route || RuleFile(path).hasSearch()) search = searchModeName(app.searchMode);
    std::string minScore;
    if (app.minScore != 0 || RuleFile(path).hasMinScore()) minScore = std::to_string(app.minScore);
    if (!RuleFile::save(path, names, nullptr, search, minScore)) {
        host.report("No se puede abrir " + PathName::forMessage(path), "Error", Icon::Error);
        return false;
    }
    return true;
}

bool saveRuleFileAs(AppState& app, Host& host) {
    // The current name is offered, to be kept or changed.
    auto chosen = host.chooseFileNamed("Guardar Como", RuleFile::kFilter, true, app.ruleFileName);
    if (!chosen || chosen->empty()) return false;
    std::string n = *chosen;
    if (PathName::baseName(n).find('.') == std::string::npos) n += ".skb";
    app.ruleFileName = n;
    if (n.size() < 2) return false;
    return saveRuleFile(app, host);
}

}  // namespace bv
