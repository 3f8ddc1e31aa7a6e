#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/ref.h"

/// Collection helpers. Random picks and shuffles draw from the engine's shared generator, one uniform integer per
/// draw, the maximum exclusive.
namespace zt {

class SceneObject;
class Text;

/// A text element with the text it showed first, so that it can be put back.
struct SafeText {
  Ref<Text> text;
  std::string first;
};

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
  /// One element; the only one without a draw; the empty value for none. (The name's spelling is the game's own.)
  template <class T>
  static T GetRadom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    if (list.size() == 1) return list.front();
    return list[Rng().Range(0, static_cast<int>(list.size()))];
  }
  /// `amount` different places in random order, or all of them shuffled.
  template <class T>
  static std::vector<T> GetRandom(const std::vector<T>& list, int amount);
};

/// Lazy shuffles: nothing is drawn until the result is walked, and every walk draws a fresh order, one random
/// identifier per element as its sort key.
struct EnumerableExtension {
  template <class T>
  class Shuffled {
   public:
    /// Walks one order; the end is any iterator that has run out.
    class iterator {
     public:
      using value_type = T;
      using difference_type = std::ptrdiff_t;
      using pointer = const T*;
      using reference = const T&;
      using iterator_category = std::input_iterator_tag;

      iterator() = default;
      explicit iterator(std::shared_ptr<const std::vector<T>> walk) : walk_(std::move(walk)) {}
      const T& operator*() const { return (*walk_)[index_]; }
      iterator& operator++() {
        ++index_;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++index_;
        return before;
      }
      bool operator==(const iterator& other) const {
        return (Done() && other.Done()) || (walk_ == other.walk_ && index_ == other.index_);
      }

     private:
      bool Done() const { return !walk_ || index_ >= walk_->size(); }

      std::shared_ptr<const std::vector<T>> walk_;
      size_t index_ = 0;
    };

    Shuffled(std::vector<T> source, size_t count) : source_(std::move(source)), count_(count) {}
    /// Starts a walk, in a new order.
    iterator begin() const { return iterator(Walk()); }
    iterator end() const { return iterator(); }

   private:
    std::shared_ptr<const std::vector<T>> Walk() const {
      std::vector<std::pair<std::string, size_t>> keys;
      for (size_t i = 0; i < source_.size(); ++i) keys.emplace_back(Rng().Guid(), i);
      std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      auto walk = std::make_shared<std::vector<T>>();
      for (size_t i = 0; i < keys.size() && i < count_; ++i) walk->push_back(source_[keys[i].second]);
      return walk;
    }

    std::vector<T> source_;
    size_t count_;
  };

  template <class T>
  static Shuffled<T> Shuffle(std::vector<T> source) {
    const size_t all = source.size();
    return Shuffled<T>(std::move(source), all);
  }
  /// The first `count` of a shuffled walk.
  template <class T>
  static Shuffled<T> PickRandom(std::vector<T> source, int count) {
    return Shuffled<T>(std::move(source), static_cast<size_t>(std::max(0, count)));
  }
  /// One element; throws for an empty sequence.
  template <class T>
  static T PickRandom(std::vector<T> source) {
    if (source.empty()) throw std::out_of_range("nothing to pick from");
    for (const T& picked : PickRandom(std::move(source), 1)) return picked;
    throw std::logic_error("a walk of one gave nothing");
  }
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
