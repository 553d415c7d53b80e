#include "support/GameTest.h"

#include "platform/Form.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QApplication>
#include <QPointer>

void resetProgram()
{
    // Guarded pointers, since unloading one form may delete another listed here, whose entry then
    // turns null.
    QList<QPointer<Form>> open;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* form = qobject_cast<Form*>(widget); form && form->isLoaded())
            open.append(form);
    }
    for (const QPointer<Form>& form : open) {
        if (form)
            form->Unload();
    }
    for (FormInstance* name : forms::AllWindows)
        name->release();
    SolutionsSeen = VbFalse;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Catches objects that handlers run just above handed to deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GameTest::SetUp()
{
    standIns().reset();
}

void GameTest::TearDown()
{
    resetProgram();
    // Comes last, so that anything recorded during the unloading is wiped too.
    standIns().reset();
}
