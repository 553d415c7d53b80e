#pragma once

#include <QString>

// Plays a wave file in the background and returns at once; a new cue stops
// one still playing.  A missing file gives silence.
void PlayWave(const QString& path);

// The three cues, appended to the program's folder.
inline constexpr const char* FindCue = "/X/true.wav";
inline constexpr const char* MissCue = "/X/false.wav";
inline constexpr const char* LevelCompleteCue = "/X/clap.wav";
