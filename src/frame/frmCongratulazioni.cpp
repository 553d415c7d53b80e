#include "frame/frmCongratulazioni.h"

#include "frame/Forms.h"

Instance<::frmCongratulazioni> forms::frmCongratulazioni{[] { return new ::frmCongratulazioni; }};

frmCongratulazioni::frmCongratulazioni() = default;

void frmCongratulazioni::Picture1_Click() {}
