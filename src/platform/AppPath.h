#pragma once

#include <QString>

// The folder that holds the program's executable (not the working folder),
// with no trailing separator except at the root.
QString AppPath();
