#pragma once

#include "platform/Form.h"

#include <array>
#include <cstdint>

class GameTimer;
class Label;
class PictureBox;
class QPushButton;
class Shape;

// The solutions window: the five level photos with their altered details
// circled.  It closes by itself after four seconds, on its button or on a
// click on its background; every close marks the solutions as seen.
class frmHelp : public Form {
    Q_OBJECT

public:
    frmHelp();

    // The handlers, as the toolkit calls them.
    void Timer1_Timer();
    void Command1_Click();
    void Form_Click();

    // Controls of the layout.
    std::array<PictureBox*, 5> Thumbnails{};  // Picture1 to Picture5
    std::array<std::array<Shape*, 5>, 5> Circles{};  // per thumbnail, over hot spots 1 to 5
    Label* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    Label* Label1 = nullptr;
    GameTimer* Timer1 = nullptr;

protected:
    void Form_Load() override;

private:
    std::int16_t Countdown = 0;
};

// The Help command of the main window's menu (F1): opens the solutions
// window, or refuses once they have been seen.
void HelpCommand();
