/*
 * Turns a `CarSpec` into meshes: the body, a wheel, a brake caliper, the cockpit and the steering
 * wheel. The body style picks a table row of shares, which the spec's length, width and height
 * scale into a car whose middle lies at x 0 and z 0, with +x to the right, y up from the ground
 * and +z towards the nose. The body is lofted from cross-sections taken from rear to front, and
 * cabin, lamps and trim are then laid on it, placed by the same shoulder height. The parts add to
 * one mesh builder whose slot and colour stay in force until they are set again, so a part must
 * set what it needs. `ShapeOf` gives the cabin's proportions in the car's own units, and the
 * cockpit is fitted to them.
 */
#include "content/cars/car_body.h"

#include "content/cars/car_rig.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/mesh_builder.h"

namespace zt::cars {
namespace {

constexpr Color kTrimColor = Color::Hex(0x1d1f22);
constexpr Color kLampLens = Color::Hex(0xf4f1e6);
constexpr Color kTailLens = Color::Hex(0xb0141c);

/// Heights as shares of the car's height, places along it as shares of its length from the rear.
struct Profile {
  // Shares of the height before the nose and tail are rounded off. The shoulder runs from `deck`
  // at the tail through `belt` to `hood` at the nose.
  float hood, deck, belt, roof;
  // From front to rear: the windscreen's foot, the roof's front edge, the roof's rear edge and the
  // foot of the rear glass. Rows keep zA > zRoofFront > zRoofRear > zC, because the cabin is
  // lofted through these places in order and would fold over itself otherwise.
  float zA, zRoofFront, zRoofRear, zC;
  float roofWidth;  ///< The roof's half width over the belt's.
  bool openTop;
  bool bed;
};

// The rows are filled by position, so they must follow the order of the fields in `Profile`. A new
// float in the middle would shift the later numbers and could still compile. A style without a
// case gets a row of zeros, which puts the heights at 0 and the cabin at the tail.
Profile ProfileOf(BodyStyle style) {
  switch (style) {
    case BodyStyle::Hatchback:
      return {0.56f, 0.66f, 0.6f, 1, 0.67f, 0.54f, 0.14f, 0.05f, 0.8f, false, false};
    case BodyStyle::Saloon:
      return {0.55f, 0.6f, 0.57f, 1, 0.7f, 0.57f, 0.3f, 0.19f, 0.8f, false, false};
    case BodyStyle::Estate:
      return {0.55f, 0.62f, 0.58f, 1, 0.7f, 0.57f, 0.07f, 0.03f, 0.8f, false, false};
    case BodyStyle::Coupe:
      return {0.5f, 0.58f, 0.56f, 1, 0.64f, 0.5f, 0.3f, 0.1f, 0.76f, false, false};
    case BodyStyle::Muscle:
      return {0.6f, 0.62f, 0.62f, 1, 0.6f, 0.49f, 0.31f, 0.14f, 0.76f, false, false};
    case BodyStyle::Supercar:
      return {0.42f, 0.66f, 0.55f, 1, 0.74f, 0.58f, 0.37f, 0.16f, 0.7f, false, false};
    case BodyStyle::Convertible:
      return {0.55f, 0.6f, 0.6f, 0.95f, 0.64f, 0.58f, 0.4f, 0.34f, 0.82f, true, false};
    case BodyStyle::Classic:
      return {0.62f, 0.6f, 0.6f, 1, 0.64f, 0.56f, 0.31f, 0.22f, 0.84f, false, false};
    case BodyStyle::Suv:
      return {0.62f, 0.66f, 0.62f, 1, 0.75f, 0.64f, 0.05f, 0.02f, 0.86f, false, false};
    case BodyStyle::Pickup:
      return {0.6f, 0.56f, 0.6f, 1, 0.74f, 0.64f, 0.44f, 0.41f, 0.86f, false, true};
    case BodyStyle::Van:
      return {0.48f, 0.6f, 0.55f, 1, 0.86f, 0.76f, 0.03f, 0.015f, 0.9f, false, false};
  }
  return {};
}

/// The body's outline at one place along the car.
struct Station {
  float z;
  float bottom;
  float top;
  float halfWidth;
};

// Builds one body. The constructor looks up the style's row and the axle places once, and the part
// methods read them and append to `mesh_`.
class BodyBuilder {
 public:
  BodyBuilder(const CarSpec& spec, bool detailed)
      : spec_(spec), profile_(ProfileOf(spec.style)), layout_(LayoutOf(spec)), detailed_(detailed) {}

  Asset<Mesh> Build() {
    LowerBody();
    if (HasTwoToneBonnet(spec_)) Bonnet();
    Glasshouse();
    Front();
    Rear();
    if (detailed_) Details();
    return mesh_.Build(spec_.id + " body");
  }

