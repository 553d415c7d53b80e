#include "Scenes.h"

#include <stdexcept>

namespace {

using K = DetailKind;
using B = Blend;

const LevelScene Scenes[5] = {
    // 1: the cameraman on the lawn, with towers and domes behind him, at the
    // source's own scale.
    {{"camera.png", QRect(159, 10, 330, 500)},
     {{
         // A small cloud in the sky (a copy of the white heap on the lawn).
         {.kind = K::Add, .radius = 7, .feather = 3, .squash = 0.7f, .from = {37.5, 170.5}, .blend = B::Lighten},
         // The tip of the shirt collar by the neck is white.
         {.kind = K::Recolour, .radius = 5, .feather = 2.5f, .lightness = 0.4f, .objectContrast = 130},
         // The dark band round the lens hood is further back.
         {.kind = K::Mirror, .radius = 5.5f, .feather = 2, .squash = 1.7f},
         // A balloon in front of the tower (a copy of the dome on top of it).
         {.kind = K::Add, .radius = 5.5f, .feather = 2.5f, .from = {-1.5, -30.5}},
         // A light in the window beside the glove.
         {.kind = K::Recolour, .radius = 4.5f, .feather = 2, .squash = 0.7f, .lightness = 0.45f,
          .objectContrast = 80},
     }}},
    // 2: an espresso on its saucer, with the spoon.
    {{"coffee.png", QRect(204, 0, 257, 390)},
     {{
         // A new glint on the glaze of the saucer (a copy of the handle's).
         {.kind = K::Add, .radius = 6, .feather = 3, .from = {17.5, -102.5}, .blend = B::Glow},
         // The glint on the rim of the saucer has moved along it.
         {.kind = K::Mirror, .radius = 9, .feather = 3, .axis = 103.5f},
         // A dark fleck in the crema.
         {.kind = K::Recolour, .radius = 3, .feather = 4, .hue = 22, .saturation = 0.9f, .lightness = -0.13f},
         // A drop of coffee on the saucer.
         {.kind = K::Recolour, .radius = 4, .feather = 2, .hue = 24, .saturation = 0.9f, .lightness = -0.18f},
         // A drip of coffee down the inside of the cup.
         {.kind = K::Recolour, .radius = 4, .feather = 2.5f, .squash = 1.8f, .hue = 28,
          .setSaturation = 0.45f, .lightness = -0.32f},
     }}},
    // 3: galaxies of the Hubble deep field, at the source's own scale.
    {{"hubble_deep_field.jpg", QRect(2, 12, 330, 500)},
     {{
         // A bright galaxy appears in the empty sky (a copy of one above).
         {.kind = K::Add, .radius = 5, .feather = 3, .from = {-91, -327}, .blend = B::Glow},
         // A small orange galaxy appears (a copy of one to the right).
         {.kind = K::Add, .radius = 5, .feather = 3, .from = {244, -194}, .blend = B::Glow},
         // The small blue galaxy turns red.
         {.kind = K::Recolour, .radius = 6, .feather = 3, .hue = 350, .saturation = 1.3f,
          .objectContrast = 40},
         // The thin galaxy is gone.
         {.kind = K::Remove, .radius = 8, .feather = 3, .from = {24, -40}},
         // A blue galaxy appears (a copy of its neighbour).
         {.kind = K::Add, .radius = 6, .feather = 3, .from = {21, -3}, .blend = B::Glow},
     }}},
    // 4: the astronaut beside the shuttle model.
    {{"astronaut.png", QRect(107, 0, 338, 512)},
     {{
         // Two more lights on the fuel tank (copies of the two beside them).
         {.kind = K::Add, .radius = 6, .feather = 3, .from = {-13, 6}, .blend = B::Glow},
         // A buckle on the white strap (a copy of the zip).
         {.kind = K::Add, .radius = 6, .feather = 3, .from = {-14, -64}},
         // A new glint on the helmet.
         {.kind = K::Add, .radius = 4, .feather = 2, .from = {29, -377.7f}, .blend = B::Glow},
         // The zip is pulled down.
         {.kind = K::Move, .radius = 9, .feather = 3, .from = {0, 7}},
         // A sheen of light across the model's black stand.
         {.kind = K::Recolour, .radius = 3, .feather = 7, .squash = 0.4f, .hue = 250, .setSaturation = 0.1f,
          .lightness = 0.32f},
     }}},
    // 5: the rocket on the launch pad at dusk.
    {{"rocket.jpg", QRect(202, 0, 282, 427)},
     {{
         // The white lamp burns orange.
         {.kind = K::Recolour, .radius = 7, .feather = 4, .hue = 34, .setSaturation = 0.9f,
          .lightness = -0.05f, .objectContrast = 50},
         // A new lamp on the pad (a copy of the one on the tower's foot).
         {.kind = K::Add, .radius = 7, .feather = 3, .from = {109.3f, -9}, .blend = B::Lighten},
         // A floodlight on the tower (a copy of one lower down).
         {.kind = K::Add, .radius = 7, .feather = 3, .from = {-16, 41.7f}, .blend = B::Lighten},
         // The mission badge is the other way round.
         {.kind = K::Mirror, .radius = 9, .feather = 3},
         // A red warning light on the tower.
         {.kind = K::Recolour, .radius = 2, .feather = 4, .hue = 0, .setSaturation = 1, .lightness = 0.4f},
     }}},
};

const std::array<StillPhoto, 3> Stills{{
    // The espresso, whole.
    {"splash.jpg", {"coffee.png", QRect(96, 0, 404, 400)}, 302, 299},
    // The astronaut's portrait.
    {"about.jpg", {"astronaut.png", QRect(146, 0, 180, 253)}, 150, 211},
    // Chelsea the cat.
    {"end.jpg", {"chelsea.png", QRect(120, 0, 215, 300)}, 359, 500},
}};

}  // namespace

const LevelScene& levelScene(int level)
{
    if (level < 1 || level > 5)
        throw std::out_of_range("no such level");
    return Scenes[level - 1];
}

const std::array<StillPhoto, 3>& stillPhotos()
{
    return Stills;
}
