/*
 * Turns a few hand-placed corners per map into an evenly stepped centre line, and answers where a
 * point on the course lies, which way the road runs, how hard it bends and how far off a position
 * is. The sketches are smoothed together on the first request for a course and kept until the
 * program ends, so the references handed out stay valid. Queries take metres past the start line
 * and wrap round the loop, behind the line as well as beyond a full lap. The list of map names
 * comes straight from the sketches and smooths nothing.
 */
#include "content/online/ranked_courses.h"

#include "engine/base/math.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zt {
namespace {

/// A course as drawn: the corners of its loop, in the driving direction, and where its start line lies.
struct CourseSketch {
  const char* map;
  TrackTheme theme;
  float roadWidth;
  float startAt;  ///< Metres from the first corner to the start line, on the straight to the second.
  std::vector<Vec2> corners;
};

const std::vector<CourseSketch>& Sketches() {
  static const std::vector<CourseSketch> sketches = {
      {"CountryCity",
       TrackTheme::Country,
       13,
       140,
       {{-300, -110},
        {0, -130},
        {250, -110},
        {380, -30},
        {410, 120},
        {330, 260},
        {160, 300},
        {50, 235},
        {-60, 265},
        {-200, 330},
        {-340, 260},
        {-390, 110},
        {-370, -30}}},
      {"festival_night",
       TrackTheme::Festival,
       13,
       120,
       {{-250, -150},
        {90, -165},
        {250, -95},
        {285, 60},
        {200, 175},
        {75, 130},
        {-30, 205},
        {-175, 225},
        {-295, 130},
        {-325, -20}}},
      {"race_track_lake",
       TrackTheme::Lake,
       14,
       150,
       {{-220, -130},
        {150, -150},
        {380, -70},
        {460, 110},
        {390, 300},
        {210, 370},
        {30, 310},
        {-40, 170},
        {-130, 70},
        {-270, 45},
        {-320, -55}}},
      {"Drift Track",
       TrackTheme::Drift,
       14,
       110,
       {{-160, -110},
        {90, -120},
        {165, -50},
        {95, 20},
        {170, 95},
        {125, 180},
        {5, 160},
        {-60, 225},
        {-175, 180},
        {-145, 65},
        {-220, -5}}},
      {"Sprint Track",
       TrackTheme::Sprint,
       14,
       200,
       {{-500, -110},
        {200, -170},
        {560, -70},
        {620, 200},
        {420, 390},
        {10, 310},
        {-300, 430},
        {-610, 310},
        {-660, 50}}},
  };
  return sketches;
}

// Gives p1 at t = 0 and p2 at t = 1, so the curve passes through the corners themselves; p0 and p3
// only shape the slope at the two ends.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

/// The sketch's loop smoothed through its corners and walked at equal steps from its start line.
RankedCourse Smooth(const CourseSketch& sketch) {
  constexpr int kSteps = 200;  // per corner, before the walk at equal steps
  const std::vector<Vec2>& c = sketch.corners;
  const int n = static_cast<int>(c.size());
  std::vector<Vec2> dense;
  for (int i = 0; i < n; ++i) {
    for (int step = 0; step < kSteps; ++step) {
      dense.push_back(
          CatmullRom(c[(i + n - 1) % n], c[i], c[(i + 1) % n], c[(i + 2) % n], static_cast<float>(step) / kSteps));
    }
  }
  // Repeats the first point so that the stretch back to the first corner counts in the loop's
  // length.
  dense.push_back(dense.front());
  RankedCourse course{.map = sketch.map, .theme = sketch.theme, .roadWidth = sketch.roadWidth};
  // Walks the loop once from the start line, dropping a point every `kSpacing` metres.
  std::vector<float> travelled{0};
  for (size_t i = 1; i < dense.size(); ++i) travelled.push_back(travelled.back() + zt::Length(dense[i] - dense[i - 1]));
  const float total = travelled.back();
  const int count = static_cast<int>(std::round(total / RankedCourse::kSpacing));
  // A 1001 m loop gives round(500.5) = 501 points and a scale of 1001 / 1002, a real step of about
  // 1.998 m. Without it the closing gap would differ from the others.
  const float scale = total / (count * RankedCourse::kSpacing);  // so that the loop closes on a whole step
  size_t segment = 0;
  for (int k = 0; k < count; ++k) {
    const float at = std::fmod(sketch.startAt + k * RankedCourse::kSpacing * scale, total);
    // Distances grow with k, so the search resumes where it stopped; it starts over only when fmod
    // has wrapped past the first corner.
    if (k == 0 || at < travelled[segment]) segment = 0;
    while (travelled[segment + 1] < at) ++segment;
    const float t = (at - travelled[segment]) / std::max(1e-4f, travelled[segment + 1] - travelled[segment]);
    const Vec2 p = Lerp(dense[segment], dense[segment + 1], t);
    course.centre.push_back({p.x, 0, p.y});
  }
  return course;
}

const std::vector<RankedCourse>& Courses() {
  static const std::vector<RankedCourse> courses = [] {
    std::vector<RankedCourse> made;
    for (const CourseSketch& sketch : Sketches()) made.push_back(Smooth(sketch));
    return made;
  }();
  return courses;
}

}  // namespace

