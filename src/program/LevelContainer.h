#pragma once

class QMdiArea;

// Where the level screens show: the client area of the main window, which
// gives it when it is built.  Each level screen goes into the container
// given last before the screen was built.
void setLevelContainer(QMdiArea* container);
QMdiArea* levelContainer();
