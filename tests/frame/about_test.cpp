/*
 * Exercises the About window from the menu command that opens it to its closing. The fixture's
 * fakes supply the random draws and record shell calls, and the timer is fired by hand, so colours
 * and link targets can be checked exactly. Pointer input goes to the shown window in its own
 * coordinates, and the control under the point receives it. One test takes the fake shell out and
 * puts a script on PATH to see what the desktop opener is given.
 */
#include "FrameTest.h"

#include "frame/frmAbout.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "program/Forms.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

class AboutTest : public GameTest {
protected:
    // Goes through the menu command rather than creating the form directly. loaded() gives null
    // when no About window is loaded, so a command that opened nothing is reported here.
    frmAbout& open()
    {
        AutoreCommand();
        frmAbout* about = forms::frmAbout.loaded();
        EXPECT_NE(about, nullptr);
        return *about;
    }
};

// A draw whose product with 255, in single precision, is exactly `product`.
float drawGiving(float product)
{
    float draw = product / 255.0f;
    // The division and the multiplication each round, so the product can miss the target by a
    // hair. Each step moves the draw to the neighbouring float on the side of the target, at most
    // eight times; the check below catches a target that was not reached.
    for (int step = 0; step < 8 && draw * 255.0f != product; ++step)
        draw = std::nextafter(draw, draw * 255.0f < product ? 1.0f : 0.0f);
    EXPECT_EQ(draw * 255.0f, product);
    return draw;
}

int openAboutWindows()
{
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Top-level widgets include hidden windows and those of other types, so only a loaded,
        // visible About window counts.
        if (auto* about = qobject_cast<frmAbout*>(widget); about && about->isLoaded() && about->isVisible())
            ++open;
    }
    return open;
}

}  // namespace

TEST(ColourComponent, RoundsTheDrawTimes255ToTheNearestHalvesToEven)
{
    // The largest float below 1. Its product is about 254.99998, which must still round to 255 and
    // not beyond.
    const float largestDraw = std::nextafter(1.0f, 0.0f);
    // The exact halves tell the rounding rules apart: 2.5 giving 2 rules out rounding halves up,
    // and 3.5 giving 4 rules out rounding them down. They are built with drawGiving because a
    // product slightly off the half would round the same way under either rule.
    const struct {
        float draw;
        int component;
    } cases[] = {
        {0.0f, 0},
        {0.5f, 128},  // 127.5
        {drawGiving(126.5f), 126},
        {drawGiving(2.5f), 2},
        {drawGiving(3.5f), 4},
        {drawGiving(254.5f), 254},
        {254.6f / 255.0f, 255},
        {largestDraw, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourComponent(c.draw), c.component) << "draw " << c.draw << ", product " << c.draw * 255.0f;
}

TEST_F(AboutTest, EachTickColoursTheTitleFromThreeDrawsRedFirst)
{
    frmAbout& about = open();
    EXPECT_EQ(about.Timer1->Interval(), 100);
    EXPECT_EQ(about.Label1->foreColour(), SysColours::ButtonText) << "the layout's colour until the first tick";
    // Two ticks take three draws each, from the front. The first gives 0, 127.5 rounded to 128,
    // and 255; the second gives 51, 102 and 153. The list being empty at the end shows that no
    // draw was left over.
    fakes().random.values = {0.0f, 0.5f, std::nextafter(1.0f, 0.0f), 0.2f, 0.4f, 0.6f};

    about.Timer1->fire();
    EXPECT_EQ(about.Label1->foreColour(), Rgb(0, 128, 255));
    // Blue 255 shifted by 16 bits is 0xFF0000 and green 128 shifted by 8 is 0x8000; red adds 0.
    EXPECT_EQ(about.Label1->foreColour(), 0xFF8000u) << "red in the lowest byte";
    about.Timer1->fire();
    EXPECT_EQ(about.Label1->foreColour(), Rgb(51, 102, 153));
    EXPECT_TRUE(fakes().random.values.empty());
}

TEST_F(AboutTest, TheLinksPassTheirAddressesToTheShell)
{
    frmAbout& about = open();
    EXPECT_EQ(about.Label3->caption(), WebAddress);
    EXPECT_EQ(about.Label6->caption(), MailAddress);

    clickInWindow(&about, centreIn(about.Label3));
    clickInWindow(&about, centreIn(about.Label6));

    ASSERT_EQ(fakes().shell.calls.size(), 2u);
    const ShellCall& web = fakes().shell.calls[0];
    // nullopt is an argument that was not passed, which differs from an empty string, so passing
    // an empty one instead would fail here.
    EXPECT_EQ(web.verb, std::nullopt);
    EXPECT_EQ(web.file, "http://www.example.org/talpinerco");
    EXPECT_EQ(web.parameters, std::nullopt);
    EXPECT_EQ(web.directory, std::nullopt);
    EXPECT_EQ(web.showCommand, 1);
    const ShellCall& mail = fakes().shell.calls[1];
    EXPECT_EQ(mail.verb, "Open");
    EXPECT_EQ(mail.file, "mailto:lucernova@example.org");
    EXPECT_EQ(mail.parameters, std::nullopt);
    EXPECT_EQ(mail.directory, std::nullopt);
    EXPECT_EQ(mail.showCommand, 0);

    // The mail link opens the built-in address, whatever the label shows;
    // and a shell that fails is not reported.
    about.Label6->setCaption(QStringLiteral("altro@example.org"));
    fakes().shell.result = 2;
    clickInWindow(&about, centreIn(about.Label6));
    ASSERT_EQ(fakes().shell.calls.size(), 3u);
    EXPECT_EQ(fakes().shell.calls[2].file, "mailto:lucernova@example.org");
    EXPECT_TRUE(fakes().boxes.shown.empty());
    EXPECT_EQ(forms::frmAbout.loaded(), &about);
}

TEST_F(AboutTest, TheWebLinkReachesTheDesktopOpenerAsOneArgument)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString record = bin.filePath(QStringLiteral("args"));
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments and then each argument on its own line. It
    // writes to a side file and renames it, so the record appears only when complete and the
    // polling below cannot read half of it.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's directory goes first so that it is found before an installed opener; the rest
    // of PATH stays because the script itself needs mv.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    installShell(nullptr);

    frmAbout& about = open();
    clickInWindow(&about, centreIn(about.Label3));
    // The opener runs as a separate process, so its record is polled for, up to five seconds.
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QTest::qWait(20);

    // The fake shell and PATH are put back before the next ASSERT, which would leave the test on
    // failure and pass the changed environment on to later tests.
    installShell(&fakes().shell);
    qputenv("PATH", path);
    QFile args(record);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the opener never ran";
    // The leading 1 is the argument count: the address arrived whole, with nothing added to it.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("1\nhttp://www.example.org/talpinerco\n"));
}

