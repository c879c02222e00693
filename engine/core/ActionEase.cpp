// Easing curves and the ease wrappers. Depends on: ActionInterval.
// The curves are the usual Penner forms; every one is exact at 0 and 1.
#include "engine/core/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace eng {

namespace easing {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// The ends are pinned: cos(pi / 2) in float is not exactly 0.
float sineIn(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::cos(t * kPi * 0.5f);
}
float sineOut(float t) {
    return t == 1.0f ? 1.0f : std::sin(t * kPi * 0.5f);
}
// The cosine falls from 1 to -1 over the run, so t = 0.5 gives -0.5 * (0 - 1) = 0.5, where the
// slow start turns into the slow finish.
float sineInOut(float t) {
    return t == 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f);
}

// The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to 0; at t = 1 the
// exponent is 0 and the result is exactly 1.
float exponentialIn(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float exponentialInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    t *= 2.0f;
    // Each half is squeezed into half the time and half the height: t = 0.25 doubles to 0.5 and
    // gives 0.5 * 2^-5, about 0.016.
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float backIn(float t) {
    if (t == 1.0f) return 1.0f;  // (s + 1) - s is not exactly 1 in float
    // The subtracted term wins while t is small, which pulls the curve below 0: t = 0.5 gives 0.25
    // * (1.351 - 1.702), about -0.088.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
float backOut(float t) {
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}
float backInOut(float t) {
    if (t == 1.0f) return 1.0f;
    // Each half is scaled by 0.5, which would also halve the overshoot; the larger s makes up for
    // it, so the dip stays at about a tenth of the way.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter of a period shifts the sine so that it stands at its peak at t = 1, where the
    // growing power is 1 too; the curve therefore runs into 1 without a jump.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}
float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = period / 4.0f;
    t = t * 2.0f - 1.0f;
    // The halves meet at t = 0.5: the rescaled t is then 0, the sine is -1, and the line below
    // gives -0.5 + 1 = 0.5.
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

float rateIn(float t, float rate) {
    return std::pow(t, rate > 0.0f ? rate : 1.0f);
}
// Undoes rateIn for the same rate: with rate 2, rateIn(0.5) is 0.25 and rateOut(0.25) is 0.5. The
// rate is checked before it is used as a divisor.
float rateOut(float t, float rate) {
    return std::pow(t, 1.0f / (rate > 0.0f ? rate : 1.0f));
}
float rateInOut(float t, float rate) {
    if (rate <= 0.0f) rate = 1.0f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    // The first half mirrored about the middle: with rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}
}  // namespace easing

namespace {
float durationOf(const ActionInterval* inner) {
    return inner ? inner->getDuration() : 0.0f;
}
}  // namespace

// The base is initialised before _inner, so the duration is read while `inner` still holds the
// action; a null one gives a duration of 0.
ActionEase::ActionEase(std::unique_ptr<ActionInterval> inner)
    : ActionInterval(durationOf(inner.get())), _inner(std::move(inner)) {
    if (!_inner) logMessage("ActionEase: null inner action; the ease does nothing");
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may have lost its target already, so it is stopped only while it still has
    // one.
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (_target && _inner) _inner->update(ease(t));
}

// The header declares these instantiations extern, so this is where their code is made. An extern
// line there without its partner here can fail to link.
template class SimpleEase<easing::sineIn>;
template class SimpleEase<easing::sineOut>;
template class SimpleEase<easing::sineInOut>;
template class SimpleEase<easing::exponentialIn>;
template class SimpleEase<easing::exponentialOut>;
template class SimpleEase<easing::exponentialInOut>;
template class SimpleEase<easing::backIn>;
template class SimpleEase<easing::backOut>;
template class SimpleEase<easing::backInOut>;
template class ParamEase<easing::elasticIn, easing::kDefaultElasticPeriod>;
template class ParamEase<easing::elasticOut, easing::kDefaultElasticPeriod>;
template class ParamEase<easing::elasticInOut, easing::kDefaultElasticPeriod>;
template class ParamEase<easing::rateIn, easing::kDefaultRate>;
template class ParamEase<easing::rateOut, easing::kDefaultRate>;
template class ParamEase<easing::rateInOut, easing::kDefaultRate>;

}  // namespace eng
