#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Hands a file or link to the desktop's opener with a verb; true when the
// opener reports success (a result above 32).
bool ShellOpen(const std::optional<QString>& file, const std::optional<QString>& verb,
               const std::optional<QString>& parameters, const std::optional<QString>& directory,
               std::int32_t showCommand);
