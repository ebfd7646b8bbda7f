#pragma once
// BasicBatch: turns the crossword document into basic crossword files.
//
// One step (makeBasic, makeBasicKeeping) makes a work grid from the document,
// fills it with the generator and, when it is full, writes it as a basic
// crossword file "x%d_%3.3d.%3.3d" (width, running number, height) into the
// save directory. The two generation commands repeat the step until the user
// stops them ("Generar sin respeto a la señal" with makeBasic, "Generar con
// respeto a la señal" with makeBasicKeeping); runLoop is the loop they share with
// the forced-word batch.
//
// Nothing here touches the process: the save directory is a path the files are
// written under (the current directory is never changed), and lowering the
// priority is left to the front end that wants it.
//
// A BasicBatch borrows everything: the fill world (dictionary, route, parameters,
// random source, clock, run state), the counters it updates, the batch state
// (target, name counter, last path) and the Host that shows its messages. The
// document is borrowed per call through ModelGrid. Every work grid lives only
// for one step. What it borrows must outlive it; make one per run.
//
// Threads: one run at a time, on one thread. While it runs, another thread may
// read the counters (atomic) and set the stop flag, nothing else it borrows.
//
// Results of a step: those of the generator (1 saved, 0 or -1..-200 a failed
// attempt, below -200 the user interrupted), plus kNotSaved when the grid was
// filled but its file could not be written: that crossword is not counted and
// the document is left as it was, and the loops treat it like an interruption
// (they ask whether to go on) instead of retrying into a directory that does not
// take files. A basic crossword file is written under a temporary name and
// renamed into place, so it never exists half-written, and an existing file is
// never overwritten. Nothing throws.
#include "engine/BatchRun.h"
#include "engine/BatchState.h"
#include "engine/FillWorld.h"
#include "engine/ModelGrid.h"
#include "engine/SearchMode.h"
#include "engine/RunCounters.h"
#include "engine/Simpelarr.h"
#include "platform/Host.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bv {

class BasicBatch {
public:
    // The grid was filled but its file could not be written (below -200).
    static constexpr int kNotSaved = -30000;
    // More files than this in the save directory bring the warning.
    static constexpr int kFileWarningLimit = 600;

    static constexpr std::string_view kNoRouteText =
        "Busca o haz una ruta pasaje a través del crucigrama antes de que autogeneres";
    static constexpr std::string_view kNoRouteCaption = "De nuevo";
    static constexpr std::string_view kRunStatusText =
        "Construye crucigramas - Interrumpe con la tecla esc - Se destruye con teclas 1-9";
    static constexpr std::string_view kContinueText =
        "Interrumpida la generación del crucigrama. Quiere Ud. continuar?.";
    static constexpr std::string_view kContinueCaption = "Quiere Ud. hacer más?.";
    static constexpr std::string_view kWriteFailedCaption = "Nombre del archivo vencido";
    static constexpr std::string_view kTooManyFilesText =
        "Ud. ha colocado más de 600 crucigramas básicos en el directorio donde se colocan los "
        "crucigramas básicos\nCambie el directorio o borre alguno de los crucigramas básicos ";
    static constexpr std::string_view kTooManyFilesCaption = "Advertencia";

    BasicBatch(const FillWorld& world, RunCounters& counters, BatchState& state, Host& host);
    BasicBatch(const BasicBatch&) = delete;
    BasicBatch& operator=(const BasicBatch&) = delete;

    // The directory the crossword files go to; empty (the default): the current
    // directory. runLoop sets it for the time of its run.
    void setSaveDirectory(std::string dir) { saveDir_ = std::move(dir); }
    const std::string& saveDirectory() const { return saveDir_; }

    // One attempt with seed letters; document letters are ignored. On success the
    // file is saved and the letters are copied into the document.
    int makeBasic(ModelGrid& doc);
    // One attempt that keeps the document's letters, without seed letters. On
    // success the file is saved; the document is not changed.
    int makeBasicKeeping(const ModelGrid& doc);

