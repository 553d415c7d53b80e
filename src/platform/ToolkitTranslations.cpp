/*
 * Keeps at most one translator for the whole program. Installing removes the earlier one before it
 * loads the new one, so a failed load leaves no translation behind.
 */
#include "platform/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool InstallToolkitTranslations(const QLocale& locale)
{
    RemoveToolkitTranslations();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application stores the bare pointer without owning it, so the translator moves into the
    // static holder, which keeps it alive while it is in use.
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

void RemoveToolkitTranslations()
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
}
