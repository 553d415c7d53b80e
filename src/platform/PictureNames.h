#pragma once

// The pictures of the windows, by their resource names: the windows show
// them and the check of the compiled-in pictures reads the same names.  A
// level's photos are in its row of the level table, the solutions window's
// thumbnails in its layout.
namespace PictureNames {

inline constexpr const char* Splash = ":/photos/splash.jpg";            // the start-up splash
inline constexpr const char* About = ":/photos/about.jpg";              // the about window
inline constexpr const char* End = ":/photos/end.jpg";                  // the end screen
inline constexpr const char* AppIcon = ":/icons/AppIcon.png";           // the program's icon
inline constexpr const char* HandPointer = ":/cursors/HandCursor.png";  // over the clickable labels

}  // namespace PictureNames
