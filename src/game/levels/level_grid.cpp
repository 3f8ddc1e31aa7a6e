/*
 * Fills the older menu's grids with level buttons, decides which are locked and opens the chosen
 * level. On enabling, `LevelGridFiller` walks the creation order for its type, makes a button in
 * the right grid piece, configures its `LevelLock` and schedules its fade. The lock asks the
 * database about its level, and a press passes through `Open` to the level loader, after a pause
 * for some cars. `LevelTable` separately puts the finished buttons into their winding order by the
 * numbers they show.
 */
#include "game/levels/level_grid.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_button_ui.h"
#include "game/levels/level_loader.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using Slots = std::vector<LevelGridFiller::Slot>;

/// Levels `first` to `last` in one piece, ascending.
void Straight(Slots& slots, int piece, int first, int last) {
  for (int n = first; n <= last; ++n) slots.push_back({piece, n});
}

/// Levels `first` to `last` in rows of three that alternate: ascending, then descending, and so on.
void Winding(Slots& slots, int piece, int first, int last) {
  // Levels 8 to 20 come out as 8 9 10, 13 12 11, 14 15 16, 19 18 17, 20; `end` cuts the last row
  // short. The direction starts afresh on each call, whatever was added before.
  for (int row = 0, start = first; start <= last; ++row, start += 3) {
    const int end = std::min(start + 2, last);
    if (row % 2 == 0) {
      Straight(slots, piece, start, end);
    } else {
      for (int n = end; n >= start; --n) slots.push_back({piece, n});
    }
  }
}

/// What a created button of a type shows. Sprites are common sprites; an empty name leaves the template's.
struct TypeLook {
  const char* buttonSprite;
  const char* lockSprite;
  Vec2 lockSize;         ///< Zero keeps the template's size.
  const char* idPrefix;  ///< Of a whole level id; empty for a plain number.
  LevelLock::Tip tip;
  bool keepTip;              ///< The template's tip stays.
  const char* lastLevelKey;  ///< Empty: no last-played marker.
  bool lastLevelIsText;
  const char* playSprite;
};

const TypeLook& LookOf(LevelGridType type) {
  using Tip = LevelLock::Tip;
  // Indexed by the numeric value of `LevelGridType`, so the rows must stay in the order of that
  // enum.
  static const TypeLook looks[] = {
      {"StarterMode", "", {}, "", Tip::Starter, false, "StarterModeLastLevel", false, ""},
      {"TimeMode", "TimeModeLock", {}, "", Tip::Time, false, "TimeModeLastLevel", false, "TimeModePlay"},
      {"CityNightMode",
       "CityNightLock",
       {},
       "cnst",
       Tip::Starter,
       true,
       "CityNightLastLevel",
       true,
       "CityNightModePlay"},
      {"CityDayMode", "CityDayLock", {}, "cdst", Tip::Starter, true, "CityDayLastLevel", true, "CityDayModePlay"},
      {"HardMode", "HardModeLock", {}, "", Tip::Hard, false, "HardModeLastLevel", false, "HardModePlay"},
      {"HardCoreMode",
       "HardcoreModeLock",
       {},
       "",
       Tip::Core,
       false,
       "HardcoreModeLastLevel",
       false,
       "HardcoreModePlay"},
      {"TimeAttack", "TimeAttackLock", {157, 95}, "ta", Tip::TimeAttack, false, "", false, ""},
      {"TrafficDriving", "TrafficDrivingLock", {156.7f, 95}, "td", Tip::TrafficDriving, false, "", false, ""},
  };
  return looks[static_cast<int>(type)];
}

void SetSprite(const Ref<SceneObject>& object, std::string_view sprite) {
  if (!object || sprite.empty()) return;
  if (Ref<Image> image = object->Get<Image>()) image->sprite = ResourceHandler::Get<Sprite>(RT::CommonSpr, sprite);
}

void SetNumber(SceneObject& button, std::string_view number) {
  if (Ref<Text> text = button.GetInChildren<Text>(Inactive::Include)) text->text = std::string(number);
}

}  // namespace

// Each count equals the number of slots `CreationOrder` gives for the same type; a change to one
// needs the same change in the other.
int LevelGridFiller::LevelCount(LevelGridType type) {
  switch (type) {
    case LevelGridType::Starter:
    case LevelGridType::CityNight:
      return 30;
    case LevelGridType::CityDay:
      return 25;
    case LevelGridType::Time:
    case LevelGridType::HardMode:
    case LevelGridType::HardcoreMode:
      return 20;
    case LevelGridType::TimeAttack:
    case LevelGridType::TrafficDriving:
      return 10;
  }
  return 0;
}

