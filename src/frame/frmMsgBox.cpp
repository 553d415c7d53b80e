#include "frame/frmMsgBox.h"

#include "frame/Forms.h"

Instance<::frmMsgBox> forms::frmMsgBox{[] { return new ::frmMsgBox; }};

frmMsgBox::frmMsgBox() = default;

void frmMsgBox::Label3_Click() {}
void frmMsgBox::Label3_MouseMove() {}
void frmMsgBox::Picture2_MouseMove() {}