TEST_F(AboutTest, TheWebLinkLightsUpUnderThePointerAndTheStripBandsPutItOut)
{
    frmAbout& about = open();
    const QPoint link = centreIn(about.Label3);
    // Both points lie in the strip that holds the link, 3 and 29 pixels below its top, clear of
    // the label.
    const QPoint above = about.Picture2->mapTo(&about, QPoint(about.Picture2->width() / 2, 3));
    const QPoint below = about.Picture2->mapTo(&about, QPoint(about.Picture2->width() / 2, 29));
    EXPECT_EQ(about.Label3->foreColour(), SysColours::ButtonText);
    EXPECT_FALSE(about.Label3->underline());

    // Each pass lights the link again first, so the second band also has something to put out.
    for (const QPoint band : {above, below}) {
        moveTo(&about, link);
        EXPECT_EQ(about.Label3->foreColour(), Colours::Red);
        EXPECT_TRUE(about.Label3->underline());
        moveTo(&about, band);
        EXPECT_EQ(about.Label3->foreColour(), SysColours::MenuText) << "menu text, not the layout's button text";
        EXPECT_FALSE(about.Label3->underline());
    }

    // Leaving sideways, onto the photo, crosses no band.
    moveTo(&about, link);
    // Ten pixels left of the strip at the link's own height: neither band sees the pointer, so
    // nothing resets the link.
    moveTo(&about, QPoint(about.Picture2->x() - 10, link.y()));
    EXPECT_EQ(about.Label3->foreColour(), Colours::Red);
    EXPECT_TRUE(about.Label3->underline());

    // The mail link shows the hand, never a hover look, and leaves the web
    // link alone.
    moveTo(&about, centreIn(about.Label6));
    EXPECT_EQ(about.Label6->foreColour(), SysColours::ButtonText);
    EXPECT_FALSE(about.Label6->underline());
    EXPECT_EQ(about.Label3->foreColour(), Colours::Red);
}

TEST_F(AboutTest, OneWindowWhileOpenAndAFreshCentredOneAfterAClose)
{
    frmAbout& about = open();
    EXPECT_TRUE(isCentred(about, 2));
    // The new position and the cycled colour mark this window. If the second command made a new
    // one, both would be back at their starting values. 30 twips at 15 to the pixel are the 2
    // pixels checked below.
    about.setLeft(30);
    about.setTop(45);
    about.Timer1->fire();
    const ColourValue cycled = about.Label1->foreColour();

    AutoreCommand();
    EXPECT_EQ(openAboutWindows(), 1);
    EXPECT_EQ(forms::frmAbout.loaded(), &about);
    EXPECT_EQ(px(about.Left()), 2) << "shown again where it stands";
    EXPECT_EQ(about.Label1->foreColour(), cycled);

    clickInWindow(&about, centreIn(about.Command1));
    EXPECT_EQ(forms::frmAbout.loaded(), nullptr);
    EXPECT_EQ(openAboutWindows(), 0);

    frmAbout& fresh = open();
    // Centred again and in the layout's colour, so this is a new form and not the moved one shown
    // once more.
    EXPECT_TRUE(isCentred(fresh, 2));
    EXPECT_EQ(fresh.Label1->foreColour(), SysColours::ButtonText);

    fresh.close();  // the title bar's close button
    EXPECT_EQ(forms::frmAbout.loaded(), nullptr);
    EXPECT_EQ(openAboutWindows(), 0);
}

TEST_F(AboutTest, FocusStartsOnThePhotoAndTabsThroughButtonStripAndIcon)
{
    frmAbout& about = open();
    EXPECT_EQ(about.focusWidget(), about.Picture1);
    QList<QWidget*> order;
    QWidget* widget = about.Picture1;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&about))
            order.append(widget);
        // The focus chain is a ring that also holds widgets Tab skips, hence the filter above. The
        // walk ends on returning to the photo; the limit of 10 stops it if the chain keeps
        // yielding tab stops without coming back.
        widget = widget->nextInFocusChain();
    } while (widget != about.Picture1 && order.size() < 10);
    EXPECT_EQ(order, (QList<QWidget*>{about.Picture1, about.Command1, about.Picture2, about.Picture3}));
}
