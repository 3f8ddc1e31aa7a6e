#pragma once

namespace zt {

class PhoneController;
class RadioSystem;
class Scene;
class SceneObject;

/// The in-game phone for a driving screen: a button in the corner opens it; it shows the profile, the clock and the
/// weather, and opens the wallet, the car radio's page and photo mode. Bind `carPhotoMode` and `ModeButton` to the
/// screen's own actions; the radio page drives `radio` and holds its volume.
PhoneController& AddPhone(SceneObject& canvas, RadioSystem& radio);

/// The car radio of a driving scene, with the radio's stations; the phone's radio page plays them.
RadioSystem& AddCarRadio(Scene& scene);

}  // namespace zt