 private:
  float L() const { return spec_.length; }
  float H() const { return spec_.height; }
  float HalfW() const { return spec_.width / 2; }
  // Share 0 is the tail and 1 the nose: on a car 4.6 long, 0.7 gives -2.3 + 3.22 = 0.92.
  float ZOf(float share) const { return -L() / 2 + share * L(); }

  /// The height of the shoulder line at `z`: the deck at the rear, the belt along the cabin, the hood at the front.
  float Belt(float z) const {
    // `t` is the place as a share from the rear. For a saloon, t 0.85 is halfway from zA 0.7 to
    // the nose, so the share is halfway from belt 0.57 to hood 0.55, that is 0.56. Between zC and
    // zA the line stays level at the belt.
    const float t = (z + L() / 2) / L();
    const Profile& p = profile_;
    float share = p.belt;
    if (t < p.zC) share = LerpUnclamped(p.deck, p.belt, p.zC > 0 ? t / p.zC : 1);
    if (t > p.zA) share = LerpUnclamped(p.belt, p.hood, (t - p.zA) / (1 - p.zA));
    return share * H();
  }

  // Chooses where the body is cut and how it is shaped there. Both the lower body and the bonnet
  // panel use this list, so the panel follows the body's curves exactly.
  std::vector<Station> Stations() const {
    std::vector<float> zs;
    const float r = spec_.wheelRadius;
    const float axles[] = {layout_.rearZ, layout_.frontZ};
    const float fixed[] = {0, 0.02f, 0.07f, 0.3f, 0.42f, 0.5f, 0.58f, 0.7f, 0.93f, 0.98f, 1};
    const float arch[] = {-1.2f, -0.95f, -0.6f, 0, 0.6f, 0.95f, 1.2f};
    for (float share : fixed) {
      const float z = ZOf(share);
      bool inArch = false;
      // Fixed places within 1.3 radii of an axle give way to the arch's own steps, which reach 1.2
      // radii. This keeps the two sets from mixing and leaves the arch evenly cut.
      for (float axle : axles) inArch |= std::abs(z - axle) < 1.3f * r;
      if (!inArch) zs.push_back(z);
    }
    if (detailed_ || true) {
      for (float axle : axles) {
        for (float step : arch) zs.push_back(axle + step * r);
      }
    }
    // The loft joins neighbouring sections, so they must run from tail to nose. The clamp below
    // keeps this order, though two steps beyond a bumper can land on the same z.
    std::sort(zs.begin(), zs.end());
    std::vector<Station> stations;
    const float archRadius = r * 1.12f;
    for (float z : zs) {
      z = Clamp(z, -L() / 2, L() / 2);
      Station s{z, spec_.clearance, Belt(z), HalfW()};
      for (float axle : axles) {
        const float dz = z - axle;
        if (std::abs(dz) < archRadius) {
          // The arch is a circle of 1.12 radii round the wheel's centre, which stands one radius
          // above the ground. With a radius of 0.32 the opening is 0.32 + 0.358 = 0.678 high over
          // the axle. At 0.95 radii to the side it has come down to about 0.51, and at 1.2 radii
          // the bottom is back at the clearance. The test above keeps the root's argument
          // positive.
          const float arc = r + std::sqrt(archRadius * archRadius - dz * dz);
          s.bottom = std::max(s.bottom, arc);
          // Fenders rise over the wheels where the shoulder is lower than the tyre.
          s.top = std::max(s.top, arc + 0.1f);
        }
      }
      // Where a high arch meets a low shoulder, a strip of bodywork at least 0.12 high is kept
      // over the wheel before the ends are tapered.
      s.top = std::max(s.top, s.bottom + 0.12f);
      const float end = std::min(z + L() / 2, L() / 2 - z);  // distance from the nearer end
      // The last 0.35 at either end is rounded off. At the very end the width falls to 84 per
      // cent, the top drops by 9 per cent of the height and the bottom rises by 0.06. At 0.0875
      // from the end `round` is 0.25 and its root 0.5, so the width is already back at 92 per
      // cent: the root makes the corners blunt in plan while the top slopes evenly.
      const float round = Clamp01(end / 0.35f);
      s.halfWidth *= Lerp(0.84f, 1, std::sqrt(round));
      s.top -= (1 - round) * 0.09f * H();
      s.bottom += (1 - round) * 0.06f;
      stations.push_back(s);
    }
    return stations;
  }

