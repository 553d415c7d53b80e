#pragma once

#include "platform/MessageBoxes.h"
#include "support/StandIns.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

class Form;
class QEventLoop;
class QWidget;
class frmLevel;
class frmMDIMain;

// One seeded stream of what a player and the clock can do to the game,
// from the splash on: clicks, pointer moves, timer ticks, function keys,
// menu commands, close requests and answers to boxes.  After every event
// it checks what the game promises.  The stream runs from the event loop,
// so that it goes on inside every modal wait the game enters (the message
// window, the end screen, a box of the stand-in), and each modal wait gets
// closed before the sequence ends.
class RandomPlay {
public:
    struct Options {
        std::uint64_t seed = 1;
        int minEvents = 50;
        int maxEvents = 200;
        bool verbose = false;  // every event on the standard error
    };

    // What one sequence went through, for the coverage summary.
    struct Coverage {
        int events = 0;
        int highestLevel = 0;
        bool endScreen = false;
        bool timeOut = false;
        bool restarted = false;
        bool terminated = false;
        bool lastWindowGone = false;
        bool messageWindow = false;
        bool solutions = false;
        bool about = false;
    };

    explicit RandomPlay(const Options& options);
    ~RandomPlay();

    // Plays one sequence on a fresh program and resets the program after it.
    // Returns the first broken promise, if any.
    std::optional<std::string> run();
    const Coverage& coverage() const { return m_coverage; }

private:
    enum class Kind {
        LevelClick,
        WindowClick,
        Move,
        Tick,
        TickBurst,
        Key,
        StrayKey,
        Menu,
        Close,
        Activate,
        Count
    };

    struct OpenBox {
        ShownBox box;
        int loopLevel;
        QEventLoop* loop;
        std::optional<BoxAnswer> answer;
    };

    // What the checks know of the level screen being played.
    struct LevelModel {
        QPointer<frmLevel> screen;
        int colourTicks = 0;  // Ticks when the last tick set the slide's colour
        int widthTicks = 0;   // Ticks when the last tick drew the slide
        bool shown = false;   // the slide has been drawn by a tick
        bool missRed = false; // a costly miss since the last tick
    };

    // The event loop's driving.
    void schedule();
    void step();
    void randomEvent();
    void windDown();
    void boxOpened(const ShownBox& box);

    // Events.
    void levelClick();
    void windowClick();
    void pointerMove();
    void tick(int count);
    void tickDone(const QPointer<frmLevel>& level, bool ran, const std::array<std::int16_t, 5>& found,
                  std::int16_t ticks, bool allFound, bool nested);
    void levelClickAt(frmMDIMain& main, frmLevel& screen, QPoint p);
    void functionKey();
    void strayKey();
    void menuCommand();
    void closeRequest();
    void activateWindow();
    void answerBox(OpenBox& box, bool unwinding);
    void clickIn(QWidget* window, QPoint point, const QString& what);

    // Where the stream stands.
    int loopLevel() const;
    // What the player can reach now: the base (no modal wait), the box or
    // the modal window whose wait the step runs in, or a wait on its way out.
    enum class Context { Base, Box, ModalWindow, Exiting };
    Context context();
    QWidget* activeModal() const;
    std::vector<QWidget*> shownWindows() const;
    QPoint randomPointIn(QWidget* window);
    QPoint randomPointOn(QWidget* window, QWidget* control, int slack);

    // Checks.
    void check();
    void checkLevel(frmLevel& screen);
    void checkBox(const ShownBox& box);
    void fail(const std::string& what);
    void note(const QString& event);
    void noteOutcome(const QString& outcome) { note(QStringLiteral("  -> ") + outcome); }

    int randomInt(int low, int high);  // inclusive
    bool chance(double p);

    Options m_options;
    std::mt19937_64 m_rng;
    std::array<double, static_cast<int>(Kind::Count)> m_weights{};
    double m_skill = 0;  // how often a click aims at a detail not found yet
    int m_budget = 0;
    int m_events = 0;
    int m_idle = 0;
    bool m_finished = false;
    QEventLoop* m_outer = nullptr;
    QObject* m_context = nullptr;  // the steps posted for this sequence
    int m_steps = 0;                // steps run, nested ones included
    std::vector<int> m_running;  // loop levels of the steps under way
    std::vector<OpenBox*> m_boxes;
    std::optional<std::string> m_failure;
    std::deque<QString> m_log;
    Coverage m_coverage;

    // The program's end and the events that may bring it.
    bool m_ended = false;
    bool m_reset = false;
    int m_allowedTerminations = 0;
    bool m_endExpectedNow = false;
    bool m_mainClosedByPlayer = false;
    bool m_endScreenClicked = false;
    int m_noWindowSince = -1;  // the step since which no window is loaded

    // Windows seen.
    std::array<QPointer<frmLevel>, 6> m_levelLoaded;
    std::array<bool, 6> m_levelSeen{};
    LevelModel m_level;
    std::size_t m_boxesSeen = 0;
    std::size_t m_soundsSeen = 0;
    std::size_t m_shellCallsSeen = 0;
};
