/*
 * Empty handlers that dispatchEvent calls on each listener for start, step and completion.
 */
#include "framework/sequencer/TweenerListener.h"

namespace hvfw {

TweenerListener::~TweenerListener() = default;

void TweenerListener::onStart(TweenerParam&) {}

void TweenerListener::onStep(TweenerParam&) {}

void TweenerListener::onComplete(TweenerParam&) {}

} // namespace hvfw
