#pragma once

#include "platform/Form.h"

class Label;
class PictureBox;

// The end screen after the fifth level.  A click on its photo lets go of
// every other window and closes it, which ends the game once no window is
// left.
class frmCongratulazioni : public Form {
    Q_OBJECT

public:
    frmCongratulazioni();

    // The handlers, as the toolkit calls them.
    void Picture1_Click();

    // Controls of the layout.
    PictureBox* Picture1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
};
