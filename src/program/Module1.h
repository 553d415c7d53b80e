#pragma once

#include <QString>
#include <cstdint>

class Form;

// Window placement and the program-wide flag of the solutions window.

// Centres a window on the screen, its outer rectangle in twips; a window
// larger than the screen gets a negative left or top.
void CenterForm(Form& form);

// Sizes the main window from level screen 1's layout size; the first read
// of that screen's width creates and loads it.
void FitMainToLevel();

// True once the solutions window has closed; cleared by the main window's
// load and by every activation of level screen 2.
extern std::int16_t SolutionsSeen;
constexpr std::int16_t VbTrue = -1;
constexpr std::int16_t VbFalse = 0;

// Opens a document or address with the desktop's default action; above 32
// is success.
std::int32_t OpenDocument(const QString& document);
