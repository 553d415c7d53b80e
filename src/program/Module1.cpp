/*
 * Places and sizes windows in twips, and passes documents to the desktop's opener.
 */
#include "program/Module1.h"

#include "platform/Form.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "program/Forms.h"

std::int16_t SolutionsSeen = VbFalse;

void CenterForm(Form& form)
{
    const Twips width = form.Width();
    const Twips screenWidth = ScreenWidth();
    // Half the spare width goes to each side: a form 6000 wide on a screen of 15360 gets left
    // 4680.
    form.setLeft((screenWidth - width) / 2);
    const Twips height = form.Height();
    const Twips screenHeight = ScreenHeight();
    form.setTop((screenHeight - height) / 2);
}

void FitMainToLevel()
{
    const Twips levelWidth = forms::frmLevel1.form().Width();
    // The margins are in twips: a level width of 9000 gives 9200 here.
    forms::frmMDIMain.form().setWidth(levelWidth + 200);
    const Twips levelHeight = forms::frmLevel1.form().Height();
    forms::frmMDIMain.form().setHeight(levelHeight + 880);
}

std::int32_t OpenDocument(const QString& document)
{
    return shell().execute(std::nullopt, document, std::nullopt, std::nullopt, SW_SHOWNORMAL);
}
