#pragma once

#include "game/vehicle/chase_referee.h"

namespace zt {

/// On the speed trap's interceptor, on every client's copy: it hooks the copy into the pursuit coordinator and plays
/// a siren, the owner's copy puts the car back on the road when stuck or fallen, and on the chased player's own
/// client it judges his chase.
class OnlineDriverAIController : public ChaseReferee {
 public:
  static Ref<OnlineDriverAIController> Instance() { return instance_; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  bool MovesCar() const override;
  void ShowBar() override;
  void ShowProgress(float seconds, bool closing) override;
  void Decided(bool escaped) override;

 private:
  static inline Ref<OnlineDriverAIController> instance_;
};

}  // namespace zt
