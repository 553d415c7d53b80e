#pragma once

#include "platform/Colours.h"
#include "platform/TwipGeometry.h"
#include "platform/Twips.h"

#include <QFont>
#include <QLabel>

// A label of a layout: opaque (its back colour) or transparent, takes
// clicks over its whole rectangle and reports pointer moves.  With auto
// size on it fits its text, keeping the edge its alignment names.
class Label : public QLabel {
    Q_OBJECT

public:
    Label(QWidget* parent, Twips left, Twips top, Twips width, Twips height, const QString& caption = {});

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    void setBackColour(ColourValue colour);
    void setTransparent();
    void setForeColour(ColourValue colour);
    ColourValue foreColour() const { return m_foreColour; }
    void setUnderline(bool underline);
    bool underline() const { return font().underline(); }
    // Sizes the label to its text from now on.
    void setAutoSize();
    // Widens the label to its one line of text where the face draws the
    // text wider than the label, keeping its left edge.
    void widenToText();

signals:
    void clicked();
    void mouseMoved();

private:
    void fitText();

    ColourValue m_foreColour = SysColours::ButtonText;
    bool m_autoSize = false;
};

// The colours and text flow of a layout's label beyond its font and
// alignment; what is not given keeps a label's default.
struct LabelLook {
    ColourValue back = SysColours::ButtonFace;
    bool transparent = false;  // no background: what lies below shows through
    ColourValue fore = SysColours::ButtonText;
    bool wordWrap = false;
    bool autoSize = false;
};

// A label of a layout, named as its control: the caption in `font`, aligned
// `alignment` across its rectangle and at its top.
Label* layoutLabel(QWidget* parent, const char* name, const TwipRect& place, const QString& caption, const QFont& font,
                   Qt::Alignment alignment, const LabelLook& look = {});
