// The lease of a run: while a RunWorld holds the run's parts the AppState has
// none of them and refuses to replace them; they come back, with what the run
// did to them, however the run ended.
#include "shell/RunWorld.h"

#include "platform/WorkTickClock.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"
#include "tests/shell/RunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bv {
namespace {

using test::RunFixture;

// What the run only reads it gets as const; the lease is neither copied nor moved.
template <class T>
constexpr bool isConstRef = std::is_const_v<std::remove_reference_t<T>>;
static_assert(isConstRef<decltype(std::declval<RunWorld&>().dictionary())>);
static_assert(isConstRef<decltype(std::declval<RunWorld&>().params())>);
static_assert(isConstRef<decltype(std::declval<RunWorld&>().destination())>);
static_assert(std::is_same_v<decltype(FillWorld::dictionary), const BogPoint&>);
static_assert(!std::is_copy_constructible_v<RunWorld> && !std::is_move_constructible_v<RunWorld>);

TEST(RunWorld, WhileLentTheAppStateHoldsNothingOfTheRunAndRefusesToReplaceIt) {
    RunFixture f;
    AppState& app = *f.app;
    const BogPoint* dictionary = app.dictionary.get();
    const std::size_t stops = app.route.size();
    const Kpoint document = app.document;
    ASSERT_GT(stops, 0u);

    std::unique_ptr<RunWorld> run = RunWorld::lend(app);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(app.lent());
    // The run holds the very objects (nothing copied); the AppState is left empty.
    EXPECT_EQ(&run->dictionary(), dictionary);
    EXPECT_EQ(&run->fillWorld().dictionary, dictionary);
    EXPECT_EQ(run->route().size(), stops);
    EXPECT_EQ(run->document(), document);
    EXPECT_EQ(app.dictionary, nullptr);
    EXPECT_TRUE(app.route.empty());
    EXPECT_EQ(app.document, Kpoint());

    // Nothing replaces or reseeds what is out.
    const std::string rules = f.dir.write("a.skb", "[Skabelon]\r\n");
    const struct {
        const char* name;
        std::function<bool()> attempt;
    } refusals[] = {
        {"second lease", [&] { return RunWorld::lend(app) != nullptr; }},
        {"replaceDictionary", [&] { return app.replaceDictionary(100); }},
        {"useSeed", [&] { return app.useSeed(3); }},
        {"seedRandom", [&] { return app.seedRandom(3); }},
        {"seedFromClock", [&] { return app.seedFromClock(); }},
        {"setClock", [&] { return app.setClock(std::make_unique<WorkTickClock>()); }},
        {"makeAutoRoute", [&] { return makeAutoRoute(app, f.host); }},
        {"loadRuleFile", [&] { return loadRuleFile(app, f.host, rules); }},
        {"openRuleFile", [&] { return openRuleFile(app, f.host).has_value(); }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(r.attempt());
        EXPECT_TRUE(app.lent());
        EXPECT_EQ(app.dictionary, nullptr);
    }
    EXPECT_TRUE(app.ruleFileName.empty());  // the rule file was not even named
    // A second run on the same state cannot start; it says why.
    RunRequest request;
    request.saveDir = f.dir.mkdir("out");
    const RunOutcome second = runGeneration(app, f.host, request);
    EXPECT_EQ(second.end, RunEnd::CannotSucceed);
    EXPECT_EQ(second.reason, kLentText);
    ASSERT_EQ(f.host.reports().size(), 1u);
    EXPECT_EQ(f.host.reports()[0].text, kLentText);
    EXPECT_EQ(RunFixture::names(request.saveDir).size(), 0u);
    EXPECT_EQ(run->dictionary().wordCount(), dictionary->wordCount());

    run.reset();
    EXPECT_FALSE(app.lent());
    EXPECT_EQ(app.dictionary.get(), dictionary);
    EXPECT_EQ(app.route.size(), stops);
    EXPECT_EQ(app.document, document);
    EXPECT_TRUE(app.useSeed(3));
    EXPECT_TRUE(makeAutoRoute(app, f.host));
    EXPECT_NE(RunWorld::lend(app), nullptr);
}

// What the run changed is the AppState's after it: the last crossword's
// letters, the route's visits, the seeded clock, the random sequence.
TEST(RunWorld, WhatTheRunChangedComesBack) {
    RunFixture f;
    RunRequest request;
    request.count = 2;
    request.saveDir = f.dir.mkdir("out");
    request.seed = 7;
    std::string last;
    request.onSaved = [&](const std::string& path) { last = path; };
    long long visitsDuring = 0;
    {
        const std::unique_ptr<RunWorld> run = RunWorld::lend(*f.app);
        ASSERT_EQ(runGeneration(*run, f.host, request).saved, 2);
        for (const Vejstop& stop : run->route().stops()) visitsDuring += stop.visits;
    }
    EXPECT_FALSE(f.app->lent());
    ASSERT_FALSE(last.empty());
    const std::string bytes = f.dir.read("out/" + std::filesystem::path(last).filename().string());
    const std::vector<std::string> rows = TextFile::splitLines(bytes);
    ASSERT_EQ(rows.size(), 7u);
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 6; ++x) {
            const char cell = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x - 1)];
            if (!f.app->document.isClue(x, y)) {
                EXPECT_EQ(f.app->document.letterOf(x, y), cell) << x << "," << y;
            }
        }
    long long visits = 0;
    for (const Vejstop& stop : f.app->route.stops()) visits += stop.visits;
    EXPECT_GT(visits, 0);
    EXPECT_EQ(visits, visitsDuring);
    EXPECT_NE(dynamic_cast<WorkTickClock*>(f.app->clock.get()), nullptr);
    EXPECT_EQ(f.app->counters.savedCount, 2);

    // The random source goes on where the run left it: a second run of the same
    // request through the AppState gives the same crosswords as one run of four.
    RunFixture once;
    RunRequest four = request;
    four.count = 4;
    four.saveDir = once.dir.mkdir("out");
    four.onSaved = nullptr;
    runGeneration(*once.app, once.host, four);
    RunRequest more = request;
    more.seed.reset();
    more.saveDir = f.dir.mkdir("more");
    more.onSaved = nullptr;
    ASSERT_EQ(runGeneration(*f.app, f.host, more).saved, 2);
    const std::vector<std::string> all = RunFixture::names(four.saveDir);
    ASSERT_EQ(all.size(), 4u);
    const std::vector<std::string> firstTwo = RunFixture::names(request.saveDir);
    const std::vector<std::string> nextTwo = RunFixture::names(more.saveDir);
    ASSERT_EQ(firstTwo.size() + nextTwo.size(), 4u);
    std::vector<std::string> split;
    for (const std::string& n : firstTwo) split.push_back(f.dir.read("out/" + n));
    for (const std::string& n : nextTwo) split.push_back(f.dir.read("more/" + n));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(split[i], once.dir.read("out/" + all[i])) << i;
}

}  // namespace
}  // namespace bv
