#include "levels/LevelFixture.h"
#include "platform/PictureBox.h"
#include "platform/WavePlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <vector>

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

    // Records the null sink's monitor while `action` runs, into `file`.
    static bool record(const QString& file, const std::function<void()>& action)
    {
        QProcess recorder;
        recorder.start(QStringLiteral("parecord"), {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                                    QStringLiteral("--latency-msec=20"),
                                                    QStringLiteral("--file-format=wav"), file});
        if (!recorder.waitForStarted(3000))
            return false;
        // The recorder takes a moment to reach the server: wait until the
        // sink's sound (silence so far) flows into the file.
        QElapsedTimer waiting;
        waiting.start();
        while (QFileInfo(file).size() < 16384 && waiting.elapsed() < 5000)
            QTest::qWait(20);
        QTest::qWait(100);
        action();
        QTest::qWait(800);
        recorder.terminate();
        return recorder.waitForFinished(3000);
    }

    // The recording as 1 kHz mono samples, each the peak of its millisecond
    // (0 to 1).
    static std::vector<double> envelope(const QString& file)
    {
        QProcess sox;
        sox.start(QStringLiteral("sox"), {file, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                                          QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"),
                                          QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"),
                                          QStringLiteral("8000"), QStringLiteral("-")});
        sox.waitForFinished(5000);
        const QByteArray raw = sox.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
        const auto count = static_cast<std::size_t>(raw.size()) / sizeof(qint16);
        std::vector<double> peaks(count / 8, 0.0);
        for (std::size_t i = 0; i < peaks.size() * 8; ++i)
            peaks[i / 8] = std::max(peaks[i / 8], std::abs(samples[i]) / 32768.0);
        return peaks;
    }

    // Records the null sink's monitor while `action` runs, and returns the
    // recording's peak amplitude (0 to 1).
    static double peakWhile(const std::function<void()>& action)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("monitor.wav"));
        if (!record(file, action))
            return -1;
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

TEST_F(RealSoundTest, OneCueAgainAndAgainIsHeardEveryTime)
{
    frmLevel& screen = openLevel(1);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("monitor.wav"));
    constexpr int Cues = 8;
    constexpr int Gap = 700;  // ms, well past the miss sound's end
    ASSERT_TRUE(record(file, [&] {
        for (int i = 0; i < Cues; ++i) {
            clickAt(screen.PicRight, QPoint(2, 2));  // a miss
            QTest::qWait(Gap);
        }
    }));
    const std::vector<double> peaks = envelope(file);
    // Each cue sounds within its own gap: count the separate bursts.
    int bursts = 0;
    int quietFor = Gap;
    for (std::size_t ms = 0; ms < peaks.size(); ++ms) {
        if (peaks[ms] > 0.05) {
            if (quietFor > 100)
                ++bursts;
            quietFor = 0;
        } else {
            ++quietFor;
        }
    }
    EXPECT_EQ(bursts, Cues) << "every repeated cue is heard";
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
