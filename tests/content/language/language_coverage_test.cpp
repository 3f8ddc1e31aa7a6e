#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/ui/widgets/lang_text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Every text that the interface translates, in every scene and every template, has a row in the language table.
/// Texts that code puts up later are checked by the journeys, whose player fails on a text shown without a row.
class LanguageCoverageTest : public ContentTest {
 protected:
  LanguageCoverageTest() {
    LanguageHandler::EnsureLoaded();
    LanguageTable::Shared().ClearMissing();
  }

  /// Looks up the English of every translated text under `root`, hidden ones too.
  static void LookUpTexts(const SceneObject& root) {
    for (const Ref<LangText>& translation : root.GetAllInChildren<LangText>(Inactive::Include)) {
      const Ref<Text> text = translation->Get<Text>();
      if (translation->ignore || !text) continue;
      LanguageTable::Shared().Lookup(translation->CachedEnglish().empty() ? text->text : translation->CachedEnglish());
    }
  }

  static std::string MissingRows() {
    std::string listed;
    for (const std::string& text : LanguageTable::Shared().Missing()) listed += "\n  " + text;
    return listed;
  }
};

TEST_F(LanguageCoverageTest, EveryTextOfEveryScene) {
  for (const std::string& name : Scenes::RegisteredNames()) {
    Scenes::Load(name);
    RunFrames(2);
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
      for (const Ref<SceneObject>& root : scene->Roots()) LookUpTexts(*root);
    }
  }
  EXPECT_TRUE(LanguageTable::Shared().Missing().empty()) << "texts without a row:" << MissingRows();
}

TEST_F(LanguageCoverageTest, EveryTextOfEveryTemplate) {
  for (const std::string& path : Resources::List<Template>("")) {
    LookUpTexts(Resources::Load<Template>(path)->Prototype());
  }
  EXPECT_TRUE(LanguageTable::Shared().Missing().empty()) << "texts without a row:" << MissingRows();
}

}  // namespace
}  // namespace zt
