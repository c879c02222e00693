// Easings: an ActionEase wraps an interval action and reshapes its progress
// t (0..1) before passing it on. The curves are also free functions in
// eng::easing so other code (and tests) can use them directly.
// Depends on: ActionInterval.
//
// Every curve maps 0 to 0 and 1 to 1; back and elastic curves overshoot in
// between, so the wrapped action sees t outside 0..1 for a while.
#pragma once

#include <memory>

#include "engine/core/ActionInterval.h"

namespace eng {

namespace easing {
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticPeriod = 0.3f;
inline constexpr float kDefaultRate = 2.0f;

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);
// t^rate; t^(1/rate); the two halves joined. A rate <= 0 counts as 1 (linear).
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
}  // namespace easing

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    // The inner action at ease(t). The easings below override it with their
    // own curve called directly: one virtual call less per frame.
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }
    // The curve: progress in, reshaped progress out.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(std::unique_ptr<ActionInterval> inner);

private:
    std::unique_ptr<ActionInterval> _inner;
};

// An ease whose curve is a function of t alone.
template <float (*Curve)(float)>
class SimpleEase : public ActionEase {
public:
    static std::unique_ptr<SimpleEase> create(std::unique_ptr<ActionInterval> action) {
        return std::unique_ptr<SimpleEase>(new SimpleEase(std::move(action)));
    }
    float ease(float t) const override { return Curve(t); }
    void update(float t) override {
        ActionInterval* inner = getInnerAction();
        if (_target && inner) inner->update(Curve(t));
    }

private:
    explicit SimpleEase(std::unique_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}
};

using EaseSineIn = SimpleEase<easing::sineIn>;
using EaseSineOut = SimpleEase<easing::sineOut>;
using EaseSineInOut = SimpleEase<easing::sineInOut>;
using EaseExponentialIn = SimpleEase<easing::exponentialIn>;
using EaseExponentialOut = SimpleEase<easing::exponentialOut>;
using EaseExponentialInOut = SimpleEase<easing::exponentialInOut>;
using EaseBackIn = SimpleEase<easing::backIn>;
using EaseBackOut = SimpleEase<easing::backOut>;
using EaseBackInOut = SimpleEase<easing::backInOut>;

// Compiled once, beside the curves, which their updates then call inline.
extern template class SimpleEase<easing::sineIn>;
extern template class SimpleEase<easing::sineOut>;
extern template class SimpleEase<easing::sineInOut>;
extern template class SimpleEase<easing::exponentialIn>;
extern template class SimpleEase<easing::exponentialOut>;
extern template class SimpleEase<easing::exponentialInOut>;
extern template class SimpleEase<easing::backIn>;
extern template class SimpleEase<easing::backOut>;
extern template class SimpleEase<easing::backInOut>;

// An ease with one parameter (elastic period or rate), `Default` when not given.
template <float (*Curve)(float, float), const float& Default>
class ParamEase : public ActionEase {
public:
    static std::unique_ptr<ParamEase> create(std::unique_ptr<ActionInterval> action, float param = Default) {
        return std::unique_ptr<ParamEase>(new ParamEase(std::move(action), param));
    }
    float ease(float t) const override { return Curve(t, _param); }
    void update(float t) override {
        ActionInterval* inner = getInnerAction();
        if (_target && inner) inner->update(Curve(t, _param));
    }

private:
    ParamEase(std::unique_ptr<ActionInterval> action, float param)
        : ActionEase(std::move(action)), _param(param) {}
    float _param;
};

using EaseElasticIn = ParamEase<easing::elasticIn, easing::kDefaultElasticPeriod>;
using EaseElasticOut = ParamEase<easing::elasticOut, easing::kDefaultElasticPeriod>;
using EaseElasticInOut = ParamEase<easing::elasticInOut, easing::kDefaultElasticPeriod>;
using EaseIn = ParamEase<easing::rateIn, easing::kDefaultRate>;
using EaseOut = ParamEase<easing::rateOut, easing::kDefaultRate>;
using EaseInOut = ParamEase<easing::rateInOut, easing::kDefaultRate>;

extern template class ParamEase<easing::elasticIn, easing::kDefaultElasticPeriod>;
extern template class ParamEase<easing::elasticOut, easing::kDefaultElasticPeriod>;
extern template class ParamEase<easing::elasticInOut, easing::kDefaultElasticPeriod>;
extern template class ParamEase<easing::rateIn, easing::kDefaultRate>;
extern template class ParamEase<easing::rateOut, easing::kDefaultRate>;
extern template class ParamEase<easing::rateInOut, easing::kDefaultRate>;

}  // namespace eng
