/*
 * Builds text labels placed in twips and passes ClickTracker's signals on as the label's own. A
 * new caption under auto size, or switching auto size on, runs fitText, which measures with the
 * current font and alignment. Setting either of those later refits nothing, so layoutLabel sets
 * both before auto size.
 */
#include "platform/Label.h"

#include "platform/ClickTracker.h"

Label::Label(QWidget* parent, Twips left, Twips top, Twips width, Twips height, const QString& caption)
    : QLabel(caption, parent)
{
    setGeometry(pxRect(left, top, width, height));
    setMouseTracking(true);
    auto* pointer = new ClickTracker(this);
    connect(pointer, &ClickTracker::clicked, this, &Label::clicked);
    connect(pointer, &ClickTracker::mouseMoved, this, &Label::mouseMoved);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackColour(SysColours::ButtonFace);
    setForeColour(SysColours::ButtonText);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_autoSize)
        fitText();
}

void Label::setBackColour(ColourValue colour)
{
    setBackgroundColour(this, colour);
}

void Label::setTransparent()
{
    setAutoFillBackground(false);
}

void Label::setForeColour(ColourValue colour)
{
    m_foreColour = colour;
    setTextColour(this, colour);
}

void Label::setUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void Label::setAutoSize()
{
    m_autoSize = true;
    fitText();
}

// Never narrows the label and leaves auto size as it was, so a longer caption set later needs
// another call unless auto size is on.
void Label::widenToText()
{
    const int need = fontMetrics().size(Qt::TextSingleLine, text()).width();
    if (need > width())
        resize(need, height());
}

void Label::fitText()
{
    const QRect old = geometry();
    const QSize size = fontMetrics().size(Qt::TextSingleLine, text());
    // QRect::right() is the last pixel inside, hence the 1 added below: for text 50 wide in a
    // label at 100 and 80 wide, right alignment gives 179 + 1 - 50 = 130, and centring gives 100 +
    // 30 / 2 = 115.
    int left = old.left();
    if (alignment() & Qt::AlignRight)
        left = old.right() + 1 - size.width();
    else if (alignment() & Qt::AlignHCenter)
        left = old.left() + (old.width() - size.width()) / 2;
    setGeometry(left, old.top(), size.width(), size.height());
}

Label* layoutLabel(QWidget* parent, const char* name, const TwipRect& place, const QString& caption, const QFont& font,
                   Qt::Alignment alignment, const LabelLook& look)
{
    auto* label = new Label(parent, place.left, place.top, place.width, place.height, caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setBackColour(look.back);
    // Comes after the back colour, so that the fill stays switched off.
    if (look.transparent)
        label->setTransparent();
    label->setForeColour(look.fore);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    if (look.wordWrap)
        label->setWordWrap(true);
    if (look.autoSize)
        label->setAutoSize();
    return label;
}
