/*
 * Places windows in twips, opens links and holds the flag that frmHelp sets on closing and
 * HelpCommand checks before showing the solutions again.
 */
#include "frame/Module1.h"

#include "frame/Forms.h"
#include "frame/frmMDIMain.h"
#include "levels/frmLevel.h"
#include "platform/Form.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

std::int16_t SolutionsSeen = VbFalse;

void CenterForm(Form& form)
{
    const Twips width = form.Width();
    const Twips screenWidth = ScreenWidth();
    // Half the spare width goes to the left: a 5340-twip window on a 15360-twip screen gets left
    // 5010.
    form.setLeft((screenWidth - width) / 2);
    const Twips height = form.Height();
    const Twips screenHeight = ScreenHeight();
    form.setTop((screenHeight - height) / 2);
}

void FitMainToLevel()
{
    const Twips levelWidth = forms::frmLevel1->Width();
    forms::frmMDIMain->setWidth(levelWidth + 200);
    const Twips levelHeight = forms::frmLevel1->Height();
    forms::frmMDIMain->setHeight(levelHeight + 880);
}

std::int32_t OpenDocument(const QString& document)
{
    return shell().execute(std::nullopt, document, std::nullopt, std::nullopt, SW_SHOWNORMAL);
}
