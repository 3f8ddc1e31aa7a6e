/*
 * Tests two ways of making panels from templates and keeping them for reuse. In the first, a
 * component passes requests to a handler that finds the template by name, places the instance
 * under an anchor and answers through a callback. In the older one, a registry joins a handler
 * with a table of anchors and shows the result in a field. Destruction takes effect with the
 * frames run afterwards, so the tests run frames before they expect a reference to be empty.
 */
#include "game/core/prefab_handler.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_components.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PrefabHandlerTest : public EngineTest {
 protected:
  PrefabHandlerTest() {
    Resources::RegisterTemplate("Prefabs/LevelsPanel", [](SceneObject&) {});
    Resources::RegisterTemplate("Prefabs/Popups/RatePopup", [](SceneObject&) {});
    SceneObject::Create("Menu", [&](SceneObject& o) {
      events = o.Add<PrefabEvents>();
      events->pHandler = o.Add<OvPrefabHandler>();
      // The anchor bears the template's name because a request that passes just an object uses it
      // both as name and as parent.
      anchor = o.AddChild("LevelsPanel");
      other = o.AddChild("Elsewhere");
    });
  }

  Ref<PrefabEvents> events;
  Ref<SceneObject> anchor;
  Ref<SceneObject> other;
};

TEST_F(PrefabHandlerTest, APanelIsMadeOnceUnderItsAnchorAndRemovedOnRequest) {
  Ref<SceneObject> first, second;
  events->CreateObject(*anchor, [&](SceneObject& made) { first = made; });
  ASSERT_TRUE(first) << "the callback runs inside the request";
  EXPECT_EQ(first->Name(), "LevelsPanel");
  EXPECT_EQ(first->Parent(), anchor);
  // The second request names another parent, yet it gets the cached instance, which is not moved.
  events->pHandler->GetObject("LevelsPanel", other).Then([&](const Ref<SceneObject>& made) { second = made; });
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->Parent(), anchor) << "an old instance keeps its parent";
  events->RemoveObject(*anchor);
  RunFrames();
  EXPECT_FALSE(first);
  // The old reference went empty with the destroyed panel, so a filled one here proves that a new
  // instance was made.
  events->pHandler->GetObject("LevelsPanel", anchor).Then([&](const Ref<SceneObject>& made) { second = made; });
  EXPECT_TRUE(second);
}

TEST_F(PrefabHandlerTest, PopupsComeFromTheirFolderAndAMissingTemplateNeverAnswers) {
  bool opened = false;
  // The same name without the popup folder has no template registered, so an answer shows that the
  // folder was added.
  events->CreatePopup("RatePopup", 1, *anchor, [&](SceneObject&) { opened = true; });
  EXPECT_TRUE(opened);
  bool answered = false;
  // The callback is dropped without an error, so a caller must not wait for it.
  events->CreateObject("NoSuchPanel", [&](SceneObject&) { answered = true; });
  RunFrames(3);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(events->CheckGameVersion()) << "every version passes while none is required";
}

TEST_F(PrefabHandlerTest, OnlyASmallDeviceMarksItsInstances) {
  // The limit itself still counts as small: 1024 is marked and 1025 is not.
  for (const auto& [megabytes, marked] : {std::pair{1024, true}, std::pair{1025, false}}) {
    Device::ForceSystemMemory(megabytes);
    SceneObject& made = SceneObject::Create("Made");
    events->pHandler->CheckDevice(made);
    EXPECT_EQ(static_cast<bool>(made.Get<RemoveOnDisable>()), marked) << megabytes << " MB";
  }
  // The forced memory size would otherwise hold for later tests too.
  Device::ForceSystemMemory(std::nullopt);
}

class OlderPrefabTest : public EngineTest {
 protected:
  OlderPrefabTest() {
    Resources::RegisterTemplate("Prefabs/GaragePanel", [](SceneObject&) {});
    Resources::RegisterTemplate("Prefabs/ShopPanel", [](SceneObject&) {});
    SceneObject::Create("Registry", [&](SceneObject& o) {
      registry = o.Add<PrefabSystem>();
      registry->pHandler = o.Add<PrefabHandler>();
      registry->pReference = o.Add<PrefabReferences>();
      anchor = o.AddChild("GarageAnchor");
      // Anchor and panel have different names here, so the parent can come only from this table.
      registry->pReference->prefabs["GaragePanel"] = anchor;
    });
  }

  Ref<PrefabSystem> registry;
  Ref<SceneObject> anchor;
};

TEST_F(OlderPrefabTest, ThePanelComesUnderItsAnchorAndOnlyThroughTheRegistry) {
  bool called = false;
  // Nothing is made before the first frame, and the request is not kept for later; the test has to
  // ask again.
  registry->Create("GaragePanel", [&](SceneObject&) { called = true; });
  EXPECT_FALSE(registry->prefabObject) << "the cache is made when the loader starts";
  RunFrames();
  registry->Create("GaragePanel", [&](SceneObject&) { called = true; });
  ASSERT_TRUE(registry->prefabObject);
  EXPECT_EQ(registry->prefabObject->Parent(), anchor);
  EXPECT_EQ(registry->prefabObject->Name(), "GaragePanel");
  EXPECT_FALSE(called) << "completion shows only in prefabObject";
  // A name without an anchor must pass quietly, even with an empty callback.
  registry->Create("NoAnchor", {});
  EXPECT_EQ(&PrefabSystem::Instance(), registry.Get());
}

TEST_F(OlderPrefabTest, LowMemoryDestroysEveryCachedPanel) {
  RunFrames();
  Ref<SceneObject> garage, shop;
  registry->pHandler->GetObject("GaragePanel").Then([&](const Ref<SceneObject>& made) { garage = made; });
  // ShopPanel has no entry in the anchor table, yet a direct request to the handler still makes
  // it.
  registry->pHandler->GetObject("ShopPanel").Then([&](const Ref<SceneObject>& made) { shop = made; });
  ASSERT_TRUE(garage && shop);
  EXPECT_EQ(registry->prefabObject, shop) << "the registry keeps the last one made";
  registry->pHandler->ReleaseMemOnLowMemory();
  RunFrames(2);
  EXPECT_FALSE(garage);
  EXPECT_FALSE(shop);
  // The cache entry has to go along with the object, or a later request would find a dead panel.
  EXPECT_FALSE(registry->pHandler->Cached("GaragePanel"));
}

TEST_F(OlderPrefabTest, ASecondRegistryRemovesItself) {
  Ref<SceneObject> second = SceneObject::Create("Second", [](SceneObject& o) { o.Add<PrefabSystem>(); });
  RunFrames();
  // Here the registry already in place wins and the newcomer goes, together with its whole object.
  EXPECT_FALSE(second);
  EXPECT_EQ(&PrefabSystem::Instance(), registry.Get());
}

}  // namespace
}  // namespace zt
