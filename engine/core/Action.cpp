// Action base: target binding. Depends on: nothing else.
#include "engine/core/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) { _target = target; }

void Action::stop() { _target = nullptr; }

void Action::update(float /*t*/) {}

}  // namespace eng
