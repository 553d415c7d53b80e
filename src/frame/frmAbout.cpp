#include "frame/frmAbout.h"

#include "frame/Forms.h"

#include <cmath>

Instance<::frmAbout> forms::frmAbout{[] { return new ::frmAbout; }};

std::int16_t ColourComponent(float draw)
{
    return static_cast<std::int16_t>(std::nearbyint(draw * 255.0f));
}

frmAbout::frmAbout() = default;

void frmAbout::Form_Load() {}
void frmAbout::Timer1_Timer() {}
void frmAbout::Label3_Click() {}
void frmAbout::Label3_MouseMove() {}
void frmAbout::Picture2_MouseMove() {}
void frmAbout::Label6_Click() {}
void frmAbout::Command1_Click() {}

void AutoreCommand()
{
    forms::frmAbout->Show();
}
