#include "content/workshop/workshop.h"

#include <algorithm>

#include <cmath>
#include <memory>

#include "content/cars/car_catalogue.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/workshop/colour_slider.h"
#include "content/workshop/workshop_pages.h"
#include "content/workshop/workshop_upgrades.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/customization/kaplama.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/price_text.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/trailer_connect.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/atolye_camera.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/cart_shortfall.h"
#include "game/workshop/finish_choosers.h"
#include "game/workshop/workshop_cart_animation_control.h"
#include "game/workshop/workshop_color_slider_controller.h"
#include "game/workshop/workshop_paint_ui_controller.h"
#include "game/workshop/workshop_scene_components.h"
#include "game/workshop/workshop_screen.h"

namespace zt {

namespace {

/// The cart in the bottom left corner: narrow enough that the car, in the middle of the gap to the pages, clears it.
constexpr Vec2 kCartSize{500, 600};

std::vector<WorkshopPage>& Pages() {
  static std::vector<WorkshopPage> pages;
  return pages;
}

using kit::parts::AddFlow;
using kit::parts::AddIconText;
using kit::parts::AddImage;
using kit::parts::AddText;
using kit::parts::AskSize;

void AddPaintMaterials() {
  // Candy: a clear coat over the colour, glowing warm at the edges.
  Resources::Register<Material>("Cars/CommonMaterials/candy/1", [] {
    Asset<Material> candy = Material::CarPaint(colors::kWhite, 0.75f, 0.97f);
    candy->SetColor(CarCustomizationMaterial::kFresnelColor, Color(1.0f, 0.78f, 0.25f, 1));
    candy->SetFloat("_Brightness", 1.35f);
    return candy;
  });
  // The same coat for rims and spoilers, with a cool tint at the edges: small curved parts catch it all round.
  Resources::Register<Material>("Cars/CommonMaterials/candy/2", [] {
    Asset<Material> candy = Material::CarPaint(colors::kWhite, 0.55f, 0.97f);
    candy->SetColor(CarCustomizationMaterial::kFresnelColor, Color(0.45f, 0.8f, 1.0f, 1));
    candy->SetFloat("_Brightness", 1.6f);
    candy->SetFloat("_FresnelPower", 0.6f);
    return candy;
  });
  // The special paints of a few models: a pearl coat whose edges turn a cool violet, and the model's plain paint.
  for (const char* id : {"newoldmustang", "350z_rbff", "sky_tunff", "lancerff", "supraff"}) {
    const std::string path = std::string("Cars/CommonMaterials/") + id + "/car_color_" + id;
    const Color paint = cars::CarSpecOf(id).paint;
    Resources::Register<Material>(path, [paint] {
      Asset<Material> pearl = Material::CarPaint(paint, 0.6f, 0.95f);
      pearl->SetColor(CarCustomizationMaterial::kFresnelColor, Color(0.62f, 0.55f, 1.0f, 0.85f));
      pearl->SetFloat("_FresnelPower", 1.4f);
      pearl->SetFloat("_Brightness", 1.1f);
      return pearl;
    });
    Resources::Register<Material>(path + " 1", [paint] { return Material::CarPaint(paint, 0.35f, 0.88f); });
  }
  // Carbon: a plain weave of dark tows under a glossy coat. The tows are broad enough to read from across the
  // workshop; those running one way catch more light than those across them, so the weave shows as a chequer.
  Resources::Register<Material>("Cars/Shared/Exteriors/carbon_a 1", [] {
    Asset<Texture> weave = Texture::Computed(128, 128, [](Vec2 uv) {
      constexpr int kTows = 8;
      const float x = uv.x * kTows;
      const float y = uv.y * kTows;
      const int cx = static_cast<int>(x);
      const int cy = static_cast<int>(y);
      const bool across = (cx + cy) % 2 == 0;
      const float along = across ? y - cy : x - cx;
      const float round = std::sin(along * 3.14159f);
      const float gap = SmoothStep(0, 1, Clamp01(std::min(along, 1 - along) / 0.12f));
      const float sheen = across ? 1.0f : 0.45f;
      const float shade = 0.05f + 0.6f * round * gap * sheen;
      return Color(shade, shade, shade * 1.06f, 1);
    });
    Asset<Material> carbon = Material::CarPaint(colors::kWhite, 0.3f, 0.82f);
    carbon->SetTexture("_MainTex", weave);
    carbon->SetTextureScale("_MainTex", {3, 3});
    return carbon;
  });
}

/// A cart line: name, price with its currency, and the button that takes it out again.
void BuildCartLine(SceneObject& root) {
  root.GetOrAdd<RectTransform>();
  AskSize(root, {-1, 64});
  AddFlow(root, kit::Flow::Row, 12, {16, 8, 8, 8});
  AddImage(root, kit::parts::Rounded(14), Color(1, 1, 1, 0.06f));
  CartInfo& line = root.Add<CartInfo>();
  SceneObject& name = root.AddChild("Name");
  name.GetOrAdd<RectTransform>();
  AskSize(name, {-1, -1}, {1, 1});
  // The line writes its name already translated.
  line.cartNameText = AddText(name, "", 28, kit::palette::kText, false, TextAnchor::MiddleLeft, false);
  SceneObject& cash = root.AddChild("Cash");
  cash.GetOrAdd<RectTransform>();
  AskSize(cash, {36, -1});
  AddIconText(cash, kit::icons::kCash, 32, kit::palette::kCash);
  line.cashImage = cash;
  SceneObject& gold = root.AddChild("Gold");
  gold.GetOrAdd<RectTransform>();
  AskSize(gold, {36, -1});
  AddIconText(gold, kit::icons::kGold, 32, kit::palette::kGold);
  line.goldImage = gold;
  SceneObject& price = root.AddChild("Price");
  price.GetOrAdd<RectTransform>();
  AskSize(price, {150, -1});
  line.priceText = AddText(price, "", 28, kit::palette::kText, true, TextAnchor::MiddleRight, false);
  kit::IconButton(root, "Remove", kit::icons::kClose, kit::Secondary, 48).OnClick(line, &CartInfo::RemoveCart);
}

/// A ready colour; the row marks the one picked last with a frame (its second child).
kit::Node PresetSwatch(SceneObject& parent, WorkshopScreen& screen, ChangeUIElementColor& marks, Color color,
                       int index) {
  SceneObject& object = parent.AddChild("Preset" + std::to_string(index));
  object.GetOrAdd<RectTransform>();
  AskSize(object, {72, 72});
  Image& face = AddImage(object, kit::parts::Rounded(16), color);
  Button& button = object.Add<Button>();
  button.targetWidget = face;
  button.onClick.Bind(screen, &WorkshopScreen::PickPreset, color);
  object.AddChild("Inset").GetOrAdd<RectTransform>();
  kit::SelectionFrame(object);
  button.onClick.Bind(marks, &ChangeUIElementColor::ClickedObject, Ref<SceneObject>(object));
  marks.UIElements.push_back(object);
  return {object};
}

/// Hue, saturation and brightness sliders over their gradients, painting `part` through the picker.
void ChannelSliders(SceneObject& parent, ColorPickController& picker, const Ref<SpecificationsTexts>& bodyFinish,
                    CustomColorTypes part) {
  const std::pair<const char*, ColorTypes> channels[] = {
      {"HUE", ColorTypes::Hue}, {"SATURATION", ColorTypes::Saturation}, {"BRIGHTNESS", ColorTypes::Value}};
  for (const auto& [label, type] : channels) {
    kit::SliderNode node = kit::Slider(parent, label, label, 0, 1, 0);
    // No number beside a colour track; the captions share one size, small enough for the longest. The rows are a
    // little lower than the kit's, so that a part's stepper, swatches and three channels fit under the tab bar.
    if (node.value) node.value->Object().SetActive(false);
    if (node.label) node.label->maxSize = kit::metrics::kSmallSize + 2;
    node.Height(64);
    ColorPickSlider& channel = AddPickerChannel<ColorPickUImage, ColorPickSlider>(node, picker, type);
    channel.currentColorTypes = part;
    if (part == CustomColorTypes::CTbody) {
      // Normal and Mat paint stays below half brightness.
      channel.specificationsTexts = bodyFinish;
      channel.manuelAlphaColor = type == ColorTypes::Value;
    }
  }
}

/// The candy tint of `part`, a hue of its own; it has no gradient, and shows only under the Candy finish.
Ref<SceneObject> CandySlider(SceneObject& parent, ColorPickController& picker, CustomColorTypes part) {
  kit::SliderNode node = kit::Slider(parent, "CandyTint", "CANDY TINT", 0, 1, 0);
  if (node.value) node.value->Object().SetActive(false);
  if (node.label) node.label->maxSize = kit::metrics::kSmallSize + 2;
  node.Height(64);
  ColorPickSlider& candy = node.slider.Object().Add<ColorPickSlider>();
  candy.slider = node.slider;
  candy.type = ColorTypes::Candy;
  candy.hsvpicker = picker;
  candy.currentColorTypes = part;
  node.object.SetActive(false);
  return node.object;
}

/// A group that fills its holder, shown while its category or sub-part is chosen.
SceneObject& PanelGroup(SceneObject& holder, std::string name) {
  SceneObject& group = holder.AddChild(std::move(name));
  RectTransform& rect = group.GetOrAdd<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  AddFlow(group, kit::Flow::Column, 8);
  group.SetActive(false);
  return group;
}

SceneObject& Holder(SceneObject& parent, std::string name) {
  kit::Node holder = kit::Group(parent, std::move(name), kit::Flow::Free);
  holder.Grow();
  return holder.object;
}

void AddBodyPanel(SceneObject& group, WorkShopColorSliderController& panel, WorkshopScreen& screen,
                  ColorPickController& picker) {
  kit::Node presets = kit::Group(group, "Presets", kit::Flow::Row, 12);
  presets.Height(72);
  const Color palette[] = {Color::Hex(0xD7263D), Color::Hex(0xF46036), Color::Hex(0xF7C948), Color::Hex(0x2E9E4F),
                           Color::Hex(0x1B6CA8), Color::Hex(0x5B2A86), Color::Hex(0xF2F2F2)};
  ChangeUIElementColor& marks = presets.object.Add<ChangeUIElementColor>();
  for (int i = 0; i < 7; ++i) PresetSwatch(presets, screen, marks, palette[i], i);
  ChannelSliders(group, picker, panel.specification, CustomColorTypes::CTbody);
  panel.candySlider = CandySlider(group, picker, CustomColorTypes::CTbody);
  SceneObject& swatch = group.AddChild("Swatch");
  swatch.GetOrAdd<RectTransform>();
  AskSize(swatch, {-1, 32});
  screen.swatch = AddImage(swatch, kit::parts::Rounded(12), colors::kWhite);
  // The swatch shows each body colour the picker sends.
  Ref<Image> shown = screen.swatch;
  picker.onValueChanged.Bind([shown](Color c) {
    if (shown) shown->color = Color(c.r, c.g, c.b, 1);
  });
}

void AddWheelsPanel(SceneObject& group, WorkShopColorSliderController& panel, ColorPickController& picker) {
  kit::StepperNode part = kit::Stepper(group, "WheelPart", "", "");
  part.previous.OnClick(panel, &WorkShopColorSliderController::ChangeControllerWheelButton, -1);
  part.next.OnClick(panel, &WorkShopColorSliderController::ChangeControllerWheelButton, 1);
  panel.currentWheelPartText = part.value;
  SceneObject& holder = Holder(group, "WheelParts");
  const std::pair<const char*, CustomColorTypes> parts[] = {{"RIM COLOUR", CustomColorTypes::CTjant},
                                                            {"CALIPER COLOUR", CustomColorTypes::CTcaliber},
                                                            {"TYRE SMOKE", CustomColorTypes::CTTire}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& sub = PanelGroup(holder, std::string("WheelPart") + std::to_string(i));
    ChannelSliders(sub, picker, panel.specification, parts[i].second);
    if (i == 0) {
      panel.JantcandySlider = CandySlider(sub, picker, CustomColorTypes::CTjant);
      // Buses, vans and trucks keep their wheels as they are.
      for (const Ref<SceneObject>& control : sub.Children()) {
        if (control != panel.JantcandySlider) panel.jSpoiler.push_back(control);
      }
      kit::Node note = kit::Label(sub, "This car's wheels cannot be painted.", kit::metrics::kSmallSize,
                                  kit::palette::kTextMuted);
      note.Height(48);
      note.object.SetActive(false);
      panel.JO = note.object;
    }
    if (i == 1) {
      // Buses, vans and trucks have no calipers to paint.
      for (const Ref<SceneObject>& control : sub.Children()) panel.cSpoiler.push_back(control);
      kit::Node note =
          kit::Label(sub, "This car has no calipers to paint.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
      note.Height(48);
      note.object.SetActive(false);
      panel.CO = note.object;
    }
    panel.colorWheelSlider[i] = {Ref<SceneObject>(sub)};
    panel.colorWheelPartText[i] = parts[i].first;
  }
}

void AddLightsPanel(SceneObject& group, WorkShopColorSliderController& panel, ColorPickController& picker) {
  kit::Node row = kit::Group(group, "LightPart", kit::Flow::Row, 16);
  row.Height(kit::metrics::kRowHeight);
  kit::Node label = kit::Label(row, "HEADLIGHTS", kit::metrics::kBodySize, kit::palette::kAccent);
  label.Grow();
  panel.currentLightPartText = label.object.Get<Text>();
  kit::ButtonNode swap = kit::Button(row, "FRONT / REAR", kit::Secondary);
  swap.Width(260);
  swap.OnClick(panel, &WorkShopColorSliderController::ChangeControllerLightButton);
  panel.colorLightPartText = {{0, "HEADLIGHTS"}, {1, "REAR LIGHTS"}};
  SceneObject& holder = Holder(group, "LightParts");
  SceneObject& front = PanelGroup(holder, "Front");
  ChannelSliders(front, picker, panel.specification, CustomColorTypes::CTlight);
  front.SetActive(true);
  panel.fLightObject = front;
  SceneObject& rear = PanelGroup(holder, "Rear");
  kit::StepperNode choice = kit::Stepper(rear, "RearLight", "REAR LIGHTS", "STOCK");
  choice.previous.OnClick(panel, &WorkShopColorSliderController::UpdateRearLightCurrentText, -1);
  choice.next.OnClick(panel, &WorkShopColorSliderController::UpdateRearLightCurrentText, 1);
  panel.RearColorMainText = choice.value;
  panel.colorLightText = {{-1, "STOCK"}, {0, "STOCK"}, {1, "LED STRIP"}, {2, "SMOKED"}, {3, "HALO"}};
  panel.rLightObject = rear;
}

void AddWindowsPanel(SceneObject& group, WorkShopColorSliderController& panel, ColorPickController& picker) {
  ChannelSliders(group, picker, panel.specification, CustomColorTypes::CTWindow);
  // The transparency writes the window's alpha whatever part the picker paints; it has no gradient of its own.
  kit::SliderNode node = kit::Slider(group, "TRANSPARENCY", "TRANSPARENCY", 0, 1, 0);
  if (node.value) node.value->Object().SetActive(false);
  if (node.label) node.label->maxSize = kit::metrics::kSmallSize + 2;
  ColorPickSlider& alpha = node.slider.Object().Add<ColorPickSlider>();
  alpha.slider = node.slider;
  alpha.type = ColorTypes::Window;
  alpha.hsvpicker = picker;
  alpha.currentColorTypes = CustomColorTypes::CTWindow;
}

/// A toggle of the finish panel: a caption and the two faces, the first shown while it is on.
struct ToggleRow {
  Ref<SceneObject> row;
  Ref<Button> on, off;
};

ToggleRow AddToggleRow(SceneObject& parent, std::string name, std::string_view caption, std::string_view onLabel,
                       std::string_view offLabel) {
  kit::Node row = kit::Group(parent, std::move(name), kit::Flow::Row, 12);
  row.Height(64);
  if (!caption.empty()) kit::Label(row, caption, kit::metrics::kSmallSize + 2, kit::palette::kText).Grow();
  kit::ButtonNode on = kit::Button(row, onLabel, kit::Primary);
  on.Width(caption.empty() ? 420 : 200);
  kit::ButtonNode off = kit::Button(row, offLabel, kit::Secondary);
  off.Width(caption.empty() ? 420 : 200);
  off.object.SetActive(false);
  row.object.SetActive(false);
  return {row.object, on.button, off.button};
}

/// The finishes of body, rims and spoiler, one part at a time, with what the car wears now and the body's toggles.
kit::Node AddFinishPanel(SceneObject& page, WorkShopColorSliderController& panel, WorkShopPaintUIController& subPanels,
                         const Ref<CarCustomizationMarketManager>& market) {
  kit::Node finish = kit::Group(page, "Finish", kit::Flow::Column, 10);
  finish.Grow();
  SpecMatUIChang& parts = finish.object.Add<SpecMatUIChang>();
  parts.workShopCam = panel.workShopCam;
  panel.specMats.push_back(parts);
  kit::StepperNode part = kit::Stepper(finish, "FinishPart", "PART", "");
  part.previous.OnClick(parts, &SpecMatUIChang::ClickPan, -1);
  part.next.OnClick(parts, &SpecMatUIChang::ClickPan, 1);
  part.next.OnClick(panel, &WorkShopColorSliderController::SpoilerMaterialImageControl);
  part.previous.OnClick(panel, &WorkShopColorSliderController::SpoilerMaterialImageControl);
  SceneObject& titles = part.value->Object();
  const char* names[] = {"BODY", "RIMS", "SPOILER"};
  constexpr SpesificationsType kTypes[] = {SpesificationsType::Body, SpesificationsType::Jant,
                                           SpesificationsType::Spoiler};
  Ref<SpecificationsTexts> choosers[3];
  // Room for a chooser and two toggles; what the car wears follows right below.
  kit::Node holderNode = kit::Group(finish, "FinishParts", kit::Flow::Free);
  holderNode.Height(76 + 2 * 74 + 20);
  SceneObject& holder = holderNode.object;
  for (int i = 0; i < 3; ++i) {
    SceneObject& title = titles.AddChild(names[i]);
    RectTransform& rect = title.GetOrAdd<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    AddText(title, names[i], kit::metrics::kBodySize, kit::palette::kAccent, true);
    title.SetActive(i == 0);
    parts.BodyText[static_cast<size_t>(i)] = title;
    SceneObject& group = PanelGroup(holder, std::string("Finish") + names[i]);
    group.SetActive(i == 0);
    parts.BodyPan[static_cast<size_t>(i)] = group;
    kit::StepperNode stepper = kit::Stepper(group, "Finish", "FINISH", "NORMAL");
    SceneObject& shown = stepper.value->Object();
    shown.Require<LangText>().checkForCache = false;
    SpecificationsTexts& chooser = shown.Add<SpecificationsTexts>();
    chooser.type = kTypes[i];
    for (size_t f = 0; f < chooser.textContents.size(); ++f) chooser.textContents[f] = WorkshopScreen::kFinishNames[f];
    stepper.previous.OnClick(chooser, &SpecificationsTexts::PrevSpesification);
    stepper.next.OnClick(chooser, &SpecificationsTexts::NextSpesification);
    // The names below follow, once the paint has taken the finish.
    stepper.previous.OnClick(subPanels, &WorkShopPaintUIController::SpecifictionController);
    stepper.next.OnClick(subPanels, &WorkShopPaintUIController::SpecifictionController);
    choosers[i] = chooser;
    panel.specTexts.push_back(chooser);
  }
  panel.specification = choosers[0];
  panel.Jantspecification = choosers[1];
  panel.Spoilerspecification = choosers[2];
  choosers[0]->onSpesificationChange.Bind(panel, &WorkShopColorSliderController::OnSpesificationChange);
  choosers[1]->onJantSpesificationChange.Bind(panel, &WorkShopColorSliderController::OnJantSpesificationChange);
  choosers[2]->onSpoilerSpesificationChange.Bind(panel, &WorkShopColorSliderController::OnSpoilerSpesificationChange);
  if (market) {
    market->specificationController = choosers[0];
    market->JantspecificationController = choosers[1];
    market->SpoilerspecificationController = choosers[2];
    // A line taken out of the cart puts the car back as it was, and the finishes shown follow it.
    market->cartChanged.Bind(panel, &WorkShopColorSliderController::FollowTheCar);
    market->cartChanged.Bind(subPanels, &WorkShopPaintUIController::SpecifictionController);
  }
  // The body's special materials and its second colour, each only on the cars that have one.
  SceneObject& body = *parts.BodyPan[0];
  const ToggleRow material = AddToggleRow(body, "SpecialMaterial", "SPECIAL MATERIAL", "ON", "OFF");
  subPanels.lObject = material.row;
  subPanels.loBu = material.on;
  subPanels.loBu2 = material.off;
  kit::Node special = kit::Group(body, "SpecialPaint", kit::Flow::Row, 12);
  special.Height(64);
  SceneObject& captions = Holder(special, "Captions");
  const char* captionTexts[] = {"PEARL COAT", "SEASON PAINT", "PLAIN COAT", "STOCK PAINT"};
  Ref<SceneObject>* captionSlots[] = {&subPanels.sOT, &subPanels.hOT, &subPanels.sOT2, &subPanels.hOT2};
  for (int i = 0; i < 4; ++i) {
    kit::Node caption = kit::Label(captions, captionTexts[i], kit::metrics::kSmallSize + 2, kit::palette::kText);
    caption.Rect().SetAnchors({0, 0}, {1, 1});
    caption.Rect().SetSizeDelta({0, 0});
    caption.object.SetActive(false);
    *captionSlots[i] = caption.object;
  }
  kit::ButtonNode on = kit::Button(special, "ON", kit::Primary);
  on.Width(200);
  kit::ButtonNode off = kit::Button(special, "OFF", kit::Secondary);
  off.Width(200);
  subPanels.sObject = special.object;
  subPanels.soBu = on.button;
  subPanels.soBu2 = off.button;
  special.object.SetActive(false);
  const ToggleRow second =
      AddToggleRow(body, "SecondColour", "", "PAINTING THE SECOND COLOUR", "PAINTING THE FIRST COLOUR");
  subPanels.secObject = second.row;
  subPanels.seBu = second.on;
  subPanels.seBu2 = second.off;
  for (const ToggleRow* row : {&material, &second}) {
    row->on->onClick.Bind(subPanels, row == &material ? &WorkShopPaintUIController::LobjectButton
                                                      : &WorkShopPaintUIController::SecobjectButton);
    row->off->onClick.Bind(subPanels, row == &material ? &WorkShopPaintUIController::LobjectButton
                                                       : &WorkShopPaintUIController::SecobjectButton);
  }
  on.OnClick(subPanels, &WorkShopPaintUIController::SobjectButton);
  off.OnClick(subPanels, &WorkShopPaintUIController::SobjectButton);
  kit::Node noSpoiler = kit::Label(*parts.BodyPan[2], "Fit a spoiler on the parts page to give it a finish.",
                                   kit::metrics::kSmallSize, kit::palette::kTextMuted);
  noSpoiler.Height(48);
  noSpoiler.object.SetActive(false);
  panel.SMO = noSpoiler.object;
  // What the car wears now, part by part.
  subPanels.matTextDict = {{0, "NORMAL"}, {1, "MATTE"}, {2, "CHROME"}, {3, "CANDY"}, {4, "CARBON"}};
  Ref<Text>* worn[] = {&subPanels.currentText, &subPanels.JantcurrentText, &subPanels.SpoilercurrentText};
  kit::Label(finish, "ON THE CAR", kit::metrics::kSmallSize, kit::palette::kAccent).Height(40);
  kit::Node summary = kit::Group(finish, "Worn", kit::Flow::Column, 4);
  summary.Height(3 * 44 + 8);
  for (int i = 0; i < 3; ++i) {
    kit::Node row = kit::Group(summary, std::string("Worn") + names[i], kit::Flow::Row, 12);
    row.Height(44);
    kit::Label(row, names[i], kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
    kit::Node value = kit::Label(row, "NORMAL", kit::metrics::kSmallSize, kit::palette::kText);
    value.Width(220);
    value.object.Require<LangText>().checkForCache = false;
    *worn[i] = value.object.Get<Text>();
  }
  return finish;
}

void AddPaintPage(SceneObject& page, WorkshopPageContext& context) {
  WorkshopScreen& screen = context.workshop;
  kit::Stack(page, kit::Flow::Column, 10);
  // The picker and the colour panel sit on the page itself.
  ColorPickController& picker = page.Add<ColorPickController>();
  screen.colorPickController = picker;
  if (screen.market) screen.market->colorPickController = picker;
  WorkShopColorSliderController& panel = page.Add<WorkShopColorSliderController>();
  panel.workShopCam = context.cameraMoves;
  panel.cmm = context.market;
  // Three sub-panels, one open at a time: the colours of the car's parts, their finishes, and the window tint.
  WorkShopPaintUIController& subPanels = page.Add<WorkShopPaintUIController>();
  subPanels.workShopCam = context.cameraMoves;
  if (Ref<LayoutGroup> stack = page.Get<LayoutGroup>()) stack->useChildScaleHeight = true;
  // The finish choosers come first, as the body's sliders follow its finish; the colours stand above them.
  kit::Node finishes = AddFinishPanel(page, panel, subPanels, context.market);
  finishes.object.SetLocalScale({1, 0, 1});
  finishes.object.SetActive(false);
  screen.onOpened.Bind(subPanels, &WorkShopPaintUIController::SpecifictionController);
  screen.onClosing.Bind(panel, &WorkShopColorSliderController::Reset);
  kit::Node colours = kit::Group(page, "Colours", kit::Flow::Column, 8);
  colours.Grow();
  colours.object.MoveToFirstSibling();
  kit::StepperNode category = kit::Stepper(colours, "Category", "", "");
  category.previous.OnClick(panel, &WorkShopColorSliderController::ChangeControllerButton, -1);
  category.next.OnClick(panel, &WorkShopColorSliderController::ChangeControllerButton, 1);
  panel.currentPartText = category.value;
  SceneObject& holder = Holder(colours, "ColourCategories");
  const char* names[] = {"BODY", "WHEELS", "LIGHTS", "SPOILER", "EXHAUST"};
  std::vector<SceneObject*> groups;
  for (int i = 0; i < 5; ++i) {
    SceneObject& group = PanelGroup(holder, std::string("Colour") + names[i]);
    panel.colorSlider[i] = {Ref<SceneObject>(group)};
    panel.colorPartText[i] = names[i];
    groups.push_back(&group);
  }
  AddBodyPanel(*groups[0], panel, screen, picker);
  AddWheelsPanel(*groups[1], panel, picker);
  AddLightsPanel(*groups[2], panel, picker);
  ChannelSliders(*groups[3], picker, panel.specification, CustomColorTypes::CTSpoiler);
  for (const Ref<SceneObject>& control : groups[3]->Children()) panel.sSpoiler.push_back(control);
  panel.SpoilercandySlider = CandySlider(*groups[3], picker, CustomColorTypes::CTSpoiler);
  kit::Node noSpoiler = kit::Label(*groups[3], "Fit a spoiler on the parts page to paint it.", kit::metrics::kSmallSize,
                                   kit::palette::kTextMuted);
  noSpoiler.Height(48);
  noSpoiler.object.SetActive(false);
  panel.SO = noSpoiler.object;
  ChannelSliders(*groups[4], picker, panel.specification, CustomColorTypes::CTExhaust);
  groups[0]->SetActive(true);
  // Every colour slider of the page ends its drag with a soft cue, once it has moved.
  WorkshopPaintSoundController& cue = page.Add<WorkshopPaintSoundController>();
  cue.audioS = page.Add<AudioSource>();
  cue.audioS->SetClip(Resources::Load<AudioClip>("Audios/Click"));
  const auto hookCue = [&cue](SceneObject& root) {
    for (const Ref<Slider>& slider : root.GetAllInChildren<Slider>(Inactive::Include)) {
      slider->onValueChanged.Bind(cue, &WorkshopPaintSoundController::SliderOnValueChanged);
      slider->onDragEnd.Bind(cue, &WorkshopPaintSoundController::SliderDragEnd);
    }
  };
  hookCue(colours.object);
  // What a colour costs, the tyre smoke more: beside the category, so that the sliders below keep their room.
  kit::Node price = kit::Group(category, "ColourPrice", kit::Flow::Row, 10);
  price.Width(220);
  price.object.MoveToFirstSibling();
  SceneObject& cash = price.object.AddChild("Cash");
  cash.GetOrAdd<RectTransform>();
  AskSize(cash, {40, -1});
  AddIconText(cash, kit::icons::kCash, 34, kit::palette::kCash);
  panel.priceColor = kit::Value(price, "Amount", FormatPrice(5000)).Width(150).object.Get<Text>();

  kit::Node tint = kit::Group(page, "WindowTint", kit::Flow::Column, 14);
  AddWindowsPanel(tint, panel, picker);
  hookCue(tint.object);
  tint.object.SetLocalScale({1, 0, 1});
  tint.object.SetActive(false);
  // The sub-panels' buttons head the page.
  kit::Node headers = kit::Group(page, "PaintPanels", kit::Flow::Row, 12);
  headers.Height(56);
  headers.object.MoveToFirstSibling();
  // Text only: three headers share the row.
  const auto header = [&](const char* key, const char* label, Ref<SceneObject> panelObject, bool open) {
    PaintUI ui;
    ui.panel = panelObject;
    ui.isActive = open;
    kit::ButtonNode on = kit::Button(headers, label, kit::Secondary);
    on.Grow();
    on.OnClick(subPanels, &WorkShopPaintUIController::OpenPaintPanel, std::string(key));
    kit::ButtonNode off = kit::Button(headers, label, kit::Primary);
    off.Grow();
    off.OnClick(subPanels, &WorkShopPaintUIController::ClosePaintPanel, std::string(key));
    ui.onButton = on.button;
    ui.offButton = off.button;
    on.object.SetActive(!open);
    off.object.SetActive(open);
    subPanels.paintUIMode[key] = ui;
    return Ref<Button>(on.button);
  };
  header("Colours", "COLOURS", colours.object, true);
  header("Finish", "FINISH", finishes.object, false);
  subPanels.windowTintButton =
      header(WorkShopPaintUIController::kWindowTint, "WINDOW TINT", tint.object, false);
  // An open top leaves only the windscreen, which stays clear.
  for (const cars::CarSpec& spec : cars::AllCarSpecs()) {
    if (spec.style == cars::BodyStyle::Convertible) subPanels.specialCars.push_back(spec.id);
  }
}

std::string CategoryOf(const std::string& carId) {
  switch (cars::CarSpecOf(carId).style) {
    case cars::BodyStyle::Supercar:
      return "SUPERSPORT";
    case cars::BodyStyle::Coupe:
    case cars::BodyStyle::Muscle:
    case cars::BodyStyle::Convertible:
      return "SPORT";
    default:
      return "CLASSIC";
  }
}

/// The workshop's views, in degrees of yaw around the car (0 behind it), pitch and distance.
/// The coupling of the car on the stand, which the workshop works on.
Ref<TrailerConnect> StandCoupling() {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->currentCar ? garage->currentCar->Get<TrailerConnect>() : Ref<TrailerConnect>();
}

Ref<AtolyeCamAnimations> AddWorkshopCamera(MainMenu& menu) {
  SceneObject& object = SceneObject::Create("AtolyeCamera");
  // It stands in for the menu's camera while the workshop is open.
  object.SetTag("MainCamera");
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = 40;
  camera.farClip = 120;
  camera.backdrop = Backdrop::Color;
  camera.backgroundColor = Color::Hex(0x1B1F26);
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  // The car sits in the gap between the cart on the left and the pages on the right, its middle at about x = 850 of
  // the 1920, and high enough that a side view, the car's longest, passes over the cart's top.
  camera.lensShift = {-0.06f, 0.14f};
  object.Add<CameraColorGrading>();
  // The workshop's own look: a little contrast and warm light by day, a cooler one for the night.
  ColorGradingController& grading = object.Add<ColorGradingController>();
  const auto curve = [](float v) { return std::clamp(0.5f + (v - 0.5f) * 1.08f, 0.0f, 1.0f); };
  grading.LookUp_CityDay = MakeGradingTable(
      [curve](Color c) { return Color(curve(c.r * 1.03f), curve(c.g * 1.01f), curve(c.b * 0.97f), 1); },
      "workshop day");
  grading.LookUp_CityNight = MakeGradingTable(
      [curve](Color c) { return Color(curve(c.r * 0.94f), curve(c.g * 0.98f), curve(c.b * 1.06f), 1); },
      "workshop night");
  AtolyeCamera& orbit = object.Add<AtolyeCamera>();
  if (Ref<SceneObject> main = menu.scene.Find("Main Camera")) {
    if (Ref<MenuCamera> base = main->Get<MenuCamera>()) orbit.target = base->target;
  }
  orbit.targetPivotObj = orbit.target;
  orbit.menuCameraSetup = MakeAsset<MenuCamera_SO>();
  orbit.menuCameraSetup->RotationLimit = {2, 60};
  orbit.menuCameraSetup->CameraZoomRange_ZAxis = {4, 7};
  orbit.StartRotation = 215;
  AtolyeCamAnimations& moves = object.Add<AtolyeCamAnimations>();
  moves.atolyeCamera = orbit;
  orbit.atolyeCamAnim = moves;
  struct View {
    WorkShopCameraType type;
    float yaw, pitch, distance;
  };
  const View views[] = {
      {WorkShopCameraType::Default, 215, 12, 11.6f},     {WorkShopCameraType::Paint, 215, 12, 11.6f},
      {WorkShopCameraType::Wrap, 135, 14, 11.8f},        {WorkShopCameraType::Tune, 250, 8, 10.6f},
      {WorkShopCameraType::Upgrade, 200, 14, 11.8f},     {WorkShopCameraType::BodyColor, 215, 12, 11.4f},
      {WorkShopCameraType::JantColor, 232, 3, 8.2f},     {WorkShopCameraType::CaliperColor, 250, 4, 7.0f},
      {WorkShopCameraType::LightColor, 160, 8, 10.4f},   {WorkShopCameraType::RightWrap, 270, 10, 11.6f},
      {WorkShopCameraType::LeftWrap, 90, 10, 11.6f},     {WorkShopCameraType::FrontWrap, 180, 40, 11.2f},
      {WorkShopCameraType::BackWrap, 0, 12, 11.2f},      {WorkShopCameraType::Plate, 0, 9, 7.6f},
      {WorkShopCameraType::Jant, 245, 5, 8.2f},          {WorkShopCameraType::Neon, 215, 4, 12.0f},
      {WorkShopCameraType::WindowTint, 150, 10, 10.8f},  {WorkShopCameraType::TireColor, 250, 5, 8.2f},
      {WorkShopCameraType::HoodScope, 200, 30, 11.0f},   {WorkShopCameraType::Spoiler, 320, 18, 8.8f},
      {WorkShopCameraType::RearLightColor, 15, 8, 7.8f}, {WorkShopCameraType::Exhaust, 20, 5, 7.4f},
      {WorkShopCameraType::RingColor, 250, 5, 8.2f},
  };
  const float speed = orbit.menuCameraSetup->RotationSpeed;
  for (const View& view : views) {
    WorkShopCameraTypeInfo info;
    info.zAxis = view.distance;
    info.cameraTransformInfo = {view.yaw / speed, view.pitch, 0};
    moves.workShopCameraAnimInfo[view.type] = info;
  }
  object.SetActive(false);
  return moves;
}

/// The workshop's own floor over the showroom's: tiles by quality, painted bays that hold their material only
/// while shown, and a trolley jack that keeps to the floor beside the car.
Ref<SceneObject> AddWorkshopFloor(MainMenu& menu) {
  Resources::Register<Material>("AtolyeZemin_Low", [] { return Material::Lit(Color::Hex(0x2A2E35)); });
  Resources::Register<Material>("AtolyeZemin_High", [] {
    Asset<Texture> tiles =
        Texture::Computed(128, 128,
                          [](Vec2 uv) {
                            const bool seam = std::fmod(uv.x * 4, 1.0f) < 0.03f || std::fmod(uv.y * 4, 1.0f) < 0.03f;
                            return seam ? Color::Hex(0x15181C) : Color::Hex(0x262A31);
                          },
                          {.wrap = TextureWrap::Repeat});
    Asset<Material> floor = Material::Glossy(colors::kWhite, 0.05f, 0.55f);
    floor->SetTexture("_MainTex", tiles);
    floor->SetTextureScale("_MainTex", {6, 6});
    return floor;
  });
  Resources::Register<Material>("AtolyeZemin_lines", [] { return Material::Unlit(Color::Hex(0xFFB020)); });
  SceneObject& root = SceneObject::Create("WorkshopFloor");
  MeshBuilder disc;
  disc.Disc({0, 0.012f, 0}, kUp, 7.5f, 40);
  root.Add<MeshRenderer>(disc.Build("workshop floor"), Material::Lit(Color::Hex(0x2A2E35))).castShadows = false;
  root.Add<BoxCollider>(Vec3(15, 0.02f, 15), Vec3(0, 0.002f, 0));
  WorkShopPlaneMaterial& plane = root.Add<WorkShopPlaneMaterial>();
  plane.planeObject = root;
  plane.lowMaterialPath = "AtolyeZemin_Low";
  plane.highMaterialPath = "AtolyeZemin_High";
  SceneObject& bays = root.AddChild("Bays");
  MeshBuilder lines;
  lines.BothSides([&] { lines.Box({2.6f, 0.016f, 0}, {0.08f, 0.004f, 6.4f}); });
  lines.Box({0, 0.016f, 3.2f}, {5.2f, 0.004f, 0.08f});
  bays.Add<MeshRenderer>(lines.Build("workshop bays"), Asset<Material>{}).castShadows = false;
  WorkShopMaterial& paint = bays.Add<WorkShopMaterial>();
  paint.materialPath = "AtolyeZemin_";
  paint.materialName = {"lines"};
  SceneObject& jack = root.AddChild("TrolleyJack");
  MeshBuilder tool;
  tool.SetColor(Color::Hex(0xC8202A)).Box({0, 0.06f, 0}, {0.3f, 0.1f, 0.7f});
  tool.SetColor(Color::Hex(0x1B1C1F)).Beam({0, 0.1f, -0.35f}, {0, 0.5f, -0.75f}, {0.03f, 0.03f});
  jack.Add<MeshRenderer>(tool.Build("trolley jack"), Material::VertexColored());
  // The truck's trailer is shown on the floor behind the car, smaller, so that both stay in the paint view.
  SceneObject& trailerStand = root.AddChild("TrailerStand", Vec3(1.5f, 0.02f, -8.4f));
  Scene& scene = menu.scene;
  scene.AfterBuild([&scene, stand = Ref<SceneObject>(trailerStand)] {
    if (Ref<GarageManager> garage = scene.Get<GarageManager>()) garage->workshopTarget = stand;
  });
  if (Ref<SceneObject> pivot = menu.scene.Find("Showroom/Stand/CarPivot")) {
    RayCastFollower& follower = pivot->AddChild("JackFollower", Vec3(1.7f, 1.2f, 1.4f)).Add<RayCastFollower>();
    follower.Following = jack;
    follower.Offset = {0, 0.005f, 0};
  }
  root.SetActive(false);
  return root;
}

/// The basket bounces once each time the cart gains a line.
Ref<WorkShopCartAnimationControl> AddCartBasket(SceneObject& icon, CarCustomizationMarketManager& market,
                                                WorkshopScreen& workshop) {
  // Scale and turn only: the header's layout places the icon, the bounce never moves it.
  Ref<SceneObject> moved = icon;
  const auto pose = [moved](float t) {
    if (!moved) return;
    const float lift = std::sin(kPi * t);
    moved->SetLocalScale(Vec3(1 + 0.3f * lift));
    moved->SetLocalEulerAngles({0, 0, 12 * std::sin(3 * kPi * t) * (1 - t)});
  };
  Animator& animator = icon.Add<Animator>();
  WorkShopCartAnimationControl& basket = icon.Add<WorkShopCartAnimationControl>();
  basket.animator = animator;
  Ref<WorkShopCartAnimationControl> control = basket;
  animator.states.push_back({"Idle", 1, true, [pose](float) { pose(0); }});
  animator.states.push_back({"Bounce", 0.45f, false, pose, {{1.0f, [control] {
                                                               if (control) control->CartAnimStartStop(0);
                                                             }}}});
  animator.transitions.push_back({"Idle", "Bounce", "StartStop", 1});
  animator.transitions.push_back({"Bounce", "Idle", "StartStop", 0});
  auto lines = std::make_shared<int>(0);
  market.cartChanged.Bind(basket, [control, lines](int count) {
    if (control && count > *lines) control->CartAnimStartStop(1);
    *lines = count;
  });
  // Still while the workshop is closed.
  workshop.onOpened.Bind(basket, &WorkShopCartAnimationControl::ResumeAnim);
  return control;
}

void AddWorkshopScreen(MainMenu& menu) {
  kit::Node screen = kit::Screen(menu.screens, "Workshop");
  CarCustomizationMarketManager& market = screen.object.Add<CarCustomizationMarketManager>();
  WorkshopScreen& workshop = screen.object.Add<WorkshopScreen>();
  workshop.market = market;

  // Settings-like answers go on the menu's dialog layer.
  kit::DialogNode confirm = kit::Dialog(menu.screens, "WorkshopConfirm", "BUY", "", "YES", "NO");
  kit::DialogNode poor =
      kit::Dialog(menu.screens, "NotEnoughMoney", "NOT ENOUGH MONEY", "You need more money for this.", "OK", "");
  kit::DialogNode noParticles = kit::Dialog(menu.screens, "NotEnoughParticles", "NOT ENOUGH PARTS",
                                            "You need more upgrade parts for this.", "OK", "");
  for (const kit::DialogNode* refusal : {&poor, &noParticles}) {
    Ref<SceneObject> box = refusal->object;
    if (refusal->yes) refusal->yes->onClick.Bind([box] { box->SetActive(false); });
  }
  market.notEnoughMoneyPanel = poor.object;
  market.notEnoughParticlePanel = noParticles.object;
  // What the purchase takes, in the price tags' form, and the upgrade parts it spends besides.
  SceneObject& box = *confirm.object.Find("Box");
  kit::Node costs = kit::Group(box, "Costs", kit::Flow::Row, 40);
  costs.Height(72);
  costs.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  costs.object.SetSiblingIndex(confirm.message ? confirm.message->Object().SiblingIndex() : 1);
  kit::PriceNode cashCost = kit::PriceTag(costs, "Cash", 0, kit::Currency::Cash, 44);
  kit::PriceNode goldCost = kit::PriceTag(costs, "Gold", 0, kit::Currency::Gold, 44);
  // Each as wide as its amount needs, so that the row stands in the middle, under the title.
  for (SceneObject* tag : {&cashCost.object, &goldCost.object}) AskSize(*tag, {240, -1}, {0, -1});
  auto pending = std::make_shared<std::function<void()>>();
  Ref<SceneObject> confirmRoot = confirm.object;
  Ref<Text> message = confirm.message;
  if (confirm.yes) {
    confirm.yes->onClick.Bind([pending, confirmRoot] {
      if (confirmRoot) confirmRoot->SetActive(false);
      if (*pending) (*pending)();
      *pending = {};
    });
  }
  if (message) {
    if (const Ref<LangText> translation = message->Object().Get<LangText>()) translation->ignore = true;
  }
  struct CostTag {
    Ref<SceneObject> object;
    Ref<Text> amount;
  };
  const CostTag cashTag{cashCost.object, cashCost.amount}, goldTag{goldCost.object, goldCost.amount};
  market.confirm = [pending, confirmRoot, message, cashTag, goldTag](int gold, int cash, const std::string& also,
                                                                     std::function<void()> yes) {
    *pending = std::move(yes);
    for (const auto& [tag, amount] : {std::pair{cashTag, cash}, std::pair{goldTag, gold}}) {
      if (tag.amount) tag.amount->text = FormatCost(amount);
      if (tag.object) tag.object->SetActive(amount > 0);
    }
    if (message) message->text = also;
    if (confirmRoot) confirmRoot->SetActive(true);
  };

  // The car stays in view in the middle: the pages on the right, the cart on the left.
  kit::Node pages = kit::Panel(screen, "WorkshopPanel", kit::Flow::Column, {720, 900});
  pages.Place({1, 0.5f}, {-40, -20});
  std::vector<WorkshopPage> all = Pages();
  std::stable_sort(all.begin(), all.end(),
                   [](const WorkshopPage& a, const WorkshopPage& b) { return a.order < b.order; });
  std::vector<std::string> labels;
  for (const WorkshopPage& page : all) labels.push_back(page.label);
  kit::TabsNode tabs = kit::Tabs(pages, "Tabs", labels);
  tabs.Grow();
  Ref<AtolyeCamAnimations> moves = AddWorkshopCamera(menu);
  WorkshopPageContext context{menu, screen.object, market, workshop, moves, moves->atolyeCamera};
  for (size_t i = 0; i < all.size(); ++i) {
    all[i].build(*tabs.pages[i], context);
    // Paint and upgrades turn the camera to the whole car; the other pages choose their own views.
    if (all[i].label == "PAINT" || all[i].label == "UPGRADES") {
      const WorkShopCameraType view = all[i].label == "PAINT" ? WorkShopCameraType::Paint : WorkShopCameraType::Upgrade;
      tabs.tabs[i].button.onClick.Bind(
          moves, static_cast<void (AtolyeCamAnimations::*)(int)>(&AtolyeCamAnimations::ChangeCameraTransform),
          static_cast<int>(view));
    }
  }

  kit::Node cart = kit::Panel(screen, "Cart", kit::Flow::Column, {kCartSize.x, kCartSize.y});
  cart.Place({0, 0}, {40, 40});
  kit::Node head = kit::Group(cart, "Head", kit::Flow::Row, 12);
  head.Height(60);
  Ref<WorkShopCartAnimationControl> basket =
      AddCartBasket(kit::Icon(head, kit::icons::kCart, 44, kit::palette::kAccent).Width(56), market, workshop);
  kit::Heading(head, "CART").Grow();
  kit::ListNode lines = kit::ScrollList(cart, "CartLines");
  lines.Grow();
  market.cartGrid = lines.content;
  // Said in the cart, above the totals and BUY it explains, so that it covers nothing.
  kit::Node notOwned =
      kit::Label(cart, "Only cars you own can be changed here.", kit::metrics::kBodySize, kit::palette::kAccent);
  notOwned.Height(84);
  workshop.notOwned = notOwned.object;
  kit::Node totals = kit::Group(cart, "Totals", kit::Flow::Row, 20);
  totals.Height(60);
  kit::PriceNode cashTotal = kit::PriceTag(totals, "TotalCash", 0, kit::Currency::Cash);
  kit::PriceNode goldTotal = kit::PriceTag(totals, "TotalGold", 0, kit::Currency::Gold);
  market.priceCashText = cashTotal.amount;
  market.priceGoldText = goldTotal.amount;
  // What the player still lacks for the cart: a new player's first levels pay less than a colour costs.
  kit::Node shortfall = kit::Value(cart, "Shortfall", "", kit::metrics::kBodySize, kit::palette::kDanger);
  shortfall.Height(48);
  CartShortfall& lacking = cart.object.Add<CartShortfall>();
  lacking.market = market;
  lacking.totals = totals.object;
  lacking.cashTotal = cashTotal.object;
  lacking.goldTotal = goldTotal.object;
  lacking.text = shortfall.object.Get<Text>();
  lacking.cashSign = EncodeUtf8(std::u32string(1, kit::icons::kCash));
  lacking.goldSign = EncodeUtf8(std::u32string(1, kit::icons::kGold));
  kit::ButtonNode buy = kit::Button(cart, "BUY", kit::Primary, kit::icons::kCart);
  buy.Height(kit::metrics::kButtonHeight);
  buy.OnClick(market, &CarCustomizationMarketManager::PurchaseConfirmPanel);
  market.purchaseButton = buy.button;

  Ref<SceneObject> root = screen.object;
  Ref<MenuItemsStateController> states = menu.states;
  const int panel = static_cast<int>(MenuPanelState::garage);
  Ref<SceneObject> menuCamera = menu.scene.Find("Main Camera");
  Ref<SceneObject> workshopCamera = moves ? Ref<SceneObject>(moves->Object()) : Ref<SceneObject>{};
  Ref<SceneObject> floor = AddWorkshopFloor(menu);
  kit::ButtonNode back = kit::BackButton(screen);
  back.Place({0, 1}, {40, -130});
  if (basket) back.OnClick(basket, &WorkShopCartAnimationControl::StopAnim);
  back.OnClick([root, states, panel, menuCamera, workshopCamera, floor] {
    if (!root) return;
    root->SetActive(false);  // Closing reverts whatever was not bought.
    if (workshopCamera) workshopCamera->SetActive(false);
    if (floor) floor->SetActive(false);
    // The truck takes its own trailer back behind it.
    if (Ref<TrailerConnect> coupling = StandCoupling()) coupling->AgainConnect();
    if (menuCamera) menuCamera->SetActive(true);
    if (states) states->ClosePanel(panel);
  });

  kit::ButtonNode entry = kit::Button(menu.sideButtons, "WORKSHOP", kit::Secondary, kit::icons::kBuild);
  entry.Size({360, 96});
  entry.OnClick([root, states, panel, menuCamera, workshopCamera, floor] {
    if (!root || root->ActiveSelf()) return;
    if (menuCamera) menuCamera->SetActive(false);
    if (workshopCamera) workshopCamera->SetActive(true);
    if (floor) floor->SetActive(true);
    // The edit copy comes first: the pages read it as they are shown.
    if (Ref<WorkshopScreen> screen = root->Get<WorkshopScreen>()) screen->market->LoadCarProperties();
    root->SetActive(true);
    if (Ref<WorkshopScreen> screen = root->Get<WorkshopScreen>()) screen->Open();
    if (Ref<TrailerConnect> coupling = StandCoupling(); coupling && coupling->trailerObject) coupling->WorkshopOn();
    if (workshopCamera) {
      if (Ref<AtolyeCamAnimations> moves = workshopCamera->Get<AtolyeCamAnimations>()) {
        moves->ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Paint));
      }
    }
    if (states) states->OpenPanel(panel);
  });
  screen.object.SetActive(false);
}

}  // namespace

void AddWorkshopPage(WorkshopPage page) {
  // Content may be registered more than once in a run (tests do); a label names one tab.
  std::vector<WorkshopPage>& pages = Pages();
  std::erase_if(pages, [&](const WorkshopPage& p) { return p.label == page.label; });
  pages.push_back(std::move(page));
}

void AddWorkshop() {
  AddPaintMaterials();
  AddWorkshopPage({"PAINT", 0, AddPaintPage});
  AddWorkshopUpgrades();
  Resources::RegisterTemplate("Prefabs/Workshop/PartPanel", BuildCartLine);
  CarCustomizationMarketManager::carCategoryOf = CategoryOf;
  AddMainMenuFeature("Workshop", AddWorkshopScreen);
}

}  // namespace zt
