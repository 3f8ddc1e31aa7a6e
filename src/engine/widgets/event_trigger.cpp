/*
 * Gives the target a newly made trigger rather than a copy of this one.
 */
#include "engine/widgets/event_trigger.h"

#include "engine/scene/scene_object.h"

namespace zt {

void EventTrigger::CopyTo(SceneObject& target) const { target.Add<EventTrigger>(); }

}  // namespace zt
