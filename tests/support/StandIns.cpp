#include "support/StandIns.h"

BoxAnswer ScriptedBoxes::show(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title)
{
    shown.push_back({text, buttons, icon, title});
    // A copy: a box opened from the hook adds to `shown`.
    const ShownBox box = shown.back();
    if (whileOpen)
        whileOpen(box);
    // The script is read only after the hook returns, so the hook can still queue the answer to
    // its own box. A box opened inside the hook takes its answer first.
    BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::OK;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

int RecordingShell::execute(const std::optional<QString>& verb, const QString& file,
                            const std::optional<QString>& parameters, const std::optional<QString>& directory,
                            int showCommand)
{
    calls.push_back({verb, file, parameters, directory, showCommand});
    return result;
}

float ScriptedRandom::next()
{
    if (values.empty())
        return 0.5f;
    const float value = values.front();
    values.pop_front();
    return value;
}

void StandIns::install()
{
    installMessageBoxes(&boxes);
    installTermination(&termination);
    installWavePlayer(&waves);
    installShell(&shell);
    installRandomSource(&random);
    installScreen(&screen);
}

void StandIns::reset()
{
    boxes = ScriptedBoxes();
    termination = RecordingTermination();
    waves = RecordingWavePlayer();
    shell = RecordingShell();
    random = ScriptedRandom();
    screen = FixedScreen();
    install();
}

// Built on the first call and kept until the program exits, so the installed pointers outlive
// every test.
StandIns& standIns()
{
    static StandIns s;
    return s;
}
