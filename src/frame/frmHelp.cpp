/*
 * Lays out the solutions window from the SolutionsLayout table and lets it be opened until it has
 * been closed once. HelpCommand checks the global SolutionsSeen before it shows the window.
 * Loading starts a countdown, and the timer, the button and a click on the background each close
 * the window and set that flag. The main window's Form_Load clears it again.
 */
#include "frame/frmHelp.h"

#include "frame/SolutionsLayout.h"
#include "platform/ClickTracker.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/Shape.h"
#include "platform/WindowCommands.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QPushButton>

Instance<::frmHelp> forms::frmHelp{[] { return new ::frmHelp; }};

frmHelp::frmHelp()
{
    setObjectName(QStringLiteral("frmHelp"));
    // A title bar and a sizable border, without system menu or buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowCommands(MoveCommand | ResizeCommand);
    setWindowTitle(QStringLiteral(":: - Help's"));
    setWindowIcon(NoIcon());
    // The window manager's close request would run none of the three handlers that set
    // SolutionsSeen, so it is refused.
    setPlayerCanClose(false);
    resize(px(9495), px(9060));
    setFont(msSansSerif());

    // Levels count from 1 and the arrays from 0, so level 5 lands in Thumbnails[4] and Circles[4].
    for (int level = 1; level <= 5; ++level) {
        const SolutionThumbnail& layout = SolutionsLayout(level);
        auto* box = new PictureBox(this, layout.left, layout.top, layout.width, layout.height,
                                   PictureBox::Border::FlatSingle);
        box->setObjectName(QString::fromLatin1(layout.name));
        box->setAccessibleName(QStringLiteral("Soluzioni del livello %1").arg(level));
        box->setBackColour(SysColours::ActiveBorder);
        box->setForeColour(SysColours::WindowText);
        box->setPicture(loadPicture(layout.picture));
        box->setFocusPolicy(Qt::StrongFocus);
        Thumbnails[static_cast<std::size_t>(level - 1)] = box;
        for (std::size_t spot = 0; spot < layout.circles.size(); ++spot) {
            const SolutionCircle& circle = layout.circles[spot];
            // The circle is a child of the box's inside, so its position counts from within the
            // thumbnail's border and not from the window. The box must therefore exist first.
            auto* shape = new Shape(box->inside(), Shape::Kind::Circle, circle.left, circle.top, SolutionCircleSize,
                                    SolutionCircleSize, SolutionCircleBorderPixels, layout.circleColour);
            shape->setObjectName(QString::fromLatin1(circle.name));
            Circles[static_cast<std::size_t>(level - 1)][spot] = shape;
        }
    }

    Label2 = layoutLabel(this, "Label2", {6480, 5520, 2895, 1815},
                         QStringLiteral("Qui è possibile vedere le soluzioni del gioco! ATTENZIONE: Le soluzioni "
                                        "sono visibili una sola volta! Altrimenti il gioco avrà vita facile! In "
                                        "bocca al lupo! by Lucernova"),
                         tahoma(9.75f), Qt::AlignHCenter, {.wordWrap = true});

    Command1 = new QPushButton(QStringLiteral("CHiuDiMi!"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(pxRect(6960, 7680, 2055, 495));
    Command1->setFont(tahoma(9.75f));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));

    Label1 = layoutLabel(this, "Label1", {9240, 8880, 180, 195}, QStringLiteral("-3"), tahoma(8.25f), Qt::AlignLeft,
                         {.transparent = true, .fore = SysColours::WindowText, .autoSize = true});

    setTabOrder(Thumbnails[0], Thumbnails[1]);
    setTabOrder(Thumbnails[1], Thumbnails[2]);
    setTabOrder(Thumbnails[2], Thumbnails[3]);
    setTabOrder(Thumbnails[3], Thumbnails[4]);
    setTabOrder(Thumbnails[4], Command1);

    Timer1 = new GameTimer(this, 1000, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setHandler(handler([this] { Timer1_Timer(); }));

    // Clicks that reach the window itself fell on no control: every control
    // takes its own.
    connect(new ClickTracker(this), &ClickTracker::clicked, this, handler([this] { Form_Click(); }));
}

void frmHelp::Form_Load()
{
    // Set at each load, so a window that is loaded again gets its full time. From -3, the ticks
    // give -2, -1, 0 and 1; the fourth is the first above zero and closes the window after about
    // four seconds.
    Countdown = -3;
    Timer1->setEnabled(true);
}

void frmHelp::Timer1_Timer()
{
    Countdown = static_cast<std::int16_t>(Countdown + 1);
    Label1->setCaption(QString::number(Countdown));
    if (Countdown > 0) {
        // The flag is set and the timer stopped before Unload, which leaves no use of a member
        // after it.
        SolutionsSeen = VbTrue;
        Timer1->setEnabled(false);
        Unload();
    }
}

void frmHelp::Command1_Click()
{
    Unload();
    // SolutionsSeen is a global, not a member, so writing it after Unload does not touch the
    // window.
    SolutionsSeen = VbTrue;
}

void frmHelp::Form_Click()
{
    Unload();
    SolutionsSeen = VbTrue;
}

// The flag changes when the window closes, not when it opens. While the window is still up, the
// command passes the check again and just centres and shows it once more.
void HelpCommand()
{
    if (SolutionsSeen != VbFalse) {
        MsgBox(QStringLiteral("Spiacenti, è possibile accedere alle soluzioni una sola volta!"), BoxButtons::OK,
               BoxIcon::Critical, QStringLiteral(":: - TaLPiNerCo v1.0"));
        return;
    }
    // Centred before Show, so that the window comes up in its place; Form_Load does not centre it.
    CenterForm(*forms::frmHelp);
    forms::frmHelp->Show();
}
