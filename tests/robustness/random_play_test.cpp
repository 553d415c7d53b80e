/*
 * Plays seeded random sequences one after another and turns each broken promise that
 * RandomPlay::run returns into a test failure naming its seed. The environment is read first; then
 * a message handler counts what Qt says while the loop runs, and the coverage of the sequences is
 * summed into the totals printed at the end. Each seed gets its own RandomPlay, so that a failing
 * one can be replayed alone.
 */
#include "robustness/RandomPlay.h"
#include "support/GameTest.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

// Long random sequences of play, each from its own seed.  The environment
// chooses which:
//   TALPI_RANDOM_SEED=N      only sequence N, every event printed
//   TALPI_RANDOM_FIRST=N     the first seed of a run (default 1)
//   TALPI_RANDOM_COUNT=N     how many sequences (default 200)
//   TALPI_RANDOM_EVENTS=A-B  events per sequence (default 50-200)
namespace {

// Unset and malformed variables both fail the conversion and give the fallback.
long long envNumber(const char* name, long long fallback)
{
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// What Qt said meanwhile: a warning is no failure of the game, but it is
// shown with the summary.
std::map<std::string, int> s_messages;
QtMessageHandler s_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    ++s_messages[text.toStdString()];
    // Qt aborts once the handler returns from a fatal message, so the summary would never be
    // printed; passing the text on gets it out first.
    if (type == QtFatalMsg && s_previousHandler)
        s_previousHandler(type, context, text);
}

}  // namespace

TEST(RandomPlay, LongRandomSequencesKeepEveryPromise)
{
    // Setting the single seed also makes the run ignore the first seed and the count, and turns on
    // the printing of events.
    const bool single = qEnvironmentVariableIsSet("TALPI_RANDOM_SEED");
    const long long first = single ? envNumber("TALPI_RANDOM_SEED", 1) : envNumber("TALPI_RANDOM_FIRST", 1);
    const long long count = single ? 1 : envNumber("TALPI_RANDOM_COUNT", 200);
    int minEvents = 50;
    int maxEvents = 200;
    const QString events = qEnvironmentVariable("TALPI_RANDOM_EVENTS");
    // Only a text with exactly one dash is taken, so "80" alone leaves 50 to 200. The upper bound
    // is raised to the lower one where needed: "80-20" gives 80 to 80.
    if (const QStringList range = events.split('-'); range.size() == 2) {
        minEvents = range[0].toInt();
        maxEvents = std::max(minEvents, range[1].toInt());
    }

    s_previousHandler = qInstallMessageHandler(recordMessage);
    QElapsedTimer clock;
    clock.start();
    std::vector<long long> failed;
    long long totalEvents = 0;
    int levels[6] = {};
    int endScreens = 0, timeOuts = 0, restarts = 0, terminations = 0, lastWindows = 0, notes = 0, solutions = 0,
        abouts = 0;
    for (long long seed = first; seed < first + count; ++seed) {
        RandomPlay::Options options;
        options.seed = static_cast<std::uint64_t>(seed);
        options.minEvents = minEvents;
        options.maxEvents = maxEvents;
        options.verbose = single;
        RandomPlay play(options);
        if (const std::optional<std::string> failure = play.run()) {
            failed.push_back(seed);
            // ADD_FAILURE does not leave the test, so later seeds still run until five have
            // failed.
            ADD_FAILURE() << *failure << "  rerun it alone with TALPI_RANDOM_SEED=" << seed;
            if (failed.size() >= 5)
                break;
        }
        const RandomPlay::Coverage& c = play.coverage();
        totalEvents += c.events;
        // Level 0 stands for no level reached, hence six slots for five levels; a value outside 0
        // to 5 would write past the array.
        ++levels[c.highestLevel];
        // Each flag adds 0 or 1, so these totals count sequences, not how often the thing happened
        // within one.
        endScreens += c.endScreen;
        timeOuts += c.timeOut;
        restarts += c.restarted;
        terminations += c.terminated;
        lastWindows += c.lastWindowGone;
        notes += c.messageWindow;
        solutions += c.solutions;
        abouts += c.about;
    }
    qInstallMessageHandler(s_previousHandler);

    std::printf("random play: seeds %lld to %lld, %lld events in %.1f s\n", first, first + count - 1, totalEvents,
                static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("  furthest level reached: none %d, 1: %d, 2: %d, 3: %d, 4: %d, 5: %d; end screen %d\n", levels[0],
                levels[1], levels[2], levels[3], levels[4], levels[5], endScreens);
    std::printf("  time-outs %d (restarted %d); ended by terminate %d, by the last window %d\n", timeOuts, restarts,
                terminations, lastWindows);
    std::printf("  message window %d, solutions %d, about %d\n", notes, solutions, abouts);
    for (const auto& [text, times] : s_messages)
        std::printf("  Qt said %d times: %s\n", times, text.c_str());
    if (!failed.empty()) {
        std::printf("failing seeds:");
        for (long long seed : failed)
            std::printf(" %lld", seed);
        std::printf("\n");
    }
    std::fflush(stdout);
}
