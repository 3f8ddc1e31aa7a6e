#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// Where the menu shows a meeting: the menu camera leaves its orbit for a fixed pose over the meeting platform of the
/// all-cars display, whose children "AllCars_Platform" and "AllCars_Camera" alone stay on.
namespace meeting_stage {
inline constexpr Vec3 kTrafficCameraPosition{-30.569f, 11.02f, -12.17f};
inline constexpr Vec3 kTrafficCameraAngles{8.36f, 360, 0};
/// At a standing player's eye height over the deck, looking a little down at the two cars, which then stand between
/// the two cards with the deck under them.
inline constexpr Vec3 kParkingCameraPosition{-30, 10.4f, -14.07f};
inline constexpr Vec3 kParkingCameraAngles{7, 360, 0};
/// Where the own car stands during a parking meeting, and its heading.
inline constexpr Vec3 kCarSpot{-32.8f, 8.5f, 0.91899f};
inline constexpr Vec3 kCarSpotAngles{0, 140, 0};
/// Where the own display car appears before it glides onto its spot.
inline constexpr Vec3 kCarEntry{-38.8f, 8.5f, 8.9f};
/// Where the opponent's display car appears, heading for the camera, and the mark it drives at; it stops short of
/// the mark, on the spot beside the own car's.
inline constexpr Vec3 kOpponentEntry{-27.2f, 8.5f, 14};
inline constexpr Vec3 kOpponentMark{-27.2f, 8.5f, -3.5f};
inline constexpr const char* kPlatform = "AllCars_Platform";
inline constexpr const char* kCamera = "AllCars_Camera";
inline constexpr const char* kMenuSound = "_SoundManager";
}  // namespace meeting_stage

/// The camera and display moves that both meeting screens share. Each screen holds one with its own pose.
struct MeetingView {
  Ref<SceneObject> cameraAll;   ///< The menu camera.
  Ref<SceneObject> allCarsObj;  ///< The garage's all-cars display.
  Vec3 camPos{};                ///< Local position during the meeting.
  Vec3 camRot{};                ///< Local Euler angles during the meeting.

  /// Takes the camera off its orbit target, remembering target and pose, and puts it at the meeting pose.
  void Open();
  /// The display on again, and the camera back at its remembered pose (as local values).
  void OpenAllCars();
  /// Of the display's children only the platform and its camera stay on.
  void OpenCloseParkingRaceMeetingGo();
  /// Stops the menu's sound object, logging every audio source it passes.
  static void StopAllAudio();

  Ref<SceneObject> cachedTarget;  ///< The orbit target cleared by `Open`; the screens give it back on closing.
  bool cached = false;
  Vec3 cachedPosition{};
  Vec3 cachedAngles{};
};

}  // namespace zt
