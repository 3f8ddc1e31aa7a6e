#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/random.h"

/// Collection helpers. Random picks and shuffles draw from the engine's shared generator, one uniform integer per
/// draw, the maximum exclusive.
namespace zt {

class SceneObject;

struct Enumerables {
  template <class T>
  static std::vector<T> Add(const std::vector<T>& sequence, const std::vector<T>& values) {
    std::vector<T> joined = sequence;
    joined.insert(joined.end(), values.begin(), values.end());
    return joined;
  }
  /// For each value in turn, the first equal element left is removed.
  template <class T>
  static std::vector<T> Remove(const std::vector<T>& sequence, const std::vector<T>& values) {
    std::vector<T> left = sequence;
    for (const T& value : values) {
      if (auto found = std::find(left.begin(), left.end(), value); found != left.end()) left.erase(found);
    }
    return left;
  }
  /// Swaps each place with a drawn later one: n - 1 draws for n elements.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) std::swap(list[i], list[Rng().Range(i, n)]);
  }
  /// One element; the only one without a draw; the empty value for none.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    if (list.size() == 1) return list.front();
    return list[Rng().Range(0, static_cast<int>(list.size()))];
  }
  /// `amount` different places in random order, or all of them shuffled.
  template <class T>
  static std::vector<T> GetRandom(const std::vector<T>& list, int amount);
};

struct MathUtils {
  /// from, from + 1, ..., to - 1.
  static std::vector<int> Range(int from, int to) {
    if (to < from) throw std::invalid_argument("a range cannot end before it starts");
    std::vector<int> numbers(static_cast<size_t>(to - from));
    for (int i = from; i < to; ++i) numbers[static_cast<size_t>(i - from)] = i;
    return numbers;
  }
  static std::vector<int> MixedNumbers(int from, int to) {
    std::vector<int> numbers = Range(from, to);
    Enumerables::Shuffle(numbers);
    return numbers;
  }
  /// A remainder in [0, mode) for a positive mode.
  static float ModePositive(float number, float mode) { return std::fmod(std::fmod(number, mode) + mode, mode); }
  static float ModePositive(int number, int mode) { return static_cast<float>((number % mode + mode) % mode); }
};

struct OVExtensions {
  /// The linear remap of `value` from the stage range onto the new one; not clamped.
  static float UnitIntervalRange(float stageStart, float stageFinish, float newStart, float newFinish, float value) {
    return (newFinish - newStart) * (value - stageStart) / (stageFinish - stageStart) + newStart;
  }
};

struct Dictionaries {
  /// True when the key was new.
  template <class Map>
  static bool AddOrChange(Map& dict, const typename Map::key_type& key, const typename Map::mapped_type& value) {
    const bool added = !dict.contains(key);
    dict[key] = value;
    return added;
  }
  template <class Map>
  static void AddRange(Map& dict, const Map& toAdd) {
    for (const auto& [key, value] : toAdd) AddOrChange(dict, key, value);
  }
  template <class Map>
  static typename Map::mapped_type GetValueOrDefault(const Map& dict, const typename Map::key_type& key,
                                                     typename Map::mapped_type fallback = {}) {
    const auto found = dict.find(key);
    return found == dict.end() ? fallback : found->second;
  }
};

struct GameObjectExt {
  /// Deactivates the object when it is active.
  static void CloseIfOpen(SceneObject& object);
  static void DestroyChildren(SceneObject& object);
  /// Sets every other child of the object's parent; throws for a root.
  static void SetActiveNeighbours(SceneObject& object, bool isActive);
};

struct CustomCollections {
  /// The distinct items found in every list.
  template <class T>
  static std::set<T> GetCommonItems(const std::vector<std::vector<T>>& lists) {
    if (lists.empty()) throw std::invalid_argument("no lists to compare");
    std::set<T> common(lists.front().begin(), lists.front().end());
    for (size_t i = 1; i < lists.size(); ++i) {
      std::set<T> next;
      for (const T& item : lists[i]) {
        if (common.contains(item)) next.insert(item);
      }
      common = std::move(next);
    }
    return common;
  }
};

template <class T>
std::vector<T> Enumerables::GetRandom(const std::vector<T>& list, int amount) {
  if (amount < 0) throw std::invalid_argument("a negative amount");
  if (list.empty()) return {};
  const int n = static_cast<int>(list.size());
  const std::vector<int> order = MathUtils::MixedNumbers(0, n);
  std::vector<T> picked;
  for (int i = 0; i < std::min(amount, n); ++i) picked.push_back(list[static_cast<size_t>(order[i])]);
  if (amount >= n) Shuffle(picked);
  return picked;
}

}  // namespace zt
