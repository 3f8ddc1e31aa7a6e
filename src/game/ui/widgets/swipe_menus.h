#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Image;
class RectTransform;
class Routine;
class SceneObject;
class ScrollView;
class Scrollbar;

/// On the content of a horizontal scroll view: glides to the item nearest the release and enlarges it. Needs at least
/// two items and a marker for each.
class SwipeMenu : public Component {
 public:
  Ref<Scrollbar> scrollbar;
  int currentItem = 1;  ///< Counted from 1.
  bool update = true;
  std::vector<Ref<SceneObject>> selecteds;

  void SetSelectedIndex(int index);
  void SetEndValues();

 private:
  void OnUpdate() override;

  float scrollPos_ = 0;
  std::vector<float> pos_;
};

/// On the content of a paged scroll view: a swipe turns one page, and a dot marks the page shown.
class SwipeUI : public Component {
 public:
  Ref<Scrollbar> scrollBar;
  std::vector<Ref<Image>> circleContents;
  float swipeTime = 0.2f;    ///< Seconds a page step takes.
  float swipeDistance = 50;  ///< Screen pixels of the shortest swipe that turns a page.
  int currentPage = 0;
  int maxPage = 0;
  bool isSwipeMode = false;
  Color activeColor = colors::kWhite;
  Color defaultColor{1, 1, 1, 0.35f};

  void SetScrollBarValue(int index);

 protected:
  void OnWake() override;
  void OnStart() override { SetScrollBarValue(0); }

 private:
  void OnUpdate() override;
  void Decide();
  Routine Step(int page);

  std::vector<float> pageValues_;
  float valueDistance_ = 1;
  float startTouchX_ = 0;
  float endTouchX_ = 0;
};

/// Scales a picture down as its list scrolls to the right.
class ScrollUI : public Component {
 public:
  Ref<ScrollView> scroll;
  Ref<RectTransform> carImage;

 private:
  void OnUpdate() override;
};

}  // namespace zt
