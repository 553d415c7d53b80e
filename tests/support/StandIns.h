#pragma once

#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "platform/WavePlayer.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Stand-ins for every outside effect: they record what the program asked
// for and answer boxes from a script, so that no test waits on a person,
// a sound device or the desktop.

struct ShownBox {
    QString text;
    BoxButtons buttons;
    BoxIcon icon;
    QString title;
};

class ScriptedBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title) override;

    std::vector<ShownBox> shown;
    // The next answers; with none left a Yes/No box answers Yes, an OK box OK.
    std::deque<BoxAnswer> answers;
    // Runs while a box is open, before it is answered: what the program does
    // meanwhile (other timers, say) can be driven from here.
    std::function<void(const ShownBox&)> whileOpen;
};

class RecordingTermination final : public Termination {
public:
    void terminate() override { ++terminated; }
    void lastWindowGone() override { ++lastWindowGoneCount; }

    int terminated = 0;
    int lastWindowGoneCount = 0;
};

class RecordingWavePlayer final : public WavePlayer {
public:
    void play(const QString& path) override { played.push_back(path); }
    std::vector<QString> played;
};

struct ShellCall {
    std::optional<QString> verb;
    QString file;
    std::optional<QString> parameters;
    std::optional<QString> directory;
    int showCommand;
};

class RecordingShell final : public Shell {
public:
    int execute(const std::optional<QString>& verb, const QString& file, const std::optional<QString>& parameters,
                const std::optional<QString>& directory, int showCommand) override;

    std::vector<ShellCall> calls;
    int result = 42;
};

class ScriptedRandom final : public RandomSource {
public:
    float next() override;
    std::deque<float> values;  // with none left, 0.5
};

class FixedScreen final : public Screen {
public:
    QSize pixels() override { return size; }
    QSize size{1024, 768};
};

struct StandIns {
    ScriptedBoxes boxes;
    RecordingTermination termination;
    RecordingWavePlayer waves;
    RecordingShell shell;
    ScriptedRandom random;
    FixedScreen screen;

    void install();
    void reset();  // fresh records and scripts, still installed
};

StandIns& standIns();
