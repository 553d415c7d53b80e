#pragma once

#include "platform/Form.h"

#include <cstdint>

class GameTimer;
class Label;
class Line;
class PictureBox;
class QPushButton;

// The maker's web page and mail address, opened by the about window's links.
inline constexpr char WebAddress[] = "http://www.example.org/talpinerco";
inline constexpr char MailAddress[] = "lucernova@example.org";

// One colour component from a uniform draw in [0, 1): the draw times 255,
// rounded to the nearest integer, halves to the even neighbour.
std::int16_t ColourComponent(float draw);

// The about window: the title in changing colours, the icon, the maker's
// photo and the web and mail links.
class frmAbout : public Form {
    Q_OBJECT

public:
    frmAbout();

    // The handlers, as the toolkit calls them.
    void Timer1_Timer();
    void Label3_Click();
    void Label3_MouseMove();
    void Picture2_MouseMove();
    void Label6_Click();
    void Command1_Click();

    // Controls of the layout.
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture3 = nullptr;
    Label* Label1 = nullptr;
    Line* Line1 = nullptr;
    Label* Label4 = nullptr;
    Label* Label6 = nullptr;
    Label* Label5 = nullptr;
    PictureBox* Picture2 = nullptr;
    Label* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    GameTimer* Timer1 = nullptr;

protected:
    void Form_Load() override;
};

// The "Autore" command of the main window's menu: shows the about window.
void AutoreCommand();
