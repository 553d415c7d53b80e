// The yardstick: the smallest Qt Widgets program with one window, built with
// the game's compiler flags and Qt, and nothing of the game.  It shows one
// empty window of the splash's size and waits, as the game's start-up does.
//
// Built with TALPI_BARE_TEXT it is the second reference of the benchmark's
// report: the same window with one line of text in Qt's default font, that
// is the toolkit's own cost of showing any text at all.
#include <QApplication>
#include <QWidget>
#ifdef TALPI_BARE_TEXT
#include <QLabel>
#endif

int main(int argc, char** argv)
{
    // The same platform choice as the game's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(303, 428);  // the splash's size, 4545 x 6420 twips
#ifdef TALPI_BARE_TEXT
    auto* text = new QLabel(QStringLiteral("CLiCCaMi Qui CoN iL MouSe PeR GioCaRe..."), &window);
    text->move(16, 408);
#endif
    window.show();
    return QApplication::exec();
}