  /// A cross-section of the lower body: ten points round the outline, the widest a little below the shoulder.
  static std::vector<Vec3> Section(const Station& s) {
    const float w = s.halfWidth;
    const float h = s.top - s.bottom;
    // The right side from bottom to top; the shares of `h` let the same shape fit a full flank and
    // the thin strip over a wheel.
    const std::array<Vec2, 5> right = {Vec2(0.82f * w, s.bottom), Vec2(0.97f * w, s.bottom + 0.08f * h),
                                       Vec2(w, s.bottom + 0.55f * h), Vec2(0.97f * w, s.top - 0.08f * h),
                                       Vec2(0.86f * w, s.top)};
    std::vector<Vec3> outline;
    for (const Vec2& p : right) outline.emplace_back(p.x, p.y, s.z);
    // The left side is added from top to bottom, so the outline runs round without crossing
    // itself: point 4 is the top right, 5 the top left and 9 the bottom left. The equal count and
    // order let the loft pair the points of neighbouring sections.
    for (auto p = right.rbegin(); p != right.rend(); ++p) outline.emplace_back(-p->x, p->y, s.z);
    return outline;
  }

  void LowerBody() {
    std::vector<std::vector<Vec3>> sections;
    for (const Station& station : Stations()) sections.push_back(Section(station));
    mesh_.SetSlot(slot::kPaint).SetColor(colors::kWhite).Loft(sections, Shading::Flat);
    // Dark wheel wells, seen through the arches.
    mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
    for (float axle : {layout_.rearZ, layout_.frontZ}) {
      // Kept under the bodywork, which on low cars sits lower than the top of the tyre.
      const float top = std::min(spec_.wheelRadius * 2.05f, Belt(axle) - 0.05f);
      const float bottom = spec_.wheelRadius * 0.85f;
      // `Box` takes a centre and full sizes, so a body too low to leave room for a well must be
      // skipped or the height would be negative. With a radius of 0.32 the well runs from 0.272 up
      // to at most 0.656, just under the arch's 0.678.
      if (top > bottom) {
        mesh_.Box({0, (top + bottom) / 2, axle}, {spec_.width * 0.9f, top - bottom, spec_.wheelRadius * 2.1f});
      }
    }
    // The underside, between the wells.
    mesh_.Box({0, spec_.clearance + 0.03f, 0}, {spec_.width * 0.8f, 0.06f, L() * 0.9f});
  }

  /// A bonnet panel of its own, in the second paint, laid over the body from the windscreen's foot to the nose.
  void Bonnet() {
    const float from = ZOf(profile_.zA) + 0.04f;
    const float to = ZOf(0.97f);
    std::vector<std::vector<Vec3>> sections;
    for (const Station& s : Stations()) {
      if (s.z < from || s.z > to) continue;
      const float w = s.halfWidth;
      // The panel is a thin closed slab: its lower face is sunk 0.005 into the body and its upper
      // face stands 0.012 above it. Faces at the same height would flicker against each other.
      sections.push_back({{-0.8f * w, s.top - 0.005f, s.z},
                          {0.8f * w, s.top - 0.005f, s.z},
                          {0.78f * w, s.top + 0.012f, s.z},
                          {-0.78f * w, s.top + 0.012f, s.z}});
    }
    // A loft needs two sections to span. Leaving here, before the slot is changed, adds nothing to
    // the mesh.
    if (sections.size() < 2) return;
    mesh_.SetSlot(slot::kPaint2).SetColor(colors::kWhite).Loft(sections, Shading::Flat);
    mesh_.SetSlot(slot::kPaint);
  }

