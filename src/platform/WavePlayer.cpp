#include "platform/WavePlayer.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// One sound at a time, for the whole program: sounds outlive the window
// that started them.  Every cue gets a sound effect of its own, and the one
// before is stopped and let go.  One effect played again and again does not
// last: on PulseAudio, Qt 6.4's audio output asks each new stream for the
// buffer the stream before was given, which the server grants a quarter
// smaller every time, until about the fifth cue of one file in a row is
// silent or sounds seconds late.
class SoundEffectPlayer final : public WavePlayer {
public:
    void play(const QString& path) override
    {
        if (m_effect) {
            m_effect->stop();
            delete m_effect;
        }
        // The file is read anew for each cue; a missing one is silence.
        if (!QFileInfo(path).isFile())
            return;
        // The effect belongs to the application and goes with it.
        m_effect = new QSoundEffect(QCoreApplication::instance());
        m_effect->setSource(QUrl::fromLocalFile(path));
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
