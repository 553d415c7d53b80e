#pragma once

#include "platform/Instance.h"

// The program-wide instance of every window, reached by the window's name.
// Each window's own source file defines its instance.
class frmIntro;
class frmMDIMain;
class frmLevel;
class frmMsgBox;
class frmHelp;
class frmAbout;
class frmCongratulazioni;

namespace forms {

extern Instance<::frmIntro> frmIntro;
extern Instance<::frmMDIMain> frmMDIMain;
extern Instance<::frmLevel> frmLevel1;
extern Instance<::frmLevel> FrmLevel2;
extern Instance<::frmLevel> frmLevel3;
extern Instance<::frmLevel> frmLevel4;
extern Instance<::frmLevel> frmLevel5;
extern Instance<::frmMsgBox> frmMsgBox;
extern Instance<::frmHelp> frmHelp;
extern Instance<::frmAbout> frmAbout;
extern Instance<::frmCongratulazioni> frmCongratulazioni;

// Level screen 1 to 5 by number.
Instance<::frmLevel>& levelScreen(int level);

}  // namespace forms
