#pragma once

#include <QString>

enum class BoxButtons { OK, YesNo };
enum class BoxIcon { Information, Critical };
enum class BoxAnswer { OK, Yes, No };

// Modal message boxes: the caller waits for the answer while other events
// and timers go on.  Yes is the default button of a Yes/No box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual BoxAnswer show(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title) = 0;
};

MessageBoxes& messageBoxes();
void installMessageBoxes(MessageBoxes* standIn);  // nullptr puts the real boxes back

inline BoxAnswer MsgBox(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title)
{
    return messageBoxes().show(text, buttons, icon, title);
}
