#pragma once

class QMdiSubWindow;

// Takes the Close command out of a child window's window menu, so that the
// menu offers the player no way to close it.
void RemoveCloseCommand(QMdiSubWindow* window);
