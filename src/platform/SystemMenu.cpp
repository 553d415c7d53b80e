/*
 * Finds the Close action of a subwindow's system menu by shortcut or by text, so "&Close" matches
 * too, and retires it.
 */
#include "platform/SystemMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

void RemoveCloseCommand(QMdiSubWindow* window)
{
    QMenu* menu = window ? window->systemMenu() : nullptr;
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->shortcuts().contains(QKeySequence(QKeySequence::Close)) ||
            action->text().remove(QLatin1Char('&')).compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0) {
            menu->removeAction(action);
            // Removal only detaches the action, so it is also disabled and loses its shortcuts.
            action->setEnabled(false);
            action->setShortcuts({});
        }
    }
}
