#include "game/core/developer_aids.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void ToolboxManager::OnStart() {
  for (const Ref<SceneObject>& old : FindAllWithTag("Toolbox")) DestroyIfAny(old);
  if (Toolbox) Toolbox->Instantiate();
}

void TestLoger::DebugLog(std::string s) { Log::Info("LOGTESTER : {}", s); }

void TestWaitTime::ChangeTestTime() {
  if (!Field) return;
  const std::optional<float> seconds = ParseFloat(Field->GetText());
  if (!seconds) throw std::invalid_argument("not a number: " + Field->GetText());
  Prefs::SetFloat("waitTime", *seconds);
  Log::Info("Wait time is {}", Prefs::GetFloat("waitTime"));
}

void TimeBellowSpeed::OnStart() { myText_ = Get<Text>(); }

void TimeBellowSpeed::OnUpdate() {
  const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (scene && scene->activePlayerVehicle) {
    ellapsedTime_ = minSpd > scene->activePlayerVehicle->speed ? ellapsedTime_ + Clock::DeltaTime() : 0;
  }
  if (myText_) myText_->text = FormatFloat(ellapsedTime_);
}

}  // namespace zt
