#include "support/GameTest.h"

#include "frame/Forms.h"
#include "frame/Module1.h"
#include "frame/frmAbout.h"
#include "frame/frmCongratulazioni.h"
#include "frame/frmHelp.h"
#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "frame/frmMsgBox.h"
#include "levels/frmLevel.h"
#include "platform/Form.h"

#include <QApplication>
#include <QPointer>

void resetProgram()
{
    // Guarded pointers, since unloading one form may destroy another in the list; a destroyed one
    // reads as null and is skipped.
    QList<QPointer<Form>> open;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* form = qobject_cast<Form*>(widget); form && form->isLoaded())
            open.append(form);
    }
    for (const QPointer<Form>& form : open) {
        if (form)
            form->Unload();
    }
    forms::frmAbout.release();
    forms::frmHelp.release();
    forms::frmIntro.release();
    for (int level = 1; level <= 5; ++level)
        forms::levelScreen(level).release();
    forms::frmMDIMain.release();
    forms::frmMsgBox.release();
    forms::frmCongratulazioni.release();
    SolutionsSeen = VbFalse;
    // processEvents can leave deferred deletions waiting, so they are sent explicitly, and once
    // more for those queued by the events just processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GameTest::SetUp()
{
    standIns().reset();
}

void GameTest::TearDown()
{
    resetProgram();
    standIns().reset();
}
