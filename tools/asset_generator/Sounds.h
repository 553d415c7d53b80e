#pragma once

#include <QByteArray>

// The three cues, as 16-bit PCM mono wave files at SoundRate samples a
// second.  The same bytes every time: the noise comes from fixed seeds.
constexpr int SoundRate = 22050;

QByteArray findSound();      // a detail found: a short bright chime
QByteArray missSound();      // a miss: a short low buzz
QByteArray applauseSound();  // a level completed: a round of applause
