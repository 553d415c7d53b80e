/*
 * Builds the about window in its constructor and answers its mouse, button and timer events. The
 * web link is a label nested in a picture box, and the two work as a pair: movement over the label
 * turns the link red and underlined, movement over the box around it turns it back. The link's
 * text is filled in at load, and a click opens whatever text the label then holds. A timer
 * recolours the title from three random draws a tick.
 */
#include "frame/frmAbout.h"

#include "frame/EMail.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/PictureNames.h"
#include "platform/Pictures.h"
#include "platform/RandomSource.h"
#include "platform/Shape.h"
#include "platform/Shell.h"
#include "platform/WindowCommands.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QPushButton>
#include <cmath>

// The leading :: inside the lambda is needed: the initialiser is looked up within namespace forms,
// where the plain name means this instance and not the class.
Instance<::frmAbout> forms::frmAbout{[] { return new ::frmAbout; }};

// A draw of 0.5 gives 127.5 and so 128. Draws below 0.5/255 give 0 and those above 254.5/255 give
// 255, so the two end values come up about half as often as the others, and a draw below 1 never
// leaves the range of a colour byte.
std::int16_t ColourComponent(float draw)
{
    // Under the default rounding mode nearbyint rounds halves to even.
    return static_cast<std::int16_t>(std::nearbyint(draw * 255.0f));
}

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    // A fixed border and a title bar with only the close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowCommands(MoveCommand | CloseCommand);
    setWindowTitle(QStringLiteral(":: - TaLPiNeRCo v1.0"));
    setWindowIcon(AppIcon());
    // Twips at 15 to the pixel: 359 x 206 pixels. The photo's box is 3135 / 15 = 209 pixels high,
    // so its last 3 rows fall outside.
    setFixedSize(px(5385), px(3090));
    setFont(msSansSerif());

    // The 150 x 211 photo in a box that the client area cuts off below.
    Picture1 = new PictureBox(this, 0, 0, 2295, 3135, PictureBox::Border::Sunken3D);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Lucernova"));
    Picture1->setPicture(loadPicture(PictureNames::About));
    Picture1->setFocusPolicy(Qt::StrongFocus);

    Picture3 = new PictureBox(this, 2400, 120, 480, 480);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setAccessibleName(QStringLiteral("TaLPiNeRCo"));
    Picture3->setPicture(AppIconPicture());
    Picture3->setFocusPolicy(Qt::StrongFocus);

    Label1 = layoutLabel(this, "Label1", {3000, 240, 2085, 285}, QStringLiteral("TaLPiNeRCo v1.0"), tahoma(12.0f),
                         Qt::AlignLeft, {.autoSize = true});

    Line1 = new Line(this, 2400, 720, 5280, 720, 3, SysColours::WindowText);
    Line1->setObjectName(QStringLiteral("Line1"));

    const LabelLook text{.wordWrap = true};
    Label4 = layoutLabel(this, "Label4", {2400, 960, 2895, 495},
                         QStringLiteral("Per maggiori informazioni potete contattarmi ai seguenti  links:"),
                         tahoma(8.25f, false), Qt::AlignHCenter, text);

    Label6 = layoutLabel(this, "Label6", {2280, 1560, 3135, 255}, QString::fromLatin1(MailAddress), tahoma(8.25f),
                         Qt::AlignHCenter, text);
    Label6->setCursor(HandCursor());
    connect(Label6, &Label::clicked, this, handler([this] { Label6_Click(); }));

    Label5 = layoutLabel(this, "Label5", {2295, 1920, 3135, 255},
                         QStringLiteral("Cliccate al link per accedere al mio sito!"), tahoma(8.25f, false),
                         Qt::AlignHCenter, text);
    Label5->setForeColour(Rgb(192, 0, 192));

    Picture2 = new PictureBox(this, 2280, 2160, 3135, 495);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFocusPolicy(Qt::StrongFocus);
    connect(Picture2, &PictureBox::mouseMoved, this, handler([this] { Picture2_MouseMove(); }));

    // The link spans the box's width but is 17 of its 33 pixels high, which leaves a strip of
    // about 8 pixels above and below. The box gets its own mouse moves there, and they are what
    // ends the highlight. The caption stays empty until Form_Load.
    Label3 = layoutLabel(Picture2->inside(), "Label3", {0, 120, 3135, 255}, QString(), msSansSerif(), Qt::AlignHCenter,
                         text);
    Label3->setCursor(HandCursor());
    connect(Label3, &Label::mouseMoved, this, handler([this] { Label3_MouseMove(); }));
    connect(Label3, &Label::clicked, this, handler([this] { Label3_Click(); }));

    Command1 = new QPushButton(QStringLiteral("Chiudimi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(pxRect(2760, 2640, 2295, 375));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));

    // Each call puts its second control right after its first, so the calls must run from the
    // front of the chain to the back: photo, button, link box, icon.
    setTabOrder(Picture1, Command1);
    setTabOrder(Command1, Picture2);
    setTabOrder(Picture2, Picture3);
    Picture1->setFocus();

    Timer1 = new GameTimer(this, 100, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setHandler(handler([this] { Timer1_Timer(); }));
}

void frmAbout::Form_Load()
{
    CenterForm(*this);
    Label3->setCaption(QString::fromLatin1(WebAddress));
}

void frmAbout::Timer1_Timer()
{
    // Three draws, red first.
    const float red = Rnd();
    // Each draw has its own statement because C++ leaves the order of evaluating function
    // arguments open. Drawn inside the Rgb call, the same random sequence could give other
    // colours.
    const float green = Rnd();
    const float blue = Rnd();
    Label1->setForeColour(Rgb(ColourComponent(red), ColourComponent(green), ColourComponent(blue)));
}

void frmAbout::Label3_Click()
{
    // Reads the address back from the label, so the page opened is the one on show.
    OpenDocument(Label3->caption());
}

void frmAbout::Label3_MouseMove()
{
    Label3->setForeColour(Colours::Red);
    Label3->setUnderline(true);
}

// Undoes Label3_MouseMove. The highlight has no timer or leave event here, so it lasts until the
// pointer moves over the box itself.
void frmAbout::Picture2_MouseMove()
{
    Label3->setForeColour(SysColours::MenuText);
    Label3->setUnderline(false);
}

void frmAbout::Label6_Click()
{
    ShellOpen(QStringLiteral("mailto:") + QString::fromLatin1(MailAddress), QStringLiteral("Open"), std::nullopt,
              std::nullopt, SW_HIDE);
}

void frmAbout::Command1_Click()
{
    Unload();
}

void AutoreCommand()
{
    forms::frmAbout->Show();
}
