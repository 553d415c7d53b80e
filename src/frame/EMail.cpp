/*
 * Forwards an open request to the platform shell, an absent file as an empty string, and reduces
 * the numeric result to a bool.
 */
#include "frame/EMail.h"

#include "platform/Shell.h"

bool ShellOpen(const std::optional<QString>& file, const std::optional<QString>& verb,
               const std::optional<QString>& parameters, const std::optional<QString>& directory,
               std::int32_t showCommand)
{
    return shell().execute(verb, file.value_or(QString()), parameters, directory, showCommand) > 32;
}
