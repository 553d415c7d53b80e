/*
 * Tests GameTimer against the real clock: ticks during a modal wait, ticks due while the handler
 * still runs, ticks fired by hand and a period set anew. SetUp() switches manual ticks off for
 * these tests, and TearDown() switches them on again.
 */
#include "platform/Form.h"
#include "platform/GameTimer.h"
#include "platform/Instance.h"
#include "platform/MessageBoxes.h"
#include "support/GameTest.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

class PlainForm : public Form {};

Instance<PlainForm> frmPlain{[] { return new PlainForm; }};

// These tests are of real time.
class TimerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        GameTimer::setManualTicks(false);
    }
    void TearDown() override
    {
        GameTimer::setManualTicks(true);
        frmPlain.release();
        GameTest::TearDown();
    }
};

}  // namespace

TEST_F(TimerTest, AModalShowWaitsWhileAnotherTimerKeepsTicking)
{
    int ticks = 0;
    GameTimer other(nullptr, 5, true);
    other.setHandler([&] {
        // Only the third tick unloads the window, so the modal wait ends only if this timer goes
        // on ticking during it.
        if (++ticks == 3)
            frmPlain->Unload();
    });
    bool returned = false;
    bool ranWhileWaiting = false;
    const QObject scope;  // a callback still pending when the test ends is dropped
    QTimer::singleShot(0, &scope, [&] { ranWhileWaiting = !returned && frmPlain.loaded(); });

    frmPlain->ShowModal();
    returned = true;

    EXPECT_TRUE(ranWhileWaiting) << "other events ran while the show waited, before the unload";
    EXPECT_EQ(ticks, 3) << "the show returns on the unload";
    EXPECT_EQ(frmPlain.loaded(), nullptr);
}

TEST_F(TimerTest, ATickThatWaitsIsNotEnteredAgain)
{
    GameTimer timer(nullptr, 2, true);
    int entries = 0;
    int depth = 0;
    int deepest = 0;
    timer.setHandler([&] {
        ++entries;
        deepest = std::max(deepest, ++depth);
        if (entries == 1) {
            // Wait inside the handler as a box would, while time passes.
            QEventLoop wait;
            // The 40 ms wait spans many periods of 2 ms, so a handler entered again would bring
            // depth to 2.
            QTimer::singleShot(40, &wait, &QEventLoop::quit);
            wait.exec();
        }
        --depth;
    });
    QTest::qWait(80);
    EXPECT_EQ(deepest, 1) << "the handler never ran inside itself";
    EXPECT_GE(entries, 2) << "ticks go on once the waiting one has finished";
}

TEST_F(TimerTest, FireDeliversOneTickOnlyWhenEnabledAndNotInsideItsHandler)
{
    GameTimer timer(nullptr, 100000, true);
    int ticks = 0;
    timer.setHandler([&] {
        ++ticks;
        timer.fire();  // a tick due while the handler still runs is dropped
    });
    // The period of 100000 ms keeps real ticks out, so the one counted tick comes from this call.
    timer.fire();
    EXPECT_EQ(ticks, 1);
    timer.setEnabled(false);
    timer.fire();
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, SettingThePeriodStartsTheCountAfresh)
{
    GameTimer timer(nullptr, 60, true);
    QElapsedTimer clock;
    clock.start();
    qint64 firedAt = -1;
    timer.setHandler([&] {
        if (firedAt < 0)
            firedAt = clock.elapsed();
    });
    QTest::qWait(40);
    timer.setInterval(60);  // the count starts again from here
    QTest::qWait(45);
    EXPECT_LT(firedAt, 0) << "no tick 60 ms after the start, once the period was set again at 40 ms";
    QTest::qWait(60);
    // Set again at about 40 ms, the period of 60 ms ends near 100 ms; 95 leaves some slack for the
    // timer's precision.
    EXPECT_GE(firedAt, 95);
}
