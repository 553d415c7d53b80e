#include "desktop/RealBox.h"
#include "platform/ToolkitTranslations.h"

#include <QTest>

// The buttons of the real boxes speak the desktop's language.  CTest runs
// this program once under LANG=it_IT.UTF-8 and once under LANG=en_US.UTF-8.
namespace {

class BoxLanguageTest : public RealBoxTest {
protected:
    void TearDown() override
    {
        RemoveToolkitTranslations();
        RealBoxTest::TearDown();
    }

    // The captions of the time-out box's buttons, Yes first; Yes answers.
    std::pair<QString, QString> timeOutButtons()
    {
        frmLevel& screen = levelAboutToRunOut();
        std::pair<QString, QString> captions;
        whileRealBoxOpen(scope, [&](QMessageBox& box) {
            captions = {caption(box, QMessageBox::Yes), caption(box, QMessageBox::No)};
            clickButton(box, QMessageBox::Yes);
        });
        tick(screen);
        EXPECT_EQ(screen.Ticks, 0) << "the button under the caption is still Yes";
        return captions;
    }
};

}  // namespace

TEST_F(BoxLanguageTest, TheTimeOutBoxSpeaksTheLanguageOfTheDesktop)
{
    const bool italian = qEnvironmentVariable("LANG").startsWith(QLatin1String("it"));
    EXPECT_TRUE(InstallToolkitTranslations());
    const auto [yes, no] = timeOutButtons();
    EXPECT_EQ(yes.toStdString(), italian ? "Sì" : "Yes");
    EXPECT_EQ(no.toStdString(), "No");
}

TEST_F(BoxLanguageTest, WithNoTranslationTheButtonsStayAsTheyAre)
{
    EXPECT_FALSE(InstallToolkitTranslations(QLocale(QLocale::Esperanto)));
    const auto [yes, no] = timeOutButtons();
    EXPECT_EQ(yes.toStdString(), "Yes");
    EXPECT_EQ(no.toStdString(), "No");
}
