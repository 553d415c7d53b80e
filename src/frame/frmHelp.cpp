#include "frame/frmHelp.h"

#include "frame/Forms.h"

Instance<::frmHelp> forms::frmHelp{[] { return new ::frmHelp; }};

frmHelp::frmHelp() = default;

void frmHelp::Form_Load() {}
void frmHelp::mousePressEvent(QMouseEvent*) {}
void frmHelp::mouseReleaseEvent(QMouseEvent*) {}
void frmHelp::Timer1_Timer() {}
void frmHelp::Command1_Click() {}
void frmHelp::Form_Click() {}

void HelpCommand()
{
    forms::frmHelp->Show();
}
