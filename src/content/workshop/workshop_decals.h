#pragma once

namespace zt {

class CarCustomization;
class SceneObject;

/// The workshop's decal page: the sticker catalogue, the view chooser, placing with touch or mouse, the colour panel
/// for tintable stickers and the list of decals on the car; and the decal templates.
void AddWorkshopDecals();

/// Gives a car the frame in which its decals sit and the handler that draws them; the body becomes what decal rays
/// and projectors meet. The shell inside `cockpit` frames the in-car view, which hides the decal layer: it stays off it.
void AddCarDecalFrame(CarCustomization& customization, SceneObject& chassis, const SceneObject& cockpit);

/// Puts the appliers of the workshop's colour picker on the parts of a car that it paints.
void AddCarColourAppliers(CarCustomization& customization);

}  // namespace zt
