#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/data/constants.h"

namespace zt {

class SceneObject;

/// A lookup table that builders author as two parallel lists, a key list and a value list, and that runs as a hash
/// dictionary. Rebuilding from the lists assigns position by position, so a repeated key keeps its last value and the
/// shorter list bounds the table. Walking it goes in the order the keys first came.
template <class K, class V>
class VeskaSerializedDictionary : public OrderedMap<K, V> {
 public:
  VeskaSerializedDictionary() = default;
  VeskaSerializedDictionary(std::vector<K> keys, std::vector<V> values)
      : keyData_(std::move(keys)), valueData_(std::move(values)) {
    OnAfterDeserialize();
  }

  /// Brings the lists in line with the table, in the table's order.
  void OnBeforeSerialize() {
    keyData_.clear();
    valueData_.clear();
    for (const auto& [key, value] : *this) {
      keyData_.push_back(key);
      valueData_.push_back(value);
    }
  }
  /// Rebuilds the table from the lists.
  void OnAfterDeserialize() {
    this->clear();
    for (size_t p = 0; p < keyData_.size() && p < valueData_.size(); ++p) (*this)[keyData_[p]] = valueData_[p];
  }

  const std::vector<K>& KeyData() const { return keyData_; }
  const std::vector<V>& ValueData() const { return valueData_; }
  /// Replaces the authored lists and rebuilds the table from them.
  void SetData(std::vector<K> keys, std::vector<V> values) {
    keyData_ = std::move(keys);
    valueData_ = std::move(values);
    OnAfterDeserialize();
  }

 private:
  std::vector<K> keyData_;
  std::vector<V> valueData_;
};

/// The scale of each car's marker on the main map.
using StringMapCarSpriteScaleDict = VeskaSerializedDictionary<std::string, float>;
/// The region entries of the realtime region selector.
using StringGameObjectDictionary = VeskaSerializedDictionary<std::string, Ref<SceneObject>>;
/// The map drop-down of the room settings: option text to map.
using HolderMapSelection = VeskaSerializedDictionary<std::string, Weather>;

/// Where a map's picture lies, and where the main map's camera looks at it from.
struct MapTransformProperties {
  Vec3 pos{};
  Vec3 localScale{1};
  Quat rot{};
  std::string spriteName;  ///< In the minimap picture folder.
  Vec3 mainMapCamePos{};
  int CameraSize = 0;  ///< The main map camera's half height, metres.
};
/// The placement of each map's picture, by map scene name.
using StringMapTransformPropertyDict = VeskaSerializedDictionary<std::string, MapTransformProperties>;

}  // namespace zt
