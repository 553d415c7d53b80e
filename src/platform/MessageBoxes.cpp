/*
 * Shows modal boxes through QMessageBox behind a replaceable interface. Callers reach the current
 * implementation through messageBoxes(), and installMessageBoxes() swaps it.
 */
#include "platform/MessageBoxes.h"

#include "platform/Seam.h"

#include <QMessageBox>

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title) override
    {
        QMessageBox box(icon == BoxIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, title, text);
        if (buttons == BoxButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        const int answer = box.exec();
        // A box with only an OK button answers OK however it was closed.
        if (buttons == BoxButtons::OK)
            return BoxAnswer::OK;
        // Whatever result is not Yes counts as No, so closing the box without choosing never
        // confirms.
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
