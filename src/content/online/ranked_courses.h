#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace zt {

/// The look of a ranked track's land, sky and roadside.
enum class TrackTheme {
  Country,   ///< Fields, farms and a village by day.
  Festival,  ///< A fairground's lanes at night, strung with lanterns.
  Lake,      ///< A circuit round a lake, with stands and a pit lane.
  Drift,     ///< A tight desert course of tyre walls in the evening sun.
  Sprint,    ///< A long fast loop through the hills at dusk.
};

/// A ranked track's course: a closed loop of road, raced once round from a standing start behind the line.
struct RankedCourse {
  static constexpr float kSpacing = 2;  ///< Metres between the points of `centre`.

  std::string map;  ///< The map scene's name.
  TrackTheme theme = TrackTheme::Country;
  float roadWidth = 13;      ///< Metres, edge line to edge line.
  std::vector<Vec3> centre;  ///< Round the loop in the driving direction from the start line; not closed.

  float Length() const { return kSpacing * static_cast<float>(centre.size()); }
  /// On the centre line `distance` metres past the start line (round the loop either way), facing along the course.
  Pose At(float distance) const;
  /// The course's direction and its right there.
  Vec3 Ahead(float distance) const;
  Vec3 Right(float distance) const;
  /// Curvature there, 1/metres: positive in a right-hand bend.
  float Bend(float distance) const;
  /// Metres from `point` to the nearest point of the centre line, in the ground plane.
  float DistanceFrom(Vec3 point) const;
};

/// The ranked maps that have a scene, in the order of their courses.
const std::vector<std::string>& RankedMapNames();
bool IsRankedMap(std::string_view name);
/// The course of a ranked map; throws for any other name.
const RankedCourse& RankedCourseOf(std::string_view map);

}  // namespace zt
