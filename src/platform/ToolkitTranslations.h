#pragma once

#include <QLocale>

// Makes the toolkit's own texts (the buttons of message boxes: "Yes", "No",
// "OK") speak the given language, from the toolkit's translations installed
// on the system.  Where none is installed for it they stay in English.
// Returns whether a translation was installed.
bool InstallToolkitTranslations(const QLocale& locale = QLocale::system());

// Takes the translation back out: the toolkit's texts are English again.
void RemoveToolkitTranslations();
