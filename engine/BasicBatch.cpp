#include "engine/BasicBatch.h"

#include "engine/Generator.h"
#include "engine/WorkGrid.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace bv {

namespace fs = std::filesystem;

namespace {

// The document may be larger than a work grid can be; such a model cannot be
// filled and is refused before any work grid is made.
constexpr std::string_view kModelTooLargeCaption = "Modelo no válido";

}  // namespace

BasicBatch::BasicBatch(const FillWorld& world, RunCounters& counters, BatchState& state, Host& host)
    : world_(world), counters_(counters), state_(state), host_(host) {}

std::string BasicBatch::basicName(int width, int number, int height) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "x%d_%3.3d.%3.3d", width, number, height);
    return buf;
}

std::string BasicBatch::pathOf(const std::string& name) const {
    return saveDir_.empty() ? name : (fs::path(saveDir_) / name).string();
}

std::string BasicBatch::nextBasicName(const ModelGrid& doc) {
    for (;;) {
        std::string name = basicName(doc.width(), state_.nameCounter, doc.height());
        ++state_.nameCounter;
        // symlink_status: a dangling link still takes the name. A finished
        // crossword file ("NAME.ktd", written by the designer or by finish)
        // keeps the name taken after its basic crossword was deleted: a new
        // crossword of that name would meet the old one's clues.
        std::error_code ec, ktdError;
        if (!fs::exists(fs::symlink_status(pathOf(name), ec)) &&
            !fs::exists(fs::symlink_status(pathOf(name + std::string(kFinishedSuffix)), ktdError)))
            return name;
    }
}

std::string BasicBatch::gridText(const Simpelarr& grid) {
    std::string text = std::to_string(grid.width()) + "\t" + std::to_string(grid.height());
    text += kLineEnd;
    for (int y = 0; y < grid.height(); ++y) {
        text += grid.row(y);
        text += kLineEnd;
    }
    return text;
}

std::string BasicBatch::emptyCellOf(const Simpelarr& grid) {
    for (int y = 0; y < grid.height(); ++y) {
        const std::string_view row = grid.row(y);
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == BLANK || row[x] == '\0')
                return "(" + std::to_string(x + 1) + "," + std::to_string(y + 1) + ")";
    }
    return {};
}

bool BasicBatch::refuseEmptyCell(const Simpelarr& grid) {
    if (!refuseEmptyCells_) return false;
    const std::string cell = emptyCellOf(grid);
    if (cell.empty()) return false;
    host_.report("the crossword has an empty cell at " + cell + "; it was not saved", {}, Icon::Error);
    return true;
}

std::string BasicBatch::failedText(const std::string& name, const std::string& why) const {
    std::error_code ec;
    std::string dir = saveDir_.empty() ? fs::current_path(ec).string() : saveDir_;
    if (dir.empty()) dir = ".";
    return Cp1252::toUtf8(name) + " (" + dir + ": " + why + ")";
}

bool BasicBatch::writeGrid(const Simpelarr& grid, const std::string& name) {
    if (refuseEmptyCell(grid)) return false;
    std::string why;
    if (TextFile::writeNew(pathOf(name), gridText(grid), &why)) return true;
    host_.report(failedText(name, why), kWriteFailedCaption, Icon::Error);
    writeFailed_ = true;
    return false;
}

int BasicBatch::countFiles(const std::string& dir) {
    int count = 1;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) ++count;
    }
    return count;
}

bool BasicBatch::save(const ModelGrid& doc, const Simpelarr& grid) {
    if (refuseEmptyCell(grid)) return false;
    std::string name = nextBasicName(doc);
    // writeNew refuses a name that appeared since nextBasicName looked (another
    // program saving into the same directory); then the next free name is taken.
    std::string why;
    while (!TextFile::writeNew(pathOf(name), gridText(grid), &why)) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(pathOf(name), ec))) {
            host_.report(failedText(name, why), kWriteFailedCaption, Icon::Error);
            writeFailed_ = true;
            return false;
        }
        name = nextBasicName(doc);
    }
    std::error_code ec;
    const std::string dir = saveDir_.empty() ? fs::current_path(ec).string() : saveDir_;
    state_.lastBasicPath = dir + "/" + name;
    ++counters_.savedCount;
    // Once per run: every crossword of a long run would otherwise bring it again.
    if (!warnedManyFiles_ && countFiles(saveDir_) > kFileWarningLimit) {
        host_.report(kTooManyFilesText, kTooManyFilesCaption, Icon::Error);
        warnedManyFiles_ = true;
    }
    return true;
}

void BasicBatch::showAttemptStart(const std::string& countersLine) {
    host_.showCounters(countersLine, attemptStartText(counters_.attemptStart));
}

