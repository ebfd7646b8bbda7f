// Runs on a worker thread and dictionary questions from several threads. Under
// ThreadSanitizer (make test-tsan) these show every data race between them.
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/WordIndex.h"
#include "engine/SearchMode.h"
#include "platform/ScriptedHost.h"
#include "shell/RunCommands.h"
#include "tests/engine/TestWords.h"
#include "tests/shell/RunFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bv {
namespace {

using test::RunFixture;

// The front end's Host, seen from the run's thread: counts the key polls that
// reach it after the stop flag was set.
class PollCountingHost : public ScriptedHost {
public:
    explicit PollCountingHost(const std::atomic<bool>& stop) : stop_(stop) {}
    std::optional<int> pollKey() override {
        if (stop_.load()) ++pollsAfterStop;
        return ScriptedHost::pollKey();
    }
    int pollsAfterStop = 0;

private:
    const std::atomic<bool>& stop_;
};

TEST(Threads, RunOnAWorkerIsReadAndStoppedFromTheStartingThread) {
    RunFixture f;
    std::atomic<bool> stop{false};
    PollCountingHost host(stop);
    RunProgress progress;
    RunRequest request;
    request.kind = RunKind::OpenEnded;  // goes on until stopped
    request.saveDir = f.dir.mkdir("out");
    request.seed = 4;
    request.stop = &stop;
    request.progress = &progress;
    std::vector<std::string> saved;  // written by the worker only
    request.onSaved = [&](const std::string& path) { saved.push_back(path); };

    // Lent on this thread, as the desktop program lends it on its GUI thread;
    // the worker touches only the lease and the atomic counters.
    std::unique_ptr<RunWorld> lease = RunWorld::lend(*f.app);
    ASSERT_NE(lease, nullptr);
    std::future<RunOutcome> run = std::async(std::launch::async, [&] { return runGeneration(*lease, host, request); });

    // Progress and counters as a front end reads them while the run goes on.
    RunProgress::Snapshot shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (f.app->counters.savedCount.load() < 5 && std::chrono::steady_clock::now() < deadline) {
        shown = progress.snapshot();
        EXPECT_LE(shown.saved, f.app->counters.savedCount.load());
        EXPECT_GE(f.app->counters.attemptCount.load(), shown.saved);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(f.app->counters.savedCount.load(), 5) << "the run saved too little in a minute";
    EXPECT_TRUE(f.app->lent());
    stop = true;

    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the run did not stop";
    const RunOutcome outcome = run.get();
    lease.reset();
    EXPECT_FALSE(f.app->lent());
    EXPECT_EQ(outcome.end, RunEnd::StopRequested);
    // At most the poll that was under way when the flag was set reached the
    // front end's Host; the next one ended the attempt.
    EXPECT_LE(host.pollsAfterStop, 1);
    // No question was asked: a stop is no interruption to ask about.
    for (const auto& m : host.messages) EXPECT_NE(m.kind, "yesno") << m.text;

    EXPECT_EQ(outcome.saved, static_cast<int>(saved.size()));
    EXPECT_EQ(RunFixture::names(request.saveDir).size(), saved.size());
    for (const std::string& path : saved) EXPECT_TRUE(RunFixture::wholeCrossword(path)) << path;
    shown = progress.snapshot();
    EXPECT_EQ(shown.saved, outcome.saved);
    EXPECT_EQ(shown.statusBar, "");
}

// The letter-set table behind lettersAt is made by whichever question needs it
// first; threads asking at once must all get the answers of a walk.
TEST(Threads, LettersAtFromSeveralThreadsAtOnce) {
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    auto fill = [&](BogPoint& dict) {
        for (const char* list : {testwords::kThree, testwords::kFour}) {
            std::istringstream in{list};
            for (std::string w; in >> w;) dict.addWord(w);
        }
    };
    // One known letter at position 0, asked at every other position.
    struct Question {
        char pattern[5] = {};
        int position = 0;
        int length = 0;
    };
    std::vector<Question> questions;
    for (int length : {3, 4})
        for (unsigned char letter = 'A'; letter <= 'Z'; ++letter)
            for (int position = 1; position < length; ++position) {
                Question q;
                for (int i = 0; i < length; ++i) q.pattern[i] = ' ';
                q.pattern[0] = static_cast<char>(language.codeOf(letter));
                q.position = position;
                q.length = length;
                questions.push_back(q);
            }
    auto ask = [&](const BogPoint& dict) {
        std::vector<LetterSet> answers;
        for (const Question& q : questions) {
            LetterSet set = 0;
            dict.lettersAt(q.pattern, q.position, q.length, set);
            answers.push_back(set);
        }
        return answers;
    };

    BogPoint reference(20000, language, host);
    fill(reference);
    const std::vector<LetterSet> expected = ask(reference);

    BogPoint shared(20000, language, host);
    fill(shared);
    std::vector<std::future<std::vector<LetterSet>>> askers;
    for (int t = 0; t < 4; ++t) askers.push_back(std::async(std::launch::async, [&] { return ask(shared); }));
    for (auto& a : askers) EXPECT_EQ(a.get(), expected);
}

// Desktop runs each get a thread of their own; the complete search's word index
// stays with the dictionary from one run to the next and is made again only
// after the dictionary changed.
TEST(Threads, RunsOnNewThreadsKeepTheWordIndexWhileTheDictionaryIsUnchanged) {
    RunFixture f;
    unsigned seed = 1;
    auto runOnAThread = [&] {
        RunRequest request;
        request.count = 1;
        request.saveDir = f.dir.mkdir("out" + std::to_string(seed));
        request.seed = seed++;
        request.maxAttempts = 50;
        request.search = SearchMode::Complete;
        RunOutcome outcome = std::async(std::launch::async, [&] { return runGeneration(*f.app, f.host, request); }).get();
        EXPECT_EQ(outcome.saved, 1) << outcome.reason;
    };

    runOnAThread();
    WordIndex& first = WordIndex::forDictionary(*f.app->dictionary);
    const std::int64_t built = first.bytes();
    EXPECT_GT(built, 0) << "the index the run built was not kept";
    const std::uint64_t generation = first.generation();

    runOnAThread();
    WordIndex& second = WordIndex::forDictionary(*f.app->dictionary);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.generation(), generation);
    EXPECT_EQ(second.bytes(), built);

    ASSERT_TRUE(f.app->dictionary->addWord("ZZZ"));
    runOnAThread();
    WordIndex& third = WordIndex::forDictionary(*f.app->dictionary);
    EXPECT_NE(third.generation(), generation);
    EXPECT_GT(third.bytes(), 0) << "the run after the change did not build the new index";
    bool found = false;
    const WordIndex::Words& three = third.words(3);
    for (int i = 0; i < three.count; ++i)
        found = found || (three.letter(i, 0) == ('Z' & 31) && three.letter(i, 1) == ('Z' & 31) &&
                          three.letter(i, 2) == ('Z' & 31));
    EXPECT_TRUE(found) << "the new word is not in the index";
}

// The index and its lengths are made by whichever thread asks first; threads
// asking at once all get the same index and the same words.
TEST(Threads, WordIndexFromSeveralThreadsAtOnce) {
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    BogPoint dict(20000, language, host);
    for (const char* list : {testwords::kThree, testwords::kFour}) {
        std::istringstream in{list};
        for (std::string w; in >> w;) dict.addWord(w);
    }
    struct Seen {
        const WordIndex* index;
        const WordIndex::Words* three;
        const WordIndex::Words* four;
        int counts;
    };
    auto ask = [&] {
        WordIndex& index = WordIndex::forDictionary(dict);
        const WordIndex::Words& three = index.words(3);
        const WordIndex::Words& four = index.words(4);
        return Seen{&index, &three, &four, three.count + four.count};
    };
    std::vector<std::future<Seen>> askers;
    for (int t = 0; t < 4; ++t) askers.push_back(std::async(std::launch::async, ask));
    const int expected = dict.ordstribe(3).count() + dict.ordstribe(4).count();
    WordIndex* index = &WordIndex::forDictionary(dict);
    for (auto& a : askers) {
        const Seen seen = a.get();
        EXPECT_EQ(seen.index, index);
        EXPECT_EQ(seen.three, &index->words(3));
        EXPECT_EQ(seen.four, &index->words(4));
        EXPECT_EQ(seen.counts, expected);
    }
}

}  // namespace
}  // namespace bv
