#pragma once

#include <memory>
#include <vector>

#include "engine/system.h"

namespace zt {

class Canvas;
class DrawList;

/// Lays out the canvases after the late updates, routes touches before the updates, and draws the widgets into the
/// overlay. It is added when the first canvas is enabled.
class WidgetSystem : public System {
 public:
  WidgetSystem();
  ~WidgetSystem() override;

  static WidgetSystem& Get();

  void BeforeUpdate() override;
  void AfterLateUpdate() override;

  /// Lays out every canvas now.
  void LayoutAll();
  /// Adds every canvas's triangles, bottom first.
  void Draw(DrawList& list);

  /// The active canvases that draw in their own order, bottom first.
  std::vector<Canvas*> SortedCanvases() const;
  void AddCanvas(Canvas& canvas);

  struct Impl;
  Impl& State() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zt