Simpelarr BasicBatch::workGrid(const ModelGrid& doc, bool keepLetters) { return workGridOf(doc, &host_, keepLetters); }

void BasicBatch::copyLetters(const Simpelarr& grid, ModelGrid& doc) {
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.get(x, y) != BLOCK) doc.setLetter(x + 1, y + 1, grid.get(x, y));
}

int BasicBatch::fill(Simpelarr& grid, bool seeded) {
    showAttemptStart(Generator(world_).countersLine());
    return fillGrid(world_, grid, seeded, searchMode_);
}

bool BasicBatch::startAttempt(const ModelGrid& doc) {
    counters_.attemptStart = std::time(nullptr);
    if (doc.width() >= 1 && doc.height() >= 1 && doc.width() <= Simpelarr::kMaxSide &&
        doc.height() <= Simpelarr::kMaxSide)
        return true;
    char text[160];
    std::snprintf(text, sizeof text, "El modelo tiene %d × %d casillas; caben como máximo %d × %d", doc.width(),
                  doc.height(), Simpelarr::kMaxSide, Simpelarr::kMaxSide);
    host_.report(text, kModelTooLargeCaption, Icon::Error);
    return false;
}

int BasicBatch::makeBasic(ModelGrid& doc) {
    if (!startAttempt(doc)) return Generator::kRefused;
    Simpelarr grid = workGrid(doc, false);
    ++counters_.attemptCount;
    const int r = fill(grid, true);
    if (r > 0) {
        if (!save(doc, grid)) return kNotSaved;
        copyLetters(grid, doc);
    }
    return r;
}

int BasicBatch::makeBasicKeeping(const ModelGrid& doc) {
    if (!startAttempt(doc)) return Generator::kRefused;
    Simpelarr grid = workGrid(doc, true);
    ++counters_.attemptCount;
    const int r = fill(grid, false);
    if (r > 0 && !save(doc, grid)) return kNotSaved;
    return r;
}

bool BasicBatch::askContinue() { return host_.askYesNo(kContinueText, kContinueCaption, Icon::Question); }

RunResult BasicBatch::runGeneration(ModelGrid& doc, const std::string& saveDir, bool keepLetters) {
    return runLoop(saveDir, [&] { return keepLetters ? makeBasicKeeping(doc) : makeBasic(doc); });
}

RunResult BasicBatch::runLoop(const std::string& saveDir, const std::function<int()>& step,
                              const std::function<std::optional<RunEnd>()>& beforeAttempt) {
    RunResult res;
    if (world_.route.empty()) {
        host_.report(kNoRouteText, kNoRouteCaption, Icon::Warning);
        return res;
    }
    // The files are named by the directory's real path, as a run that entered it
    // would see it.
    std::error_code ec;
    const fs::path dir = fs::canonical(saveDir.empty() ? fs::path(".") : fs::path(saveDir), ec);
    if (ec || !fs::is_directory(dir, ec)) {
        // Saving into some other directory would scatter the crosswords; the run
        // does not start.
        const std::string why = ec ? ec.message() : "is no directory";
        host_.report(Cp1252::toUtf8(saveDir) + ": " + why, kWriteFailedCaption, Icon::Error);
        res.end = RunEnd::NoSaveDir;
        return res;
    }
    const std::string previousDir = saveDir_;
    saveDir_ = dir.string();
    host_.setStatusText(kRunStatusText);

    for (;;) {
        if (beforeAttempt) {
            if (const std::optional<RunEnd> end = beforeAttempt()) {
                res.end = *end;
                break;
            }
        }
        ++res.attempts;
        writeFailed_ = false;
        const int r = step();
        if (r > 0) {
            ++res.saved;
            if (onSaved) onSaved(state_.lastBasicPath);
        }
        // A crossword that could not be written (a read-only directory, a full
        // disk) fails the same way at every later attempt: the one message
        // ends the run instead of coming again after each question.
        if (writeFailed_) {
            res.end = RunEnd::NoSaveDir;
            break;
        }
        if (stopRequested()) {
            res.end = RunEnd::StopRequested;
            break;
        }
        if (r < Generator::kUserLimit && !askContinue()) {
            res.end = RunEnd::UserStopped;
            break;
        }
        if (host_.pollAnyKey() && !askContinue()) {
            res.end = RunEnd::UserStopped;
            break;
        }
        if ((world_.simpleMenu && counters_.savedCount >= state_.targetCount) ||
            (saveLimit_ > 0 && res.saved >= saveLimit_)) {
            res.end = RunEnd::TargetReached;
            break;
        }
        if (attemptLimit_ > 0 && res.attempts >= attemptLimit_) {
            res.end = RunEnd::AttemptLimit;
            break;
        }
    }

    host_.setStatusText("");
    saveDir_ = previousDir;
    return res;
}

}  // namespace bv
