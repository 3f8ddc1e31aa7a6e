/*
 * Builds the workshop's sticker page, the templates for its list rows and projected stickers, and
 * the car-side set-up that lets stickers and paint reach the right parts. AddDecalPage creates the
 * editor, its config and the colour manager first, then gives them references to the widgets made
 * after them. Browsing widgets live on the page, while the placing tools live on the screen and
 * start hidden. Enabling the page, or opening the workshop with the page already active, runs one
 * refresh handler; disabling the page cancels a placement in progress.
 */
#include "content/workshop/workshop_decals.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/workshop/colour_slider.h"
#include "content/workshop/decal_art.h"
#include "content/workshop/workshop_pages.h"
#include "engine/base/color.h"
#include "engine/physics/collider.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_trigger.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/core/triggers.h"
#include "game/customization/car_customization.h"
#include "game/customization/color_pick_parts.h"
#include "game/customization/decals/car_decal_config.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_events.h"
#include "game/customization/decals/car_decal_handler.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/customization/decals/decal_color_pick.h"
#include "game/customization/decals/decal_material.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/price_text.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/atolye_camera.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/workshop_decal_controller.h"
#include "game/workshop/workshop_decal_price_info.h"
#include "game/workshop/workshop_screen.h"

namespace zt {

namespace {

using kit::parts::AddFlow;
using kit::parts::AddIconText;
using kit::parts::AddImage;
using kit::parts::AddText;
using kit::parts::AskSize;
using kit::parts::Rounded;

constexpr const char* kRowTemplate = "Prefabs/Workshop/DecalInfo";
constexpr const char* kProjectorTemplate = "Prefabs/Workshop/DecalProjector";
constexpr int kPerRow = 5;

// A child for parents that lay out their children: it asks for a size and sets no anchors.
// Stretched, below, does the opposite and ties itself to its parent's edges.
SceneObject& Box(SceneObject& parent, std::string name, Vec2 size) {
  SceneObject& object = parent.AddChild(std::move(name));
  object.GetOrAdd<RectTransform>();
  AskSize(object, size);
  return object;
}

SceneObject& Stretched(SceneObject& parent, std::string name) {
  SceneObject& object = parent.AddChild(std::move(name));
  RectTransform& rect = object.GetOrAdd<RectTransform>();
  // Anchors on opposite corners with a size delta of zero make the child exactly as large as its
  // parent, and keep it so when the parent is resized.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return object;
}

/// A row of the placed-decal list: picture, price with its currency, remove button.
void BuildDecalRow(SceneObject& root) {
  root.GetOrAdd<RectTransform>();
  AskSize(root, {-1, 72});
  AddFlow(root, kit::Flow::Row, 12, {10, 10, 6, 6});
  AddImage(root, Rounded(14), kit::palette::kRaised);
  CarDecalUIInfo& info = root.Add<CarDecalUIInfo>();
  SceneObject& picture = Box(root, "Picture", {60, 60});
  info.decalImage = AddImage(picture, nullptr, colors::kWhite);
  info.decalImage->preserveAspect = true;
  // The picture takes no pointer hits, so it does not come between the pointer and the row or list
  // behind it.
  info.decalImage->raycastTarget = false;
  kit::Spacer(root).Grow();
  // A cart line: what it will cost, and the red cross that takes it out of the cart.
  kit::Node unpaid = kit::Group(root, "Unpaid", kit::Flow::Row, 12);
  // 36 for an icon, 130 for the price, 52 for the button and two gaps of 12 give 242. The group
  // has four children but the sum counts one icon: cash and gold are meant to show one at a time,
  // through the two references kept in info.
  unpaid.Width(36 + 130 + 52 + 2 * 12);
  SceneObject& cash = Box(unpaid, "Cash", {36, -1});
  AddIconText(cash, kit::icons::kCash, 30, kit::palette::kCash);
  info.cashIcon = cash;
  SceneObject& gold = Box(unpaid, "Gold", {36, -1});
  AddIconText(gold, kit::icons::kGold, 30, kit::palette::kGold);
  info.goldIcon = gold;
  SceneObject& price = Box(unpaid, "Price", {130, -1});
  info.decalPriceText = AddText(price, "", 28, kit::palette::kText, true, TextAnchor::MiddleRight, false);
  kit::IconButton(unpaid, "Remove", kit::icons::kClose, kit::Danger, 52).OnClick(info, &CarDecalUIInfo::RemoveDecal);
  info.unpaid = unpaid.object;
  // A bought decal is the car's own: it says so, and its cross, which peels it off, is a plain one.
  kit::Node paid = kit::Group(root, "Paid", kit::Flow::Row, 12);
  // The same 242 as the unpaid group, split the same way, so switching a row from one state to the
  // other does not move its columns.
  paid.Width(36 + 130 + 52 + 2 * 12);
  kit::Icon(paid, kit::icons::kCheck, 30, kit::palette::kGood).Width(36);
  kit::Label(paid, "OWNED", 26, kit::palette::kGood).Width(130).object.Require<Text>().wrap = false;
  kit::IconButton(paid, "RemoveOwned", kit::icons::kClose, kit::Secondary, 52)
      .OnClick(info, &CarDecalUIInfo::RemoveDecal);
  info.paid = paid.object;
  // A new row starts in its unpaid look; info holds both groups, so the state can be changed
  // later.
  paid.object.SetActive(false);
}

/// A decal object: the trigger box first, then the projector, which throws the sticker along +z.
void BuildDecalProjector(SceneObject& root) {
  // A decal lives on its own layer, so that a camera can leave the stickers out while it shows the car.
  root.SetLayer(layer::kDecal);
  root.Add<CarDecalPrefab>();
  SceneObject& box = root.AddChild("Box");
  // The box leaves the decal layer that its root has just taken. The car body is put on that layer
  // for the decal rays, and a sticker's own box should not stand in their way.
  box.SetLayer(layer::kIgnoreRaycast);
  box.Add<BoxCollider>(Vec3(0.3f, 0.3f, 0.3f)).SetTrigger(true);
  box.Add<CarDecalCollider>();
  SceneObject& picture = root.AddChild("Projector");
  Projector& projector = picture.Add<Projector>();
  projector.orthographic = true;
  projector.orthographicSize = 0.3f;
  // From a little in front of the surface, so that a curved body keeps the whole sticker.
  projector.nearClip = -0.25f;
  // With the near plane at -0.25 and the far plane at 1, the projection starts a quarter unit
  // behind the origin and runs 1.25 units in all.
  projector.farClip = 1;
  // The mask is inverted: every layer but the decal one is ignored. The sticker therefore shows on
  // what AddCarDecalFrame puts on that layer, and not on the floor or walls behind the car.
  projector.ignoredLayers = ~MaskOf(layer::kDecal);
}

void AddCatalogueItem(SceneObject& row, const std::string& category, int number) {
  SceneObject& item = Box(row, "Decal" + std::to_string(number), {104, 132});
  AddFlow(item, kit::Flow::Column, 2, {4, 4, 6, 4});
  Image& face = AddImage(item, Rounded(14), kit::palette::kRaised);
  Button& button = item.Add<Button>();
  button.targetWidget = face;
  kit::parts::StyleStates(button);
  SceneObject& picture = Box(item, "Picture", {96, 92});
  // The category already ends in a slash, so "Goriller/" and 12 give "Goriller/12". That one key
  // finds both the sprite and the price, while the click handler below gets the two halves
  // separately.
  const std::string full = category + std::to_string(number);
  Image& image = AddImage(picture, Resources::Load<Sprite>(decal_material::kSpritesFolder + full), colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  const DecalPriceInfo& price = WorkShopDecalPriceInfo::Of(full);
  // The tag has no currency icon; the colour of the amount alone tells gold from cash.
  SceneObject& tag = Box(item, "Price", {96, 28});
  Text& amount =
      AddText(tag, FormatPrice(price.decalPrice), 20, price.isGold ? kit::palette::kGold : kit::palette::kCash, true,
              TextAnchor::MiddleCenter, false);
  amount.raycastTarget = false;
  CarDecalEvents& events = item.Add<CarDecalEvents>();
  events.decalCategoryName = category;
  events.decalDefaultName = std::to_string(number);
  events.button = button;
  events.image = image;
}

void AddCataloguePage(SceneObject& page, const std::string& category) {
  kit::Stack(page, kit::Flow::Column, 0);
  // Readies any season-pass stickers of the page.
  page.Add<DecalEditorChangesScript>();
  kit::ListNode list = kit::ScrollList(page, "Catalogue");
  list.Grow();
  const int count = DecalCountOf(category);
  // Sticker numbers start at 1. With 12 stickers the rows start at 1, 6 and 11 and hold 5, 5 and 2
  // items; a count of 0 gives no rows.
  for (int first = 1; first <= count; first += kPerRow) {
    kit::Node row = kit::Group(list.content, "Row" + std::to_string(first), kit::Flow::Row, 10);
    row.Height(132);
    for (int n = first; n < first + kPerRow && n <= count; ++n) AddCatalogueItem(row, category, n);
  }
}

/// A colour slider with its gradient behind the track.
void AddColourSlider(SceneObject& parent, const char* label, ColorTypes type, DecalColorPickController& picker) {
  kit::Label(parent, label, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(26);
  // The channels run from 0 to 1, hue included; the type passed below tells the picker which one
  // this slider drives.
  kit::SliderNode node = kit::Slider(parent, label, "", 0, 1, 0);
  node.Height(64);
  AddPickerChannel<DecalColorPickUIImage, DecalColorPickSlider>(node, picker, type);
}

/// What shows while a decal is placed: a clear area over the car for taps and drags, and the tool bar.
struct PlacingNodes {
  Ref<SceneObject> root;
  Ref<SceneObject> area;
};

PlacingNodes AddPlacing(SceneObject& screen, CarDecalController& editor, CarDecalConfig& config,
                        DecalColorPickManager& colours) {
  // The tools hang on the screen and not on the page, so hiding the page's browsing column leaves
  // them visible. It also means that leaving the page does not hide them by itself, which is why
  // AddDecalPage cancels the placement when the page closes.
  SceneObject& root = Stretched(screen, "DecalPlacing");
  // The drag area is the first child, so the panels added after it are drawn above it and take
  // their own presses.
  SceneObject& area = Stretched(root, "DragArea");
  // An image with no picture and a clear colour is there to be hit by the pointer: without it the
  // area would have nothing for the trigger to receive presses on.
  AddImage(area, nullptr, colors::kClear).raycastTarget = true;
  EventTrigger& trigger = area.Add<EventTrigger>();
  // The editor lives on the page, in another branch than this area, so the handlers keep a Ref and
  // test it at each call instead of holding a plain reference.
  Ref<CarDecalController> editorRef = editor;
  trigger.onPointerDown.Bind([editorRef](PointerEvent&) {
    if (editorRef) editorRef->OnPointerDown();
  });
  trigger.onPointerUp.Bind([editorRef](PointerEvent&) {
    if (editorRef) editorRef->OnPointerUp();
  });

  // The tool bar below the car.
  kit::Node tools = kit::Panel(root, "DecalTools", kit::Flow::Column, {1060, 210});
  tools.Place({0, 0}, {40, 30});
  kit::Label(tools, "Tap the car to place the sticker, then drag it. Pinch or scroll to resize.",
             kit::metrics::kSmallSize, kit::palette::kTextMuted)
      .Height(36);
  kit::Node buttons = kit::Group(tools, "Buttons", kit::Flow::Row, 14);
  buttons.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode save = kit::Button(buttons, "SAVE", kit::Primary, kit::icons::kSave);
  save.Grow();
  save.OnClick(editor, &CarDecalController::OnDecalSave);
  // Saving is off at first, since there is no sticker in hand yet. The editor gets the button so
  // that it can change this.
  save.button.interactable = false;
  editor.saveDecalButton = save.button;
  kit::ButtonNode flip = kit::Button(buttons, "FLIP", kit::Secondary, kit::icons::kRefresh);
  flip.Grow();
  flip.OnClick(editor, &CarDecalController::DecalFlipping);
  kit::ButtonNode reset = kit::Button(buttons, "RESET", kit::Secondary, kit::icons::kUndo);
  reset.Grow();
  reset.OnClick(editor, &CarDecalController::DecalResetRot);
  kit::ButtonNode cancel = kit::Button(buttons, "CANCEL", kit::Secondary, kit::icons::kClose);
  cancel.Grow();
  cancel.OnClick(editor, &CarDecalController::CancelPlacement);
  cancel.object.Add<BackKey>();

  // On the right, over the page: the turn, and the colour of tintable stickers.
  // It takes the place of the pages' panel, which keeps its frame meanwhile.
  kit::Node adjust = kit::Panel(root, "DecalAdjust", kit::Flow::Column, {720, 900});
  adjust.Place({1, 0.5f}, {-40, -20});
  kit::Heading(adjust, "TURN");
  kit::SliderNode turn = kit::Slider(adjust, "Rotation", "", 0, 360, 0);
  turn.Height(76);
  turn.slider.onValueChanged.Bind(config, &CarDecalConfig::RotateAmount);
  Ref<Text> turnValue = turn.value;
  // A second listener on the same slider: the config receives the angle, and this one writes it.
  // The cast cuts off the fraction, so 359.9 reads as 359 with the degree sign.
  turn.slider.onValueChanged.Bind([turnValue](float degrees) {
    if (turnValue) turnValue->text = std::to_string(static_cast<int>(degrees)) + "\u00B0";
  });
  config._sliderRotate = turn.slider;
  kit::Node colourPanel = kit::Group(adjust, "DecalColour", kit::Flow::Column, 4);
  colourPanel.Grow();
  kit::Heading(colourPanel, "COLOUR");
  DecalColorPickController& picker = colourPanel.object.Add<DecalColorPickController>();
  DecalColorPickMain& main = colourPanel.object.Add<DecalColorPickMain>();
  // The links are made by hand: main holds the picker and the colour manager, the picker holds
  // main, and the sliders below are given the picker. A missing link would cut the path from a
  // slider to the sticker's colour.
  main.picker = picker;
  main.manager = colours;
  picker.mainPick = main;
  AddColourSlider(colourPanel, "HUE", ColorTypes::Hue, picker);
  AddColourSlider(colourPanel, "SATURATION", ColorTypes::Saturation, picker);
  AddColourSlider(colourPanel, "BRIGHTNESS", ColorTypes::Value, picker);
  colours.decalColorPickPanel = colourPanel.object;
  // The group starts hidden, as not every sticker can be tinted; the colour manager has just been
  // given the reference through which it can be shown.
  colourPanel.object.SetActive(false);

  // The whole placing layer starts hidden. AddDecalPage passes this root to the editor as its drag
  // panel, and the area alone to the workshop camera.
  root.SetActive(false);
  return {root, area};
}

void AddDecalPage(SceneObject& page, WorkshopPageContext& context) {
  kit::Stack(page, kit::Flow::Column, 14);
  CarDecalController& editor = page.Add<CarDecalController>();
  // The same template that AddCarDecalFrame gives a car's handler, so a sticker being placed and
  // one drawn from the car's own decals are built alike. A change to BuildDecalProjector affects
  // both.
  editor.projector = Resources::Load<Template>(kProjectorTemplate);
  editor.decalSize = 0.28f;
  editor.decalDepth = 1;
  CarDecalConfig& config = page.Add<CarDecalConfig>();
  editor.carDecalConfigManager = config;
  DecalColorPickManager& colours = page.Add<DecalColorPickManager>();
  editor.decalColorManager = colours;
  // The workshop camera turns to each side of the car and sends taps on it to the editor.
  AtolyeCamAnimations& cameraMoves = *context.cameraMoves;
  AtolyeCamera& taps = *context.atolyeCamera;
  taps.carDecalController = editor;

  // The view chooser and the count.
  // Everything the page browses with, hidden while a decal is placed.
  kit::Node browse = kit::Group(page, "Browse", kit::Flow::Column, 14);
  browse.Grow();
  // The editor receives the whole browsing column as one object, so one switch clears the views,
  // the catalogue and the list together. New browsing widgets belong inside it.
  editor.addDecalPanel = browse.object;
  kit::Node top = kit::Group(browse, "Views", kit::Flow::Row, 12);
  top.Height(88);
  kit::StepperNode views = kit::Stepper(top, "View", "SIDE", "RIGHT");
  views.Grow();
  CarDecalUI& chooser = views.object.Add<CarDecalUI>();
  // The stepper was created showing RIGHT, the first entry here, so caption and list agree before
  // the first step. Keep the two in line when changing the order.
  chooser.textContents = {"RIGHT", "BACK", "LEFT", "BONNET"};
  chooser.baseText = views.value;
  chooser.workshopCam = cameraMoves;
  views.previous.OnClick(chooser, &CarDecalUI::PrevSpesification);
  views.next.OnClick(chooser, &CarDecalUI::NextSpesification);
  editor.decalUI = chooser;
  config.carDecalUI = chooser;
  // A starting text; the editor holds the label from the line after next.
  kit::Node count = kit::Value(top, "Count", "0/6", kit::metrics::kHeadingSize, kit::palette::kAccent);
  count.Width(110);
  editor.currentDecalCountText = count.object.Get<Text>();

  // The catalogue.
  kit::Node catalogue = kit::Group(browse, "Catalogue", kit::Flow::Column, 8);
  catalogue.Grow();
  kit::TabsNode families = kit::Tabs(catalogue, "Families", {"STICKERS", "TINTABLE", "WORDS"});
  families.Grow();
  // Pages match the tab labels by index: STICKERS is page 0, TINTABLE page 1 and WORDS page 2. The
  // trailing slash is part of each category, because AddCatalogueItem appends the number directly.
  AddCataloguePage(*families.pages[0], "Goriller/");
  AddCataloguePage(*families.pages[1], "Siyah/");
  AddCataloguePage(*families.pages[2], "Text/");

  // The decals on the car.
  kit::Node placed = kit::Group(browse, "Placed", kit::Flow::Column, 8);
  placed.Height(200);
  kit::Heading(placed, "ON THE CAR");
  kit::ListNode rows = kit::ScrollList(placed, "PlacedDecals");
  rows.Grow();
  rows.content.Add<CarDecalCategory>();
  WorkShopDecalController& list = page.Add<WorkShopDecalController>();
  list.decalGrid = rows.content;

  PlacingNodes placing = AddPlacing(context.screen, editor, config, colours);
  // Two different nodes: the editor gets the root with its tools, the camera component just the
  // area where taps and drags on the car count.
  editor.dragPanel = placing.root;
  taps.dragPanel = placing.area;

  // Opening the page (and a purchase, through the same trigger) reads the car's decals again.
  TriggerOnEnable& opened = page.Add<TriggerOnEnable>();
  list.workshopTriggerOnEnable = opened;
  // The handlers outlive this function, so they capture Refs by value and test each before use;
  // capturing the local references would tie them to objects that may be gone.
  Ref<WorkShopDecalController> listRef = list;
  Ref<CarDecalController> editorRef = editor;
  Ref<CarDecalConfig> configRef = config;
  Ref<CarDecalUI> chooserRef = chooser;
  Ref<SceneObject> screenRef = context.screen;
  opened.OnTriggered.Bind([listRef, editorRef, configRef, chooserRef, screenRef] {
    // While a decal is placed the pages, the cart and the way back make room for the placing tools.
    if (editorRef && screenRef && !editorRef->chooseLeftRightPanel) {
      // These nodes are looked up by name when the page opens, not while it is being built. The
      // guard is the first reference itself: once TabBar is found the search is not repeated, and
      // as long as it is not, the next opening tries again. Renaming any of the nodes breaks the
      // link without a compile error.
      if (Ref<SceneObject> pages = screenRef->FindDescendant("WorkshopPanel")) {
        editorRef->chooseLeftRightPanel = pages->FindDescendant("TabBar");
      }
      editorRef->backButton = screenRef->FindDescendant("BackButton");
      editorRef->backgarageButton = screenRef->FindDescendant("Cart");
    }
    if (listRef) {
      listRef->DestroyDecalUI();
      listRef->CarDecalUI();
      listRef->UnWrapCar();
    }
    if (editorRef) {
      editorRef->CarDecalReset();
      editorRef->ChooseDecalUIReset();
    }
    if (configRef) configRef->SetDoneButton(true);
    if (chooserRef) chooserRef->Refresh();
  });
  TriggerOnDisable& closed = page.Add<TriggerOnDisable>();
  closed.OnTriggered.Bind([editorRef, configRef] {
    // A sticker still in hand is dropped before the panels are reset. The test on the editor's
    // decal keeps an ordinary page change from cancelling a placement that never began.
    if (editorRef && editorRef->decal) editorRef->CancelPlacement();
    if (editorRef) editorRef->ChooseDecalUIReset();
    if (configRef) configRef->SetDoneButton(false);
  });
  Ref<SceneObject> pageRef = page;
  Ref<TriggerOnEnable> openedRef = opened;
  // Covers the case in which the workshop opens with this page already active, by raising the
  // page's own enable trigger. An inactive page is passed over here and refreshes when its tab
  // enables it.
  context.workshop.onOpened.Bind([pageRef, openedRef] {
    if (pageRef && pageRef->ActiveInHierarchy() && openedRef) openedRef->OnTriggered.Raise();
  });
}

}  // namespace

void AddCarDecalFrame(CarCustomization& customization, SceneObject& chassis, const SceneObject& cockpit) {
  SceneObject& frame = chassis.AddChild("DecalParent");
  CarDecalHandler& handler = frame.Add<CarDecalHandler>();
  handler.projector = Resources::Load<Template>(kProjectorTemplate);
  // Handler and customization are linked both ways: the handler learns the chassis and the car,
  // and the car learns its frame and handler just below.
  handler.parentChasis = chassis;
  handler.carCustomization = customization;
  customization.carDecalParent = frame;
  customization.carDecalHandler = handler;
  // Decals land on the body only, near and far.
  if (customization.carBodyColor) customization.carBodyColor->Object().Add<CarChangeLayer>().layerName = "Decal";
  // Empty entries are skipped. The cockpit is told by the hierarchy, not by name, so a renderer
  // placed anywhere beneath it keeps its own layer.
  for (const Ref<Renderer>& body : customization.carBody) {
    if (body && !body->Object().IsWithin(cockpit)) body->Object().Add<CarChangeLayer>().layerName = "Decal";
  }
}

void AddCarColourAppliers(CarCustomization& customization) {
  // An empty object means that the car lacks the part, and then nothing is added. The renderer
  // fields need their own test before the call, because Object() is asked of them first; the
  // object fields can be passed as they are.
  auto add = [](Ref<SceneObject> at, CarParts part) {
    if (at) at->Add<ColorPickMain>().parts = part;
  };
  if (customization.carBodyColor) add(customization.carBodyColor->Object(), CarParts::BusBody);
  if (customization.carWindow) add(customization.carWindow->Object(), CarParts::Glass);
  add(customization.carCaliberObject, CarParts::Caliber);
  add(customization.carJantObject, CarParts::Jant);
  add(customization.carLightObject, CarParts::Light);
  add(customization.carNeonObject, CarParts::Neon);
  for (const Ref<SceneObject>& glow : customization.carNeonObjects) add(glow, CarParts::Neon);
  // The tyre smoke, spoiler, rings and exhaust come and go with their parts: their appliers sit on the car itself.
  SceneObject& car = customization.Object();
  // The car object ends up with four ColorPickMain components, told apart by their parts value
  // alone, so code looking for one of them must check that field.
  for (const CarParts part : {CarParts::Tire, CarParts::Spoiler, CarParts::Ring, CarParts::Exhaust}) add(car, part);
}

void AddWorkshopDecals() {
  // The art and both templates are registered before the page that loads them by path. The order
  // value 200 puts the tab behind paint at 0, parts at 10, wraps at 20 and upgrades at 100.
  AddDecalArt();
  Resources::RegisterTemplate(kRowTemplate, BuildDecalRow);
  Resources::RegisterTemplate(kProjectorTemplate, BuildDecalProjector);
  AddWorkshopPage({"DECALS", 200, AddDecalPage});
}

}  // namespace zt
