#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Component;

/// A shared value asset: components in different scenes read and write one value through it. Held as
/// `Asset<IntVariable>` and so on, usually loaded by resource path. Values written in play are never saved back.
/// The value a variable resets to, and that a global reference without an asset reads: zero, false, empty, and a colour
/// with all four channels 0.
template <class T>
T BlankValue() {
  if constexpr (std::is_same_v<T, Color>) {
    return Color{0, 0, 0, 0};
  } else {
    return T{};
  }
}

class GlobalVariableBase {
 public:
  /// When set, the value starts at its type's default each time the asset is loaded, whatever was authored.
  bool RunTimeOnlySet = false;

  virtual ~GlobalVariableBase() = default;
  /// The value for generic code; a copy.
  virtual std::any UntypedValue() const = 0;
};

template <class T>
class GlobalVariable : public GlobalVariableBase {
 public:
  using ValueType = T;

  GlobalVariable() = default;
  /// An authored asset as it loads: with `runTimeOnlySet` the authored value gives way to the default.
  GlobalVariable(T authored, bool runTimeOnlySet) : value_(runTimeOnlySet ? BlankValue<T>() : std::move(authored)) {
    RunTimeOnlySet = runTimeOnlySet;
  }

  std::any UntypedValue() const override { return value_; }
  virtual T Value() const { return value_; }
  virtual void SetValue(T value) { value_ = std::move(value); }
  operator T() const { return Value(); }

  /// A new asset, in memory only, holding `initial`.
  template <class Variable = GlobalVariable>
  static Asset<Variable> CreateInstance(T initial) {
    auto variable = MakeAsset<Variable>();
    variable->SetValue(std::move(initial));
    return variable;
  }

 private:
  T value_ = BlankValue<T>();
};

/// A list variable shares its list: changing the contents is seen by every reader, writing `Value` swaps the list.
using SharedStrings = std::shared_ptr<std::vector<std::string>>;

class BoolVariable : public GlobalVariable<bool> {
 public:
  using GlobalVariable::GlobalVariable;
};
class IntVariable : public GlobalVariable<int> {
 public:
  using GlobalVariable::GlobalVariable;
};
class FloatVariable : public GlobalVariable<float> {
 public:
  using GlobalVariable::GlobalVariable;
};
/// Empty stands for no string.
class StringVariable : public GlobalVariable<std::string> {
 public:
  using GlobalVariable::GlobalVariable;
};
class ColorVariable : public GlobalVariable<Color> {
 public:
  using GlobalVariable::GlobalVariable;
};
class Vector3Variable : public GlobalVariable<Vec3> {
 public:
  using GlobalVariable::GlobalVariable;
};
class GameObjectVariable : public GlobalVariable<Ref<SceneObject>> {
 public:
  using GlobalVariable::GlobalVariable;
};
class ListStringVariable : public GlobalVariable<SharedStrings> {
 public:
  using GlobalVariable::GlobalVariable;
};
/// The interface animations that one trigger plays together.
class UIAnims : public GlobalVariable<std::shared_ptr<std::vector<Ref<Component>>>> {
 public:
  using GlobalVariable::GlobalVariable;
};

/// A field that holds either its own value or a shared variable; components read and write it the same way.
class VariableReferenceBase {
 public:
  virtual ~VariableReferenceBase() = default;
  virtual bool IsGlobal() const = 0;
};

template <class T, class V>
class VariableReference : public VariableReferenceBase {
 public:
  VariableReference() = default;
  explicit VariableReference(T local) : localValue_(std::move(local)) {}
  explicit VariableReference(Asset<V> global) : globalVariable_(std::move(global)), usingGlobal_(true) {}

  bool IsGlobal() const override { return usingGlobal_; }
  /// The mode is authored data: builders choose it.
  void SetUsingGlobal(bool usingGlobal) { usingGlobal_ = usingGlobal; }

  /// The own value, else the shared one, else the type's default when global mode has no asset.
  virtual T Value() const {
    if (!IsGlobal()) return localValue_;
    return globalVariable_ ? globalVariable_->Value() : BlankValue<T>();
  }
  virtual void SetValue(T value) {
    if (!IsGlobal()) {
      localValue_ = std::move(value);
    } else if (globalVariable_) {
      globalVariable_->SetValue(std::move(value));
    } else {
      Log::Warning("Cannot assign value to VariableReference in Global state with unset globalReference!");
    }
  }
  operator T() const { return Value(); }

  /// Plain access; setting the asset does not switch the mode.
  const Asset<V>& GlobalVariable() const { return globalVariable_; }
  void SetGlobalVariable(Asset<V> variable) { globalVariable_ = std::move(variable); }
  const T& LocalValue() const { return localValue_; }
  void SetLocalValue(T value) { localValue_ = std::move(value); }

 protected:
  virtual void OnBecameLocal() {}
  virtual void OnBecameGlobal() {}

 private:
  Asset<V> globalVariable_;
  T localValue_{};
  bool usingGlobal_ = false;
};

using BoolReference = VariableReference<bool, BoolVariable>;
using IntReference = VariableReference<int, IntVariable>;
using FloatReference = VariableReference<float, FloatVariable>;
using StringReference = VariableReference<std::string, StringVariable>;
using ColorReference = VariableReference<Color, ColorVariable>;
using Vector3Reference = VariableReference<Vec3, Vector3Variable>;
using GameObjectReference = VariableReference<Ref<SceneObject>, GameObjectVariable>;
using ListStringReference = VariableReference<SharedStrings, ListStringVariable>;

}  // namespace zt
