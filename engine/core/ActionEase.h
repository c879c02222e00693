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

// Declares an ease class whose curve is a function of t alone.
#define ENG_DECLARE_SIMPLE_EASE(Name)                                                            \
    class Name : public ActionEase {                                                             \
    public:                                                                                      \
        static std::unique_ptr<Name> create(std::unique_ptr<ActionInterval> action) {            \
            return std::unique_ptr<Name>(new Name(std::move(action)));                           \
        }                                                                                        \
        float ease(float t) const override;                                                      \
        void update(float t) override;                                                           \
                                                                                                 \
    private:                                                                                     \
        explicit Name(std::unique_ptr<ActionInterval> action) : ActionEase(std::move(action)) {} \
    };

ENG_DECLARE_SIMPLE_EASE(EaseSineIn)
ENG_DECLARE_SIMPLE_EASE(EaseSineOut)
ENG_DECLARE_SIMPLE_EASE(EaseSineInOut)
ENG_DECLARE_SIMPLE_EASE(EaseExponentialIn)
ENG_DECLARE_SIMPLE_EASE(EaseExponentialOut)
ENG_DECLARE_SIMPLE_EASE(EaseExponentialInOut)
ENG_DECLARE_SIMPLE_EASE(EaseBackIn)
ENG_DECLARE_SIMPLE_EASE(EaseBackOut)
ENG_DECLARE_SIMPLE_EASE(EaseBackInOut)

#undef ENG_DECLARE_SIMPLE_EASE

// Declares an ease class with one parameter (elastic period or rate).
#define ENG_DECLARE_PARAM_EASE(Name, Param, Default)                                                         \
    class Name : public ActionEase {                                                                         \
    public:                                                                                                  \
        static std::unique_ptr<Name> create(std::unique_ptr<ActionInterval> action, float Param = Default) { \
            return std::unique_ptr<Name>(new Name(std::move(action), Param));                                \
        }                                                                                                    \
        float ease(float t) const override;                                                                  \
        void update(float t) override;                                                                       \
                                                                                                             \
    private:                                                                                                 \
        Name(std::unique_ptr<ActionInterval> action, float value)                                            \
            : ActionEase(std::move(action)), _param(value) {}                                                \
        float _param;                                                                                        \
    };

ENG_DECLARE_PARAM_EASE(EaseElasticIn, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseElasticOut, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseElasticInOut, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseIn, rate, 2.0f)
ENG_DECLARE_PARAM_EASE(EaseOut, rate, 2.0f)
ENG_DECLARE_PARAM_EASE(EaseInOut, rate, 2.0f)

#undef ENG_DECLARE_PARAM_EASE

}  // namespace eng
