#include "frame/frmCongratulazioni.h"

#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/PictureNames.h"
#include "platform/Pictures.h"
#include "platform/WindowCommands.h"
#include "program/Forms.h"

Instance<::frmCongratulazioni> forms::frmCongratulazioni{[] { return new ::frmCongratulazioni; }};

frmCongratulazioni::frmCongratulazioni()
{
    setObjectName(QStringLiteral("frmCongratulazioni"));
    // A title bar and a sizable border, without system menu or buttons; a
    // close request of the window manager's is ignored, since only the
    // photo ends the game.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowCommands(MoveCommand | ResizeCommand);
    setWindowTitle(QStringLiteral(":: - TaLPiNeRCo 1.0"));
    setWindowIcon(NoIcon());
    setPlayerCanClose(false);
    resize(px(5340), px(7485));
    setFont(msSansSerif());

    // The 359 x 500 photo and its border reach past the client area, which
    // cuts off the right and bottom edges.
    Picture1 = new PictureBox(this, 0, 0, 5415, 7530, PictureBox::Border::FlatSingle);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColour(SysColours::WindowBackground);
    Picture1->setPicture(loadPicture(PictureNames::End));
    Picture1->setToolTip(QStringLiteral("CLiCCaMi x uSCiRe!! ;-)"));
    connect(Picture1, &PictureBox::clicked, this, handler([this] { Picture1_Click(); }));

    // White text straight on the photo.
    const LabelLook onPhoto{.transparent = true, .fore = SysColours::HighlightText, .wordWrap = true};
    Label1 = layoutLabel(Picture1->inside(), "Label1", {0, 0, 3495, 615},
                         QStringLiteral("CoMPLiMeNTi Sei DaVVeRo uN CeCCHiNo FoRMiDaBiLe!!"), tahoma(12.0f),
                         Qt::AlignLeft, onPhoto);
    Label2 = layoutLabel(Picture1->inside(), "Label2", {0, 720, 2295, 3495},
                         QStringLiteral("Hai scovato tutti i particolari dei cinque livelli. Grazie per aver "
                                        "giocato a TaLPiNeRCo! Alla prossima sfida..."),
                         tahoma(9.75f), Qt::AlignLeft, onPhoto);
}

void frmCongratulazioni::Picture1_Click()
{
    // Every other window's name lets go of its window, in the list's order.
    for (FormInstance* name : forms::AllWindows) {
        if (name != &forms::frmCongratulazioni)
            name->release();
    }
    Unload();
}
