/*
 * Paints the wheel and pedal pictures of the steering skins in code and builds the shop that
 * offers them. AddSteeringPictures registers the picture names, and a picture is painted from the
 * skin id cut out of its name. AddSteeringShop makes the shop, the buy dialog and the
 * not-enough-money notice, tied together by one SteeringWheelManager on the shop's root, which
 * holds the cards, the dialog's box and the notice. All three start hidden, and a click on the
 * opener shows the shop.
 */
#include "content/garage/steering_shop.h"

#include <cmath>

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/game_configs.h"
#include "game/garage/steering_wheel_manager.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {
namespace {

using namespace kit::parts;

/// What sets one skin apart: its rim and accent colours and the number of spokes.
struct SkinLook {
  Color rim;
  Color accent;
  int spokes;
};

// Row 0 belongs to the starting skin, so the config index is shifted by one: index 0 reads row 1,
// and -1 reads row 0. The clamp keeps other results inside the thirteen rows, so an index above 11
// gets the last look. The rows follow the order of the ids in GameConfigs.
SkinLook LookOf(const std::string& id) {
  static const SkinLook kLooks[] = {
      {Color::Hex(0x2A2D33), Color::Hex(0x8A93A3), 3},  // "0", the starting skin
      {Color::Hex(0x3A1E12), Color::Hex(0xD08A48), 3}, {Color::Hex(0x1D2B45), Color::Hex(0x4DA3FF), 2},
      {Color::Hex(0x401616), Color::Hex(0xE5484D), 3}, {Color::Hex(0x18331F), Color::Hex(0x46D36B), 4},
      {Color::Hex(0x2C2C2C), Color::Hex(0xF7C948), 3}, {Color::Hex(0x33213F), Color::Hex(0xB05CFF), 2},
      {Color::Hex(0x10282B), Color::Hex(0x2ED3C6), 3}, {Color::Hex(0x3D3A33), Color::Hex(0xF4F6FA), 4},
      {Color::Hex(0x402A10), Color::Hex(0xFF8A1F), 2}, {Color::Hex(0x3A3020), Color::Hex(0xFFD36B), 3},
      {Color::Hex(0x182038), Color::Hex(0xFF5CA8), 3}, {Color::Hex(0x111111), Color::Hex(0xC8102E), 4},
  };
  const int index = GameConfigs::GetSteeringID(id) + 1;
  return kLooks[std::clamp(index, 0, static_cast<int>(std::size(kLooks)) - 1)];
}

Asset<Sprite> WheelPicture(const std::string& id) {
  const SkinLook look = LookOf(id);
  return Sprite::Painted(
      256, 256,
      [look](Painter& painter) {
        const Vec2 c{128, 128};
        // Even-odd filling of two nested circles leaves a ring 26 wide, from radius 92 to 118,
        // with a see-through middle.
        painter.Circle(c, 118).Circle(c, 92).FillEvenOdd(look.rim);
        painter.Circle(c, 118).Stroke(look.accent.Scaled(0.8f), 4);
        // Grips where the hands go, and a mark at the top to see the turn.
        for (float angle : {150.0f, 30.0f}) {
          painter.Arc(c, 105, angle - 22, angle + 22).Stroke(look.accent, 14);
        }
        // Ten degrees centred on 270, which is the top because y grows downward in the picture.
        painter.Arc(c, 105, 265, 275).Stroke(look.accent, 24);
        for (int i = 0; i < look.spokes; ++i) {
          // Two spokes lie at 0 and 180 degrees as a level bar. Other counts start at 90, straight
          // down: three spokes give 90, 210 and 330.
          const float angle = (look.spokes == 2 ? 180.0f * i : 90.0f + 360.0f * i / look.spokes) * kDegToRad;
          // A length of 96 runs past the rim's inner edge at 92, so no gap shows between spoke and
          // rim.
          const Vec2 end = c + Vec2(std::cos(angle), std::sin(angle)) * 96.0f;
          painter.Line(c, end).Stroke(look.rim.Scaled(1.4f), 22);
        }
        // The hub is painted after the spokes to cover the place where they meet.
        painter.Circle(c, 34).Fill(look.rim.Scaled(1.6f));
        painter.Circle(c, 18).Fill(look.accent);
      },
      "wheel" + id);
}

// The gas pedal is a tall plate and the brake a square one. Both take their colours from LookOf,
// as the wheel does, so a skin's three pictures match.
Asset<Sprite> PedalPicture(const std::string& id, bool gas) {
  const SkinLook look = LookOf(id);
  return Sprite::Painted(
      128, 192,
      [look, gas](Painter& painter) {
        const Rect plate = gas ? Rect{24, 8, 80, 176} : Rect{12, 48, 104, 104};
        // The gradient runs over the full picture height of 192, not the plate's, so the brake,
        // which begins at 48, starts a quarter of the way into it.
        painter.Rectangle(plate, 18).Fill(Brush::Linear({0, 0}, {0, 192}, look.rim.Scaled(1.5f), look.rim));
        painter.Rectangle(plate, 18).Stroke(look.accent, 5);
        // Treads every 20, kept off the rounded ends. The gas plate gets seven, from y 30 to 150,
        // and the brake four, from 70 to 130.
        for (float y = plate.y + 22; y < plate.y + plate.height - 14; y += 20) {
          painter.Line({plate.x + 16, y}, {plate.x + plate.width - 16, y}).Stroke(look.accent.Scaled(0.7f), 5);
        }
      },
      (gas ? "gaz" : "fren") + id);
}

// Puts "0" ahead of the config's ids so that the starting skin gets pictures too. The shop's grid
// walks the config list itself and not this one.
std::vector<std::string> SkinIds() {
  std::vector<std::string> ids = {"0"};
  ids.insert(ids.end(), GameConfigs::SteeringWheels.begin(), GameConfigs::SteeringWheels.end());
  return ids;
}

// Places the picture by its offset from the parent's centre, so the parent must be a Flow::Free
// container. It takes no touches, which leaves them to what lies behind.
Ref<Image> AddPicture(SceneObject& parent, std::string name, Vec2 size, Vec2 position) {
  SceneObject& object = AddRectChild(parent, std::move(name), size, {0.5f, 0.5f});
  RectOf(object).SetAnchoredPosition(position);
  Image& image = object.Add<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Unlike AddPicture, this asks for a size, because the icon stands in a row that lays out its
// children.
Ref<Image> AddCurrency(SceneObject& parent, const char* path) {
  SceneObject& object = AddRectChild(parent, path, {44, 44}, {0.5f, 0.5f});
  AskSize(object, {44, 44});
  Image& image = object.Add<Image>();
  image.sprite = Resources::Load<Sprite>(path);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

/// A skin's card: the wheel and pedals, the price, and one of buy, select or selected.
void AddItem(SceneObject& grid, SteeringWheelManager& manager, const std::string& id) {
  // Free flow leaves the pictures, price and buttons at the positions given below.
  kit::Node card = kit::Panel(grid, "Steering_" + id, kit::Flow::Free);
  SteeringUIitem& item = card.object.Add<SteeringUIitem>();
  item.id = id;
  item.manager = manager;
  manager.steerings.push_back(item);
  SceneObject& frame = AddStretchedChild(card.object, "SelectedBg");
  item.selectedBg = AddImage(frame, RoundedOutline(kit::metrics::kRadius, 5), kit::palette::kAccent);
  item.selectedBg->raycastTarget = false;
  item.steering = AddPicture(card, "Wheel", {140, 140}, {0, 92});
  item.gass = AddPicture(card, "Gas", {44, 66}, {-30, -8});
  item.brake = AddPicture(card, "Brake", {44, 66}, {30, -8});
  // Called once the id, the manager and the three pictures are set. The price and button fields
  // are filled further down, so this call can't count on them.
  item.FillUIinfos();

  kit::Node price = kit::Group(card, "Price", kit::Flow::Row, 6);
  price.Size({200, 44}).Place({0.5f, 0}, {0, 90});
  price.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  item.cash = AddCurrency(price, "Sprites/InApp/cash");
  item.gold = AddCurrency(price, "Sprites/InApp/gold");
  kit::Node amount = kit::Value(price, "Amount", "", kit::metrics::kBodySize);
  amount.Width(120);
  item.priceText = amount.object.Get<Text>();

  // The three answers share one spot at the foot of the card, so one at a time should be visible.
  // SetName replaces the name kit::Button derives from the label, turning "BuyButton" into "Buy".
  const auto answer = [&card](const char* name, std::string_view label, kit::Style style) {
    kit::ButtonNode button = kit::Button(card, label, style);
    button.object.SetName(name);
    button.Size({190, 64}).Place({0.5f, 0}, {0, 18});
    return Ref<Button>(&button.button);
  };
  item.buy = answer("Buy", "BUY", kit::Primary);
  item.select = answer("Select", "SELECT", kit::Secondary);
  item.selected = answer("Selected", "SELECTED", kit::Secondary);
  // This one states the current choice and is not an action, so it can't be pressed.
  item.selected->interactable = false;
}

void AddBuyDialog(kit::ModalNode& dialog, SteeringWheelManager& manager) {
  SteeringBuyDialogBox& box = dialog.root.Add<SteeringBuyDialogBox>();
  manager.dialogBox = box;
  kit::Node pictures = kit::Group(dialog, "Pictures", kit::Flow::Free);
  pictures.Height(230);
  // The wheel spans x -170 to 50 and the pedals 85 to 155. The pedals, 104 tall and centred at 56
  // and -56, leave 8 between them and fit the height of 230.
  box.wheel = AddPicture(pictures, "Wheel", {220, 220}, {-60, 0});
  box.gass = AddPicture(pictures, "Gas", {70, 104}, {120, 56});
  box.brake = AddPicture(pictures, "Brake", {70, 104}, {120, -56});
  kit::Node price = kit::Group(dialog, "Price", kit::Flow::Row, 10);
  price.Height(64);
  price.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  // A single icon serves both currencies here, starting as cash. Both sprites are stored in the
  // box as well, where a card has two separate icons.
  box.priceIcon = AddCurrency(price, "Sprites/InApp/cash");
  box.cashIcon = Resources::Load<Sprite>("Sprites/InApp/cash");
  box.goldIcon = Resources::Load<Sprite>("Sprites/InApp/gold");
  kit::Node amount = kit::Value(price, "Amount", "", kit::metrics::kHeadingSize);
  amount.Width(200);
  box.priceText = amount.object.Get<Text>();
  // The growing spacer takes the spare height and pushes the answers to the bottom.
  kit::Spacer(dialog).Grow();
  kit::Node answers = kit::Group(dialog, "Answers", kit::Flow::Row, 20);
  answers.Height(kit::metrics::kButtonHeight);
  // The click handler outlives this call, so it captures its own Ref and not the `dialog`
  // parameter.
  Ref<SceneObject> root = dialog.root;
  kit::ButtonNode no = kit::Button(answers, "NO", kit::Secondary);
  no.object.SetName("No");
  no.Grow();
  no.OnClick([root] { root->SetActive(false); });
  kit::ButtonNode yes = kit::Button(answers, "BUY", kit::Primary, kit::icons::kCart);
  yes.object.SetName("Yes");
  yes.Grow();
  yes.OnClick(manager, &SteeringWheelManager::BuySteering);
  dialog.root.SetActive(false);
}

}  // namespace

void AddSteeringPictures() {
  const std::vector<std::string> ids = SkinIds();
  std::vector<std::string> wheels, pedals;
  for (const std::string& id : ids) {
    wheels.push_back("wheel" + id);
    pedals.push_back("gaz" + id);
    pedals.push_back("fren" + id);
  }
  // The callback gets the bare name and drops the five letters of "wheel", so "wheel7" paints skin
  // "7".
  Resources::RegisterFolder<Sprite>("Sprites/SteeringUI/WheelsUI", wheels,
                                    [](const std::string& name) { return WheelPicture(name.substr(5)); });
  Resources::RegisterFolder<Sprite>("Sprites/SteeringUI/GassFrenUI", pedals, [](const std::string& name) {
    // "gaz" has three letters and "fren" four, so the prefix decides both the pedal and where the
    // id begins. A changed prefix must change here and in the list above.
    const bool gas = name.starts_with("gaz");
    return PedalPicture(name.substr(gas ? 3 : 4), gas);
  });
}

void AddSteeringShop(MainMenu& menu, SceneObject& opener) {
  kit::ModalNode shop = kit::Modal(menu.screens, "SteeringShop", "STEERING WHEELS", {1520, 980});
  SteeringWheelManager& manager = shop.root.Add<SteeringWheelManager>();
  kit::Node grid = kit::Group(shop, "Skins", kit::Flow::Free);
  grid.Grow();
  GridLayout& cells = grid.object.Add<GridLayout>();
  // Six columns take 6 x 226 + 5 x 16 = 1436 of the panel's 1520, and twelve skins make two rows,
  // 2 x 350 + 20 = 720 high.
  cells.cellSize = {226, 350};
  cells.spacing = {16, 20};
  cells.constraint = GridConstraint::FixedColumnCount;
  cells.constraintCount = 6;
  cells.childAlignment = TextAnchor::MiddleCenter;
  for (const std::string& id : GameConfigs::SteeringWheels) AddItem(grid, manager, id);

  // Both dialogs are added to the same parent after the shop, so they draw over it.
  kit::ModalNode dialog = kit::Modal(menu.screens, "SteeringBuyDialog", "BUY STEERING WHEEL", {760, 560});
  AddBuyDialog(dialog, manager);
  kit::ModalNode poor = kit::Modal(menu.screens, "SteeringNotEnoughMoney", "NOT ENOUGH MONEY", {760, 400});
  kit::Label(poor, "You do not have enough for this steering wheel.", kit::metrics::kBodySize, kit::palette::kText)
      .Grow();
  kit::ButtonNode ok = kit::Button(poor, "OK", kit::Primary);
  ok.Height(kit::metrics::kButtonHeight);
  ok.OnClick([root = Ref<SceneObject>(poor.root)] { root->SetActive(false); });
  poor.root.SetActive(false);
  manager.notEnoughMoneyPanel = poor.root;

  shop.root.SetActive(false);
  Button& button = opener.Require<Button>();
  // The lambda keeps a Ref to the root by value, since `shop` ends with this function.
  button.onClick.Bind([root = Ref<SceneObject>(shop.root)] { root->SetActive(true); });
}

}  // namespace zt