std::vector<LevelGridFiller::Slot> LevelGridFiller::CreationOrder(LevelGridType type) {
  Slots slots;
  switch (type) {
    case LevelGridType::Starter:
      Winding(slots, 0, 1, 30);
      break;
    case LevelGridType::Time:
      Straight(slots, 0, 1, 3);
      // The second row runs backwards as 6 5 4 but is split: 6 goes to `GridP3`, 5 and 4 to
      // `GridP2`. Level 7 then joins 6 in `GridP3`.
      slots.push_back({3, 6});
      slots.push_back({2, 5});
      slots.push_back({2, 4});
      slots.push_back({3, 7});
      Winding(slots, 4, 8, 20);
      break;
    case LevelGridType::CityNight:
      Winding(slots, 0, 1, 6);
      Straight(slots, 2, 7, 7);
      Winding(slots, 3, 8, 30);
      break;
    case LevelGridType::CityDay:
      Straight(slots, 0, 1, 3);
      Straight(slots, 2, 4, 4);
      // A new winding begins here, so this piece receives 5 6 7 and then 10 9 8.
      Winding(slots, 3, 5, 25);
      break;
    case LevelGridType::HardMode:
      Straight(slots, 0, 1, 2);
      Winding(slots, 2, 3, 20);
      break;
    case LevelGridType::HardcoreMode:
      Straight(slots, 0, 1, 4);
      Winding(slots, 2, 5, 20);
      break;
    case LevelGridType::TimeAttack:
      Straight(slots, 0, 1, 10);
      break;
    case LevelGridType::TrafficDriving:
      Straight(slots, 0, 1, 1);
      Straight(slots, 2, 2, 10);
      break;
  }
  return slots;
}

Ref<GridLayoutSizeFitterComponent> LevelGridFiller::Piece(int piece) const {
  switch (piece) {
    case 2:
      return GridP2;
    case 3:
      return GridP3;
    case 4:
      return GridP4;
    default:
      // The starter grid fills the one that the scene set.
      return LevelType == LevelGridType::Starter ? TargetGrid : GridNormal;
  }
}

void LevelGridFiller::OnEnable() {
  FadeInTimer = 0;
  ForInc = 1;
  ReverseSort = false;
  LoopPreventer = 0;
  for (const Slot& slot : CreationOrder(LevelType)) {
    // Counts buttons requested, not slots visited: a slot whose piece is unset is skipped. The
    // longest orders have exactly 30 slots, so the cap cuts none of them short.
    if (LoopPreventer >= 30) break;
    TargetGrid = Piece(slot.piece);
    if (!TargetGrid) continue;
    CreateButton(slot.level);
    ++LoopPreventer;
  }
  // The city-night grid ends with its tutorial.
  if (LevelType == LevelGridType::CityNight && TargetGrid) {
    // Makes an ordinary button first, because `CreateTutorialLevel` rewrites whatever
    // `TempObjectHolder` and `TempObjLevelLock` point to. If no button was made, the holder is
    // empty and that call returns.
    CreateButton(0);
    CreateTutorialLevel();
  }
}

