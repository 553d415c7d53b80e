#pragma once

#include "Retouch.h"

#include <QRect>
#include <array>

// Where each picture comes from: a source photo and the part of it that is
// scaled to the picture's size.
struct PhotoCrop {
    const char* file;  // inside the source folder
    QRect crop;        // source pixels
};

// One level's pair of photos: the crop, and the five details of the altered
// photo in the order of the level's hot spots.
struct LevelScene {
    PhotoCrop photo;
    std::array<Detail, 5> details;
};

const LevelScene& levelScene(int level);  // 1 to 5

// The photos that are not part of a level.
struct StillPhoto {
    const char* name;  // file name under photos/
    PhotoCrop photo;
    int width, height;
};

const std::array<StillPhoto, 3>& stillPhotos();