Pose RankedCourse::At(float distance) const {
  const float step = distance / kSpacing;
  const float floored = std::floor(step);
  const int n = static_cast<int>(centre.size());
  // C++ keeps the sign in %, hence the second wrap: at -3 m the step is -1.5, floored to -2, which
  // becomes point n - 2 with a blend of 0.5.
  const int i = ((static_cast<int>(floored) % n) + n) % n;
  const Vec3 position = Lerp(centre[i], centre[(i + 1) % n], step - floored);
  return {position, LookRotation(Ahead(distance))};
}

Vec3 RankedCourse::Ahead(float distance) const {
  const int n = static_cast<int>(centre.size());
  const int i = ((static_cast<int>(std::floor(distance / kSpacing)) % n) + n) % n;
  // The chord from one point behind to two ahead, about 6 m, evens out small kinks; it changes
  // from point to point, not continuously.
  return Normalized(centre[(i + 2) % n] - centre[(i + n - 1) % n]);
}

Vec3 RankedCourse::Right(float distance) const { return Normalized(Cross(kUp, Ahead(distance))); }

float RankedCourse::Bend(float distance) const {
  constexpr float kSpan = 10;  // metres over which the heading's change is measured
  const Vec3 before = Ahead(distance - kSpan / 2), after = Ahead(distance + kSpan / 2);
  // Signed angle about the vertical, positive from +z towards +x. A turn of 0.2 radians over the
  // 10 m gives 0.02, a bend of 50 m radius.
  const float turn = std::atan2(Cross(before, after).y, Dot(before, after));
  return turn / kSpan;
}

float RankedCourse::DistanceFrom(Vec3 point) const {
  float nearest = kInfinity;
  const Vec2 p{point.x, point.z};
  for (size_t i = 0; i < centre.size(); ++i) {
    const Vec3& a3 = centre[i];
    const Vec3& b3 = centre[(i + 1) % centre.size()];
    const Vec2 a{a3.x, a3.z}, b{b3.x, b3.z};
    const Vec2 ab = b - a;
    // Clamped so that the nearest spot stays on the segment; the floor under the divisor keeps two
    // coinciding points from dividing by zero.
    const float t = Clamp01(Dot(p - a, ab) / std::max(1e-6f, Dot(ab, ab)));
    nearest = std::min(nearest, zt::Length(p - (a + ab * t)));
  }
  return nearest;
}

const std::vector<std::string>& RankedMapNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> made;
    for (const CourseSketch& sketch : Sketches()) made.emplace_back(sketch.map);
    return made;
  }();
  return names;
}

bool IsRankedMap(std::string_view name) {
  const std::vector<std::string>& names = RankedMapNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

const RankedCourse& RankedCourseOf(std::string_view map) {
  for (const RankedCourse& course : Courses()) {
    if (course.map == map) return course;
  }
  throw std::out_of_range("no ranked course for the map " + std::string(map));
}

}  // namespace zt
