/*
 * Builds the workshop's parts and wraps tabs and registers the icons and horn list they go with.
 * The parts tab stacks ten category holders whose index is shared by the stepper's controller and
 * the captions, so their order is a contract. Cards in a grid pass their part number, -1 for
 * stock, to a single JantUICont, and wrap cards do the same with CarWrapUI; swatches and rear
 * lights act on the shown car directly. Assets are registered before the pages, which load them by
 * path.
 */
#include "content/workshop/workshop_part_pages.h"

#include <optional>
#include <span>
#include <tuple>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/workshop/colour_slider.h"
#include "content/workshop/panel_switch.h"
#include "content/workshop/part_assets.h"
#include "content/workshop/workshop_pages.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/color_pick_controller.h"
#include "game/garage/garage_quality.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/price_text.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/garage_part_toggles.h"
#include "game/workshop/tool_price_controller.h"
#include "game/workshop/workshop_part_lists.h"
#include "game/workshop/workshop_prices.h"

namespace zt {

namespace {

using kit::parts::AddIconText;
using kit::parts::AddImage;
using kit::parts::AddText;
using kit::parts::AskSize;

/// A part's price on its card: the currency's icon, then the amount.
std::string PriceCaption(const std::optional<PartPrice>& price) {
  // A part with no price entry shows a dash, so that it does not read as free.
  if (!price) return "-";
  const char32_t icon = price->IsGold ? kit::icons::kGold : kit::icons::kCash;
  // The icon is a single code point placed in the same string as the amount, so one text widget
  // draws both.
  return EncodeUtf8(std::u32string(1, icon)) + " " + FormatPrice(price->Price);
}

// Four cards of 150 with three gaps of 12 take 636 units across; a change to the card's width or
// to this count must still fit the panel.
constexpr int kPerRow = 4;
constexpr Vec2 kCard{150, 170};

SceneObject& Box(SceneObject& parent, std::string name, Vec2 size) {
  SceneObject& object = parent.AddChild(std::move(name));
  object.GetOrAdd<RectTransform>();
  AskSize(object, size);
  return object;
}

/// A face of an item card: a line of text, or a price with its currency.
SceneObject& Face(SceneObject& card, std::string name, std::string_view text, Color color, bool translate = true) {
  SceneObject& face = card.AddChild(std::move(name));
  RectTransform& rect = face.GetOrAdd<RectTransform>();
  // The faces of a card share one strip at its bottom, 36 high and raised by 6, so just one should
  // be active at a time. The size delta of -12 makes the strip 138 wide on a card of 150.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({-12, 36});
  rect.SetAnchoredPosition({0, 6});
  AddImage(face, kit::parts::Rounded(10), Color(1, 1, 1, 0.07f));
  AddText(face, text, kit::metrics::kSmallSize, color, true, TextAnchor::MiddleCenter, translate);
  // Faces start hidden; the card's component holds them and decides which one applies.
  face.SetActive(false);
  return face;
}

/// A card of a part list: its picture, its name and four faces. `number` -1 is the car's own part.
JantButtons& ItemCard(SceneObject& row, ToolTypes kind, const char* priceKind, int number, const std::string& title,
                      Asset<Sprite> picture) {
  SceneObject& card = Box(row, "Item" + std::to_string(number), kCard);
  Image& back = AddImage(card, kit::parts::Rounded(16), kit::palette::kRaised);
  Button& button = card.Add<Button>();
  button.targetWidget = back;
  kit::parts::StyleStates(button);
  // Without a picture there is no child named "icon" at all. AddPartsPage searches for that name
  // later and leaves out cards that lack it.
  if (picture) {
    SceneObject& icon = card.AddChild("icon");
    RectTransform& rect = icon.GetOrAdd<RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({92, 92});
    rect.SetAnchoredPosition({0, -8});
    icon.Add<Image>().sprite = picture;
  }
  SceneObject& name = card.AddChild("Name");
  RectTransform& nameRect = name.GetOrAdd<RectTransform>();
  nameRect.SetAnchors({0, 0}, {1, 0});
  nameRect.SetPivot({0.5f, 0});
  nameRect.SetSizeDelta({-8, 28});
  nameRect.SetAnchoredPosition({0, 44});
  AddText(name, title, kit::metrics::kSmallSize - 2, kit::palette::kTextMuted, false, TextAnchor::MiddleCenter, false);
  JantButtons& item = card.Add<JantButtons>();
  item.jantId = number;
  item.tlTypes = kind;
  item.mainButton = button;
  // Stock is looked up like any other number. Without an entry the caption becomes a dash, and the
  // colour falls back to that of cash.
  const std::optional<PartPrice> price = CarCustomizationInfos::NumberedPrice(priceKind, number);
  // The caption is a number, so translation is switched off for it; the other three faces are
  // words and keep it on.
  item.pricePanel = Face(card, "Price", PriceCaption(price),
                         price && price->IsGold ? kit::palette::kGold : kit::palette::kCash, false);
  item.addToBasket = Face(card, "Basket", "IN CART", kit::palette::kAccent);
  item.selectPanel = Face(card, "Select", "SELECT", kit::palette::kText);
  item.selectedPanel = Face(card, "Selected", "SELECTED", kit::palette::kGood);
  return item;
}

using Choose = void (JantUICont::*)(int);

/// A scrolling grid of the stock part (-1) and the numbered ones.
SceneObject& PartGrid(SceneObject& parent, std::string name, JantUICont& page, Choose choose, ToolTypes kind,
                      const char* priceKind, int count, const std::string& label,
                      const std::function<Asset<Sprite>(int)>& picture) {
  kit::ListNode list = kit::ScrollList(parent, std::move(name));
  list.Grow();
  SceneObject* row = nullptr;
  // n is the part number and i the card's position, always one ahead, since stock is -1 at
  // position 0. With a count of 6 there are seven cards, four in Row0 and three in Row1.
  for (int n = -1, i = 0; n < count; ++n, ++i) {
    if (i % kPerRow == 0) {
      // The node is a temporary, but its object member refers to the scene object itself, so the
      // address is still good after this statement.
      row = &kit::Group(list.content, "Row" + std::to_string(i / kPerRow), kit::Flow::Row, 12).object;
      AskSize(*row, {-1, kCard.y});
    }
    // Players count from 1 while the code counts from 0: part 0 of the rims reads "RIM 1", and
    // "RIM 5" is part 4.
    const std::string title = n == -1 ? "STOCK" : label + " " + std::to_string(n + 1);
    JantButtons& item = ItemCard(*row, kind, priceKind, n, title, picture ? picture(n) : nullptr);
    // The number is stored with the binding, so each card reports its own part although the loop
    // has moved on.
    item.mainButton->onClick.Bind(page, choose, n);
  }
  return list.object;
}

Asset<Sprite> IconSprite(const std::string& path) {
  // An unregistered path gives an empty sprite instead of a load. ItemCard then adds no icon, and
  // the plate previews keep an image without a picture.
  return Resources::Exists<Sprite>(path) ? Resources::Load<Sprite>(path) : nullptr;
}

/// A row with a label on the left and a control on the right.
kit::Node SettingRow(SceneObject& parent, std::string name, std::string_view label) {
  kit::Node row = kit::Group(parent, std::move(name), kit::Flow::Row, 16);
  row.Height(kit::metrics::kRowHeight);
  kit::Label(row, label).Grow();
  return row;
}

/// The colours a part's swatches offer, and the neon's brighter ones.
constexpr Color kPartColours[] = {Color::Hex(0xD9DDE2), Color::Hex(0x1E2024), Color::Hex(0xD4A93C),
                                  Color::Hex(0xC8202A), Color::Hex(0x2A6FD1), Color::Hex(0x3CCB6A),
                                  Color::Hex(0xF46036)};
constexpr Color kNeonColours[] = {Color::Hex(0x2FA8FF), Color::Hex(0xFF2FD2), Color::Hex(0x37F06A),
                                  Color::Hex(0xFF3B30), Color::Hex(0xFFB020), Color::Hex(0x9B5CFF),
                                  Color::Hex(0xF2F2F2)};

/// A row of round colour swatches that paint one part of the shown car, after a label unless it is empty.
SceneObject& Swatches(SceneObject& parent, std::string name, std::string_view label, std::span<const Color> palette,
                      float size, void (CarCustomizationMaterial::*paint)(Color)) {
  kit::Node row = kit::Group(parent, std::move(name), kit::Flow::Row, 10);
  row.Height(size + 6);
  if (!label.empty()) kit::Label(row, label, kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(150);
  int i = 0;
  for (const Color colour : palette) {
    SceneObject& swatch = Box(row, "Colour" + std::to_string(i++), {size, size});
    // A corner radius of half the side turns the square into a circle: 36 for the neon's swatches
    // of 72.
    Image& face = AddImage(swatch, kit::parts::Rounded(size / 2), colour);
    Button& button = swatch.Add<Button>();
    button.targetWidget = face;
    button.onClick.Bind([colour, paint] {
      // The car is asked for at each press and not kept, so the swatch paints whichever car is
      // shown by then; with no car, or one without a material component, the press does nothing.
      // Get() is needed because the member pointer is applied to a plain pointer. The colour is
      // captured by value, as the loop variable is gone by then.
      if (CarCustomization* car = ShownCar(); car && car->carMaterial) (car->carMaterial.Get()->*paint)(colour);
    });
  }
  return row.object;
}

// ---------------------------------------------------------------------------------------------------------------
// Categories of the parts page

/// A category led by an on/off switch: its column, the switch's component and the row with the switch.
template <class Toggle>
struct ToggleCategory {
  // Callers unpack these fields by position with structured bindings, so reordering or inserting
  // one changes what their names stand for.
  kit::Node column;
  Toggle& toggle;
  kit::Node row;
  kit::ButtonNode onOff;
};

template <class Toggle>
ToggleCategory<Toggle> AddToggleCategory(SceneObject& parent, std::string name, std::string rowName,
                                         std::string_view label) {
  kit::Node column = kit::Group(parent, std::move(name), kit::Flow::Column, 14);
  column.Grow();
  Toggle& toggle = column.object.Add<Toggle>();
  kit::Node row = SettingRow(column, std::move(rowName), label);
  kit::ButtonNode onOff = kit::Button(row, "", kit::Secondary);
  onOff.Width(180);
  // This asks two things of the Toggle type: a mainTxt reference for the button's label, which
  // starts empty, and a Click method without arguments. A new category with a switch must offer
  // both.
  toggle.mainTxt = onOff.label;
  onOff.OnClick(toggle, &Toggle::Click);
  return {column, toggle, row, onOff};
}

void PlateCategory(SceneObject& parent) {
  auto [column, plate, shown, onOff] = AddToggleCategory<MenuPlateOnOff>(parent, "PlateCategory", "Shown", "PLATE");

  kit::Node types = kit::Group(column, "Types", kit::Flow::Row, 12);
  types.Height(84);
  kit::IconButton(types, "Left", kit::icons::kChevronLeft, kit::Secondary, 80).OnClick(plate, &MenuPlateOnOff::LClick);
  kit::Node previews = kit::Group(types, "Previews", kit::Flow::Free);
  previews.Grow();
  const char* faces[] = {"tr", "pf", "tpg", "pd", "tpk"};
  // The five previews are centred on one another in a free group, and Wplates keeps them by type
  // number for the component to pick from. Types 3 and 4, "pd" and "tpk", are squarer plates and
  // get 200 by 80 instead of 280 by 64.
  for (int t = 0; t < 5; ++t) {
    SceneObject& preview = previews.object.AddChild("Type" + std::to_string(t));
    RectTransform& rect = preview.GetOrAdd<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(t >= 3 ? Vec2(200, 80) : Vec2(280, 64));
    preview.Add<Image>().sprite = IconSprite(std::string("Sprites/PlateSprites/") + faces[t]);
    plate.Wplates[static_cast<size_t>(t)] = preview;
  }
  kit::IconButton(types, "Right", kit::icons::kChevronRight, kit::Secondary, 80)
      .OnClick(plate, &MenuPlateOnOff::RClick);
  kit::Node sets = kit::Group(column, "ColourSets", kit::Flow::Row, 12);
  sets.Height(72);
  kit::ButtonNode white = kit::Button(sets, "WHITE", kit::Secondary);
  white.Grow();
  // The argument is 1 for white and 0 for yellow, while Oplates below lists white first, so the
  // two must not be taken for the same index.
  white.OnClick(plate, &MenuPlateOnOff::ColorChange, 1);
  kit::ButtonNode yellow = kit::Button(sets, "YELLOW", kit::Secondary);
  yellow.Grow();
  yellow.OnClick(plate, &MenuPlateOnOff::ColorChange, 0);
  plate.Oplates = {Ref<Button>(white.button), Ref<Button>(yellow.button)};

  // The letters.
  SceneObject& fieldBox = Box(column, "PlateText", {-1, 84});
  AddImage(fieldBox, kit::parts::Rounded(14), kit::palette::kRaised);
  InputField& field = fieldBox.Add<InputField>();
  SceneObject& words = fieldBox.AddChild("Text");
  RectTransform& wordsRect = words.GetOrAdd<RectTransform>();
  wordsRect.SetAnchors({0, 0}, {1, 1});
  wordsRect.SetSizeDelta({-32, -8});
  Text& text = words.Add<Text>();
  text.fontSize = kit::metrics::kBodySize;
  text.alignment = TextAnchor::MiddleLeft;
  // Rich text is off so that whatever the player types is shown letter by letter, and no markup in
  // it is acted upon.
  text.richText = false;
  text.color = kit::palette::kText;
  field.textComponent = text;
  SceneObject& hint = fieldBox.AddChild("Placeholder");
  RectTransform& hintRect = hint.GetOrAdd<RectTransform>();
  hintRect.SetAnchors({0, 0}, {1, 1});
  hintRect.SetSizeDelta({-32, -8});
  field.placeholder = AddText(hint, "TYPE YOUR PLATE", kit::metrics::kBodySize, kit::palette::kTextMuted, false,
                              TextAnchor::MiddleLeft);
  CarCustomizationPlateUIController& editor = fieldBox.Add<CarCustomizationPlateUIController>();
  // The link goes both ways: the editor holds the field, and the field reports each change of its
  // text to the editor.
  editor.plateNameText = field;
  field.onValueChanged.Bind(editor, &CarCustomizationPlateUIController::InputFiledListener);

  // The faces and flags, a page at a time.
  kit::Node grid = kit::Group(column, "Materials", kit::Flow::Row, 10);
  grid.Height(96);
  WorkShopPlateChangeGridController& pages = grid.object.Add<WorkShopPlateChangeGridController>();
  // The arrows and the holder are created in the order left, pages, right, because a row places
  // its children in the order they were added.
  kit::ButtonNode left = kit::IconButton(grid, "PageLeft", kit::icons::kChevronLeft, kit::Secondary, 72);
  kit::Node holder = kit::Group(grid, "Pages", kit::Flow::Free);
  holder.Grow();
  kit::ButtonNode right = kit::IconButton(grid, "PageRight", kit::icons::kChevronRight, kit::Secondary, 72);
  left.OnClick(pages, &WorkShopPlateChangeGridController::ChangePlateGrid, -1);
  right.OnClick(pages, &WorkShopPlateChangeGridController::ChangePlateGrid, 1);
  pages.leftButton = left.button;
  pages.rightButton = right.button;
  // The five plain faces come first and the flags follow. Pages are cut from this one list, so the
  // number of flags decides how many there are.
  std::vector<std::string> names = {"tr", "pf", "tpg", "pd", "tpk"};
  for (const std::string& flag : CarCustomizationTools::PlateFlagNames()) names.push_back(flag);
  constexpr int kPerPage = 4;
  // Pages hold four names each. The five faces with two flags would make seven names: four on
  // Page0 and three on Page1, where the inner loop's minimum stops it at the end of the list.
  for (size_t first = 0; first < names.size(); first += kPerPage) {
    SceneObject& page = holder.object.AddChild("Page" + std::to_string(first / kPerPage));
    RectTransform& rect = page.GetOrAdd<RectTransform>();
    // The pages are stretched over the same holder and so lie on top of one another; the grid
    // controller gets them through gridList, in page order, to show one.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    kit::parts::AddFlow(page, kit::Flow::Row, 10);
    for (size_t i = first; i < std::min(names.size(), first + kPerPage); ++i) {
      SceneObject& button = Box(page, "Material" + names[i], {92, 80});
      AddImage(button, kit::parts::Rounded(12), kit::palette::kRaised);
      SceneObject& picture = button.AddChild("Picture");
      RectTransform& pictureRect = picture.GetOrAdd<RectTransform>();
      pictureRect.SetAnchors({0, 0}, {1, 1});
      pictureRect.SetSizeDelta({-14, -24});
      CarCustomizationPlateUIInfo& info = button.Add<CarCustomizationPlateUIInfo>();
      // The car's texture and the button's sprite go by the same name, so a new plate needs both
      // under one name.
      info.plateTextureName = names[i];
      info.plateSpriteName = names[i];
      info.plateImage = picture.Add<Image>();
      Button& press = button.Add<Button>();
      press.onClick.Bind(info, &CarCustomizationPlateUIInfo::ButtonClick);
    }
    pages.gridList.push_back(page);
  }
  kit::Spacer(column).Grow();
}

void PoliceLightCategory(SceneObject& parent) {
  auto [column, lights, row, onOff] =
      AddToggleCategory<MenuCakarOnOff>(parent, "PoliceCategory", "Lights", "POLICE LIGHTS");
  // A lamp beside the switch: green while the car's light bar is on.
  SceneObject& holder = Box(row, "State", {36, -1});
  SceneObject& lamp = holder.AddChild("Lamp");
  RectTransform& lampRect = lamp.GetOrAdd<RectTransform>();
  lampRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  lampRect.SetSizeDelta({28, 28});
  plOnOff& state = holder.Add<plOnOff>();
  // The lamp starts red, and the component that recolours it keeps the image.
  state.plonofbut = AddImage(lamp, kit::parts::Rounded(14), Color(1, 0, 0, 1));
  // A second listener on the switch: AddToggleCategory has already bound Click, so one press
  // changes the lights and then the lamp. The lamp is driven by presses alone here.
  onOff.OnClick(state, &plOnOff::colorChanger);
  kit::Node siren =
      kit::Label(column, "The light bar is on the roof.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  siren.Height(48);
  lights.siren = siren.object;
  // Find may give nothing; the tag then shows 0 in cash instead of failing.
  const CustomizationInfos* price = CarCustomizationInfos::Find("CarPoliceLights");
  kit::Node buyRow = kit::Group(column, "Buy", kit::Flow::Row, 16);
  buyRow.Height(kit::metrics::kButtonHeight);
  kit::PriceTag(buyRow, "Price", price ? price->Price : 0,
                price && price->IsGold ? kit::Currency::Gold : kit::Currency::Cash)
      .Grow();
  kit::ButtonNode buy = kit::Button(buyRow, "ADD TO CART", kit::Primary, kit::icons::kCart);
  buy.Width(320);
  buy.OnClick(lights, &MenuCakarOnOff::BuyPL);
  // The whole row is handed over, not just the button, so the price disappears together with it.
  lights.buyButton = buyRow.object;
  kit::Spacer(column).Grow();
}

void NeonCategory(SceneObject& parent, CarCustomizationMarketManager& market) {
  auto [column, neon, row, onOff] = AddToggleCategory<MenuNeonOnOff>(parent, "NeonCategory", "Neon", "NEON");
  column.object.Add<GarageNeonCont>();
  // The colours show while the neon is on: ready ones, and the neon's own picker of hue and saturation.
  kit::Node colours = kit::Group(column, "NeonColours", kit::Flow::Column, 12);
  // 78 is the swatch row, 72 plus the 6 that Swatches adds, and each of the two sliders takes a
  // row's height and a gap of 12. A third slider would need its share added here.
  colours.Height(78 + 2 * (kit::metrics::kRowHeight + 12));
  neon.SliderN = colours.object;
  // The empty label makes Swatches leave out its 150-wide caption, so the swatches have the full
  // row.
  Swatches(colours, "Colours", "", kNeonColours, 72, &CarCustomizationMaterial::ChangedNeonColor);
  ColorPickController& picker = colours.object.Add<ColorPickController>();
  // Marks the picker as the neon's, and the market manager then gets a reference to this same
  // picker.
  picker.isNeon = true;
  market.neonColorPickController = picker;
  // Two channels only: the neon has no brightness slider, unlike the sticker page. The pair's text
  // serves as both the slider's name and its caption.
  for (const auto& [label, type] :
       {std::pair{"HUE", ColorTypes::Hue}, std::pair{"SATURATION", ColorTypes::Saturation}}) {
    kit::SliderNode node = kit::Slider(colours, label, label, 0, 1, 0);
    // AddPickerChannel returns the channel it made, which is then tagged as a neon colour so that
    // it is not taken for another part's.
    AddPickerChannel<ColorPickUImage, ColorPickSlider>(node, picker, type).currentColorTypes = CustomColorTypes::CTNeon;
  }
  const CustomizationInfos* price = CarCustomizationInfos::Find("CarNeon");
  kit::Node note =
      kit::Label(column, "Neon you do not own goes in the cart.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  note.Height(44);
  kit::PriceTag(column, "Price", price ? price->Price : 0, kit::Currency::Cash).Height(56);
  kit::Spacer(column).Grow();
}

void RearLightCategory(SceneObject& parent) {
  kit::Node column = kit::Group(parent, "RearLightCategory", kit::Flow::Column, 14);
  column.Grow();
  const char* names[] = {"STOCK", "LED STRIP", "SMOKED", "HALO"};
  for (int n = -1; n <= 3; ++n) {
    // Number 0 is not offered; the choices are -1, 1, 2 and 3. Since -1 maps to entry 0 of the
    // names and the rest to their own number, -1 reads "STOCK" and 2 reads "SMOKED".
    if (n == 0) continue;
    kit::Node row = kit::Group(column, std::string("Light") + std::to_string(n), kit::Flow::Row, 16);
    row.Height(kit::metrics::kRowHeight);
    kit::Label(row, names[n < 0 ? 0 : n]).Grow();
    // Stock carries no price tag. The three paid lights share the single "CarRearLightColor"
    // entry, so they cost the same.
    if (n > 0) {
      const CustomizationInfos* price = CarCustomizationInfos::Find("CarRearLightColor");
      kit::PriceTag(row, "Price", price ? price->Price : 0, kit::Currency::Cash).Width(200);
    }
    kit::ButtonNode choose = kit::Button(row, "SELECT", kit::Secondary);
    choose.Width(200);
    // The choice goes straight to the car on show at the time of the press, and is dropped when
    // there is none or it has no material component.
    choose.OnClick([n] {
      if (CarCustomization* car = ShownCar(); car && car->carMaterial) car->carMaterial->ChangedRearLightColor(n);
    });
  }
  kit::Spacer(column).Grow();
}

void BodyKitCategory(SceneObject& parent) {
  kit::Node column = kit::Group(parent, "BodyKitCategory", kit::Flow::Column, 14);
  column.Grow();
  // This local variable shares its name with the kit namespace; calls such as kit::Label still
  // work, because a name before :: is not looked up among variables.
  MenuBodykitOnOff& kit = column.object.Add<MenuBodykitOnOff>();
  auto option = [&](const char* name, const char* label) {
    kit::Node row = kit::Group(column, name, kit::Flow::Row, 16);
    row.Height(kit::metrics::kRowHeight);
    kit::Label(row, label).Grow();
    return row;
  };
  kit::Node none = option("None", "STOCK");
  kit::ButtonNode noneSelect = kit::Button(none, "SELECT", kit::Secondary);
  noneSelect.Width(220);
  // 0 stands for the stock body and 1 for the kit in the calls to Click.
  noneSelect.OnClick(kit, &MenuBodykitOnOff::Click, 0);
  kit::Node noneSelected = kit::Label(none, "SELECTED", kit::metrics::kBodySize, kit::palette::kGood);
  noneSelected.Width(220);
  kit.defSelect = noneSelect.object;
  kit.defSelected = noneSelected.object;
  kit::Node fitted = option("Kit", "BODY KIT");
  kit::ButtonNode kitSelect = kit::Button(fitted, "SELECT", kit::Secondary);
  kitSelect.Width(220);
  kitSelect.OnClick(kit, &MenuBodykitOnOff::Click, 1);
  const CustomizationInfos* price = CarCustomizationInfos::Find("CarBodyKit");
  kit::ButtonNode kitPrice = kit::Button(fitted, "TRY ON", kit::Secondary);
  kitPrice.Width(220);
  // Does the same as the SELECT button above, Click with 1. The two differ in their label and in
  // the field that holds them, bodSelect or bodPrice, so that the component can show the one that
  // fits.
  kitPrice.OnClick(kit, &MenuBodykitOnOff::Click, 1);
  kit::Node kitSelected = kit::Label(fitted, "SELECTED", kit::metrics::kBodySize, kit::palette::kGood);
  kitSelected.Width(220);
  kit::ButtonNode kitAdd = kit::Button(fitted, "ADD TO CART", kit::Primary, kit::icons::kCart);
  kitAdd.Width(260);
  kitAdd.OnClick(kit, &MenuBodykitOnOff::BuyBK);
  WokShopTopPanelController& tab = column.object.Add<WokShopTopPanelController>();
  tab.bKitButon = kitSelect.button;
  tab.bKitImage = kitSelect.object.Get<Image>();
  // The three buttons of the kit's row that can be pressed; the "SELECTED" label is not among
  // them. A further button on that row has to be added here too.
  tab.bKitButons = {kitSelect.button, kitPrice.button, kitAdd.button};
  kit.bodSelect = kitSelect.object;
  kit.bodPrice = kitPrice.object;
  kit.bodSelected = kitSelected.object;
  kit.bodAdd = kitAdd.object;
  kit::PriceTag(column, "Price", price ? price->Price : 0,
                price && price->IsGold ? kit::Currency::Gold : kit::Currency::Cash)
      .Height(56);
  kit::Node none2 =
      kit::Label(column, "Not every car has a body kit.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  none2.Height(44);
  kit::Spacer(column).Grow();
}

void AddPartsPage(SceneObject& page, WorkshopPageContext& context) {
  kit::Stack(page, kit::Flow::Column, 14);
  WorkShopToolsUIController& tools = page.Add<WorkShopToolsUIController>();
  tools.cameraAnimation = context.cameraMoves;
  JantUICont& lists = page.Add<JantUICont>();
  // Clips are pushed in number order, so the index in the list equals the number on the horn's
  // card; stock, at -1, has no clip.
  for (int n = 0; n < parts::kHornCount; ++n)
    lists.horns.push_back(Resources::Load<AudioClip>("Horns/" + std::to_string(n)));

  // Both captions start empty. The value is filled with the category's name through
  // currentPartText, and the label is put to use as the price text further down.
  kit::StepperNode category = kit::Stepper(page, "Category", "", "");
  category.previous.OnClick(tools, &WorkShopToolsUIController::ChangeControllerButton, -1);
  category.next.OnClick(tools, &WorkShopToolsUIController::ChangeControllerButton, 1);
  tools.currentPartText = category.value;
  // The fixed price of the plate, the police lights and the neon, where the stepper has no caption.
  ToolPriceController& toolPrice = category.object.Add<ToolPriceController>();
  // Each icon is moved to the front as it is added, so the later one ends up first: cash, gold,
  // then the stepper's own children.
  for (const auto& [name, glyph, colour] : {std::tuple{"Gold", kit::icons::kGold, kit::palette::kGold},
                                            std::tuple{"Cash", kit::icons::kCash, kit::palette::kCash}}) {
    SceneObject& icon = category.object.AddChild(name);
    icon.GetOrAdd<RectTransform>();
    kit::parts::AskSize(icon, {40, -1});
    kit::parts::AddIconText(icon, glyph, 34, colour);
    icon.SetSiblingIndex(0);
    (std::string(name) == "Gold" ? toolPrice.gold : toolPrice.cash) = icon;
  }
  toolPrice.price = category.label;
  // The stepper may have no label, hence the test. Translation is told to ignore it because its
  // text is a price now, which a language update would otherwise write over.
  if (category.label) {
    category.label->color = kit::palette::kText;
    if (Ref<LangText> translation = category.label->Object().Get<LangText>()) translation->ignore = true;
  }
  // Each arrow now has two listeners, the category's and the price's, and they must move in the
  // same direction: next pairs +1 with ChangeForw, previous pairs -1 with ChangeBack. Wiring up
  // one without the other would let the price drift away from the category shown.
  category.next.OnClick(toolPrice, &ToolPriceController::ChangeForw);
  category.previous.OnClick(toolPrice, &ToolPriceController::ChangeBack);

  // The position in this list is the category's number everywhere below: SPOILER is 5, so its
  // widgets go into holders[5] and its price panel is SpoilerPan. Inserting an entry means moving
  // every index after it, as well as the loop's limit of 10.
  const char* names[] = {"PLATE",   "POLICE LIGHTS", "WHEELS",  "NEON",     "HORN",
                         "SPOILER", "ROOF",          "EXHAUST", "BODY KIT", "REAR LIGHTS"};
  kit::Node body = kit::Group(page, "Categories", kit::Flow::Free);
  body.Grow();
  std::vector<SceneObject*> holders;
  for (int i = 0; i < 10; ++i) {
    SceneObject& holder = body.object.AddChild(std::string("Category") + std::to_string(i));
    RectTransform& rect = holder.GetOrAdd<RectTransform>();
    // The holders cover the same area, one over another, so at most one should be active.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    kit::parts::AddFlow(holder, kit::Flow::Column, 12);
    holders.push_back(&holder);
    tools.toolSlider[i] = {Ref<SceneObject>(holder)};
    tools.colorPartText[i] = names[i];
  }
  // Eight of the ten categories are known to the price controller. Body kit (8) and rear lights
  // (9) show price tags inside their own pages instead.
  toolPrice.PlatePan = *holders[0];
  toolPrice.CakarPan = *holders[1];
  toolPrice.JantPan = *holders[2];
  toolPrice.NeonPan = *holders[3];
  toolPrice.HornPan = *holders[4];
  toolPrice.SpoilerPan = *holders[5];
  toolPrice.RoofPan = *holders[6];
  toolPrice.ExhaustPan = *holders[7];
  PlateCategory(*holders[0]);
  PoliceLightCategory(*holders[1]);

  // Wheels: rims or rings.
  SceneObject& wheels = *holders[2];
  PanelSwitchRow switchRow = AddPanelSwitchRow(wheels, "TireSep", "RIMS", "RINGS", 260);
  // One button flips between rims and rings. The controller is given the title and the list of
  // each side, jantTEXT with jantPanel and ringTEXT with ringPanel, so both halves can change
  // together.
  switchRow.swap.OnClick(tools, &WorkShopToolsUIController::ChangeTireType);
  kit::Node rimTitle = switchRow.first;
  kit::Node ringTitle = switchRow.second;
  tools.tireSep = switchRow.row.object;
  tools.jantTEXT = rimTitle.object;
  tools.ringTEXT = ringTitle.object;
  // This note and the similar ones for spoilers, roofs and exhausts are created visible;
  // JantUICont receives them and is the one to decide when they apply.
  lists.nssjb =
      &kit::Label(wheels, "This car wears its own wheel set.", kit::metrics::kSmallSize, kit::palette::kAccent)
           .Height(40)
           .object;
  Swatches(wheels, "RimColours", "RIM COLOUR", kPartColours, 54, &CarCustomizationMaterial::ChangeJantColor);
  // The car's own rims (0 to 3, 5 to 9) have its own pictures; the others are shared.
  SceneObject& rimList = PartGrid(wheels, "Rims", lists, &JantUICont::JantDegis, ToolTypes::Jant, "CarJant",
                                  CarCustomizationTools::kRimCount, "RIM",
                                  [](int n) { return IconSprite("Sprites/Workshop/rim/" + std::to_string(n)); });
  tools.jantPanel = rimList;
  // Pictures of the shown car's own rims fill in when the page opens.
  const int own[] = {-1, 0, 1, 2, 3, 5, 6, 7, 8, 9};
  const size_t slotsOf[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
  for (size_t i = 0; i < 10; ++i) {
    // Inactive cards are included, because a card that is hidden at this moment still needs its
    // picture slot.
    for (const Ref<JantButtons>& item : rimList.GetAllInChildren<JantButtons>(Inactive::Include)) {
      if (item->jantId != own[i]) continue;
      if (Ref<SceneObject> icon = item->Object().Find("icon")) lists.jantImages[slotsOf[i]] = icon->Get<Image>();
    }
  }
  // The count of 6 has to match the ring icons that AddListIcons paints, numbers 0 to 5 plus one
  // for -1.
  tools.ringPanel = PartGrid(wheels, "Rings", lists, &JantUICont::RingDegis, ToolTypes::Ring, "CarRing", 6, "RING",
                             [](int n) { return IconSprite("Sprites/Workshop/ring/" + std::to_string(n)); });
  NeonCategory(*holders[3], context.market);
  // Every horn has the same icon, so the picture function ignores the number; the exhausts below
  // do likewise.
  PartGrid(*holders[4], "Horns", lists, &JantUICont::HornDegis, ToolTypes::Horn, "CarHorn", parts::kHornCount, "HORN",
           [](int) { return IconSprite("Sprites/Workshop/horn"); });
  lists.nss = &kit::Label(*holders[5], "Spoilers do not fit this car.", kit::metrics::kSmallSize, kit::palette::kAccent)
                   .Height(40)
                   .object;
  Swatches(*holders[5], "SpoilerColours", "COLOUR", kPartColours, 54, &CarCustomizationMaterial::ChangeSpoilerColor);
  PartGrid(*holders[5], "Spoilers", lists, &JantUICont::SpoilerDegis, ToolTypes::Spoiler, "CarSpoiler", 11, "SPOILER",
           [](int n) { return IconSprite("Sprites/Workshop/spoiler/" + std::to_string(n)); });
  lists.nsr =
      &kit::Label(*holders[6], "Roof parts do not fit this car.", kit::metrics::kSmallSize, kit::palette::kAccent)
           .Height(40)
           .object;
  PartGrid(*holders[6], "Roofs", lists, &JantUICont::RoofDegis, ToolTypes::Roof, "CarRoof", 18, "ROOF",
           [](int n) { return IconSprite("Sprites/Workshop/roof/" + std::to_string(n)); });
  lists.nsse =
      &kit::Label(*holders[7], "Exhausts do not fit this car.", kit::metrics::kSmallSize, kit::palette::kAccent)
           .Height(40)
           .object;
  PartGrid(*holders[7], "Exhausts", lists, &JantUICont::ExhaustDegis, ToolTypes::Exhaust, "CarExhaust", 4, "EXHAUST",
           [](int) { return IconSprite("Sprites/Workshop/exhaust"); });
  BodyKitCategory(*holders[8]);
  RearLightCategory(*holders[9]);
  // Nothing is left active when the page is built; showing the first category is up to the tools
  // controller, which holds the holders in toolSlider.
  for (SceneObject* holder : holders) holder->SetActive(false);
}

void AddWrapsPage(SceneObject& page, WorkshopPageContext&) {
  kit::Stack(page, kit::Flow::Column, 14);
  CarWrapUI& wraps = page.Add<CarWrapUI>();
  WrapUILoader& pictures = page.Add<WrapUILoader>();
  kit::Node note = kit::Label(page, "Candy paint takes no wrap.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  note.Height(40);
  wraps.candyNote = note.object;
  kit::ListNode list = kit::ScrollList(page, "Wraps");
  list.Grow();
  SceneObject* row = nullptr;
  // The same numbering as in PartGrid: -1 is the bare paint at position 0, and n stays one behind
  // i.
  for (int n = -1, i = 0; n < parts::kWrapCount; ++n, ++i) {
    if (i % kPerRow == 0) {
      row = &kit::Group(list.content, "Row" + std::to_string(i / kPerRow), kit::Flow::Row, 12).object;
      AskSize(*row, {-1, kCard.y});
    }
    SceneObject& card = Box(*row, "Wrap" + std::to_string(n), kCard);
    Image& back = AddImage(card, kit::parts::Rounded(16), kit::palette::kRaised);
    Button& button = card.Add<Button>();
    button.targetWidget = back;
    kit::parts::StyleStates(button);
    button.onClick.Bind(wraps, &CarWrapUI::SelectSpesification, n);
    SceneObject& icon = card.AddChild("icon");
    RectTransform& rect = icon.GetOrAdd<RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({0, -10});
    Image& picture = icon.Add<Image>();
    // Only real wraps go into wrapUI, which makes its index the wrap's number. The bare-paint card
    // gets a plain colour instead; adding it to the list would shift each picture by one.
    if (n >= 0) {
      pictures.wrapUI.push_back(picture);
    } else {
      picture.color = parts::WrapPreviewBase(0);
    }
    SceneObject& mark = kit::SelectionFrame(card).object;
    // The selection frames, and the labels added to cerReference below, include the -1 card, so
    // their index is the wrap's number plus one: wrap 0 is at 1. Do not mix this with the index of
    // wrapUI.
    wraps.cer.push_back(mark);
    WrapButtons& labels = card.Add<WrapButtons>();
    labels.panelNo = n;
    const std::optional<PartPrice> price = CarCustomizationInfos::NumberedPrice("CarWrap", n);
    // An unpriced wrap is shown with a default PartPrice, so the dash of PriceCaption does not
    // appear on this page.
    const std::string amount = n == -1 ? "FREE" : PriceCaption(price.value_or(PartPrice{}));
    // WrapButtons gets its faces by position: owned, owned and selected, price, in the cart. Keep
    // that order. The last argument of the price face turns translation on for the word "FREE"
    // alone, since the others are numbers.
    labels.textPanels = {
        Face(card, "Stored", "OWNED", kit::palette::kText), Face(card, "StoredChosen", "SELECTED", kit::palette::kGood),
        Face(card, "Price", amount, price && price->IsGold ? kit::palette::kGold : kit::palette::kCash, n == -1),
        Face(card, "Chosen", "IN CART", kit::palette::kAccent)};
    wraps.cerReference.push_back(labels);
    // The season pass gives these wraps: until it has, they wait under its cover.
    if (n == 3 || n == 5 || n == 8) {
      WrapNewButtons& pass = card.Add<WrapNewButtons>();
      pass.jantId = n;
      // The cover is added after the picture, the frame and the faces, so it is drawn over them.
      // At 0.78 opacity the wrap still shows through.
      SceneObject& cover = card.AddChild("PassCover");
      RectTransform& coverRect = cover.GetOrAdd<RectTransform>();
      coverRect.SetAnchors({0, 0}, {1, 1});
      coverRect.SetSizeDelta({0, 0});
      AddImage(cover, kit::parts::Rounded(16), Color(0.05f, 0.06f, 0.08f, 0.78f));
      SceneObject& badge = cover.AddChild("Badge");
      RectTransform& badgeRect = badge.GetOrAdd<RectTransform>();
      // Anchors at 0.3 and 0.7 put the badge across the middle 40 percent of the card, 68 of its
      // 170 units.
      badgeRect.SetAnchors({0, 0.3f}, {1, 0.7f});
      badgeRect.SetSizeDelta({-12, 0});
      AddText(badge, "ZENTAROPASS", kit::metrics::kSmallSize, kit::palette::kGold, true, TextAnchor::MiddleCenter,
              false);
      pass.passPanelOpen = cover;
    }
  }
}

void AddHornList(MainMenu& menu) {
  // The list sits on an object of its own and not under the menu. The parameter is there because
  // AddMainMenuFeature hands one to its function, and the cast at the end keeps the compiler from
  // warning about it.
  SceneObject& holder = SceneObject::Create("SceneHornArray");
  SceneHornArray& horns = holder.Add<SceneHornArray>();
  for (int n = 0; n < parts::kHornCount; ++n)
    horns.horns.push_back(Resources::Load<AudioClip>("Horns/" + std::to_string(n)));
  (void)menu;
}

void AddListIcons() {
  for (int n = 0; n < 6; ++n) {
    // The number is captured by value at both levels, because the painting may run long after the
    // loop has finished.
    Resources::Register<Sprite>("Sprites/Workshop/ring/" + std::to_string(n), [n] {
      return Sprite::Painted(128, 128, [n](Painter& p) {
        p.Circle(p.Center(), 52).Fill(Color::Hex(0x1D1E20));
        const Color tones[] = {Color::Hex(0xE23B3B), Color::Hex(0xD9DDE2), Color::Hex(0xD4A93C),
                               Color::Hex(0x2A7FE0), Color::Hex(0x3CCB6A), Color::Hex(0x6A6F76)};
        // The number picks the colour, so there must be a tone for each of the six rings. The
        // line's width alternates between 7 and 9: ring 3 is blue and 9 wide.
        p.Circle(p.Center(), 34).Stroke(tones[n], 7.0f + 2.0f * (n % 2));
      });
    });
  }
  // The stock tyre is the same dark disc without a coloured ring. Its odd path comes from the -1
  // that PartGrid puts into the picture's name.
  Resources::Register<Sprite>("Sprites/Workshop/ring/-1", [] {
    return Sprite::Painted(128, 128, [](Painter& p) { p.Circle(p.Center(), 52).Fill(Color::Hex(0x1D1E20)); });
  });
  Resources::Register<Sprite>("Sprites/Workshop/horn", [] {
    return Sprite::Painted(128, 128, [](Painter& p) { p.Icon(0xE050, p.Center(), 84).Fill(Color::Hex(0xE6E8EC)); });
  });
  Resources::Register<Sprite>("Sprites/Workshop/exhaust", [] {
    return Sprite::Painted(128, 128, [](Painter& p) {
      // The pipe runs from 18 to 88 across and from 52 to 78 down, so its middle is at 65, where
      // both circles are centred to form the opening and the glow behind it.
      p.Rectangle({18, 52, 70, 26}, 12).Fill(Color::Hex(0xB8BDC4));
      p.Circle({94, 65}, 18).Fill(Color::Hex(0x2F3236));
      p.Circle({110, 65}, 9).Fill(Color::Hex(0xFF8A1E));
    });
  });
}

}  // namespace

void AddWorkshopParts() {
  // Sounds, part assets and icons are registered first, as the page builders load them by path.
  // Orders 10 and 20 place the two tabs between paint at 0 and upgrades at 100. The horn list is a
  // feature of the main menu and does not depend on the parts page being built.
  parts::AddPartAssets();
  AddListIcons();
  AddWorkshopPage({"PARTS", 10, AddPartsPage});
  AddWorkshopPage({"WRAPS", 20, AddWrapsPage});
  AddMainMenuFeature("HornList", AddHornList);
}

}  // namespace zt
