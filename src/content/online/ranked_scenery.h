#pragma once

#include "content/online/ranked_courses.h"
#include "engine/base/color.h"

namespace zt {

class Scene;

/// The colours of a ranked track's land and roadside.
struct Palette {
  Color ground, groundPatch;  ///< The land, and the fields or dunes that break it up.
  Color asphalt;
  Color hills;
  Color foliage, foliageDark;
  bool night = false;  ///< Lamps and lanterns glow, windows are lit.
};

Palette PaletteOf(TrackTheme theme);

/// The land and everything beside the road: fields and villages, fairground, lake and stands, tyre walls and dunes,
/// hills and the walls that keep the cars in. Nothing stands near the world's origin, where cars first appear.
void AddScenery(Scene& scene, const RankedCourse& course, const Palette& palette);

/// The course from above under the minimap camera: "Sprites/MinimapSprites/<map>".
void AddTrackMapPicture(Scene& scene, const RankedCourse& course, const Palette& palette);
/// Registers every ranked map's picture.
void AddTrackMapPictures();

}  // namespace zt
