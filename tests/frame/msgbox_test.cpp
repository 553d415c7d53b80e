#include "FrameTest.h"

#include "frame/frmMsgBox.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

class MessageWindowTest : public GameTest {
protected:
    // Opens the note as a level's unaltered photo does and runs `whileOpen`
    // inside its modal show; true when the show has returned.
    bool openModally(const std::function<void(frmMsgBox&)>& whileOpen)
    {
        CenterForm(*forms::frmMsgBox);
        QPointer<frmMsgBox> note = forms::frmMsgBox.loaded();
        const QObject scope;  // dropped if still posted when the show has returned
        QTimer::singleShot(0, &scope, [&] {
            if (note)
                whileOpen(*note);
            // Whatever the case left open goes now, so the show returns.
            if (note && note->isLoaded())
                clickInWindow(note, centreIn(note->Label3));
        });
        forms::frmMsgBox->ShowModal();
        return forms::frmMsgBox.loaded() == nullptr;
    }
};

// A point of the strip that the label leaves free: the row above it.
QPoint stripBand(const frmMsgBox& note)
{
    return note.Picture2->mapTo(&note, QPoint(60, 3));
}

}  // namespace

TEST_F(MessageWindowTest, HoverTurnsTheLabelRedAndTheStripResetsIt)
{
    bool checked = false;
    EXPECT_TRUE(openModally([&](frmMsgBox& note) {
        EXPECT_TRUE(isCentred(note, 2));
        EXPECT_EQ(note.Label3->foreColour(), SysColours::ButtonText);
        EXPECT_FALSE(note.Label3->underline());

        moveTo(&note, centreIn(note.Label3));
        EXPECT_EQ(note.Label3->foreColour(), Colours::Red);
        EXPECT_TRUE(note.Label3->underline());

        moveTo(&note, stripBand(note));
        EXPECT_EQ(note.Label3->foreColour(), SysColours::MenuText) << "menu text, not the layout's button text";
        EXPECT_FALSE(note.Label3->underline());

        // Out across the right edge: two pixels of window, none of the strip.
        moveTo(&note, centreIn(note.Label3));
        moveTo(&note, QPoint(note.width() - 1, centreIn(note.Label3).y()));
        EXPECT_EQ(note.Label3->foreColour(), Colours::Red);
        EXPECT_TRUE(note.Label3->underline());
        checked = true;
        clickInWindow(&note, centreIn(note.Label3));
    }));
    EXPECT_TRUE(checked);

    // The last close was a click in the hover look; a new opening starts
    // from the layout's look.
    EXPECT_TRUE(openModally([](frmMsgBox& note) {
        EXPECT_EQ(note.Label3->foreColour(), SysColours::ButtonText);
        EXPECT_FALSE(note.Label3->underline());
    }));
}

TEST_F(MessageWindowTest, OnlyTheCloseLabelClosesIt)
{
    bool closedByLabel = false;
    EXPECT_TRUE(openModally([&](frmMsgBox& note) {
        const struct {
            const char* where;
            QPoint at;
        } cases[] = {
            {"title", centreIn(note.Label1)},
            {"icon", centreIn(note.Picture1)},
            {"rule", centreIn(note.Line1)},
            {"note", centreIn(note.Label2)},
            {"free strip", stripBand(note)},
            {"window background", QPoint(4, note.height() - 4)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.where);
            clickInWindow(&note, c.at);
            EXPECT_TRUE(note.isLoaded());
            EXPECT_TRUE(note.isVisible());
        }
        note.close();  // a close request from the window manager
        EXPECT_TRUE(note.isLoaded());

        QPointer<frmMsgBox> closing = &note;
        clickInWindow(&note, centreIn(note.Label3));
        closedByLabel = !closing || !closing->isLoaded();
    }));
    EXPECT_TRUE(closedByLabel);
}

TEST_F(MessageWindowTest, TheNoteFitsItsLabel)
{
    const Label& note = *forms::frmMsgBox->Label2;
    EXPECT_LE(note.heightForWidth(note.width()), note.height()) << note.text().toStdString();
}