  void Glasshouse() {
    const Profile& p = profile_;
    const float zA = ZOf(p.zA), zF = ZOf(p.zRoofFront), zR = ZOf(p.zRoofRear), zC = ZOf(p.zC);
    // The cabin's foot stands in from the body's sides, and the roof is narrower again: a saloon
    // 1.8 wide has a half width of 0.9, a foot of 0.774 and a roof of 0.619. `ShapeOf` repeats the
    // 0.86, so the two must change together.
    const float baseWidth = HalfW() * 0.86f;
    const float roofWidth = baseWidth * p.roofWidth;
    const float roof = p.roof * H();
    if (p.openTop) {
      // A raked windscreen in its frame, and the cockpit open behind it.
      const float screenTop = Belt(zA) + 0.3f * H();
      mesh_.SetSlot(slot::kGlass)
          .Loft({{{-baseWidth, Belt(zA), zA},
                  {baseWidth, Belt(zA), zA},
                  {baseWidth, Belt(zA) - 0.02f, zA - 0.04f},
                  {-baseWidth, Belt(zA) - 0.02f, zA - 0.04f}},
                 {{-roofWidth, screenTop, zF},
                  {roofWidth, screenTop, zF},
                  {roofWidth, screenTop - 0.02f, zF - 0.04f},
                  {-roofWidth, screenTop - 0.02f, zF - 0.04f}}},
                Shading::Flat);
      mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
      mesh_.BothSides([&] { mesh_.Beam({baseWidth, Belt(zA), zA}, {roofWidth, screenTop, zF}, {0.05f, 0.05f}); });
      mesh_.Beam({-roofWidth, screenTop, zF}, {roofWidth, screenTop, zF}, {0.05f, 0.05f});
      // Roll hoops behind the seats.
      const float hoopZ = ZOf(p.zC) + 0.15f;
      mesh_.SetSlot(slot::kPaint).SetColor(colors::kWhite);
      mesh_.Box({0, Belt(hoopZ) + 0.05f, hoopZ - 0.2f}, {baseWidth * 2, 0.1f, 0.5f});
      return;
    }
    // One cross-section of the glass. Its foot goes 0.03 below the shoulder, so that no gap opens
    // between cabin and body.
    const auto slab = [&](float z, float top, float width) {
      return std::vector<Vec3>{
          {-baseWidth, Belt(z) - 0.03f, z}, {baseWidth, Belt(z) - 0.03f, z}, {width, top, z}, {-width, top, z}};
    };
    // The glass is the whole cabin; roof and pillars sit on it in paint.
    mesh_.SetSlot(slot::kGlass).SetColor(colors::kWhite);
    // Four sections from rear to front: almost flat at the rear glass's foot, full height at the
    // roof's two edges, and almost flat again at the windscreen's foot. The slopes between them
    // are the rear glass and the windscreen.
    mesh_.Loft({slab(zC, Belt(zC) + 0.02f, baseWidth * 0.97f), slab(zR, roof - 0.02f, roofWidth),
                slab(zF, roof - 0.02f, roofWidth), slab(zA, Belt(zA) + 0.02f, baseWidth * 0.97f)},
               Shading::Flat);
    mesh_.SetSlot(HasTwoToneRoof(spec_) ? slot::kPaint2 : slot::kPaint).SetColor(colors::kWhite);
    const float crown = roof + 0.035f;
    const auto roofSection = [&](float z, float lift) {
      // The roof's lower edge is at 0.025 under the roof line and 0.012 outside the glass, whose
      // top is at 0.02 under, so the panel caps the glass. The middle section is lifted by 0.02
      // for a slight crown.
      return std::vector<Vec3>{{-roofWidth - 0.012f, roof - 0.025f, z},
                               {roofWidth + 0.012f, roof - 0.025f, z},
                               {roofWidth * 0.9f, crown + lift, z},
                               {-roofWidth * 0.9f, crown + lift, z}};
    };
    mesh_.Loft({roofSection(zR - 0.02f, 0), roofSection((zR + zF) / 2, 0.02f), roofSection(zF + 0.02f, 0)},
               Shading::Flat);
    // Back to the first paint, so that the pillars match the body even under a roof in the second
    // paint. The white set for the roof still holds.
    mesh_.SetSlot(slot::kPaint);
    const float pillar = 0.07f;
    const float rearPillar = spec_.style == BodyStyle::Saloon || spec_.style == BodyStyle::Classic ? 0.22f : 0.12f;
    const float middle = (zF + zR) / 2 + (spec_.style == BodyStyle::Van ? 0.6f : 0.0f);
    mesh_.BothSides([&] {
      mesh_.Beam({baseWidth * 0.99f, Belt(zA), zA}, {roofWidth + 0.01f, roof, zF}, {pillar, pillar});
      // Moved forward by half its own depth, 0.11 on a saloon, so that a thick pillar grows into
      // the cabin and not out over the rear glass's foot.
      mesh_.Beam({baseWidth * 0.99f, Belt(zC), zC + rearPillar * 0.5f},
                 {roofWidth + 0.01f, roof, zR + rearPillar * 0.5f}, {pillar, rearPillar});
      mesh_.Beam({Lerp(baseWidth, roofWidth, 0.0f) * 0.995f, Belt(middle), middle}, {roofWidth + 0.01f, roof, middle},
                 {0.035f, 0.09f});
    });
  }

