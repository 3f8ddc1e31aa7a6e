/*
 * Records skid marks in a fixed ring of maxMarks sections. AddSkidMark returns a running number
 * that the caller passes back as lastIndex to continue its strip, and OnLateUpdate announces a
 * frame's additions together.
 */
#include "game/vehicle/kvd_skidmarks.h"

#include "engine/base/math.h"
#include "engine/scene/search.h"

namespace zt {

Ref<KVD_Skidmarks> KVD_Skidmarks::Instance() { return FindComponent<KVD_Skidmarks>(); }

void KVD_Skidmarks::OnWake() { _skidmarks.assign(maxMarks, {}); }

int KVD_Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.0f);
  if (intensity < 0) return -1;
  if (_skidmarks.empty()) _skidmarks.assign(maxMarks, {});
  MarkSection& mark = _skidmarks[_numMarks % maxMarks];
  mark.Pos = pos + normal * groundOffset;
  mark.Normal = normal;
  mark.Intensity = intensity;
  mark.LastIndex = lastIndex;
  if (lastIndex != -1) {
    MarkSection& last = _skidmarks[lastIndex % maxMarks];
    const Vec3 across = Normalized(Cross(mark.Pos - last.Pos, normal));
    mark.Posl = mark.Pos + across * markWidth * 0.5f;
    mark.Posr = mark.Pos - across * markWidth * 0.5f;
    // A strip's first mark has no direction of its own, so it borrows the edges of the second.
    if (last.LastIndex == -1) {
      last.Posl = mark.Posl;
      last.Posr = mark.Posr;
    }
  }
  _updated = true;
  return _numMarks++;
}

bool KVD_Skidmarks::FormsQuad(int index) const {
  const MarkSection& mark = _skidmarks.at(index);
  // LastIndex is a running number, not a slot. With 1024 slots and 1030 marks added, it must
  // exceed 6. The test for -1 is needed while the ring is still filling, when the limit is
  // negative.
  return mark.LastIndex != -1 && mark.LastIndex > _numMarks - maxMarks;
}

void KVD_Skidmarks::OnLateUpdate() {
  if (!_updated) return;
  _updated = false;
  changed.Raise(*this);
}

}  // namespace zt
