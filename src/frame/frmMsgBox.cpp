/*
 * Builds the borderless note and ties its look and its closing to the mouse. The closing label
 * lies inside Picture2, so pointer moves over the label turn its highlight on, and moves over the
 * picture around it turn the highlight off. A click on the label unloads the window, which ends
 * the event loop that ShowModal waits in.
 */
#include "frame/frmMsgBox.h"

#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/Shape.h"
#include "platform/WindowLists.h"
#include "program/Forms.h"

// The initialiser needs ::frmMsgBox because names there are looked up inside forms first, where
// frmMsgBox is this variable, not the class.
Instance<::frmMsgBox> forms::frmMsgBox{[] { return new ::frmMsgBox; }};

frmMsgBox::frmMsgBox()
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // No task-bar button, nor an entry in the window list or the switcher.
    KeepOutOfWindowLists(this);
    // Never shown on the screen, but read out by screen readers.
    setWindowTitle(QStringLiteral(":: - TaLPiNeRCo v1.0"));
    setWindowIcon(AppIcon());
    // Only its label closes it: a close request of the window manager's
    // (Alt+F4) is ignored.
    setPlayerCanClose(false);
    // 251 by 146 pixels, at 15 twips to a pixel.
    resize(px(3765), px(2190));
    setBackgroundColour(this, SysColours::CaptionText);

    // Every part of the note has the window's white background.
    const LabelLook note{.back = SysColours::CaptionText};
    Label1 = layoutLabel(this, "Label1", {360, 240, 2775, 375}, QStringLiteral("TaLPiNeRCo v1.0"), tahoma(15.75f),
                         Qt::AlignLeft, note);

    Picture1 = new PictureBox(this, 3240, 120, 480, 480);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColour(SysColours::CaptionText);
    Picture1->setPicture(AppIconPicture());
    Picture1->setAccessibleName(QStringLiteral("TaLPiNeRCo"));

    Line1 = new Line(this, 0, 720, 3720, 720, 3, SysColours::WindowText);
    Line1->setObjectName(QStringLiteral("Line1"));

    Label2 = layoutLabel(this, "Label2", {120, 840, 3495, 855},
                         QStringLiteral("Questa è la foto originale! I particolari mancanti si trovano "
                                        "cliccando sull'altra foto, quella a destra."),
                         tahoma(9.75f), Qt::AlignHCenter, {.back = SysColours::CaptionText, .wordWrap = true});

    Picture2 = new PictureBox(this, 1680, 1800, 2055, 375);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColour(SysColours::CaptionText);
    connect(Picture2, &PictureBox::mouseMoved, this, handler([this] { Picture2_MouseMove(); }));

    // Placed in Picture2's own coordinates: 240 and 120 twips leave 16 pixels of picture to the
    // left and 8 above, where moves reset the highlight.
    Label3 = layoutLabel(Picture2->inside(), "Label3", {240, 120, 1815, 255}, QStringLiteral("Cliccami per uscire..."),
                         tahoma(8.25f), Qt::AlignRight, note);
    Label3->setCursor(HandCursor());
    connect(Label3, &Label::mouseMoved, this, handler([this] { Label3_MouseMove(); }));
    connect(Label3, &Label::clicked, this, handler([this] { Label3_Click(); }));
}

void frmMsgBox::Label3_Click()
{
    // Unload() does not pass through closeEvent, so setPlayerCanClose(false) does not stop it. The
    // deletion waits for the event loop, so this handler can still return.
    Unload();
}

void frmMsgBox::Label3_MouseMove()
{
    Label3->setForeColour(Colours::Red);
    Label3->setUnderline(true);
}

void frmMsgBox::Picture2_MouseMove()
{
    Label3->setForeColour(SysColours::MenuText);
    Label3->setUnderline(false);
}
