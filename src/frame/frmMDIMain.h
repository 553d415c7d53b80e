#pragma once

#include "platform/Form.h"

#include <QList>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

// The game's main window: an MDI frame whose client area holds the level
// screen being played, with the program's menus and their function keys.
class frmMDIMain : public Form {
    Q_OBJECT

public:
    frmMDIMain();

    QMdiArea* mdiArea() const { return m_area; }
    QMenuBar* menuBar() const { return m_menuBar; }

    void mnuHelp_Click();
    void mnuEsci_Click();
    void mnuCaricaMP3_Click();
    void mnuAutore_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void moveEvent(QMoveEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, int key, void (frmMDIMain::*click)());
    void childActivated(QMdiSubWindow* window);

    QMenuBar* m_menuBar;
    QMdiArea* m_area;
    QMdiSubWindow* m_lastReportedChild = nullptr;
    QPoint m_placedAt;
    bool m_placed = false;
    // After the program places the window, the window manager's report of
    // that placement is taken as the place to keep.
    bool m_awaitingPlacement = false;
    // Where the program itself moved the window since it last placed it:
    // the window manager reports these moves back later, one by one, and a
    // report of a step on the way (CenterForm sets the left, then the top)
    // is not the placement.
    QList<QPoint> m_ownMoves;
};
