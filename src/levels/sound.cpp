/*
 * Hands the path to the player that wavePlayer() returns.
 */
#include "levels/sound.h"

#include "platform/WavePlayer.h"

void PlayWave(const QString& path)
{
    wavePlayer().play(path);
}