  void Front() {
    const float z = L() / 2;
    // Read a little behind the nose, as the lamps and grille sit there; the rear does the same
    // from the tail.
    const float belt = Belt(z - 0.1f);
    const float w = HalfW();
    const bool classic = spec_.style == BodyStyle::Classic;
    // Grille, lamps, bumper and plate.
    mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
    mesh_.Box({0, (belt + spec_.clearance) * 0.5f + 0.02f, z - 0.02f},
              {w * 0.8f, (belt - spec_.clearance) * 0.38f, 0.06f});
    mesh_.SetSlot(slot::kHeadLamp).SetColor(kLampLens);
    const float lampY = belt - 0.09f;
    mesh_.BothSides([&] {
      if (classic) {
        mesh_.Cylinder({w * 0.68f, lampY, z - 0.06f}, {w * 0.68f, lampY, z + 0.01f}, 0.085f, 10);
      } else {
        const float height = spec_.style == BodyStyle::Supercar ? 0.05f : 0.08f;
        mesh_.Box({w * 0.66f, lampY, z - 0.05f}, {w * 0.36f, height, 0.1f}, Euler(0, -8, 0));
      }
    });
    Indicators(z - 0.04f, lampY - 0.08f, w * 0.9f);
    mesh_.SetSlot(classic ? slot::kChrome : slot::kTrim).SetColor(classic ? colors::kWhite : kTrimColor);
    mesh_.Box({0, spec_.clearance + 0.1f, z - 0.01f}, {spec_.width * 0.9f, 0.12f, 0.14f});
    mesh_.SetSlot(slot::kPlate).SetColor(colors::kWhite);
    // The bumper's face is at z + 0.06, so the plate, 0.02 thick, is half sunk in it and half
    // proud of it.
    mesh_.Box({0, spec_.clearance + 0.14f, z + 0.06f}, {0.5f, 0.11f, 0.02f});
  }

  void Rear() {
    const float z = -L() / 2;
    const float belt = Belt(z + 0.1f);
    const float w = HalfW();
    const bool classic = spec_.style == BodyStyle::Classic;
    mesh_.SetSlot(slot::kTailLamp).SetColor(kTailLens);
    const float lampY = belt - 0.1f;
    mesh_.BothSides([&] {
      if (spec_.style == BodyStyle::Suv || spec_.style == BodyStyle::Van || spec_.style == BodyStyle::Estate ||
          spec_.style == BodyStyle::Pickup) {
        mesh_.Box({w * 0.8f, lampY - 0.05f, z + 0.04f}, {w * 0.2f, 0.3f, 0.1f});
      } else {
        mesh_.Box({w * 0.62f, lampY, z + 0.04f}, {w * 0.48f, 0.09f, 0.1f});
      }
    });
    Indicators(z + 0.04f, lampY - 0.11f, w * 0.86f);
    mesh_.SetSlot(classic ? slot::kChrome : slot::kTrim).SetColor(classic ? colors::kWhite : kTrimColor);
    mesh_.Box({0, spec_.clearance + 0.1f, z + 0.01f}, {spec_.width * 0.9f, 0.13f, 0.14f});
    mesh_.SetSlot(slot::kPlate).SetColor(colors::kWhite);
    mesh_.Box({0, spec_.clearance + 0.26f, z - 0.01f}, {0.5f, 0.11f, 0.02f});
    mesh_.SetSlot(slot::kChrome).SetColor(colors::kWhite);
    const int pipes = spec_.style == BodyStyle::Muscle || spec_.style == BodyStyle::Supercar ? 2 : 1;
    for (int i = 0; i < pipes; ++i) {
      // A single pipe sits on the left; a pair is set evenly at half the half width. They start
      // 0.15 inside the body, so their front ends stay hidden.
      const float x = pipes == 1 ? -w * 0.55f : (i == 0 ? -1.0f : 1.0f) * w * 0.5f;
      mesh_.Cylinder({x, spec_.clearance + 0.02f, z + 0.15f}, {x, spec_.clearance + 0.02f, z - 0.06f}, 0.045f, 8);
    }
  }

  /// Amber lamps at two corners, each side in its own slot so that it can blink alone.
  void Indicators(float z, float y, float x) {
    // Leaves amber and the right lamp's slot in force, so both callers set slot and colour again
    // before their next part.
    mesh_.SetColor(Color::Hex(0xe08a1e));
    mesh_.SetSlot(slot::kIndicatorLeft).Box({-x, y, z}, {0.12f, 0.05f, 0.08f});
    mesh_.SetSlot(slot::kIndicatorRight).Box({x, y, z}, {0.12f, 0.05f, 0.08f});
  }

