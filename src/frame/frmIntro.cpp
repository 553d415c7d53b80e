#include "frame/frmIntro.h"

#include "frame/frmMDIMain.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/PictureNames.h"
#include "platform/Pictures.h"
#include "platform/WindowLists.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QGroupBox>
#include <QPainter>

Instance<::frmIntro> forms::frmIntro{[] { return new ::frmIntro; }};

namespace {

// A frame in the classic look: an etched rectangle whose top line the
// caption interrupts, near its left end.
class CaptionFrame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect box = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(systemColour(16));  // button shadow
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(systemColour(20));  // button highlight
        painter.drawRect(box.adjusted(1, 1, 0, 0));
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

}  // namespace

frmIntro::frmIntro()
{
    setObjectName(QStringLiteral("frmIntro"));
    // No border, no title bar and no icon; a splash screen of the window
    // manager's, kept out of the task bar, the window list and the window
    // switcher.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowIcon(NoIcon());
    KeepOutOfWindowLists(this);
    // Never shown on the screen, but read out by screen readers.
    setWindowTitle(QStringLiteral(":: - TaLPiNeRCo v1.0"));
    // It has no close button: a close request of the window manager's is
    // ignored, and the splash goes only by opening the game.
    setPlayerCanClose(false);
    resize(px(4545), px(6420));
    setBackgroundColour(this, SysColours::ButtonText);
    setTextColour(this, SysColours::HighlightText);

    // The box is the 302 x 299 photo plus its flat one-pixel border, so its
    // right border lies one pixel outside the window.
    Picture1 = new PictureBox(this, 0, 0, 4560, 4515, PictureBox::Border::FlatSingle);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColour(SysColours::WindowFrame);
    Picture1->setPicture(loadPicture(PictureNames::Splash));

    Timer1 = new GameTimer(this, 1000, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setHandler(handler([this] { Timer1_Timer(); }));

    Label1 = layoutLabel(Picture1->inside(), "Label1", {4080, 4305, 285, 195}, QStringLiteral("-15"), tahoma(8.25f),
                         Qt::AlignLeft,
                         {.back = SysColours::MenuText, .fore = SysColours::HighlightText, .autoSize = true});

    Frame1 = new CaptionFrame(QStringLiteral("CoMaNDi PeR iL GioCo"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(pxRect(120, 4560, 4335, 1455));
    Frame1->setFont(tahoma(9.75f));
    setBackgroundColour(Frame1, SysColours::MenuText);
    setTextColour(Frame1, SysColours::HighlightText);

    // The legend lines and the play label: highlight text on button text.
    const LabelLook legend{.back = SysColours::ButtonText, .fore = SysColours::HighlightText};
    Label2 = layoutLabel(Frame1, "Label2", {120, 360, 4095, 255}, QStringLiteral("F1 - PeR ViSuaLiZZaRe La SoLuZioNe"),
                         tahoma(9.75f), Qt::AlignHCenter, legend);
    Label3 = layoutLabel(Frame1, "Label3", {120, 720, 4095, 255}, QStringLiteral("F7- PeR RiaTTiVaRe La MuSiCa"),
                         tahoma(9.75f), Qt::AlignHCenter, legend);
    Label4 = layoutLabel(Frame1, "Label4", {120, 1080, 4095, 255}, QStringLiteral("F12 - PeR uSCiRe DaL GioCo"),
                         tahoma(9.75f), Qt::AlignHCenter, legend);
    Label5 = layoutLabel(this, "Label5", {240, 6120, 4095, 255},
                         QStringLiteral("CLiCCaMi Qui CoN iL MouSe PeR GioCaRe..."), tahoma(9.75f), Qt::AlignLeft, legend);
    // Nothing stands to its right: where the face is wider than the layout
    // assumed, the label grows to show its whole text.
    Label5->widenToText();
    Label5->setCursor(HandCursor());
    connect(Label5, &Label::clicked, this, handler([this] { Label5_Click(); }));
}

void frmIntro::Form_Load()
{
    CenterForm(*forms::frmIntro);
    Countdown = -15;
    Timer1->setEnabled(true);
}

void frmIntro::Timer1_Timer()
{
    Countdown = static_cast<std::int16_t>(Countdown + 1);
    Label1->setCaption(QString::number(Countdown));
    if (Countdown > 0)
        StartGame();
}

void frmIntro::Label5_Click()
{
    StartGame();
}

void frmIntro::StartGame()
{
    Timer1->setEnabled(false);
    // The main window shows before the splash goes, so the program is
    // never without a window.
    forms::frmMDIMain->Show();
    Unload();
    forms::frmIntro.release();
}
