// The profile icon shop: where its entries go and how they look, buying and choosing, and listing again after the
// entries were removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/data/database.h"
#include "game/social/profile_icon_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

constexpr const char* kFolder = "Tests/ProfileIcons";
constexpr const char* kEntry = "Tests/ProfileIconEntry";

/// The shop with its two lists, its four action buttons, the dialog and the not-enough-money panel, over a folder of
/// 26 pictures listed out of numeric order.
class ProfileIconShopTest : public EngineTest {
 protected:
  ProfileIconShopTest() {
    std::vector<std::string> names;
    // From 25 down to 0, so neither the listing order nor the order as text, where "10" comes
    // before "2", matches the numeric one.
    for (int i = 25; i >= 0; --i) names.push_back(std::to_string(i));
    Resources::RegisterFolder<Sprite>(kFolder, names, [](const std::string& name) {
      // The pictures stay blank, since the shop's order and prices go by their names.
      return Sprite::Painted(
          4, 4, [](Painter&) {}, name);
    });
    Resources::RegisterTemplate(kEntry, [](SceneObject& root) {
      root.Add<Image>();
      root.Add<Button>();
      // Starts hidden, so a marker found active was switched on by the shop.
      root.AddChild("Marker").SetActive(false);
      root.AddChild("cerceve").Add<Image>();
      root.AddChild("icon").Add<Image>();
      SceneObject& badge = root.AddChild("cashGoldIcon");
      badge.Add<Image>();
      badge.Add<AssetLoader>().assetType = RT::InAppSpr;
      badge.AddChild("Amount").Add<Text>();
      root.AddChild("closed").Add<Image>();
    });
    SceneObject& root = SceneObject::Create("Shop");
    shop = root.Add<ProfileIconManager>();
    shop->iconPath = kFolder;
    shop->iconPrefab = Resources::Load<Template>(kEntry);
    shop->iconParentUI = root.AddChild("Priced");
    shop->DefaultIconsParentUI = root.AddChild("Free");
    // The order counts: the four assignments below take the buttons by their index in this list.
    for (const char* name : {"Buy", "Select", "Selected", "Club"}) shop->buttons.push_back(root.AddChild(name));
    shop->buyButton = shop->buttons[0];
    shop->selectButton = shop->buttons[1];
    shop->selectedButton = shop->buttons[2];
    shop->ztClubButton = shop->buttons[3];
    shop->priceText = root.AddChild("Price").Add<Text>();
    shop->goldImage = root.AddChild("GoldImage");
    shop->cashImage = root.AddChild("CashImage");
    // The two tints differ, so that an entry's colour tells whether its icon is owned.
    shop->ownedColor = Color{1, 1, 1, 1};
    shop->notOwnedColor = Color{0.5f, 0.5f, 0.5f, 1};
    SceneObject& dialogObject = root.AddChild("Dialog");
    shop->DialogBox = dialogObject.Add<ProfilleDialogBox>();
    shop->DialogBox->priceText = dialogObject.AddChild("DialogPrice").Add<Text>();
    dialogObject.SetActive(false);
    shop->notEnoughMoneyPanel = root.AddChild("Poor");
    shop->notEnoughMoneyPanel->SetActive(false);
    RunFrames();
    Open();
  }

  // Listing is given a second of frames to finish before anything reads the entries. It is also
  // used to open the shop again.
  void Open() {
    shop->Load();
    RunSeconds(1);
  }
  // Entries are named by their icon's id and stand in one of two lists, so both are searched. An
  // id that is not listed gives an empty reference.
  Ref<SceneObject> Entry(const std::string& id) const {
    for (const Ref<SceneObject>& parent : {shop->DefaultIconsParentUI, shop->iconParentUI}) {
      if (Ref<SceneObject> found = parent->Find(id)) return found;
    }
    return {};
  }
  // Stands for a tap on an entry. The previewed icon is what the select and buy buttons then act
  // on, so it comes before either of them.
  void Preview(const std::string& id) { shop->ShowIcon(id, Entry(id)); }
  // The action button that is offered, or an empty reference when none is. If several were active,
  // the last one in the list would be returned.
  Ref<SceneObject> ShownButton() const {
    Ref<SceneObject> shown;
    for (const Ref<SceneObject>& button : shop->buttons) {
      if (button->ActiveSelf()) shown = button;
    }
    return shown;
  }

  Ref<ProfileIconManager> shop;
};

TEST_F(ProfileIconShopTest, FreeIconsAreListedApartOwnedAndUnpricedAndThePricedOnesShowTheirPrice) {
  // The 26 pictures split into 2 free and 24 priced ones.
  ASSERT_EQ(shop->DefaultIconsParentUI->ChildCount(), 2);
  ASSERT_EQ(shop->iconParentUI->ChildCount(), 24);
  for (const char* id : {"0", "1"}) {
    Ref<SceneObject> entry = Entry(id);
    EXPECT_EQ(entry->Parent(), shop->DefaultIconsParentUI) << id;
    EXPECT_FALSE(entry->Find("cashGoldIcon")->ActiveSelf()) << id;
    EXPECT_FALSE(entry->Find("closed")->Get<Image>()->Enabled()) << id;
  }
  // Entries follow the numeric order of the pictures' names, whatever order the folder lists them in.
  EXPECT_EQ(shop->iconParentUI->Child(0).Name(), "2");
  // Icons 2 to 9 take the places 0 to 7, so "10" stands at 8. Sorted as text it would have come
  // first.
  EXPECT_EQ(shop->iconParentUI->Child(8).Name(), "10");
  EXPECT_EQ(Entry("2")->Find("cashGoldIcon/Amount")->Get<Text>()->text, "10,000");
  EXPECT_EQ(Entry("23")->Find("cashGoldIcon/Amount")->Get<Text>()->text, "150");
  EXPECT_EQ(Entry("2")->Get<Image>()->color, shop->notOwnedColor);
  // The current icon is marked.
  EXPECT_TRUE(Entry("0")->Find("Marker")->ActiveSelf());
  EXPECT_TRUE(Entry("0")->Find("cerceve")->Get<Image>()->Enabled());
  EXPECT_FALSE(Entry("1")->Find("cerceve")->Get<Image>()->Enabled());
}

