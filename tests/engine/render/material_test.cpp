/*
 * Covers how a renderer turns a shared material into one of its own, and how a material stores
 * values set by name. The first read through OwnMaterial copies the shared material into the slot,
 * and later reads return that copy until SetMaterial puts a shared one back. Values set by name
 * either land in a field of values or are kept under that name, and the same getters read both
 * kinds.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, ReadingARenderersMaterialGivesItAPrivateNamedCopyOnce) {
  auto shared = Material::CarPaint(colors::kRed, 0.2f, 0.8f);
  shared->name = "Paint";
  auto& first = SceneObject::Create("A").Add<MeshRenderer>(Mesh::Cube(), shared);
  auto& second = SceneObject::Create("B").Add<MeshRenderer>(Mesh::Cube(), shared);

  Asset<Material> own = first.OwnMaterial();
  EXPECT_EQ(own->name, "Paint (Instance)");
  EXPECT_NE(own, shared);
  EXPECT_EQ(first.OwnMaterial(), own) << "a second read must not copy again";
  // Painting the copy must leave both the shared red and the second renderer's slot untouched.
  own->SetColor(colors::kBlue);
  EXPECT_EQ(shared->GetColor(), colors::kRed);
  EXPECT_EQ(second.SharedMaterial(), shared);
  EXPECT_EQ(own->GetFloat("_Glossiness"), 0.8f) << "the copy keeps the properties";

  // Handing its own copy back keeps it its own; a shared one is copied on the next read.
  first.SetMaterial(own);
  EXPECT_EQ(first.OwnMaterial(), own);
  first.SetMaterial(shared);
  // The new copy is made from Paint and not from the earlier copy, so the suffix appears once.
  EXPECT_EQ(first.OwnMaterial()->name, "Paint (Instance)");
  EXPECT_NE(first.OwnMaterial(), own);
}

TEST_F(MaterialTest, SlotsMayBeEmptyOrBeyondTheSubmeshesButNotMissing) {
  auto& renderer = SceneObject::Create("A").Add<MeshRenderer>(Mesh::Cube(), Material::Lit());
  renderer.SetMaterials({Material::Lit(), nullptr, Material::Glossy(colors::kWhite, 1, 1)});
  EXPECT_EQ(renderer.OwnMaterial(1), nullptr);
  EXPECT_EQ(renderer.OwnMaterials().size(), 3u);
  EXPECT_EQ(renderer.OwnMaterial(2)->name, "Glossy (Instance)");
  // Three slots were set, so 0 to 2 are valid. The empty one reads as null instead of failing,
  // while index 3, one past the last, throws.
  EXPECT_THROW(renderer.OwnMaterial(3), std::out_of_range);
}

TEST_F(MaterialTest, NamedPropertiesReachTheirFieldsAndOthersAreKeptByName) {
  Material material(Shader::CarPaint, "Body");
  material.SetColor("_FresnelColor", colors::kCyan);
  material.SetFloat("_Metallic", 0.7f);
  material.SetColor("_ZenithColor", colors::kBlue);
  material.SetFloat("_Clouds", 0.25f);
  material.SetTextureScale("_MainTex", {4, 2});
  material.SetTexture("_ShadowTex", Texture::White());
  material.SetKeyword("_EMISSION", true);
  material.SetKeyword("_CUSTOM", true);

  EXPECT_EQ(material.values.fresnelColor, colors::kCyan);
  EXPECT_EQ(material.values.metallic, 0.7f);
  EXPECT_EQ(material.GetColor("_ZenithColor"), colors::kBlue);
  EXPECT_EQ(material.GetFloat("_Clouds"), 0.25f);
  EXPECT_EQ(material.values.mainTexture.scale, Vec2(4, 2));
  EXPECT_EQ(material.GetTexture("_ShadowTex"), Texture::White());
  EXPECT_TRUE(material.values.emission);
  EXPECT_TRUE(material.HasKeyword("_CUSTOM"));
  material.SetKeyword("_CUSTOM", false);
  EXPECT_FALSE(material.HasKeyword("_CUSTOM"));
  // Never set: the defaults.
  EXPECT_EQ(material.GetColor(), colors::kWhite);
  EXPECT_EQ(material.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(material.GetTexture("_EmissionMap"), nullptr);

  Material copy(Shader::Lit, "Other");
  // The shader and the values come across, but the name stays. Reading _Clouds shows that values
  // without a field of their own are copied too.
  copy.CopyPropertiesFrom(material);
  EXPECT_EQ(copy.name, "Other");
  EXPECT_EQ(copy.shader, Shader::CarPaint);
  EXPECT_EQ(copy.GetFloat("_Clouds"), 0.25f);
}

}  // namespace
}  // namespace zt
