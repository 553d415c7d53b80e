#include "frame/frmIntro.h"

#include "frame/Forms.h"

Instance<::frmIntro> forms::frmIntro{[] { return new ::frmIntro; }};

frmIntro::frmIntro() = default;

void frmIntro::Form_Load() {}
void frmIntro::Timer1_Timer() {}
void frmIntro::Label5_Click() {}
void frmIntro::StartGame() {}
