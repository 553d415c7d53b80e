/*
 * Measures the text of each non-empty label in the listed windows with the label's own font and
 * compares it with the room inside the label. The main window is shown first, then each entry of
 * the table loads its window, and cut() judges the labels found there.
 */
#include "frame/frmAbout.h"
#include "frame/frmCongratulazioni.h"
#include "frame/frmHelp.h"
#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "frame/frmMsgBox.h"
#include "levels/frmLevel.h"
#include "platform/Label.h"
#include "program/Forms.h"
#include "support/GameTest.h"

#include <QFontMetrics>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

// Every label of every window shows its whole text in the faces installed
// here: a line that does not wrap fits the label's width and height, a text
// that wraps fits its rectangle.
namespace {

class LabelsFitTest : public GameTest {};

// Returns an empty string when the text fits, otherwise a description with the needed and the
// available size. Comparing the result with "" makes a failure print that description.
QString cut(const Label& label)
{
    const QFontMetrics metrics(label.font());
    const QRect inside = label.contentsRect();
    // Wrapped text is laid out at the label's inner width with almost unlimited height, so the
    // result tells how tall it becomes. A single word wider than the label still shows up as too
    // much width. Other text is measured as one line.
    const QSize need = label.wordWrap()
                           ? metrics.boundingRect(QRect(0, 0, inside.width(), std::numeric_limits<int>::max() / 2),
                                                  Qt::TextWordWrap | static_cast<int>(label.alignment()), label.text())
                                 .size()
                           : metrics.size(Qt::TextSingleLine, label.text());
    if (need.width() <= inside.width() && need.height() <= inside.height())
        return {};
    return QStringLiteral("%1 \"%2\" needs %3 x %4 px in %5 x %6")
        .arg(label.objectName(), label.text())
        .arg(need.width())
        .arg(need.height())
        .arg(inside.width())
        .arg(inside.height());
}

}  // namespace

TEST_F(LabelsFitTest, EveryLabelOfEveryWindowShowsItsWholeText)
{
    forms::frmMDIMain->Show();  // loads level screen 1 inside it
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"frmIntro", [] { return &*forms::frmIntro; }},
        {"frmLevel1", [] { return &*forms::levelScreen(1); }},
        {"FrmLevel2", [] { return &*forms::levelScreen(2); }},
        {"frmLevel3", [] { return &*forms::levelScreen(3); }},
        {"frmLevel4", [] { return &*forms::levelScreen(4); }},
        {"frmLevel5", [] { return &*forms::levelScreen(5); }},
        {"frmMsgBox", [] { return &*forms::frmMsgBox; }},
        {"frmHelp", [] { return &*forms::frmHelp; }},
        {"frmAbout", [] { return &*forms::frmAbout; }},
        {"frmCongratulazioni", [] { return &*forms::frmCongratulazioni; }},
    };
    int checked = 0;
    for (const auto& [name, open] : windows) {
        const QWidget* window = open();
        // The search goes through all levels of children, so labels lying inside pictures or
        // frames are found too.
        for (const Label* label : window->findChildren<Label*>()) {
            if (label->text().isEmpty())
                continue;
            ++checked;
            EXPECT_EQ(cut(*label).toStdString(), "") << name;
        }
    }
    // Without a minimum count the test would also pass if the search found no labels at all.
    EXPECT_GE(checked, 25) << "the labels of every window were looked at";
}
