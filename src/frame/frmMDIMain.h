#pragma once

#include "platform/Form.h"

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

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, int key, void (frmMDIMain::*click)());
    void childActivated(QMdiSubWindow* window);

    QMenuBar* m_menuBar;
    QMdiArea* m_area;
};
