#include "frame/frmCongratulazioni.h"

#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/WindowCommands.h"
#include "program/Forms.h"

Instance<::frmCongratulazioni> forms::frmCongratulazioni{[] { return new ::frmCongratulazioni; }};

namespace {

// White text straight on the photo.
Label* photoLabel(QWidget* parent, const char* name, Twips left, Twips top, Twips width, Twips height,
                  const QString& caption, const QFont& font)
{
    auto* label = new Label(parent, left, top, width, height, caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setTransparent();
    label->setForeColour(SysColours::HighlightText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}


}  // namespace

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
    Picture1->setPicture(loadPicture(":/photos/end.jpg"));
    Picture1->setToolTip(QStringLiteral("CLiCCaMi x uSCiRe!! ;-)"));
    connect(Picture1, &PictureBox::clicked, this, handler([this] { Picture1_Click(); }));

    Label1 = photoLabel(Picture1->inside(), "Label1", 0, 0, 3495, 615,
                        QStringLiteral("CoMPLiMeNTi Sei DaVVeRo uN CeCCHiNo FoRMiDaBiLe!!"), tahoma(12.0f));
    Label2 = photoLabel(Picture1->inside(), "Label2", 0, 720, 2295, 3495,
                        QStringLiteral("Hai scovato tutti i particolari dei cinque livelli. Grazie per aver "
                                       "giocato a TaLPiNeRCo! Alla prossima sfida..."),
                        tahoma(9.75f));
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