// Adds one button to the current `TargetGrid`, which the caller must have set. The lock's fields
// are filled in before `Check` runs, since `Check` reads the level, the city flag and the tip.
void LevelGridFiller::CreateButton(int n) {
  const TypeLook& look = LookOf(LevelType);
  TargetGrid->objName = LevelPrefabName;
  Ref<SceneObject> button = TargetGrid->AddObjForGrid();
  TempObjectHolder = button;
  if (!button) return;
  Ref<LevelLock> lock = button->Get<LevelLock>();
  TempObjLevelLock = lock;
  const std::string number = std::to_string(n);
  const std::string id = std::string(look.idPrefix) + number;
  if (lock) {
    if (LevelType == LevelGridType::Starter) {
      // Starter buttons show the template's own starter lock, the third child beside the usual one.
      if (lock->theLock) {
        lock->theLock->SetActive(false);
        Ref<SceneObject> holder = lock->theLock->Parent();
        // Pointing `theLock` at the other child makes `Check` switch that one from now on; the
        // usual lock, already hidden, stays off.
        if (holder && holder->ChildCount() > 2) lock->theLock = holder->Child(2);
      }
    } else {
      SetSprite(lock->theLock, look.lockSprite);
      Vec2 size = look.lockSize;
      // The first four hardcore buttons get their own lock size: 96.94 high for 1 and 3, 98.53 for
      // 2 and 4. Later ones keep the template's size, as the zero vector is skipped below.
      if (LevelType == LevelGridType::HardcoreMode && n <= 4) size = {139.3f, n % 2 == 0 ? 98.53f : 96.94f};
      if (lock->theLock && size != Vec2{}) {
        if (Ref<RectTransform> rect = lock->theLock->Get<RectTransform>()) rect->SetSizeDelta(size);
      }
    }
    // With the prefix "cnst", button 7 stores "cnst7" and is looked up as it stands; a hard-mode
    // button stores "7" and `Check` adds the prefix.
    lock->level = look.idPrefix[0] ? id : number;
    lock->CityMode = look.idPrefix[0] != 0;
    if (!look.keepTip) lock->LevelTipi = look.tip;
  }
  SetSprite(button, look.buttonSprite);
  SetNumber(*button, number);
  if (Ref<LevelFadeIn> fade = button->Get<LevelFadeIn>()) fade->FadeIn(FadeInTimer);
  // Each button waits 0.05 seconds longer than the one before: the first 0, the second 0.05, the
  // thirtieth 1.45.
  FadeInTimer += 0.05f;
  if (lock) {
    lock->Check();
    if (look.lastLevelKey[0]) {
      // Text keys hold a whole id such as "cdst4", number keys the plain 4, so each is compared in
      // its own form.
      const bool last = look.lastLevelIsText ? OrvanePrefs::GetString(look.lastLevelKey) == id
                                             : OrvanePrefs::GetInt(look.lastLevelKey) == n;
      Ref<SceneObject> marker = LevelType == LevelGridType::Starter ? lock->LastPlayedStarter : lock->LastPlayed;
      if (last && marker) {
        marker->SetActive(true);
        SetSprite(marker, look.playSprite);
      }
    }
  }
  if (UIHandler) UIHandler->LevelButtons.push_back(button);
}

void LevelGridFiller::CreateTutorialLevel() {
  if (!TempObjectHolder) return;
  SceneObject& button = *TempObjectHolder;
  if (TempObjLevelLock) {
    TempObjLevelLock->level = "T";
    // `CityMode` is still set from `CreateButton`, and in that branch of `Check` the tutorial tip
    // is never locked.
    TempObjLevelLock->LevelTipi = LevelLock::Tip::Tutorial;
  }
  SetNumber(button, "T");
  SetSprite(TempObjectHolder, "StarterMode");
  if (Ref<LevelFadeIn> fade = button.Get<LevelFadeIn>()) fade->FadeIn(FadeInTimer);
  // `CreateButton` already ran a check with the id of level 0; this one replaces its result.
  if (TempObjLevelLock) TempObjLevelLock->Check();
}

std::string LevelLock::Prefix(Tip tip) {
  // Indexed by the value of `Tip`. Time and TimeAttack both give "ti", so the prefix alone can't
  // tell them apart; the filler stores whole ids for TimeAttack, which `Check` uses without a
  // prefix.
  static const char* const prefixes[] = {"st", "ti", "ha", "co", "tu", "ti", "tr"};
  return prefixes[static_cast<int>(tip)];
}

// Searches from the grandparent for "ust panel" and then "finish"; a missing step gives an empty
// reference, and opening or closing the picture then does nothing.
Ref<SceneObject> LevelLock::FinishImage() const {
  Ref<SceneObject> parent = Object().Parent();
  Ref<SceneObject> grand = parent ? parent->Parent() : Ref<SceneObject>();
  if (!grand) return {};
  Ref<SceneObject> panel = grand->Find("ust panel");
  return panel ? panel->Find("finish") : Ref<SceneObject>();
}

void LevelLock::OpenFinishImage() {
  if (Ref<SceneObject> finish = FinishImage()) finish->SetActive(true);
}

void LevelLock::CloseFinishImage() {
  if (Ref<SceneObject> finish = FinishImage()) finish->SetActive(false);
}

void LevelLock::Check() {
  const Database& database = Database::Instance();
  if (CityMode) {
    Log::Info("Checking if {} is locked...", level);
    locked = LevelTipi != Tip::Tutorial && !database.CheckLevel(level);
  } else {
    // Level "7" with the Hard tip is looked up as "ha7".
    locked = !database.CheckLevel(Prefix(LevelTipi) + level);
  }
  // One particular button also controls the finish picture, which is shown while that button's
  // level is locked. The test needs the plain number "1", so a whole id never matches.
  if (Object().Name() == "25" && level == "1") {
    if (locked) {
      OpenFinishImage();
    } else {
      CloseFinishImage();
    }
  }
  if (theLock) theLock->SetActive(locked);
}

