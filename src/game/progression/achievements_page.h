#pragma once

#include "engine/scene/component.h"

namespace zt {

class Image;
class RectTransform;
class Template;
class Text;

/// One achievement on the page: picture, title, description, progress and a tick once unlocked.
class AchievementRow : public Component {
 public:
  Ref<Text> title, description, percent;
  Ref<RectTransform> progress;  ///< The bar's fill, stretched to the share done.
  Ref<SceneObject> tick;

  void Show(const std::string& titleText, const std::string& descriptionText, float percentDone);
};

/// Opens the achievements page when the achievements service asks for it: a row per achievement, filled from the
/// service's states each time it shows. Lives on an object that stays active.
class AchievementsPage : public Component {
 public:
  Ref<SceneObject> screen;
  Asset<Template> row;
  Ref<SceneObject> rows;
  Ref<Text> summary;  ///< "3/18".

  void Refresh();
  void Open();

  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace zt
