// The run API: what a counted or open-ended run saves and where, how it ends,
// and that it leaves the process as it found it (current directory).
#include "shell/RunCommands.h"

#include "engine/BasicBatch.h"
#include "tests/shell/RunFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bv {
namespace {

namespace fs = std::filesystem;
using test::RunFixture;

// Runs three crosswords with seed 5 and checks the files, the counters and the progress that a
// front end would show, and that the working directory is the same before, during and after the
// run.
TEST(RunCommands, CountedRunSavesItsCountIntoTheSaveDirectoryWithoutEnteringIt) {
    RunFixture f;
    const std::string out = f.dir.mkdir("out");
    // Taken before the run so that both the callback and the end of the test can compare against
    // it.
    const fs::path before = fs::current_path();
    RunProgress progress;
    std::vector<std::string> saved;
    RunRequest request;
    request.count = 3;
    request.saveDir = out;
    request.seed = 5;
    request.progress = &progress;
    // Called once for each saved file while the run is still going; the path is the save directory
    // joined to the file name, as the check of saved.back() against out + "/x6_002.006" shows.
    request.onSaved = [&](const std::string& path) {
        // Saved while the run goes on, in the save directory, never the current one.
        EXPECT_EQ(fs::current_path(), before);
        saved.push_back(path);
    };
    const RunOutcome outcome = runGeneration(*f.app, f.host, request);

    EXPECT_EQ(outcome.end, RunEnd::TargetReached);
    EXPECT_EQ(outcome.saved, 3);
    // Each saved crossword needs at least one attempt, and failed attempts add more, so only a
    // lower bound holds.
    EXPECT_GE(outcome.attempts, 3);
    EXPECT_EQ(f.app->counters.savedCount, 3);
    // RunFixture::names sorts the names, so this order is also the numbering 000, 001, 002 in
    // which they were saved.
    EXPECT_EQ(RunFixture::names(out), (std::vector<std::string>{"x6_000.006", "x6_001.006", "x6_002.006"}));
    ASSERT_EQ(saved.size(), 3u);
    for (const std::string& path : saved) EXPECT_TRUE(RunFixture::wholeCrossword(path)) << path;
    EXPECT_EQ(saved.back(), out + "/x6_002.006");
    EXPECT_EQ(f.app->counters.lastBasicPath, saved.back());
    EXPECT_EQ(fs::current_path(), before);

    const RunProgress::Snapshot shown = progress.snapshot();
    EXPECT_EQ(shown.saved, 3);
    EXPECT_EQ(shown.lastSaved, saved.back());
    EXPECT_EQ(shown.statusBar, "");  // cleared at the end
    // The counters line is in Spanish because the fixture sets that language, and it is checked
    // only for this substring.
    EXPECT_NE(shown.counters.find("Guarda: 2"), std::string::npos) << shown.counters;
    // A run that reaches its target reports nothing to the host.
    EXPECT_TRUE(f.host.reports().empty());
}

TEST(RunCommands, TheSameSeedGivesTheSameCrosswords) {
    // Two separate fixtures, each with its own temporary directory, so the only thing the runs
    // share is seed 9; the file bytes are compared in sorted-name order.
    std::vector<std::string> runs[2];
    for (auto& files : runs) {
        RunFixture f;
        RunRequest request;
        request.count = 4;
        request.saveDir = f.dir.mkdir("out");
        request.seed = 9;
        runGeneration(*f.app, f.host, request);
        for (const std::string& name : RunFixture::names(request.saveDir))
            files.push_back(f.dir.read("out/" + name));
    }
    // The result of runGeneration is ignored above; this size check catches a run that saved fewer
    // than four.
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

// Runs that end before or at their first attempt, and what the user is told.
TEST(RunCommands, EarlyEnds) {
    struct Case {
        const char* name;
        std::function<void(RunFixture&, RunRequest&)> setUp;
        RunEnd end;
        // nullptr means at least one report with any caption, "" means no report, and any other
        // text means exactly one report with that caption.
        const char* caption;  // of the one report, "" for none
    };
    const Case cases[] = {
        {"no route", [](RunFixture& f, RunRequest&) { f.app->route = Route{}; }, RunEnd::NoRoute, "De nuevo"},
        {"missing save directory", [](RunFixture& f, RunRequest& r) { r.saveDir = f.dir / "none"; }, RunEnd::NoSaveDir,
         "Nombre del archivo vencido"},
        {"save directory is a file",
         [](RunFixture& f, RunRequest& r) { r.saveDir = f.dir.write("file", "x"); }, RunEnd::NoSaveDir,
         "Nombre del archivo vencido"},
        {"count 0", [](RunFixture&, RunRequest& r) { r.count = 0; }, RunEnd::TargetReached, ""},
        {"unreadable forced words",
         [](RunFixture& f, RunRequest& r) {
             // Forced words are asked for with the word-file setting off, and tvangPath names a
             // file that is never written, so the run must end with NoTvangFile.
             r.forcedWords = true;
             f.app->tvangSettings.useWordFile = false;
             r.tvangPath = f.dir / "tvang.txt";
         },
         RunEnd::NoTvangFile, nullptr},
        {"attempt limit", [](RunFixture&, RunRequest& r) { r.count = 1000, r.maxAttempts = 2; }, RunEnd::AttemptLimit,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        RunRequest request;
        // Defaults are set before setUp so that each case changes only the fields that make it
        // differ.
        request.saveDir = f.dir.mkdir("out");
        request.seed = 1;
        c.setUp(f, request);
        const RunOutcome outcome = runGeneration(*f.app, f.host, request);
        EXPECT_EQ(outcome.end, c.end);
        // However it ended, the run gave back what it borrowed.
        EXPECT_FALSE(f.app->lent());
        EXPECT_NE(f.app->dictionary, nullptr);
        EXPECT_EQ(f.app->document.width(), 6);
        // Only the attempt-limit case gets as far as attempting, and it stops after exactly its
        // limit of 2; its saved count is not checked.
        if (c.end != RunEnd::AttemptLimit) {
            EXPECT_EQ(outcome.saved, 0);
            EXPECT_EQ(outcome.attempts, 0);
        } else {
            EXPECT_EQ(outcome.attempts, 2);
        }
        if (c.caption == nullptr) {
            EXPECT_FALSE(f.host.reports().empty());
        } else if (*c.caption == '\0') {
            EXPECT_TRUE(f.host.reports().empty());
        } else {
            ASSERT_EQ(f.host.reports().size(), 1u);
            EXPECT_EQ(f.host.reports()[0].caption, c.caption);
        }
    }
}

TEST(RunCommands, OpenEndedRunGoesOnUntilTheUserSaysNo) {
    RunFixture f;
    RunRequest request;
    request.kind = RunKind::OpenEnded;
    request.saveDir = f.dir.mkdir("out");
    request.seed = 3;
    // Esc at every poll, inside an attempt and between attempts; Yes twice, then No.
    f.host.keys.assign(10000, kKeyEsc);
    f.host.answers = {true, true, false};
    const RunOutcome outcome = runGeneration(*f.app, f.host, request);
    EXPECT_EQ(outcome.end, RunEnd::UserStopped);
    int questions = 0;
    for (const auto& m : f.host.messages) {
        EXPECT_EQ(m.caption, BasicBatch::kContinueCaption);
        if (m.kind == "yesno") ++questions;
    }
    EXPECT_EQ(questions, 3);
    // An open-ended run has no count, so the files it left in the directory are the measure of
    // what it saved.
    EXPECT_EQ(outcome.saved, static_cast<int>(RunFixture::names(request.saveDir).size()));
}

TEST(RunCommands, ForcedWordsStandInEverySavedCrossword) {
    RunFixture f;
    RunRequest request;
    request.count = 3;
    request.saveDir = f.dir.mkdir("out");
    request.seed = 2;
    request.forcedWords = true;
    // The return budget and the attempt limit keep the run bounded while it looks for room for the
    // forced word.
    request.returnBudget = 30;
    request.maxAttempts = 200;
    f.app->tvangSettings.useWordFile = false;
    // The forced word is written in lower case with a CRLF ending, and it is looked for in upper
    // case in each saved file.
    request.tvangPath = f.dir.write("tvang.txt", "yak\r\n");
    const RunOutcome outcome = runGeneration(*f.app, f.host, request);
    ASSERT_EQ(outcome.end, RunEnd::TargetReached) << outcome.attempts << " attempts";
    EXPECT_EQ(outcome.saved, 3);
    for (const std::string& name : RunFixture::names(request.saveDir)) {
        const std::string bytes = f.dir.read("out/" + name);
        EXPECT_TRUE(RunFixture::wholeCrossword(f.dir / ("out/" + name)));
        // Across or down: the rows, or the columns read as text.
        std::string columns;
        const std::vector<std::string> lines = TextFile::splitLines(bytes);
        for (int x = 0; x < 6; ++x) {
            for (int y = 1; y <= 6; ++y) columns += lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            columns += '|';
        }
        EXPECT_TRUE(bytes.find("YAK") != std::string::npos || columns.find("YAK") != std::string::npos) << bytes;
    }
}

// A crossword that cannot be written into the save directory (read-only, a
// full disk) would fail again at every attempt: one "Nombre del archivo
// vencido" message with the directory and the reason ends the run, even when
// every question would be answered Yes (Enter).
TEST(RunCommands, AFailedSaveEndsTheRunAfterOneMessage) {
    struct Case {
        const char* name;
        RunKind kind;
        bool forced;
        int err;
    };
    // Static so that the captureless lambda given to setFaultHook can read them without capturing.
    static int failErrno;
    static std::string failDir;
    for (const Case& c : {Case{"counted, read-only directory", RunKind::Counted, false, EROFS},
                          Case{"open-ended, read-only directory", RunKind::OpenEnded, false, EROFS},
                          Case{"open-ended, full disk", RunKind::OpenEnded, false, ENOSPC},
                          Case{"forced words, read-only directory", RunKind::Counted, true, EROFS}}) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        RunRequest request;
        request.kind = c.kind;
        request.count = 5;
        request.saveDir = f.dir.mkdir("out");
        request.seed = 2;
        request.maxAttempts = 200;
        if (c.forced) {
            request.forcedWords = true;
            request.returnBudget = 30;
            f.app->tvangSettings.useWordFile = false;
            request.tvangPath = f.dir.write("tvang.txt", "yak\r\n");
        }
        // Fifty Yes answers mean that any question would continue the run, so only the failed save
        // itself can be what ends it.
        f.host.answers.assign(50, true);
        failErrno = c.err;
        // The trailing slash makes starts_with match only paths inside the save directory, not a
        // sibling whose name merely starts the same way.
        failDir = fs::canonical(request.saveDir).string() + "/";
        TextFile::setFaultHook([](TextFile::Step step, const std::string& path) {
            // Only the Create step inside the save directory fails, with the case's errno; every
            // other step gets 0.
            return step == TextFile::Step::Create && path.starts_with(failDir) ? failErrno : 0;
        });
        const RunOutcome outcome = runGeneration(*f.app, f.host, request);
        // Cleared right after the run so that the file operations which follow are not failed by
        // it.
        TextFile::setFaultHook(nullptr);

        EXPECT_EQ(outcome.end, RunEnd::NoSaveDir);
        EXPECT_EQ(outcome.saved, 0);
        // For the forced-words case the attempt count is left unchecked; in the other cases the
        // first attempt already reaches the save.
        if (!c.forced) {
            EXPECT_EQ(outcome.attempts, 1);
        }
        EXPECT_TRUE(RunFixture::names(request.saveDir).empty());
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0].caption, BasicBatch::kWriteFailedCaption);
        // The message must contain the directory without its trailing slash, then ": ", then the
        // strerror text of the case's errno.
        EXPECT_NE(f.host.messages[0].text.find(failDir.substr(0, failDir.size() - 1) + ": " + std::strerror(c.err)),
                  std::string::npos)
            << f.host.messages[0].text;
    }
}

}  // namespace
}  // namespace bv