    // The crossword file the designer and `finish` write beside a basic
    // crossword: its name with this added.
    static constexpr std::string_view kFinishedSuffix = ".ktd";
    // The next name "x%d_%3.3d.%3.3d" that no file or directory in the save
    // directory has, and whose crossword file (NAME.ktd) does not exist
    // either: a finished crossword keeps its name after its basic crossword
    // is deleted. The name counter moves past every name it tries.
    std::string nextBasicName(const ModelGrid& doc);
    // "x%d_%3.3d.%3.3d" with width, number and height.
    static std::string basicName(int width, int number, int height);
    // The bytes of a basic crossword file: "width\theight" and one line per row,
    // each line ended by CRLF.
    static std::string gridText(const Simpelarr& grid);
    // Writes the basic crossword file `name` in the save directory. When it
    // cannot be created, reports the name (with the directory and the reason)
    // with caption "Nombre del archivo vencido" and answers false; nothing is
    // left behind.
    bool writeGrid(const Simpelarr& grid, const std::string& name);
    // The text of the "Nombre del archivo vencido" message: the file name,
    // then the save directory and the reason, "x5_000.003 (/dir: Permission denied)".
    std::string failedText(const std::string& name, const std::string& why) const;
    // The first letter cell of `grid` that holds no letter, as "(x,y)" counted
    // from 1; empty when every letter cell is filled.
    static std::string emptyCellOf(const Simpelarr& grid);
    // With setRefuseEmptyCells(true), a crossword with an empty cell is never
    // saved: true (after a message naming the cell) when `grid` has one.
    // save() and writeGrid() ask this. Off by default (tests of the engine
    // fill parts of grids on purpose); the run commands turn it on.
    bool refuseEmptyCell(const Simpelarr& grid);
    void setRefuseEmptyCells(bool on) { refuseEmptyCells_ = on; }
    // Number of entries of `dir` that are not directories, plus one.
    static int countFiles(const std::string& dir = ".");

    // The steps every attempt of both batches shares.
    // Starts an attempt: its start time. False (after the message) when the model
    // is larger than a work grid can be; then no attempt is counted.
    bool startAttempt(const ModelGrid& doc);
    // workGridOf(doc) reporting through this batch's Host.
    Simpelarr workGrid(const ModelGrid& doc, bool keepLetters);
    // Copies the letters of a filled grid into the document.
    static void copyLetters(const Simpelarr& grid, ModelGrid& doc);
    // Shows the counters line and the attempt start before a fill.
    void showAttemptStart(const std::string& countersLine);

    // The two generation commands: "Generar sin respeto a la señal"
    // (keepLetters false) and "Generar con respeto a la señal" (true), each
    // crossword saved in `saveDir`; runLoop decides when the run ends.
    RunResult runGeneration(ModelGrid& doc, const std::string& saveDir, bool keepLetters);

    // The loop of every generation run. Without a route: "De nuevo" and NoRoute.
    // A save directory that is no usable directory is reported ("Nombre del
    // archivo vencido") and ends the run with NoSaveDir; so does a crossword
    // that could not be written, after its one message. Then, under the run's
    // status text, it repeats: `beforeAttempt` (when set; an answer ends the run
    // with that end), `step` (one attempt and its result), onSaved after a saved
    // crossword. The run ends when the stop flag is set; on No to the
    // interruption question, asked after an attempt ended below -200 (Esc, a
    // refused model) and when a key is waiting
    // between attempts; with the simple menu on once savedCount reaches
    // targetCount; at the save limit; at the attempt limit. The status text is
    // cleared at the end.
    RunResult runLoop(const std::string& saveDir, const std::function<int()>& step,
                      const std::function<std::optional<RunEnd>()>& beforeAttempt = {});

    // The search that fills each grid (route by default).
    void setSearchMode(SearchMode mode) { searchMode_ = mode; }
    SearchMode searchMode() const { return searchMode_; }
    // Called after every saved crossword with its full path (progress display,
    // printing, the hand-off to the designer).
    std::function<void(const std::string&)> onSaved;
    // The run ends once it has saved this many crosswords; 0: no such limit (the
    // program's runs stop through the simple menu's target instead).
    void setSaveLimit(int n) { saveLimit_ = n; }
    // At most this many attempts per run; 0: no limit (the program's way).
    void setAttemptLimit(int n) { attemptLimit_ = n; }
    // A flag another thread may set to stop the run: checked after every attempt
    // (the Host's pollKey has to answer Esc for an attempt in progress to end).
    // Null: none. Borrowed; must outlive the run.
    void setStopFlag(const std::atomic<bool>* flag) { stopFlag_ = flag; }
    bool stopRequested() const { return stopFlag_ != nullptr && stopFlag_->load(); }

    // Saves a filled grid as the next basic crossword file of the save directory
    // (lastBasicPath, savedCount, the warning at more than 600 files). False,
    // after the "Nombre del archivo vencido" report, when no file could be
    // written. The forced-word steps save through it as well.
    bool save(const ModelGrid& doc, const Simpelarr& grid);

private:
    // Shows the counters and fills the grid (with seed letters when `seeded`).
    int fill(Simpelarr& grid, bool seeded);
    bool askContinue();
    // The path of `name` in the save directory.
    std::string pathOf(const std::string& name) const;

    FillWorld world_;
    RunCounters& counters_;
    BatchState& state_;
    Host& host_;
    std::string saveDir_;
    int saveLimit_ = 0;
    int attemptLimit_ = 0;
    const std::atomic<bool>* stopFlag_ = nullptr;
    bool refuseEmptyCells_ = false;
    bool warnedManyFiles_ = false;  // the many-files warning was shown in this batch
    bool writeFailed_ = false;      // this attempt's crossword could not be written (reported)
    SearchMode searchMode_ = SearchMode::Route;
};

}  // namespace bv