  // Small parts for the near view only. They are placed by `Belt` and the profile, so they follow
  // a change in the style's row.
  void Details() {
    const Profile& p = profile_;
    const float w = HalfW();
    const float zA = ZOf(p.zA);
    // Mirrors at the foot of the windscreen.
    mesh_.SetSlot(slot::kPaint).SetColor(colors::kWhite);
    mesh_.BothSides([&] {
      mesh_.Beam({w * 0.84f, Belt(zA) + 0.03f, zA - 0.12f}, {w * 0.98f, Belt(zA) + 0.07f, zA - 0.16f}, {0.03f, 0.03f});
      mesh_.BevelledBox({w * 1.02f, Belt(zA) + 0.09f, zA - 0.17f}, {0.14f, 0.09f, 0.07f}, 0.015f);
    });
    // Door handles and a shut line along each side.
    mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
    const float doorZ = (ZOf(p.zRoofFront) + ZOf(p.zRoofRear)) / 2;
    mesh_.BothSides([&] { mesh_.Box({w * 1.0f, Belt(doorZ) - 0.08f, doorZ + 0.2f}, {0.02f, 0.025f, 0.13f}); });
    switch (spec_.style) {
      case BodyStyle::Muscle: {
        // A hood scoop and twin stripes over the length.
        mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
        const float hoodZ = ZOf(0.8f);
        mesh_.TaperedBox({0, Belt(hoodZ) - 0.01f, hoodZ}, {0.55f, 0.6f}, {0.45f, 0.4f}, 0.07f);
        mesh_.SetSlot(slot::kChrome).SetColor(Color::Hex(0xf3f3f3));
        mesh_.BothSides([&] { mesh_.Box({0.13f, Belt(ZOf(0.9f)) + 0.005f, ZOf(0.92f)}, {0.1f, 0.01f, 0.35f}); });
        break;
      }
      case BodyStyle::Supercar: {
        // Side intakes and a rear wing on two posts.
        mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
        const float intakeZ = ZOf(0.36f);
        mesh_.BothSides([&] {
          mesh_.Box({w * 0.99f, Belt(intakeZ) * 0.62f, intakeZ}, {0.05f, 0.18f, 0.5f}, Euler(0, 0, -6));
        });
        const float wingZ = ZOf(0.06f);
        // The seed decides, so a given car looks the same at each build: seed 4 has a wing and
        // seed 5 has none.
        if (spec_.seed % 2 == 0) {
          mesh_.SetSlot(slot::kPaint).SetColor(colors::kWhite);
          mesh_.Box({0, Belt(wingZ) + 0.22f, wingZ}, {spec_.width * 0.92f, 0.04f, 0.32f}, Euler(-6, 0, 0));
          mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
          // The posts span from 0.01 under the shoulder to 0.21 above it, and the wing's underside
          // is at 0.20, so they reach into both and no gap shows.
          mesh_.BothSides([&] { mesh_.Box({w * 0.5f, Belt(wingZ) + 0.1f, wingZ}, {0.04f, 0.22f, 0.12f}); });
        }
        break;
      }
      case BodyStyle::Suv: {
        // Roof rails and dark cladding round the lower body.
        mesh_.SetSlot(slot::kChrome).SetColor(Color::Hex(0x9aa0a6));
        const float roof = p.roof * H() + 0.06f;
        const float zF = ZOf(p.zRoofFront), zR = ZOf(p.zRoofRear);
        mesh_.BothSides([&] {
          mesh_.Beam({w * 0.86f * p.roofWidth * 0.86f, roof, zR + 0.1f},
                     {w * 0.86f * p.roofWidth * 0.86f, roof, zF - 0.1f}, {0.04f, 0.04f});
        });
        mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
        mesh_.BothSides([&] {
          // The strip is shorter than the wheelbase by 2.3 radii to leave the arches open: 2.7
          // with wheels of 0.36 gives 1.872.
          mesh_.Box({w * 0.985f, spec_.clearance + 0.12f, 0},
                    {0.03f, 0.16f, spec_.wheelbase - spec_.wheelRadius * 2.3f});
        });
        break;
      }
      case BodyStyle::Pickup: {
        // The open bed: a dark floor between the sides and the tailgate.
        const float zBed = ZOf(p.zC) - 0.05f;
        // One height serves the whole bed, so floor and walls are level although the shoulder
        // slopes. The bed is not cut into the body: the walls stand 0.28 high on the deck and the
        // floor lies on it.
        const float deck = Belt(-L() / 2 + 0.2f);
        // The bed starts 0.05 inside the tail. On a pickup 5.2 long `zBed` is -0.518 and the
        // length 1.982, so it runs from -2.55 to -0.568, 0.05 short of the front wall's middle.
        const float bedLength = zBed + L() / 2 - 0.1f;
        mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
        mesh_.Box({0, deck + 0.005f, -L() / 2 + 0.05f + bedLength / 2}, {spec_.width * 0.82f, 0.02f, bedLength});
        mesh_.SetSlot(slot::kPaint).SetColor(colors::kWhite);
        mesh_.BothSides([&] {
          mesh_.Box({w * 0.93f, deck + 0.14f, -L() / 2 + 0.05f + bedLength / 2}, {0.1f, 0.28f, bedLength});
        });
        mesh_.Box({0, deck + 0.14f, -L() / 2 + 0.05f}, {spec_.width * 0.96f, 0.28f, 0.08f});
        mesh_.Box({0, deck + 0.14f, zBed}, {spec_.width * 0.9f, 0.28f, 0.08f});
        break;
      }
      case BodyStyle::Van: {
        // The sliding door's rail.
        mesh_.SetSlot(slot::kTrim).SetColor(kTrimColor);
        const float railZ = ZOf(0.45f);
        mesh_.BothSides([&] { mesh_.Box({w * 1.0f, Belt(railZ) - 0.02f, railZ}, {0.02f, 0.03f, 1.1f}); });
        break;
      }
      case BodyStyle::Classic: {
        // Chrome trim along the sides.
        mesh_.SetSlot(slot::kChrome).SetColor(colors::kWhite);
        mesh_.BothSides([&] { mesh_.Box({w * 1.005f, Belt(0) * 0.72f, 0}, {0.015f, 0.025f, L() * 0.72f}); });
        break;
      }
      default:
        break;
    }
  }

