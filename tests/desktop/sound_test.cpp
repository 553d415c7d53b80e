#include "levels/LevelFixture.h"
#include "platform/WavePlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// These tests play through the real sound server: they run inside the
// private desktop, whose only sink is a null sink that can be recorded.
namespace {

class RealSoundTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        installWavePlayer(nullptr);
    }
    void TearDown() override
    {
        LevelTest::TearDown();
        installWavePlayer(&fakes().waves);
    }

    // Records the null sink's monitor while `action` runs, and returns the
    // recording's peak amplitude (0 to 1).
    static double peakWhile(const std::function<void()>& action)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("monitor.wav"));
        QProcess recorder;
        recorder.start(QStringLiteral("parecord"), {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                                    QStringLiteral("--latency-msec=20"),
                                                    QStringLiteral("--file-format=wav"), file});
        if (!recorder.waitForStarted(3000))
            return -1;
        QTest::qWait(400);
        action();
        QTest::qWait(800);
        recorder.terminate();
        recorder.waitForFinished(3000);

        QProcess sox;
        sox.start(QStringLiteral("sox"), {file, QStringLiteral("-n"), QStringLiteral("stat")});
        sox.waitForFinished(5000);
        const QString report = QString::fromLocal8Bit(sox.readAllStandardError());
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Maximum amplitude:\\s*([0-9.]+)")).match(report);
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }
};

}  // namespace

TEST_F(RealSoundTest, AFindIsHeardOnTheSoundServer)
{
    frmLevel& screen = openLevel(1);
    const double silence = peakWhile([] {});
    ASSERT_GE(silence, 0) << "the null sink's monitor could not be recorded";
    EXPECT_EQ(silence, 0.0) << "nothing plays before the find";

    const double peak = peakWhile([&] { clickHotSpot(screen, 0); });
    EXPECT_GT(peak, 0.05) << "the find's sound";
    EXPECT_EQ(screen.Missing, 4);
}

TEST_F(RealSoundTest, AMissingSoundIsSilenceWithoutAWait)
{
    QElapsedTimer clock;
    clock.start();
    const double peak = peakWhile([] {
        QElapsedTimer call;
        call.start();
        wavePlayer().play(QDir::tempPath() + QStringLiteral("/no such folder/X/true.wav"));
        EXPECT_LT(call.elapsed(), 50) << "the game never waits on the sound system";
    });
    EXPECT_EQ(peak, 0.0);
}
