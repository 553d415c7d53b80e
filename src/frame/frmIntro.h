#pragma once

#include "platform/Form.h"

#include <cstdint>

class GameTimer;
class Label;
class PictureBox;
class QGroupBox;

// The start-up splash: the splash photo, the legend of the function keys
// and a countdown from -15.  The game opens when the count turns positive
// or at once when the player clicks the play label.
class frmIntro : public Form {
    Q_OBJECT

public:
    frmIntro();

    // The handlers, as the toolkit calls them.
    void Timer1_Timer();
    void Label5_Click();

    // Controls of the layout.
    PictureBox* Picture1 = nullptr;
    GameTimer* Timer1 = nullptr;
    Label* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;

protected:
    void Form_Load() override;

private:
    void StartGame();

    std::int16_t Countdown = 0;
};
