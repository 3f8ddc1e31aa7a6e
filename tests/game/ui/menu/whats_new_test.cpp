/*
 * Pages forward and back through two notes and checks that their texts come out translated. The
 * fixture loads a small table and selects language 1; its destructor sets language 0 and puts the
 * old table back, because both are reached through shared instances that outlive the test.
 */
#include "game/ui/menu/whats_new.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/ui/widgets/lang_text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class WhatsNewTest : public EngineTest {
 protected:
  WhatsNewTest() : saved_(LanguageTable::Shared()) {
    // Each line is one entry, its languages parted by @. The first column is also the key: a page
    // that holds ONE shows BİR in language 1.
    LanguageTable::Shared().Load("ONE@BİR\nFirst page.@İlk sayfa.\nTWO@İKİ\nSecond page.@İkinci sayfa.\n");
    Database::Instance().SetLang(1);
  }
  ~WhatsNewTest() override {
    Database::Instance().SetLang(0);
    LanguageTable::Shared() = saved_;
  }

 private:
  LanguageTable saved_;
};

TEST_F(WhatsNewTest, EveryPageReadsInThePlayersLanguageWhilePagingBothWays) {
  SceneObject& box = SceneObject::Create("WhatsNew");
  UpdatePathSystem& pages = box.Add<UpdatePathSystem>();
  for (const char* name : {"Title", "Description"}) {
    Text& text = box.AddChild(name).Add<Text>();
    text.Object().Add<LangText>().checkForCache = false;
    (std::string_view(name) == "Title" ? pages.title : pages.description) = text;
  }
  pages.data = {{0, "ONE", "First page.", {}}, {0, "TWO", "Second page.", {}}};
  pages.SetDataForIndex(0);
  EXPECT_EQ(pages.title->text, "BİR");
  pages.Next();
  EXPECT_EQ(pages.title->text, "İKİ");
  EXPECT_EQ(pages.description->text, "İkinci sayfa.");
  pages.Prev();
  EXPECT_EQ(pages.description->text, "İlk sayfa.");
}

}  // namespace
}  // namespace zt