TEST_F(ProfileIconShopTest, ThePreviewOffersSelectedSelectOrBuyWithThePrice) {
  // Three states of an icon in turn: "0" is the current one, "1" is owned but not current, and "2"
  // is not owned.
  Preview("0");
  EXPECT_EQ(ShownButton(), shop->selectedButton);
  Preview("1");
  EXPECT_EQ(ShownButton(), shop->selectButton);
  Preview("2");
  EXPECT_EQ(ShownButton(), shop->buyButton);
  EXPECT_EQ(shop->priceText->text, "10,000");  // the button's price reads as the list's
  EXPECT_TRUE(shop->cashImage->ActiveSelf());
  EXPECT_FALSE(shop->goldImage->ActiveSelf());
  // Icon 2 is priced in cash and icon 5 in gold, so the currency picture has to change along with
  // the price.
  Preview("5");
  EXPECT_EQ(shop->priceText->text, "300");
  EXPECT_TRUE(shop->goldImage->ActiveSelf());
  // Only asks: the dialog opens with the price of the previewed icon, and the purchase itself is
  // left to BuyButton.
  shop->AreUSure();
  EXPECT_TRUE(shop->DialogBox->Object().ActiveSelf());
  EXPECT_EQ(shop->DialogBox->priceText->text, "300");
}

TEST_F(ProfileIconShopTest, BuyingTakesTheExactPriceOrTellsThatTheBalanceIsShort) {
  struct Case {
    std::string icon;
    int cash;
    int gold;
    bool bought;
    int cashAfter;
    int goldAfter;
  };
  const Case cases[] = {
      {"2", 10000, 0, true, 0, 0},           // cash, the balance exactly the price
      {"5", 10000, 299, false, 10000, 299},  // gold, one short
      {"23", 0, 150, true, 0, 0},            // gold, exactly
  };
  Database& profile = Database::Instance();
  for (const Case& c : cases) {
    // Both balances are set anew, so no case depends on what an earlier one spent. The owned icons
    // and the current one do carry over: when icon 5 is refused, icon 2 from the first case is
    // still current.
    profile.SetCash(c.cash);
    profile.SetGold(c.gold);
    // A refusal leaves this panel open, so it is hidden by hand; otherwise the third case would
    // still see it from the second.
    shop->notEnoughMoneyPanel->SetActive(false);
    Preview(c.icon);
    shop->AreUSure();
    shop->BuyButton();
    EXPECT_EQ(profile.CheckIcon(c.icon), c.bought) << c.icon;
    EXPECT_EQ(profile.Cash(), c.cashAfter) << c.icon;
    EXPECT_EQ(profile.Gold(), c.goldAfter) << c.icon;
    // A purchase also makes the icon current, while a refused one leaves the choice alone.
    EXPECT_EQ(profile.CurrentIcon() == c.icon, c.bought) << c.icon;
    EXPECT_EQ(shop->notEnoughMoneyPanel->ActiveSelf(), !c.bought) << c.icon;
    // The dialog closes whether or not the purchase went through.
    EXPECT_FALSE(shop->DialogBox->Object().ActiveSelf()) << c.icon;
    // The entry's look follows without listing again: the price badge goes and the owned tint
    // comes.
    if (c.bought) {
      EXPECT_EQ(ShownButton(), shop->selectedButton) << c.icon;
      EXPECT_FALSE(Entry(c.icon)->Find("cashGoldIcon")->ActiveSelf()) << c.icon;
      EXPECT_EQ(Entry(c.icon)->Get<Image>()->color, shop->ownedColor) << c.icon;
    }
  }
  // A second confirmation of an owned icon takes nothing.
  profile.SetCash(10000);
  // Icon 2 was bought in the first case. The cash is exactly its price, so a second charge would
  // show as 0.
  Preview("2");
  shop->BuyButton();
  EXPECT_EQ(profile.Cash(), 10000);
  // Choosing an owned icon makes it current.
  Preview("1");
  // Icon 1 is free and so owned without a purchase, which lets it be chosen straight away.
  shop->SelectButton();
  EXPECT_EQ(profile.CurrentIcon(), "1");
  EXPECT_EQ(ShownButton(), shop->selectedButton);
}

TEST_F(ProfileIconShopTest, RemovingTheEntriesListsEachIconOnceAtTheNextOpening) {
  shop->DestroyProfileIcon();
  // The removal is given a frame to take effect before the children are counted.
  RunFrames();
  EXPECT_EQ(shop->DefaultIconsParentUI->ChildCount() + shop->iconParentUI->ChildCount(), 0);
  Open();
  EXPECT_EQ(shop->DefaultIconsParentUI->ChildCount(), 2);
  EXPECT_EQ(shop->iconParentUI->ChildCount(), 24);
  // Again 2 + 24. Had the removal left the old entries in this list, it would now hold 52.
  EXPECT_EQ(shop->iconUIObject.size(), 26u);
  // A second opening while the entries stand lists nothing more.
  Open();
  EXPECT_EQ(shop->iconUIObject.size(), 26u);
}

}  // namespace
}  // namespace zt