  // Held by reference, so the spec must outlive the builder; `BodyMesh` builds and drops it within
  // one expression.
  const CarSpec& spec_;
  Profile profile_;
  WheelLayout layout_;
  bool detailed_;
  MeshBuilder mesh_;
};

}  // namespace

BodyShape ShapeOf(const CarSpec& spec) {
  const Profile p = ProfileOf(spec.style);
  const float z0 = -spec.length / 2;
  return {.hoodY = p.hood * spec.height,
          .deckY = p.deck * spec.height,
          .beltY = p.belt * spec.height,
          .roofY = p.roof * spec.height,
          .zA = z0 + p.zA * spec.length,
          .zRoofFront = z0 + p.zRoofFront * spec.length,
          .zRoofRear = z0 + p.zRoofRear * spec.length,
          .zC = z0 + p.zC * spec.length,
          .roofHalfWidth = spec.width / 2 * 0.86f * p.roofWidth,
          .beltHalfWidth = spec.width / 2 * 0.86f,
          .openTop = p.openTop,
          .bed = p.bed};
}

// The ids must match exactly, case included; another spelling simply gets a roof in the first
// paint. An open-topped car gets no roof panel, so the answer has no effect there.
bool HasTwoToneRoof(const CarSpec& spec) { return spec.id == "rolls royce" || spec.id == "i8"; }

bool HasTwoToneBonnet(const CarSpec& spec) {
  return spec.id == "gtr_tun" || spec.id == "rx7_tun" || spec.id == "ztclub_mustang";
}

Asset<Mesh> BodyMesh(const CarSpec& spec, bool detailed) { return BodyBuilder(spec, detailed).Build(); }

// The axle lies along x through the origin. `outward` multiplies x places and gives the facing, so
// it must be 1 for a wheel whose outer face looks to +x and -1 for the other side. Slot 0 is the
// tyre; slot 1 holds the rim and, in the detailed wheel, also the barrel and the brake disc.
Asset<Mesh> WheelMesh(const CarSpec& spec, float outward, bool detailed) {
  const float r = spec.wheelRadius;
  const float half = 0.12f;
  const int sides = detailed ? 18 : 8;
  MeshBuilder mesh;
  mesh.SetSlot(0).SetColor(Color::Hex(0x202124));
  if (detailed) {
    // An open tyre: sidewalls and a dark back, so the brake and its caliper show behind the spokes.
    mesh.Cylinder({-half, 0, 0}, {half, 0, 0}, r, sides, Caps::Open);
    mesh.Ring({outward * half, 0, 0}, {outward, 0, 0}, r * 0.58f, r, sides);
    mesh.Ring({-outward * half, 0, 0}, {-outward, 0, 0}, r * 0.58f, r, sides);
    // Two discs close the inner side: this one faces outward and is seen through the spokes, the
    // next faces the car's middle.
    mesh.SetColor(Color::Hex(0x101113)).Disc({-outward * (half - 0.01f), 0, 0}, {outward, 0, 0}, r, sides);
    mesh.Disc({-outward * half, 0, 0}, {-outward, 0, 0}, r, sides);
  } else {
    mesh.Cylinder({-half, 0, 0}, {half, 0, 0}, r, sides, Caps::Closed);
  }
  if (detailed) {
    // The rim: a dish, five spokes and a hub, on the outer face.
    const float face = outward * (half + 0.004f);
    mesh.SetSlot(1).SetColor(colors::kWhite);
    mesh.Ring({face, 0, 0}, {outward, 0, 0}, r * 0.56f, r * 0.66f, sides);
    // The barrel behind the spokes is open in the middle, so the brake and its caliper show through.
    mesh.SetColor(Color::Hex(0x3a3d42))
        .Ring({face - outward * 0.002f, 0, 0}, {outward, 0, 0}, r * 0.5f, r * 0.58f, sides);
    mesh.SetColor(colors::kWhite);
    // Five to seven spokes, fixed by the seed: seed 7 gives 5 + 1 = 6, set 60 degrees apart.
    const int spokes = 5 + static_cast<int>(spec.seed % 3);
    for (int i = 0; i < spokes; ++i) {
      const float angle = 360.0f / spokes * i;
      const Vec3 tip = AngleAxis(angle, kRight) * Vec3(0, r * 0.58f, 0);
      mesh.Beam({face, 0, 0}, {face, tip.y, tip.z}, {0.025f, 0.045f});
    }
    mesh.Cylinder({face - outward * 0.02f, 0, 0}, {face + outward * 0.02f, 0, 0}, r * 0.16f, 8);
    // The brake disc behind the spokes.
    mesh.SetColor(Color::Hex(0x8b9096)).Disc({outward * (half - 0.045f), 0, 0}, {outward, 0, 0}, r * 0.5f, 12);
  } else {
    mesh.SetSlot(1).SetColor(colors::kWhite).Disc({outward * (half + 0.004f), 0, 0}, {outward, 0, 0}, r * 0.6f, 8);
  }
  return mesh.Build(spec.id + " wheel");
}

Asset<Mesh> CaliperMesh(float radius, float outward) {
  MeshBuilder mesh;
  // Fits the detailed wheel: 0.024 thick round 0.088, the caliper runs from 0.076 to 0.100, just
  // in front of the brake disc at 0.075 and behind the spokes at 0.124. A change to the wheel's
  // half width or disc must be matched here.
  const float x = outward * 0.088f;
  mesh.BevelledBox({x, radius * 0.39f, 0}, {0.024f, radius * 0.17f, radius * 0.36f}, 0.006f);
  // The two end pieces tilt 32 degrees in opposite directions, so the caliper bends round the
  // disc's edge.
  mesh.BevelledBox({x, radius * 0.34f, radius * 0.2f}, {0.022f, radius * 0.12f, radius * 0.1f}, 0.005f,
                   Euler(-32, 0, 0));
  mesh.BevelledBox({x, radius * 0.34f, -radius * 0.2f}, {0.022f, radius * 0.12f, radius * 0.1f}, 0.005f,
                   Euler(32, 0, 0));
  return mesh.Build(outward < 0 ? "caliper left" : "caliper right");
}

Asset<Mesh> CockpitMesh(const CarSpec& spec) {
  const BodyShape shape = ShapeOf(spec);
  // The seats stand just behind the middle of the roof: a saloon 4.6 long has its roof from -0.92
  // to 0.322, so `seatZ` is -0.349.
  const float seatZ = (shape.zRoofFront + shape.zRoofRear) / 2 - 0.05f;
  const float floor = spec.clearance + 0.12f;
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x7a7e86));
  mesh.BothSides([&] {
    const float x = spec.width * 0.2f;
    mesh.BevelledBox({x, floor + 0.15f, seatZ}, {0.5f, 0.14f, 0.5f}, 0.03f);
    mesh.BevelledBox({x, floor + 0.5f, seatZ - 0.25f}, {0.48f, 0.62f, 0.12f}, 0.03f, Euler(-12, 0, 0));
    mesh.Box({x, floor + 0.86f, seatZ - 0.3f}, {0.24f, 0.16f, 0.1f});
  });
  mesh.SetColor(Color::Hex(0x868a92));
  // The dashboard is hung from the belt and the windscreen's foot, not from the floor, and its top
  // shows 0.05 above the belt line.
  mesh.Box({0, shape.beltY - 0.05f, shape.zA - 0.2f}, {spec.width * 0.8f, 0.2f, 0.35f});
  mesh.Box({0, floor + 0.18f, seatZ + 0.3f}, {0.22f, 0.25f, 0.7f});
  return mesh.Build(spec.id + " cockpit");
}

Asset<Mesh> SteeringWheelMesh(bool detailed) {
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x18191b));
  // The rim is centred on the origin and faces along z, so the wheel can be turned about its own
  // hub. The plain form keeps the sizes and only lowers the number of sides.
  mesh.Torus({}, kForward, 0.17f, 0.018f, detailed ? 16 : 8, detailed ? 6 : 3);
  mesh.Beam({-0.17f, 0, 0}, {0.17f, 0, 0}, {0.03f, 0.02f});
  mesh.Beam({0, 0, 0}, {0, -0.17f, 0}, {0.03f, 0.02f});
  mesh.Cylinder({0, 0, -0.02f}, {0, 0, 0.03f}, 0.05f, detailed ? 10 : 6);
  return mesh.Build(detailed ? "Steering wheel" : "Steering wheel, plain");
}

}  // namespace zt::cars
