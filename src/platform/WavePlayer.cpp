#include "platform/WavePlayer.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// One sound effect for the whole program: sounds outlive the window that
// started them, and one sound plays at a time.
class SoundEffectPlayer final : public WavePlayer {
public:
    void play(const QString& path) override
    {
        // The effect belongs to the application and goes with it.
        if (!m_effect)
            m_effect = new QSoundEffect(QCoreApplication::instance());
        m_effect->stop();
        // The file is read anew for each cue; a missing one is silence.
        if (!QFileInfo(path).isFile())
            return;
        const QUrl url = QUrl::fromLocalFile(path);
        if (m_effect->source() != url)
            m_effect->setSource(url);
        m_effect->play();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

}  // namespace

WavePlayer& wavePlayer()
{
    return seamOf<WavePlayer, SoundEffectPlayer>().get();
}

void installWavePlayer(WavePlayer* standIn)
{
    seamOf<WavePlayer, SoundEffectPlayer>().install(standIn);
}
