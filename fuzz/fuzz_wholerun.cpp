// A model (.ktd) and a route (.vej) read from any bytes, then one run as the
// run commands make it: the checks before the first attempt, then a few
// attempts. The property: a crossword with an empty cell is never written.
// Either the checks refuse the run, or every crossword saved is whole. The
// batch's own last guard against empty cells is left off here, so that the
// checks alone are tested. The input is the model, a line "--8<--", the route.
// The dictionary holds every word of 2 to 12 letters over A and B, so that
// every slot pattern can be filled and runs get to save.
#include "FuzzSupport.h"
#include "documents/KpointModel.h"
#include "engine/BasicBatch.h"
#include "platform/TextFile.h"
#include "shell/AppState.h"
#include "shell/RunChecks.h"
#include "shell/RunWorld.h"

#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = "\n--8<--\n";

class EscHost : public bvfuzz::QuietHost {
public:
    std::optional<int> pollKey() override {
        if (++polls_ > 64) return 27;
        return std::nullopt;
    }
    void reset() { polls_ = 0; }

private:
    int polls_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = in.find(kSeparator);
    const std::string_view ktd = in.substr(0, cut);
    const std::string_view vej = cut == std::string_view::npos ? std::string_view() : in.substr(cut + kSeparator.size());
    const std::string routePath = bvfuzz::writeScratch("r.vej", reinterpret_cast<const std::uint8_t*>(vej.data()),
                                                       vej.size());
    const std::string dir = fs::path(routePath).parent_path().string();

    // One world for the whole run (the dictionary takes a while to make); the
    // host it keeps must live as long.
    static EscHost host;
    host.reset();
    static bv::AppState* app = [&] {
        auto* a = new bv::AppState(host, bv::AppState::Paths{dir, dir + "/W5E.ini", dir + "/registry.ini"});
        a->replaceDictionary(20000);
        for (int len = 2; len <= 12; ++len)
            for (int bits = 0; bits < (1 << len); ++bits) {
                std::string w;
                for (int i = 0; i < len; ++i) w.push_back((bits >> i) & 1 ? 'B' : 'A');
                a->dictionary->addWord(w);
            }
        return a;
    }();
    bv::AppState& s = *app;
    bv::Kpoint fresh;
    s.document = fresh;
    if (!s.document.readCrosswordText(ktd, host, [&s](unsigned char b) { return s.language.isLetter(b); })) return 0;
    if (!s.route.readRoute(routePath) || s.route.empty()) return 0;
    s.random.seed(static_cast<unsigned>(size));
    // The run's parts, lent as a run takes them (given back at the end).
    const std::unique_ptr<bv::RunWorld> run = bv::RunWorld::lend(s);
    if (!bv::whyRunCannotSucceed(*run).empty()) return 0;

    bv::BasicBatch batch(run->fillWorld(), run->counters(), run->counters(), host);
    batch.setSaveDirectory(dir);
    bv::KpointModel model(run->document());
    s.counters.lastBasicPath.clear();
    int r = 0;
    for (int attempt = 0; attempt < 4 && r <= 0 && r > -200; ++attempt) r = batch.makeBasic(model);
    if (r <= 0 || s.counters.lastBasicPath.empty()) return 0;

    std::string bytes;
    if (!bv::TextFile::read(s.counters.lastBasicPath, bytes)) bvfuzz::fail("saved crossword cannot be read");
    fs::remove(s.counters.lastBasicPath);
    const std::vector<std::string> lines = bv::TextFile::splitLines(bytes);
    for (std::size_t y = 1; y < lines.size(); ++y)
        if (lines[y].find(' ') != std::string::npos || lines[y].find('\0') != std::string::npos)
            bvfuzz::fail("a crossword with an empty cell was written", bytes);
    return 0;
}
