// ActionProgram: a running action tree flattened into one block of plain
// records, stepped by a switch instead of a chain of virtual calls through
// separately allocated objects. The ActionManager builds one for every action
// it is given; the Action objects stay alive beside it as the description
// (tags, call-back functions, handles for removal) but keep no running state.
// Depends on: Action, Types.
//
// The records run in the tree's pre-order. Each does exactly the arithmetic
// of the class it was built from, in the same order and precision, so a
// program moves a node bit for bit as the objects would. An action kind the
// program does not know (one from another module) becomes a record that
// calls the object's own virtual functions; a tree whose root is such an
// action is not flattened at all.
//
// A program's block never moves while it lives, so a call-back that runs or
// stops actions in the middle of a step leaves the running record valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Action;
class Node;

namespace program {

enum class Kind : std::uint8_t {
    MoveBy,
    MoveTo,
    JumpBy,
    JumpTo,
    Scale,
    RotateTo,
    RotateBy,
    Fade,
    Tint,
    Delay,
    Show,
    Hide,
    Place,
    FlipX,
    CallFunc,
    CallFuncN,
    RemoveSelf,
    Sequence,
    Spawn,
    Repeat,
    RepeatForever,
    Ease,
    External,  // an action of another module, called through its own functions
};

// The easing curves, one per ease class.
enum class Curve : std::uint8_t {
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    RateIn,
    RateOut,
    RateInOut,
};

float applyCurve(Curve curve, float param, float t);

inline constexpr std::uint8_t kBound = 1;     // started and not yet stopped (the object's target is set)
inline constexpr std::uint8_t kFinished = 2;  // a Spawn part done for this round

// What every record starts with. `end` is the offset just past the record's
// subtree, so a composite walks its children without an index of its own.
struct Head {
    Kind kind;
    std::uint8_t flags = 0;
    std::uint16_t pad = 0;
    float duration = 0.0f;
    std::uint32_t end = 0;
    std::uint32_t pad2 = 0;
};

struct MoveOp : Head {  // MoveBy, MoveTo
    Vec2 delta, start, previous;
    Vec2 endPosition, originalStart;  // MoveTo only
};
struct JumpOp : Head {  // JumpBy, JumpTo
    Vec2 delta, start, previous;
    Vec2 endPosition, originalStart;  // JumpTo only
    float height = 0.0f;
    int jumps = 1;
};
struct ScaleOp : Head {
    float endX, endY, startX, startY;
    float factorX, factorY;
    bool by;  // ScaleBy: the end is the start times the factors
};
struct RotateOp : Head {  // RotateTo (value = end angle), RotateBy (value = delta)
    float value, startAngle;
};
struct FadeOp : Head {
    std::uint8_t endOpacity, startOpacity;
};
struct TintOp : Head {
    Color3B endColor, startColor;
};
struct PlaceOp : Head {
    Vec2 position;
};
struct FlipOp : Head {
    bool flipped;
};
struct CallOp : Head {
    const std::function<void()>* func;
};
struct CallNOp : Head {
    const std::function<void(Node*)>* func;
};
// Followed by `count` cumulative end times (double), then the children.
struct SequenceOp : Head {
    std::uint32_t count;
    std::uint32_t current;        // first child not yet finished this round
    std::uint32_t currentOffset;  // its record
    bool currentStarted;
};
struct SpawnOp : Head {
    std::uint32_t count;
};
struct RepeatOp : Head {
    unsigned times, roundsDone;
};
struct ForeverOp : Head {
    double elapsed;
};
struct EaseOp : Head {
    Curve curve;
    float param;
};
struct ExternalOp : Head {
    Action* action;
};

}  // namespace program

// Collects the records of one tree; each action class appends its own.
class ActionProgramBuilder {
public:
    // A record of `kind` lasting `duration`, to fill in and add().
    template <class Op>
    static Op record(program::Kind kind, float duration) {
        Op op{};
        op.kind = kind;
        op.duration = duration;
        return op;
    }
    // Appends a record and returns its offset; close() it after its children.
    template <class Op>
    std::uint32_t add(const Op& op) {
        const std::uint32_t offset = reserve(sizeof(Op));
        new (_bytes.data() + offset) Op(op);
        return offset;
    }
    // Room for `count` doubles right after the last record.
    std::uint32_t addDoubles(std::size_t count);
    template <class Op>
    Op& at(std::uint32_t offset) {
        return *reinterpret_cast<Op*>(_bytes.data() + offset);
    }
    void close(std::uint32_t offset);
    // A record without children.
    template <class Op>
    void addLeaf(const Op& op) {
        close(add(op));
    }
    // An action the program does not know: stepped through its own functions.
    void addExternal(Action* action, float duration);
    // The whole tree can not be flattened (a null part).
    void fail() { _failed = true; }

    void clear();
    bool failed() const { return _failed; }
    const std::vector<std::byte>& bytes() const { return _bytes; }

private:
    std::uint32_t reserve(std::size_t size);

    std::vector<std::byte> _bytes;
    bool _failed = false;
};

// One flattened running action: the block of records and its target.
class ActionProgram {
public:
    ActionProgram() = default;
    ~ActionProgram() { release(); }
    ActionProgram(ActionProgram&& other) noexcept { *this = std::move(other); }
    ActionProgram& operator=(ActionProgram&& other) noexcept;
    ActionProgram(const ActionProgram&) = delete;
    ActionProgram& operator=(const ActionProgram&) = delete;

    // Builds the program of `action` with `builder`'s buffer. Empty (false)
    // when the tree can not be flattened; the object then runs itself.
    bool build(Action& action, ActionProgramBuilder& builder);
    bool empty() const { return _block == nullptr; }

    // As the root object's startWithTarget, step, isDone, stop and getTarget.
    void start(Node* target);
    void step(float dt);
    bool isDone() const;
    void stop();
    bool isBound() const;

private:
    enum class RootMode : std::uint8_t { Interval, Instant, Forever };
    // The root's own step state, as ActionInterval and ActionInstant keep it.
    struct Root {
        double elapsed = 0.0;
        RootMode mode = RootMode::Interval;
        bool stepped = false;
        bool done = false;
    };

    void release();
    Root& root() const { return *reinterpret_cast<Root*>(_block); }

    std::byte* _block = nullptr;  // a Root, then the records
    std::size_t _size = 0;
    Node* _target = nullptr;
};

}  // namespace eng
