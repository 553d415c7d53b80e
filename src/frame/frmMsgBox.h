#pragma once

#include "platform/Form.h"

class Label;
class Line;
class PictureBox;

// The note shown over a level when the player clicks the unaltered photo.
// Modal and borderless; only its "Cliccami per uscire..." label closes it.
class frmMsgBox : public Form {
    Q_OBJECT

public:
    frmMsgBox();

    // The handlers, as the toolkit calls them.
    void Label3_Click();
    void Label3_MouseMove();
    void Picture2_MouseMove();

    // Controls of the layout.
    Label* Label1 = nullptr;
    PictureBox* Picture1 = nullptr;
    Line* Line1 = nullptr;
    Label* Label2 = nullptr;
    PictureBox* Picture2 = nullptr;
    Label* Label3 = nullptr;
};
