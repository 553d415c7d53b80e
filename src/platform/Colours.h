#pragma once

#include "platform/ColourValues.h"

#include <QColor>

class QWidget;

// A system colour of the classic desktop scheme, by index.
QColor systemColour(int index);

// Resolves a colour value of either form.
QColor toQColor(ColourValue value);

// Fills a widget's background with a colour.
void setBackgroundColour(QWidget* widget, ColourValue colour);
// The colour of a widget's texts.
void setTextColour(QWidget* widget, ColourValue colour);
