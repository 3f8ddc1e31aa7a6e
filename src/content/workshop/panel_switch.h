#pragma once

#include <string>

#include "content/kit/kit.h"

namespace zt {

class SceneObject;

/// A row that names two panels sharing one place, with the button that swaps them: both titles stand side by side
/// (the hidden panel's title is hidden with it), and the button reads "FIRST / SECOND".
struct PanelSwitchRow {
  kit::Node row;
  kit::Node first;
  kit::Node second;
  kit::ButtonNode swap;
};

inline PanelSwitchRow AddPanelSwitchRow(SceneObject& parent, const std::string& name, const std::string& first,
                                        const std::string& second, float buttonWidth) {
  kit::Node row = kit::Group(parent, name, kit::Flow::Row, 12);
  row.Height(72);
  kit::Node firstTitle = kit::Label(row, first, kit::metrics::kBodySize, kit::palette::kAccent);
  firstTitle.Grow();
  kit::Node secondTitle = kit::Label(row, second, kit::metrics::kBodySize, kit::palette::kAccent);
  secondTitle.Grow();
  kit::ButtonNode swap = kit::Button(row, first + " / " + second, kit::Secondary);
  swap.Width(buttonWidth);
  return {row, firstTitle, secondTitle, swap};
}

}  // namespace zt