void LevelLock::Click() {
  // `locked` holds the result of the last `Check`; progress made since then counts after the next
  // one.
  if (locked) return;
  static const std::pair<const char*, const char*> lastLevelKeys[] = {{"st", "StarterModeLastLevel"},
                                                                      {"ti", "TimeModeLastLevel"},
                                                                      {"ha", "HardModeLastLevel"},
                                                                      {"co", "HardcoreModeLastLevel"}};
  const std::string prefix = Prefix(LevelTipi);
  for (const auto& [tip, key] : lastLevelKeys) {
    // Only plain numbers are recorded; a whole id in a grid that binds this press records nothing.
    if (prefix == tip) {
      if (std::optional<int> n = ParseInt(level)) OrvanePrefs::SetInt(key, *n);
    }
  }
  Open(Opener::Grid);
}

void LevelLock::NewClick() {
  if (locked) return;
  OrvanePrefs::SetString("CityNightLevel", level);
  Open(Opener::CityNight);
}

void LevelLock::CityDay() {
  if (locked) return;
  OrvanePrefs::SetString("CityDayLevel", level);
  Open(Opener::CityDay);
}

void LevelLock::FreeRideDebug() {
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->OpenLevelNew(level);
}

void LevelLock::Open(Opener opener) {
  const GameConfigs::Strings& club = GameConfigs::ZTClub;
  // A car listed in `ZTClub` goes straight to the loader, without raising `FadeOutMusic` or
  // waiting; any other car takes the delayed path.
  if (std::find(club.begin(), club.end(), Database::Instance().CurrentCar()) != club.end()) {
    CallLoader(opener);
  } else {
    StartRoutine(OpenAfterFade(opener), "OpenAfterFade");
  }
}

Routine LevelLock::OpenAfterFade(Opener opener) {
  if (FadeOutMusic) FadeOutMusic->Raise();
  // The wait applies even when no music event is set.
  co_await Seconds(2);
  CallLoader(opener);
}

void LevelLock::CallLoader(Opener opener) {
  // Fetched after any wait, so the loader used is the one present when the level opens; without
  // one the press has no effect.
  Ref<LevelLoader> loader = LevelLoader::Instance();
  if (!loader) return;
  // Tested before the opener, so the tutorial's "T" never reaches the loader as a level id,
  // whichever press handler was used.
  if (LevelTipi == Tip::Tutorial) {
    loader->NewTutOpenLevel();
    return;
  }
  switch (opener) {
    case Opener::Grid:
      // The number and prefix are passed separately here, while the two city openers pass `level`
      // alone.
      loader->OpenLevel(level, Prefix(LevelTipi));
      break;
    case Opener::CityNight:
      loader->OpenLevelNew(level);
      break;
    case Opener::CityDay:
      loader->OpenLevelCityDay(level);
      break;
  }
}

void LevelFadeIn::FadeIn(float seconds) {
  CallAfter("FadeIn", seconds, [this] {
    // The tween is looked up when the delay ends; an object without one simply gets no animation.
    if (Ref<UiTween> tween = Object().Get<UiTween>()) tween->Open();
  });
}

int LevelTable::PlaceOf(int number) {
  // Both are counted from zero. Level 6 has column 1 and row 2, which flips to 0, giving place 3;
  // level 5 gives 4 and level 4 gives 5. Level 7 opens column 2 at place 6.
  const int column = (number - 1) / 3, row = (number - 1) % 3;
  return column * 3 + (column % 2 == 0 ? row : 2 - row);
}

void LevelTable::OnLateUpdate() {
  // Pieces fill the grid out of order, and a closed grid is filled afresh when it opens, so the order is checked
  // every frame; a settled table is only read.
  const std::vector<Ref<SceneObject>> buttons = Object().Children();
  auto place = [](const Ref<SceneObject>& button) {
    Ref<Text> number = button->GetInChildren<Text>(Inactive::Include);
    const std::optional<int> level = number ? ParseInt(number->text) : std::nullopt;
    // A button without a readable number gets the largest place, which puts it behind the numbered
    // ones.
    return level ? PlaceOf(*level) : std::numeric_limits<int>::max();
  };
  if (std::is_sorted(buttons.begin(), buttons.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); }))
    return;
  std::vector<Ref<SceneObject>> sorted = buttons;
  // A stable sort keeps buttons with equal places, such as several without a number, in their
  // present order.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); });
  // Indices are assigned from the front upwards, so each button moved lands behind those already
  // placed.
  for (int i = 0; i < static_cast<int>(sorted.size()); ++i) sorted[i]->SetSiblingIndex(i);
}

}  // namespace zt
