#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// The scene's skid marks: a ring of strip sections that the wheels add to. The oldest is overwritten when it is full.
class KVD_Skidmarks : public Component {
 public:
  struct MarkSection {
    Vec3 Pos{};
    Vec3 Normal{};
    Vec3 Posl{};          ///< Left edge.
    Vec3 Posr{};          ///< Right edge.
    float Intensity = 0;  ///< 0..1.
    int LastIndex = -1;   ///< The mark that this one continues; -1 starts a strip.
  };

  static Ref<KVD_Skidmarks> Instance();

  int maxMarks = 1024;
  float markWidth = 0.275f;    ///< m.
  float groundOffset = 0.02f;  ///< m above the road.

  /// The new mark's index, or -1 for a negative intensity.
  int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex);
  int NumMarks() const { return _numMarks; }
  const std::vector<MarkSection>& Sections() const { return _skidmarks; }
  /// Whether a section ends a quad whose start has not been overwritten.
  bool FormsQuad(int index) const;

  /// Raised at most once a frame, late, after marks were added; the mesh is rebuilt from it.
  Event<const KVD_Skidmarks&> changed;

 protected:
  void OnWake() override;

 private:
  void OnLateUpdate() override;

  int _numMarks = 0;
  std::vector<MarkSection> _skidmarks;
  bool _updated = false;
};

}  // namespace zt
