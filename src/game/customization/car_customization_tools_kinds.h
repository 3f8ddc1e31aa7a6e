/*
 * Describes the kinds of car part as constant data, so that one piece of code can handle rims,
 * rings, horns, spoilers, roofs, exhausts and trailers alike. Each Kind constant ties a field and
 * a list of the component to their counterparts in CarProperty, and adds the cart key, the quest
 * steps and the rules for that kind. KindOf leads from a ToolTypes value to its constant. Nothing
 * here holds state: the member pointers take effect only when joined to a CarCustomizationTools or
 * CarProperty object.
 */
#pragma once

#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"

namespace zt {

/// Where a part kind keeps its choice in the component and in the record, and how the workshop treats it.
struct CarCustomizationTools::Kind {
  // A pointer to a member names a field, not an object: tools.*kJantKind.current is
  // tools.currentCarJant. Component and record fields have different pointer types, so mixing up
  // the two objects does not compile.
  int CarCustomizationTools::*current;
  // Points at the component's base field, which for these kinds is a list of part numbers and not
  // a single value as with the wrap or body kit.
  std::vector<int> CarCustomizationTools::*owned;
  int CarProperty::*recordCurrent;
  std::vector<int> CarProperty::*recordOwned;
  int alwaysOwned;  ///< Never needs buying; -2 for none.
  // Must match the key used elsewhere for the same cart line, letter for letter. The seven
  // constants use seven different keys.
  const char* cartKey;
  bool syncs;                 ///< A commit copies the owned list into the edit copy and drops the kind's cart line.
  // Null is a normal value here and in questOnFit, so test before passing it on as a string.
  const char* questOnChange;  ///< Quest step when the stored choice changes, or null.
  const char* questOnFit;     ///< Quest step for every committed part other than stock, or null.
  bool giftable;              ///< The season pass can give it.
};

// Values are matched to the fields by position. Swapping syncs with giftable, or the two quest
// fields, would still compile, so a change to the struct's order must be made in all seven
// constants. Being inline, each constant has one address throughout the program, and pointers from
// KindOf can be compared.
inline constexpr CarCustomizationTools::Kind kJantKind{&CarCustomizationTools::currentCarJant,
                                                       &CarCustomizationTools::baseCarJant,
                                                       &CarProperty::currentCarJant,
                                                       &CarProperty::carJant,
                                                       4,
                                                       "CarJant",
                                                       true,
                                                       "DQSub_ID4",
                                                       nullptr,
                                                       true};
// Shares quest step "DQSub_ID4" with the rims, so a changed ring and a changed rim count towards
// the same step. Unlike the rims it cannot be given by the season pass.
inline constexpr CarCustomizationTools::Kind kRingKind{&CarCustomizationTools::currentCarRing,
                                                       &CarCustomizationTools::baseCarRing,
                                                       &CarProperty::currentCarRing,
                                                       &CarProperty::carRing,
                                                       5,
                                                       "CarRing",
                                                       true,
                                                       "DQSub_ID4",
                                                       nullptr,
                                                       false};
// Has neither quest step, so both quest pointers are null although the kind syncs and can be a
// gift.
inline constexpr CarCustomizationTools::Kind kHornKind{&CarCustomizationTools::currentCarHorn,
                                                       &CarCustomizationTools::baseCarHorn,
                                                       &CarProperty::currentCarHorn,
                                                       &CarProperty::carHorn,
                                                       11,
                                                       "CarHorn",
                                                       true,
                                                       nullptr,
                                                       nullptr,
                                                       true};
// The quest step sits in questOnFit and not in questOnChange, so it depends on the part being
// other than stock, not on the choice being a new one.
inline constexpr CarCustomizationTools::Kind kSpoilerKind{&CarCustomizationTools::currentCarSpoiler,
                                                          &CarCustomizationTools::baseCarSpoiler,
                                                          &CarProperty::currentCarSpoiler,
                                                          &CarProperty::carSpoiler,
                                                          1,
                                                          "CarSpoiler",
                                                          true,
                                                          nullptr,
                                                          "DQSub_ID25",
                                                          true};
// With -2 no roof counts as owned from the start, so ownership rests on the list alone. The same
// holds for exhausts and trailers.
inline constexpr CarCustomizationTools::Kind kRoofKind{&CarCustomizationTools::currentCarRoof,
                                                       &CarCustomizationTools::baseCarRoof,
                                                       &CarProperty::currentCarRoof,
                                                       &CarProperty::carRoof,
                                                       -2,
                                                       "CarRoof",
                                                       false,
                                                       nullptr,
                                                       nullptr,
                                                       true};
// The record calls its field currentExhaust, while the component has currentCarExhaust; the
// pointers hide this difference from shared code.
inline constexpr CarCustomizationTools::Kind kExhaustKind{&CarCustomizationTools::currentCarExhaust,
                                                          &CarCustomizationTools::baseCarExhaust,
                                                          &CarProperty::currentExhaust,
                                                          &CarProperty::carExhaust,
                                                          -2,
                                                          "CarExhaust",
                                                          false,
                                                          nullptr,
                                                          nullptr,
                                                          true};
// KindOf has no case that returns this constant, so code for trailers must name it directly.
inline constexpr CarCustomizationTools::Kind kTrailerKind{&CarCustomizationTools::currentCarTrailer,
                                                          &CarCustomizationTools::baseCarTrailer,
                                                          &CarProperty::currentTruckTrailer,
                                                          &CarProperty::trucktrailer,
                                                          -2,
                                                          "TruckTrailer",
                                                          false,
                                                          nullptr,
                                                          nullptr,
                                                          false};

// The pointer refers to a constant that lives as long as the program, so the caller must not free
// it and may keep it.
inline const CarCustomizationTools::Kind* KindOf(ToolTypes type) {
  switch (type) {
    case ToolTypes::Jant:
      return &kJantKind;
    case ToolTypes::Horn:
      return &kHornKind;
    case ToolTypes::Spoiler:
      return &kSpoilerKind;
    case ToolTypes::Roof:
      return &kRoofKind;
    case ToolTypes::Exhaust:
      return &kExhaustKind;
    case ToolTypes::Ring:
      return &kRingKind;
    // Tools such as the plate or wrap, which have no Kind, end up here, and so does a tool type
    // added later without a case. Callers must check for null before using the result.
    default:
      return nullptr;
  }
}

}  // namespace zt
