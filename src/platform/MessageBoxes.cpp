#include "platform/MessageBoxes.h"

#include "platform/Seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The width a title bar needs to show the whole title: its text in a bold
// face (window managers draw titles bold, mostly a little smaller than the
// program's own text) and room for the window's icon and up to three
// buttons, each about as wide as the title bar is high, with their gaps.
// Openbox's usual theme needs about 113 pixels beside its text, drawn a
// tenth narrower than this bold face; this leaves a little to spare.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int buttonSize = metrics.height() + 10;
    return metrics.horizontalAdvance(title) + 4 * buttonSize + 24;
}

// A message box at least as wide as its title bar needs.  A Yes/No box has
// no cancel: Esc does nothing and its close command is off (no close
// button where the window manager honours the hint, and a close request is
// ignored), so only Yes or No answers it.  An OK box takes Esc and a close
// request as OK.
class Box final : public QMessageBox {
public:
    Box(QMessageBox::Icon icon, const QString& title, const QString& text, BoxButtons buttons)
        : QMessageBox(icon, title, text), m_answerOnly(buttons == BoxButtons::YesNo)
    {
        if (m_answerOnly) {
            // A title bar without the close button, which the box's own
            // constructor always asks for.
            setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint);
            setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            setDefaultButton(QMessageBox::Yes);
        } else {
            setStandardButtons(QMessageBox::Ok);
            setEscapeButton(QMessageBox::Ok);
        }
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        // The box sizes itself anew to its contents whenever its layout
        // changes.
        if (event->type() == QEvent::LayoutRequest)
            widenToTitle();
        return handled;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        widenToTitle();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_answerOnly && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (m_answerOnly) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    // Widens the box about its centre.
    void widenToTitle()
    {
        const int need = titleBarWidth(windowTitle());
        if (!isVisible() || width() >= need)
            return;
        const int centre = x() + width() / 2;
        setFixedSize(need, height());
        move(centre - need / 2, y());
    }

    bool m_answerOnly;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title) override
    {
        Box box(icon == BoxIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, title, text, buttons);
        const int answer = box.exec();
        if (buttons == BoxButtons::OK)
            return BoxAnswer::OK;
        return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    }
};

}  // namespace

MessageBoxes& messageBoxes()
{
    return seamOf<MessageBoxes, QtMessageBoxes>().get();
}

void installMessageBoxes(MessageBoxes* standIn)
{
    seamOf<MessageBoxes, QtMessageBoxes>().install(standIn);
}
