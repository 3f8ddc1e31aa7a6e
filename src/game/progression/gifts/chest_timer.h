#pragma once

#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/progression/hediye.h"

namespace zt {

class Button;
class CanvasGroup;
class Routine;
class SceneObject;
class Text;

/// The two timed chests: the free one, once every 8 hours, and the ad one, twice within any 4 hours. A chest opens
/// only when both the device clock and trusted time say its time has come; the times it was opened are kept in the
/// profile, so cool-downs survive restarts and devices.
class ChestTimer : public Component {
 public:
  std::vector<Hediye> hediyeler;        ///< The free chest's packages.
  std::vector<Hediye> reklamHediyeler;  ///< The ad chest's packages.
  int farkSaat = 8, farkDakika = 0, farkSaniye = 0;
  int reklamFarkSaat = 4, reklamFarkDakika = 0, reklamFarkSaniye = 0;
  DateTime _sonrakiTarih;                                               ///< When the free chest opens next.
  DateTime _reklamSonrakiTarih;                                         ///< When the ad chest opens next.
  TimeSpan _kalanSure, _kalanReklamSure;                                ///< Left by the device clock.
  bool _reklamGercektenAcilabilir = false, _gercektenAcabilir = false;  ///< Confirmed on trusted time.
  Ref<Button> sandikDugmesi, reklamSandikDugmesi;
  Ref<Text> zamanText, reklamZamanText;
  Ref<SceneObject> reklamFreeObject, freeObject;              ///< Shown while a chest can be opened.
  Ref<SceneObject> kalanZamanObjesi, reklamKalanZamanObjesi;  ///< Shown while a chest counts down.
  Ref<Text> paraMiktarTxt, altinMiktarTxt;
  Ref<SceneObject> paraParent, altinParent, gucParent, frenParent, gripParent, nitroParent;
  Ref<SceneObject> odulPaneli;  ///< What the last chest paid.
  Ref<Text> gucMiktarTxt, gripMiktarTxt, frenMiktarTxt, nitroMiktarTxt;
  bool _isWaiting = false;  ///< A chest is being paid.
  Event<> hediyeninKilidiAcildi, hediyeKullanildiVeKilitlendi;
  Event<> reklamHediyeninKilidiAcildi, reklamHediyeKullanildiVeKilitlendi;

  /// When the free chest was last opened.
  DateTime sonVerilme() const;
  /// The earliest opening the ad chest's window remembers.
  DateTime reklamSonVerilme() const;

  void FreePackKullan();
  void ReklamPackKullan();
  /// Restarts the display from the stored times.
  void Control();
  /// The once-a-second update.
  void Guncelle();
  /// Pays one package of the list at random and shows it.
  void GiveGift(const std::vector<Hediye>& list);

  /// Hides what the last chest paid and lets the top bar show and count again.
  void CloseRewardPanel();
  /// "07:59:59".
  static std::string Countdown(TimeSpan span);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Both open operations: false when the chest may not open now.
  bool MayOpen(const DateTime& next);
};

/// The ad chest's button: shows a rewarded video, then opens a chest.
class PackVideoController : public Component {
 public:
  Ref<CanvasGroup> canvas;
  float videoLength = 0;
  float waitEnd = 1;
  Ref<Button> rewardButton;  ///< Usable only while a video is ready.
  Ref<ChestTimer> chest;
  bool isFree = false;

  void AdsWatchPack();
  void VideoStart();
  void VideoEnded();
  void VideoStop();
  Routine ClosePlayer();
  void AdsControl();

  void OnEnable() override;
  void OnDisable() override;
};

/// Bobs a chest or gift picture between two places and turns it.
class GiftAnimation : public Component {
 public:
  float speed = 5;
  Vec3 startPos, endPos;
  float time = 0;
  Ref<SceneObject> rotateObject;
  Vec3 axis{0, 1, 0};
  float rotSpeed = 100;  ///< Degrees per second.

  void OnUpdate() override;
};

/// Marks a chest that pays gold.
class ChestWithGold : public Component {};

}  // namespace zt
