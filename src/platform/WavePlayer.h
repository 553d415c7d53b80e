#pragma once

#include <QString>

// Wave playback in the background: play() returns at once, a new sound
// stops one still playing and takes its place, and a file that is missing
// or cannot be played gives silence with no message.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void play(const QString& path) = 0;
};

WavePlayer& wavePlayer();
void installWavePlayer(WavePlayer* standIn);
