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
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(colour));
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::setTransparent()
{
    setAutoFillBackground(false);
}

void Label::setForeColour(ColourValue colour)
{
    m_foreColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(p);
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

void Label::fitText()
{
    const QRect old = geometry();
    const QSize size = fontMetrics().size(Qt::TextSingleLine, text());
    int left = old.left();
    if (alignment() & Qt::AlignRight)
        left = old.right() + 1 - size.width();
    else if (alignment() & Qt::AlignHCenter)
        left = old.left() + (old.width() - size.width()) / 2;
    setGeometry(left, old.top(), size.width(), size.height());
}
