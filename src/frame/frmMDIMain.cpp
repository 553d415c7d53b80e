/*
 * Frames the game: a menu bar above an area in which the level screens show as child windows. The
 * constructor builds both and hands the area over as the level container, which must happen before
 * Form_Load shows level screen 1. Menu items run the mnu handlers through addItem, and the area's
 * activation signal is passed on to the level screen concerned. Unloading the main window unloads
 * the screens inside it.
 */
#include "frame/frmMDIMain.h"

#include "frame/frmAbout.h"
#include "frame/frmHelp.h"
#include "levels/frmLevel.h"
#include "platform/Colours.h"
#include "platform/MessageBoxes.h"
#include "platform/Pictures.h"
#include "platform/Termination.h"
#include "platform/WindowCommands.h"
#include "program/Forms.h"
#include "program/LevelContainer.h"
#include "program/Module1.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

Instance<frmMDIMain> forms::frmMDIMain{[] { return new ::frmMDIMain; }};

frmMDIMain::frmMDIMain() : m_menuBar(new QMenuBar(this)), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMDIMain"));
    setWindowTitle(QStringLiteral(":: - TaLPiNeRCo v1.0"));
    setWindowIcon(AppIcon());
    // The player cannot move the main window; everything else its frame
    // offers stays.
    setWindowCommands(ResizeCommand | MinimizeCommand | MaximizeCommand | CloseCommand);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout keeps the menu bar above its contents, so the area, with no margins or spacing,
    // fills all the rest.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_area);
    m_area->setBackground(toQColor(SysColours::WindowFrame));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The level screens show in the client area.
    setLevelContainer(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // A named object, so that it lives until childActivated has returned; an unnamed temporary
        // would be gone before the call.
        const Running running(this);
        childActivated(window);
    });

    QMenu* mnuFile = m_menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    addItem(mnuFile, "mnuHelp", QStringLiteral("&Help"), Qt::Key_F1, &frmMDIMain::mnuHelp_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("barfile0"));
    addItem(mnuFile, "mnuEsci", QStringLiteral("&Esci"), Qt::Key_F12, &frmMDIMain::mnuEsci_Click);
    QMenu* mnuMusica = m_menuBar->addMenu(QStringLiteral("Musica"));
    mnuMusica->setObjectName(QStringLiteral("mnuMusica"));
    addItem(mnuMusica, "mnuCaricaMP3", QStringLiteral("Carica Mp3 da..."), Qt::Key_F7, &frmMDIMain::mnuCaricaMP3_Click);
    QMenu* mnuInformazioni = m_menuBar->addMenu(QStringLiteral("Informazioni"));
    mnuInformazioni->setObjectName(QStringLiteral("mnuInformazioni"));
    addItem(mnuInformazioni, "mnuAutore", QStringLiteral("Autore"), 0, &frmMDIMain::mnuAutore_Click);

    // The stored client size; the Load handler sizes the window anew.
    resize(px(11250), px(9720));
}

// Adds one menu entry and ties it to a handler given as a member function pointer. A key of 0
// means no shortcut, as for Autore.
QAction* frmMDIMain::addItem(QMenu* menu, const char* name, const QString& caption, int key,
                             void (frmMDIMain::*click)())
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (key)
        item->setShortcut(QKeySequence(key));
    // The pointer is captured by value, since the lambda runs long after addItem has returned.
    connect(item, &QAction::triggered, this, handler([this, click] { (this->*click)(); }));
    return item;
}

void frmMDIMain::Form_Load()
{
    // Replaces the constructor's 750 x 648 pixels (11250 and 9720 twips) before the level screen
    // is placed at the top left corner and shown.
    FitMainToLevel();
    forms::frmLevel1->setTop(0);
    forms::frmLevel1->setLeft(0);
    // Makes the solutions available again for the new game.
    SolutionsSeen = VbFalse;
    // Level screen 1 shows inside the main window as soon as it shows.
    forms::frmLevel1->Show();
}

void frmMDIMain::Form_Activate()
{
    // Runs at every activation, so a window the player has resized is centred again when it next
    // becomes active.
    CenterForm(*this);
}

void frmMDIMain::Form_Unload()
{
    // The level screen inside goes with the main window.
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        // subWindowList returns a list of its own, so a child that leaves the area during the loop
        // does not upset the iteration. The cast gives null for a child that holds no Form, and
        // that child is skipped.
        if (auto* screen = qobject_cast<Form*>(child->widget()))
            screen->Unload();
    }
}

// Qt reports a null window when no child is active any more, and that is ignored. So is a screen
// that is not loaded: its Activate handler must not run before its Load.
void frmMDIMain::childActivated(QMdiSubWindow* window)
{
    // Every activation the area reports runs the level screen's Activate
    // handler.
    if (auto* screen = window ? qobject_cast<Form*>(window->widget()) : nullptr; screen && screen->isLoaded())
        screen->activate();
}

void frmMDIMain::mnuHelp_Click()
{
    HelpCommand();
}

void frmMDIMain::mnuEsci_Click()
{
    End();
}

void frmMDIMain::mnuCaricaMP3_Click()
{
    MsgBox(QStringLiteral("Il progetto è in fase di lavorazione"), BoxButtons::OK, BoxIcon::Information,
           QStringLiteral(":: - TaLPiNerCo v1.0"));
}

// Unlike Help, this has no flag to check, so the about window can be opened any number of times.
void frmMDIMain::mnuAutore_Click()
{
    AutoreCommand();
}
