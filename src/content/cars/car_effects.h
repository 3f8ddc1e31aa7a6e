#pragma once

namespace zt {
class SceneObject;
class KVD_CarControllerV3;
}

namespace zt::cars {

struct CarSpec;

/// The two rear-view mirror cameras under the chassis' "Mirrors", hidden until the mirror button shows them: child 0
/// looks back from over the rear bumper, child 1 is the driver's wing mirror. Each draws a small picture into a shared
/// texture that the driving screen shows.
void AddMirrors(SceneObject& chassis, const CarSpec& spec);
/// Smoke and backfire flames at the exhaust pipe.
void AddExhaust(SceneObject& root, const CarSpec& spec);
/// A soft dark blob on the road under the car, kept flat.
void AddBlobShadow(SceneObject& root, const CarSpec& spec);

/// Registers the two mirror pictures, once with the shared car assets.
void RegisterMirrorPictures();
/// The pictures of the mirrors, by the mirror's child index; the driving screen shows them.
inline constexpr const char* kMirrorPictures[] = {"Textures/Mirrors/Rear", "Textures/Mirrors/Wing"};

}  // namespace zt::cars
