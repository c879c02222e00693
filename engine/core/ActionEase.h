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
#include "engine/core/ActionProgram.h"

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
    void update(float t) override;
    void appendTo(ActionProgramBuilder& builder) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }
    // The curve: progress in, reshaped progress out.
    virtual float ease(float t) const;

protected:
    // `param` is the elastic period or the rate, for the curves that take one.
    ActionEase(std::unique_ptr<ActionInterval> inner, program::Curve curve, float param = 0.0f);

private:
    std::unique_ptr<ActionInterval> _inner;
    program::Curve _curve;
    float _param;
};

// Declares Ease<Shape>, whose curve is a function of t alone.
#define ENG_DECLARE_SIMPLE_EASE(Shape)                                                     \
    class Ease##Shape : public ActionEase {                                                \
    public:                                                                                \
        static std::unique_ptr<Ease##Shape> create(std::unique_ptr<ActionInterval> action) { \
            return std::unique_ptr<Ease##Shape>(new Ease##Shape(std::move(action)));       \
        }                                                                                  \
                                                                                           \
    private:                                                                               \
        explicit Ease##Shape(std::unique_ptr<ActionInterval> action)                       \
            : ActionEase(std::move(action), program::Curve::Shape) {}                      \
    };

ENG_DECLARE_SIMPLE_EASE(SineIn)
ENG_DECLARE_SIMPLE_EASE(SineOut)
ENG_DECLARE_SIMPLE_EASE(SineInOut)
ENG_DECLARE_SIMPLE_EASE(ExponentialIn)
ENG_DECLARE_SIMPLE_EASE(ExponentialOut)
ENG_DECLARE_SIMPLE_EASE(ExponentialInOut)
ENG_DECLARE_SIMPLE_EASE(BackIn)
ENG_DECLARE_SIMPLE_EASE(BackOut)
ENG_DECLARE_SIMPLE_EASE(BackInOut)

#undef ENG_DECLARE_SIMPLE_EASE

// Declares `Name` on `Shape` with one parameter (elastic period or rate).
#define ENG_DECLARE_PARAM_EASE(Name, Shape, Param, Default)                                                  \
    class Name : public ActionEase {                                                                         \
    public:                                                                                                  \
        static std::unique_ptr<Name> create(std::unique_ptr<ActionInterval> action, float Param = Default) { \
            return std::unique_ptr<Name>(new Name(std::move(action), Param));                                \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        Name(std::unique_ptr<ActionInterval> action, float value)                                            \
            : ActionEase(std::move(action), program::Curve::Shape, value) {}                                 \
    };

ENG_DECLARE_PARAM_EASE(EaseElasticIn, ElasticIn, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseElasticOut, ElasticOut, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseElasticInOut, ElasticInOut, period, easing::kDefaultElasticPeriod)
ENG_DECLARE_PARAM_EASE(EaseIn, RateIn, rate, 2.0f)
ENG_DECLARE_PARAM_EASE(EaseOut, RateOut, rate, 2.0f)
ENG_DECLARE_PARAM_EASE(EaseInOut, RateInOut, rate, 2.0f)

#undef ENG_DECLARE_PARAM_EASE

}  // namespace eng
