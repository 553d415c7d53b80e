#pragma once

#include "platform/Instance.h"

#include <array>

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

// Every window's name: first the ten the end screen lets go of, in the
// order it lets go of them, then the end screen's own.
inline constexpr std::array<FormInstance*, 11> AllWindows{
    &frmAbout,  &frmHelp,   &frmIntro,   &frmLevel1, &FrmLevel2, &frmLevel3,
    &frmLevel4, &frmLevel5, &frmMDIMain, &frmMsgBox, &frmCongratulazioni,
};

// Level screen 1 to 5 by number.
Instance<::frmLevel>& levelScreen(int level);

}  // namespace forms
